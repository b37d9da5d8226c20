#include "siblings/managed_handle.h"

#include <dlfcn.h>

#include "host/managed_abi.h"

namespace zorvik::siblings {
namespace {

#if defined(__APPLE__)
constexpr char kBridgeLibrary[] = "libzorvik.embed.coreclrwrap.dylib";
#else
constexpr char kBridgeLibrary[] = "libzorvik.embed.coreclrwrap.so";
#endif

exh_free_instance_fn free_instance = nullptr;

// Looks for the bridge among the loaded libraries only (it is found by its
// soname, wherever it was loaded from).  On success the library reference
// taken here is kept, so that the bound method cannot go away.
exh_free_instance_fn bind_free_instance()
{
    void *bridge = dlopen(kBridgeLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (bridge == nullptr) {
        dlerror();  // leave no stale message for other users of dlerror
        return nullptr;
    }
    auto create_delegate = reinterpret_cast<coreclr_wrap_create_delegate_fn>(
        dlsym(bridge, "coreclr_wrap_create_delegate"));
    void *method = nullptr;
    if (create_delegate == nullptr ||
        create_delegate(ZORVIK_ASSEMBLY_NAME, ZORVIK_EXCHANGE_CLASS, "FreeInstance",
                        &method) != 0 ||
        method == nullptr) {
        dlclose(bridge);
        dlerror();
        return nullptr;
    }
    return reinterpret_cast<exh_free_instance_fn>(method);
}

}  // namespace

void release_handle(void *handle)
{
    if (handle == nullptr) {
        return;
    }
    // A failed binding is tried again at the next release: the runtime may
    // have come up in between.
    if (free_instance == nullptr) {
        free_instance = bind_free_instance();
    }
    if (free_instance != nullptr) {
        free_instance(handle);
    }
}

PyObject *repr_with_handle(PyObject *self, const void *handle)
{
    // %p of a null pointer is not portable, so it gets words of its own.
    if (handle == nullptr) {
        return PyUnicode_FromFormat("<%s object at %p, no handle>", Py_TYPE(self)->tp_name, self);
    }
    return PyUnicode_FromFormat("<%s object at %p, handle %p>", Py_TYPE(self)->tp_name, self,
                                handle);
}

}  // namespace zorvik::siblings
