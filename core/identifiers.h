// Interned names used on frequent paths; created once per start-up and never
// released.  Users refer to the variables and never intern the texts again.
#ifndef ZORVIK_CORE_IDENTIFIERS_H
#define ZORVIK_CORE_IDENTIFIERS_H

#include "core/python.h"

#define ZORVIK_FIXED_IDENTIFIERS(X)                                                                  \
    X(Str, Empty, "")                                                                                \
    X(RawIo, Write, "write")                                                                         \
    X(RawIo, ReadInto, "readinto")                                                                   \
    X(RawIo, Seek, "seek")                                                                           \
    X(RawIo, Flush, "flush")                                                                         \
    X(RawIo, Close, "close")                                                                         \
    X(RawIo, Closed, "closed")                                                                       \
    X(RawIo, Readable, "readable")                                                                   \
    X(RawIo, Writable, "writable")                                                                   \
    X(RawIo, Seekable, "seekable")                                                                   \
    X(RawIo, Tell, "tell")                                                                           \
    X(RawIo, Truncate, "truncate")                                                                   \
    X(Markattr, ZorvikClrHost, "_zorvik_clr_host")                                                   \
    X(Markattr, Handle, "_qelsc2p_handle")                                                           \
    X(TypeName, EnumType, "EnumType")                                                                \
    X(TypeName, IntEnum, "IntEnum")                                                                  \
    X(TypeName, IntFlag, "IntFlag")                                                                  \
    X(TypeName, Uuid, "UUID")                                                                        \
    X(TypeName, Decimal, "Decimal")                                                                  \
    X(TypeName, DecimalTuple, "DecimalTuple")                                                        \
    X(TypeName, RawIOBase, "RawIOBase")                                                              \
    X(TypeName, BufferedIOBase, "BufferedIOBase")                                                    \
    X(TypeName, BytesAsStream, "BytesAsStream")                                                      \
    X(TypeName, DateTime, "datetime")                                                                \
    X(TypeName, TimeZone, "timezone")                                                                \
    X(Uuid, BytesLe, "bytes_le")                                                                     \
    X(Decimal, Exponent, "exponent")                                                                 \
    X(Decimal, Sign, "sign")                                                                         \
    X(Decimal, Digits, "digits")                                                                     \
    X(Decimal, AsTuple, "as_tuple")                                                                  \
    X(DateTime, Tzinfo, "tzinfo")                                                                    \
    X(DateTime, UtcOffset, "utcoffset")                                                              \
    X(DateTime, Utc, "utc")                                                                          \
    X(List, Extend, "extend")                                                                        \
    X(List, Pop, "pop")                                                                              \
    X(List, Clear, "clear")                                                                          \
    X(List, Remove, "remove")                                                                        \
    X(List, Index, "index")                                                                          \
    X(OsPath, DirName, "dirname")                                                                    \
    X(OsPath, Join, "join")                                                                          \
    X(TraceBack, FormatException, "format_exception")                                                \
    X(TraceBack, FormatExceptionOnly, "format_exception_only")                                       \
    X(TraceBack, Unknown, "<unknown>")                                                               \
    X(TraceBack, FormatExceptionWarning, "FormatCallbackException")                                  \
    X(Type, Qualname, "__qualname__")                                                                \
    X(Own, Version, "VERSION")                                                                       \
    X(Own, BackwardCompatibilityThreshold, "_BACKWARD_COMPATIBILITY_THRESHOLD")                      \
    X(CastMeth, GetTpExtraBind, "_qelsc2p_gettpextrabind")                                           \
    X(CastMeth, GetTpExtraTie, "_qelsc2p_gettpextratie")                                             \
    X(ModuleName, Enum, "enum")                                                                      \
    X(ModuleName, Uuid, "uuid")                                                                      \
    X(ModuleName, Decimal, "decimal")                                                                \
    X(ModuleName, Io, "io")                                                                          \
    X(ModuleName, DateTime, "datetime")                                                              \
    X(ModuleName, ZorvikTaloran, "zorvik.taloran")                                                   \
    X(ModuleName, Builtins, "builtins")                                                              \
    X(ModuleName, OsPath, "os.path")                                                                 \
    X(FuncName, Super, "super")                                                                      \
    X(Object, Repr, "__repr__")                                                                      \
    X(Object, Hash, "__hash__")                                                                      \
    X(Object, Init, "__init__")

#define ZORVIK_DECLARE_IDENTIFIER(group, name, text) extern PyObject *PyWrpId##group##_##name;
ZORVIK_FIXED_IDENTIFIERS(ZORVIK_DECLARE_IDENTIFIER)
#undef ZORVIK_DECLARE_IDENTIFIER

void fn_intern_static_ucso();

#endif
