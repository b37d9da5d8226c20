"""zorvik.taloran: BytesAsStream, a stream of bytes held in memory.

A BytesAsStream can stand wherever a managed member takes a stream.  It is a
file object of its own, outside the io class hierarchy, and behaves like
io.BytesIO for the operations it offers.
"""

import operator

__all__ = ["BytesAsStream"]


def _limit(size):
    """The size argument of read and readline: a negative count or None
    means everything; -1 stands for that."""
    if size is None:
        return -1
    try:
        return operator.index(size)
    except TypeError:
        raise TypeError("argument should be integer or None, not %r"
                        % type(size).__name__) from None


class BytesAsStream:
    """BytesAsStream(initial_bytes=b'')

    A readable, writable and seekable stream over a growable buffer of
    bytes, starting with a copy of initial_bytes and positioned at 0."""

    __slots__ = ("_buffer", "_position")

    def __init__(self, initial_bytes=b""):
        # None marks the stream closed; the buffer is always a private copy.
        self._buffer = bytearray()
        self._position = 0
        if initial_bytes is not None:
            with memoryview(initial_bytes) as view:
                self._buffer[:] = view

    def _open_buffer(self):
        if self._buffer is None:
            raise ValueError("I/O operation on closed file.")
        return self._buffer

    @property
    def closed(self):
        """True once the stream is closed."""
        return self._buffer is None

    def close(self):
        """Release the buffer.  Closing again does nothing."""
        self._buffer = None

    def flush(self):
        """Nothing is held back: only checks that the stream is open."""
        self._open_buffer()

    def readable(self):
        self._open_buffer()
        return True

    def writable(self):
        self._open_buffer()
        return True

    def seekable(self):
        self._open_buffer()
        return True

    def getvalue(self):
        """The whole content as bytes, whatever the position."""
        return bytes(self._open_buffer())

    def read(self, size=-1):
        """Up to size bytes from the position (everything when size is
        negative or None); b'' at the end."""
        buffer = self._open_buffer()
        size = _limit(size)
        start = self._position
        end = len(buffer) if size < 0 else start + size
        data = bytes(buffer[start:end])
        self._position += len(data)
        return data

    def readinto(self, b):
        """Fill the writable buffer b from the position; the number of bytes
        stored, 0 at the end."""
        buffer = self._open_buffer()
        start = self._position
        with memoryview(b) as view, view.cast("B") as target:
            data = buffer[start:start + len(target)]
            target[:len(data)] = data
        self._position += len(data)
        return len(data)

    def readline(self, size=-1):
        """Bytes up to and including the next b'\\n', at most size of them
        when size is not negative."""
        buffer = self._open_buffer()
        size = _limit(size)
        start = self._position
        newline = buffer.find(b"\n", start)
        end = len(buffer) if newline < 0 else newline + 1
        if size >= 0:
            end = min(end, start + size)
        data = bytes(buffer[start:end])
        self._position += len(data)
        return data

    def write(self, b):
        """Write the bytes-like b at the position, overwriting and extending
        the content; a gap before a position past the end reads as zeros.
        Returns the number of bytes written."""
        buffer = self._open_buffer()
        with memoryview(b) as view:
            size = view.nbytes
            if size == 0:
                return 0
            start = self._position
            if start > len(buffer):
                buffer.extend(bytes(start - len(buffer)))
            buffer[start:start + size] = view
        self._position = start + size
        return size

    def seek(self, pos, whence=0):
        """Move to pos relative to the start (whence 0), the position (1) or
        the end (2); a position before the start becomes 0.  Returns the
        new position."""
        buffer = self._open_buffer()
        pos = operator.index(pos)
        whence = operator.index(whence)
        if whence == 0:
            if pos < 0:
                raise ValueError("negative seek value %d" % pos)
        elif whence == 1:
            pos += self._position
        elif whence == 2:
            pos += len(buffer)
        else:
            raise ValueError("invalid whence (%d, should be 0, 1 or 2)" % whence)
        self._position = max(pos, 0)
        return self._position

    def tell(self):
        self._open_buffer()
        return self._position

    def truncate(self, size=None):
        """Cut the content to size bytes (the position when None); it never
        grows and the position stays.  Returns size."""
        buffer = self._open_buffer()
        if size is None:
            size = self._position
        else:
            size = operator.index(size)
            if size < 0:
                raise ValueError("negative size value %d" % size)
        del buffer[size:]
        return size

    def __enter__(self):
        self._open_buffer()
        return self

    def __exit__(self, *exc_info):
        self.close()
