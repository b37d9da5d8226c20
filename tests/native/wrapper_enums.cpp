// Test-only module `_wrapper_enums`: the generated enumeration converters,
// called as other types' wrappers call them, for one enumeration of each
// underlying width and base the root namespace has, for the TIFF
// enumerations of the widths the root lacks (16 bits, unsigned 32 bits), for
// EMF enumerations of 8 and 32 bits, for EMF+ enumerations of every width
// they have (the record type only ever handed to Python) and for WMF ones of
// 8, 16 and 32 bits.
#include <cstring>

#include "generated_declarations.h"
#include "tests/native/test_module.h"
#include "tests/native/named_rows.h"

namespace {

// Checks enumeration converters one at a time from Python: a test names a row of a constant table
// and passes a value through that row's function pointers. Towards the managed side, the converter
// writes into a guarded buffer, and the stored bytes come back as a Python int, so a test sees the
// exact value and an overrun becomes an error. Towards Python, a 64-bit pattern is narrowed to the
// enumeration's underlying type before its converter is called. The calls keep no state between
// them, so their order does not matter.
struct Converters {
    const char *name;
    // Returns 0 on failure; null for a type that is only converted towards Python, so it must be
    // tested before the call.
    int (*to_managed)(PyObject *, void *);
    // Must equal what the converter writes, and be at most 8: too small reports a false overrun,
    // too large mixes filler bytes into the value.
    size_t width; // bytes of the managed value
    bool is_signed;
    PyObject *(*to_python)(uint64_t bits);
};

// Converters take parameters of different integer types; passing each as a template argument gives
// them all one signature, so that one table can hold them.
template <typename T, PyObject *(*Convert)(T)> PyObject *from_bits(uint64_t bits) {
    // Keeps only the low bits, without a range check: 0x1FF reaches a uint8_t converter as 0xFF,
    // and 0xFFFF reaches an int16_t one as -1.
    return Convert(static_cast<T>(bits));
}

// Takes the width from sizeof(T), so the two cannot disagree; the signedness is still given by
// hand and must match T.
#define EMF_PLUS_ROW(code, name, T, is_signed)                                                                         \
    {#name, wrpPy_conv_py_to_clr_##code##_##name, sizeof(T), is_signed, from_bits<T, wrpPy_conv_clr_to_py_##code##_##name>}

const Converters kConverters[] = {
    {"WrapMode", wrpPy_conv_py_to_clr_F2CC5E1D_WrapMode, 4, true,
     from_bits<int32_t, wrpPy_conv_clr_to_py_F2CC5E1D_WrapMode>},
    {"FontStyle", wrpPy_conv_py_to_clr_9113D087_FontStyle, 4, true,
     from_bits<int32_t, wrpPy_conv_clr_to_py_9113D087_FontStyle>},
    {"ResolutionUnit", wrpPy_conv_py_to_clr_EDDDA127_ResolutionUnit, 1, false,
     from_bits<uint8_t, wrpPy_conv_clr_to_py_EDDDA127_ResolutionUnit>},
    {"FileFormat", wrpPy_conv_py_to_clr_D008C472_FileFormat, 8, false,
     from_bits<uint64_t, wrpPy_conv_clr_to_py_D008C472_FileFormat>},
    {"Group3Options", wrpPy_conv_py_to_clr_C9986A9A_Group3Options, 4, false,
     from_bits<uint32_t, wrpPy_conv_clr_to_py_C9986A9A_Group3Options>},
    {"TiffNewSubFileTypes", wrpPy_conv_py_to_clr_7D8CDDB7_TiffNewSubFileTypes, 4, false,
     from_bits<uint32_t, wrpPy_conv_clr_to_py_7D8CDDB7_TiffNewSubFileTypes>},
    {"TiffByteOrder", wrpPy_conv_py_to_clr_FCDD20E2_TiffByteOrder, 2, false,
     from_bits<uint16_t, wrpPy_conv_clr_to_py_FCDD20E2_TiffByteOrder>},
    {"TiffResolutionUnits", wrpPy_conv_py_to_clr_43312CA3_TiffResolutionUnits, 2, false,
     from_bits<uint16_t, wrpPy_conv_clr_to_py_43312CA3_TiffResolutionUnits>},
    {"TiffTags", wrpPy_conv_py_to_clr_A102929E_TiffTags, 4, true,
     from_bits<int32_t, wrpPy_conv_clr_to_py_A102929E_TiffTags>},
    EMF_PLUS_ROW(03919B73, EmfPlusCombineMode, uint8_t, false),
    EMF_PLUS_ROW(1C08B741, EmfPlusObjectType, uint8_t, false),
    EMF_PLUS_ROW(A989F3B5, EmfPlusFilterType, uint8_t, false),
    EMF_PLUS_ROW(609C6D78, EmfPlusLanguageIdentifierType, int16_t, true),
    EMF_PLUS_ROW(579B1F49, EmfPlusPathPointFlags, int16_t, true),
    EMF_PLUS_ROW(987E6BF3, EmfPlusStringFormatFlags, uint32_t, false),
    EMF_PLUS_ROW(CA64F3DD, EmfPlusFontStyleFlags, int32_t, true),
    EMF_PLUS_ROW(3E9E7268, EmfPlusWrapMode, int32_t, true),
    EMF_PLUS_ROW(40894D49, EmfPlusBrushDataFlags, int32_t, true),
    EMF_PLUS_ROW(5B76A167, EmfPlusPathPointTypeEnum, int32_t, true),
    EMF_PLUS_ROW(FFD8C5D6, EmfPlusPathPointTypeFlags, int32_t, true),
    EMF_PLUS_ROW(D993771B, EmfPlusRegionNodeDataType, int32_t, true),
    EMF_PLUS_ROW(1A34C437, EmfPlusPixelFormat, int32_t, true),
    EMF_PLUS_ROW(5CE1B94F, EmfPlusPaletteStyleFlags, int32_t, true),
    {"EmfPlusRecordType", nullptr, 2, true, from_bits<int16_t, wrpPy_conv_clr_to_py_2C0ACE15_EmfPlusRecordType>},
    {"EmfPointEnum", wrpPy_conv_py_to_clr_8C33E114_EmfPointEnum, 1, false,
     from_bits<uint8_t, wrpPy_conv_clr_to_py_8C33E114_EmfPointEnum>},
    {"EmfPenStyle", wrpPy_conv_py_to_clr_E7ADA387_EmfPenStyle, 4, true,
     from_bits<int32_t, wrpPy_conv_clr_to_py_E7ADA387_EmfPenStyle>},
    {"EmfEmrComment", wrpPy_conv_py_to_clr_F2418126_EmfEmrComment, 4, false,
     from_bits<uint32_t, wrpPy_conv_clr_to_py_F2418126_EmfEmrComment>},
    {"EmfSerifStyle", wrpPy_conv_py_to_clr_CF55711F_EmfSerifStyle, 1, false,
     from_bits<uint8_t, wrpPy_conv_clr_to_py_CF55711F_EmfSerifStyle>},
    EMF_PLUS_ROW(5E4041DB, WmfClipPrecisionFlags, uint8_t, false),
    EMF_PLUS_ROW(CAA701D4, WmfCharacterSet, uint8_t, false),
    EMF_PLUS_ROW(EC070BD5, WmfRecordType, int16_t, true),
    EMF_PLUS_ROW(B640B530, WmfMixMode, int16_t, true),
    EMF_PLUS_ROW(E782C16F, WmfTextAlignmentModeFlags, int32_t, true),
    // The other flag types of a signed width.
    EMF_PLUS_ROW(04A07CDE, StringFormatFlags, int32_t, true),
    EMF_PLUS_ROW(393F1670, EmfExtTextOutOptions, int32_t, true),
    EMF_PLUS_ROW(811EBEED, EmfPlusCustomLineCapDataFlags, int32_t, true),
    EMF_PLUS_ROW(A5D1366A, EmfPlusPenDataFlags, int32_t, true),
    EMF_PLUS_ROW(E507BE37, EmfPlusDriverStringOptionsFlags, int32_t, true),
    EMF_PLUS_ROW(2A8A2574, OdTextAlignModeFlags, int32_t, true),
    EMF_PLUS_ROW(53D489E2, WmfGamutMappingIntent, int32_t, true),
};

#undef EMF_PLUS_ROW

// to_managed(name, obj): the value stored, read at the managed width; the
// bytes beyond it must stay untouched.
PyObject *to_managed(PyObject *, PyObject *args) {
    // Both are borrowed from the argument tuple, so neither is released here.
    const char *name;
    PyObject *obj;
    if (!PyArg_ParseTuple(args, "sO", &name, &obj)) {
        return nullptr;
    }
    // A null row is returned as a plain failure, which relies on the lookup having set the Python
    // error.
    const Converters *converters = find_named(kConverters, name);
    if (converters == nullptr) {
        return nullptr;
    }
    if (converters->to_managed == nullptr) { // as for a name without converters
        PyErr_Format(PyExc_KeyError, "%s has no converter from Python", name);
        return nullptr;
    }
    // Twice the widest row, which leaves at least 8 guard bytes after any value.
    unsigned char out[16];
    // A nonzero filler also shows stray zeros: a 4-byte write of 1 for a 1-byte row would clear
    // bytes 1 to 3.
    std::memset(out, 0xA5, sizeof out);
    if (!converters->to_managed(obj, out)) {
        return nullptr;
    }
    for (size_t i = converters->width; i < sizeof out; ++i) {
        if (out[i] != 0xA5) {
            PyErr_SetString(PyExc_AssertionError, "the converter wrote past its value");
            return nullptr;
        }
    }
    // Zeroed first because the copy fills only the low bytes, on a little-endian machine, of a
    // narrower value.
    uint64_t bits = 0;
    std::memcpy(&bits, out, converters->width);
    // For width 2, bytes FE FF give 0xFFFE; bit 15 is set, so the upper 48 bits are filled and the
    // result is -2. Width 8 is left out because it needs no extension and a shift by 64 is
    // undefined.
    if (converters->is_signed && converters->width < 8 && (bits >> (converters->width * 8 - 1)) != 0) {
        bits |= ~uint64_t{0} << (converters->width * 8); // sign-extend for the Python value
    }
    // An unsigned 8-byte value with its top bit set has to stay positive, hence the separate
    // constructor.
    return converters->is_signed ? PyLong_FromLongLong(static_cast<int64_t>(bits)) : PyLong_FromUnsignedLongLong(bits);
}

// to_python(name, value): what a result of that value becomes.
PyObject *to_python(PyObject *, PyObject *args) {
    const char *name;
    unsigned long long bits;
    // "K" does no overflow check, so a test can pass -1 and have it arrive as all ones, which a
    // signed row narrows back to -1.
    if (!PyArg_ParseTuple(args, "sK", &name, &bits)) {
        return nullptr;
    }
    const Converters *converters = find_named(kConverters, name);
    return converters != nullptr ? converters->to_python(bits) : nullptr;
}

PyMethodDef g_methods[] = {
    {"to_managed", to_managed, METH_VARARGS, nullptr},
    {"to_python", to_python, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT, "_wrapper_enums", nullptr, -1, g_methods, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

// The import system looks this symbol up by the module's name, so it needs C linkage and a place
// outside the unnamed namespace.
extern "C" ZORVIK_EXPORT PyObject *PyInit__wrapper_enums(void) { return fn_start_test_module(&g_definition); }
