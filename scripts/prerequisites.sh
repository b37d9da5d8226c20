#!/usr/bin/env bash
# Makes sure what the build needs is there: CMake 3.20 or later (the scripts
# use `ctest --test-dir`), C and C++17 compilers, make, and the development
# headers of each interpreter named.
#   scripts/prerequisites.sh [--sanitizers] [--fuzzer] [interpreter...]
# --sanitizers also wants the compiler's AddressSanitizer and
# UndefinedBehaviorSanitizer runtimes, --fuzzer clang and clang++ that link a
# libFuzzer target under both (scripts/fuzz.sh).  Silent when nothing is missing.  On
# Debian or Ubuntu, as root, it installs what is missing; elsewhere it names
# what is missing and the command that installs it, and fails.  The compilers
# are those CC and CXX name, else cc and c++; packages are installed for these
# defaults only, and a compiler CC or CXX names that is missing is named.
set -euo pipefail

sanitizers= fuzzer=
while [ "$#" -gt 0 ]; do
  case "$1" in
    --sanitizers) sanitizers=1 ;;
    --fuzzer) fuzzer=1 ;;
    *) break ;;
  esac
  shift
done
# Loops over arrays that may be empty write ${a[@]+"${a[@]}"}: bash 3 (macOS)
# takes an empty array for an unset one under `set -u`.
interpreters=("$@")
# CC and CXX may carry flags ("cc -m64"), as cmake takes them: the first word
# is the program.
read -r -a cxx <<<"${CXX:-c++}"
[ "${#cxx[@]}" -gt 0 ] || cxx=(c++)

# Each check adds what it found missing to `missing` (words for the message)
# and its packages to `apt` and `dnf`; `unfixable` holds what no package of
# the system's mends.
check() {
  missing=() apt=() dnf=() unfixable=()
  if command -v cmake >/dev/null; then
    check_cmake
  else
    missing+=("cmake"); apt+=(cmake); dnf+=(cmake)
  fi
  command -v make >/dev/null || { missing+=("make"); apt+=(make); dnf+=(make); }
  check_compiler CC cc "a C compiler" gcc gcc
  check_compiler CXX c++ "a C++17 compiler" g++ gcc-c++
  if [ -n "$sanitizers" ] && command -v "${cxx[0]}" >/dev/null; then
    local library
    for library in libasan libubsan; do
      # The compiler answers the bare name when it has no such library.
      case "$("${cxx[@]}" -print-file-name="$library.so")" in
        /*) ;;
        *) missing+=("$library for ${cxx[*]}")
           apt+=("libgcc-$("${cxx[@]}" -dumpversion | cut -d. -f1)-dev"); dnf+=("$library") ;;
      esac
    done
  fi
  [ -z "$fuzzer" ] || check_fuzzer
  local interpreter
  for interpreter in ${interpreters[@]+"${interpreters[@]}"}; do
    check_interpreter "$interpreter"
  done
}

# clang and clang++, and a libFuzzer target linked under the sanitizers, as
# scripts/fuzz.sh builds one (the runtimes are a package apart from clang).
FUZZ_PROBE='extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }'

check_fuzzer() {
  if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
    missing+=("clang and clang++ (for the fuzz target)"); apt+=(clang libclang-rt-dev); dnf+=(clang compiler-rt)
  elif ! clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - <<<"$FUZZ_PROBE" >/dev/null 2>&1; then
    missing+=("libFuzzer and the sanitizer runtimes for clang++")
    apt+=("libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"); dnf+=(compiler-rt)
  fi
}

# The cmake on PATH: one that does not run, or whose first line gives no
# version, is named (a package installed would not be the one PATH finds).
check_cmake() {
  local path output status=0 first version
  path="$(command -v cmake)"
  output="$(cmake --version)" || status=$?
  if [ "$status" -ne 0 ]; then
    unfixable+=("cmake ($path) does not run: 'cmake --version' exits with status $status")
    return
  fi
  first="${output%%$'\n'*}"
  version="$(printf '%s\n' "$first" | sed -n 's/^cmake version \([0-9][0-9]*\.[0-9][0-9]*\).*/\1/p')"
  if [ -z "$version" ]; then
    unfixable+=("cmake ($path) gives no version: the first line of 'cmake --version' is '$first'")
  elif [ "$(printf '%s\n' 3.20 "$version" | sort -V | head -n 1)" != 3.20 ]; then
    unfixable+=("cmake $version is older than 3.20 (pip install cmake gives a newer one)")
  fi
}

# The compiler the variable names, else the default: a missing default is
# installed; one the variable names is named, as no package is known to be it.
check_compiler() { # <variable> <default> <words> <apt package> <dnf package>
  local named="${!1:-}" program
  read -r program _ <<<"${named:-$2}"
  command -v "${program:-$2}" >/dev/null && return
  if [ -n "$named" ]; then
    unfixable+=("$1 names $named, $3 that is not on PATH (unset $1 for $2, or name one that is installed)")
  else
    missing+=("$3 ($2)"); apt+=("$4"); dnf+=("$5")
  fi
}

# The interpreter's version and the folder the build takes Python.h from
# (the same query as cmake/pythons.cmake).
PROBE='import sys, sysconfig; print("%d.%d" % sys.version_info[:2], sysconfig.get_paths()["include"])'

check_interpreter() { # <interpreter>
  local path version include
  if ! path="$(command -v "$1")" || ! read -r version include < <("$path" -c "$PROBE" 2>/dev/null); then
    if [ "$1" = python3 ]; then
      missing+=("python3 (CPython 3.8-3.13)"); apt+=(python3 python3-dev); dnf+=(python3 python3-devel)
    else
      unfixable+=("$1 is not an interpreter that runs")
    fi
    return
  fi
  case "$version" in
    3.8|3.9|3.10|3.11|3.12|3.13) ;;
    *) unfixable+=("$1 is CPython $version; the module builds for 3.8-3.13"); return ;;
  esac
  [ -f "$include/Python.h" ] && return
  missing+=("the headers of $1 (no $include/Python.h)")
  # Only an interpreter of the system's packages has a package of headers.
  if command -v dpkg >/dev/null && dpkg -S "$(readlink -f "$path")" >/dev/null 2>&1; then
    apt+=("python$version-dev")
  elif command -v rpm >/dev/null && rpm -qf "$(readlink -f "$path")" >/dev/null 2>&1; then
    dnf+=("python$version-devel")
  else
    unfixable+=("$path has no development headers: use a build of it that has them")
  fi
}

is_debian() {
  [ -r /etc/os-release ] && command -v apt-get >/dev/null || return 1
  local id id_like
  # shellcheck disable=SC1091
  id="$(. /etc/os-release && echo "${ID:-}")"
  # shellcheck disable=SC1091
  id_like="$(. /etc/os-release && echo "${ID_LIKE:-}")"
  case " $id $id_like " in
    *" debian "*|*" ubuntu "*) return 0 ;;
  esac
  return 1
}

report() { # prints what is missing and how to install it, and fails
  local sudo="sudo "
  [ "$(id -u)" -ne 0 ] || sudo=
  {
    if [ "${#missing[@]}" -gt 0 ]; then
      local listed
      listed="$(printf '%s, ' "${missing[@]}")"
      echo "prerequisites: missing: ${listed%, }"
    fi
    local item
    for item in ${unfixable[@]+"${unfixable[@]}"}; do
      echo "prerequisites: $item"
    done
    if [ "${#apt[@]}" -gt 0 ] && is_debian; then
      echo "prerequisites: install with: ${sudo}apt-get install -y $(printf '%s\n' "${apt[@]}" | sort -u | paste -sd' ')"
    elif [ "${#dnf[@]}" -gt 0 ] && command -v dnf >/dev/null; then
      echo "prerequisites: install with: ${sudo}dnf install -y $(printf '%s\n' "${dnf[@]}" | sort -u | paste -sd' ')"
    elif [ "$(uname -s)" = Darwin ] && [ "${#missing[@]}" -gt 0 ]; then
      echo "prerequisites: install with: xcode-select --install; brew install cmake python"
    elif [ "${#missing[@]}" -gt 0 ]; then
      echo "prerequisites: install them with the system's package manager"
    fi
  } >&2
  exit 1
}

satisfied() { [ "${#missing[@]}" -eq 0 ] && [ "${#unfixable[@]}" -eq 0 ]; }

check
satisfied && exit 0
if [ "${#unfixable[@]}" -gt 0 ] || [ "$(id -u)" -ne 0 ] || [ "${#apt[@]}" -eq 0 ] || ! is_debian; then
  report
fi
mapfile -t packages < <(printf '%s\n' "${apt[@]}" | sort -u)
echo "prerequisites: installing ${packages[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
hash -r
check
satisfied || report
