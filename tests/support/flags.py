"""The flag enumerations of the catalogue, each with a property that keeps a
value of it in a managed field the stand-in reads and writes as raw bits."""
import zorvik.imaging as imaging

from support import standin
from support.objects import inline_handle

EMF = imaging.fileformats.emf.emf
EMF_PLUS = imaging.fileformats.emf.emfplus
WMF = imaging.fileformats.wmf
OD = imaging.fileformats.opendocument
CMX = imaging.fileformats.cmx.objectmodel
TIFF = imaging.fileformats.tiff

# (flag type, its module, width, a new owner, its property of the type, the
# managed field behind it): the types of a signed width.
FLAG_ROWS = [
    ("StringFormatFlags", imaging, 32, imaging.StringFormat, "format_flags", "FormatFlags"),
    ("FontStyle", imaging, 32, lambda: imaging.Font("Arial", 10.0), "style", "Style"),
    ("OdTextAlignModeFlags", OD.enums, 32, OD.objects.OdGraphicStyle, "text_align", "TextAlign"),
    ("EmfPenStyle", EMF.consts, 32, EMF.objects.EmfLogPen, "pen_style", "PenStyle"),
    ("EmfExtTextOutOptions", EMF.consts, 32, EMF.objects.EmfText, "options", "Options"),
    ("WmfGamutMappingIntent", WMF.consts, 32, WMF.objects.WmfLogColorSpace, "intent", "Intent"),
    ("WmfTextAlignmentModeFlags", WMF.consts, 32, WMF.objects.WmfSetTextAlign, "text_align", "TextAlign"),
    ("EmfPlusBrushDataFlags", EMF_PLUS.consts, 32, EMF_PLUS.objects.EmfPlusLinearGradientBrushData,
     "brush_data_flags", "BrushDataFlags"),
    ("EmfPlusFontStyleFlags", EMF_PLUS.consts, 32, EMF_PLUS.objects.EmfPlusFont, "font_style_flags",
     "FontStyleFlags"),
    ("EmfPlusDriverStringOptionsFlags", EMF_PLUS.consts, 32,
     lambda: EMF_PLUS.records.EmfPlusDrawDriverString(EMF_PLUS.records.EmfPlusRecord()),
     "driver_string_options_flags", "DriverStringOptionsFlags"),
    ("EmfPlusCustomLineCapDataFlags", EMF_PLUS.consts, 32, EMF_PLUS.objects.EmfPlusCustomLineCapData,
     "custom_line_cap_data_flags", "CustomLineCapDataFlags"),
    ("EmfPlusPenDataFlags", EMF_PLUS.consts, 32, EMF_PLUS.objects.EmfPlusPenData, "pen_data_flags", "PenDataFlags"),
    ("EmfPlusPathPointTypeFlags", EMF_PLUS.consts, 32, EMF_PLUS.objects.EmfPlusPathPointType, "flags", "Flags"),
    ("EmfPlusPaletteStyleFlags", EMF_PLUS.consts, 32, EMF_PLUS.objects.EmfPlusPalette, "palette_style_flags",
     "PaletteStyleFlags"),
    ("EmfPlusPathPointFlags", EMF_PLUS.consts, 16, EMF_PLUS.objects.EmfPlusPath, "path_point_flags",
     "PathPointFlags"),
]
# The same of the types of an unsigned width; no property holds an
# EmfPointEnum alone, and its converters stand in.
UNSIGNED_FLAG_ROWS = [
    ("FileFormat", imaging, 64, imaging.imageoptions.IcoOptions, "format", "Format"),
    ("Group3Options", TIFF.enums, 32, lambda: imaging.imageoptions.TiffOptions(TIFF.enums.TiffExpectedFormat.DEFAULT),
     "fax_t4_options", "FaxT4Options"),
    ("EmfPlusStringFormatFlags", EMF_PLUS.consts, 32, EMF_PLUS.objects.EmfPlusStringFormat, "string_format_flags",
     "StringFormatFlags"),
    ("LineTypes", CMX.enums, 8, CMX.styles.CmxOutline, "line_type", "LineType"),
    ("WmfClipPrecisionFlags", WMF.consts, 8, EMF.objects.EmfLogFont, "clip_precision", "ClipPrecision"),
    ("EmfPointEnum", EMF.consts, 8, None, None, None),
]


def signed(bits, width):
    return bits - (1 << width) if bits >> (width - 1) else bits


def edges(width):
    """The width's top bit alone, with the lowest bit, and every bit."""
    top = 1 << (width - 1)
    return [top, top | 1, (1 << width) - 1]


def stored(obj, field, width):
    return standin.model_field_bits(inline_handle(obj), field) & ((1 << width) - 1)
