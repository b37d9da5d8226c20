#include "standin/runtime/stream_argument.h"

#include <string>

#include "standin/runtime/python_refs.h"
#include "standin/runtime/runtime_type.h"
#include "standin/runtime/stream_python.h"

namespace zstandin {

namespace {

constexpr uint32_t kHandleKinds = 1, kLentObject = 2;

[[noreturn]] void throw_not_stream(const std::string &type_name) {
    throw ManagedFault{"System.InvalidCastException",
                       "Unable to cast object of type '" + type_name + "' to type 'System.IO.Stream'."};
}

} // namespace

std::shared_ptr<StreamObject> stream_argument(const ManagedCall &call, const VariantArg *arg, const char *parameter) {
    if (arg->kind == kLentObject && arg->value != nullptr) {
        std::optional<PyRef> file = PyRef::take(static_cast<PyObject *>(arg->value));
        if (!file) {
            throw ManagedFault{"System.InvalidOperationException", "The object primitives are not registered."};
        }
        return std::make_shared<PythonFileStream>(std::move(*file));
    }
    if (arg->kind > kHandleKinds) {
        throw_not_stream("Zorvik.Tiblor.Interop.PythonObject");
    }
    if (arg->value == nullptr) {
        throw ManagedFault{"System.ArgumentNullException",
                           std::string("Value cannot be null. (Parameter '") + parameter + "')"};
    }
    std::shared_ptr<ManagedObject> object = call.instance(arg->value);
    if (!object) {
        throw AlreadyRaised{};
    }
    auto stream = std::dynamic_pointer_cast<StreamObject>(object);
    if (!stream) {
        throw_not_stream(object->runtime_type()->full_name());
    }
    return stream;
}

} // namespace zstandin
