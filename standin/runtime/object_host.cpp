/*
 * Answers questions about an object known only by its handle: its text, hash, equality and type,
 * and its disposal. Each entry opens a ManagedCall under its own name and resolves the handle
 * through call.instance, and an unresolved handle ends the call with 0. Text and types go out
 * through a pointer, with 1 returned as the sign that it was written; hash and comparison results
 * are the return value itself. The table at the end registers the entries, and the one piece of
 * state kept here counts disposals.
 */
#include "standin/runtime/object_host.h"

#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/py_text.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

namespace {

constexpr const char *kClass = ZORVIK_OBJECT_CLASS;

// Goes up for each Dispose that found its object and is never reset, so a reader compares two
// readings.
int64_t g_dispose_calls = 0;

// The "Obj" and "Stc" forms of a method differ only in the kind of handle the
// module passes; the stand-in treats both alike.

int32_t to_string_of(const char *method, const void *handle, PyObject **out_str) {
    ManagedCall call(kClass, method);
    std::shared_ptr<ManagedObject> self = call.instance(handle);
    if (!self) {
        return 0;
    }
    PyObject *text = new_py_str(self->to_string());
    // On failure out_str is left unwritten, so a caller may read it only after a 1.
    if (text == nullptr) {
        return 0;
    }
    *out_str = text;
    return 1;
}

// The result is the hash and not a success flag: 0 may mean that the handle did not resolve.
int32_t hash_of(const char *method, const void *handle) {
    ManagedCall call(kClass, method);
    std::shared_ptr<ManagedObject> self = call.instance(handle);
    return self ? self->hash_code() : 0;
}

// Must hold before a value is used as a handle; a null argument counts as no handle.
bool is_handle_kind(const VariantArg *arg) { return arg != nullptr && (arg->kind == 0 || arg->kind == 1); }

int32_t equals_of(const char *method, const void *handle, const VariantArg *other) {
    ManagedCall call(kClass, method);
    std::shared_ptr<ManagedObject> self = call.instance(handle);
    if (!self || !is_handle_kind(other) || other->value == nullptr) {
        return 0; // a Python object is never equal to a managed one
    }
    std::shared_ptr<ManagedObject> that = call.instance(other->value);
    return that && self->equals(*that) ? 1 : 0;
}

int32_t type_of(const char *method, const void *handle, void **out_type_handle) {
    ManagedCall call(kClass, method);
    std::shared_ptr<ManagedObject> self = call.instance(handle);
    if (!self) {
        return 0;
    }
    *out_type_handle = handles().add(self->runtime_type());
    return 1;
}

int32_t ToStringOfObj(void *handle, PyObject **out_str) { return to_string_of(__func__, handle, out_str); }

int32_t ToStringOfStc(void *handle, PyObject **out_str) { return to_string_of(__func__, handle, out_str); }

int32_t GetHashOfObj(void *handle) { return hash_of(__func__, handle); }

int32_t GetHashOfStc(void *handle) { return hash_of(__func__, handle); }

int32_t IsEqualsOfObj(void *handle, const VariantArg *other) { return equals_of(__func__, handle, other); }

int32_t IsEqualsOfStc(void *handle, const VariantArg *other) { return equals_of(__func__, handle, other); }

int32_t IsTypeOf(void *type_handle, const VariantArg *obj) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<ManagedObject> type_object = call.instance(type_handle);
    // A failed lookup leaves a null pointer, which dynamic_cast passes through, so the one null
    // test below covers both that and a handle to something other than a type. The pointer is
    // borrowed: type_object has to outlive it.
    auto *type = dynamic_cast<const RuntimeType *>(type_object.get());
    if (type == nullptr || !is_handle_kind(obj) || obj->value == nullptr) {
        return 0;
    }
    std::shared_ptr<ManagedObject> self = call.instance(obj->value);
    return self && self->runtime_type()->derives_from(*type) ? 1 : 0;
}

int32_t GetTypeName(const VariantArg *obj, PyObject **out_str) {
    ManagedCall call(kClass, __func__);
    if (!is_handle_kind(obj)) {
        return 0; // only managed objects have a managed type here
    }
    std::shared_ptr<ManagedObject> self = call.instance(obj->value);
    if (!self) {
        return 0;
    }
    PyObject *name = new_py_str(self->runtime_type()->full_name());
    if (name == nullptr) {
        return 0;
    }
    *out_str = name;
    return 1;
}

int32_t GetObjType(void *handle, void **out_type_handle) { return type_of(__func__, handle, out_type_handle); }

int32_t GetStcType(void *handle, void **out_type_handle) { return type_of(__func__, handle, out_type_handle); }

int32_t Dispose(void *handle) {
    ManagedCall call(kClass, __func__);
    std::shared_ptr<ManagedObject> self = call.instance(handle);
    if (!self) {
        return 0;
    }
    // Counted before dispose() runs and once per call, so disposing of the same object twice adds
    // two while its handle still resolves.
    ++g_dispose_calls;
    self->dispose();
    return 1;
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ToStringOfObj), ZSTANDIN_METHOD(kClass, ToStringOfStc),
    ZSTANDIN_METHOD(kClass, GetHashOfObj),  ZSTANDIN_METHOD(kClass, GetHashOfStc),
    ZSTANDIN_METHOD(kClass, IsEqualsOfObj), ZSTANDIN_METHOD(kClass, IsEqualsOfStc),
    ZSTANDIN_METHOD(kClass, IsTypeOf),      ZSTANDIN_METHOD(kClass, GetTypeName),
    ZSTANDIN_METHOD(kClass, GetObjType),    ZSTANDIN_METHOD(kClass, GetStcType),
    ZSTANDIN_METHOD(kClass, Dispose),
};

// Its constructor runs during static initialisation, in order of definition, so the table has to
// stand above it.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

int64_t dispose_call_count() { return g_dispose_calls; }

} // namespace zstandin
