"""No circles between the hand-written files (host/, core/, protocols/,
module/, wrappers/).  A file is a name's header and source together; one
file leads to another when its header includes the other's header, or when
it calls (or takes the address of) a function the other's source defines,
whichever header declares it.  A source's own includes alone lead nowhere:
the calls are what tie two sources together.  The sources are read,
nothing is built: ctest runs it for one interpreter only."""

import collections
import os
import re
import tempfile
import unittest

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ("host", "core", "protocols", "module", "wrappers")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
ANONYMOUS = re.compile(r'^namespace \{\n.*?^\} // namespace\n', re.M | re.S)
# A free function's definition: a line that starts in the first column and
# names the function (no class before it) and opens its body, on that line
# or one that follows its parameters.
DEFINITION = re.compile(r'^(?!static\b|namespace\b|struct\b|class\b|enum\b|union\b|typedef\b|using\b'
                        r'|return\b|#)[A-Za-z_][\w<>,*&\s]*?(?<![\w:])([A-Za-z_]\w*)\s*\([^;{}]*\)'
                        r'[^;{}()]*\{', re.M)
# A use of a function: a call or its address, not a member's.
USE = re.compile(r'(?<![\w.>])(?:&\s*)?(?:\w+::)*([A-Za-z_]\w*)\s*\(|&\s*(?:\w+::)*([A-Za-z_]\w*)\b')


def read_sources(root, folders=FOLDERS):
    """{file: {"includes": what its header includes, "uses": functions its
    header and source use, "defines": its source's free functions}}."""
    files = collections.defaultdict(lambda: {"includes": [], "uses": set(), "defines": set()})
    for folder in folders:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            stem, extension = os.path.splitext(name)
            if extension not in (".h", ".cpp"):
                continue
            with open(os.path.join(root, folder, name), encoding="utf-8") as source:
                text = source.read()
            entry = files[folder + "/" + stem]
            if extension == ".h":
                entry["includes"] += [os.path.splitext(path)[0] for path in INCLUDE.findall(text)]
            code = COMMENT_OR_TEXT.sub(" ", text)
            entry["uses"] |= {call or address for call, address in USE.findall(code)}
            if extension == ".cpp":
                entry["defines"] |= set(DEFINITION.findall(COMMENT_OR_TEXT.sub(" ", ANONYMOUS.sub("", text))))
    return files


def graph_of(files):
    """{file: {file it leads to: why}}."""
    definers = collections.defaultdict(set)
    for name, entry in files.items():
        for word in entry["defines"]:
            definers[word].add(name)
    edges = collections.defaultdict(dict)
    for name, entry in files.items():
        for included in entry["includes"]:
            if included in files and included != name:
                edges[name].setdefault(included, "its header includes %s.h" % included)
        for word in sorted(entry["uses"] - entry["defines"]):
            for definer in sorted(definers.get(word, ())):
                if definer != name:
                    edges[name].setdefault(definer, "uses %s" % word)
    return edges


def circles(edges):
    """The strongly connected groups of more than one file (Tarjan's)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in edges.get(node, ()):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def describe(group, edges):
    members = set(group)
    return "; ".join("%s -> %s (%s)" % (source, target, why)
                     for source in group for target, why in sorted(edges.get(source, {}).items())
                     if target in members)


class FileGraphTest(unittest.TestCase):
    def test_the_reading_finds_each_kind_of_lead(self):
        # A source's use of what another defines (through a header or an
        # extern of its own), a header's include and its inline use lead
        # there; what an anonymous namespace, a static or a class member
        # defines, a member call and a comment lead nowhere.
        fixture = {
            "one.h": "int fn_one(int);\n",
            "one.cpp": ('#include "core/one.h"\n#include "core/two.h"\n'
                        "int fn_one(int x) { return fn_two(x); }\n"
                        "namespace {\nint local() { return 1; }\n} // namespace\n"
                        "static int hidden() { return 2; }\nint32_t Holder::length() const { return 3; }\n"),
            "two.h": "int fn_two(int);\n",
            "two.cpp": ('#include "core/two.h"\nextern int fn_one(int);\n'
                        "PyObject *fn_two(int x,\n                 int y) {\n    return fn_one(x);\n}\n"),
            "three.cpp": ("int fn_three() { return local() + hidden() + holder.length() + fn_two(0); }\n"
                          "// fn_four()\n"),
            "four.h": '#include "core/five.h"\nint fn_four();\n',
            "four.cpp": '#include "core/four.h"\nint fn_four() { return 4; }\n',
            "five.h": "inline int fn_five() { return fn_four(); }\n",
        }
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "core"))
            for name, text in fixture.items():
                with open(os.path.join(root, "core", name), "w", encoding="utf-8") as out:
                    out.write(text)
            files = read_sources(root, ("core",))
        self.assertEqual(files["core/one"]["defines"], {"fn_one"})
        self.assertEqual(files["core/two"]["defines"], {"fn_two"})
        edges = graph_of(files)
        self.assertEqual(sorted(edges["core/three"]), ["core/two"])
        self.assertEqual(sorted(circles(edges)), [["core/five", "core/four"], ["core/one", "core/two"]])

    def test_no_circles_between_the_hand_written_files(self):
        files = read_sources(REPO_ROOT)
        self.assertGreater(sum(len(entry["defines"]) for entry in files.values()), 500,
                           "the reading found too few definitions")
        edges = graph_of(files)
        found = circles(edges)
        self.assertEqual(found, [], "\n".join(describe(group, edges) for group in found))


if __name__ == "__main__":
    unittest.main()
