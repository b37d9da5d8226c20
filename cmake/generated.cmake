# The per-type C++ of the module and of the stand-in, generated from the API
# catalogue at build time (tools/generate.py) and never committed.  The
# generator writes only files whose text changed, so an unchanged catalogue
# rebuilds nothing.  Everything that compiles generated code depends on the
# target zorvik_generated.
list(GET ZORVIK_VARIANTS 0 _zorvik_generator_variant)
set(ZORVIK_GENERATOR_PYTHON "${ZORVIK_PY_${_zorvik_generator_variant}_EXE}")
set(ZORVIK_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
# Another catalogue folder builds the module for another API (bench/scale.py
# builds one of the API's full size this way).
set(ZORVIK_API_DIR "${PROJECT_SOURCE_DIR}/api" CACHE PATH "the API catalogue the per-type code is generated from")

# zorvik_generator_inputs(<variable> <catalogue folder> <list file>): the files
# the generator reads over that folder, as it names them (`generate.py inputs`),
# and <list file>, which holds their names and is rewritten only when that set
# changes, so that a file joining or leaving the set reruns a rule that depends
# on it.  The configuration reruns when one of them changes, or when a .py file
# appears in the folder or leaves it (the generator reads only .py files).
function(zorvik_generator_inputs variable api_dir list_file)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "ZORVIK_API_DIR=${api_dir}" "${ZORVIK_GENERATOR_PYTHON}"
            "${PROJECT_SOURCE_DIR}/tools/generate.py" inputs
    OUTPUT_VARIABLE inputs
    RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tools/generate.py inputs failed (${status})")
  endif()
  set(listed "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" listed)
  endif()
  if(NOT listed STREQUAL "${inputs}\n")
    file(WRITE "${list_file}" "${inputs}\n")
  endif()
  file(GLOB_RECURSE catalogue_folder_files CONFIGURE_DEPENDS "${api_dir}/*.py")
  string(REPLACE "\n" ";" inputs "${inputs}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
  set(${variable} ${inputs} "${list_file}" PARENT_SCOPE)
endfunction()
zorvik_generator_inputs(ZORVIK_GENERATOR_INPUTS "${ZORVIK_API_DIR}" "${ZORVIK_GENERATED_DIR}/inputs.txt")
# The generator reads the catalogue folder from its environment.
set(ZORVIK_GENERATOR "${CMAKE_COMMAND}" -E env "ZORVIK_API_DIR=${ZORVIK_API_DIR}" "${ZORVIK_GENERATOR_PYTHON}"
    "${PROJECT_SOURCE_DIR}/tools/generate.py")

# The sources the generator writes (each namespace, and the stand-in's
# classes, split into sources of a bounded size), asked of the generator
# itself.
execute_process(
  COMMAND ${ZORVIK_GENERATOR} list-module
  OUTPUT_VARIABLE _zorvik_generated_names
  RESULT_VARIABLE _zorvik_generator_status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _zorvik_generator_status EQUAL 0)
  message(FATAL_ERROR "tools/generate.py list-module failed (${_zorvik_generator_status})")
endif()
string(REPLACE "\n" ";" _zorvik_generated_names "${_zorvik_generated_names}")
set(ZORVIK_GENERATED_MODULE_SOURCES "")
foreach(name IN LISTS _zorvik_generated_names)
  list(APPEND ZORVIK_GENERATED_MODULE_SOURCES "${ZORVIK_GENERATED_DIR}/module/${name}")
endforeach()
set(ZORVIK_GENERATED_MODULE_HEADERS
  "${ZORVIK_GENERATED_DIR}/module/generated_declarations.h"
  "${ZORVIK_GENERATED_DIR}/module/generated_limits.h"
  "${ZORVIK_GENERATED_DIR}/module/generated_thunks.h"
  "${ZORVIK_GENERATED_DIR}/module/generated_elements.h"
  "${ZORVIK_GENERATED_DIR}/module/generated_iteration.h"
  "${ZORVIK_GENERATED_DIR}/module/generated_nullables.h"
  "${ZORVIK_GENERATED_DIR}/module/generated_lists.h")

execute_process(
  COMMAND ${ZORVIK_GENERATOR} list-standin
  OUTPUT_VARIABLE _zorvik_generated_names
  RESULT_VARIABLE _zorvik_generator_status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _zorvik_generator_status EQUAL 0)
  message(FATAL_ERROR "tools/generate.py list-standin failed (${_zorvik_generator_status})")
endif()
string(REPLACE "\n" ";" _zorvik_generated_names "${_zorvik_generated_names}")
set(ZORVIK_GENERATED_STANDIN_SOURCES "")
foreach(name IN LISTS _zorvik_generated_names)
  list(APPEND ZORVIK_GENERATED_STANDIN_SOURCES "${ZORVIK_GENERATED_DIR}/standin/${name}")
endforeach()

# One rule writes every generated file, module and stand-in, and then its
# stamp: the generator leaves unchanged files as they were (older than the
# catalogue), so the stamp is what tells the build it has run, and one rule
# hung off one target never runs twice at once.
set(ZORVIK_GENERATED_STAMP "${ZORVIK_GENERATED_DIR}/generated.stamp")
add_custom_command(
  OUTPUT "${ZORVIK_GENERATED_STAMP}"
  BYPRODUCTS ${ZORVIK_GENERATED_MODULE_SOURCES} ${ZORVIK_GENERATED_MODULE_HEADERS} ${ZORVIK_GENERATED_STANDIN_SOURCES}
             "${ZORVIK_GENERATED_DIR}/standin/standin_managed_classes.h"
  COMMAND ${ZORVIK_GENERATOR} module "${ZORVIK_GENERATED_DIR}/module"
  COMMAND ${ZORVIK_GENERATOR} standin "${ZORVIK_GENERATED_DIR}/standin"
  COMMAND "${CMAKE_COMMAND}" -E touch "${ZORVIK_GENERATED_STAMP}"
  DEPENDS ${ZORVIK_GENERATOR_INPUTS}
  COMMENT "Generating the module's and the stand-in's per-type code from the API catalogue"
  VERBATIM)
add_custom_target(zorvik_generated DEPENDS "${ZORVIK_GENERATED_STAMP}")
