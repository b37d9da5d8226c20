# zorvik_add_fuzz(<variant>): with ZORVIK_FUZZ on (a clang build folder, as
# scripts/fuzz.sh configures one), the libFuzzer target
# tests/fuzz/round_trips.cpp for one interpreter, <build>/py<variant>/fuzz_round_trips,
# target fuzz_round_trips_<variant>.  What it drives is compiled, instrumented,
# from the module's own list of hand-written sources (ZORVIK_IMAGING_SOURCES)
# into an archive, of which the linker takes what the target reaches: a source
# the module gains is there too.  The interpreter is linked in, embedded.
option(ZORVIK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(ZORVIK_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZORVIK_FUZZ needs clang's libFuzzer: configure with CXX=clang++ (not ${CMAKE_CXX_COMPILER_ID})")
endif()
set(ZORVIK_FUZZ_SANITIZERS address,undefined)

# What links a program that embeds the interpreter, as python3-config
# --embed --ldflags gives it, asked of the interpreter itself (not every one
# has a python3-config beside it).
set(_zorvik_embed_probe [=[
import sysconfig
var = sysconfig.get_config_var
shared = bool(var("Py_ENABLE_SHARED"))
flags = ["-L" + var("LIBDIR")] + ([] if shared else ["-L" + var("LIBPL")])
flags += ["-lpython" + var("LDVERSION")] + (var("LIBS") or "").split() + (var("SYSLIBS") or "").split()
# A static interpreter's extension modules (datetime, decimal) bind to the program's symbols.
flags += ["-Wl,-rpath," + var("LIBDIR")] if shared else (var("LINKFORSHARED") or "").split()
print(";".join(flags))
]=])

function(zorvik_add_fuzz variant)
  execute_process(COMMAND "${ZORVIK_PY_${variant}_EXE}" -c "${_zorvik_embed_probe}"
                  OUTPUT_VARIABLE embed RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot read how to embed ${ZORVIK_PY_${variant}_EXE} (${status})")
  endif()
  add_library(zorvik_fuzz_objects_${variant} STATIC ${ZORVIK_IMAGING_SOURCES})
  target_include_directories(zorvik_fuzz_objects_${variant} SYSTEM PRIVATE "${ZORVIK_PY_${variant}_INCLUDE}")
  target_include_directories(zorvik_fuzz_objects_${variant} PRIVATE "${PROJECT_SOURCE_DIR}"
                             "${ZORVIK_GENERATED_DIR}/module")
  add_dependencies(zorvik_fuzz_objects_${variant} zorvik_generated)
  target_compile_options(zorvik_fuzz_objects_${variant} PRIVATE
                         -fsanitize=fuzzer-no-link,${ZORVIK_FUZZ_SANITIZERS} -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer)
  add_executable(fuzz_round_trips_${variant} "${PROJECT_SOURCE_DIR}/tests/fuzz/round_trips.cpp")
  target_include_directories(fuzz_round_trips_${variant} SYSTEM PRIVATE "${ZORVIK_PY_${variant}_INCLUDE}")
  target_include_directories(fuzz_round_trips_${variant} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_options(fuzz_round_trips_${variant} PRIVATE
                         -fsanitize=fuzzer,${ZORVIK_FUZZ_SANITIZERS} -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer)
  target_link_options(fuzz_round_trips_${variant} PRIVATE -fsanitize=fuzzer,${ZORVIK_FUZZ_SANITIZERS})
  target_link_libraries(fuzz_round_trips_${variant} PRIVATE zorvik_fuzz_objects_${variant} ${embed}
                        ${CMAKE_DL_LIBS})
  set_target_properties(fuzz_round_trips_${variant} PROPERTIES
    OUTPUT_NAME fuzz_round_trips RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/py${variant}")
endfunction()
