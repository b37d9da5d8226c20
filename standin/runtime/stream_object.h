// Managed streams of the stand-in: what the entries of the managed stream
// class act on.  An operation that fails throws a StreamFault, which the
// entry raises as the managed exception; every stream keeps a log of the
// last operations asked of it, with their arguments, for tests to read.
#ifndef ZORVIK_STANDIN_RUNTIME_STREAM_OBJECT_H
#define ZORVIK_STANDIN_RUNTIME_STREAM_OBJECT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "standin/runtime/bounded_log.h"
#include "standin/runtime/managed_fault.h"
#include "standin/runtime/managed_object.h"

namespace zstandin {

using StreamFault = ManagedFault;

class StreamObject : public ManagedObject {
  public:
    virtual bool can_read() = 0;
    virtual bool can_seek() = 0;
    virtual bool can_write() = 0;
    virtual int64_t length() = 0;
    virtual int64_t position() = 0;
    virtual void close() = 0;
    virtual void flush() = 0;
    // The count stored, 0 at the end.
    virtual int32_t read(uint8_t *destination, int32_t count) = 0;
    virtual int64_t seek(int64_t offset, int32_t origin) = 0;
    // Cuts (or extends) to `size`, or to the position when `at_position`;
    // the resulting length.
    virtual int64_t set_length(bool at_position, int64_t size) = 0;
    // Writes all `count` bytes.
    virtual void write(const uint8_t *source, int32_t count) = 0;
    // The byte, or -1 at the end.
    virtual int32_t read_byte();
    virtual void write_byte(uint8_t value);

    // Disposal closes the stream.
    void dispose() override;
    bool is_disposed() const override { return disposed_; }

    // The log keeps the last kLogLines operations only: a stream lent to an
    // export of a million writes holds no more than one lent for a few.
    static constexpr size_t kLogLines = 256;
    void note(std::string operation) { log_.add(std::move(operation)); }
    // The operations kept, oldest first, one a line.
    std::string log() const;
    void clear_log() { log_.clear(); }

  private:
    BoundedLog<std::string> log_{kLogLines};
    bool disposed_ = false;
};

// How the stand-in's readers of a stream read it, as a managed reader reads
// through a buffer of its own size: each read asks for at most twice what
// the last one stored (kFirstRead bytes first, never more than kMostRead),
// not for the whole count still wanted.  A Python file object is lent a view
// of every count asked for and may fill only part of it: asking for the
// whole rest after each part would cost the square of the size.
class StreamReader {
  public:
    static constexpr size_t kFirstRead = 4096;
    static constexpr size_t kMostRead = 81920;

    explicit StreamReader(StreamObject &stream) : stream_(stream) {}
    // The count the next read asks for while `wanted` bytes are wanted.
    size_t asking(size_t wanted) const { return wanted < ask_ ? wanted : ask_; }
    // One read of asking(count) bytes (count > 0) into `destination`: the
    // count stored, 0 at the end.
    size_t read_some(uint8_t *destination, size_t count);
    // Reads until `count` bytes are stored or the stream ends: the count
    // stored.
    size_t read_up_to(uint8_t *destination, size_t count);

  private:
    StreamObject &stream_;
    size_t ask_ = kFirstRead;
};

// The faults of the managed stream classes.
[[noreturn]] void throw_not_supported(const char *what); // "Stream does not support <what>."
[[noreturn]] void throw_closed();                        // System.ObjectDisposedException
[[noreturn]] void throw_io(const std::string &message);   // System.IO.IOException

} // namespace zstandin

#endif
