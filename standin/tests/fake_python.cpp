#include "standin/tests/fake_python.h"

#include <deque>

namespace fake_python {

namespace {

struct FakeObject {
    int64_t refs;
    std::u16string units;
};

// Never destroyed: the runtime may drop references from a static destructor.
std::deque<FakeObject> &objects() {
    static std::deque<FakeObject> &instance = *new std::deque<FakeObject>();
    return instance;
}

FakeObject *fake(PyObject *obj) { return reinterpret_cast<FakeObject *>(obj); }

PyObject *make(std::u16string units) {
    objects().push_back({1, std::move(units)});
    return reinterpret_cast<PyObject *>(&objects().back());
}

void append_utf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

PyObject *none_object() {
    static PyObject *none = make(u"None");
    return none;
}

PyObject *get_none() {
    ++fake(none_object())->refs;
    return none_object();
}

void xinc_ref(PyObject *obj) {
    if (obj != nullptr) {
        ++fake(obj)->refs;
    }
}

void xdec_ref(PyObject *obj) {
    if (obj != nullptr) {
        --fake(obj)->refs;
    }
}

PyObject *intern(const char *text) { return new_str(text); }

} // namespace

PyObject *new_str(const std::string &utf8) {
    // Test texts are ASCII but for what goes through the stand-in's own
    // conversion, so a plain widening is enough here.
    return make(std::u16string(utf8.begin(), utf8.end()));
}

int64_t ref_count(PyObject *obj) { return fake(obj)->refs; }

std::string text_of(PyObject *obj) {
    const std::u16string &units = fake(obj)->units;
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        append_utf8(out, cp);
    }
    return out;
}

void drop(PyObject *obj) { xdec_ref(obj); }

int64_t live_objects() {
    int64_t live = 0;
    for (const FakeObject &obj : objects()) {
        live += obj.refs > 0 ? 1 : 0;
    }
    return live;
}

void *const object_api[ZORVIK_OBJ_API_COUNT] = {
    reinterpret_cast<void *>(&get_none),
    reinterpret_cast<void *>(&xinc_ref),
    reinterpret_cast<void *>(&xdec_ref),
    reinterpret_cast<void *>(&intern),
};

PyObject *build_str(const uint16_t *units, int32_t count) {
    return make(std::u16string(reinterpret_cast<const char16_t *>(units), static_cast<size_t>(count)));
}

void on_exception(PyObject *type_name, PyObject *message) {
    raised().push_back({type_name ? text_of(type_name) : "<null>", message ? text_of(message) : "<null>"});
    xdec_ref(type_name);
    xdec_ref(message);
}

std::vector<RaisedException> &raised() {
    static std::vector<RaisedException> instance;
    return instance;
}

} // namespace fake_python
