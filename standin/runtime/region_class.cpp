// The managed wrapper class of Region: an area kept as a set of rectangles
// (runtime/rect_set.h).  Each entry is one operation on the region behind
// its handle, named in one table; a path's area is what its boxes cover
// (runtime/bounded_parts.h).
#include "standin/runtime/bounded_parts.h"
#include "standin/runtime/drawing_entries.h"

namespace zstandin {

namespace {

constexpr const char *kClass = kRegionClass.name;

// An entry running operation(region, call, arguments...) on the region
// behind its instance handle; a Boolean answer crosses as an Int32.
template <const EntryName &Name, auto Operation> struct RegionEntry;
template <const EntryName &Name, typename R, typename... Args, R (*Operation)(RegionObject &, const ManagedCall &, Args...)>
struct RegionEntry<Name, Operation> {
    static auto run(void *self, Args... args) {
        ManagedCall call(Name.class_name, Name.method);
        auto answer = guarded([&] { return Operation(*instance_of<RegionObject>(call, self, kRegionClass), call, args...); });
        if constexpr (std::is_same_v<R, bool>) {
            return truth(answer);
        }
    }
};

RectSet area_of(const ManagedCall &call, const VariantArg *rect, const RectangleF *) {
    return RectSet(structure_argument<RectangleF>(call, rect));
}
RectSet area_of(const ManagedCall &call, const VariantArg *rect, const Rectangle *) {
    return RectSet(widened(structure_argument<Rectangle>(call, rect)));
}
RectSet area_of(const ManagedCall &call, const void *region, const RegionObject *) {
    return required_argument<RegionObject>(call, region, kRegionClass, "region")->area;
}
RectSet area_of(const ManagedCall &call, const void *path, const ModelObject *) {
    return covered_area(*model_instance(call, required_handle(path, "path"), kGraphicsPathClass));
}

// The region combined with the area of an argument of form F.
template <AreaOperation Op, typename F, typename Arg>
void combined(RegionObject &region, const ManagedCall &call, Arg argument) {
    region.area.combine(area_of(call, argument, static_cast<const F *>(nullptr)), Op);
}
template <AreaOperation Op> constexpr auto kWithRectF = &combined<Op, RectangleF, const VariantArg *>;
template <AreaOperation Op> constexpr auto kWithRect = &combined<Op, Rectangle, const VariantArg *>;
template <AreaOperation Op> constexpr auto kWithRegion = &combined<Op, RegionObject, const void *>;
template <AreaOperation Op> constexpr auto kWithPath = &combined<Op, ModelObject, const void *>;

template <typename N> void translated(RegionObject &region, const ManagedCall &, N dx, N dy) {
    region.area.translate(float(dx), float(dy));
}
void transformed(RegionObject &region, const ManagedCall &call, const void *matrix) {
    region.area.transform(matrix_argument(call, matrix, "matrix"));
}
void make_infinite(RegionObject &region, const ManagedCall &) { region.area = RectSet::infinite(); }
void make_empty(RegionObject &region, const ManagedCall &) { region.area = RectSet(); }

// The tests; a Graphics argument may be any surface or none: the region is
// kept in its own coordinates.
bool is_empty_region(RegionObject &region, const ManagedCall &, const void *) { return region.area.is_empty(); }
bool is_infinite_region(RegionObject &region, const ManagedCall &, const void *) { return region.area.is_infinite(); }
bool equal_regions(RegionObject &region, const ManagedCall &call, const void *other, const void *) {
    return region.area == area_of(call, other, static_cast<const RegionObject *>(nullptr));
}
template <typename N> bool holds(RegionObject &region, const ManagedCall &, N x, N y) {
    return region.area.contains({float(x), float(y)});
}
template <typename P> bool holds_point(RegionObject &region, const ManagedCall &call, const VariantArg *point) {
    P at = structure_argument<P>(call, point);
    return region.area.contains({float(at.x), float(at.y)});
}
template <typename N> bool meets(RegionObject &region, const ManagedCall &, N x, N y, N width, N height) {
    return region.area.meets({float(x), float(y), float(width), float(height)});
}
template <typename F> bool meets_rect(RegionObject &region, const ManagedCall &call, const VariantArg *rect) {
    return region.area.meets(area_of(call, rect, static_cast<const F *>(nullptr)).bounds());
}

// The same with a Graphics, which changes nothing.
template <typename N> bool holds_g(RegionObject &region, const ManagedCall &call, N x, N y, const void *) {
    return holds(region, call, x, y);
}
template <typename P> bool holds_point_g(RegionObject &region, const ManagedCall &call, const VariantArg *point, const void *) {
    return holds_point<P>(region, call, point);
}
template <typename N> bool meets_g(RegionObject &region, const ManagedCall &call, N x, N y, N width, N height, const void *) {
    return meets(region, call, x, y, width, height);
}
template <typename F> bool meets_rect_g(RegionObject &region, const ManagedCall &call, const VariantArg *rect, const void *) {
    return meets_rect<F>(region, call, rect);
}

// clang-format off
#define ZSTANDIN_REGION_ENTRIES(X)                                                                    \
    X(call_000_Intersect, kWithRectF<AreaOperation::intersect>)                                       \
    X(call_001_Intersect, kWithRect<AreaOperation::intersect>)                                        \
    X(call_002_Intersect, kWithPath<AreaOperation::intersect>)                                        \
    X(call_003_Intersect, kWithRegion<AreaOperation::intersect>)                                      \
    X(call_000_Union, kWithRectF<AreaOperation::unite>)                                               \
    X(call_001_Union, kWithRect<AreaOperation::unite>)                                                \
    X(call_002_Union, kWithPath<AreaOperation::unite>)                                                \
    X(call_003_Union, kWithRegion<AreaOperation::unite>)                                              \
    X(call_000_Xor, kWithRectF<AreaOperation::exclusive_or>)                                          \
    X(call_001_Xor, kWithRect<AreaOperation::exclusive_or>)                                           \
    X(call_002_Xor, kWithPath<AreaOperation::exclusive_or>)                                           \
    X(call_003_Xor, kWithRegion<AreaOperation::exclusive_or>)                                         \
    X(call_000_Exclude, kWithRectF<AreaOperation::exclude>)                                           \
    X(call_001_Exclude, kWithRect<AreaOperation::exclude>)                                            \
    X(call_002_Exclude, kWithPath<AreaOperation::exclude>)                                            \
    X(call_003_Exclude, kWithRegion<AreaOperation::exclude>)                                          \
    X(call_000_Complement, kWithRectF<AreaOperation::complement>)                                     \
    X(call_001_Complement, kWithRect<AreaOperation::complement>)                                      \
    X(call_002_Complement, kWithPath<AreaOperation::complement>)                                      \
    X(call_003_Complement, kWithRegion<AreaOperation::complement>)                                    \
    X(call_000_IntersectRectF, kWithRectF<AreaOperation::intersect>)                                  \
    X(call_000_IntersectRect, kWithRect<AreaOperation::intersect>)                                    \
    X(call_000_IntersectPath, kWithPath<AreaOperation::intersect>)                                    \
    X(call_000_IntersectRgn, kWithRegion<AreaOperation::intersect>)                                   \
    X(call_000_UnionRectF, kWithRectF<AreaOperation::unite>)                                          \
    X(call_000_UnionRect, kWithRect<AreaOperation::unite>)                                            \
    X(call_000_UnionPath, kWithPath<AreaOperation::unite>)                                            \
    X(call_000_UnionRgn, kWithRegion<AreaOperation::unite>)                                           \
    X(call_000_XorRectF, kWithRectF<AreaOperation::exclusive_or>)                                     \
    X(call_000_XorRect, kWithRect<AreaOperation::exclusive_or>)                                       \
    X(call_000_XorPath, kWithPath<AreaOperation::exclusive_or>)                                       \
    X(call_000_XorRgn, kWithRegion<AreaOperation::exclusive_or>)                                      \
    X(call_000_ExcludeRectF, kWithRectF<AreaOperation::exclude>)                                      \
    X(call_000_ExcludeRect, kWithRect<AreaOperation::exclude>)                                        \
    X(call_000_ExcludePath, kWithPath<AreaOperation::exclude>)                                        \
    X(call_000_ExcludeRgn, kWithRegion<AreaOperation::exclude>)                                       \
    X(call_000_ComplementRectF, kWithRectF<AreaOperation::complement>)                                \
    X(call_000_ComplementRect, kWithRect<AreaOperation::complement>)                                  \
    X(call_000_ComplementPath, kWithPath<AreaOperation::complement>)                                  \
    X(call_000_ComplementRgn, kWithRegion<AreaOperation::complement>)                                 \
    X(call_000_Translate, &translated<float>)                                                          \
    X(call_001_Translate, &translated<int32_t>)                                                        \
    X(call_000_TranslateF, &translated<float>)                                                         \
    X(call_000_Transform, &transformed)                                                                 \
    X(call_000_MakeInfinite, &make_infinite)                                                          \
    X(call_000_MakeEmpty, &make_empty)                                                                \
    X(call_000_IsEmpty, &is_empty_region)                                                                    \
    X(call_000_IsInfinite, &is_infinite_region)                                                              \
    X(call_000_Equals, &equal_regions)                                                                       \
    X(call_000_IsVisible, &holds<float>)                                                              \
    X(call_001_IsVisible, &holds_point<PointF>)                                                       \
    X(call_004_IsVisible, &meets<float>)                                                              \
    X(call_005_IsVisible, &meets_rect<RectangleF>)                                                    \
    X(call_009_IsVisible, &holds_point<Point>)                                                        \
    X(call_011_IsVisible, &meets<int32_t>)                                                            \
    X(call_012_IsVisible, &meets_rect<Rectangle>)                                                     \
    X(call_000_IsVisibleF, &holds<float>)                                                             \
    X(call_000_IsVisiblePointF, &holds_point<PointF>)                                                 \
    X(call_000_IsVisibleXYWHF, &meets<float>)                                                         \
    X(call_000_IsVisibleRectF, &meets_rect<RectangleF>)                                               \
    X(call_000_IsVisiblePoint, &holds_point<Point>)                                                   \
    X(call_000_IsVisibleXYWH, &meets<int32_t>)                                                        \
    X(call_000_IsVisibleRect, &meets_rect<Rectangle>)                                                 \
    X(call_002_IsVisible, &holds_g<float>)                                                            \
    X(call_003_IsVisible, &holds_point_g<PointF>)                                                     \
    X(call_006_IsVisible, &meets_g<float>)                                                            \
    X(call_007_IsVisible, &meets_rect_g<RectangleF>)                                                  \
    X(call_008_IsVisible, &holds_g<int32_t>)                                                          \
    X(call_010_IsVisible, &holds_point_g<Point>)                                                      \
    X(call_013_IsVisible, &meets_g<int32_t>)                                                          \
    X(call_014_IsVisible, &meets_rect_g<Rectangle>)                                                   \
    X(call_000_IsVisibleWithGraphicsF, &holds_g<float>)                                               \
    X(call_000_IsVisiblePointFWithGraphics, &holds_point_g<PointF>)                                   \
    X(call_000_IsVisibleXYWHGraphicsF, &meets_g<float>)                                               \
    X(call_000_IsVisibleRectFWithGraphics, &meets_rect_g<RectangleF>)                                 \
    X(call_000_IsVisibleWithGraphics, &holds_g<int32_t>)                                              \
    X(call_000_IsVisiblePointWithGraphics, &holds_point_g<Point>)                                     \
    X(call_000_IsVisibleXYWHGraphics, &meets_g<int32_t>)                                              \
    X(call_000_IsVisibleRectWithGraphics, &meets_rect_g<Rectangle>)
// clang-format on

ZSTANDIN_REGION_ENTRIES(ZSTANDIN_ENTRY_NAME)

void *new_region(const ManagedCall &call, RectSet area) {
    return call.intercepted() ? nullptr : handles().add(std::make_shared<RegionObject>(std::move(area)));
}
template <typename F> void *region_of_rect(const ManagedCall &call, const VariantArg *rect) {
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return new_region(call, area_of(call, rect, static_cast<const F *>(nullptr))); })
        .value_or(nullptr);
}

void *ctor_000_Region() {
    ManagedCall call(kClass, __func__);
    return new_region(call, RectSet::infinite());
}
void *ctor_001_Region(const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    return region_of_rect<RectangleF>(call, rect);
}
void *ctor_002_Region(const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    return region_of_rect<Rectangle>(call, rect);
}
void *call_000_CreateWithRectF(const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    return region_of_rect<RectangleF>(call, rect);
}
void *call_000_CreateWithRect(const VariantArg *rect) {
    ManagedCall call(kClass, __func__);
    return region_of_rect<Rectangle>(call, rect);
}
void *region_of_path(const ManagedCall &call, const void *path) {
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return new_region(call, area_of(call, path, static_cast<const ModelObject *>(nullptr))); })
        .value_or(nullptr);
}
void *ctor_003_Region(const void *path) {
    ManagedCall call(kClass, __func__);
    return region_of_path(call, path);
}
void *call_000_CreateWithPath(const void *path) {
    ManagedCall call(kClass, __func__);
    return region_of_path(call, path);
}
void *call_000_DeepClone(void *self) {
    ManagedCall call(kClass, __func__);
    return guarded([&] { return new_region(call, instance_of<RegionObject>(call, self, kRegionClass)->area); })
        .value_or(nullptr);
}

#define ZSTANDIN_REGION_ENTRY_ROW(name, operation)                                                     \
    {kClass, #name, entry_address<&RegionEntry<k_##name, operation>::run>},

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Region),          ZSTANDIN_METHOD(kClass, ctor_001_Region),
    ZSTANDIN_METHOD(kClass, ctor_002_Region),          ZSTANDIN_METHOD(kClass, call_000_CreateWithRectF),
    ZSTANDIN_METHOD(kClass, call_000_CreateWithRect),  ZSTANDIN_METHOD(kClass, call_000_DeepClone),
    ZSTANDIN_METHOD(kClass, ctor_003_Region),          ZSTANDIN_METHOD(kClass, call_000_CreateWithPath),
    ZSTANDIN_REGION_ENTRIES(ZSTANDIN_REGION_ENTRY_ROW)
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
