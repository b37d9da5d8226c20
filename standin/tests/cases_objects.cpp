// The object service on live handles: string form, hash, equality, types and
// disposal.
#include <initializer_list>

#include "standin/tests/fake_python.h"
#include "standin/tests/selftest.h"

namespace {

void *new_object(const Fixture &f, const char *type_name, const char *text) {
    return CONTROL(f, zstandin_new_object)(type_name, text);
}

void free_handles(const Fixture &f, std::initializer_list<void *> handles) {
    for (void *handle : handles) {
        f.exchange<exh_free_instance_fn>("FreeInstance")(handle);
    }
}

void string_forms(Fixture &f, Checks &c) {
    const char *const texts[] = {"plain", "", u8"Gr\u00FC\u00DFe \u20AC \U0001F600"};
    for (const char *method : {"ToStringOfObj", "ToStringOfStc"}) {
        for (const char *text : texts) {
            std::string what = std::string(method) + " of '" + text + "'";
            void *handle = new_object(f, "Demo.Text", text);
            PyObject *str = nullptr;
            c.expect_eq(f.object<obh_to_string_fn>(method)(handle, &str), 1, what);
            c.expect(str != nullptr, what + ": a str");
            if (str != nullptr) {
                c.expect_eq(fake_python::text_of(str), std::string(text), what + ": text");
                c.expect_eq(fake_python::ref_count(str), 1, what + ": one new reference");
                fake_python::drop(str);
            }
            free_handles(f, {handle});
        }
    }
    c.expect(fake_python::raised().empty(), "nothing raised");
}

void hashes_and_equality(Fixture &f, Checks &c) {
    const struct {
        const char *left;
        const char *right;
        bool equal;
    } cases[] = {{"same", "same", true}, {"same", "other", false}, {"", "", true}, {"a", "A", false}};
    for (const auto &pair : cases) {
        std::string what = std::string("'") + pair.left + "' and '" + pair.right + "'";
        void *left = new_object(f, "Demo.Text", pair.left);
        void *right = new_object(f, "Demo.Other", pair.right);
        for (const char *form : {"Obj", "Stc"}) {
            auto hash = f.object<obh_get_hash_fn>((std::string("GetHashOf") + form).c_str());
            auto equals = f.object<obh_equals_fn>((std::string("IsEqualsOf") + form).c_str());
            std::string in = what + " (" + form + ")";
            if (pair.equal) {
                c.expect_eq(hash(left), hash(right), in + ": equal hashes");
            }
            c.expect_eq(hash(left), hash(left), in + ": stable hash");
            for (uint32_t kind : {0u, 1u}) {
                VariantArg other{kind, right};
                c.expect_eq(equals(left, &other), pair.equal ? 1 : 0,
                            in + ": equality, kind " + std::to_string(kind));
            }
            VariantArg python_object{2, right};
            c.expect_eq(equals(left, &python_object), 0, in + ": never equal to a Python object");
            VariantArg none{0, nullptr};
            c.expect_eq(equals(left, &none), 0, in + ": never equal to null");
        }
        free_handles(f, {left, right});
    }
    c.expect(fake_python::raised().empty(), "nothing raised");
}

std::string object_text(const Fixture &f, void *handle) {
    return control_text(
        [&](char *buffer, int64_t size) { return CONTROL(f, zstandin_object_text)(handle, buffer, size); });
}

void types(Fixture &f, Checks &c) {
    void *demo = new_object(f, "Demo.Text", "x");
    void *root = new_object(f, "System.Object", "y");
    void *first = nullptr;
    void *second = nullptr;
    void *root_type = nullptr;
    c.expect_eq(f.object<obh_get_type_fn>("GetObjType")(demo, &first), 1, "GetObjType");
    c.expect_eq(f.object<obh_get_type_fn>("GetStcType")(demo, &second), 1, "GetStcType");
    c.expect_eq(f.object<obh_get_type_fn>("GetObjType")(root, &root_type), 1, "GetObjType of System.Object");
    c.expect(first != nullptr && second != nullptr && first != second, "every type handle is new");
    c.expect_eq(object_text(f, first), std::string("Demo.Text"), "type's string form");

    auto is_type_of = f.object<obh_is_type_of_fn>("IsTypeOf");
    VariantArg of_demo{0, demo};
    VariantArg of_root{0, root};
    VariantArg python_object{2, demo};
    c.expect_eq(is_type_of(first, &of_demo), 1, "Demo.Text is a Demo.Text");
    c.expect_eq(is_type_of(root_type, &of_demo), 1, "Demo.Text is a System.Object");
    c.expect_eq(is_type_of(first, &of_root), 0, "System.Object is no Demo.Text");
    c.expect_eq(is_type_of(first, &python_object), 0, "a Python object is no Demo.Text");

    PyObject *name = nullptr;
    c.expect_eq(f.object<obh_get_type_name_fn>("GetTypeName")(&of_demo, &name), 1, "GetTypeName");
    if (name != nullptr) {
        c.expect_eq(fake_python::text_of(name), std::string("Demo.Text"), "type name");
        fake_python::drop(name);
    }
    void *type_of_type = nullptr;
    f.object<obh_get_type_fn>("GetObjType")(first, &type_of_type);
    c.expect_eq(object_text(f, type_of_type), std::string("System.RuntimeType"), "the type of a type");
    free_handles(f, {demo, root, first, second, root_type, type_of_type});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

void disposal(Fixture &f, Checks &c) {
    void *disposable = CONTROL(f, zstandin_new_disposable)("Demo.Stream", "s");
    void *plain = new_object(f, "Demo.Text", "p");
    int64_t disposed_before = CONTROL(f, zstandin_dispose_count)();
    c.expect_eq(CONTROL(f, zstandin_is_disposed)(disposable), 0, "not disposed at first");
    f.object<obh_dispose_fn>("Dispose")(disposable);
    f.object<obh_dispose_fn>("Dispose")(plain);
    c.expect_eq(CONTROL(f, zstandin_is_disposed)(disposable), 1, "disposable object disposed");
    c.expect_eq(CONTROL(f, zstandin_is_disposed)(plain), 0, "plain object unaffected");
    c.expect_eq(CONTROL(f, zstandin_dispose_count)(), disposed_before + 2, "every Dispose counted");
    free_handles(f, {disposable, plain});
    c.expect_eq(CONTROL(f, zstandin_is_disposed)(disposable), -1, "released handle");
}

} // namespace

std::vector<NamedCase> object_cases() {
    return {
        {"string forms come back as new str objects", string_forms},
        {"hashes and equality follow the text", hashes_and_equality},
        {"types come back as new handles", types},
        {"Dispose marks disposable objects", disposal},
    };
}
