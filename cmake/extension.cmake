# zorvik_python_extension(<target> VARIANT <tag> NAME <module name> SOURCES ...
#                         [EXPORTS <symbol or glob> ...] [OUTPUT_DIR <dir>])
# An extension module of the `zorvik` namespace package for one interpreter,
# laid out in <build>/py<tag>/site/zorvik/<name><EXT_SUFFIX> (or in OUTPUT_DIR).  Only PyInit_<name>
# and the EXPORTS leave the library (the C++ runtime's template instances too
# would otherwise).
function(zorvik_site_dir variant out)
  set(${out} "${CMAKE_BINARY_DIR}/py${variant}/site" PARENT_SCOPE)
endfunction()

# Test-only native modules live apart from the shipped tree.
function(zorvik_testsite_dir variant out)
  set(${out} "${CMAKE_BINARY_DIR}/py${variant}/testsite" PARENT_SCOPE)
endfunction()

function(zorvik_python_extension target)
  cmake_parse_arguments(ARG "" "VARIANT;NAME;OUTPUT_DIR" "SOURCES;EXPORTS" ${ARGN})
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
  zorvik_limit_exports(${target} PyInit_${ARG_NAME} ${ARG_EXPORTS})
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
