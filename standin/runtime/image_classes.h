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

namespace zstandin {

// clang-format off
inline constexpr ManagedClass kDisposableObjectClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Disposab_487992B5", "Zorvik.Imaging.DisposableObject"};
inline constexpr ManagedClass kDataStreamSupporterClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_DataStre_696F6C95", "Zorvik.Imaging.DataStreamSupporter", &kDisposableObjectClass};
inline constexpr ManagedClass kImageClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Image_F2A51E93", "Zorvik.Imaging.Image", &kDataStreamSupporterClass};
inline constexpr ManagedClass kRasterImageClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterIm_417C0118", "Zorvik.Imaging.RasterImage", &kImageClass};
inline constexpr ManagedClass kRasterCachedImageClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_RasterCa_B1B46865", "Zorvik.Imaging.RasterCachedImage", &kRasterImageClass};
inline constexpr ManagedClass kPixelDataFormatClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_PixelDat_E6C532CD", "Zorvik.Imaging.PixelDataFormat"};
inline constexpr ManagedClass kStreamContainerClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_StreamCo_86184F6B", "Zorvik.Imaging.StreamContainer", &kDisposableObjectClass};
inline constexpr ManagedClass kImageResizeSettingsClass{"WrpNs_Zorvik.WrpNs_Imaging.WrpCs_ImageRes_5D7C30A4", "Zorvik.Imaging.ImageResizeSettings"};
// The stand-in's own image format; it has no wrapper class of its own.
inline constexpr ManagedClass kRawRasterImageClass{"", "Zorvik.Standin.RawRasterImage", &kRasterCachedImageClass};
// clang-format on

} // namespace zstandin

#endif
