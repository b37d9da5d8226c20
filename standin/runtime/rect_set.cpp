/*
 * Does the arithmetic of areas made of rectangles. Nearly everything rests on `combine`: testing
 * for overlap, comparing two areas and transforming one are all expressed through it, while point
 * tests, bounds and translation walk the list directly. The constructor and `translate` keep NaN
 * out of the list, since `combine` sorts the edges and NaN has no place in an order.
 */
#include "standin/runtime/rect_set.h"

#include <algorithm>
#include <cmath>

namespace zstandin {

namespace {

// The edges lie at -4194304 and 4194304, all exact in a float, so origin plus extent does not
// round.
constexpr float kInfiniteOrigin = -4194304.0f, kInfiniteExtent = 8388608.0f;

// Left and top edges belong to the rectangle, right and bottom ones do not: from 0 with width 10,
// 0 is inside and 10 is not. Neighbours therefore share no point.
bool holds(const RectangleF &r, float x, float y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

bool holds_any(const std::vector<RectangleF> &rectangles, float x, float y) {
    return std::any_of(rectangles.begin(), rectangles.end(), [&](const RectangleF &r) { return holds(r, x, y); });
}

// A point in neither area is never kept, so gaps between rectangles stay empty under every
// operation.
bool kept(bool mine, bool theirs, AreaOperation operation) {
    switch (operation) {
    case AreaOperation::unite:
        return mine || theirs;
    case AreaOperation::intersect:
        return mine && theirs;
    case AreaOperation::exclude:
        return mine && !theirs;
    case AreaOperation::exclusive_or:
        return mine != theirs;
    case AreaOperation::complement:
        return theirs && !mine;
    }
    return false;
}

// Every edge of the rectangles along one axis, in order, each once.
template <typename Edges> std::vector<float> cuts(const std::vector<RectangleF> &a, const std::vector<RectangleF> &b,
                                                  Edges edges) {
    std::vector<float> at;
    for (const auto *set : {&a, &b}) {
        for (const RectangleF &r : *set) {
            auto [low, high] = edges(r);
            at.push_back(low);
            at.push_back(high);
        }
    }
    std::sort(at.begin(), at.end());
    // `unique` drops only adjacent duplicates, hence the sort before it. A repeated edge would
    // give cells of zero width.
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

bool has_nan(const RectangleF &r) {
    return std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height);
}

} // namespace

RectSet::RectSet(const RectangleF &rectangle) {
    // Qualified because the member is_empty() would otherwise hide the function for rectangles.
    if (!zstandin::is_empty(rectangle) && !has_nan(rectangle)) {
        rectangles_.push_back(rectangle);
    }
}

RectSet RectSet::infinite() { return RectSet({kInfiniteOrigin, kInfiniteOrigin, kInfiniteExtent, kInfiniteExtent}); }

// Compares areas, not lists, so the same square pieced together from several rectangles counts
// too.
bool RectSet::is_infinite() const { return *this == infinite(); }

bool RectSet::contains(const PointF &point) const { return holds_any(rectangles_, point.x, point.y); }

bool RectSet::meets(const RectangleF &rectangle) const {
    RectSet common(rectangle);
    common.combine(*this, AreaOperation::intersect);
    return !common.is_empty();
}

RectangleF RectSet::bounds() const {
    if (rectangles_.empty()) {
        return {};
    }
    float left = rectangles_[0].x, top = rectangles_[0].y;
    float right = left + rectangles_[0].width, bottom = top + rectangles_[0].height;
    for (const RectangleF &r : rectangles_) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    return {left, top, right - left, bottom - top};
}

void RectSet::combine(const RectSet &other, AreaOperation operation) {
    std::vector<float> xs = cuts(rectangles_, other.rectangles_, [](const RectangleF &r) {
        return std::pair{r.x, r.x + r.width};
    });
    std::vector<float> ys = cuts(rectangles_, other.rectangles_, [](const RectangleF &r) {
        return std::pair{r.y, r.y + r.height};
    });
    std::vector<RectangleF> cells;
    // Written as row + 1 < size because size() - 1 would wrap around when both areas are empty.
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        float y = ys[row], height = ys[row + 1] - y;
        for (size_t column = 0; column + 1 < xs.size(); ++column) {
            // A cell lies wholly inside or outside each rectangle: its corner decides.
            bool inside = kept(holds_any(rectangles_, xs[column], y), holds_any(other.rectangles_, xs[column], y),
                               operation);
            float width = xs[column + 1] - xs[column];
            if (!inside) {
                continue;
            }
            RectangleF *last = cells.empty() ? nullptr : &cells.back();
            // Joins along the row only, so an area may come back as several bands. Uniting 0 .. 10
            // with 5 .. 15 at equal heights keeps the cells 0-5, 5-10 and 10-15 and joins them
            // into one of width 15.
            if (last != nullptr && last->y == y && last->x + last->width == xs[column]) {
                last->width += width;
            } else {
                cells.push_back({xs[column], y, width, height});
            }
        }
    }
    // Replaced only now, since the loop above still tests against the old rectangles, also when
    // `other` is this same set.
    rectangles_ = std::move(cells);
}

void RectSet::translate(float dx, float dy) {
    for (RectangleF &r : rectangles_) {
        r.x += dx;
        r.y += dy;
    }
    // Adding opposite infinities gives NaN, which must not stay in the list.
    rectangles_.erase(std::remove_if(rectangles_.begin(), rectangles_.end(), has_nan), rectangles_.end());
}

void RectSet::transform(const Affine &matrix) {
    RectSet moved;
    for (const RectangleF &r : rectangles_) {
        PointF corners[] = {matrix.apply({r.x, r.y}), matrix.apply({r.x + r.width, r.y}),
                            matrix.apply({r.x, r.y + r.height}), matrix.apply({r.x + r.width, r.y + r.height})};
        RectSet box;
        for (const PointF &corner : corners) {
            // Corners go in as rectangles of no size, past the constructor's filter, just so that
            // bounds() can span them.
            box.rectangles_.push_back({corner.x, corner.y, 0, 0});
        }
        // The boxes of turned rectangles can overlap although the rectangles did not; uniting them
        // keeps the list disjoint.
        moved.combine(RectSet(box.bounds()), AreaOperation::unite);
    }
    *this = std::move(moved);
}

bool RectSet::operator==(const RectSet &other) const {
    RectSet difference = *this;
    difference.combine(other, AreaOperation::exclusive_or);
    return difference.is_empty();
}

} // namespace zstandin
