"""No circles between the hand-written files (host/, core/, protocols/,
module/, wrappers/).  A file is a name's header and source together; one
file leads to another when its header includes the other's header, or when
it names a function or a variable the other's source defines at namespace
scope for others (called, its address taken, or as a value: in a table, an
assignment, a comparison, an argument; a variable read or written),
whichever header declares it, or calls a member function the other's source
defines out of line (through an object: of a class the caller names).  A
source's own includes alone lead nowhere: what it names ties two sources
together.  The sources are read, nothing is built; where the build names
its objects (ZORVIK_TEST_OBJECTS), what they reference is checked against
the reading.  ctest runs it for one interpreter only."""

import collections
import os
import re
import shutil
import subprocess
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

# The reading of namespace scope: tokens, with the preprocessor's lines apart.
PREPROCESSOR = re.compile(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', re.M)
MACRO = re.compile(r'#\s*define\s+([A-Za-z_]\w*)(\([^)]*\))?((?:[^\n]*\\\n)*[^\n]*)')
TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|##|==|!=|<=|>=|&&|\|\||\d[\w.']*|\S")
IDENTIFIER = re.compile(r'[A-Za-z_]\w*$')
# Words that start or join an expression: never the type of a declared name.
EXPRESSION_WORDS = {"return", "case", "goto", "delete", "throw", "else", "new", "sizeof", "alignof", "typename",
                    "operator", "using", "namespace", "typedef", "template", "do", "co_return", "decltype",
                    "noexcept", "static_cast", "reinterpret_cast", "const_cast", "dynamic_cast", "if", "while",
                    "for", "switch", "public", "private", "protected", "default", "true", "false", "nullptr", "this"}
QUALIFIERS = {"const", "static", "volatile", "constexpr", "thread_local", "__thread", "struct", "class", "enum",
              "union", "register", "inline", "mutable", "extern", "unsigned", "signed"}
BUILTIN_TYPES = {"void", "char", "int", "bool", "short", "long", "float", "double", "auto", "unsigned", "signed",
                 "const"}
CLASS_WORDS = {"struct", "class", "union", "enum"}


def declared_names(tokens, nested_only=False):
    """The names `tokens` declare (locals, parameters, members): a name
    after a type, before what may follow a declarator.  A `*` or `&` takes a
    type that looks like one (`int`, `Name`, `size_t`), not `count * step`."""
    found, depth = set(), 0
    for at, token in enumerate(tokens):
        depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(token, 0)
        if tokens[at - 2:at] == ["(", "*"] and tokens[at + 1:at + 3] == [")", "("] and IDENTIFIER.match(token):
            found.add(token)  # a pointer to a function: `R (*name)(...)`
            continue
        if (at == 0 or not IDENTIFIER.match(token) or token in EXPRESSION_WORDS or token in QUALIFIERS
                or (nested_only and depth == 0) or tokens[at - 1] in (".", "->", "::")
                or tokens[at + 1:at + 2] not in (["="], [";"], [","], [")"], ["["], ["{"], [":"], ["("])):
            continue
        back, pointer = at - 1, False
        while back >= 0 and tokens[back] in ("*", "&", "&&", "const"):
            pointer = pointer or tokens[back] != "const"
            back -= 1
        templated = back >= 0 and tokens[back] == ">"
        if templated:
            level = 0
            while back >= 0:
                level += {">": 1, "<": -1}.get(tokens[back], 0)
                if level == 0:
                    break
                back -= 1
            back -= 1
        if back < 0 or not IDENTIFIER.match(tokens[back]) or tokens[back] in EXPRESSION_WORDS:
            continue
        type_name = tokens[back]
        if pointer and not templated and not (type_name in BUILTIN_TYPES or type_name[0].isupper()
                                              or type_name.endswith("_t") or tokens[back - 1:back] == ["::"]):
            continue
        while back >= 2 and tokens[back - 1] == "::" and IDENTIFIER.match(tokens[back - 2]):
            back -= 2
        while back >= 1 and tokens[back - 1] in QUALIFIERS:
            back -= 1
        if back == 0 or tokens[back - 1] in (";", "{", "}", "(", ",", ":", "<"):
            found.add(token)
    return found


def named_words(tokens, hidden=frozenset()):
    """(qualifier, name) of each name `tokens` mention that is no member
    (`x.name`, `x->name`) and not in `hidden`: the qualifier is the last
    one (`ns::name`: "ns", `::name`: ""), None where there is none."""
    found = set()
    for at, token in enumerate(tokens):
        if not IDENTIFIER.match(token) or token in hidden or tokens[at - 1:at] in (["."], ["->"]):
            continue
        qualifier = None
        if tokens[at - 1:at] == ["::"]:
            # `Template<T>::name` (">") is a class's member: no namespace's.
            before = tokens[at - 2] if at >= 2 else ""
            qualifier = before if IDENTIFIER.match(before) or before == ">" else ""
        found.add((qualifier, token))
    return found


def without_attributes(tokens):
    out, at = [], 0
    while at < len(tokens):
        if tokens[at] in ("__attribute__", "alignas", "__declspec") and tokens[at + 1:at + 2] == ["("]:
            depth = 0
            for at in range(at + 1, len(tokens)):
                depth += {"(": 1, ")": -1}.get(tokens[at], 0)
                if depth == 0:
                    break
        else:
            out.append(tokens[at])
        at += 1
    return out


def top_level_parts(tokens):
    """`tokens` split at the commas outside brackets."""
    parts, depth = [[]], 0
    for token in tokens:
        depth += {"(": 1, "[": 1, "<": 1, ")": -1, "]": -1, ">": -1}.get(token, 0)
        if token == "," and depth == 0:
            parts.append([])
        else:
            parts[-1].append(token)
    return parts


def declarator_names(statement):
    """The variables a namespace-scope declaration declares (`T a, *b[2];`,
    `R (*name)(...)`), not its functions."""
    for stop in ("=", "{}"):
        if stop in statement:
            statement = statement[:statement.index(stop)]
    names = []
    for number, part in enumerate(top_level_parts(statement)):
        if "(" in part:
            at = part.index("(")
            if part[at + 1:at + 2] == ["*"] and part[at + 3:at + 4] == [")"] and IDENTIFIER.match(part[at + 2]):
                names.append(part[at + 2])
            continue
        while part and part[-1] == "]" and "[" in part:
            part = part[:len(part) - 1 - part[::-1].index("[")]
        if part and IDENTIFIER.match(part[-1]) and (len(part) > 1 or number > 0) and part[-2:-1] != ["::"]:
            names.append(part[-1])
    return names


def is_constant(statement, name):
    """Whether the variable `name` is const itself (so of internal linkage
    unless declared extern), not a pointer to const."""
    if "constexpr" in statement:
        return True
    before = statement[:statement.index(name)]
    if "*" in before:
        return before[len(before) - before[::-1].index("*"):] == ["const"]
    return "const" in before


def is_class_head(head):
    for token in head:
        if token in ("(", "="):
            return False
        if token in CLASS_WORDS:
            return True
    return False


def pasted_definitions(code):
    """Patterns of the variables a macro defines by pasting its parameters
    into a name (`T *Prefix##group##_##name = nullptr;`)."""
    patterns = []
    for _, parameters, body in MACRO.findall(code):
        names = set(re.findall(r'\w+', parameters or ""))
        tokens = TOKEN.findall(body.replace("\\\n", " "))
        if not tokens or tokens[0] in ("extern", "static") or "##" not in tokens:
            continue
        at = tokens.index("##") - 1
        end = at
        while tokens[end + 1:end + 2] == ["##"]:
            end += 2
        if at > 0 and (IDENTIFIER.match(tokens[at - 1]) or tokens[at - 1] in ("*", "&")) \
                and tokens[at - 1] not in EXPRESSION_WORDS and tokens[end + 1:end + 2] in (["="], [";"], ["["]):
            pieces = tokens[at:end + 1:2]
            patterns.append("".join(r"\w+" if piece in names else re.escape(piece) for piece in pieces))
    return patterns


def read_scope(code):
    """What `code` (comments and text gone) defines and names, read by its
    scopes: {"functions"/"data"/"constants": {name: namespaces} of what is
    defined at namespace scope, not static nor in an anonymous namespace
    (constants: const variables), "internal": names defined static or in an
    anonymous namespace, "externs": variables declared extern, "names":
    (qualifier, name) of what it names outside a member access and a
    function's own locals and parameters, "inline": functions, classes and
    macros it defines (a header's: the code a source takes in)}."""
    found = {"functions": {}, "data": {}, "constants": {}, "internal": set(), "externs": set(), "names": set(),
             "inline": set()}
    for name, parameters, body in MACRO.findall(code):
        found["inline"].add(name)
        found["names"] |= named_words(TOKEN.findall(body.replace("\\\n", " ")),
                                      set(re.findall(r'\w+', parameters or "")))
    tokens = TOKEN.findall(PREPROCESSOR.sub(" ", code))
    braces, stack = {}, []
    for at, token in enumerate(tokens):
        if token == "{":
            stack.append(at)
        elif token == "}" and stack:
            braces[stack.pop()] = at

    def declaration(statement, scope, anonymous, path):
        statement = without_attributes(statement)
        if scope == "class":
            found["names"] |= named_words(statement, declared_names(statement + [";"]))
            return
        found["names"] |= named_words(statement, declared_names(statement + [";"], nested_only=True))
        if not statement or statement[0] in ("typedef", "using", "template", "friend", "static_assert") \
                or statement[0] in CLASS_WORDS:
            return
        names = declarator_names(statement)
        leading = statement[:next((at for at, token in enumerate(statement)
                                   if token not in QUALIFIERS and not token.isupper()), len(statement))]
        if anonymous or "static" in leading:
            found["internal"].update(names)
        elif statement[0] == "extern" and "=" not in statement and "{}" not in statement:
            found["externs"].update(names)
        else:
            for name in names:
                found["constants" if is_constant(statement, name) else "data"].setdefault(name, set()).add(path)

    def function(head, body, scope, anonymous, path):
        found["names"] |= named_words(head + body, declared_names(head, nested_only=True) | declared_names(body))
        head = without_attributes(head)
        before = head[:head.index("(")] if "(" in head else head
        if scope != "namespace" or not before or not IDENTIFIER.match(before[-1]) \
                or before[-2:-1] in (["::"], ["~"]) or "operator" in head:
            return
        found["inline"].add(before[-1])
        if anonymous or "static" in before:
            found["internal"].add(before[-1])
        elif "template" not in head:
            found["functions"].setdefault(before[-1], set()).add(path)

    def walk(low, high, scope, anonymous, path):
        statement, at = [], low
        while at < high:
            token = tokens[at]
            if token == "{" and at in braces:
                close = braces[at]
                words = [word for word in statement if word != "inline"]
                if words[:1] == ["namespace"] or words == ["extern"]:
                    inner = [word for word in words[1:] if word != "::"]
                    walk(at + 1, close, "namespace", anonymous or words == ["namespace"], path + tuple(inner))
                    statement = []
                elif is_class_head(statement):
                    found["inline"].update(word for word, after in zip(statement, statement[1:] + [""])
                                           if IDENTIFIER.match(word) and word not in QUALIFIERS
                                           and after in ("", ":", "final", "<"))
                    walk(at + 1, close, "class", anonymous, path)
                    statement.append("{}")
                elif (statement.count("(") > statement.count(")") or ("=" in statement and "operator" not in statement)
                      or (statement and (IDENTIFIER.match(statement[-1]) or statement[-1] == "]")
                          and not (")" in statement and statement[-1] in ("const", "override", "noexcept", "final")))):
                    # An initialiser: a variable's, a member's in a constructor's
                    # list, or one inside an argument list.
                    found["names"] |= named_words(tokens[at + 1:close])
                    statement.append("{}")
                else:
                    function(statement, tokens[at + 1:close], scope, anonymous, path)
                    statement = []
                at = close + 1
                continue
            if token == ";":
                declaration(statement, scope, anonymous, path)
                statement = []
            elif token != "}":
                statement.append(token)
            at += 1
        if statement:
            declaration(statement, scope, anonymous, path)

    walk(0, len(tokens), "namespace", False, ())
    return found


def read_sources(root, folders=FOLDERS):
    """{file: {"includes": what its header includes, "uses": functions its
    header and source use, "defines": its source's free functions,
    "member_uses": (class or None, name) of the members its header and
    source call, "members": (class, name) its source defines out of line,
    "words": every name its header and source mention, "names":
    (qualifier, name) of what they name, "functions"/"data"/"constants":
    {name: namespaces} of what its source defines, "internal": what its
    source keeps to itself, "externs": variables its header and source
    declare extern, "pasted": patterns of its source's pasted names,
    "inline": what its header defines}}."""
    files = collections.defaultdict(lambda: {"includes": [], "uses": set(), "defines": set(),
                                             "member_uses": set(), "members": set(), "words": set(),
                                             "names": set(), "functions": {}, "data": {}, "constants": {},
                                             "internal": set(), "externs": set(), "pasted": [], "inline": set()})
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
            scope = read_scope(code)
            entry["names"] |= scope["names"]
            entry["externs"] |= scope["externs"]
            if extension == ".h":
                entry["inline"] |= scope["inline"]
            else:
                outside = COMMENT_OR_TEXT.sub(" ", ANONYMOUS.sub("", text))
                entry["defines"] |= set(DEFINITION.findall(outside))
                entry["members"] |= set(MEMBER_DEFINITION.findall(outside))
                for kind in ("functions", "data", "constants"):
                    for defined, paths in scope[kind].items():
                        entry[kind].setdefault(defined, set()).update(paths)
                entry["internal"] |= scope["internal"]
                entry["pasted"] += pasted_definitions(code)
    return files


def definers_of(files):
    """{name: {file whose source defines it: its namespaces (None: not
    known)}} of the free functions and the variables the files' sources
    define for others: a const one only where some file declares it extern."""
    externs = set().union(*(entry["externs"] for entry in files.values()))
    definers = collections.defaultdict(dict)
    for name, entry in files.items():
        for word in entry["defines"]:
            definers[word].setdefault(name, set()).add(None)
        for kind in ("functions", "data", "constants"):
            for word, paths in entry[kind].items():
                if kind != "constants" or word in externs:
                    definers[word].setdefault(name, set()).update(paths)
    return definers


def in_namespace(qualifier, paths):
    """Whether `ns::name` (qualifier "ns") or `::name` ("") may name what
    is defined in one of `paths`."""
    return qualifier is None or any(path is None or (path[-1:] == (qualifier,) if qualifier else path == ())
                                    for path in paths)


def graph_of(files):
    """{file: {file it leads to: why}}."""
    definers = definers_of(files)
    pasted = [(re.compile(pattern + "$"), name) for name, entry in files.items() for pattern in entry["pasted"]]
    member_definers = collections.defaultdict(set)
    classes_of = collections.defaultdict(set)
    for name, entry in files.items():
        for owner, member in entry["members"]:
            member_definers[owner, member].add(name)
            classes_of[member].add(owner)
    edges = collections.defaultdict(dict)
    for name, entry in files.items():
        own = entry["defines"] | set(entry["functions"]) | set(entry["data"]) | set(entry["constants"]) \
            | entry["internal"]
        for included in entry["includes"]:
            if included in files and included != name:
                edges[name].setdefault(included, "its header includes %s.h" % included)
        for word in sorted(entry["uses"] - own):
            for definer in sorted(definers.get(word, ())):
                if definer != name:
                    edges[name].setdefault(definer, "uses %s" % word)
        # A function or variable named as a value: in a table, an
        # assignment, a comparison, an argument, an extern's read or write.
        for qualifier, word in sorted(entry["names"], key=lambda named: (named[1], named[0] or "")):
            if word in own:
                continue
            for definer, paths in sorted(definers.get(word, {}).items()):
                if definer != name and in_namespace(qualifier, paths):
                    edges[name].setdefault(definer, "names %s" % word)
            for pattern, definer in pasted:
                if definer != name and qualifier in (None, "") and pattern.match(word):
                    edges[name].setdefault(definer, "names %s" % word)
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


def object_references(objects, sources):
    """{(file, file): symbols} of the built objects of `sources` (paths
    ending in `<folder>/<name>.cpp.o`): each one's undefined symbols, by the
    file whose object defines them (in its text, data or bss; not weakly)."""
    files = {}
    for path in objects:
        folder, name = os.path.basename(os.path.dirname(path)), os.path.basename(path)
        if folder + "/" + name[:-len(".o")] in sources and name.endswith(".cpp.o"):
            files[path] = folder + "/" + name[:-len(".cpp.o")]
    listing = subprocess.run(["nm", "-P", "-A"] + sorted(files), stdout=subprocess.PIPE, check=True,
                             universal_newlines=True).stdout
    defined, undefined = {}, collections.defaultdict(set)
    for line in listing.splitlines():
        # "object: symbol kind [value size]"
        path, _, rest = line.rpartition(": ")
        symbol, kind = (rest.split() + [""])[:2]
        if kind == "U":
            undefined[files[path]].add(symbol)
        elif kind in ("T", "D", "B", "R"):
            defined[symbol] = files[path]
    references = collections.defaultdict(set)
    for file, symbols in undefined.items():
        for symbol in symbols:
            if defined.get(symbol, file) != file:
                references[file, defined[symbol]].add(symbol)
    return references


def reachable(edges, start):
    """The files `start` leads to, directly or not."""
    found, pending = set(), [start]
    while pending:
        for target in edges.get(pending.pop(), ()):
            if target not in found:
                found.add(target)
                pending.append(target)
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

    # What core/named.cpp defines at namespace scope, named by each row's
    # source as a value, not called: a row leads there (True) or not.
    NAMED_HEADER = ("extern PyObject *g_named;\nextern void *const m_named_table[2];\n"
                    "void fn_named(PyObject *self);\nstd::string fn_text(int x);\n")
    NAMED_SOURCE = ('#include "core/named.h"\nPyObject *g_named = nullptr;\n'
                    "void *const m_named_table[2] = {nullptr, nullptr};\n"
                    "#define ZORVIK_DEFINE_NAMED(group, name) PyObject *PyNamed##group##_##name = nullptr;\n"
                    "ZORVIK_DEFINE_NAMED(Str, Empty)\nvoid fn_named(PyObject *self) {}\n"
                    "std::string fn_text(int x) { return {}; }\n"
                    "__attribute__((cold)) int fn_cold(const char *text,\n"
                    "                                  int count) {\n    return 0;\n}\n")
    NAMING_ROWS = [
        ("a function in a table", "PyMethodDef kRow[] = {{\"named\", fn_named, METH_NOARGS, nullptr}};\n", True),
        ("a function assigned", "void install(PyTypeObject *type) { type->tp_dealloc = fn_named; }\n", True),
        ("a function compared", "bool ours(PyTypeObject *type) {\n    return type->tp_dealloc == fn_named;\n}\n",
         True),
        ("a function passed on", "void hook() { fn_register(fn_named); }\n", True),
        ("a function of a qualified return type", "int length() { return fn_text(1).size(); }\n", True),
        ("a function after an attribute", "int cold() { return fn_cold(nullptr, 0); }\n", True),
        ("an extern variable read", "PyObject *current() {\n    return g_named;\n}\n", True),
        ("an extern variable written", "void forget() { g_named = nullptr; }\n", True),
        ("an extern array's element", "void *first() { return m_named_table[0]; }\n", True),
        ("a variable whose name a macro pastes", "PyObject *empty() { return PyNamedStr_Empty; }\n", True),
        ("a local of the same name",
         "int local() {\n    PyObject *g_named = nullptr;\n    return g_named != nullptr;\n}\n", False),
        ("a parameter of the same name", "int parameter(int g_named, void (*fn_named)()) { return g_named; }\n", False),
        ("a member of the same name", "int member(Holder &x, Holder *y) { return x.g_named + y->fn_named(); }\n",
         False),
        ("a member initialised by name", "Holder kHolder = {.g_named = 1};\nstruct Record {\n    int g_named;\n};\n",
         False),
        ("a comment and a text", "// g_named, fn_named\nconst char *kText = \"g_named\";\n", False),
        ("another namespace's", "int other() { return elsewhere::g_named; }\n", False),
        ("a static of its own", "static int g_named = 0;\nint own() { return g_named; }\n", False),
    ]

    def test_the_reading_finds_what_is_named_as_a_value(self):
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "core"))
            fixture = {"named.h": self.NAMED_HEADER, "named.cpp": self.NAMED_SOURCE}
            for number, (_, text, _) in enumerate(self.NAMING_ROWS):
                fixture["row%d.cpp" % number] = text
            for name, text in fixture.items():
                with open(os.path.join(root, "core", name), "w", encoding="utf-8") as out:
                    out.write(text)
            edges = graph_of(read_sources(root, ("core",)))
        for number, (form, _, leads) in enumerate(self.NAMING_ROWS):
            with self.subTest(form):
                self.assertEqual(sorted(edges.get("core/row%d" % number, {})), ["core/named"] if leads else [])

    def test_no_circles_between_the_hand_written_files(self):
        files = read_sources(REPO_ROOT)
        self.assertGreater(sum(len(entry["defines"]) for entry in files.values()), 500,
                           "the reading found too few definitions")
        edges = graph_of(files)
        found = circles(edges)
        self.assertEqual(found, [], "\n".join(describe(group, edges) for group in found))

    def test_the_reading_finds_what_the_objects_reference(self):
        # Each reference a built object makes to a symbol another object
        # defines is a lead the reading finds, or the code of a header the
        # source names (an inline function, a template, a macro) makes it:
        # from that header's file the reading finds its way there.
        objects = os.environ.get("ZORVIK_TEST_OBJECTS", "")
        if not objects:
            self.skipTest("no built objects named (ZORVIK_TEST_OBJECTS): the build's tests name them")
        if shutil.which("nm") is None:
            self.skipTest("no nm to list the objects' symbols")
        files = dict(read_sources(REPO_ROOT))
        edges = graph_of(files)
        sources = {folder + "/" + name for folder in FOLDERS for name in os.listdir(os.path.join(REPO_ROOT, folder))}
        references = object_references(objects.split(os.pathsep), sources)
        self.assertGreater(len(references), 100, "too few references read from the objects")
        missed = []
        for (source, target), symbols in sorted(references.items()):
            if target in edges.get(source, {}):
                continue
            if any(through != source and files[through]["inline"] & files[source]["words"]
                   and (through == target or target in reachable(edges, through)) for through in files):
                continue
            missed.append("%s -> %s (%s)" % (source, target, ", ".join(sorted(symbols)[:3])))
        self.assertEqual(missed, [], "the reading misses what these objects reference:\n" + "\n".join(missed))


if __name__ == "__main__":
    unittest.main()
