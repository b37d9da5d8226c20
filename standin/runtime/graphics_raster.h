// Drawing on a raster image: what the stand-in's Graphics does with its
// pixels.  Coordinates go through the surface's transform (world, then
// page) to pixels; a pixel is painted when its centre is inside the shape
// and the clip, and the colour replaces it (no blending).  Lines are one
// pixel wide whatever the pen, both ends included.
#ifndef ZORVIK_STANDIN_RUNTIME_GRAPHICS_RASTER_H
#define ZORVIK_STANDIN_RUNTIME_GRAPHICS_RASTER_H

#include <cstdint>
#include <vector>

#include "standin/runtime/affine.h"
#include "standin/runtime/raster_image.h"
#include "standin/runtime/rect_set.h"

namespace zstandin {

struct Surface {
    RasterImage &image;
    Affine transform; // world coordinates to pixels
    const RectSet &clip; // in pixels
};

void clear_surface(const Surface &surface, uint32_t argb);
void fill_rectangle(const Surface &surface, const RectangleF &rectangle, uint32_t argb);
void draw_line(const Surface &surface, const PointF &from, const PointF &to, uint32_t argb);
void draw_rectangle(const Surface &surface, const RectangleF &rectangle, uint32_t argb);
// A polygon's outline (its last corner joined to its first), and its inside
// by the even-odd rule.
void draw_polygon(const Surface &surface, const std::vector<PointF> &corners, uint32_t argb);
void fill_polygon(const Surface &surface, const std::vector<PointF> &corners, uint32_t argb);
// The source's pixels scaled into the rectangle, each pixel taking its
// nearest source pixel.
void draw_image(const Surface &surface, RasterImage &source, const RectangleF &destination);

} // namespace zstandin

#endif
