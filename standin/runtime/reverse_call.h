// Calls of the module's reverse entries, through which the managed side calls
// a member of a Python implementation of an interface.  Each entry takes the
// implementation (borrowed), its arguments and last a slot record the caller
// provides zeroed and releases after the call, whatever the answer: results
// an entry hands back may point into the objects kept there.  The handles
// and references an entry takes over are made through the call object, which
// owns them until the entry is called: an argument that cannot be made
// (memory runs out) loses none made before it.
//
//     ReverseCall<3> call(reverse::kImageLoaderLoad);
//     void *image = nullptr;
//     call(implementation, call.hand_over(container), call.hand_over(options), &image);
//     std::shared_ptr<ManagedObject> loaded = object_behind(image); // before `call` goes
#ifndef ZORVIK_STANDIN_RUNTIME_REVERSE_CALL_H
#define ZORVIK_STANDIN_RUNTIME_REVERSE_CALL_H

#include <cstddef>
#include <cstdint>

#include "host/managed_abi.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/python_refs.h"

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
// Releases handles no entry took.
void release_handles(void **handles, size_t count);
// Throws ManagedFault: a call was handed more than it has room for.
[[noreturn]] void throw_too_many_handed_over();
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
    ~ReverseCall() {
        release_handles(handles_, handle_count_);
        release_slots(references_, reference_count_);
        release_slots(slots_, N);
    }

    // A new handle of `object` for the entry to take over (null for null).
    void *hand_over(const std::shared_ptr<ManagedObject> &object) {
        if (!object) {
            return nullptr;
        }
        if (handle_count_ == N) {
            throw_too_many_handed_over();
        }
        handles_[handle_count_] = handles().add(object);
        return handles_[handle_count_++];
    }
    // A new reference (`made` by the caller) for the entry to take over.
    PyObject *hand_over(PyObject *made) {
        if (reference_count_ == N) {
            release_slots(&made, 1);
            throw_too_many_handed_over();
        }
        return references_[reference_count_++] = made;
    }

    // Throws ManagedFault for a missing entry, the Python failure of an
    // entry that answered 0.  The entry takes what was handed over, whatever
    // it answers.
    template <typename... Args> void operator()(PyObject *implementation, Args... args) {
        using Entry = int32_t (*)(PyObject *, Args..., PyObject **);
        handle_count_ = 0;
        reference_count_ = 0;
        if (reinterpret_cast<Entry>(entry_)(implementation, args..., slots_) == 0) {
            throw_python_failure();
        }
        // As if the entry's Python code ran on: what waits goes (python_refs.h).
        release_after_python();
    }

  private:
    void *entry_;
    PyObject *slots_[N] = {};
    // What was handed over, until the entry is called.
    void *handles_[N] = {};
    size_t handle_count_ = 0;
    PyObject *references_[N] = {};
    size_t reference_count_ = 0;
};

} // namespace zstandin

#endif
