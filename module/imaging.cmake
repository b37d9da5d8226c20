# zorvik_add_imaging(<variant>): the extension module for one interpreter.
# Everything but the entry is one object library per interpreter.  The
# test-only native modules (tests/native, zorvik_native_objects_<variant>)
# call into the module itself, so they exercise the very code and state the
# module runs, through the test interface it hands them at run time
# (module/test_interface.h): it exports its entries and what other libraries
# find by name, nothing else.
file(GLOB ZORVIK_IMAGING_SOURCES CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/host/*.cpp"
  "${PROJECT_SOURCE_DIR}/core/*.cpp"
  "${PROJECT_SOURCE_DIR}/protocols/*.cpp"
  "${PROJECT_SOURCE_DIR}/module/*.cpp"
  "${PROJECT_SOURCE_DIR}/wrappers/*.cpp")
list(FILTER ZORVIK_IMAGING_SOURCES EXCLUDE REGEX "/module/module_entry\\.cpp$")

function(zorvik_add_imaging variant)
  add_library(zorvik_objects_${variant} OBJECT ${ZORVIK_IMAGING_SOURCES} ${ZORVIK_GENERATED_MODULE_SOURCES})
  target_include_directories(zorvik_objects_${variant} SYSTEM PRIVATE "${ZORVIK_PY_${variant}_INCLUDE}")
  target_include_directories(zorvik_objects_${variant} PRIVATE "${PROJECT_SOURCE_DIR}"
                             "${ZORVIK_GENERATED_DIR}/module")
  add_dependencies(zorvik_objects_${variant} zorvik_generated)
  zorvik_python_extension(imaging_${variant} VARIANT ${variant} NAME imaging
                          SOURCES "${PROJECT_SOURCE_DIR}/module/module_entry.cpp"
                                  $<TARGET_OBJECTS:zorvik_objects_${variant}>
                          DEFINED_IN zorvik_objects_${variant} CALLED_BY zorvik_native_objects_${variant}
                          EXPORTS ZorvikDomainName HostNotReady
                                  wrapClrObject_conv_py_to_clr_capsifc wrapClrObject_conv_clr_to_py_capsifc
                                  wrpPye_init_fields_stream fn_create_shlbuffer_view "rwpPy_*")
endfunction()
