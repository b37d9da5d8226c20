/*
 * Creates the fixed-size arrays, resolves array arguments to their elements, and carries out slice
 * assignment from one array to another in bulk. Arguments arrive either as handles, which must be
 * arrays of the expected type, or as Python lists and sequences, which are read item by item.
 * set_items may decline with 0 instead of doing the work, and every write it makes is followed by
 * changed(), on which enumerators rely.
 */
#include "standin/runtime/generic_array.h"

#include <algorithm>
#include <cstring>

#include "standin/runtime/generic_array_entries.h"
#include "standin/runtime/generic_list.h"
#include "standin/runtime/python_sequence_readers.h"
#include "standin/runtime/released_items.h"

namespace zstandin {

namespace {

// The kinds of a Python list and of another sized sequence passed for an array.
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

} // namespace

GenericArray::GenericArray(const GenericArrayClass &owner, const GenericCode &code, size_t length)
    : GenericCollection(code, runtime_type_named(owner.type_name, "System.Array")), owner(owner) {
    // The elements are filled in here through blank, so an array has its full length from the
    // start.
    items.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        items.push_back(owner.blank());
    }
}

std::shared_ptr<GenericArray> generic_array_of(const ManagedCall &call, const void *handle,
                                               const GenericArrayClass &owner) {
    std::shared_ptr<ManagedObject> object = call.instance(handle);
    if (!object) {
        return nullptr;
    }
    auto array = std::dynamic_pointer_cast<GenericArray>(object);
    // The class is compared by address, so each array class needs one single GenericArrayClass
    // object; an equal copy would be refused as a wrong cast.
    if (!array || &array->owner != &owner) {
        raise_invalid_cast(object->runtime_type()->full_name(), owner.type_name);
        return nullptr;
    }
    return array;
}

const char *inner_code_of(const GenericArrayClass &owner) {
    // The class is named after the generic code of its elements.
    const char *code = std::strrchr(owner.name, '_');
    // Only the text after the last underscore is looked up, so a code must not contain one. An
    // unknown code gives null.
    const GenericCode *outer = code != nullptr ? find_generic_code(code + 1) : nullptr;
    return outer != nullptr ? outer->inner : nullptr;
}

std::optional<std::vector<std::shared_ptr<ManagedObject>>> array_elements(const ManagedCall &call,
                                                                          const VariantArg *arg,
                                                                          const char *array_type) {
    std::vector<std::shared_ptr<ManagedObject>> elements;
    if (arg->kind == kPythonList || arg->kind == kPythonSequence) {
        std::optional<std::vector<ManagedValue>> items =
            read_python_items(call, static_cast<PyObject *>(arg->value),
                              arg->kind == kPythonList ? PythonItemsAs::list : PythonItemsAs::sequence);
        if (!items) {
            return std::nullopt;
        }
        for (const ManagedValue &item : *items) {
            elements.push_back(item.object);
        }
        return elements;
    }
    // A kind above 3 is no handle, so its value is never looked up as one.
    std::shared_ptr<ManagedObject> object = arg->kind > kPythonSequence ? nullptr : call.instance(arg->value);
    auto array = std::dynamic_pointer_cast<GenericArray>(object);
    if (!array || array->runtime_type()->full_name() != array_type) {
        // When the lookup of a handle found nothing, no cast error is raised on top; only a wrong
        // object or an unknown kind gets one here.
        if (object || arg->kind > kPythonSequence) {
            raise_invalid_cast(object ? object->runtime_type()->full_name() : "System.Object", array_type);
        }
        return std::nullopt;
    }
    for (const GenericItem &item : array->items) {
        const auto *element = std::get_if<std::shared_ptr<ManagedObject>>(&item.value);
        elements.push_back(element != nullptr ? *element : nullptr);
    }
    return elements;
}

namespace generic_array {

int32_t set_items(ArrayCall &open, const VariantArg *source, int32_t start, int32_t count, int32_t step) {
    GenericArray &self = *open.self;
    if (!self.bulk || source->kind > 1 || source->value == nullptr) {
        return 0;
    }
    auto from = std::dynamic_pointer_cast<GenericArray>(open.call.instance(source->value));
    if (!from || &from->owner != &self.owner || static_cast<int64_t>(from->items.size()) != count) {
        return 0;
    }
    // All positions are checked before the first write, so an index out of range leaves the array
    // untouched. The sum is done in 64 bits: start 5, step -2 and count 3 visit 5, 3 and 1.
    for (int64_t k = 0; k < count; ++k) {
        if (!open.in_range(start + k * static_cast<int64_t>(step))) {
            raise_index_out_of_range();
            return 0;
        }
    }
    // Reversing [1, 2, 3] onto itself (start 2, step -1) gives [3, 2, 1] from copies; read in
    // place, the last step would fetch the 1 already written and give [1, 2, 1].
    std::vector<GenericItem> copies = copy_generic_items(from->items); // the source may be the array itself
    // With decline_after 2 and count 5, two elements are written and the result is 0; a limit at
    // or above the count changes nothing.
    const int64_t written = self.decline_after < 0 ? count : std::min<int64_t>(self.decline_after, count);
    // Old elements are held until the function returns, so whatever their release sets off meets
    // the finished array and its new version.
    ReleasedItems<GenericItem> released; // dropped after the change
    for (int64_t k = 0; k < written; ++k) {
        released.replace(self.items[start + k * static_cast<int64_t>(step)], std::move(copies[k]));
    }
    // An empty assignment succeeds without a new version, so running enumerators stay valid.
    if (written > 0) {
        self.changed();
    }
    return written == count ? 1 : 0;
}

} // namespace generic_array

} // namespace zstandin
