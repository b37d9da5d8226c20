#include "standin/runtime/reverse_driver.h"

#include <cstring>
#include <exception>
#include <string>

#include "standin/common/export.h"
#include "standin/control_api.h"
#include "standin/runtime/control_boundary.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_refs.h"
#include "standin/runtime/python_sequence_errors.h"
#include "standin/runtime/registrations.h"
#include "standin/runtime/text_out.h"

namespace zstandin {

namespace {

// Slots past the record the entry may use; an entry that writes there has
// overrun what the catalogue sized for it.
constexpr size_t kGuardSlots = 2;
constexpr size_t kMaxSlots = 32;
PyObject *const kGuard = reinterpret_cast<PyObject *>(uintptr_t{0x5A5A5A5A});

enum : int32_t { kFailed = 0, kNoEntry = -1, kWrongWords = -2, kOverrun = -3 };

} // namespace

int32_t reverse_position_named(const char *name) {
    for (int32_t i = 0; i < ZORVIK_REVERSE_ENTRY_COUNT; ++i) {
        if (std::strcmp(kReverseSignatures[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

int32_t call_reverse_position(int32_t position, PyObject *impl, const uint64_t *words, int32_t word_count,
                              void *result, size_t result_size, std::string *failure,
                              const ReverseResultReader &read) {
    if (position < 0 || position >= ZORVIK_REVERSE_ENTRY_COUNT || registrations().reverse_entries == nullptr) {
        return kNoEntry;
    }
    const ReverseSignature &signature = kReverseSignatures[position];
    void *entry = registrations().reverse_entries[position];
    if (entry == nullptr) {
        return kNoEntry;
    }
    if (word_count != signature.words) {
        return kWrongWords;
    }
    PyObject *slots[kMaxSlots + kGuardSlots];
    size_t slot_count = signature.slots;
    for (size_t i = 0; i < slot_count + kGuardSlots; ++i) {
        slots[i] = i < slot_count ? nullptr : kGuard;
    }
    alignas(16) unsigned char storage[32] = {};
    int answer = signature.call(entry, impl, words, storage, slots);
    std::memcpy(result, storage, result_size < sizeof storage ? result_size : sizeof storage);
    std::exception_ptr fault; // memory that ran out: thrown once the slots are released
    try {
        if (answer == 0) {
            *failure = take_python_failure_text();
        } else if (answer == 1 && read) {
            read(storage);
        }
    } catch (...) {
        pass_on_thread_end();
        fault = std::current_exception();
    }
    // As if the entry's Python code ran on: what waits goes (python_refs.h).
    release_after_python();
    bool overrun = slots[slot_count] != kGuard || slots[slot_count + 1] != kGuard;
    for (size_t i = 0; i < slot_count; ++i) {
        std::optional<PyRef> dropped = PyRef::adopt(slots[i]);
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
    return overrun ? kOverrun : answer;
}

void call_python_member(const char *name, PyObject *impl, const uint64_t *words, void *result, size_t result_size) {
    int32_t position = reverse_position_named(name);
    std::string failure = "no reverse entry " + std::string(name);
    int32_t answer = position < 0 ? kNoEntry
                                  : call_reverse_position(position, impl, words, kReverseSignatures[position].words,
                                                          result, result_size, &failure);
    if (answer != 1) {
        throw ManagedFault{"Zorvik.Tiblor.Interop.PythonException", failure};
    }
}

} // namespace zstandin

using namespace zstandin;

// The entry's answer (1 or 0), or kNoEntry / kWrongWords / kOverrun.  The
// result storage is copied into `result` (up to `result_size` bytes) before
// the slot record is released; on 0 the Python error's text goes to `text`.
ZSTANDIN_EXPORT int32_t zstandin_reverse_call(int32_t position, void *impl_object, const uint64_t *words,
                                              int32_t word_count, void *result, int32_t result_size, char *text,
                                              int32_t text_size) {
    return controlled([&] {
               std::string failure;
               int32_t answer = call_reverse_position(position, static_cast<PyObject *>(impl_object), words,
                                                      word_count, result, static_cast<size_t>(result_size), &failure);
               if (answer == 0) {
                   copy_text_out(failure, text, text_size);
               }
               return answer;
           })
        .value_or(kFailed);
}

// The array read on 1, while the slot record still holds the entry's objects.
ZSTANDIN_EXPORT int32_t zstandin_reverse_call_array(int32_t position, void *impl_object, const uint64_t *words,
                                                    int32_t word_count, const char *code, void **array, char *text,
                                                    int32_t text_size) {
    *array = nullptr;
    return controlled([&] {
               std::string failure;
               VariantArg copied{};
               int32_t answer = call_reverse_position(
                   position, static_cast<PyObject *>(impl_object), words, word_count, &copied, sizeof copied,
                   &failure, [&](const void *storage) {
                       ManagedCall call("Zorvik.Standin.ReverseDriver", "ReadArray");
                       std::optional<std::shared_ptr<ManagedObject>> read =
                           generic_array_value(call, static_cast<const VariantArg *>(storage), code);
                       if (read && *read) {
                           *array = handles().add(*read);
                       }
                   });
               if (answer == 0) {
                   copy_text_out(failure, text, text_size);
               }
               return answer;
           })
        .value_or(kFailed);
}

// A handle of the caller's own, taken on 1 while the slot record still holds
// the object whose handle the entry wrote: that handle goes with the record.
ZSTANDIN_EXPORT int32_t zstandin_reverse_call_handle(int32_t position, void *impl_object, const uint64_t *words,
                                                     int32_t word_count, void **handle, char *text,
                                                     int32_t text_size) {
    *handle = nullptr;
    return controlled([&] {
               std::string failure;
               void *lent = nullptr;
               int32_t answer = call_reverse_position(
                   position, static_cast<PyObject *>(impl_object), words, word_count, &lent, sizeof lent, &failure,
                   [&](const void *storage) {
                       HandleState state;
                       std::shared_ptr<ManagedObject> object =
                           handles().find(*static_cast<void *const *>(storage), state);
                       if (object) {
                           *handle = handles().add(object);
                       }
                   });
               if (answer == 0) {
                   copy_text_out(failure, text, text_size);
               }
               return answer;
           })
        .value_or(kFailed);
}

// "name TAB params TAB result TAB words TAB slots" of a position; the full
// length.
ZSTANDIN_EXPORT int32_t zstandin_reverse_signature(int32_t position, char *buffer, int32_t size) {
    if (position < 0 || position >= ZORVIK_REVERSE_ENTRY_COUNT) {
        return -1;
    }
    const ReverseSignature &signature = kReverseSignatures[position];
    return guarded([&] {
               std::string text = std::string(signature.name) + "\t" + signature.params + "\t" + signature.result +
                                  "\t" + std::to_string(signature.words) + "\t" + std::to_string(signature.slots);
               return static_cast<int32_t>(copy_text_out(text, buffer, size));
           })
        .value_or(-1);
}
