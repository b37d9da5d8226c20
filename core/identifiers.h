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
    X(DateTime, Capi, "datetime_CAPI")                                                               \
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
    X(TraceBack, Module, "traceback")                                                                \
    X(Type, Qualname, "__qualname__")                                                                \
    X(Own, Version, "VERSION")                                                                       \
    X(Own, BackwardCompatibilityThreshold, "_BACKWARD_COMPATIBILITY_THRESHOLD")                      \
    X(CastMeth, GetTpExtraBind, "_qelsc2p_gettpextrabind")                                           \
    X(CastMeth, GetTpExtraTie, "_qelsc2p_gettpextratie")                                             \
    X(ModuleName, Enum, "enum")                                                                      \
    X(Enum, ValueMap, "_value2member_map_")                                                          \
    X(ModuleName, Uuid, "uuid")                                                                      \
    X(ModuleName, Decimal, "decimal")                                                                \
    X(ModuleName, Io, "io")                                                                          \
    X(ModuleName, DateTime, "datetime")                                                              \
    X(ModuleName, ZorvikTaloran, "zorvik.taloran")                                                   \
    X(ModuleName, Builtins, "builtins")                                                              \
    X(ModuleName, OsPath, "os.path")                                                                 \
    X(Module, Spec, "__spec__")                                                                      \
    X(Module, File, "__file__")                                                                      \
    X(Module, Initializing, "_initializing")                                                         \
    X(FuncName, Super, "super")                                                                      \
    X(Object, Repr, "__repr__")                                                                      \
    X(Object, Hash, "__hash__")                                                                      \
    X(Object, Len, "__len__")                                                                        \
    X(Object, Init, "__init__")

// Names used by the per-type code (sibling modules and types, members of the
// Python-implementable interfaces), in the order they are created.
#define ZORVIK_GENERATED_IDENTIFIERS(X) \
    X(C6067AD5, "zorvik.lumiret") \
    X(37FB89B0, "zorvik.fendrel") \
    X(15FC0AB4, "zorvik.quessel") \
    X(1DFEF1EF, "Type") \
    X(E80999FE, "Object") \
    X(BEAD0F5C, "Enum") \
    X(10A568E3, "FileMode") \
    X(FBAEEE87, "finish_row") \
    X(C865220D, "finish_rows") \
    X(71529418, "process_buffer") \
    X(D579982D, "get_full_frame") \
    X(121FF59D, "frame_time") \
    X(E4E4400C, "frame_top") \
    X(54DC11A1, "frame_left") \
    X(6BABE1D0, "use_alpha_blending") \
    X(0A5434D5, "disposal_method") \
    X(DA911D02, "convert") \
    X(053356B6, "get_nearest_color_index") \
    X(065C2212, "get_argb_32_color") \
    X(3920656D, "get_color") \
    X(0B4802A8, "entries_count") \
    X(18090CC5, "argb_32_entries") \
    X(F72CE172, "entries") \
    X(ED1F86DD, "is_compact_palette") \
    X(C162C922, "create") \
    X(52808F6E, "can_create") \
    X(CF0CC286, "create_instance") \
    X(CFDE213A, "supported_format") \
    X(298F119F, "export") \
    X(0A7D4BEF, "can_export") \
    X(7B9EB312, "load") \
    X(38BD3D6D, "can_load") \
    X(0A1C0050, "fill_indexedto_indexed_map") \
    X(0D7C0811, "try_set_metadata") \
    X(88271726, "exif_data") \
    X(3F52A4F2, "xmp_data") \
    X(0A6F6370, "page_count") \
    X(5D9C747A, "pages") \
    X(7075D77D, "add_page") \
    X(000F2D61, "size") \
    X(A469C36D, "bounds") \
    X(43B8A9F3, "width") \
    X(8A0CD674, "height") \
    X(7503C222, "reverse") \
    X(A64BB57E, "start_point") \
    X(F187222F, "end_point") \
    X(32BF2422, "is_closed") \
    X(6EB1AE17, "process") \
    X(0CFF8F83, "process64") \
    X(04B5F614, "load_partial_argb_32_pixels") \
    X(0F0F67A3, "load_raw_data") \
    X(4D31676A, "is_raw_data_available") \
    X(ECAA5265, "raw_data_settings") \
    X(0F01EA14, "load_partial_argb_64_pixels") \
    X(138757B7, "load_partial_pixels") \
    X(E6523956, "indicate_progress") \
    X(C1283CC4, "increment_progress_max_value") \
    X(2FB03EED, "is_canceled") \
    X(908E31ED, "progress") \
    X(9098BE17, "cdr_document") \
    X(FF05F7C8, "cmx_page") \
    X(79A01DBA, "size_f") \
    X(AA4171CA, "width_f") \
    X(3303A727, "height_f") \
    X(580DE42C, "elements") \
    X(CBBC18FB, "paths") \
    X(BF6428B8, "version") \
    X(C8B2E025, "is_disabled") \
    X(5315E161, "is_not_linked") \
    X(631EB28F, "is_inverted") \
    X(1467018A, "save") \
    X(A54E5AE6, "on_image_resource_ready") \
    X(49851AA6, "on_font_resource_ready") \
    X(A545276F, "on_svg_document_ready") \
    X(E609BD62, "left") \
    X(86D00C08, "top") \
    X(D34F0252, "duration") \
    X(77C10396, "is_opaque") \
    X(CEA542E6, "is_transparent") \
    X(50D50726, "get_byte_opacity") \
    X(8E7F78B4, "clone") \
    X(089274CA, "source") \
    X(DBA5A0DF, "selection_bounds") \
    X(130A981B, "get_image") \
    X(D8196D54, "get_mask") \
    X(342AE04E, "object_number") \
    X(8ABF2AA9, "interrupt") \
    X(5E1964C5, "is_interrupted") \
    X(F9D38485, "get_xml_value") \
    X(07C22FB1, "get_xmp_representation")

#define ZORVIK_DECLARE_IDENTIFIER(group, name, text) extern PyObject *PyWrpId##group##_##name;
ZORVIK_FIXED_IDENTIFIERS(ZORVIK_DECLARE_IDENTIFIER)
#undef ZORVIK_DECLARE_IDENTIFIER
#define ZORVIK_DECLARE_UCSO(code, text) extern PyObject *PyWrpIdUcsO_##code;
ZORVIK_GENERATED_IDENTIFIERS(ZORVIK_DECLARE_UCSO)
#undef ZORVIK_DECLARE_UCSO

// Type paths (null-terminated arrays of names) the type-function table looks
// up by index; this module has none, so the area is one empty slot.
extern PyObject *const *const *PyWrpIdUcsbTpNamesGlobAreaSign;

void fn_intern_static_ucso();
void wrpPyj_mlof_FFFFFF_dynamic_ucso();

#endif
