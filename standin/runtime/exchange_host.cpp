// The exchange service "Zorvik.Tiblor.Interop.ExchangeHost": the module's
// registrations, the start of the services and the release of handles.
#include "host/managed_abi.h"
#include "standin/runtime/domain.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/method_registry.h"
#include "standin/runtime/registrations.h"

namespace zstandin {

namespace {

constexpr const char *kClass = ZORVIK_EXCHANGE_CLASS;

// Callbacks are function pointers and tables are object pointers; the order log takes both as one
// untyped address.
template <typename T> const void *as_pointer(T value) { return reinterpret_cast<const void *>(value); }

// Every Set* method stores what it is given and notes the call in order.
template <typename T> int32_t store_registration(const char *method, T Registrations::*slot, T value) {
    // The setter passes its own __func__ as the method, since __func__ in here would name this
    // helper for all of them.
    ManagedCall call(kClass, method);
    // An intercepted call answers 0 before anything is stored, so the slot keeps its former value
    // and the order log gets no entry.
    if (call.intercepted()) {
        return 0;
    }
    Registrations &r = registrations();
    // Only the pointer is kept, so a table must outlive its use. Setting a slot again replaces the
    // pointer.
    r.*slot = value;
    r.order.add({method, as_pointer(value)});
    return 1;
}

// Ignores its argument and answers 0; the call object is still made, as in the other entries.
int32_t GetTypeName(void *) {
    ManagedCall call(kClass, __func__);
    return 0;
}

int32_t SetExceptionCallback(on_clr_exception_fn callback) {
    return store_registration(__func__, &Registrations::exception_callback, callback);
}

int32_t SetCatchAndClearErrorCallback(catch_and_clear_error_fn callback) {
    return store_registration(__func__, &Registrations::catch_and_clear_error, callback);
}

int32_t SetU16StrBuilderCallback(u16_buffer_builder_fn callback) {
    return store_registration(__func__, &Registrations::u16_builder, callback);
}

int32_t SetPyStrBuilderCallback(py_str_builder_fn callback) {
    return store_registration(__func__, &Registrations::str_builder, callback);
}

// Has the same callback type as SetPyStrBuilderCallback, so the compiler would accept the wrong
// slot here; the two are kept apart only by the member named.
int32_t SetPyUnraisableStrBuilderCallback(py_str_builder_fn callback) {
    return store_registration(__func__, &Registrations::unraisable_str_builder, callback);
}

int32_t SetPyBytesBuilderCallback(py_bytes_builder_fn callback) {
    return store_registration(__func__, &Registrations::bytes_builder, callback);
}

int32_t SetPyObjApiCallbacks(void *const *table) {
    return store_registration(__func__, &Registrations::object_api, table);
}

// One level deeper than the object table: an array of tables. SetPyGenericCallbacks takes the same
// type but fills another slot.
int32_t SetPyStaticCallbacks(void *const *const *tables) {
    return store_registration(__func__, &Registrations::static_tables, tables);
}

int32_t SetPyGenericCallbacks(void *const *const *tables) {
    return store_registration(__func__, &Registrations::generic_tables, tables);
}

int32_t SetPyToCsReglTpFx(void *const *table) {
    return store_registration(__func__, &Registrations::reverse_entries, table);
}

// Both release slots of the module (reference objects and boxed values) are
// bound to this one method.
void FreeInstance(void *handle) {
    // Unlike the setters, this does not ask whether the call was intercepted; it hands the handle
    // to the call object's release.
    ManagedCall call(kClass, __func__);
    call.release(handle);
}

// Answers 1 only when the exit watch is in place; an interception or a failed watch answers 0 and
// leaves services_started untouched.
int32_t InitServices() {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return 0;
    }
    if (!watch_process_exit()) {
        return 0;
    }
    registrations().services_started = true;
    return 1;
}

// Answers null whatever it is given.
void *BoxStcTarget(void *) {
    ManagedCall call(kClass, __func__);
    return nullptr;
}

// The functions have internal linkage, so this table is how they are reached: a new entry needs a
// row here.
const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, GetTypeName),
    ZSTANDIN_METHOD(kClass, SetExceptionCallback),
    ZSTANDIN_METHOD(kClass, SetCatchAndClearErrorCallback),
    ZSTANDIN_METHOD(kClass, SetU16StrBuilderCallback),
    ZSTANDIN_METHOD(kClass, SetPyStrBuilderCallback),
    ZSTANDIN_METHOD(kClass, SetPyUnraisableStrBuilderCallback),
    ZSTANDIN_METHOD(kClass, SetPyBytesBuilderCallback),
    ZSTANDIN_METHOD(kClass, SetPyObjApiCallbacks),
    ZSTANDIN_METHOD(kClass, SetPyStaticCallbacks),
    ZSTANDIN_METHOD(kClass, SetPyGenericCallbacks),
    ZSTANDIN_METHOD(kClass, SetPyToCsReglTpFx),
    ZSTANDIN_METHOD(kClass, FreeInstance),
    ZSTANDIN_METHOD(kClass, InitServices),
    ZSTANDIN_METHOD(kClass, BoxStcTarget),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
