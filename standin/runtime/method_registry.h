// The managed classes the stand-in runtime knows: static methods keyed by
// assembly, full class name and method name.  Sources register whole tables
// while the library loads; the lookup map is built at the first binding
// request, with hand-written entries winning over generated ones whatever the
// order the tables were registered in.
#ifndef ZORVIK_STANDIN_RUNTIME_METHOD_REGISTRY_H
#define ZORVIK_STANDIN_RUNTIME_METHOD_REGISTRY_H

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "host/managed_abi.h"
#include "standin/runtime/entry_boundary.h"

namespace zstandin {

struct MethodEntry {
    const char *class_name;
    const char *method;
    EntryAddress function;
};

enum class MethodOrigin { generated, hand_written };

struct MethodTable {
    const char *assembly;
    MethodOrigin origin;
    const MethodEntry *entries;
    size_t count;
};

// The table of a source's hand-written entries of the runtime's assembly
// (a C array or a std::array of MethodEntry).
template <typename Entries> constexpr MethodTable hand_written(const Entries &entries) {
    return {ZORVIK_ASSEMBLY_NAME, MethodOrigin::hand_written, std::data(entries), std::size(entries)};
}

// Binding failures, as the managed side reports them.
constexpr int32_t kMethodNotFound = -2146233069;
constexpr int32_t kClassNotFound = -2146233054;
constexpr int32_t kAssemblyNotFound = -2147024894;
constexpr int32_t kInvalidBindingArgument = -2147024809;

// Registers a table at load time: define one as a namespace-scope object next
// to its table.  The table and the texts it points to must live for the
// whole process.  The registrars are linked in place: the library's load
// allocates nothing for them (load_steps.h says why).
class MethodTableRegistrar {
  public:
    explicit MethodTableRegistrar(const MethodTable &table) noexcept;
    MethodTableRegistrar(const MethodTableRegistrar &) = delete;
    MethodTableRegistrar &operator=(const MethodTableRegistrar &) = delete;

    const MethodTable table;
    const MethodTableRegistrar *next = nullptr; // the one registered after it
};

// 0 with *function set when the method is known, else one of the failures
// above (*function untouched).
int32_t find_managed_method(const char *assembly, const char *class_name, const char *method, void **function);
// The same for a hand-written method only (a generated one: kMethodNotFound).
int32_t find_hand_written_method(const char *assembly, const char *class_name, const char *method, void **function);
// The generated entry of the class and name of the hand-written entry
// `function` (registered under one name), which that entry replaces; null
// for none.
void *replaced_generated_method(const void *function);

} // namespace zstandin

// An entry whose C++ function carries the managed method's own name, so that
// the table and the call log (see ManagedCall) share one spelling.
#define ZSTANDIN_METHOD(class_name, fn)                                                                            \
    ::zstandin::MethodEntry { class_name, #fn, ::zstandin::entry_address<&fn> }

#endif
