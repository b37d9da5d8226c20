# Sourced by scripts/sanitize.sh (with `here` the tree's root): the tests run
# once more under the sanitizers with the stand-in handing released handle
# values out again, as a managed runtime's handle table does
# (ZORVIK_STANDIN_REUSE_HANDLES=1, standin/README.md).  They are the tests of
# which running call took which handle and the threads' tests; the stand-in's
# control test with them checks that the variable reached the runtime.
# Without the sanitizers the whole suite runs so (scripts/test.sh
# --reuse-handles).
reuse_handles_modules=(test_call_records test_call_scope test_callback_waits test_handle_lives standin_control)
for module in "$here"/tests/test_*thread*.py; do
  if [ -e "$module" ]; then reuse_handles_modules+=("$(basename "$module" .py)"); fi
done
unset module

reuse_handles_tests() { # <build dir> <interpreter version, 3.X> <ctest command...>
  local names pattern found
  names="$(IFS='|'; echo "${reuse_handles_modules[*]}")"
  pattern="^py$2/($names)\$"
  # Every module must be there: one renamed or not built would pass unseen.
  found="$(ctest --test-dir "$1" -N -R "$pattern" | grep -c '^ *Test *#' || true)"
  if [ "$found" -ne "${#reuse_handles_modules[@]}" ]; then
    echo "reuse_handles.sh: $found of the ${#reuse_handles_modules[@]} tests $pattern in $1" >&2
    return 1
  fi
  echo "reuse_handles.sh: CPython $2 with ZORVIK_STANDIN_REUSE_HANDLES=1: ${names//|/, }"
  ZORVIK_STANDIN_REUSE_HANDLES=1 "${@:3}" -R "$pattern"
}
