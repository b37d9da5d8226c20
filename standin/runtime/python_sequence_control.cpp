// Control API: Python collections handed to the managed side.
#include <algorithm>
#include <cstring>
#include <string>

#include "standin/control_api.h"
#include "standin/runtime/control_boundary.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/python_generic_calls.h"
#include "standin/runtime/python_sequence_calls.h"
#include "standin/runtime/python_sequence_readers.h"
#include "standin/runtime/utf16.h"

namespace {

// The managed consumer the control calls stand for.
constexpr const char *kClass = "Zorvik.Tiblor.Interop.PythonCollections";

const zstandin::ManagedValue *value_at(int32_t index) {
    const auto &values = zstandin::received_values();
    return index >= 0 && static_cast<size_t>(index) < values.size() ? &values[static_cast<size_t>(index)] : nullptr;
}

void receive(zstandin::ManagedValue value) { zstandin::received_values().add(std::move(value)); }

} // namespace

void zstandin_py_callback(int32_t table, int32_t position, void *target, int32_t index, void *item,
                          int32_t managed_errors, int32_t *answer) {
    zstandin::controlled([&] {
        zstandin::ManagedCall call(kClass, "Callback");
        if (call.intercepted()) {
            return;
        }
        zstandin::PythonCallbackArgs args;
        args.target = static_cast<PyObject *>(target);
        args.index = index;
        args.item = static_cast<PyObject *>(item);
        auto result = zstandin::call_python_callback(call, table, position, args, managed_errors != 0);
        if (!result) {
            return;
        }
        *answer = result->answer;
        if (result->value) {
            receive(std::move(*result->value));
        }
    });
}

void zstandin_py_generic_callback(int32_t position, int32_t access, int32_t form, void *target, int32_t index,
                                  int32_t managed_errors, int32_t *answer, int32_t *kept, uint64_t *raw) {
    zstandin::controlled([&] {
        zstandin::ManagedCall call(kClass, "GenericCallback");
        if (call.intercepted() || access < 0 || access > static_cast<int32_t>(zstandin::GenericAccess::iterator)) {
            return;
        }
        auto result = zstandin::call_generic_callback(call, position, static_cast<zstandin::GenericAccess>(access),
                                                      static_cast<zstandin::ElementForm>(form),
                                                      static_cast<PyObject *>(target), index, managed_errors != 0);
        if (!result) {
            return;
        }
        *answer = result->answer;
        *kept = result->kept ? 1 : 0;
        std::memcpy(raw, result->raw, sizeof result->raw);
        if (result->value) {
            receive(std::move(*result->value));
        }
    });
}

void zstandin_py_generic_element_callback(int32_t position, int32_t slot, void *target, int32_t with_index,
                                          int32_t index, uint32_t kind, void *value, int32_t *answer) {
    zstandin::controlled([&] {
        zstandin::ManagedCall call(kClass, "GenericElementCallback");
        if (call.intercepted()) {
            return;
        }
        std::optional<int32_t> answered = zstandin::call_generic_element_callback(
            position, slot, static_cast<PyObject *>(target), with_index != 0, index, VariantArg{kind, value});
        if (answered) {
            *answer = *answered;
        }
    });
}

int32_t zstandin_py_read_items(void *target, int32_t how) {
    return zstandin::controlled([&]() -> int32_t {
               zstandin::ManagedCall call(kClass, "ReadItems");
               if (call.intercepted() || how < 0 || how > static_cast<int32_t>(zstandin::PythonItemsAs::sequence)) {
                   return -1;
               }
               auto items = zstandin::read_python_items(call, static_cast<PyObject *>(target),
                                                        static_cast<zstandin::PythonItemsAs>(how));
               if (!items) {
                   return -1;
               }
               for (zstandin::ManagedValue &value : *items) {
                   receive(std::move(value));
               }
               return static_cast<int32_t>(items->size());
           })
        .value_or(-1);
}

int32_t zstandin_py_value_count() { return static_cast<int32_t>(zstandin::received_values().size()); }

int32_t zstandin_py_value_kind(int32_t index) {
    const zstandin::ManagedValue *value = value_at(index);
    return value != nullptr ? static_cast<int32_t>(value->kind) : -1;
}

int64_t zstandin_py_value_units(int32_t index, uint16_t *units, int64_t size) {
    return zstandin::guarded([&]() -> int64_t {
               const zstandin::ManagedValue *value = value_at(index);
               std::u16string text;
               if (value != nullptr && value->text) {
                   text = *value->text;
               } else if (value != nullptr && value->object) {
                   text = zstandin::utf8_to_utf16(value->object->to_string());
               } else {
                   return -1;
               }
               if (units != nullptr && size > 0) {
                   std::memcpy(units, text.data(),
                               std::min<size_t>(text.size(), static_cast<size_t>(size)) * sizeof(char16_t));
               }
               return static_cast<int64_t>(text.size());
           })
        .value_or(-1);
}

void *zstandin_py_value_object(int32_t index) {
    const zstandin::ManagedValue *value = value_at(index);
    return value != nullptr && value->python ? value->python->get() : nullptr;
}

void zstandin_py_values_clear() { zstandin::controlled(zstandin::clear_received_values); }
