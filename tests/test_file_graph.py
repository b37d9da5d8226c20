"""No circles between the hand-written files (host/, core/, protocols/,
module/, wrappers/).  A file is a name's header and source together; one
file leads to another when its header includes the other's header, or when
it calls (or takes the address of) a function the other's source defines,
whichever header declares it, or calls a member function the other's source
defines out of line (through an object: of a class the caller names).  A source's own includes alone lead nowhere:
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
# A member function defined out of line: `Class::name(...) ... {` in the
# first column, after its return type.
MEMBER_DEFINITION = re.compile(r'^(?!return\b|#)[A-Za-z_][\w<>,*&\s:]*?(?<![\w:])([A-Za-z_]\w*)::(~?[A-Za-z_]\w*)'
                               r'\s*\([^;{}]*\)[^;{}()]*\{', re.M)
# A call of a member: through an object (`.name(`, `->name(`) or its class.
MEMBER_USE = re.compile(r'(?:\.|->)\s*([A-Za-z_]\w*)\s*\(|\b([A-Za-z_]\w*)::([A-Za-z_]\w*)\s*\(')
WORD = re.compile(r'\b[A-Za-z_]\w*\b')


def read_sources(root, folders=FOLDERS):
    """{file: {"includes": what its header includes, "uses": functions its
    header and source use, "defines": its source's free functions,
    "member_uses": (class or None, name) of the members its header and
    source call, "members": (class, name) its source defines out of line,
    "words": every name its header and source mention}}."""
    files = collections.defaultdict(lambda: {"includes": [], "uses": set(), "defines": set(),
                                             "member_uses": set(), "members": set(), "words": set()})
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
            entry["member_uses"] |= {(owner or None, through or name) for through, owner, name in MEMBER_USE.findall(code)}
            entry["words"] |= set(WORD.findall(code))
            if extension == ".cpp":
                outside = COMMENT_OR_TEXT.sub(" ", ANONYMOUS.sub("", text))
                entry["defines"] |= set(DEFINITION.findall(outside))
                entry["members"] |= set(MEMBER_DEFINITION.findall(outside))
    return files


def graph_of(files):
    """{file: {file it leads to: why}}."""
    definers = collections.defaultdict(set)
    for name, entry in files.items():
        for word in entry["defines"]:
            definers[word].add(name)
    member_definers = collections.defaultdict(set)
    classes_of = collections.defaultdict(set)
    for name, entry in files.items():
        for owner, member in entry["members"]:
            member_definers[owner, member].add(name)
            classes_of[member].add(owner)
    edges = collections.defaultdict(dict)
    for name, entry in files.items():
        for included in entry["includes"]:
            if included in files and included != name:
                edges[name].setdefault(included, "its header includes %s.h" % included)
        for word in sorted(entry["uses"] - entry["defines"]):
            for definer in sorted(definers.get(word, ())):
                if definer != name:
                    edges[name].setdefault(definer, "uses %s" % word)
        for owner, member in sorted(entry["member_uses"], key=lambda use: (use[0] or "", use[1])):
            # Through an object, the class is the one the caller names:
            # other classes (templates' duck types, virtual members) share
            # names with those defined out of line.
            owners = classes_of.get(member, set()) & ({owner} if owner is not None else entry["words"])
            for each in sorted(owners):
                for definer in sorted(member_definers[each, member]):
                    if definer != name:
                        edges[name].setdefault(definer, "calls %s::%s" % (each, member))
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
        # there, and so does a call of a member defined out of line, through
        # its class or an object of a class the caller names; what an
        # anonymous namespace or a static defines, a call of a member by an
        # object of no class the caller names and a comment lead nowhere.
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
            "six.cpp": "int fn_six(const Holder *holder) { return holder->length(); }\n",
            "seven.cpp": "int fn_seven() { return Holder::length(); }\n",
        }
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "core"))
            for name, text in fixture.items():
                with open(os.path.join(root, "core", name), "w", encoding="utf-8") as out:
                    out.write(text)
            files = read_sources(root, ("core",))
        self.assertEqual(files["core/one"]["defines"], {"fn_one"})
        self.assertEqual(files["core/two"]["defines"], {"fn_two"})
        self.assertEqual(files["core/one"]["members"], {("Holder", "length")})
        edges = graph_of(files)
        self.assertEqual(sorted(edges["core/three"]), ["core/two"])
        for caller in ("core/six", "core/seven"):
            self.assertEqual(edges[caller], {"core/one": "calls Holder::length"}, caller)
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
