"""Undoes each protection the exit frames', the waiting drops' and the first
uses during an exit's tables guard (and the registration's waits, its nested
enumerations, the module's own names and the own call of each operation of a
wrapper, whose rows are other test files'), one at a time, and says on each
interpreter whether the rows that guard it there fail: the smallest edit that
removes it, an incremental build, the test files on each interpreter named in
turn, the sources put back.  A protection has rows on an interpreter, or a
note that says why no row reaches it there.  Repeatable: an edit whose text is
no longer in its file once stops the run, naming it.
tests/test_mends_table.py checks the table against the tree and each
interpreter's rows without building.

    python3 tests/tools/undo_mends.py [--build DIR] [--pythons 3.8,3.11,3.13] [--jobs N] [name ...]

A name is a mend's or a sweep's (SWEEPS: "own calls", "cold start-up"), which
names its mends in turn.

Run from a clean tree whose build folder is configured for the interpreters;
the sources are restored after each mend, even when its build fails.
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.dirname(os.path.dirname(HERE))

ME_H = "standin/runtime/managed_exception.h"
ME_C = "standin/runtime/managed_exception.cpp"
PR = "standin/runtime/python_refs.cpp"
RE = "standin/runtime/runtime_entry.cpp"
SP = "standin/runtime/stream_python.cpp"
TE = "core/thread_end.cpp"
CS = "core/call_scope.h"
CSC = "core/call_scope.cpp"
TT = "core/taken_table.cpp"
BL = "standin/runtime/bounded_log.h"

IN_EXCEPT = ["a managed error inside an except block", "a managed error of a static member inside an except block",
             "a disposed image's property inside an except block"]
REFUSED = ["a refused type's creation inside an except block",
           "a refused type's static property inside an except block"]
BUFFERS = ["an array's item set", "an array's `in`", "an array's index", "an array's count"]
ENDED = "test_threads_ended_inside_calls_leave_the_count_of_references_held"
# Rows of tests/test_standin_records.py.
RECORDS = ["a matrix's elements' calls", "a metafile's records' calls", "a generic list's calls",
           "a stream's operations", "the call log", "what the callbacks gave", "a raw-data recorder's parts",
           "a million len() calls", "200,000 rounds of slices"]
MODULE_PASS = "test_the_modules_frame_drops_what_waited_in_one_pass_in_order"
# The rows of tests/test_call_scope.py's call sites that take a handle before they hold.
TAKING_SITES = ["method: a StreamContainer's read, held in the file's readinto",
                "property read: a StreamContainer's length, held in the file's seek",
                "property write: a StreamContainer's length, held in the file's truncate",
                "static: Point.add(point, size), held in the size's lookup",
                "constructor: Rectangle(point, size), held in the size's lookup",
                "a reverse entry's answer, the call held after the callback"]
END_ONCE = "test_an_end_looks_at_each_thing_its_call_took_once"
# The rows of tests/test_callback_waits.py's waiting places, each reached inside a call that took a
# handle; but the two whose managed call takes none (a Python sequence's items are integers).
WAITING_PLACES = [
    'rawio write: write()', "rawio write: a refused answer's drop", 'rawio write_byte: write()',
    'rawio read: readinto()', "rawio read: a refused answer's drop", 'rawio readbyte: readinto()',
    'rawio seek: seek()', "rawio seek: a refused answer's drop", 'rawio truncate: truncate()',
    "rawio truncate: its answer's drop", 'rawio truncate: tell() after it',
    "rawio truncate: the read of tell()'s answer", 'rawio truncate: seek() back to the end', 'rawio flush: flush()',
    "rawio flush: its answer's drop", 'rawio close: close()', "rawio close: its answer's drop",
    "rawio readable: a refused answer's drop", "rawio seekable: a refused closed's drop", 'rawio tell: tell()',
    "rawio tell: a refused answer's drop", 'rawio length: closed', 'rawio length: seekable()',
    'rawio length: each seek(), the one back too', "rawio length: the seek back's answer's drop",
    'rawio readable: closed', 'rawio readable: readable()', 'rawio writable: closed', 'rawio writable: writable()',
    'rawio seekable: closed', 'rawio seekable: seekable()', 'iter_next: __next__', 'ucol remove_at: pop()',
    "ucol remove_at: the removed item's drop", 'ucol clear: clear()', "ucol clear: the items' drops",
    'ucol sequence_length: __len__', 'ucol object_length: __len__', 'ucol get_enumerator: __iter__',
    'olist get_item: a refused item its conversion took out of the list', "olist set_item: the replaced item's drop",
    "olist add: a refused item's drop", "olist insert: a refused item's drop", 'olist remove: remove()',
    "olist remove: an item's __eq__", 'olist contains: index()', "olist contains: an item's __eq__",
    'olist index_of: index()', 'olist index_of: the read of its answer', 'oseq get_item: __getitem__',
    "oseq get_item: a refused item's drop", 'oseq get_item: an item the recently kept let go',
    'oseq contains: __len__ and __getitem__', "oseq contains: an item's __eq__",
    'oseq index_of: __len__ and __getitem__', 'generic seq get_item: __getitem__',
    "generic seq get_item: a refused item's drop", "generic iter next: a refused item's drop",
    "generic element set_item: the replaced item's drop", "generic element contains: an item's __eq__",
    "generic element remove: an item's __eq__", "object primitives: the managed side's drop of a last reference",
    'reverse method: the method', "reverse method: its answer's drop (the slot record)",
    'reverse getter: the property', "reverse setter: the property's setter",
    "failure text: str() of a reverse member's exception, and its drop",
    "failure text: str() of a callback's exception, and its drop", 'read bool: __bool__', 'read integer: __index__',
    'read double: __float__', 'read decimal: as_tuple()', 'read decimal tuple: its attributes',
    "read datetime: a time zone's utcoffset()", "read time: a time zone's utcoffset()", 'read guid: bytes_le',
    "write decimal: the Decimal type's constructor", "write guid: the UUID type's constructor",
    'type functions gettpextratie: the method', "type functions from_obj_and_pytype: the type's __new__",
    "type functions from_enum_and_pytype: the enumeration's _missing_",
    'image.save() to its source: write(), tell(), truncate(), seek()',
    'StreamContainer.length: closed, seekable(), each seek()', 'StreamContainer.length = 4: truncate()',
    "StreamContainer.length = 64: truncate(), then the growth's seek() and write()",
    'a managed list iterated inside a readinto: each enumerator, and what its steps retire',
]
# Rows of tests/test_call_records.py.
FRESH_ANSWERS = "test_a_long_calls_record_stays_flat_over_fresh_answers"
TAKEN_AGAIN = "test_a_call_that_takes_one_handle_a_million_times_keeps_one_slot"
PARKED_COST = "test_a_release_beside_parked_calls_visits_none_of_them"
LUMIRET_ANSWERS = "test_a_long_calls_record_stays_flat_over_fresh_sibling_objects"
ENTERS_EACH = "test_a_call_that_enters_each_take_enters_every_one_beside_kept_objects"
# The row of tests/test_handle_lives.py that runs its rows where released values come back.
CAME_BACK = "test_the_rows_pass_where_released_values_come_back"
# Its rows that count the table places an operation looks at.
LOOK_UPS = ["test_a_long_call_over_fresh_answers_looks_at_as_many_places_per_answer",
            "test_an_operation_beside_calls_parked_over_fresh_points_looks_at_as_many_places"]
# Rows of tests/test_call_scope.py.
ENTERED_LATER = "test_a_call_a_retirement_entered_enters_each_later_take"
MARK_FORKED = ["a child forked beside a held call entered: its first retirement",
               "a child forked beside a held call entered: its first deallocation"]
FORKED = "test_a_forked_child_lets_go_of_what_the_other_threads_calls_took"
# A row of tests/test_call_path.py: a call whose bytes form comes before a plain one.
BY_POSITION = "the first form of its arity takes a buffer"
STANDIN_PASS = "test_the_standins_entry_drops_what_waited_in_one_pass"
SHUTDOWNS = ["the runtime's shutdown on a thread that calls exit()",
             "the runtime's shutdown inside an entry's drops beyond those in place"]
# Rows of tests/test_exit_first_uses.py.
AT_EXIT = ["the main thread exits through ctypes.CDLL", "a daemon thread exits through ctypes.PyDLL",
           "a native thread exits"]
FIRST_USES_AT_EXIT = ["%s: another thread's first use of %s" % (way, use) for way in AT_EXIT
                      for use in ("an image's size", "Size(3, 4)", "a resize with a Python interrupt monitor")]
KEPT_AT_EXIT = ["%s: another thread finds the references the stand-in keeps" % way for way in AT_EXIT]
CHILDREN_AT_EXIT = ["%s: a child forked by the main thread ends by %s" % (way, end) for way in AT_EXIT[1:]
                    for end in ("its thread's return", "a SystemExit(3) in its thread")]


# A row of the table fails on every interpreter, or on those of a range only:
# (row, first, last), each an interpreter's (major, minor) or None for no end.
def upto(last, rows):
    return [(row, None, last) for row in rows]


def since(first, rows):
    return [(row, first, None) for row in rows]


def rows_on(rows, version):
    """The rows of a mend's list that fail with it undone on the interpreter
    `version` ((major, minor))."""
    found = []
    for row in rows:
        name, first, last = (row, None, None) if isinstance(row, str) else row
        if (first is None or version >= first) and (last is None or version <= last):
            found.append(name)
    return found


NO_COLLECTING_ALLOCATION = "3.12 on no allocation collects, so no row ends a thread there"

# (name, rows that fail with it undone, [(file, text, undone text)], note: why
# no row fails on the interpreters where none is listed)
MENDS = [
    ("raise_managed_exception may unwind", upto((3, 11), IN_EXCEPT), [
        (ME_H, "void raise_managed_exception(std::string_view type_name, std::string_view message);",
         "void raise_managed_exception(std::string_view type_name, std::string_view message) noexcept;"),
        (ME_C, "void raise_managed_exception(std::string_view type_name, std::string_view message) {",
         "void raise_managed_exception(std::string_view type_name, std::string_view message) noexcept {")],
     NO_COLLECTING_ALLOCATION),
    ("raise_out_of_memory may unwind", [], [
        (ME_H, "void raise_out_of_memory();", "void raise_out_of_memory() noexcept;"),
        (ME_C, "void raise_out_of_memory() {", "void raise_out_of_memory() noexcept {")],
     "memory that runs out inside a call inside an except block: no row lands a collection there"),
    ("new_py_str may unwind", [], [
        ("standin/runtime/py_text.h", "PyObject *new_py_str(std::u16string_view units);",
         "PyObject *new_py_str(std::u16string_view units) noexcept;"),
        ("standin/runtime/py_text.cpp", "PyObject *new_py_str(std::u16string_view units) {",
         "PyObject *new_py_str(std::u16string_view units) noexcept {")],
     "the builder makes no tracked object (its UTF-16 conversion raises no decoding error)"),
    ("fn_at_python_boundary may unwind", upto((3, 11), REFUSED), [
        ("core/errors.h", "template <typename R, typename Body> R fn_at_python_boundary(R failed, Body &&body) {",
         "template <typename R, typename Body> R fn_at_python_boundary(R failed, Body &&body) noexcept {")],
     NO_COLLECTING_ALLOCATION),
    ("fn_host_state_guard_of may unwind", upto((3, 11), REFUSED), [
        ("core/host_state.h", "template <typename StateOf> bool fn_host_state_guard_of(StateOf &&state) {",
         "template <typename StateOf> bool fn_host_state_guard_of(StateOf &&state) noexcept {")],
     NO_COLLECTING_ALLOCATION),
    ("dispatch's Arguments may unwind", since((3, 9), ["a keyword call through functools.partial"]), [
        ("wrappers/dispatch.cpp", "~Arguments() noexcept(false) {", "~Arguments() {")],
     "3.8: no row reaches it (the row through functools.partial passes there without it)"),
    ("ElementArg may unwind", since((3, 12), BUFFERS), [
        ("wrappers/generic_element.h", "~ElementArg() noexcept(false);", "~ElementArg();"),
        ("wrappers/generic_element.cpp", "ElementArg::~ElementArg() noexcept(false) {", "ElementArg::~ElementArg() {")],
     "up to 3.11 a buffer's release runs no Python code"),
    ("CallScope may unwind", ["a call's end releasing what was retired while it ran"], [(CS, "~CallScope() noexcept(false) {", "~CallScope() {")], ""),
    ("HandleKeeper may unwind", [], [("core/handle_keeping.h", "~HandleKeeper() noexcept(false) {", "~HandleKeeper() {")],
     "no row has a keeper drop the last reference to what it held"),
    ("EnumerationReader may unwind", [], [
        ("protocols/enumeration_reader.h", "~EnumerationReader() noexcept(false) {", "~EnumerationReader() {")],
     "no row has a reader drop the last reference to its iterator"),
    ("the stand-in's entry boundary may unwind",
     upto((3, 11), IN_EXCEPT) + ["a task's body calling its Python state",
                                 "a truncate's put-back seek after its file object refused", ENDED], [
        ("standin/runtime/entry_boundary.h", "    static R run(Args... args) {",
         "    static R run(Args... args) noexcept {")], ""),
    ("raise_current_fault passes a thread's end on",
     upto((3, 11), IN_EXCEPT) + since((3, 12), ["a Python sequence's item the managed side reads"]) +
     ["a task's body calling its Python state", "a truncate's put-back seek after its file object refused", ENDED], [
        ("standin/runtime/managed_fault.cpp",
         "    } catch (const abi::__forced_unwind &) {\n        throw;\n    } catch (const ManagedFault &fault) {",
         "    } catch (const ManagedFault &fault) {")], ""),
    ("a task's body passes a thread's end on", ["a task's body calling its Python state"], [
        ("standin/runtime/async_task.h",
         "            pass_on_thread_end(); // a thread ended in the body leaves the task as it is\n", "")], ""),
    ("a truncate's failure handler passes a thread's end on", ["a truncate's call of its file object"], [
        (SP, "        pass_on_thread_end();\n        failure = std::current_exception();",
         "        failure = std::current_exception();")], ""),
    ("a truncate puts the position back outside its failure's handler",
     ["a truncate's put-back seek after its file object refused"], [
        (SP, "    } catch (...) {\n        pass_on_thread_end();\n        failure = std::current_exception();\n    }\n",
         "    } catch (...) {\n        pass_on_thread_end();\n        failure = std::current_exception();\n"
         "        try {\n            seek(at, 0);\n        } catch (...) {\n            pass_on_thread_end();\n        }\n"
         "        throw;\n    }\n")], ""),
    ("a truncate's put-back seek passes a thread's end on", ["a truncate's put-back seek after its file object refused"], [
        (SP, "        pass_on_thread_end(); // otherwise the first failure is the one to report\n", "")], ""),
    ("a reverse call's failure text passes a thread's end on",
     ["the failure text of a Python implementation's member"], [
        ("standin/runtime/reverse_driver.cpp", "        pass_on_thread_end();\n        fault = std::current_exception();",
         "        fault = std::current_exception();")], ""),
    ("ToBytes passes a thread's end on", [], [
        ("standin/runtime/stream_container.cpp", "        pass_on_thread_end();\n        s.seek(was, 0);",
         "        s.seek(was, 0);")], "tests/test_interpreter_exit.py's row of a StreamContainer's bytes"),
    ("the shutdown passes a thread's end on", [], [
        (RE, "        zstandin::pass_on_thread_end();\n        zstandin::release_deferred(mark);\n        return kOutOfMemory;",
         "        zstandin::release_deferred(mark);\n        return kOutOfMemory;")],
     "the shutdown drops nothing where a thread can be ended (at an exit() it drops nothing, at the "
     "interpreter's end the drops are left alone)"),
    ("the shutdown's drops wait for its frame", [], [
        (RE, "            step();\n            zstandin::release_after_python();",
         "            --zstandin::t_entry_depth;\n            step();\n            ++zstandin::t_entry_depth;\n"
         "            zstandin::release_after_python();")], "as above"),
    # On 3.12 a drop made without the interpreter lock runs no finaliser that
    # shows: the exit frames' rows pass there (one always, one in about half
    # the runs), and the kept references' count shows the drop.
    ("the shutdown at an exit() drops nothing",
     upto((3, 11), SHUTDOWNS) + since((3, 13), SHUTDOWNS) + KEPT_AT_EXIT, [
        (RE, "    if (zstandin::process_is_exiting()) {", "    if (false) {")], ""),
    ("the shutdown at an exit() refuses no binding",
     FIRST_USES_AT_EXIT + ["%s: a child forked by another thread ends by exit(5)" % way for way in AT_EXIT], [
        (RE, "        // release is left out, never a binding.\n        return 0;",
         "        // release is left out, never a binding.\n        domain.running = false;\n        return 0;")], ""),
    ("the host registers the shutdown at exit before the runtime starts",
     FIRST_USES_AT_EXIT, [
        ("host/host_environment.cpp", "            register_shutdown();\n            create_default_app_domain();\n",
         "            create_default_app_domain();\n            register_shutdown();\n")],
     "the shutdown an exit() runs is a whole one then, releasing what the threads that run on use"),
    ("a forked child forgets its parent's exit()", CHILDREN_AT_EXIT, [
        ("core/object_api.cpp", "    pthread_cond_init(&g_changed, nullptr);\n    g_ending = 0;\n",
         "    pthread_cond_init(&g_changed, nullptr);\n")],
     "only a child whose interpreter ends waits at its thread_local objects' end and at the claim"),
    ("the stand-in's waiting drops outlive exit()'s thread_local objects", [], [
        (PR, "// Room for `count` drops after those in place; throws std::bad_alloc.\nvoid make_room_beyond(size_t count) {\n",
         "struct BeyondOwner {\n    ~BeyondOwner() { ::operator delete(t_beyond); }\n};\nthread_local BeyondOwner t_beyond_owner;\n"
         "// Room for `count` drops after those in place; throws std::bad_alloc.\n"
         "void make_room_beyond(size_t count) {\n    (void)&t_beyond_owner;\n")],
     "the shutdown at an exit() drops nothing, and the drops still waiting are never made"),
    ("an entry's drops wait for its boundary", ["a finaliser of what an entry let go of", ENDED], [
        (PR, "    if (t_entry_depth > 0) {", "    if (false) {")], ""),
    ("a module frame's drops wait for its end", ["an array's slice assignment's converted items"], [
        (TE, "    if (t_depth == 0 || !make_room()) {", "    if (true) {")], ""),
    ("an array's slice assignment drops after its work", ["an array's slice assignment's converted items"], [
        ("wrappers/array_slices.cpp",
         "return fn_dropping_after([&] { return assign_slice(array, handle, slice, value); });",
         "return assign_slice(array, handle, slice, value);")], ""),
    ("a list's slice assignment drops after its work", [], [
        ("protocols/list_surface_items.h",
         "return zorvik::fn_dropping_after([&] { return store_converted(target, slice, items); });",
         "return store_converted(target, slice, items);")],
     "no list of the catalogue has an element whose converted form holds a buffer"),
    ("the model entries' choice passes a thread's end on", [], [
        ("standin/runtime/image_entries.cpp", "        pass_on_thread_end();\n        // Out of memory naming a type",
         "        // Out of memory naming a type")], "no Python code runs there"),
    ("the runtime's start passes a thread's end on", [], [
        (RE, "        zstandin::pass_on_thread_end();\n        return kOutOfMemory;\n    }\n    if (!zstandin::watch_process_exit())",
         "        return kOutOfMemory;\n    }\n    if (!zstandin::watch_process_exit())")], "no Python code runs there"),
    ("the runtime's binding passes a thread's end on", [], [
        (RE, "lookup map is built again at the next request\n        zstandin::pass_on_thread_end();\n",
         "lookup map is built again at the next request\n")], "no Python code runs there"),
    ("the host's start passes a thread's end on", [], [
        ("host/start.cpp",
         "    } catch (const abi::__forced_unwind &) {\n        throw; // a thread the finalisation ends in Python code the start ran\n",
         "")], "the start runs inside the import, which no row ends"),
    ("a buffer's release trusts its caller's lock", [], [
        ("core/conv_bytes.cpp", "#include \"core/object_api.h\"\n",
         "#include \"core/object_api.h\"\n#include \"core/thread_end.h\"\n"),
        ("core/conv_bytes.cpp", "ZORVIK_CALLBACK void fn_release_py_buffer(Py_buffer *record) {\n    if (record != nullptr) {",
         "ZORVIK_CALLBACK void fn_release_py_buffer(Py_buffer *record) {\n"
         "    if (record != nullptr && !zorvik::fn_thread_is_ending()) {")],
     "never called on a thread being ended: the check it dropped never held"),
    ("the managed side's drops leave an ending thread alone", [], [
        ("core/object_api.cpp",
         "    if (fn_python_is_alive() && obj != nullptr && !zorvik::fn_thread_is_ending()) {\n        Py_DECREF(obj);",
         "    if (fn_python_is_alive() && obj != nullptr) {\n        Py_DECREF(obj);")],
     "the stand-in's drops on such a thread wait and are never made"),
    ("a call's end leaves an ending thread alone", [], [
        (CS, "            if (!fn_thread_holds_interpreter()) {\n                return;", "            if (false) {\n                return;")],
     "a write to the calls' list without the lock on a thread that only unwinds: no outcome shows it"),
    ("a destructor's drop leaves an ending thread alone",
     upto((3, 11), ["a keyword call through functools.partial"]), [
        ("core/thread_end.h", "    if (obj != nullptr && !fn_thread_is_ending()) {\n        Py_DECREF(obj);",
         "    if (obj != nullptr) {\n        Py_DECREF(obj);")],
     "3.12 on no row shows the drop made without the lock there"),
    ("a module frame's drop leaves an ending thread alone", [], [
        (TE, "    if (obj == nullptr || fn_thread_is_ending()) {", "    if (obj == nullptr) {")],
     "a reference dropped without the lock on a thread that only unwinds: no outcome shows it"),
    # The waiting drops' passes, storage and count.
    ("the module frame's pass reads each drop once", [MODULE_PASS], [
        (TE, "    for (size_t k = mark; k < t_count; ++k) {\n        release(waiting_at(k));\n    }\n    t_count = mark;",
         "    while (t_count > mark) {\n        const Waiting first = waiting_at(mark);\n"
         "        for (size_t k = mark + 1; k < t_count; ++k) {\n            waiting_at(k - 1) = waiting_at(k);\n        }\n"
         "        --t_count;\n        release(first);\n    }")], ""),
    ("the module frame's pass keeps the drops' order", [MODULE_PASS], [
        (TE, "    for (size_t k = mark; k < t_count; ++k) {\n        release(waiting_at(k));\n    }",
         "    for (size_t k = t_count; k > mark; --k) {\n        release(waiting_at(k - 1));\n    }")], ""),
    ("the module frame's storage goes once none waits", [], [(TE, "    if (t_depth == 0 && t_count == 0) {", "    if (false) {")],
     "storage kept at its peak until the thread ends: no outcome shows it"),
    ("the stand-in's pass reads each drop once", [STANDIN_PASS], [
        (PR, "    for (size_t k = mark; k < t_waiting_count; ++k) {\n        const Deferred next = waiting_at(k);\n",
         "    while (t_waiting_count > mark) {\n        const Deferred next = waiting_at(mark);\n"
         "        for (size_t k = mark + 1; k < t_waiting_count; ++k) {\n            waiting_at(k - 1) = waiting_at(k);\n"
         "        }\n        --t_waiting_count;\n")], ""),
    ("an entry's boundary drops what waited", [STANDIN_PASS, SHUTDOWNS[1]], [
        ("standin/runtime/python_refs.h", "    if (t_waiting_count > mark) {\n        release_waiting(mark);",
         "    if (false) {\n        release_waiting(mark);")], ""),
    ("a reverse call drops what waited as it returns",
     ["a GIF save of many Python blocks", "load_raw_data with a Python IPartialRawDataLoader"], [
        ("standin/runtime/reverse_call.h",
         "            throw_python_failure();\n        }\n        // As if the entry's Python code ran on: what waits goes (python_refs.h).\n"
         "        release_after_python();", "            throw_python_failure();\n        }")], ""),
    ("the reverse-call driver drops what waited as it returns",
     ["a resize polled by a Python interrupt monitor", "apply_mask with a Python IImageMask"], [
        ("standin/runtime/reverse_driver.cpp",
         "    // As if the entry's Python code ran on: what waits goes (python_refs.h).\n    release_after_python();\n", "")], ""),
    ("the stand-in's storage goes once none waits", [], [(PR, "    if (mark <= kInPlace) {\n        free_beyond();",
                                                         "    if (false) {\n        free_beyond();")],
     "storage kept at its peak until the thread ends: no outcome shows it"),
    ("the stand-in's count goes down as a drop is made", [ENDED], [
        (PR, "        drop_from_destructor(std::exchange(obj_, nullptr), release_, true);",
         "        --live_references;\n        drop_from_destructor(std::exchange(obj_, nullptr), release_, false);")], ""),
    ("a record keeps its last entries only",
     ["a save whose Python exporter writes a million chunks into the stream it is lent"] + RECORDS, [
        (BL, "        if (count_ == bound_) {", "        if (false) {"),
        (BL, "grown(std::min(bound_, std::max<size_t>(8, 2 * ring_.size())));",
         "grown(std::max<size_t>(8, 2 * ring_.size()));")], ""),
    # Undone, a retirement that no running call took is held by every call that took anything.
    ("a retirement is held by the calls that took that handle only", TAKING_SITES + WAITING_PLACES, [
        (CSC, "    if (g_newest_call == nullptr || taken == 0) {", "    if (g_newest_call == nullptr) {"),
        (CSC, "        TakenEntry *entry = fn_taken_live(handle);\n        if (entry == nullptr) {\n            fn_release_clr_handle",
         "        TakenEntry *entry = fn_taken_live(handle);\n        if (entry == nullptr && (fn_taken_entries() == 0 ||"
         " (entry = fn_taken_add_taker(handle)) == nullptr)) {\n            fn_release_clr_handle")], ""),
    ("a retirement finds its takers without visiting every running call", [PARKED_COST], [
        (CSC, "        for (CallScope *call = g_newest_call; call != g_entered_calls; call = call->older_) {\n"
         "            ++g_calls_visited;",
         "        for (CallScope *call = g_newest_call; call != nullptr; call = call->older_) {\n"
         "            ++g_calls_visited;")], ""),
    ("a wrapper no running call took looks for no takers", [PARKED_COST], [
        (CS, "    if (__builtin_expect(taken != 0, 0) && g_newest_call != nullptr && handle != nullptr) {",
         "    if (g_newest_call != nullptr && handle != nullptr) {"),
        (CSC, "    if (g_newest_call == nullptr || taken == 0) {", "    if (g_newest_call == nullptr) {")], ""),
    ("a long call's record drops what it no longer holds", [FRESH_ANSWERS, LUMIRET_ANSWERS], [
        (CSC, "            if (fn_taken_life(slots[i].what, slots[i].life()) == nullptr) {", "            if (false) {")],
     ""),
    # A released value that comes back is never taken for its earlier life.
    ("a wrapper that goes ends its life", [CAME_BACK, "a point, then a point"], [
        (CSC, "        if (TakenEntry *entry = fn_taken_live(handle)) {\n            fn_taken_remove(entry);\n",
         "        if (TakenEntry *entry = fn_taken_live(handle)) {\n")], ""),
    # Undone, a life that is over stays in the table, marked, until its
    # takers end: a value handed out again piles its lives at one home.
    ("a life that is over leaves the table at once", [CAME_BACK] + LOOK_UPS, [
        ("core/taken_table.h", "    Retired, // given up by its wrapper: the last taker's end releases it\n",
         "    Retired, // given up by its wrapper: the last taker's end releases it\n    Dead,\n"),
        (TT, "return search(handle, [](const TakenEntry &) { return true; });",
         "return search(handle, [](const TakenEntry &entry) { return entry.state != TakenState::Dead; });"),
        (CSC, "        if (TakenEntry *entry = fn_taken_live(handle)) {\n            fn_taken_remove(entry);\n",
         "        if (TakenEntry *entry = fn_taken_live(handle)) {\n            entry->state = TakenState::Dead;\n"),
        (CSC, "            if (fn_taken_life(slots[i].what, slots[i].life()) == nullptr) {\n",
         "            TakenEntry *entry = fn_taken_life(slots[i].what, slots[i].life());\n"
         "            if (entry != nullptr && entry->state == TakenState::Dead) {\n                drop_taker(slots[i]);\n")],
     ""),
    # Undone, the slot of a life that is over finds the entry of the value's
    # next life and counts one taker less of it.
    ("a slot names the life it holds",
     [CAME_BACK, "test_a_call_that_took_it_on_another_thread_holds_it_past_the_earlier_ones_end"], [
        (TT, "return entry.life == life; });", "return entry.life == life || life != 0; });")], ""),
    ("a deallocation without memory clears its own slots", [CAME_BACK, "test_a_deallocation_without_memory_leaves_no_take_of_the_value"], [
        (CSC, "                    if (slot.kind() == TakenKind::Handle && slot.what == handle) {\n                        slot = kCleared;",
         "                    if (slot.kind() == TakenKind::Handle && slot.what == handle) {")], ""),
    ("the sibling module's instances forget their takes as they go",
     [CAME_BACK, "a zorvik.lumiret Object, then a point", LUMIRET_ANSWERS], [
        ("siblings/lumiret.cpp", "        managed_slots.forget_dropped(handle, self->taken);", "        (void)self;")], ""),
    ("a take marks its wrapper", [CAME_BACK, "a point, then a point"] + TAKING_SITES, [
        (CS, "    *taken = 1;\n    return call->take(handle);", "    (void)taken;\n    return call->take(handle);")], ""),
    ("a call that enters each take enters those after a kept object", [ENTERS_EACH], [
        (CSC, "        set_limit(call); // a merge may have made room below it\n", "")], ""),
    ("a call a retirement entered enters each later take", [ENTERED_LATER], [
        (CSC, "            call->enters_each_ = 1;\n            call->limit_ = call->count_;\n",
         "            call->enters_each_ = 1;\n")], ""),
    ("a forked child drops the mark of the entered calls", MARK_FORKED, [
        (CSC, "        g_entered_calls = nullptr; // the mark may have been another thread's\n", "")], ""),
    ("a call takes the handles it reads from wrappers",
     TAKING_SITES + ["test_what_a_held_call_took_stays_until_it_ends", END_ONCE, FORKED,
                     "test_a_retirement_without_memory_fails_cleanly"], [
        (CS, "    *taken = 1;\n    return call->take(handle);", "    return true;")], ""),
    ("a property read takes its instance's handle inside its call", [TAKING_SITES[1]], [
        ("wrappers/value_type.cpp", "PyObject *fn_property_get(PyObject *self, void *closure) {\n"
         "    CallScope scope; // takes the instance's handle\n",
         "PyObject *fn_property_get(PyObject *self, void *closure) {\n")],
     ""),
    # The other managed members' calls, each the call that holds what it takes.
    ("a method takes inside its own call", [TAKING_SITES[0], TAKING_SITES[3], TAKING_SITES[5]], [
        ("wrappers/dispatch.cpp", "        return nullptr;\n    }\n    CallScope scope;\n    ArgSlot slots[kMaxSlots];\n"
         "    // Most calls", "        return nullptr;\n    }\n    ArgSlot slots[kMaxSlots];\n    // Most calls")], ""),
    ("a constructor takes inside its own call", [TAKING_SITES[4]], [
        ("wrappers/dispatch.cpp", "const CallArgs &args) {\n    CallScope scope;\n    Arguments arguments(args);",
         "const CallArgs &args) {\n    Arguments arguments(args);")], ""),
    ("a property write takes inside its own call", [TAKING_SITES[2]], [
        ("wrappers/value_type.cpp", "        CallScope scope; // from the conversion on, which may run Python code\n", "")],
     ""),
    ("a call records what it took again once", [TAKEN_AGAIN], [
        (CSC, "        merge_repeats(call);\n        if (call.count_ < capacity / 2) {",
         "        if (call.count_ < capacity / 2) {")], ""),
    ("a call's end looks at each thing it took once", [END_ONCE], [
        (CSC, "            let_go_of_slot(call, call.taken_[i]);\n",
         "            const uint32_t was = call.held_;\n            let_go_of_slot(call, call.taken_[i]);\n"
         "            i = call.held_ != was ? UINT32_MAX : i;\n")], ""),
    ("a forked child lets go of what the lost threads' calls took", [FORKED], [
        (CSC, "        g_calls_left_by_fork = left;\n        (void)keep_this_threads_calls();",
         "        (void)left;\n        (void)keep_this_threads_calls();")], ""),
]

RW = "module/registry_waits.cpp"
DR = "module/deferred_registration.cpp"
CIRCLES = "test_registration_circles"
SU = "module/startup.cpp"
EN = "wrappers/enum_type.cpp"
# The rows of tests/test_signed_flags.py: its flag types of a signed width.
SIGNED_FLAGS = ["StringFormatFlags", "FontStyle", "OdTextAlignModeFlags", "EmfPenStyle", "EmfExtTextOutOptions",
                "WmfGamutMappingIntent", "WmfTextAlignmentModeFlags", "EmfPlusBrushDataFlags", "EmfPlusFontStyleFlags",
                "EmfPlusDriverStringOptionsFlags", "EmfPlusCustomLineCapDataFlags", "EmfPlusPenDataFlags",
                "EmfPlusPathPointTypeFlags", "EmfPlusPaletteStyleFlags", "EmfPlusPathPointFlags"]
# The rows of tests/test_flag_types.py's flag types of an unsigned width.
UNSIGNED_FLAGS = ["FileFormat", "Group3Options", "EmfPlusStringFormatFlags", "LineTypes", "WmfClipPrecisionFlags",
                  "EmfPointEnum"]
# The rows of tests/test_flag_types.py's values with FileFormat's top bit.
FILE_FORMAT_TOP_BIT = ["FileFormat: the top bit", "FileFormat: the top bit and the lowest member",
                       "FileFormat: every bit", "FileFormat: the top bit and BMP"]

MENDS += [
    ("a waiter let go leaves no record", ["test_a_thread_let_go_waits_for_nobody_before_it_runs_again"], [
        (RW, "        PyThread_release_lock(record.gate);\n        record = g_waits->back();\n        g_waits->pop_back();",
         "        PyThread_release_lock(record.gate);\n        ++i;")], ""),
    ("a wait runs the signal handlers", ["test_a_signal_handler_runs_inside_the_wait_and_its_exception_ends_it"], [
        (RW, "    if (status != PY_LOCK_ACQUIRED && PyErr_CheckSignals() != 0) {", "    if (false) {")], ""),
    ("a wait looks for signals at least every 0.1 s", ["test_a_signal_another_thread_takes_ends_the_wait"], [
        (RW, "    status = PyThread_acquire_lock_timed(gate, kLook, 1);",
         "    status = PyThread_acquire_lock_timed(gate, -1, 1);")], ""),
    ("an entry not needed is left to its owner",
     ["test_a_call_that_needs_one_type_does_not_wait_for_the_rest_of_its_namespace"], [
        (DR, "        if (!need) {\n            return kElsewhere;\n        }\n", "")], ""),
    ("a class is added to its module with its nested enumerations",
     ["test_a_class_is_handed_out_only_with_its_nested_enumerations"], [
        (DR, "    if (state.first_nested[index] == kNone) {", "    if (true) {")], ""),
    ("the module's own calls bind to itself",
     ["test_a_library_defining_the_modules_exported_names_leaves_the_module_its_own"], [
        ("cmake/extension.cmake", '"LINKER:--version-script=${list_file}" "LINKER:-Bsymbolic")',
         '"LINKER:--version-script=${list_file}")')], ""),
    ("a start-up that succeeded refuses another name", [
        "after the first import, from the package's folder first on sys.path",
        "after the first import, by a loader given the file",
        "inside a first use, a trace hook in the namespace's enumerations",
        "inside a first use, a trace hook, by a loader given the file"], [
        (SU, "            if (same_name) {", "            if (true) {")], ""),
    ("a start-up under way refuses another name as such", [
        "during the first import, a trace hook in the root's enumerations",
        "during the first import, a gc callback"], [
        (SU, "            if (same_name || first_name == nullptr) {", "            if (true) {")], ""),
    ("a start-up from another copy of the file is refused", [
        "after the first import, by a loader", "after the first import, first on sys.path",
        "during the first import, a trace hook in the root's enumerations",
        "during the first import, a gc callback", "inside a first use, a trace hook"], [
        (SU, "        if (mark != nullptr && !is_this_copys(mark)) {", "        if (false) {")], ""),
    ("the same name by another path is answered with the first module", [
        "a symlink to the site folder first on sys.path", "a loader given the file through a symlinked folder",
        "a loader given the file with ./ in its path", "a loader given the file by a relative path",
        # 3.13's import failed past the entry keeps the module cached (or
        # crashes, 3.13.0), but the sweep's load through a symlinked folder
        # runs the entry again there too.
        "test_an_import_failed_after_the_entry_returned_is_answered_with_its_module"], [
        (SU, "            if (same_name) {", "            if (false) {")], ""),
    ("a start-up under way on another thread is waited for", [
        "test_a_start_up_under_way_on_another_thread_is_waited_for_in_either_order",
        "test_threads_starting_it_at_once_all_get_the_same_module",
        "test_a_signal_handler_ends_the_wait_with_what_it_raises",
        "test_a_start_up_entered_again_is_refused_on_its_thread_waited_for_on_another_and_ends_whole"], [
        (SU, "        if (under_way) {\n            // It may",
         "        if (under_way) {\n            PyErr_SetString(PyExc_ImportError, \"imported again\");\n"
         "            return false;\n            // It may")], ""),
    ("the test interface's failure has its phase's code", ["test_every_failure_is_reported_and_recovered"], [
        (SU, "    if (fn_add_test_interface(root) != 0) {\n"
             "        PyShlErr_ModuleInitializationInternalError(kStartupPackageAttribute, kModuleName);\n",
         "    if (fn_add_test_interface(root) != 0) {\n")], ""),
    ("a forked child forgets another thread's start-up",
     ["test_a_forked_child_of_a_start_up_under_way_on_another_thread_starts_the_module"], [
        (SU, "    g_starting = false;\n    g_starting_mark = nullptr;\n}", "    g_starting_mark = nullptr;\n}")], ""),
    ("a start-up under way in another process counts as failed",
     ["in a child forked during another thread's start-up",
      "in a child forked without the interpreter lock during another thread's start-up"], [
        (SU, "        if (mark != nullptr && is_left_by_a_fork(mark)) {", "        if (false) {")], ""),
    ("a forked child's lost start-up names no process",
     ["in a child forked during another thread's start-up",
      "in a child forked without the interpreter lock during another thread's start-up"], [
        (SU, "    g_starting_process = 0;\n", "")], ""),
    ("a forked child's own start-up marks the child's process", ["os.fork", "the C library's fork() through ctypes"], [
        (SU, "        g_starting_process = getpid();\n        return;", "        return;")], ""),
    ("a failed start-up takes its mark out", ["after a failed start-up"], [
        (SU, "                if (mark == mine_ && PyDict_DelItem(dict_, key_) != 0) {", "                if (false) {")], ""),
    ("a start-up's end lets its waiters go",
     ["test_a_start_up_failed_before_its_registration_lets_its_waiter_go_as_it_fails"], [
        (SU, "            registry_waits::fn_released(); // the threads waiting for this start-up look again\n", "")], ""),
    ("the finalising thread takes over a start-up whose thread it ended",
     ["test_the_finalising_thread_starts_the_module_over_a_start_up_it_ended"], [
        (SU, "g_starting && !(zorvik::fn_interpreter_finalizing() && g_starting_thread != me);", "g_starting;")], ""),
    ("the entry consumes the package context",
     upto((3, 11), ["test_the_package_context_is_as_it_was_after_a_start_up_waited_for"]), [
        (SU, "    _Py_PackageContext = nullptr;\n    return context;", "    return context;")],
     "from 3.12 the package context is each thread's"),
    ("a wait for a start-up sees its thread blocked on this one's import lock",
     ["test_a_wait_for_a_start_up_blocked_on_this_threads_import_lock_ends"], [
        (SU, "    const int blocked = import_lock_waits::fn_waits_for(g_starting_thread, me);",
         "    const int blocked = 0;")], ""),
    ("the first module's hook folders stay its own", [
        "a symlink to the site folder first on sys.path", "a loader given the file through a symlinked folder",
        "a loader given the file with ./ in its path", "a loader given the file by a relative path",
        "a loader given a hard link to the file"], [
        ("module/module_entry.cpp", 'return fn_get_pyinstaller_hook_dirs(root, names, 5, "__pyinstaller");',
         'return fn_get_pyinstaller_hook_dirs(PyState_FindModule(PyModule_GetDef(root)), names, 5, "__pyinstaller");')],
     ""),
    # The sweep's on 3.11 and 3.13; up to 3.10 the failures it arms where
    # `_init_module_attrs` starts are absorbed until that has set `__file__`
    # (the import goes on, or fails after it): no root is dropped without one.
    # On 3.12 the sweep passes without the mend too (no later module there
    # is filled from a copy bound to such a root); the row that takes
    # `__file__` away holds it there.
    ("the saved copy's hook folders after a failed import",
     ["test_hook_folders_without_a_file_name_are_beside_the_file_the_start_up_loaded"] +
     [("test_the_same_path_after_a_root_dropped_without_a_file_names_the_folders_beside_it", first, last)
      for first, last in (((3, 11), (3, 11)), ((3, 13), None))], [
        ("module/hook_dirs.cpp", "    return PyErr_Occurred() ? nullptr : fn_start_up_file();",
         "    return PyErr_Occurred() ? nullptr : PyModule_GetFilenameObject(module);")], ""),
    ("names compare as the strings they are", ["the same name through a symlinked folder",
                                                "the start-up's own thread entering again"], [
        (SU, "PyUnicode_Compare(first_name, PyList_GET_ITEM(mine_, kMarkName)) == 0;",
         "PyUnicode_CompareWithASCIIString(first_name, PyUnicode_AsUTF8(PyList_GET_ITEM(mine_, kMarkName))) == 0;")],
     ""),
    ("a later import gets a copy of the first module's attributes", [
        "a symlink to the site folder first on sys.path", "a loader given the file through a symlinked folder",
        "a loader given the file with ./ in its path", "a loader given the file by a relative path"], [
        (SU, "        PyObject *copy = answer != nullptr ? copy_of(definition, answer) : nullptr;\n"
             "        Py_XDECREF(answer);\n        return copy;", "        return answer;")], ""),
    ("a later module's functions are its own", [
        "a symlink to the site folder first on sys.path", "a loader given the file through a symlinked folder",
        "a loader given the file with ./ in its path", "a loader given the file by a relative path",
        "a loader given a hard link to the file",
        "test_an_import_failed_after_the_entry_returned_is_answered_with_its_module"], [
        (SU, "        if (!is_a_function_of(definition, key) && PyDict_SetItem(dict, key, value) != 0) {",
         "        if (PyDict_SetItem(dict, key, value) != 0) {")], ""),
    ("a later import's module holds what the start-up gave", [
        "a symlink to the site folder first on sys.path", "a loader given the file through a symlinked folder",
        "a loader given the file with ./ in its path", "a loader given the file by a relative path",
        "a loader given a hard link to the file"], [
        (SU, "    PyObject *given = populate_root(root) ? PyDict_Copy(PyModule_GetDict(root)) : nullptr;",
         "    PyObject *given = populate_root(root) ? PyModule_GetDict(root) : nullptr;\n    Py_XINCREF(given);")],
     ""),
    # A flag value of a signed width keeps its bits both ways.
    ("a signed flag type makes one value of both integers of its bits", SIGNED_FLAGS, [
        (EN, "if (info.flags && is_signed(info.underlying) && !add_method(", "if (false && !add_method(")], ""),
    ("a value beyond a signed flag's width is kept as given", SIGNED_FLAGS, [
        (EN, "        if (!within) {\n", "        if (false) {\n")], ""),
    # Every flag type makes its values alike on every interpreter.
    ("an unsigned flag type keeps a negative integer as given", since((3, 11), UNSIGNED_FLAGS), [
        (EN, "if (info.flags && !is_signed(info.underlying) && !add_method(", "if (false && !add_method(")],
     "up to 3.10 IntFlag keeps a negative integer as given itself: the rows pass there without it"),
    # FileFormat's bits from 2**63 up, whose long long is negative, are no
    # negative integer: undone, such a value is kept as given, a new object
    # at each read, and its text leaves bit 63 out (its str and repr up to
    # 3.10, its repr from 3.11).
    ("an unsigned flag type makes a value from 2**63 up as the base does", FILE_FORMAT_TOP_BIT + ["FileFormat"], [
        (EN, "if (overflow < 0 || (overflow == 0 && number < 0)) {", "if (overflow < 0 || number < 0) {")], ""),
    ("a signed flag value's len counts the bits of its width", since((3, 11), SIGNED_FLAGS), [
        (EN, "(has_len > 0 && !add_method(", "(false && !add_method(")],
     "up to 3.10 Flag has no len(), and the rows of it are skipped"),
    # A change of speed alone: the other rows of the file hold without it.
    ("a value from managed bits is found in the type's own map", ["test_a_member_read_runs_no_python_code"], [
        (EN, "    PyObject *member = kept_member(type, value);", "    PyObject *member = nullptr;")], ""),
    ("a forked child forgets the readyings before the registration",
     # A start-up waiting for another thread's uses the waits it installs.
     ["test_a_start_up_entered_again_is_refused_on_its_thread_waited_for_on_another_and_ends_whole"] +
     upto((3, 11), ["test_a_forked_child_at_each_point_of_another_threads_start_up_starts_the_module"]), [
        (SU, "        if (fn_prepare_registration() != 0) {\n            return false;\n        }\n", ""),
        (DR, "bool (*deferred)(int16_t module)) {\n    Registry &state = registry();",
         "bool (*deferred)(int16_t module)) {\n    if (fn_prepare_registration() != 0) {\n        return -1;\n    }\n"
         "    Registry &state = registry();")],
     "from 3.12 a collection waits for the next bytecode: no point of the sweep is inside a readying"),
    # A test's own mend: its scenarios' events the same whatever the import
    # system's finders did before.  Undone, a path finder runs in each
    # scenario, and those that had it list its folder again see it listed.
    ("a scenario imports the module as its parent's finders found it",
     ["test_a_forked_child_at_each_point_of_another_threads_start_up_starts_the_module"], [
        ("tests/test_registration_waits.py", "\nsys.meta_path.insert(0, FoundOnce)\n", "\n")], ""),
    # A slice assignment offers a managed source to the managed side, an
    # empty selection's too.
    ("an empty selection with a managed source is handed to the managed side", [
        "an empty selection from a managed array", "an empty selection past the end from a managed array",
        "an empty selection from a managed array the managed side declines",
        "an empty selection from a managed array whose copy raises"], [
        ("wrappers/array_slices.cpp", "    if (!fast) {\n        int bulk = bulk_write(",
         "    if (!fast && slice.count > 0) {\n        int bulk = bulk_write(")], ""),
    # A structure's Int32 or Int64 field keyed as a Single or a Double would
    # compare and hash as one.
    ("a structure's integer field compares by its bits", [
        "an Int32 field of -2**31, zero", "an Int32 field of -2**31, one never set",
        "an Int32 field of the Single NaN patterns of either sign", "an Int32 field of two Single NaN payloads",
        "an Int64 field of -2**63, zero", "an Int64 field of the Double NaN patterns of either sign",
        "an Int64 field of two Double NaN payloads"], [
        ("standin/runtime/model_entries.h", "    field.real_width = std::is_floating_point_v<T> ? sizeof value : 0;",
         "    field.real_width = sizeof value;")], ""),
    # Values by position go straight into the first form of their arity only
    # when it is plain; past one that is not, a later plain form would take
    # what the selection gives the earlier one.
    ("a call by position takes the first form of its arity", [BY_POSITION], [
        ("wrappers/dispatch.cpp", "            if (!overload.plain) {\n                break;\n",
         "            if (!overload.plain) {\n                continue;\n")], ""),
]

# A cold start-up's allocations, each failing in turn (tests/test_startup_faults.py).
COLD = "test_every_cold_allocation_fails_as_an_import_error_and_the_next_import_starts"
HE = "host/host_environment.cpp"
LS = "standin/runtime/load_steps"

# The objects of a cold start-up made safe: its sweep's one row.
COLD_MENDS = [
    ("the type registry is made in place", [COLD], [
        (DR, "    static Registry *const instance = ::new (static_cast<void *>(storage)) Registry();",
         "    static Registry *const instance = new Registry();")], ""),
    ("a load step that runs out of memory waits for the runtime's start", [COLD], [
        (LS + ".h", "    LoadStep(void (*step)(const void *context), const void *context) noexcept;",
         "    LoadStep(void (*step)(const void *context), const void *context);"),
        (LS + ".cpp", "LoadStep::LoadStep(void (*step)(const void *context), const void *context) noexcept\n",
         "LoadStep::LoadStep(void (*step)(const void *context), const void *context)\n"),
        (LS + ".cpp", "    if (!run()) {\n        *g_undone_end = this;",
         "    step_(context_);\n    if (false) {\n        *g_undone_end = this;")], ""),
    ("the runtime's start completes the load", [COLD], [
        ("standin/runtime/runtime_entry.cpp", "    if (!zstandin::complete_load()) {\n        return kOutOfMemory;\n    }\n", "")], ""),
    ("the method tables are linked in place", [COLD], [
        ("standin/runtime/method_registry.h", "    explicit MethodTableRegistrar(const MethodTable &table) noexcept;",
         "    explicit MethodTableRegistrar(const MethodTable &table);"),
        ("standin/runtime/method_registry.cpp",
         "MethodTableRegistrar::MethodTableRegistrar(const MethodTable &table) noexcept : table(table) {\n"
         "    *g_tables_end = this;\n    g_tables_end = &next;\n}",
         "MethodTableRegistrar::MethodTableRegistrar(const MethodTable &table) : table(table) {\n"
         "    *g_tables_end = this;\n    g_tables_end = &next;\n    registry().built = false;\n}")], ""),
    ("the model classes are registered by a load step", [COLD], [
        ("standin/runtime/model_object.h", "    ModelClassRegistrar(const ModelClass *const *classes, size_t count) noexcept;",
         "    ModelClassRegistrar(const ModelClass *const *classes, size_t count);"),
        ("standin/runtime/model_object.cpp",
         "ModelClassRegistrar::ModelClassRegistrar(const ModelClass *const *classes, size_t count) noexcept\n"
         "    : classes_(classes), count_(count), step_(&ModelClassRegistrar::add, this) {}",
         "ModelClassRegistrar::ModelClassRegistrar(const ModelClass *const *classes, size_t count)\n"
         "    : classes_(classes), count_(count), step_([](const void *) {}, nullptr) {\n    add(this);\n}")], ""),
    ("the named registrations are made by a load step", [COLD], [
        (LS + ".h",
         "    NamedLoadStep(const char *name, Value value) noexcept : name_(name), value_(value), step_(&run, this) {}",
         "    NamedLoadStep(const char *name, Value value) : name_(name), value_(value), step_([](const void *) {}, nullptr) {\n"
         "        Add(name, value);\n    }")], ""),
    ("the colour statics' table is filled by a load step", [COLD], [
        ("standin/runtime/color_class.cpp",
         "const LoadStep kStaticsStep(\n"
         "    [](const void *) { g_statics = static_entries(std::make_index_sequence<kKnownColorCount>{}); }, nullptr);",
         "const bool kStaticsFilled = (g_statics = static_entries(std::make_index_sequence<kKnownColorCount>{}), true);")],
     ""),
    ("the colour matrix's cell table is filled by a load step", [COLD], [
        ("standin/runtime/color_matrix_class.cpp",
         "const LoadStep kCellStep([](const void *) { g_cell_entries = cell_entries(std::make_index_sequence<kCells>{}); },\n"
         "                         nullptr);",
         "const bool kCellsFilled = (g_cell_entries = cell_entries(std::make_index_sequence<kCells>{}), true);")], ""),
    ("the exception record is made by a load step", [COLD], [
        ("standin/runtime/managed_exception.cpp", "const LoadStep kRecordStep([](const void *) { record(); }, nullptr);",
         "[[maybe_unused]] const ExceptionRecord &kRecord = record();")], ""),
    ("the value box is made in place", [COLD], [
        ("standin/runtime/value_box.cpp", "ValueBox &g_box = *::new (static_cast<void *>(g_box_storage)) ValueBox();",
         "ValueBox &g_box = *new ValueBox();")], ""),
    ("the domain is made in place", [], [
        ("standin/runtime/domain.cpp", "    static Domain &instance = *::new (static_cast<void *>(storage)) Domain();",
         "    static Domain &instance = *new Domain();")],
     "std::bad_alloc out of the runtime's start reaches the host's catch, which takes it as the out-of-memory "
     "status: no outcome shows it"),
    ("the host forgets a start that ran out of memory", [COLD], [
        (HE, "        if (bridge_.has_handle() && !ran_out_of_memory(error)) {", "        if (bridge_.has_handle()) {")], ""),
    ("the host keeps the bridge a start that ran out of memory loaded", [COLD], [
        (HE, "    if (!bridge_.has_handle()) {\n        const pal::string_t bridge_path",
         "    if (true) {\n        const pal::string_t bridge_path")], ""),
    ("the host starts again after a start that ran out of memory", [COLD], [
        (HE, "    if (!host.started_) {", "    if (!host.bridge_.has_handle()) {")], ""),
]
MENDS += COLD_MENDS

# Each operation of a wrapper reads the handles of its own short work inside a
# call of its own, or Python code a long call runs (a file's readinto) would
# record them into that call for its whole life.  Every call scope of these
# folders is an own call or one of OTHER_SCOPES (tests/test_mends_table.py
# counts them).
SCOPE_FOLDERS = ("wrappers", "protocols", "core")
SCOPE = re.compile(r"\b(?:zorvik::)?CallScope\s+\w+\s*[;({]")
BS = "core/base_slots.cpp"
AS = "wrappers/array_slices.cpp"
AT = "wrappers/array_type.cpp"
GS = "wrappers/generic_list_surface.cpp"
VT = "wrappers/value_type.cpp"
BI = "protocols/builtins.h"
CO = "protocols/collection_surface.cpp"
GR = "protocols/growable_surface_impl.h"
IT = "protocols/iteration.cpp"
LI = "protocols/list_surface_impl.h"
LT = "protocols/list_surface_items.h"
SR = "protocols/stream_read.cpp"
SS = "protocols/stream_state.cpp"
# An own call: (file, its text from its function's first line to the scope,
# rows of tests/test_call_records.py that fail without it).
OWN_CALLS = [
    ("wrappers/array_items.cpp", "int fn_array_sq_ass_item(const ArrayDescription &array, PyObject *self, Py_ssize_t "
     "index, PyObject *value) {\n    if (value == nullptr) {\n"
     "        PyErr_SetString(PyExc_TypeError, \"the object does not support item deletion\");\n        return -1;\n"
     "    }\n    void *handle;\n    int32_t at;\n    CallScope scope;",
     ["an array's item set by PySequence_SetItem"]),
    (AS, "PyObject *fn_array_mp_subscript(const ArrayDescription &array, PyObject *self, PyObject *key) {\n"
     "    zorvik::CallScope scope;",
     ["an array's item"]),
    (AS, "int fn_array_mp_ass_subscript(const ArrayDescription &array, PyObject *self, PyObject *key, PyObject "
     "*value) {\n    zorvik::CallScope scope;",
     ["an array's item set"]),
    (AS, "PyObject *fn_array_sq_concat(const ArrayDescription &array, PyObject *self, PyObject *other) {\n"
     "    zorvik::CallScope scope;",
     ["an array's +"]),
    (AS, "PyObject *fn_array_sq_repeat(const ArrayDescription &array, PyObject *self, Py_ssize_t count) {\n"
     "    zorvik::CallScope scope;",
     ["an array's *"]),
    (AT, "bool ask_about(const ArrayDescription &array, PyObject *self, uint16_t which, PyObject *value, int32_t "
     "*answer) {\n    void *handle;\n    CallScope scope;",
     ["an array's `in`"]),
    (AT, "Py_ssize_t fn_array_sq_length(const ArrayDescription &array, PyObject *self) {\n    zorvik::CallScope scope;",
     ["an array's iteration", "an array's len", "an array's reversed()"]),
    (AT, "PyObject *fn_array_sq_item(const ArrayDescription &array, PyObject *self, Py_ssize_t index) {\n"
     "    zorvik::CallScope scope;",
     ["an array's reversed()"]),
    (AT, "PyObject *fn_array_index(const ArrayDescription &array, PyObject *self, PyObject *args) {\n"
     "    const Py_ssize_t given = PyTuple_GET_SIZE(args);\n    void *handle;\n    CallScope scope;",
     ["an array's index"]),
    (AT, "PyObject *fn_array_sort(const ArrayDescription &array, PyObject *self, PyObject *args, PyObject *kwds) {\n"
     "    zorvik::CallScope scope;",
     ["an array's sort"]),
    (AT, "PyObject *fn_array_reverse(const ArrayDescription &array, PyObject *self) {\n    zorvik::CallScope scope;",
     ["an array's reverse"]),
    ("wrappers/enum_type.cpp", "PyObject *cast_to(PyObject *cls, PyObject *obj) {\n    zorvik::CallScope scope;",
     ["an enumeration's _cast_to"]),
    ("wrappers/enum_type.cpp", "PyObject *cast_as(PyObject *cls, PyObject *obj) {\n    zorvik::CallScope scope;",
     ["an enumeration's _cast_as of a class's instance"]),
    ("wrappers/enum_type.cpp", "PyObject *is_assignable(PyObject *cls, PyObject *obj) {\n    zorvik::CallScope scope;",
     ["an enumeration's _is_assignable of a class's instance"]),
    ("wrappers/generic_iteration.h", "    static PyObject *next(PyObject *self) {\n        CallScope scope;",
     ["a generic list iterator's next", "a generic list's iteration", "an array's iteration"]),
    ("wrappers/generic_iteration.h", "    static PyObject *iterate(PyObject *self, PyTypeObject *iter_type) {\n"
     "        zorvik::CallScope scope;",
     ["a generic list's iteration", "an array's iteration"]),
    (GS, "template <typename R, typename Fn> R with_target(const GenericList &list, PyObject *self, R failed, Fn fn) "
     "{\n    zorvik::CallScope scope;",
     ["a generic list's `in`", "a generic list's append", "a generic list's item", "a generic list's item set",
      "a generic list's iteration", "a generic list's len", "a generic list's pop", "a generic list's sort"]),
    (GS, "PyObject *with_managed(const GenericList &list, gn_list::Entry entry, PyObject *obj, PyObject "
     "*(*nothing)(),\n                       PyObject *(*answer)(const GenericList &, R, Out...), Out... out) {\n"
     "    zorvik::CallScope scope;",
     ["a generic list's _cast_as"]),
    (GS, "PyObject *fn_generic_list_cast_to(const GenericList &list, PyObject *obj) {\n    zorvik::CallScope scope;",
     ["a generic list's _cast_to"]),
    ("wrappers/sequence_item.cpp", "PyObject *fn_sequence_item(const ItemSlotDescription &item, PyObject *self, "
     "Py_ssize_t index) {\n    if (index < INT32_MIN || index > INT32_MAX) {\n"
     "        PyErr_Format(PyExc_OverflowError, \"the index (%zi) is out of the INT32 range\", index);\n"
     "        return nullptr;\n    }\n    CallScope scope;",
     ["a class's indexed item"]),
    (VT, "PyObject *fn_wrapper_cast_to(const WrapperDescription &info, PyObject *obj) {\n    zorvik::CallScope scope;",
     ["_cast_to"]),
    (VT, "PyObject *fn_wrapper_cast_from(const WrapperDescription &info, PyObject *self, PyObject *target) {\n"
     "    zorvik::CallScope scope;",
     ["_cast_from"]),
    (VT, "PyObject *fn_wrapper_cast_as(const WrapperDescription &info, PyObject *obj) {\n    zorvik::CallScope scope;",
     ["_cast_as"]),
    (VT, "PyObject *fn_wrapper_is_assignable(const WrapperDescription &info, PyObject *obj) {\n"
     "    zorvik::CallScope scope;",
     ["_is_assignable"]),
    (BI, "    static PyObject *cast_to(PyObject *, PyObject *obj) {\n        zorvik::CallScope scope;",
     ["a stream's _cast_to"]),
    (BI, "    static PyObject *cast_as(PyObject *, PyObject *obj) {\n        zorvik::CallScope scope;",
     ["a stream's _cast_as"]),
    (BI, "    static PyObject *is_assignable(PyObject *, PyObject *obj) {\n        zorvik::CallScope scope;",
     ["a stream's _is_assignable"]),
    (CO, "template <typename Entry> bool ask_about(PyObject *self, PyObject *value, Entry entry, int32_t *answer) {\n"
     "    void *handle;\n    zorvik::CallScope scope;",
     ["a collection's `in`"]),
    (CO, "bool start_reading(PyObject *self, Py_ssize_t *length, EnumerationReader &reader) {\n"
     "    zorvik::CallScope scope;",
     ["a collection's +"]),
    (CO, "Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject *self) {\n    zorvik::CallScope scope;",
     ["a list's bool", "a list's iteration", "a list's len", "a list's reversed()"]),
    ("protocols/disposable.cpp", "PyObject *wrpPye_bltp_idisposable_exit(PyObject *self, PyObject *) {\n"
     "    zorvik::CallScope scope;",
     ["__exit__", "with"]),
    (GR, "template <typename Ops> PyObject *GrowableSurface<Ops>::extend(PyObject *self, PyObject *source) {\n"
     "    zorvik::CallScope scope;",
     ["a list's extend"]),
    (GR, "template <typename Ops> PyObject *GrowableSurface<Ops>::sq_inplace_concat(PyObject *self, PyObject *other) "
     "{\n    zorvik::CallScope scope;",
     ["a list's +="]),
    (GR, "template <typename Ops> PyObject *GrowableSurface<Ops>::sq_inplace_repeat(PyObject *self, Py_ssize_t count) "
     "{\n    zorvik::CallScope scope;",
     ["a list's *="]),
    (GR, "template <typename Ops> PyObject *GrowableSurface<Ops>::append(PyObject *self, PyObject *value) {\n"
     "    zorvik::CallScope scope;",
     ["a list's append"]),
    (GR, "template <typename Ops> PyObject *GrowableSurface<Ops>::insert(PyObject *self, PyObject *args) {\n"
     "    zorvik::CallScope scope;",
     ["a list's insert"]),
    (GR, "template <typename Ops> PyObject *GrowableSurface<Ops>::pop(PyObject *self, PyObject *args) {\n"
     "    zorvik::CallScope scope;",
     ["a list's pop"]),
    (GR, "template <typename Ops> PyObject *GrowableSurface<Ops>::clear(PyObject *self, PyObject *) {\n"
     "    zorvik::CallScope scope;",
     ["a list's clear"]),
    (IT, "PyObject *wrpPye_bltp_iter_iternext(PyObject *self) {\n    zorvik::CallScope scope;",
     ["a collection's +", "a list iterator's next", "a list's iteration"]),
    (IT, "PyObject *wrpPye_bltp_iterable_iter(PyObject *self) {\n    zorvik::CallScope scope;",
     ["a list's iteration"]),
    (LI, "template <typename Ops> Py_ssize_t SequenceSurface<Ops>::sq_length(PyObject *self) {\n"
     "    zorvik::CallScope scope;",
     ["an interop array's len"]),
    (LI, "template <typename Ops> PyObject *SequenceSurface<Ops>::mp_subscript(PyObject *self, PyObject *key) {\n"
     "    zorvik::CallScope scope;",
     ["a list's item", "a list's slice"]),
    (LI, "template <typename Ops> PyObject *SequenceSurface<Ops>::sq_item(PyObject *self, Py_ssize_t index) {\n"
     "    zorvik::CallScope scope;",
     ["a list's reversed()"]),
    (LI, "template <typename Ops> int SequenceSurface<Ops>::mp_ass_subscript(PyObject *self, PyObject *key, PyObject "
     "*value) {\n    zorvik::CallScope scope;",
     ["a list's item deleted", "a list's item set"]),
    (LI, "template <typename Ops> int SequenceSurface<Ops>::sq_ass_item(PyObject *self, Py_ssize_t index, PyObject "
     "*value) {\n    zorvik::CallScope scope;",
     ["a list's item set by PySequence_SetItem"]),
    (LI, "template <typename Ops> PyObject *SequenceSurface<Ops>::sq_concat(PyObject *self, PyObject *other) {\n"
     "    zorvik::CallScope scope;",
     ["a list's +"]),
    (LI, "template <typename Ops> PyObject *SequenceSurface<Ops>::sq_repeat(PyObject *self, Py_ssize_t count) {\n"
     "    zorvik::CallScope scope;",
     ["a list's *", "a list's copy"]),
    (LI, "template <typename Ops> PyObject *SequenceSurface<Ops>::index(PyObject *self, PyObject *args) {\n"
     "    zorvik::CallScope scope;",
     ["a list's index"]),
    (LI, "template <typename Ops> PyObject *SequenceSurface<Ops>::sort(PyObject *self, PyObject *args, PyObject "
     "*kwds) {\n    zorvik::CallScope scope;",
     ["a list's sort"]),
    (LI, "template <typename Ops> PyObject *SequenceSurface<Ops>::reverse(PyObject *self, PyObject *) {\n"
     "    zorvik::CallScope scope;",
     ["a list's reverse"]),
    (LT, "template <typename Entry> bool ask_about(PyObject *self, PyObject *value, Entry entry, int32_t *answer) {\n"
     "    void *handle;\n    zorvik::CallScope scope;",
     ["a list's `in`", "a list's count"]),
    ("protocols/stream_checks.cpp", "int fn_check_stream_is_seekable(PyObject *self) {\n    zorvik::CallScope scope;",
     ["a stream's readline"]),
    (SR, "PyObject *fn_stream_read_line_impl(PyObject *self, int64_t limit) {\n    zorvik::CallScope scope;",
     ["a stream's readline"]),
    (SR, "PyObject *wrpPye_bltp_stream_read(PyObject *self, PyObject *args) {\n    zorvik::CallScope scope;",
     ["a stream's read"]),
    (SR, "PyObject *wrpPye_bltp_stream_readall(PyObject *self, PyObject *) {\n    zorvik::CallScope scope;",
     ["a stream's readall"]),
    (SR, "PyObject *wrpPye_bltp_stream_readinto(PyObject *self, PyObject *target) {\n    zorvik::CallScope scope;",
     ["a stream's readinto"]),
    (SS, "template <int32_t (*Ask)(void *)> PyObject *capability(PyObject *self) {\n    zorvik::CallScope scope;",
     ["a stream's readable"]),
    (SS, "PyObject *wrpPye_bltp_stream_close(PyObject *self, PyObject *) {\n    zorvik::CallScope scope;",
     ["a stream's close"]),
    (SS, "PyObject *wrpPye_bltp_stream_flush(PyObject *self, PyObject *) {\n    zorvik::CallScope scope;",
     ["a stream's flush"]),
    (SS, "PyObject *wrpPye_bltp_stream_tell(PyObject *self, PyObject *) {\n    zorvik::CallScope scope;",
     ["a stream's tell"]),
    (SS, "PyObject *wrpPye_bltp_stream_seek(PyObject *self, PyObject *args) {\n    zorvik::CallScope scope;",
     ["a stream's seek"]),
    (SS, "PyObject *wrpPye_bltp_stream_truncate(PyObject *self, PyObject *args) {\n    zorvik::CallScope scope;",
     ["a stream's truncate"]),
    (SS, "PyObject *wrpPye_bltp_stream_exit(PyObject *self, PyObject *) {\n    zorvik::CallScope scope;",
     ["a stream's with"]),
    ("protocols/stream_write.cpp", "PyObject *wrpPye_bltp_stream_write(PyObject *self, PyObject *data) {\n"
     "    zorvik::CallScope scope;",
     ["a stream's write"]),
    (BS, "Py_hash_t sealed_hash(PyObject *self, const SealedOps &ops) {\n    zorvik::CallScope scope;",
     ["hash", "in a dict"]),
    (BS, "PyObject *sealed_richcompare(PyObject *self, PyObject *other, int op, const SealedOps &ops) {\n"
     "    if (op != Py_EQ && op != Py_NE) {\n        Py_RETURN_NOTIMPLEMENTED;\n    }\n    if (other == self) {\n"
     "        return PyBool_FromLong(op == Py_EQ);\n    }\n    zorvik::CallScope scope;",
     ["!=", "=="]),
    (BS, "PyObject *sealed_text(PyObject *self, const SealedOps &ops) {\n"
     "    return text_keeping_pending_error([self, &ops] {\n        zorvik::CallScope scope;",
     ["repr", "str"]),
    (BS, "PyObject *sealed_type(PyObject *self, const SealedOps &ops) {\n    zorvik::CallScope scope;",
     ["get_type()"]),
    (BS, "PyObject *wrapClrObject_get_tp_richcompare(void *handle, PyObject *other, int op) {\n"
     "    zorvik::CallScope scope;",
     ["an interface's =="]),
]
NESTED = "inside the own call of %s on every path"
TARGETS = "a list's target is made inside the own call of the operation that uses it"
MEMBER = "a managed member's call itself, which holds what it takes: a mend above undoes it"
# The other scopes: (file, text ending at the scope, why it is no own call).
OTHER_SCOPES = [
    (AS, "        return refuse_sizes(size, slice.count);\n    }\n    CallScope scope;",
     NESTED % "fn_array_mp_ass_subscript"),
    ("wrappers/dispatch.cpp", "PyObject *fn_call_method(const CallableDescription &callable, PyObject *self, const "
     "CallArgs &args) {\n    if (callable.guarded && callable.type.guard()) {\n        return nullptr;\n    }\n"
     "    CallScope scope;",
     MEMBER),
    ("wrappers/dispatch.cpp", "int fn_run_constructors(const CallableDescription &constructors, PyObject *self, const "
     "CallArgs &args) {\n    CallScope scope;",
     MEMBER),
    (GS, "bool ask(GenericListTarget &target, gn_list::Entry entry, PyObject *value, int32_t *answer, Lead... lead) "
     "{\n    CallScope scope;",
     NESTED % "with_target"),
    (GS, "PyObject *fn_generic_list_insert(const GenericList &list, PyObject *self, PyObject *args) {\n"
     "    return with_target(list, self, static_cast<PyObject *>(nullptr), [args](GenericListTarget &target) -> "
     "PyObject * {\n        Py_ssize_t index;\n        CallScope scope;",
     NESTED % "with_target"),
    (GS, "PyObject *fn_generic_list_index(const GenericList &list, PyObject *self, PyObject *args) {\n"
     "    return with_target(list, self, static_cast<PyObject *>(nullptr), [args](GenericListTarget &target) -> "
     "PyObject * {\n        const Py_ssize_t given = PyTuple_GET_SIZE(args);\n        CallScope scope;",
     NESTED % "with_target"),
    ("wrappers/generic_list_target.cpp", "        return list_surface::item_written(\"RemoveAt\", entry<int32_t "
     "(*)(void *, int32_t)>(gn_list::RemoveAt)(handle_, at));\n    }\n    CallScope scope;",
     TARGETS),
    ("wrappers/generic_list_target.cpp", "bool GenericListTarget::append(PyObject *item) {\n    CallScope scope;",
     TARGETS),
    (VT, "PyObject *fn_property_get(PyObject *self, void *closure) {\n    CallScope scope;",
     MEMBER),
    (VT, "PyObject *fn_property_read(const PropertyDescription &property, void *handle) {\n    CallScope scope;",
     "an interface property's managed call, given the handle its caller's binding keeps: it reads none"),
    (VT, "    int run(PyObject *value, ArgSlot *slots, ArgSlot &slot, PyObject *instance = nullptr) const {\n"
     "        CallScope scope;",
     MEMBER),
    (VT, "PyObject *fn_static_get(PyObject *, void *closure) {\n"
     "    const auto &member = *static_cast<const StaticDescription *>(closure);\n    if (member.type.guard()) {\n"
     "        return nullptr;\n    }\n    CallScope scope;",
     "a static member's managed call: with no instance, it reads no handle"),
    (GR, "template <typename Ops> bool OpsTarget<Ops>::append(PyObject *item) {\n    zorvik::CallScope scope;",
     TARGETS),
    (LT, "    int write(Py_ssize_t index, PyObject *value) {\n        if (value == nullptr) {\n"
     "            return remove_item<Ops>(handle_, index);\n        }\n        int32_t at;\n"
     "        zorvik::CallScope scope;",
     TARGETS),
    (LT, "template <typename Target> int store_converted(Target &target, const Slice &slice, PyObject *items) {\n"
     "    zorvik::CallScope scope;",
     TARGETS),
    (LT, "template <typename Target> PyObject *subscript(Target &target, PyObject *key) {\n"
     "    zorvik::CallScope scope;",
     TARGETS),
    (LT, "template <typename Target> int ass_subscript(Target &target, PyObject *key, PyObject *value) {\n"
     "    zorvik::CallScope scope;",
     TARGETS),
    (SR, "PyObject *fn_stream_read_bytes_impl(PyObject *self, int64_t count) {\n    zorvik::CallScope scope;",
     NESTED % "wrpPye_bltp_stream_read and wrpPye_bltp_stream_readall"),
    ("core/call_scope.cpp", "PyObject *fn_call_in_scope(PyObject *(*body)(void *), void *context) {\n"
     "    CallScope scope;",
     "the test modules' call around a body of theirs (tests/native/test_module.h)"),
]


def own_call(path, text, rows):
    """The mend of one own call, named by its function: the scope that ends
    its text left a comment."""
    opening = SCOPE.search(text)
    function = re.search(r"([A-Za-z_][\w:<>~]*)\(", text).group(1)
    return ("own call of %s in %s" % (function, path), rows, [(path, text, text[:opening.start()] + "//")], "")


OWN_CALL_MENDS = [own_call(*site) for site in OWN_CALLS]
MENDS += OWN_CALL_MENDS

TESTS = ("test_exit_frames", "test_waiting_drops", "test_exit_first_uses")
# The mends whose rows are in other files than TESTS.
FILES = {
    "a retirement is held by the calls that took that handle only": ("test_call_scope", "test_callback_waits"),
    "a retirement finds its takers without visiting every running call": ("test_call_records",),
    "a wrapper no running call took looks for no takers": ("test_call_records",),
    "a long call's record drops what it no longer holds": ("test_call_records",),
    "a call records what it took again once": ("test_call_records",),
    "a call takes the handles it reads from wrappers": ("test_call_scope",),
    "a call that enters each take enters those after a kept object": ("test_call_scope",),
    "a wrapper that goes ends its life": ("test_handle_lives",),
    "a life that is over leaves the table at once": ("test_handle_lives",),
    "a call a retirement entered enters each later take": ("test_call_scope",),
    "a forked child drops the mark of the entered calls": ("test_call_scope",),
    "a slot names the life it holds": ("test_handle_lives",),
    "a deallocation without memory clears its own slots": ("test_handle_lives",),
    "the sibling module's instances forget their takes as they go": ("test_handle_lives", "test_call_records"),
    "a take marks its wrapper": ("test_handle_lives", "test_call_scope"),
    "a property read takes its instance's handle inside its call": ("test_call_scope",),
    "a method takes inside its own call": ("test_call_scope",),
    "a constructor takes inside its own call": ("test_call_scope",),
    "a property write takes inside its own call": ("test_call_scope",),
    "a call's end looks at each thing it took once": ("test_call_scope",),
    "a forked child lets go of what the lost threads' calls took": ("test_call_scope",),
    "a waiter let go leaves no record": (CIRCLES,),
    "a wait runs the signal handlers": (CIRCLES,),
    "a wait looks for signals at least every 0.1 s": (CIRCLES,),
    "an entry not needed is left to its owner": (CIRCLES,),
    "a class is added to its module with its nested enumerations": ("test_nested_enumerations",),
    "the module's own calls bind to itself": ("test_native_modules",),
    "a start-up that succeeded refuses another name": ("test_second_start_up",),
    "a start-up under way refuses another name as such": ("test_second_start_up",),
    "a start-up from another copy of the file is refused": ("test_second_start_up",),
    "the same name by another path is answered with the first module": ("test_second_start_up",),
    "a start-up under way on another thread is waited for": ("test_start_up_waits", "test_registration_waits"),
    "the test interface's failure has its phase's code": ("test_startup_faults",),
    "a forked child forgets another thread's start-up": ("test_registration_waits",),
    "a start-up under way in another process counts as failed": ("test_second_start_up",),
    "a forked child's lost start-up names no process": ("test_second_start_up",),
    "a forked child's own start-up marks the child's process": ("test_second_start_up",),
    "a failed start-up takes its mark out": ("test_second_start_up",),
    "a start-up's end lets its waiters go": ("test_start_up_waits",),
    "the finalising thread takes over a start-up whose thread it ended": ("test_start_up_waits",),
    "the entry consumes the package context": ("test_start_up_waits",),
    "a wait for a start-up sees its thread blocked on this one's import lock": ("test_start_up_waits",),
    "the first module's hook folders stay its own": ("test_second_start_up",),
    "the saved copy's hook folders after a failed import": ("test_second_start_up", "test_module"),
    "names compare as the strings they are": ("test_second_start_up",),
    "a later import gets a copy of the first module's attributes": ("test_second_start_up",),
    "a later module's functions are its own": ("test_second_start_up",),
    "a later import's module holds what the start-up gave": ("test_second_start_up",),
    "a signed flag type makes one value of both integers of its bits": ("test_signed_flags",),
    "a value beyond a signed flag's width is kept as given": ("test_signed_flags",),
    "a value from managed bits is found in the type's own map": ("test_enum_members",),
    "an unsigned flag type keeps a negative integer as given": ("test_flag_types",),
    "an unsigned flag type makes a value from 2**63 up as the base does": ("test_flag_types", "test_enum_members"),
    "a signed flag value's len counts the bits of its width": ("test_flag_types",),
    "a forked child forgets the readyings before the registration": ("test_registration_waits",),
    "a scenario imports the module as its parent's finders found it": ("test_registration_waits",),
    "an empty selection with a managed source is handed to the managed side": ("test_generic_arrays",),
    "a structure's integer field compares by its bits": ("test_standin_model",),
    "a record keeps its last entries only": ("test_waiting_drops", "test_standin_records"),
    "a call by position takes the first form of its arity": ("test_call_path",),
}
FILES.update({mend[0]: ("test_startup_faults",) for mend in COLD_MENDS})
FILES.update({mend[0]: ("test_call_records",) for mend in OWN_CALL_MENDS})
# Mends run by one name, in order.
SWEEPS = {"own calls": OWN_CALL_MENDS, "cold start-up": COLD_MENDS}


def sh(command):
    return subprocess.run(command, shell=True, cwd=TREE, capture_output=True, text=True)


def undone(edits):
    """The files' texts before the edits, once the edits are made."""
    saved = {}
    for path, text, replaced in edits:
        saved.setdefault(path, open(os.path.join(TREE, path)).read())
    for path, text, replaced in edits:
        full = os.path.join(TREE, path)
        current = open(full).read()
        if current.count(text) != 1:
            restore(saved)
            sys.exit("%s: the text to undo is no longer there once: %r" % (path, text[:70]))
        open(full, "w").write(current.replace(text, replaced))
    return saved


def restore(saved):
    for path, text in saved.items():
        open(os.path.join(TREE, path), "w").write(text)


def failed_rows(output):
    """The rows (subtests, or tests without any) that failed."""
    rows = set()
    for test, label in re.findall(r"^(?:FAIL|ERROR): (\w+) \([^)]*\)(?: \[(.*)\])?", output, re.M):
        rows.add(label or test)
    return rows


def version_of(python):
    """(major, minor) of an interpreter named as ctest names its tests ("3.11")."""
    major, minor = python.split(".")
    return int(major), int(minor)


def chosen(names):
    """The mends named (a sweep's name: its mends), in the order named; else
    the whole table.  Exits naming those that are neither."""
    by_name = {mend[0]: mend for mend in MENDS}
    unknown = [name for name in names if name not in by_name and name not in SWEEPS]
    if unknown:
        sys.exit("no such mend: %s" % ", ".join(unknown))
    return [mend for name in names for mend in SWEEPS.get(name, [by_name.get(name)])] if names else MENDS


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--pythons", default="3.8,3.11,3.13")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 8)
    parser.add_argument("names", nargs="*")
    options = parser.parse_args()
    pythons = options.pythons.split(",")
    build = "cmake --build %s -j%d" % (options.build, options.jobs)
    wrong = []
    mends = chosen(options.names)
    for name, rows, edits, note in mends:
        saved = undone(edits)
        outputs = {}
        try:
            built = sh(build)
            # One ctest a interpreter, all at once: a row's failure is that
            # interpreter's.
            runs = {}
            for python in pythons if not built.returncode else ():
                pattern = "py%s/(%s)$" % (re.escape(python), "|".join(FILES.get(name, TESTS)))
                runs[python] = subprocess.Popen("ctest --test-dir %s -j2 --output-on-failure -R '%s'" %
                                                (options.build, pattern), shell=True, cwd=TREE,
                                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            for python, run in runs.items():
                outputs[python] = run.communicate()[0]
        finally:
            restore(saved)
        if built.returncode:
            print("%s: the build failed\n%s" % (name, built.stdout[-2000:]))
            wrong.append(name)
            continue
        for python in pythons:
            failed = failed_rows(outputs[python])
            expected = rows_on(rows, version_of(python))
            missing = [row for row in expected if row not in failed]
            if missing and name not in wrong:
                wrong.append(name)
            print("%s [%s]: %s%s" % (name, python, ", ".join(sorted(failed)) or "no row fails",
                                     "; expected to fail, passed: %s" % ", ".join(missing) if missing else
                                     (" (%s)" % note if note and not expected else "")), flush=True)
    sh(build)
    print("%d of %d mends hold%s" % (len(mends) - len(wrong), len(mends),
                                     "; not: %s" % ", ".join(wrong) if wrong else ""))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
