#include "protocols/rawio_read_lending.h"

#include <algorithm>

namespace {

// One read that stored bytes: the file object, where the bytes it stored
// end, which is where a caller coming back for the rest asks next, and
// whether it stored all it was asked.  Addresses only, never followed: a
// match with a dead file object's only lends less.
struct LastRead {
    const PyObject *file;
    const uint8_t *next;
    int32_t stored;
    bool whole;
};

// A few, so that reads of one file object inside another's `readinto` keep
// theirs.  Plain `__thread` data: no initialiser, no destructor.
constexpr int kRemembered = 4;
__thread LastRead t_reads[kRemembered];
__thread int t_oldest = 0;

LastRead *continued(const PyObject *file, const uint8_t *data) {
    for (LastRead &read : t_reads) {
        if (read.file == file && read.next == data) {
            return &read;
        }
    }
    return nullptr;
}

} // namespace

int32_t fn_rawio_read_lent_count(PyObject *file, const uint8_t *data, int32_t count) {
    const LastRead *last = continued(file, data);
    // After a whole answer the caller asks afresh; after a short one, a
    // file object giving all it is lent doubles its lending a call, and
    // one that answers short again costs no more than twice what it gave.
    return last == nullptr || last->whole ? count
                                          : static_cast<int32_t>(std::min<int64_t>(count, int64_t{last->stored} * 2));
}

void fn_rawio_read_done(PyObject *file, const uint8_t *data, int32_t count, int32_t stored) {
    LastRead *read = continued(file, data);
    if (stored <= 0) {
        if (read != nullptr) {
            *read = LastRead{};
        }
        return;
    }
    if (read == nullptr) {
        read = &t_reads[t_oldest];
        t_oldest = (t_oldest + 1) % kRemembered;
    }
    *read = LastRead{file, data + stored, stored, stored >= count};
}
