# zorvik_add_siblings(<variant>): the sibling modules of `zorvik` for one
# interpreter, laid out beside zorvik.imaging in <build>/py<variant>/site/zorvik:
# the extensions lumiret, fendrel and quessel, and the pure-Python taloran.
set(ZORVIK_SIBLINGS_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(zorvik_add_siblings variant)
  set(dir "${ZORVIK_SIBLINGS_DIR}")
  # Each versioned module gets its own copy of the version type.
  zorvik_python_extension(lumiret_${variant} VARIANT ${variant} NAME lumiret
    SOURCES "${dir}/lumiret.cpp" "${dir}/version.cpp" "${dir}/managed_handle.cpp")
  zorvik_python_extension(fendrel_${variant} VARIANT ${variant} NAME fendrel
    SOURCES "${dir}/fendrel.cpp" "${dir}/version.cpp")
  zorvik_python_extension(quessel_${variant} VARIANT ${variant} NAME quessel
    SOURCES "${dir}/quessel.cpp" "${dir}/version.cpp" "${dir}/managed_handle.cpp")

  zorvik_site_dir(${variant} site)
  set(taloran "${site}/zorvik/taloran.py")
  add_custom_command(OUTPUT "${taloran}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}/zorvik"
    COMMAND "${CMAKE_COMMAND}" -E copy "${dir}/taloran.py" "${taloran}"
    DEPENDS "${dir}/taloran.py"
    COMMENT "zorvik.taloran for Python ${variant}"
    VERBATIM)
  add_custom_target(taloran_${variant} ALL DEPENDS "${taloran}")
endfunction()
