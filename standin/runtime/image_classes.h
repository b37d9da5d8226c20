// The managed wrapper classes of the root image model with the managed types
// of their objects, each naming the class of its base type, as the
// generated model names them (whose builtins answer for these classes too):
//
//     DisposableObject <- DataStreamSupporter <- Image <- RasterImage <- RasterCachedImage
//     DisposableObject <- EmbeddedImage           Image <- VectorImage
//     DisposableObject <- StreamContainer
//
// The images the stand-in makes are of its own format's class, derived from
// RasterCachedImage.
#ifndef ZORVIK_STANDIN_RUNTIME_IMAGE_CLASSES_H
#define ZORVIK_STANDIN_RUNTIME_IMAGE_CLASSES_H

#include "standin/runtime/class_builtins.h"
#include "standin_managed_classes.h"

namespace zstandin {

// clang-format off
inline constexpr ManagedClass kDisposableObjectClass = kManaged_487992B5;
inline constexpr ManagedClass kDataStreamSupporterClass = kManaged_696F6C95;
inline constexpr ManagedClass kImageClass = kManaged_F2A51E93;
inline constexpr ManagedClass kRasterImageClass = kManaged_417C0118;
inline constexpr ManagedClass kRasterCachedImageClass = kManaged_B1B46865;
inline constexpr ManagedClass kPixelDataFormatClass = kManaged_E6C532CD;
inline constexpr ManagedClass kStreamContainerClass = kManaged_86184F6B;
inline constexpr ManagedClass kImageResizeSettingsClass = kManaged_5D7C30A4;
// The stand-in's own image format; it has no wrapper class of its own.
inline constexpr ManagedClass kRawRasterImageClass{"", "Zorvik.Standin.RawRasterImage", &kRasterCachedImageClass};
// clang-format on

} // namespace zstandin

#endif
