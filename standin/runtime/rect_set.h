// An area of the plane as a set of disjoint rectangles, which is how the
// stand-in's regions are kept.  The combinations cut both areas along every
// edge either has and keep the cells the operation asks for, then join the
// cells of a row back into rectangles.  A rectangle with a NaN in it holds
// nothing and is dropped.  "Infinite" is the widest square the
// managed regions use.
#ifndef ZORVIK_STANDIN_RUNTIME_RECT_SET_H
#define ZORVIK_STANDIN_RUNTIME_RECT_SET_H

#include <vector>

#include "standin/runtime/affine.h"
#include "standin/runtime/geometry.h"

namespace zstandin {

enum class AreaOperation { unite, intersect, exclude, exclusive_or, complement };

class RectSet {
  public:
    RectSet() = default;
    explicit RectSet(const RectangleF &rectangle);
    static RectSet infinite();

    bool is_empty() const { return rectangles_.empty(); }
    bool is_infinite() const;
    bool contains(const PointF &point) const;
    // Whether any part of the rectangle is inside.
    bool meets(const RectangleF &rectangle) const;
    // The smallest rectangle holding the area (all zero when empty).
    RectangleF bounds() const;
    const std::vector<RectangleF> &rectangles() const { return rectangles_; }

    // This area combined with `other`: complement keeps what `other` has and
    // this area lacks, exclude what this area has and `other` lacks.
    void combine(const RectSet &other, AreaOperation operation);
    void translate(float dx, float dy);
    // Each rectangle becomes the bounds of its transformed corners (exact for
    // a matrix that keeps the axes).
    void transform(const Affine &matrix);

    bool operator==(const RectSet &other) const;

  private:
    std::vector<RectangleF> rectangles_;
};

} // namespace zstandin

#endif
