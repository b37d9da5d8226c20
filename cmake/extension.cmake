# zorvik_python_extension(<target> VARIANT <tag> NAME <module name> SOURCES ...
#                         [EXPORTS <symbol or glob> ...] [OUTPUT_DIR <dir>]
#                         [CALLED_BY <object library> DEFINED_IN <object library>])
# An extension module of the `zorvik` namespace package for one interpreter,
# laid out in <build>/py<tag>/site/zorvik/<name><EXT_SUFFIX> (or in OUTPUT_DIR).  Only PyInit_<name>
# and the EXPORTS leave the library (the C++ runtime's template instances too
# would otherwise); with CALLED_BY, the test-only modules built from its
# objects reach what they call of DEFINED_IN's objects through a table
# (zorvik_test_interface).
function(zorvik_site_dir variant out)
  set(${out} "${CMAKE_BINARY_DIR}/py${variant}/site" PARENT_SCOPE)
endfunction()

# Test-only native modules live apart from the shipped tree.
function(zorvik_testsite_dir variant out)
  set(${out} "${CMAKE_BINARY_DIR}/py${variant}/testsite" PARENT_SCOPE)
endfunction()

function(zorvik_python_extension target)
  cmake_parse_arguments(ARG "" "VARIANT;NAME;OUTPUT_DIR;CALLED_BY;DEFINED_IN" "SOURCES;EXPORTS" ${ARGN})
  zorvik_site_dir(${ARG_VARIANT} site)
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${site}/zorvik")
  endif()
  add_library(${target} MODULE ${ARG_SOURCES})
  target_include_directories(${target} SYSTEM PRIVATE "${ZORVIK_PY_${ARG_VARIANT}_INCLUDE}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${ARG_NAME}"
    SUFFIX "${ZORVIK_PY_${ARG_VARIANT}_SUFFIX}"
    LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIR}")
  if(APPLE)
    target_link_options(${target} PRIVATE -undefined dynamic_lookup)
  endif()
  target_link_libraries(${target} PRIVATE ${CMAKE_DL_LIBS})
  if(ARG_CALLED_BY)
    zorvik_test_interface(${target} ${ARG_DEFINED_IN} ${ARG_CALLED_BY} PyInit_${ARG_NAME} ${ARG_EXPORTS})
  else()
    zorvik_limit_exports(${target} PyInit_${ARG_NAME} ${ARG_EXPORTS})
  endif()
endfunction()

# zorvik_limit_exports(<target> <symbol or glob> ...)
function(zorvik_limit_exports target)
  if(APPLE)
    list(TRANSFORM ARGN PREPEND "_")
    string(REPLACE ";" "\n" symbols "${ARGN}")
    file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports" CONTENT "${symbols}\n")
    target_link_options(${target} PRIVATE "LINKER:-exported_symbols_list,${CMAKE_CURRENT_BINARY_DIR}/${target}.exports")
  else()
    list(JOIN ARGN "; " symbols)
    file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${target}.map"
         CONTENT "{\n  global: ${symbols};\n  local: *;\n};\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
  endif()
endfunction()

# zorvik_test_interface(<target> <defined in> <called by> <symbol or glob> ...)
# As zorvik_limit_exports, and <target> hands the test-only modules built
# from <called by>'s objects what they call of <defined in>'s through one
# table (module/test_interface.h), read from the objects at build time
# (tools/test_interface.py) before <target> links: its sources get the
# table, and its ZORVIK_TEST_STUBS property names the source of the jumps
# through it that every test module links.  The dynamic symbol table keeps
# the listed symbols alone.  On Apple a test module is a bundle whose symbols
# are looked up as it loads: there <defined in> keeps default visibility and
# the list exports what <called by> calls besides (untested).
function(zorvik_test_interface target defined_in called_by)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  list(JOIN ARGN "\n" fixed)
  file(GENERATE OUTPUT "${base}.fixed" CONTENT "${fixed}\n")
  file(GENERATE OUTPUT "${base}.defining" CONTENT "$<JOIN:$<TARGET_OBJECTS:${defined_in}>,\n>\n")
  file(GENERATE OUTPUT "${base}.using" CONTENT "$<JOIN:$<TARGET_OBJECTS:${called_by}>,\n>\n")
  if(APPLE)
    set_target_properties(${defined_in} PROPERTIES C_VISIBILITY_PRESET default CXX_VISIBILITY_PRESET default)
    set(form symbols-list)
    set(list_file "${base}.exports")
    target_link_options(${target} PRIVATE "LINKER:-exported_symbols_list,${list_file}")
  else()
    set(form version-script)
    set(list_file "${base}.map")
    # Its own calls of its exported entries bind to itself, direct.
    target_link_options(${target} PRIVATE "LINKER:--version-script=${list_file}" "LINKER:-Bsymbolic")
  endif()
  set(table "${base}.test_table.cpp")
  set(stubs "${base}.test_stubs.cpp")
  add_custom_command(
    OUTPUT "${base}.interface-stamp"
    BYPRODUCTS "${list_file}" "${table}" "${stubs}"
    COMMAND "${ZORVIK_GENERATOR_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/test_interface.py" "${CMAKE_NM}" ${form}
            "${list_file}" "${base}.fixed" "${base}.defining" "${base}.using" "${table}" "${stubs}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${base}.interface-stamp"
    DEPENDS "${PROJECT_SOURCE_DIR}/tools/test_interface.py" "${PROJECT_SOURCE_DIR}/tools/written.py" "${base}.fixed" "${base}.defining" "${base}.using"
            "$<TARGET_OBJECTS:${defined_in}>" "$<TARGET_OBJECTS:${called_by}>"
    COMMENT "Listing what the test modules call of ${target}"
    VERBATIM)
  add_custom_target(${target}_interface DEPENDS "${base}.interface-stamp")
  add_dependencies(${target}_interface ${defined_in} ${called_by})
  add_dependencies(${target} ${target}_interface)
  set_source_files_properties("${table}" "${stubs}" PROPERTIES GENERATED TRUE)
  target_sources(${target} PRIVATE "${table}")
  set_property(TARGET ${target} PROPERTY ZORVIK_TEST_STUBS "${stubs}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${list_file}")
endfunction()
