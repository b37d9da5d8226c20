// A managed value box: the runtime reads a Python value into it through the
// module's read table, as the managed side reads an argument, and makes a
// Python value from it through the write table, as the managed side returns
// one.  Tests look at what the managed side holds (ticks and kind bits, the
// four words of a decimal, the sixteen bytes of a GUID, the UTF-16 units of a
// text) in between.
#include <cstring>
#include <new>
#include <string>

#include "standin/control_api.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_sequence_entries.h"
#include "standin/runtime/python_sequence_text.h"

namespace zstandin {
namespace {

struct ValueBox {
    alignas(8) unsigned char words[32] = {};
    std::u16string text;
    bool has_text = false;
};

// Made in place as the library loads, which allocates nothing (load_steps.h),
// and never destroyed.
alignas(ValueBox) unsigned char g_box_storage[sizeof(ValueBox)];
ValueBox &g_box = *::new (static_cast<void *>(g_box_storage)) ValueBox();

template <typename T> T *words_as() { return reinterpret_cast<T *>(g_box.words); }

} // namespace
} // namespace zstandin

using namespace zstandin;

ZSTANDIN_EXPORT int32_t zstandin_box_read(int32_t position, void *obj) {
    void *entry = static_callback<void *>(ZORVIK_STATIC_READ, position);
    if (entry == nullptr || position < 0 || position > 10) {
        return INT32_MIN;
    }
    auto *py = static_cast<PyObject *>(obj);
    std::memset(g_box.words, 0, sizeof(g_box.words));
    switch (position) {
    case 0: {
        PyStringArg view{-1, 0, nullptr};
        int32_t result = reinterpret_cast<int32_t (*)(PyObject *, PyStringArg *)>(entry)(py, &view);
        if (result == 1 && !guarded([&] {
                g_box.text = utf16_of_view(view); // a str seen through its view becomes managed text
                g_box.has_text = view.length >= 0;
            })) {
            return 0;
        }
        return result;
    }
    case 1:
        return reinterpret_cast<int32_t (*)(PyObject *)>(entry)(py);
    case 3:
        return reinterpret_cast<int32_t (*)(PyObject *, double *)>(entry)(py, words_as<double>());
    case 4:
    case 5:
        return reinterpret_cast<int32_t (*)(PyObject *, uint32_t *)>(entry)(py, words_as<uint32_t>());
    case 10:
        reinterpret_cast<void (*)(PyObject *, uint8_t *)>(entry)(py, words_as<uint8_t>());
        return 1;
    default: // 2, 6, 7, 8, 9: one or two 64-bit words
        return reinterpret_cast<int32_t (*)(PyObject *, int64_t *)>(entry)(py, words_as<int64_t>());
    }
}

ZSTANDIN_EXPORT void *zstandin_box_write(int32_t position) {
    void *entry = static_callback<void *>(ZORVIK_STATIC_WRITE, position);
    if (entry == nullptr || position < 1 || position > 14) {
        return nullptr;
    }
    using Made = PyObject *;
    int64_t word = *words_as<int64_t>();
    switch (position) {
    case 1:
    case 2:
        return reinterpret_cast<Made (*)(int32_t)>(entry)(static_cast<int32_t>(word));
    case 3:
        return reinterpret_cast<Made (*)(uint32_t)>(entry)(static_cast<uint32_t>(word));
    case 4:
    case 10:
        return reinterpret_cast<Made (*)(int64_t)>(entry)(word);
    case 5:
        return reinterpret_cast<Made (*)(uint64_t)>(entry)(static_cast<uint64_t>(word));
    case 6:
        return reinterpret_cast<Made (*)(double)>(entry)(*words_as<double>());
    case 11: {
        const auto *units = reinterpret_cast<const uint16_t *>(g_box.text.data());
        int32_t count = g_box.has_text ? static_cast<int32_t>(g_box.text.size()) : -1;
        return reinterpret_cast<Made (*)(const uint16_t *, int32_t, int64_t)>(entry)(units, count, word);
    }
    case 13:
        return reinterpret_cast<Made (*)(uint16_t)>(entry)(g_box.text.empty() ? 0 : g_box.text[0]);
    default: // 7, 8, 9, 12, 14: a record in the box
        return reinterpret_cast<Made (*)(const void *)>(entry)(g_box.words);
    }
}

ZSTANDIN_EXPORT void zstandin_box_get(uint8_t *words, int32_t size) {
    std::memcpy(words, g_box.words, static_cast<size_t>(size) < sizeof(g_box.words) ? size : sizeof(g_box.words));
}

ZSTANDIN_EXPORT void zstandin_box_set(const uint8_t *words, int32_t size) {
    std::memset(g_box.words, 0, sizeof(g_box.words));
    std::memcpy(g_box.words, words, static_cast<size_t>(size) < sizeof(g_box.words) ? size : sizeof(g_box.words));
}

ZSTANDIN_EXPORT int64_t zstandin_box_text(uint16_t *units, int64_t size) {
    if (!g_box.has_text) {
        return -1;
    }
    for (int64_t i = 0; i < size && i < static_cast<int64_t>(g_box.text.size()); ++i) {
        units[i] = g_box.text[static_cast<size_t>(i)];
    }
    return static_cast<int64_t>(g_box.text.size());
}

ZSTANDIN_EXPORT void zstandin_box_set_text(const uint16_t *units, int64_t count) {
    guarded([&] {
        g_box.text.assign(reinterpret_cast<const char16_t *>(units), count > 0 ? static_cast<size_t>(count) : 0);
        g_box.has_text = count >= 0;
    });
}
