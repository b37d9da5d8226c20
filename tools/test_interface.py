"""Writes what the test-only modules (tests/native) reach the module through,
read from the objects at build time:

    python3 tools/test_interface.py NM FORM LIST FIXED DEFINING USING TABLE STUBS

DEFINING names the module's objects and USING the test modules' objects, one
a line.  The functions of DEFINING that USING leaves undefined are the test
interface's functions, in one order: TABLE (a C++ source of the module) holds
their addresses, `zorvik_test_functions`, and STUBS (a C++ source linked into
every test module) defines each of them as a jump through the matching slot
of `zorvik_test_slots`, which a test module fills from the module's table as
it starts (tests/native/test_module.h).  Both carry the count and a hash of
the list, which the test module compares.  So the module's dynamic symbol
table holds FIXED alone (its entries and what other libraries find by name,
symbols or globs, one a line), and the module's own calls stay direct.  A
test object that reads a variable of the module by name is refused: the
module hands its variables through the same interface (ZORVIK_TEST_VARIABLES,
module/test_interface.h).

FORM is `version-script` (GNU ld): LIST is the version script of FIXED.  Or
`symbols-list` (Apple ld, names with their leading underscore, untested):
there a test module is a bundle whose symbols are looked up as it loads, so
LIST is FIXED and the functions the test modules call, exported by name for
the bundles' own look-up, and the stubs are left out.  Outputs are rewritten only when their text
changes: an edit of a test module rebuilds the module only when the module
calls something new.  Standard library only: it runs with whichever
interpreter builds.
"""

import hashlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from written import write_if_changed  # noqa: E402

# nm's letters of functions (weak ones included); every other defined kind is data.
FUNCTION_KINDS = {"T", "W"}


def lines(path):
    with open(path, encoding="utf-8") as listing:
        return [line.strip() for line in listing if line.strip()]


def symbols(nm, options, objects):
    """(name, type letter, object) of the global symbols `nm -P` prints."""
    for path in objects:
        listing = subprocess.run([nm, *options, "-P", path], check=True, capture_output=True, text=True).stdout
        for row in listing.splitlines():
            fields = row.split()
            if len(fields) >= 2 and not fields[0].endswith(":"):
                yield fields[0], fields[1], path


def demangled(names):
    try:
        return subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True,
                              text=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(names)


def called(nm, defining, using):
    """The module's functions the test objects call, sorted; exits naming
    every variable of the module a test object reads by name."""
    defined = {name: kind for name, kind, _ in symbols(nm, ["-g", "--defined-only"], defining) if kind != "U"}
    calls, reads = set(), []
    for name, _, path in symbols(nm, ["-u"], using):
        if name not in defined:
            continue
        if defined[name] in FUNCTION_KINDS:
            calls.add(name)
        else:
            reads.append((name, path))
    if reads:
        shown = demangled([name for name, _ in reads])
        for (_, path), name in zip(reads, shown):
            print(f"{os.path.basename(path)} reads the module's variable {name} by name: list it in "
                  "ZORVIK_TEST_VARIABLES (module/test_interface.h) and take it through "
                  "ZORVIK_MODULE_VARIABLE", file=sys.stderr)
        sys.exit(1)
    return sorted(calls)


def list_hash(functions):
    return int.from_bytes(hashlib.sha256("\n".join(functions).encode()).digest()[:8], "little")


def table_source(functions):
    """The module's side: the functions' addresses, reached by their linker
    names (asm labels), as hidden symbols of the module."""
    text = ["// Written by tools/test_interface.py: the functions the test modules call.",
            "#include <cstddef>", "#include <cstdint>", "", 'extern "C" {']
    for index, name in enumerate(functions):
        text.append(f'__attribute__((visibility("hidden"))) extern char zorvik_test_function_{index}[] '
                    f'__asm__("{name}");')
    text.append('__attribute__((visibility("hidden"))) extern void *const zorvik_test_functions[];')
    text.append("void *const zorvik_test_functions[] = {")
    text.extend(f"    zorvik_test_function_{index}," for index in range(len(functions)))
    text.append("    nullptr,")
    text.append("};")
    text.append(f'__attribute__((visibility("hidden"))) extern const size_t zorvik_test_function_count = '
                f"{len(functions)};")
    text.append(f'__attribute__((visibility("hidden"))) extern const uint64_t zorvik_test_function_hash = '
                f"0x{list_hash(functions):016x}u;")
    text.append("}")
    return "\n".join(text) + "\n"


X86_64_STUB = "jmp *zorvik_test_slots+{offset}(%rip)"
AARCH64_STUB = ("adrp x16, zorvik_test_slots+{offset}\\n"
                "    ldr x16, [x16, #:lo12:zorvik_test_slots+{offset}]\\n"
                "    br x16")


# Each stub takes 16 bytes, in the list's order from zorvik_test_stubs: the
# module's address of a function is that of its slot (module_function,
# tests/native/test_module.h).
def stub_block(functions, jump):
    body = ['.section .text.zorvik_test_stubs,\\"ax\\",%progbits', ".p2align 4", ".globl zorvik_test_stubs",
            ".hidden zorvik_test_stubs", "zorvik_test_stubs:"]
    for index, name in enumerate(functions):
        body += [".p2align 4", f".globl {name}", f".hidden {name}", f".type {name}, %function", f"{name}:",
                 ".cfi_startproc", "    " + jump.format(offset=8 * index), ".cfi_endproc",
                 f".size {name}, .-{name}"]
    return "\n".join(f'    "{line}\\n"' for line in body)


def stubs_source(functions, with_stubs):
    """A test module's side: the slots, their count and hash, and (ELF) each
    function as a jump through its slot.  The stubs are hidden: nothing of
    the module's is looked up by name as the test module loads."""
    count = len(functions)
    stubs = count if with_stubs else 0
    text = ["// Written by tools/test_interface.py: the test modules' calls into the module.",
            "#include <cstddef>", "#include <cstdint>", "", 'extern "C" {',
            f'__attribute__((visibility("hidden"))) void *zorvik_test_slots[{max(count, 1)}];',
            f'__attribute__((visibility("hidden"))) extern const size_t zorvik_test_slot_count = {count};',
            f'__attribute__((visibility("hidden"))) extern const uint64_t zorvik_test_slot_hash = '
            f"0x{list_hash(functions):016x}u;",
            f'__attribute__((visibility("hidden"))) extern const size_t zorvik_test_stub_count = {stubs};']
    if not stubs:
        text += ['__attribute__((visibility("hidden"))) extern const char zorvik_test_stubs[1] = {0};', "}"]
    else:
        text += ["}", "", "#if defined(__x86_64__)", "__asm__(", stub_block(functions, X86_64_STUB), ");",
                 "#elif defined(__aarch64__)", "__asm__(", stub_block(functions, AARCH64_STUB), ");",
                 "#else", '#error "the test modules\' stubs are written for x86-64 and AArch64"', "#endif"]
    return "\n".join(text) + "\n"


def main(nm, form, output, fixed, defining, using, table, stubs):
    functions = called(nm, lines(defining), lines(using))
    if form == "symbols-list":
        # nm prints Apple's names with their underscore already.
        text = "".join("_" + name + "\n" for name in lines(fixed)) + "".join(name + "\n" for name in functions)
        write_if_changed(table, table_source(functions))
        write_if_changed(stubs, stubs_source(functions, False))
    else:
        text = "{\n  global: " + "; ".join(lines(fixed)) + ";\n  local: *;\n};\n"
        write_if_changed(table, table_source(functions))
        write_if_changed(stubs, stubs_source(functions, True))
    write_if_changed(output, text)


if __name__ == "__main__":
    main(*sys.argv[1:])
