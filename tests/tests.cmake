# zorvik_add_tests(<variant>): every tests/test_*.py as one ctest test per
# interpreter (those of ZORVIK_ONCE_TEST_MODULES, below, for the first one
# only), run against that interpreter's site tree and the stand-in.
# tests/native/<name>.cpp are test-only extension modules `_<name>`, calling
# into the built module (the very file the interpreter loads, so one copy is
# mapped) through the test interface it hands them (module/test_interface.h):
# each imports zorvik.imaging as it starts, refuses another file than the one
# it was built for, and registers nothing itself.  They may include the
# generated declarations.
# tests/embed/second_interpreter starts two interpreters one after the other in
# one process, for the start-up tests.
add_executable(second_interpreter "${PROJECT_SOURCE_DIR}/tests/embed/second_interpreter.cpp")
target_link_libraries(second_interpreter PRIVATE ${CMAKE_DL_LIBS})
set(ZORVIK_SECOND_INTERPRETER "${CMAKE_BINARY_DIR}/second_interpreter")
set_target_properties(second_interpreter PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
# tests/embed/embedder ends an embedded interpreter in each way an embedder's
# end differs (its interpreter on a worker thread, never finalised, ...).
find_package(Threads REQUIRED)
add_executable(embedder "${PROJECT_SOURCE_DIR}/tests/embed/embedder.cpp")
target_link_libraries(embedder PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
set(ZORVIK_EMBEDDER "${CMAKE_BINARY_DIR}/embedder")
set_target_properties(embedder PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")

file(GLOB ZORVIK_TEST_MODULES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/test_*.py")
# Tests of the tree, not of an interpreter's build (the scripts, the
# catalogue, the generator's rule): run with the first interpreter only.
set(ZORVIK_ONCE_TEST_MODULES test_synthetic_catalogue test_prerequisites test_generator_inputs test_file_graph
                             test_interface_tool)
file(GLOB ZORVIK_NATIVE_TEST_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/native/*.cpp")

# tests/preload/failing_new.cpp: an operator new that fails on request,
# preloaded into scenario interpreters (ZORVIK_TEST_FAILING_NEW names it).
add_library(zorvik_failing_new SHARED "${PROJECT_SOURCE_DIR}/tests/preload/failing_new.cpp")
# tests/preload/exit_points.cpp: steers an exit() on another thread to one
# point of the import (ZORVIK_TEST_EXIT_POINTS names it).
add_library(zorvik_exit_points SHARED "${PROJECT_SOURCE_DIR}/tests/preload/exit_points.cpp")
target_link_libraries(zorvik_exit_points PRIVATE ${CMAKE_DL_LIBS})
# tests/preload/late_timers.cpp: every timer and sleep ends later than asked
# (ZORVIK_TEST_LATE_TIMERS names it).
add_library(zorvik_late_timers SHARED "${PROJECT_SOURCE_DIR}/tests/preload/late_timers.cpp")
target_link_libraries(zorvik_late_timers PRIVATE ${CMAKE_DL_LIBS})
# tests/preload/own_names.c: a C library of the usual build (default
# visibility) that defines names of the module's internals
# (ZORVIK_TEST_OWN_NAMES names it).
add_library(zorvik_own_names SHARED "${PROJECT_SOURCE_DIR}/tests/preload/own_names.c")
set_target_properties(zorvik_own_names PROPERTIES C_VISIBILITY_PRESET default)
# tests/preload/exported_names.c: a C library of the usual build that defines
# names the module exports (ZORVIK_TEST_EXPORTED_NAMES names it).
add_library(zorvik_exported_names SHARED "${PROJECT_SOURCE_DIR}/tests/preload/exported_names.c")
set_target_properties(zorvik_exported_names PROPERTIES C_VISIBILITY_PRESET default)

function(zorvik_add_tests variant)
  zorvik_site_dir(${variant} site)
  zorvik_testsite_dir(${variant} testsite)
  # One object library: the module's test interface is read from these objects.
  add_library(zorvik_native_objects_${variant} OBJECT ${ZORVIK_NATIVE_TEST_SOURCES})
  target_include_directories(zorvik_native_objects_${variant} SYSTEM PRIVATE "${ZORVIK_PY_${variant}_INCLUDE}")
  target_include_directories(zorvik_native_objects_${variant} PRIVATE "${PROJECT_SOURCE_DIR}"
                             "${ZORVIK_GENERATED_DIR}/module")
  add_dependencies(zorvik_native_objects_${variant} zorvik_generated)
  target_compile_definitions(zorvik_native_objects_${variant} PRIVATE
                             "ZORVIK_TEST_MODULE_FILE=\"${site}/zorvik/imaging${ZORVIK_PY_${variant}_SUFFIX}\"")
  # The jumps through the table, one object linked into every test module.
  get_target_property(stubs imaging_${variant} ZORVIK_TEST_STUBS)
  add_library(zorvik_test_stubs_${variant} OBJECT "${stubs}")
  add_dependencies(zorvik_test_stubs_${variant} imaging_${variant}_interface)
  foreach(source IN LISTS ZORVIK_NATIVE_TEST_SOURCES)
    get_filename_component(name "${source}" NAME_WE)
    zorvik_python_extension(native_${name}_${variant} VARIANT ${variant} NAME _${name}
                            SOURCES "$<FILTER:$<TARGET_OBJECTS:zorvik_native_objects_${variant}>,INCLUDE,/${name}\\.cpp\\.o$>"
                                    $<TARGET_OBJECTS:zorvik_test_stubs_${variant}>
                            OUTPUT_DIR "${testsite}")
    add_dependencies(native_${name}_${variant} imaging_${variant})
  endforeach()
  list(GET ZORVIK_VARIANTS 0 first_variant)
  foreach(path IN LISTS ZORVIK_TEST_MODULES)
    get_filename_component(name "${path}" NAME_WE)
    if(name IN_LIST ZORVIK_ONCE_TEST_MODULES AND NOT variant STREQUAL first_variant)
      continue()
    endif()
    add_test(NAME "py${variant}/${name}"
             COMMAND "${ZORVIK_PY_${variant}_EXE}" -m unittest ${name}
             WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}/tests")
    set_tests_properties("py${variant}/${name}" PROPERTIES ENVIRONMENT
      "PYTHONPATH=${site}:${testsite};PYTHONDONTWRITEBYTECODE=1;ZORVIK_TEST_RUNTIME_ROOT=${ZORVIK_RUNTIME_ROOT};ZORVIK_TEST_RUNTIME_DIR=${ZORVIK_RUNTIME_DIR};ZORVIK_TEST_FAULTY_RUNTIME_ROOT=${ZORVIK_FAULTY_RUNTIME_ROOT};NETCORE_WRAPPER_NETCORE_DIR_zorvik=${ZORVIK_RUNTIME_ROOT};ZORVIK_TEST_SECOND_INTERPRETER=${ZORVIK_SECOND_INTERPRETER};ZORVIK_TEST_EMBEDDER=${ZORVIK_EMBEDDER};ZORVIK_TEST_FAILING_NEW=$<TARGET_FILE:zorvik_failing_new>;ZORVIK_TEST_EXIT_POINTS=$<TARGET_FILE:zorvik_exit_points>;ZORVIK_TEST_LATE_TIMERS=$<TARGET_FILE:zorvik_late_timers>;ZORVIK_TEST_OWN_NAMES=$<TARGET_FILE:zorvik_own_names>;ZORVIK_TEST_EXPORTED_NAMES=$<TARGET_FILE:zorvik_exported_names>")
  endforeach()
  # The file graph's reading is checked against what the module's objects
  # of the hand-written sources reference.
  if(variant STREQUAL first_variant)
    set_property(TEST "py${variant}/test_file_graph" APPEND PROPERTY ENVIRONMENT
                 "ZORVIK_TEST_OBJECTS=$<JOIN:$<FILTER:$<TARGET_OBJECTS:zorvik_objects_${variant}>,EXCLUDE,/generated/>,:>")
  endif()
endfunction()
