// The managed wrapper class of Matrix: real affine maths on six Single
// elements.  The forms without an order prepend; equality is by value;
// points transform in place in a PointF array; every constructor makes a
// matrix of this class.
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/generic_array_codecs.h"

namespace zstandin {

bool MatrixObject::equals(const ManagedObject &other) const {
    auto *that = dynamic_cast<const MatrixObject *>(&other);
    return that != nullptr && that->affine == affine;
}

int32_t MatrixObject::hash_code() const {
    uint32_t hash = 17;
    for (float element : affine.elements) {
        hash = hash * 31 + component_hash(element);
    }
    return static_cast<int32_t>(hash);
}

namespace {

constexpr const char *kClass = kMatrixClass.name;

void *new_matrix(const ManagedCall &call, const Affine &affine) {
    return call.intercepted() ? nullptr : new_matrix_handle(affine);
}

template <typename Change> void change(const ManagedCall &call, void *self, Change change) {
    guarded([&] { change(instance_of<MatrixObject>(call, self, kMatrixClass)->affine); });
}

float element(const char *entry, void *self, size_t index) {
    ManagedCall call(kClass, entry);
    return guarded([&] { return instance_of<MatrixObject>(call, self, kMatrixClass)->affine.elements[index]; })
        .value_or(0.0f);
}

void *ctor_000_Matrix() {
    ManagedCall call(kClass, __func__);
    return new_matrix(call, Affine{});
}

void *ctor_001_Matrix(float m11, float m12, float m21, float m22, float m31, float m32) {
    ManagedCall call(kClass, __func__);
    return new_matrix(call, Affine{{m11, m12, m21, m22, m31, m32}});
}

// Why a rectangle and its three points make no matrix (a NaN or infinite
// side would make NaN elements, or zeros).
const char *no_mapping(const RectangleF &rect, const std::vector<PointF> &corners) {
    if (!is_finite(rect)) {
        return "The rectangle is not finite. (Parameter 'rect')";
    }
    if (rect.width == 0 || rect.height == 0) {
        return "The rectangle has no area. (Parameter 'rect')";
    }
    if (!std::all_of(corners.begin(), corners.end(), [](const PointF &p) { return is_finite(p); })) {
        return "A point of the parallelogram is not finite. (Parameter 'plgpts')";
    }
    return "The rectangle and points make elements beyond the Single range.";
}

// The matrix taking the rectangle's left-top, right-top and left-bottom
// corners to the three points (R a rectangle form, P its point form).
template <typename R, typename P> void *parallelogram(const char *entry, const VariantArg *rect, const VariantArg *points) {
    ManagedCall call(kClass, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               R given = structure_argument<R>(call, rect);
               RectangleF bounds{float(given.x), float(given.y), float(given.width), float(given.height)};
               if (points->kind <= 1 && points->value == nullptr) { // a null handle, not a Python list
                   throw null_argument("plgpts");
               }
               std::vector<PointF> corners = corners_of<P>(call, points);
               if (corners.size() != 3) {
                   throw ManagedFault{"System.ArgumentException",
                                      "The parallelogram takes three points. (Parameter 'plgpts')"};
               }
               std::optional<Affine> affine = Affine::mapping(bounds, {corners[0], corners[1], corners[2]});
               if (!affine) {
                   throw ManagedFault{"System.ArgumentException", no_mapping(bounds, corners)};
               }
               return new_matrix_handle(*affine);
           })
        .value_or(nullptr);
}

void *ctor_002_Matrix(const VariantArg *rect, const VariantArg *plgpts) {
    return parallelogram<RectangleF, PointF>(__func__, rect, plgpts);
}
void *ctor_003_Matrix(const VariantArg *rect, const VariantArg *plgpts) {
    return parallelogram<Rectangle, Point>(__func__, rect, plgpts);
}
void *call_000_CreateWithRectF(const VariantArg *rect, const VariantArg *plgpts) {
    return parallelogram<RectangleF, PointF>(__func__, rect, plgpts);
}
void *call_000_CreateWithRect(const VariantArg *rect, const VariantArg *plgpts) {
    return parallelogram<Rectangle, Point>(__func__, rect, plgpts);
}

void *ctor_004_Matrix(const void *origin) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return new_matrix_handle(matrix_argument(call, origin, "origin")); }).value_or(nullptr);
}

void scale(const ManagedCall &call, void *self, float sx, float sy, int32_t order) {
    change(call, self, [&](Affine &m) { m.combine(Affine::scaling(sx, sy), order); });
}
void call_000_Scale(void *self, float scale_x, float scale_y, int32_t order) {
    ManagedCall call(kClass, __func__);
    scale(call, self, scale_x, scale_y, order);
}
void call_001_Scale(void *self, float sx, float sy) {
    ManagedCall call(kClass, __func__);
    scale(call, self, sx, sy, kMatrixOrderPrepend);
}

void translate(const ManagedCall &call, void *self, float dx, float dy, int32_t order) {
    change(call, self, [&](Affine &m) { m.combine(Affine::translation(dx, dy), order); });
}
void call_000_Translate(void *self, float offset_x, float offset_y, int32_t order) {
    ManagedCall call(kClass, __func__);
    translate(call, self, offset_x, offset_y, order);
}
void call_001_Translate(void *self, float tx, float ty) {
    ManagedCall call(kClass, __func__);
    translate(call, self, tx, ty, kMatrixOrderPrepend);
}

void multiply(const ManagedCall &call, void *self, const void *other, int32_t order) {
    change(call, self, [&](Affine &m) { m.combine(matrix_argument(call, other, "matrix"), order); });
}
void call_000_Multiply(void *self, const void *t_tx, int32_t order) {
    ManagedCall call(kClass, __func__);
    multiply(call, self, t_tx, order);
}
void call_001_Multiply(void *self, const void *t_tx) {
    ManagedCall call(kClass, __func__);
    multiply(call, self, t_tx, kMatrixOrderPrepend);
}

void rotate(const ManagedCall &call, void *self, float angle, int32_t order) {
    change(call, self, [&](Affine &m) { m.combine(Affine::rotation(angle), order); });
}
void call_000_Rotate(void *self, float angle, int32_t order) {
    ManagedCall call(kClass, __func__);
    rotate(call, self, angle, order);
}
void call_001_Rotate(void *self, float angle) {
    ManagedCall call(kClass, __func__);
    rotate(call, self, angle, kMatrixOrderPrepend);
}

void rotate_at(const ManagedCall &call, void *self, float angle, const VariantArg *point, int32_t order) {
    change(call, self, [&](Affine &m) { m.rotate_at(angle, structure_argument<PointF>(call, point), order); });
}
void call_000_RotateAt(void *self, float angle, const VariantArg *point, int32_t order) {
    ManagedCall call(kClass, __func__);
    rotate_at(call, self, angle, point, order);
}
void call_001_RotateAt(void *self, float angle, const VariantArg *point) {
    ManagedCall call(kClass, __func__);
    rotate_at(call, self, angle, point, kMatrixOrderPrepend);
}

// The points of a PointF array move in place; those of a Python list or
// sequence are read and nothing is written back (the list is the caller's).
void call_000_TransformPoints(void *self, const VariantArg *points) {
    ManagedCall call(kClass, __func__);
    guarded([&] {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        const Affine &affine = instance_of<MatrixObject>(call, self, kMatrixClass)->affine;
        if (points->kind > 1 || points->value == nullptr) {
            if (!array_elements(call, points, "Zorvik.Imaging.PointF[]")) {
                throw AlreadyRaised{};
            }
            return;
        }
        auto array = std::dynamic_pointer_cast<GenericArray>(call.instance(points->value));
        if (!array || array->runtime_type()->full_name() != "Zorvik.Imaging.PointF[]") {
            throw ManagedFault{"System.InvalidCastException", "Specified cast is not valid."};
        }
        for (GenericItem &item : array->items) {
            const auto *object = std::get_if<std::shared_ptr<ManagedObject>>(&item.value);
            if (auto *point = object ? dynamic_cast<const BoxedValue<PointF> *>(object->get()) : nullptr) {
                item = GenericItem{std::make_shared<BoxedValue<PointF>>(affine.apply(point->value))};
            }
        }
        array->changed();
    });
}

// The six elements, a new Single array at each call.
void *elements_of(const char *entry, void *self) {
    ManagedCall call(kClass, entry);
    return guarded([&]() -> void * {
        if (call.intercepted()) {
            throw AlreadyRaised{};
        }
        const Affine &affine = instance_of<MatrixObject>(call, self, kMatrixClass)->affine;
        std::shared_ptr<GenericArray> array = new_generic_array("A4A4219C", 0);
        for (float element : affine.elements) {
            array->items.push_back(number_item(element));
        }
        return handles().add(array);
    }).value_or(nullptr);
}
void *call_000_GetElements(void *self) { return elements_of(__func__, self); }
void *get_Elements(void *self) { return elements_of(__func__, self); }

void call_000_Reset(void *self) {
    ManagedCall call(kClass, __func__);
    change(call, self, [](Affine &m) { m = Affine{}; });
}

// Static: two null matrices are equal, a null and a matrix are not.
int32_t call_000_Equals(const void *a, const void *b) {
    ManagedCall call(kClass, __func__);
    if (call.intercepted()) {
        return 0;
    }
    std::shared_ptr<ManagedObject> first = a ? call.instance(a) : nullptr, second = b ? call.instance(b) : nullptr;
    if ((a && !first) || (b && !second)) {
        return 0;
    }
    return (!first || !second) ? truth(!first && !second) : truth(first->equals(*second));
}

float get_M11(void *self) { return element(__func__, self, 0); }
float get_M12(void *self) { return element(__func__, self, 1); }
float get_M21(void *self) { return element(__func__, self, 2); }
float get_M22(void *self) { return element(__func__, self, 3); }
float get_M31(void *self) { return element(__func__, self, 4); }
float get_M32(void *self) { return element(__func__, self, 5); }

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Matrix),   ZSTANDIN_METHOD(kClass, ctor_001_Matrix),
    ZSTANDIN_METHOD(kClass, ctor_002_Matrix),   ZSTANDIN_METHOD(kClass, ctor_003_Matrix),
    ZSTANDIN_METHOD(kClass, call_000_CreateWithRectF), ZSTANDIN_METHOD(kClass, call_000_CreateWithRect),
    ZSTANDIN_METHOD(kClass, ctor_004_Matrix),   ZSTANDIN_METHOD(kClass, call_000_Scale),
    ZSTANDIN_METHOD(kClass, call_001_Scale),    ZSTANDIN_METHOD(kClass, call_000_Translate),
    ZSTANDIN_METHOD(kClass, call_001_Translate), ZSTANDIN_METHOD(kClass, call_000_Multiply),
    ZSTANDIN_METHOD(kClass, call_001_Multiply), ZSTANDIN_METHOD(kClass, call_000_Rotate),
    ZSTANDIN_METHOD(kClass, call_001_Rotate),   ZSTANDIN_METHOD(kClass, call_000_RotateAt),
    ZSTANDIN_METHOD(kClass, call_001_RotateAt), ZSTANDIN_METHOD(kClass, call_000_Reset),
    ZSTANDIN_METHOD(kClass, call_000_TransformPoints), ZSTANDIN_METHOD(kClass, call_000_GetElements),
    ZSTANDIN_METHOD(kClass, get_Elements),
    ZSTANDIN_METHOD(kClass, call_000_Equals),   ZSTANDIN_METHOD(kClass, get_M11),
    ZSTANDIN_METHOD(kClass, get_M12),           ZSTANDIN_METHOD(kClass, get_M21),
    ZSTANDIN_METHOD(kClass, get_M22),           ZSTANDIN_METHOD(kClass, get_M31),
    ZSTANDIN_METHOD(kClass, get_M32),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
