// The managed wrapper classes of ObjectWithBounds, Figure and GraphicsPath
// (runtime/bounded_parts.h): bounds and transforms of every object with
// bounds, a figure's shapes and a path's figures.  A pen given to GetBounds
// widens nothing.
#include <algorithm>

#include "standin/runtime/bounded_parts.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/rect_set.h"

namespace zstandin {

namespace {

// The bounds of the object under a matrix (none: as they are).
void *bounds_under(const ManagedCall &call, const ManagedObject &object, const void *matrix) {
    RectSet area(bounds_of(object));
    if (matrix != nullptr) {
        area.transform(instance_of<MatrixObject>(call, matrix, kMatrixClass)->affine);
    }
    return new_value_handle<RectangleF>(area.bounds());
}

template <const ManagedClass &C> struct BoundsEntries {
    static constexpr const char *kClass = C.name;

    static void *bounds(const ManagedCall &call, void *self, const void *matrix) {
        return guarded([&] { return bounds_under(call, *class_instance<ManagedObject>(call, self, C), matrix); })
            .value_or(nullptr);
    }
    static void *get_Bounds(void *self) {
        ManagedCall call(kClass, __func__);
        return bounds(call, self, nullptr);
    }
    static void *call_000_GetBounds(void *self, const void *matrix) {
        ManagedCall call(kClass, __func__);
        return bounds(call, self, matrix);
    }
    static void *call_001_GetBounds(void *self, const void *matrix, const void *) {
        ManagedCall call(kClass, __func__);
        return bounds(call, self, matrix);
    }
    static void call_000_Transform(void *self, const void *matrix) {
        ManagedCall call(kClass, __func__);
        guarded([&] {
            transform_object(*class_instance<ManagedObject>(call, self, C), matrix_argument(call, matrix, "matrix"));
        });
    }
};

#define ZSTANDIN_BOUNDS_ENTRIES(Entries)                                                                \
    ZSTANDIN_ENTRY_OF(Entries, get_Bounds), ZSTANDIN_ENTRY_OF(Entries, call_000_GetBounds),            \
        ZSTANDIN_ENTRY_OF(Entries, call_001_GetBounds), ZSTANDIN_ENTRY_OF(Entries, call_000_Transform)

// A holder's parts: `part` of class `kind` (null raises) added or removed.
template <typename Change>
void change_parts(const ManagedCall &call, void *self, const ManagedClass &owner, Change change) {
    guarded([&] { change(parts_of(*model_instance(call, self, owner))); });
}
std::shared_ptr<ManagedObject> part_argument(const ManagedCall &call, const void *part, const ManagedClass &kind,
                                             const char *parameter) {
    return class_instance<ManagedObject>(call, required_handle(part, parameter), kind);
}
void add_part(const ManagedCall &call, void *self, const ManagedClass &owner, const void *part,
              const ManagedClass &kind, const char *parameter) {
    change_parts(call, self, owner, [&](auto &parts) { parts.push_back(part_argument(call, part, kind, parameter)); });
}
void remove_part(const ManagedCall &call, void *self, const ManagedClass &owner, const void *part,
                 const ManagedClass &kind, const char *parameter) {
    change_parts(call, self, owner, [&](auto &parts) {
        auto found = std::find(parts.begin(), parts.end(), part_argument(call, part, kind, parameter));
        if (found != parts.end()) {
            parts.erase(found);
        }
    });
}

void *new_holder(const ManagedCall &call, const ManagedClass &owner) {
    if (call.intercepted()) {
        return nullptr;
    }
    auto holder = std::make_shared<ModelObject>(class_type(owner), false);
    parts_of(*holder);
    return handles().add(holder);
}

namespace figure {

constexpr const char *kClass = kFigureClass.name;
using Bounds = BoundsEntries<kFigureClass>;

void *ctor_000_Figure() {
    ManagedCall call(kClass, __func__);
    return new_holder(call, kFigureClass);
}
void call_000_AddShape(void *self, const void *shape) {
    ManagedCall call(kClass, __func__);
    add_part(call, self, kFigureClass, shape, kShapeClass, "shape");
}
void call_000_RemoveShape(void *self, const void *shape) {
    ManagedCall call(kClass, __func__);
    remove_part(call, self, kFigureClass, shape, kShapeClass, "shape");
}
void call_000_Reverse(void *self) {
    ManagedCall call(kClass, __func__);
    change_parts(call, self, kFigureClass, [](auto &parts) { std::reverse(parts.begin(), parts.end()); });
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Figure),      ZSTANDIN_METHOD(kClass, call_000_AddShape),
    ZSTANDIN_METHOD(kClass, call_000_RemoveShape), ZSTANDIN_METHOD(kClass, call_000_Reverse),
    ZSTANDIN_BOUNDS_ENTRIES(Bounds),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace figure

namespace path {

constexpr const char *kClass = kGraphicsPathClass.name;
using Bounds = BoundsEntries<kGraphicsPathClass>;

void *ctor_000_GraphicsPath() {
    ManagedCall call(kClass, __func__);
    return new_holder(call, kGraphicsPathClass);
}
void call_000_AddFigure(void *self, const void *figure) {
    ManagedCall call(kClass, __func__);
    add_part(call, self, kGraphicsPathClass, figure, kFigureClass, "figure");
}
void call_000_RemoveFigure(void *self, const void *figure) {
    ManagedCall call(kClass, __func__);
    remove_part(call, self, kGraphicsPathClass, figure, kFigureClass, "figure");
}
void call_000_Reset(void *self) {
    ManagedCall call(kClass, __func__);
    change_parts(call, self, kGraphicsPathClass, [](auto &parts) { parts.clear(); });
}
// A new path holding copies of the figures (the shapes are shared).
void *call_000_DeepClone(void *self) {
    ManagedCall call(kClass, __func__);
    return guarded([&] {
               auto clone = std::make_shared<ModelObject>(class_type(kGraphicsPathClass), false);
               clone->copy_fields(*model_instance(call, self, kGraphicsPathClass));
               for (auto &figure : parts_of(*clone)) {
                   auto copy = std::make_shared<ModelObject>(figure->runtime_type(), false);
                   if (auto *model = dynamic_cast<ModelObject *>(figure.get())) {
                       copy->copy_fields(*model);
                   }
                   figure = copy;
               }
               return handles().add(clone);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_GraphicsPath), ZSTANDIN_METHOD(kClass, call_000_AddFigure),
    ZSTANDIN_METHOD(kClass, call_000_RemoveFigure), ZSTANDIN_METHOD(kClass, call_000_Reset),
    ZSTANDIN_METHOD(kClass, call_000_DeepClone),    ZSTANDIN_BOUNDS_ENTRIES(Bounds),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace path

using ObjectBounds = BoundsEntries<kObjectWithBoundsClass>;

const MethodEntry kMethods[] = {ZSTANDIN_BOUNDS_ENTRIES(ObjectBounds)};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
