/*
 * Turns text into a Python str through the registered builder; UTF-8 is first converted to UTF-16,
 * the form the builder reads.
 */
#include "standin/runtime/py_text.h"

#include <cstdint>
#include <string>

#include "standin/runtime/registrations.h"
#include "standin/runtime/utf16.h"

namespace zstandin {

PyObject *new_py_str(std::string_view utf8) {
    // Tested before the conversion, so that without a builder no UTF-16 copy is made.
    if (registrations().str_builder == nullptr) {
        return nullptr;
    }
    return new_py_str(utf8_to_utf16(utf8));
}

PyObject *new_py_str(std::u16string_view units) {
    py_str_builder_fn build = registrations().str_builder;
    if (build == nullptr) {
        return nullptr;
    }
    return build(reinterpret_cast<const uint16_t *>(units.data()), static_cast<int32_t>(units.size()));
}

} // namespace zstandin
