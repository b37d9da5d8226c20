"""What the generator emits for the generic arrays: per array its host
table, validity state, description, tables, type object and converters
(generic_arrays.cpp, declared in generated_declarations.h), and its row of
the registration sequence.  Standard library only, like tools/generate.py,
which calls it."""

import generate_generic
import generic

HEADER = generate_generic.HEADER
MODULE = '"zorvik.imaging._tiblor._generic"'


def arrays(model):
    """(instance, element or None) of every array, by code; an input-only
    array needs no element of its own."""
    return [(instance, generate_generic.element_of(model, instance) if instance.has_array_type else None)
            for instance in model.generic.arrays]


def _instance(model, converter):
    code = converter.partition(":")[2]
    return next(instance for instance in model.generic.arrays if instance.code == code)


def to_python(model, converter):
    """The converter of an `array:` result; refused for a code without one."""
    instance = _instance(model, converter)
    if not instance.has_array_type:
        raise generic.GenericError("%r has no converter to Python" % converter)
    return "wrpPygn_conv_clr_to_py_array_" + instance.code


def to_managed(model, converter):
    """The "O&" converter of an `array:` argument; refused for a code without one."""
    instance = _instance(model, converter)
    if not instance.takes_python_array:
        raise generic.GenericError("%r has no converter from Python" % converter)
    return "wrpPygn_conv_py_to_clr_array_" + instance.code


def type_symbol(code):
    return "wrpPygn_tyds_%s_ArrayWrapper" % code


def declaration_lines(model):
    lines = []
    for instance, _ in arrays(model):
        code = instance.code
        if instance.takes_python_array:
            lines.append("int wrpPygn_conv_py_to_clr_array_%s(PyObject *obj, void *out);" % code)
        if instance.has_array_type:
            lines += ["PyObject *wrpPygn_conv_clr_to_py_array_%s(void *handle);" % code,
                      "extern PyTypeObject %s;" % type_symbol(code),
                      "bool wrpPygn_uafn_%s_array_invalidate();" % code,
                      "bool wrpPygn_bltp_%s_array_is_not_valid(const char *&reason);" % code]
    return lines


def instance_lines(model, instance, element):
    code = instance.code
    entries = model.generic.array_host_entries(instance)
    template = model.generic.templates["array"]
    # An array's state reads its own table, the protocol array type's state
    # and the enumerable of its code; an input-only one its table alone.
    reports = ["&wrpPye_bltp_array_is_not_valid", "&wrpPygn_bltp_%s_iterable_is_not_valid" % code] \
        if instance.has_array_type else []
    lines = ["// %s[]" % instance.element,
             "namespace {",
             "const char *const kEntries_%s[] = {%s};" % (code, ", ".join('"%s"' % name for name in entries)),
             'const HostTableSpec kSpec_%s = {"%s%s", kEntries_%s, %d};'
             % (code, template["managed_class"], code, code, len(entries)),
             "void *gSlots_%s[%d];" % (code, len(entries)),
             "LazyHostTable gTable_%s(kSpec_%s, gSlots_%s);" % (code, code, code)]
    if reports:
        lines.append("const HostStateReport kReports_%s[] = {%s};" % (code, ", ".join(reports)))
        lines.append("LazyHostState gState_%s(gTable_%s, kReports_%s, %d);" % (code, code, code, len(reports)))
    else:
        lines.append("LazyHostState gState_%s(gTable_%s);" % (code, code))
    lines.append("bool guard_%s() { return gState_%s.invalidate(); }" % (code, code))
    type_ref = "&" + type_symbol(code) if instance.has_array_type else "nullptr"
    lines.append('const WrapperDescription kInfo_%s = {%s, "Array", kVariantRefHandle, &gTable_%s, guard_%s, '
                 'kArrayBuiltins, false, false};' % (code, type_ref, code, code))
    if instance.has_array_type:
        flag = "true" if instance.repeat_by_zero_reads else "false"
        lines += ["const ArrayDescription kArray_%s = {kInfo_%s, %s, %s};" % (code, code, element.symbol, flag),
                  "PyMethodDef kMethods_%s[] = {ZORVIK_ARRAY_METHODS(kArray_%s, kInfo_%s)};" % (code, code, code),
                  "PyGetSetDef kGetSet_%s[] = {ZORVIK_ARRAY_GETSET(kArray_%s)};" % (code, code),
                  "PySequenceMethods kSequence_%s = {ZORVIK_ARRAY_SEQUENCE(kArray_%s)};" % (code, code),
                  "PyMappingMethods kMapping_%s = {ZORVIK_ARRAY_MAPPING(kArray_%s)};" % (code, code)]
    lines.append("} // namespace")
    if instance.has_array_type:
        lines += ["bool wrpPygn_uafn_%s_array_invalidate() { return guard_%s(); }" % (code, code),
                  "bool wrpPygn_bltp_%s_array_is_not_valid(const char *&reason) { return gState_%s.report(reason); }"
                  % (code, code),
                  'PyTypeObject %s = fn_array_type("zorvik.imaging._tiblor._generic._ArrayWrapper_%s", '
                  "wrapper_new<kInfo_%s>, kMethods_%s, kGetSet_%s, &kSequence_%s, &kMapping_%s, "
                  "wrpPygn_bltp_%s_iterable_tp_iter);"
                  % (type_symbol(code), code, code, code, code, code, code, code),
                  "PyObject *wrpPygn_conv_clr_to_py_array_%s(void *handle) { return fn_wrapper_to_python(kInfo_%s, "
                  "handle); }" % (code, code)]
    if instance.takes_python_array:
        assignable = entries.index("btp_IsAssignable")
        lines.append("int wrpPygn_conv_py_to_clr_array_%s(PyObject *obj, void *out) { return fn_array_to_managed("
                     "kInfo_%s, %d, obj, out); }" % (code, code, assignable))
    return lines + [""]


def arrays_source(model):
    lines = [HEADER, '#include "generated_declarations.h"', '#include "generated_elements.h"', '#include "generated_iteration.h"',
             '#include "core/handles.h"', '#include "protocols/validity.h"', '#include "wrappers/array_type.h"', "",
             "using namespace zorvik;", ""]
    for instance, element in arrays(model):
        lines += instance_lines(model, instance, element)
    return "\n".join(lines)


def registration_rows(model):
    """The array types' rows of the registration sequence, after every other
    type: registering an array touches nothing of its element."""
    return ['    {TypeKind::Class, ZORVIK_SUBMODULE(%s), "_ArrayWrapper_%s", &%s, nullptr, nullptr, nullptr, nullptr, '
            'nullptr, nullptr},' % (MODULE, instance.code, type_symbol(instance.code))
            for instance in model.generic.arrays if instance.has_array_type]


def module_files(model):
    return {"generic_arrays.cpp": arrays_source(model)}


SOURCES = ("generic_arrays.cpp",)


# ---- the stand-in's array classes ----------------------------------------------
STANDIN_SOURCES = ("standin_arrays.cpp",)

# The C type of a number element, by its native form.
NUMBER_TYPES = {"Int8": "int8_t", "UInt8": "uint8_t", "Int16": "int16_t", "UInt16": "uint16_t", "Int32": "int32_t",
                "UInt32": "uint32_t", "Int64": "int64_t", "UInt64": "uint64_t", "Single": "float", "Double": "double"}
# The codec of the other element kinds (standin/runtime/generic_array_codecs.h).
KIND_CODECS = {"String": "StringCodec", "Bytes": "BytesCodec", "NestedArray": "NestedCodec",
               "Structure": "StructureCodec", "Class": "HandleCodec", "Interface": "InterfaceCodec"}


def standin_codec(element):
    """(codec, blank element) of an array's element."""
    if element.kind in ("Number", "Enumeration"):
        codec = "NumberCodec<%s>" % NUMBER_TYPES[element.delivered]
        return codec, "&%s::blank" % codec
    return KIND_CODECS[element.kind], "&null_blank"


def standin_arrays_source(model):
    """The stand-in's class of every array and input-only array: its
    record and its table (an interface element is read into a VariantArg)."""
    template = model.generic.templates["array"]
    lines = [HEADER, '#include "standin/runtime/generic_array_classes.h"', "", "namespace zstandin {",
             "namespace {", ""]
    rows, classes = [], []
    for instance, element in arrays(model):
        code, name = instance.code, generate_generic.managed_element_name(instance)
        codec, blank = standin_codec(element) if element is not None else (None, "&null_blank")
        lines.append('constexpr GenericArrayClass kArray_%s = {"%s%s", "%s[]", "%s", %s};'
                     % (code, template["managed_class"], code, name, name, blank))
        if element is None:
            rows.append("    ZSTANDIN_CLASS_BUILTIN(kArray_%s, btp_IsAssignable)," % code)
        elif element.kind == "Interface":
            rows.append("    ZSTANDIN_ARRAY_ENTRIES_WITH(%s, kArray_%s, SqGetItemNoCheckInto)," % (codec, code))
        else:
            rows.append("    ZSTANDIN_ARRAY_ENTRIES(%s, kArray_%s)," % (codec, code))
        classes.append("&kArray_%s" % code)
    lines += generate_generic.standin_table_and_lookup(
        rows, "GenericArrayClass", [(classes, "find_generic_array_class")],
        'std::string("%s") + code == known->name' % template["managed_class"])
    return "\n".join(lines)


def standin_files(model):
    return {"standin_arrays.cpp": standin_arrays_source(model)}
