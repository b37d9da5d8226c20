// Calls of the module's reverse entries, through which the managed side calls
// a member of a Python implementation of an interface.  Each entry takes the
// implementation (borrowed), its arguments and last a slot record the caller
// provides zeroed and releases after the call, whatever the answer: results
// an entry hands back may point into the objects kept there.
//
//     ReverseCall<3> call(reverse::kImageLoaderLoad);
//     void *image = nullptr;
//     call(implementation, new_handle(container), new_handle(options), &image);
//     std::shared_ptr<ManagedObject> loaded = object_behind(image); // before `call` goes
#ifndef ZORVIK_STANDIN_RUNTIME_REVERSE_CALL_H
#define ZORVIK_STANDIN_RUNTIME_REVERSE_CALL_H

#include <cstddef>
#include <cstdint>

#include "host/managed_abi.h"

namespace zstandin {

// Positions of the entries the stand-in calls in the module's table.
namespace reverse {
inline constexpr int kImageCreatorCreate = 19;
inline constexpr int kCreatorDescriptorCanCreate = 20;
inline constexpr int kCreatorDescriptorCreateInstance = 21;
inline constexpr int kCreatorDescriptorSupportedFormat = 22;
inline constexpr int kImageDescriptorSupportedFormat = 23;
inline constexpr int kImageExporterExport = 24;
inline constexpr int kImageExporterExportBounds = 25;
inline constexpr int kExporterDescriptorCanExport = 26;
inline constexpr int kExporterDescriptorCreateInstance = 27;
inline constexpr int kExporterDescriptorSupportedFormat = 28;
inline constexpr int kImageLoaderLoad = 29;
inline constexpr int kLoaderDescriptorCanLoad = 30;
inline constexpr int kLoaderDescriptorCreateInstance = 31;
inline constexpr int kLoaderDescriptorSupportedFormat = 32;
inline constexpr int kRawDataLoaderProcess = 57;
inline constexpr int kRawDataLoaderProcessWithOptions = 58;
inline constexpr int kGifBlockSave = 98;
inline constexpr int kGifLoaderDescriptorCanLoad = 99;
inline constexpr int kGifLoaderDescriptorLoad = 100;
inline constexpr int kFrameGetLeft = 105;
inline constexpr int kFrameGetTop = 107;
inline constexpr int kFrameGetDuration = 109;
} // namespace reverse

// The entry at `position`; throws ManagedFault when the module registered no
// table or nothing there, so that no call ever jumps through a null entry.
void *reverse_entry(int position);
// Drops every object an entry stored, through the object primitives (as a
// destructor does: python_refs.h).
void release_slots(PyObject **slots, size_t count);
// Throws the managed exception of a failed entry: the pending Python
// exception's text as Zorvik.Tiblor.Interop.PythonException.
[[noreturn]] void throw_python_failure();

// One call of the entry at a position with N slots; the slots are released
// when the call object goes.  The entry is looked up first, so that no
// argument is made for a call that cannot happen.
template <size_t N> class ReverseCall {
  public:
    explicit ReverseCall(int position) : entry_(reverse_entry(position)) {}
    ReverseCall(const ReverseCall &) = delete;
    ReverseCall &operator=(const ReverseCall &) = delete;
    ~ReverseCall() { release_slots(slots_, N); }

    // Throws ManagedFault for a missing entry, the Python failure of an
    // entry that answered 0.
    template <typename... Args> void operator()(PyObject *implementation, Args... args) {
        using Entry = int32_t (*)(PyObject *, Args..., PyObject **);
        if (reinterpret_cast<Entry>(entry_)(implementation, args..., slots_) == 0) {
            throw_python_failure();
        }
    }

  private:
    void *entry_;
    PyObject *slots_[N] = {};
};

} // namespace zstandin

#endif
