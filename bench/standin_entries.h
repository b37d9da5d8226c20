// The stand-in's entries that bench/per_call.py hands its floor and pybind11
// modules: addresses, in member order.
#ifndef ZORVIK_BENCH_STANDIN_ENTRIES_H
#define ZORVIK_BENCH_STANDIN_ENTRIES_H

#include <cstddef>
#include <cstdint>

#include "host/managed_abi.h"

// Behind zorvik.imaging.Point.
struct PointEntries {
    int32_t (*get_x)(void *);
    void (*set_x)(void *, int32_t);
    void *(*new_xy)(int32_t, int32_t);
    void *(*new_size)(VariantArg *);
    void *(*new_dw)(int32_t);
    void *(*new_empty)();
    void *(*add)(VariantArg *, VariantArg *);
    void (*release)(void *); // the exchange service's FreeInstance
};

constexpr size_t kPointEntryCount = 8;

// Behind zorvik.imaging.RasterImage: its own methods, then the resize form it
// inherits from Image.
struct RasterImageEntries {
    int32_t (*get_argb_32_pixel)(void *, int32_t, int32_t);
    void (*resize_by_settings)(void *, int32_t, int32_t, void *);
    void (*image_resize)(void *, int32_t, int32_t);
};

constexpr size_t kRasterImageEntryCount = 3;

// Behind zorvik.imaging.Image: an integer property, an enumeration property
// and a static method giving an enumeration.
struct ImageFormatEntries {
    int32_t (*get_width)(void *);
    uint64_t (*get_file_format)(void *);
    uint64_t (*file_format_of_path)(PyStringArg *);
};

constexpr size_t kImageFormatEntryCount = 3;

// Behind zorvik.imaging.FontSettings: a static method of one overload that
// takes a str and gives nothing.
struct FontSettingsEntries {
    void (*set_fonts_folder)(PyStringArg *);
};

template <typename Fn> Fn entry_at(unsigned long long address) {
    return reinterpret_cast<Fn>(static_cast<uintptr_t>(address));
}

inline PointEntries point_entries_from(const unsigned long long (&a)[kPointEntryCount]) {
    return PointEntries{
        entry_at<decltype(PointEntries::get_x)>(a[0]),  entry_at<decltype(PointEntries::set_x)>(a[1]),
        entry_at<decltype(PointEntries::new_xy)>(a[2]), entry_at<decltype(PointEntries::new_size)>(a[3]),
        entry_at<decltype(PointEntries::new_dw)>(a[4]), entry_at<decltype(PointEntries::new_empty)>(a[5]),
        entry_at<decltype(PointEntries::add)>(a[6]),    entry_at<decltype(PointEntries::release)>(a[7])};
}

inline RasterImageEntries raster_image_entries_from(const unsigned long long (&a)[kRasterImageEntryCount]) {
    return RasterImageEntries{entry_at<decltype(RasterImageEntries::get_argb_32_pixel)>(a[0]),
                              entry_at<decltype(RasterImageEntries::resize_by_settings)>(a[1]),
                              entry_at<decltype(RasterImageEntries::image_resize)>(a[2])};
}

inline ImageFormatEntries image_format_entries_from(const unsigned long long (&a)[kImageFormatEntryCount]) {
    return ImageFormatEntries{entry_at<decltype(ImageFormatEntries::get_width)>(a[0]),
                              entry_at<decltype(ImageFormatEntries::get_file_format)>(a[1]),
                              entry_at<decltype(ImageFormatEntries::file_format_of_path)>(a[2])};
}

#endif
