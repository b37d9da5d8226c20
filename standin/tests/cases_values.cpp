// The drawing structures' wrapper classes: arithmetic on new boxes, instance
// entries changing their own box, string forms, equality and hashes by value,
// and the builtins.
#include <limits>

#include "standin/tests/fake_python.h"
#include "standin/tests/managed_entries.h"

namespace {

const std::string kPoint = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Point_49E9716C";
const std::string kPointF = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_PointF_27BDE7CF";
const std::string kSize = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Size_20104D6C";
const std::string kSizeF = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_SizeF_D655386A";
const std::string kRectangle = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Rectangl_2C7C4A35";
const std::string kRectangleF = "WrpNs_Zorvik.WrpNs_Imaging.WrpCs_Rectangl_7A8BAB0F";

using Make2 = void *(*)(int32_t, int32_t);
using Make2F = void *(*)(float, float);
using Make4 = void *(*)(int32_t, int32_t, int32_t, int32_t);
using Make4F = void *(*)(float, float, float, float);
using OfOne = void *(*)(const VariantArg *);
using OfTwo = void *(*)(const VariantArg *, const VariantArg *);
using Cast = int32_t (*)(const VariantArg *, void **);

void *point(const Fixture &f, int32_t x, int32_t y) { return managed_entry<Make2>(f, kPoint, "ctor_000_Point")(x, y); }
void *size(const Fixture &f, int32_t w, int32_t h) { return managed_entry<Make2>(f, kSize, "ctor_001_Size")(w, h); }
void *point_f(const Fixture &f, float x, float y) { return managed_entry<Make2F>(f, kPointF, "ctor_000_PointF")(x, y); }
void *size_f(const Fixture &f, float w, float h) { return managed_entry<Make2F>(f, kSizeF, "ctor_002_SizeF")(w, h); }
void *rectangle(const Fixture &f, int32_t x, int32_t y, int32_t w, int32_t h) {
    return managed_entry<Make4>(f, kRectangle, "ctor_000_Rectangle")(x, y, w, h);
}
void *rectangle_f(const Fixture &f, float x, float y, float w, float h) {
    return managed_entry<Make4F>(f, kRectangleF, "ctor_000_RectangleF")(x, y, w, h);
}

void point_arithmetic(Fixture &f, Checks &c) {
    void *p = point(f, 3, 4);
    void *s = size(f, 1, 2);
    VariantArg of_p = boxed(p), of_s = boxed(s);
    void *sum = managed_entry<OfTwo>(f, kPoint, "call_000_Add")(&of_p, &of_s);
    void *difference = managed_entry<OfTwo>(f, kPoint, "call_000_Subtract")(&of_p, &of_s);
    c.expect_eq(text_of(f, sum), std::string("{X=4,Y=6}"), "Add");
    c.expect_eq(text_of(f, difference), std::string("{X=2,Y=2}"), "Subtract");
    c.expect_eq(text_of(f, p), std::string("{X=3,Y=4}"), "the arguments stay as they were");

    managed_entry<void (*)(void *, int32_t, int32_t)>(f, kPoint, "call_001_Offset")(p, 10, -20);
    c.expect_eq(text_of(f, p), std::string("{X=13,Y=-16}"), "Offset moves the point behind the handle");
    c.expect_eq(managed_entry<int32_t (*)(void *)>(f, kPoint, "get_Y")(p), -16, "get_Y");
    managed_entry<void (*)(void *, int32_t)>(f, kPoint, "set_X")(p, 7);
    c.expect_eq(text_of(f, p), std::string("{X=7,Y=-16}"), "set_X");

    int64_t packed = managed_entry<int64_t (*)(void *)>(f, kPoint, "call_000_ToLong")(p);
    c.expect_eq(packed, static_cast<int64_t>(0xFFFFFFF000000007u), "ToLong: x low, y high");
    int32_t x = 0, y = 0;
    managed_entry<void (*)(int64_t, int32_t *, int32_t *)>(f, kPoint, "call_000_FromLong")(packed, &x, &y);
    c.expect(x == 7 && y == -16, "FromLong unpacks what ToLong packed");
    void *from_dword =
        managed_entry<void *(*)(int32_t)>(f, kPoint, "call_000_CreateFromDWord")(static_cast<int32_t>(0xFFFE0003u));
    c.expect_eq(text_of(f, from_dword), std::string("{X=3,Y=-2}"), "a dword holds two signed shorts");

    const struct {
        const char *entry;
        float x, y;
        const char *expected;
    } roundings[] = {
        {"call_000_Round", 2.5f, -1.5f, "{X=2,Y=-2}"}, // ties to even
        {"call_000_Round", 3.5f, 0.49f, "{X=4,Y=0}"},
        {"call_000_Ceiling", 1.2f, -1.2f, "{X=2,Y=-1}"},
        {"call_000_Truncate", 1.8f, -1.8f, "{X=1,Y=-1}"},
        {"call_000_Truncate", 3e9f, -3e9f, "{X=2147483647,Y=-2147483648}"}, // saturated
    };
    for (const auto &rounding : roundings) {
        void *source = point_f(f, rounding.x, rounding.y);
        VariantArg of_source = boxed(source);
        void *rounded = managed_entry<OfOne>(f, kPoint, rounding.entry)(&of_source);
        c.expect_eq(text_of(f, rounded), std::string(rounding.expected), rounding.entry);
        free_handles(f, {source, rounded});
    }
    free_handles(f, {p, s, sum, difference, from_dword});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

void rectangle_forms(Fixture &f, Checks &c) {
    void *r = rectangle(f, 0, 0, 10, 10);
    void *other = rectangle(f, 5, 5, 10, 10);
    VariantArg of_r = boxed(r), of_other = boxed(other);
    void *common = managed_entry<OfTwo>(f, kRectangle, "call_000_Intersect")(&of_r, &of_other);
    void *both = managed_entry<OfTwo>(f, kRectangle, "call_000_Union")(&of_r, &of_other);
    void *inflated =
        managed_entry<void *(*)(const VariantArg *, int32_t, int32_t)>(f, kRectangle, "call_000_Inflate")(&of_r, 1, 2);
    c.expect_eq(text_of(f, common), std::string("{X=5,Y=5,Width=5,Height=5}"), "static Intersect");
    c.expect_eq(text_of(f, both), std::string("{X=0,Y=0,Width=15,Height=15}"), "Union");
    c.expect_eq(text_of(f, inflated), std::string("{X=-1,Y=-2,Width=12,Height=14}"), "static Inflate");
    c.expect_eq(text_of(f, r), std::string("{X=0,Y=0,Width=10,Height=10}"), "static forms leave their arguments");

    auto contains = managed_entry<int32_t (*)(void *, int32_t, int32_t)>(f, kRectangle, "call_000_Contains");
    c.expect(contains(r, 0, 9) == 1 && contains(r, 10, 0) == 0, "Contains: right and bottom edges outside");
    auto intersects = managed_entry<int32_t (*)(void *, const VariantArg *)>(f, kRectangle, "call_000_IntersectsWith");
    c.expect_eq(intersects(r, &of_other), 1, "IntersectsWith");

    managed_entry<void (*)(void *, int32_t, int32_t)>(f, kRectangle, "call_001_Inflate")(r, 1, 2);
    c.expect_eq(text_of(f, r), std::string("{X=-1,Y=-2,Width=12,Height=14}"), "instance Inflate changes its box");
    managed_entry<void (*)(void *, const VariantArg *)>(f, kRectangle, "call_001_Intersect")(r, &of_other);
    c.expect_eq(text_of(f, r), std::string("{X=5,Y=5,Width=6,Height=7}"), "instance Intersect changes its box");
    managed_entry<void (*)(void *, int32_t)>(f, kRectangle, "set_Left")(r, 3);
    c.expect_eq(text_of(f, r), std::string("{X=3,Y=5,Width=8,Height=7}"), "set_Left keeps the right edge");
    c.expect_eq(intersects(r, &of_r), 1, "a rectangle meets itself");

    void *apart = rectangle(f, 100, 100, 1, 1);
    VariantArg of_apart = boxed(apart);
    void *none = managed_entry<OfTwo>(f, kRectangle, "call_000_IntersectRects")(&of_r, &of_apart);
    c.expect_eq(text_of(f, none), std::string("{X=0,Y=0,Width=0,Height=0}"), "no common area: empty");
    c.expect_eq(managed_entry<int32_t (*)(void *)>(f, kRectangle, "get_IsEmpty")(none), 1, "empty");

    void *flat = rectangle_f(f, 1.5f, 0, 0, 2);
    c.expect_eq(managed_entry<int32_t (*)(void *)>(f, kRectangleF, "get_IsEmpty")(flat), 1,
                "a Single rectangle without area is empty");
    auto ltrb = managed_entry<Make4F>(f, kRectangleF, "call_000_FromLeftTopRightBottom");
    void *from_edges = ltrb(1.5f, 2, 4, 2.5f);
    c.expect_eq(text_of(f, from_edges), std::string("{X=1.5,Y=2,Width=2.5,Height=0.5}"), "FromLeftTopRightBottom");
    free_handles(f, {r, other, common, both, inflated, apart, none, flat, from_edges});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

void string_forms(Fixture &f, Checks &c) {
    const struct {
        void *handle;
        const char *expected;
    } cases[] = {
        {point(f, 3, 4), "{X=3,Y=4}"},
        {size(f, 3, 4), "{Width=3, Height=4}"},
        {rectangle(f, 1, 2, 3, 4), "{X=1,Y=2,Width=3,Height=4}"},
        {point_f(f, 1.5f, 2), "{X=1.5, Y=2}"},
        {size_f(f, 1.5f, 2), "{Width=1.5, Height=2}"},
        {rectangle_f(f, 1, 2, 3, 4), "{X=1,Y=2,Width=3,Height=4}"},
        {point_f(f, 0.1f, 1e10f), "{X=0.1, Y=1E+10}"},
        {point_f(f, -0.0f, 1e-5f), "{X=-0, Y=1E-05}"},
        {point_f(f, 123456789.0f, 0.0001f), "{X=123456790, Y=0.0001}"},
        {size_f(f, 3.4028235e38f, -1.0f / 3), "{Width=3.4028235E+38, Height=-0.33333334}"},
    };
    for (const auto &form : cases) {
        c.expect_eq(text_of(f, form.handle), std::string(form.expected), form.expected);
        free_handles(f, {form.handle});
    }
}

void equality_by_value(Fixture &f, Checks &c) {
    auto equals = f.object<obh_equals_fn>("IsEqualsOfStc");
    auto hash = f.object<obh_get_hash_fn>("GetHashOfStc");
    float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char *what;
        void *left, *right;
        bool equal;
    } pairs[] = {
        {"equal points", point(f, 1, 2), point(f, 1, 2), true},
        {"points of other coordinates", point(f, 1, 2), point(f, 2, 1), false},
        {"a point and a size", point(f, 1, 2), size(f, 1, 2), false},
        {"zero and negative zero", point_f(f, 0.0f, 1), point_f(f, -0.0f, 1), true},
        {"NaN and NaN", size_f(f, nan, 1), size_f(f, nan, 1), true},
        {"equal rectangles", rectangle(f, 1, 2, 3, 4), rectangle(f, 1, 2, 3, 4), true},
    };
    for (const auto &pair : pairs) {
        VariantArg right = boxed(pair.right);
        c.expect_eq(equals(pair.left, &right), pair.equal ? 1 : 0, pair.what);
        if (pair.equal) {
            c.expect_eq(hash(pair.left), hash(pair.right), std::string(pair.what) + ": hashes");
        }
        free_handles(f, {pair.left, pair.right});
    }
}

void builtins(Fixture &f, Checks &c) {
    void *p = point(f, 3, 4);
    void *s = size(f, 5, 6);
    VariantArg of_p = boxed(p), of_s = boxed(s), null{0, nullptr}, python{2, p};
    auto assignable = managed_entry<int32_t (*)(const VariantArg *)>(f, kPoint, "btp_IsAssignable");
    c.expect(assignable(&of_p) == 1 && assignable(&of_s) == 0 && assignable(&python) == 0,
             "only a box of the type is assignable");

    auto cast_to = managed_entry<Cast>(f, kPoint, "btp_CastTo");
    void *cast = reinterpret_cast<void *>(1);
    c.expect(cast_to(&null, &cast) == 1 && cast == nullptr, "a null reference casts to null");
    c.expect(cast_to(&of_p, &cast) == 1 && cast != p && text_of(f, cast) == "{X=3,Y=4}", "a cast gives a copy");
    void *copy = cast;
    c.expect_eq(cast_to(&of_s, &cast), 0, "a size is no point");
    c.expect_eq(managed_entry<Cast>(f, kPoint, "btp_CastAs")(&of_s, &cast), 0, "nor as a point");
    void *reinterpreted = reinterpret_cast<void *>(1);
    managed_entry<int32_t (*)(void *, void **)>(f, kPoint, "btp_ReInterpretObj")(s, &reinterpreted);
    c.expect(reinterpreted == nullptr, "a size reinterpreted as a point is null");

    void *point_f_type = nullptr, *rectangle_type = nullptr;
    managed_entry<int32_t (*)(void **)>(f, kPointF, "btp_TypeOf")(&point_f_type);
    managed_entry<int32_t (*)(void **)>(f, kRectangle, "btp_TypeOf")(&rectangle_type);
    c.expect_eq(text_of(f, point_f_type), std::string("Zorvik.Imaging.PointF"), "the type of PointF");
    auto cast_from = managed_entry<int32_t (*)(void *, void *, void **)>(f, kPoint, "btp_CastFrom");
    void *converted = nullptr;
    c.expect_eq(cast_from(p, point_f_type, &converted), 1, "a point converts to a PointF");
    c.expect_eq(text_of(f, converted), std::string("{X=3, Y=4}"), "the PointF made of it");
    c.expect_eq(cast_from(p, rectangle_type, &cast), 0, "a point has no conversion to a rectangle");
    void *tie = managed_entry<void *(*)()>(f, kSizeF, "btp_GetTpExtraTie")();
    c.expect_eq(text_of(f, tie), std::string("Zorvik.Imaging.SizeF"), "GetTpExtraTie gives the type");
    free_handles(f, {p, s, copy, point_f_type, rectangle_type, converted, tie});
    c.expect(fake_python::raised().empty(), "nothing raised");
}

void managed_failures(Fixture &f, Checks &c) {
    void *s = size(f, 1, 2);
    VariantArg of_s = boxed(s), python{2, s}, null{1, nullptr};
    auto add = managed_entry<OfTwo>(f, kPoint, "call_000_Add");
    c.expect(add(&of_s, &of_s) == nullptr, "a size where a point is expected");
    expect_raised(c, "System.InvalidCastException",
                  "Unable to cast object of type 'Zorvik.Imaging.Size' to type 'Zorvik.Imaging.Point'.", "Add");
    c.expect(add(&null, &of_s) == nullptr, "a null point");
    expect_raised(c, "System.NullReferenceException", "Object reference not set to an instance of an object.",
                  "Add of null");
    c.expect(managed_entry<OfOne>(f, kSize, "ctor_000_Size")(&python) == nullptr, "a Python object as a point");
    expect_raised(c, "System.InvalidCastException",
                  "Unable to cast object of type 'Zorvik.Tiblor.Interop.PythonObject' to type 'Zorvik.Imaging.Point'.",
                  "ctor_000_Size");
    CONTROL(f, zstandin_call_log_clear)();
    CONTROL(f, zstandin_call_log_enable)(1);
    managed_entry<int32_t (*)(void *)>(f, kSize, "get_Height")(s);
    CONTROL(f, zstandin_call_log_enable)(0);
    c.expect_eq(control_text(CONTROL(f, zstandin_call_log)), kSize + ".get_Height\n", "the call log names the entry");
    CONTROL(f, zstandin_throw_next)(kSize.c_str(), "get_Width", "System.Exception", "armed");
    c.expect_eq(managed_entry<int32_t (*)(void *)>(f, kSize, "get_Width")(s), 0, "an armed exception");
    expect_raised(c, "System.Exception", "armed", "get_Width");
    free_handles(f, {s});
}

} // namespace

std::vector<NamedCase> value_cases() {
    return {
        {"point arithmetic gives new values, instance entries change their own", point_arithmetic},
        {"rectangles: static forms give new values, instance forms change their box", rectangle_forms},
        {"drawing structures print as the managed ones do", string_forms},
        {"drawing structures are equal and hash by value", equality_by_value},
        {"builtins of the drawing structures cast by type", builtins},
        {"entries of the drawing structures raise the managed exceptions", managed_failures},
    };
}
