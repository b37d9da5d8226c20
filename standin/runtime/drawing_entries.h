// What the entries of the drawing model's wrapper classes share: their
// arguments (throwing as instance_of does) and the transform entries that
// Graphics and Pen both have, members of a template over the class so that
// the call log names the class.
#ifndef ZORVIK_STANDIN_RUNTIME_DRAWING_ENTRIES_H
#define ZORVIK_STANDIN_RUNTIME_DRAWING_ENTRIES_H

#include <memory>
#include <string>
#include <vector>

#include "standin/runtime/colour.h"
#include "standin/runtime/default_entries.h"
#include "standin/runtime/drawing_classes.h"
#include "standin/runtime/generic_array.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/model_object.h"

namespace zstandin {

// System.ArgumentNullException naming the parameter.
ManagedFault null_argument(const char *parameter);

// A handle argument that may not be null.
inline const void *required_handle(const void *handle, const char *parameter) {
    if (handle == nullptr) {
        throw null_argument(parameter);
    }
    return handle;
}

// A structure argument, unboxed.
template <typename V> V structure_argument(const ManagedCall &call, const VariantArg *value) {
    std::optional<V> unboxed = argument_value<V>(call, value);
    if (!unboxed) {
        throw AlreadyRaised{};
    }
    return *unboxed;
}

// The object of class T behind a handle argument that may not be null.
template <typename T>
std::shared_ptr<T> required_argument(const ManagedCall &call, const void *handle, const ManagedClass &owner,
                                     const char *parameter) {
    return instance_of<T>(call, required_handle(handle, parameter), owner);
}

// The values of a structure array argument: a V[], or a Python list or
// sequence of V.
template <typename V> std::vector<V> structure_values(const ManagedCall &call, const VariantArg *values) {
    const std::string array_type = std::string(kValueClass<V>.type_name) + "[]";
    std::optional<std::vector<V>> read = element_values<V>(call, values, array_type.c_str());
    if (!read) {
        throw AlreadyRaised{};
    }
    return std::move(*read);
}

// The points of a Point or PointF array argument (P), as PointF.
template <typename P> std::vector<PointF> corners_of(const ManagedCall &call, const VariantArg *points) {
    std::vector<PointF> corners;
    for (const P &point : structure_values<P>(call, points)) {
        corners.push_back({float(point.x), float(point.y)});
    }
    return corners;
}

inline Affine matrix_argument(const ManagedCall &call, const void *matrix, const char *parameter) {
    return required_argument<MatrixObject>(call, matrix, kMatrixClass, parameter)->affine;
}

// The colour a brush paints: a solid brush's colour, its alpha scaled by the
// brush's opacity (System.NotSupportedException for another brush), and a
// pen's: its brush's, else its colour, else black.
uint32_t brush_argb(ManagedObject &brush);
// A brush argument: any Brush (System.InvalidCastException for another object).
std::shared_ptr<ManagedObject> brush_argument(const ManagedCall &call, const void *brush);
uint32_t pen_argb(ModelObject &pen);

// The object (a T) of the class behind a handle, whatever C++ class made
// it; System.InvalidCastException for an object of another managed class.
template <typename T>
std::shared_ptr<T> class_instance(const ManagedCall &call, const void *self, const ManagedClass &owner) {
    std::shared_ptr<T> object = instance_of<T>(call, self, owner);
    if (!accepts(owner, *object->runtime_type())) {
        raise_invalid_cast(object->runtime_type()->full_name(), owner.type_name);
        throw AlreadyRaised{};
    }
    return object;
}
// The model's object (a Graphics, Pen, Font, Figure or path).
inline std::shared_ptr<ModelObject> model_instance(const ManagedCall &call, const void *self,
                                                   const ManagedClass &owner) {
    return class_instance<ModelObject>(call, self, owner);
}

// The T an object keeps in the field of that accessor entry, a new one when
// the field holds none yet.
template <typename T> T &field_object(ModelObject &object, const char *entry) {
    ModelField *field = property_field(object, entry, true);
    auto kept = std::dynamic_pointer_cast<T>(field->object);
    if (!kept) {
        kept = std::make_shared<T>();
        field->object = kept;
    }
    return *kept;
}
// The object's transform: the matrix in its Transform field.
inline Affine &transform_field(ModelObject &object) { return field_object<MatrixObject>(object, "get_Transform").affine; }

// A new handle to a new matrix holding `affine`.
inline void *new_matrix_handle(const Affine &affine) { return handles().add(std::make_shared<MatrixObject>(affine)); }

// The transform entries of Graphics and Pen: the forms without an order
// prepend; the transform crosses as a copy, in and out.
template <const ManagedClass &C> struct TransformEntries {
    static constexpr const char *kClass = C.name;

    template <typename Change> static void change(const ManagedCall &call, void *self, Change change) {
        guarded([&] { change(transform_field(*model_instance(call, self, C))); });
    }
    static void multiply(const ManagedCall &call, void *self, const void *matrix, int32_t order) {
        change(call, self,
               [&](Affine &transform) { transform.combine(matrix_argument(call, matrix, "matrix"), order); });
    }
    static void combine(const ManagedCall &call, void *self, const Affine &operation, int32_t order) {
        change(call, self, [&](Affine &transform) { transform.combine(operation, order); });
    }

    static void call_000_MultiplyTransform(void *self, const void *matrix) {
        ManagedCall call(kClass, __func__);
        multiply(call, self, matrix, kMatrixOrderPrepend);
    }
    static void call_001_MultiplyTransform(void *self, const void *matrix, int32_t order) {
        ManagedCall call(kClass, __func__);
        multiply(call, self, matrix, order);
    }
    static void call_000_TranslateTransform(void *self, float dx, float dy) {
        ManagedCall call(kClass, __func__);
        combine(call, self, Affine::translation(dx, dy), kMatrixOrderPrepend);
    }
    static void call_001_TranslateTransform(void *self, float dx, float dy, int32_t order) {
        ManagedCall call(kClass, __func__);
        combine(call, self, Affine::translation(dx, dy), order);
    }
    static void call_000_ScaleTransform(void *self, float sx, float sy) {
        ManagedCall call(kClass, __func__);
        combine(call, self, Affine::scaling(sx, sy), kMatrixOrderPrepend);
    }
    static void call_001_ScaleTransform(void *self, float sx, float sy, int32_t order) {
        ManagedCall call(kClass, __func__);
        combine(call, self, Affine::scaling(sx, sy), order);
    }
    static void call_000_RotateTransform(void *self, float angle) {
        ManagedCall call(kClass, __func__);
        combine(call, self, Affine::rotation(angle), kMatrixOrderPrepend);
    }
    static void call_001_RotateTransform(void *self, float angle, int32_t order) {
        ManagedCall call(kClass, __func__);
        combine(call, self, Affine::rotation(angle), order);
    }
    static void call_000_ResetTransform(void *self) {
        ManagedCall call(kClass, __func__);
        change(call, self, [](Affine &transform) { transform = Affine{}; });
    }
    static void *get_Transform(void *self) {
        ManagedCall call(kClass, __func__);
        return guarded([&] { return new_matrix_handle(transform_field(*model_instance(call, self, C))); })
            .value_or(nullptr);
    }
    static void set_Transform(void *self, const void *matrix) {
        ManagedCall call(kClass, __func__);
        change(call, self, [&](Affine &transform) { transform = matrix_argument(call, matrix, "value"); });
    }
};

// An entry of that name running body(call, arguments...): one body serves
// an overload and its named twin, and the call log names each.  A table of
// them is an X-macro list of (name, body): ZSTANDIN_ENTRY_NAME makes the
// names, ZSTANDIN_NAMED_ENTRY the rows (both use the file's kClass).
template <const EntryName &Name, auto Body> struct NamedEntry;
template <const EntryName &Name, typename R, typename... Args, R (*Body)(const ManagedCall &, Args...)>
struct NamedEntry<Name, Body> {
    static R run(Args... args) {
        ManagedCall call(Name.class_name, Name.method);
        return Body(call, args...);
    }
};

#define ZSTANDIN_ENTRY_NAME(name, body) constexpr EntryName k_##name{kClass, #name};
#define ZSTANDIN_NAMED_ENTRY(name, body) {kClass, #name, entry_address<&NamedEntry<k_##name, body>::run>},

#define ZSTANDIN_TRANSFORM_ENTRIES(Entries)                                                                     \
    ZSTANDIN_ENTRY_OF(Entries, call_000_MultiplyTransform), ZSTANDIN_ENTRY_OF(Entries, call_001_MultiplyTransform), \
        ZSTANDIN_ENTRY_OF(Entries, call_000_TranslateTransform),                                                \
        ZSTANDIN_ENTRY_OF(Entries, call_001_TranslateTransform), ZSTANDIN_ENTRY_OF(Entries, call_000_ScaleTransform), \
        ZSTANDIN_ENTRY_OF(Entries, call_001_ScaleTransform), ZSTANDIN_ENTRY_OF(Entries, call_000_RotateTransform), \
        ZSTANDIN_ENTRY_OF(Entries, call_001_RotateTransform), ZSTANDIN_ENTRY_OF(Entries, call_000_ResetTransform), \
        ZSTANDIN_ENTRY_OF(Entries, get_Transform), ZSTANDIN_ENTRY_OF(Entries, set_Transform)

// The value of a colour argument (a boxed Zorvik.Imaging.Color); throws as
// instance_of does (a null unboxes to System.NullReferenceException).
Color color_argument(const ManagedCall &call, const VariantArg *color);

} // namespace zstandin

#endif
