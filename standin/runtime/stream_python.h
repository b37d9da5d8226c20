// A managed stream over a Python file object that the module handed over
// (a VariantArg of kind 2): the managed side drives the file object through
// the raw I/O callbacks the module registered (table 7 of its static
// tables), as the managed side does.  A failure answer of a callback leaves a
// Python exception pending; the stream takes it as text through the
// registered catch-and-clear callback and throws it as
// Zorvik.Tiblor.Interop.PythonException.  Each call runs Python code, which
// may drop every other holder of the stream (dispose of the image it is the
// source of): a caller holds it by a shared pointer of its own for the call.
#ifndef ZORVIK_STANDIN_RUNTIME_STREAM_PYTHON_H
#define ZORVIK_STANDIN_RUNTIME_STREAM_PYTHON_H

#include "standin/runtime/python_refs.h"
#include "standin/runtime/stream_object.h"

namespace zstandin {

class PythonFileStream : public StreamObject {
  public:
    // Keeps its own reference to the file object.
    explicit PythonFileStream(PyRef file) : file_(std::move(file)) {}

    std::shared_ptr<RuntimeType> runtime_type() const override;
    bool can_read() override;
    bool can_seek() override;
    bool can_write() override;
    int64_t length() override;
    int64_t position() override;
    void close() override;
    void flush() override;
    int32_t read(uint8_t *destination, int32_t count) override;
    int64_t seek(int64_t offset, int32_t origin) override;
    int64_t set_length(bool at_position, int64_t size) override;
    void write(const uint8_t *source, int32_t count) override;
    int32_t read_byte() override;
    void write_byte(uint8_t value) override;

  private:
    bool capability(int position);
    PyRef file_;
};

} // namespace zstandin

#endif
