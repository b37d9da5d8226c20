// The package tree below zorvik.imaging as data: every submodule's full name,
// parent and kind, and the index of a module by name, which the generated
// registration sequence takes at compile time (a namespace without a module
// fails the build, not the import).
#ifndef ZORVIK_MODULE_SUBMODULES_H
#define ZORVIK_MODULE_SUBMODULES_H

#include <cstdint>
#include <type_traits>

struct SubmoduleEntry {
    const char *full_name;
    int16_t parent; // index of the parent entry; -1 for the root
    bool package;   // carries __path__ and its own name as __package__
};

constexpr int kSubmoduleCount = 125;

// Creation order: depth-first, each module before its children; siblings in
// the ordinal order of their managed namespace names, the private subtree last.
inline constexpr SubmoduleEntry kSubmodules[kSubmoduleCount] = {
    {"zorvik.imaging.kelbuilder", -1, true},
    {"zorvik.imaging.kelbuilder.dib", 0, false},
    {"zorvik.imaging.asynctask", -1, false},
    {"zorvik.imaging.brushes", -1, false},
    {"zorvik.imaging.dithering", -1, false},
    {"zorvik.imaging.exif", -1, true},
    {"zorvik.imaging.exif.enums", 5, false},
    {"zorvik.imaging.extensions", -1, false},
    {"zorvik.imaging.fileformats", -1, true},
    {"zorvik.imaging.fileformats.apng", 8, false},
    {"zorvik.imaging.fileformats.avif", 8, false},
    {"zorvik.imaging.fileformats.bigtiff", 8, false},
    {"zorvik.imaging.fileformats.bmp", 8, true},
    {"zorvik.imaging.fileformats.bmp.structures", 12, false},
    {"zorvik.imaging.fileformats.cdr", 8, true},
    {"zorvik.imaging.fileformats.cdr.const", 14, false},
    {"zorvik.imaging.fileformats.cdr.enum", 14, false},
    {"zorvik.imaging.fileformats.cdr.objects", 14, false},
    {"zorvik.imaging.fileformats.cdr.types", 14, false},
    {"zorvik.imaging.fileformats.cmx", 8, true},
    {"zorvik.imaging.fileformats.cmx.objectmodel", 19, true},
    {"zorvik.imaging.fileformats.cmx.objectmodel.enums", 20, false},
    {"zorvik.imaging.fileformats.cmx.objectmodel.specs", 20, false},
    {"zorvik.imaging.fileformats.cmx.objectmodel.styles", 20, false},
    {"zorvik.imaging.fileformats.core", 8, true},
    {"zorvik.imaging.fileformats.core.photo", 24, true},
    {"zorvik.imaging.fileformats.core.photo.hdr", 25, false},
    {"zorvik.imaging.fileformats.core.vectorpaths", 24, false},
    {"zorvik.imaging.fileformats.dicom", 8, false},
    {"zorvik.imaging.fileformats.djvu", 8, false},
    {"zorvik.imaging.fileformats.dng", 8, true},
    {"zorvik.imaging.fileformats.dng.decoder", 30, false},
    {"zorvik.imaging.fileformats.emf", 8, true},
    {"zorvik.imaging.fileformats.emf.dtyp", 32, true},
    {"zorvik.imaging.fileformats.emf.dtyp.commondatastructures", 33, false},
    {"zorvik.imaging.fileformats.emf.emf", 32, true},
    {"zorvik.imaging.fileformats.emf.emf.consts", 35, false},
    {"zorvik.imaging.fileformats.emf.emf.objects", 35, false},
    {"zorvik.imaging.fileformats.emf.emf.records", 35, false},
    {"zorvik.imaging.fileformats.emf.emfplus", 32, true},
    {"zorvik.imaging.fileformats.emf.emfplus.consts", 39, false},
    {"zorvik.imaging.fileformats.emf.emfplus.objects", 39, false},
    {"zorvik.imaging.fileformats.emf.emfplus.records", 39, false},
    {"zorvik.imaging.fileformats.emf.emfspool", 32, true},
    {"zorvik.imaging.fileformats.emf.emfspool.records", 43, false},
    {"zorvik.imaging.fileformats.emf.graphics", 32, false},
    {"zorvik.imaging.fileformats.eps", 8, true},
    {"zorvik.imaging.fileformats.eps.consts", 46, false},
    {"zorvik.imaging.fileformats.gif", 8, true},
    {"zorvik.imaging.fileformats.gif.blocks", 48, false},
    {"zorvik.imaging.fileformats.ico", 8, false},
    {"zorvik.imaging.fileformats.jpeg", 8, false},
    {"zorvik.imaging.fileformats.jpeg2000", 8, false},
    {"zorvik.imaging.fileformats.opendocument", 8, true},
    {"zorvik.imaging.fileformats.opendocument.enums", 53, false},
    {"zorvik.imaging.fileformats.opendocument.objects", 53, true},
    {"zorvik.imaging.fileformats.opendocument.objects.brush", 55, false},
    {"zorvik.imaging.fileformats.opendocument.objects.font", 55, false},
    {"zorvik.imaging.fileformats.opendocument.objects.graphic", 55, false},
    {"zorvik.imaging.fileformats.opendocument.objects.pen", 55, false},
    {"zorvik.imaging.fileformats.pdf", 8, false},
    {"zorvik.imaging.fileformats.png", 8, false},
    {"zorvik.imaging.fileformats.psd", 8, false},
    {"zorvik.imaging.fileformats.svg", 8, true},
    {"zorvik.imaging.fileformats.svg.graphics", 63, false},
    {"zorvik.imaging.fileformats.tga", 8, false},
    {"zorvik.imaging.fileformats.tiff", 8, true},
    {"zorvik.imaging.fileformats.tiff.enums", 66, false},
    {"zorvik.imaging.fileformats.tiff.filemanagement", 66, true},
    {"zorvik.imaging.fileformats.tiff.filemanagement.bigtiff", 68, false},
    {"zorvik.imaging.fileformats.tiff.instancefactory", 66, false},
    {"zorvik.imaging.fileformats.tiff.pathresources", 66, false},
    {"zorvik.imaging.fileformats.tiff.tifftagtypes", 66, false},
    {"zorvik.imaging.fileformats.webp", 8, false},
    {"zorvik.imaging.fileformats.wmf", 8, true},
    {"zorvik.imaging.fileformats.wmf.consts", 74, false},
    {"zorvik.imaging.fileformats.wmf.graphics", 74, false},
    {"zorvik.imaging.fileformats.wmf.objects", 74, true},
    {"zorvik.imaging.fileformats.wmf.objects.escaperecords", 77, false},
    {"zorvik.imaging.imagefilters", -1, true},
    {"zorvik.imaging.imagefilters.complexutils", 79, false},
    {"zorvik.imaging.imagefilters.convolution", 79, false},
    {"zorvik.imaging.imagefilters.filteroptions", 79, false},
    {"zorvik.imaging.imageloadoptions", -1, false},
    {"zorvik.imaging.imageoptions", -1, false},
    {"zorvik.imaging.interfaces", -1, false},
    {"zorvik.imaging.magicwand", -1, true},
    {"zorvik.imaging.magicwand.imagemasks", 86, false},
    {"zorvik.imaging.masking", -1, true},
    {"zorvik.imaging.masking.options", 88, false},
    {"zorvik.imaging.masking.result", 88, false},
    {"zorvik.imaging.memorymanagement", -1, false},
    {"zorvik.imaging.metadata", -1, false},
    {"zorvik.imaging.multithreading", -1, false},
    {"zorvik.imaging.palettehelper", -1, false},
    {"zorvik.imaging.progressmanagement", -1, false},
    {"zorvik.imaging.shapesegments", -1, false},
    {"zorvik.imaging.shapes", -1, false},
    {"zorvik.imaging.sources", -1, false},
    {"zorvik.imaging.watermark", -1, true},
    {"zorvik.imaging.watermark.options", 99, false},
    {"zorvik.imaging.xmp", -1, true},
    {"zorvik.imaging.xmp.schemas", 101, true},
    {"zorvik.imaging.xmp.schemas.dicom", 102, false},
    {"zorvik.imaging.xmp.schemas.dublincore", 102, false},
    {"zorvik.imaging.xmp.schemas.pdf", 102, false},
    {"zorvik.imaging.xmp.schemas.photoshop", 102, false},
    {"zorvik.imaging.xmp.schemas.xmpbaseschema", 102, false},
    {"zorvik.imaging.xmp.schemas.xmpdm", 102, false},
    {"zorvik.imaging.xmp.schemas.xmpmm", 102, false},
    {"zorvik.imaging.xmp.schemas.xmprm", 102, false},
    {"zorvik.imaging.xmp.types", 101, true},
    {"zorvik.imaging.xmp.types.basic", 111, false},
    {"zorvik.imaging.xmp.types.complex", 111, true},
    {"zorvik.imaging.xmp.types.complex.colorant", 113, false},
    {"zorvik.imaging.xmp.types.complex.dimensions", 113, false},
    {"zorvik.imaging.xmp.types.complex.font", 113, false},
    {"zorvik.imaging.xmp.types.complex.resourceevent", 113, false},
    {"zorvik.imaging.xmp.types.complex.resourceref", 113, false},
    {"zorvik.imaging.xmp.types.complex.thumbnail", 113, false},
    {"zorvik.imaging.xmp.types.complex.version", 113, false},
    {"zorvik.imaging.xmp.types.derived", 111, false},
    {"zorvik.imaging._tiblor", -1, false},
    {"zorvik.imaging._tiblor._interop", 122, false},
    {"zorvik.imaging._tiblor._generic", 122, false},
};

namespace zorvik_detail {
constexpr bool same_text(const char *a, const char *b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
} // namespace zorvik_detail

// The index of the module `full_name` in kSubmodules, -1 for the root.  Not
// a constant for a name the tree lacks, so a generated use fails to compile.
constexpr int16_t fn_submodule_index(const char *full_name) {
    if (zorvik_detail::same_text(full_name, "zorvik.imaging")) {
        return -1;
    }
    for (int16_t i = 0; i < kSubmoduleCount; ++i) {
        if (zorvik_detail::same_text(kSubmodules[i].full_name, full_name)) {
            return i;
        }
    }
    throw "no module of that name in the package tree";
}

// The module of a registration, checked against the tree while compiling.
#define ZORVIK_SUBMODULE(full_name) (std::integral_constant<int16_t, fn_submodule_index(full_name)>::value)

#endif
