// The managed wrapper classes of ObjectWithBounds, Figure and GraphicsPath
// (runtime/bounded_parts.h): bounds and transforms of every object with
// bounds, a figure's shapes and a path's figures, one at a time or from an
// array, handed out as a new array.  A pen given to GetBounds widens
// nothing.
#include <algorithm>
#include <optional>
#include <string>

#include "standin/runtime/bounded_parts.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_typed_items.h"
#include "standin/runtime/rect_set.h"

namespace zstandin {

namespace {

// The generic codes of Figure[] and Shape[].
constexpr const char *kFiguresCode = "6555472E";
// The code serves both to read an array argument and to make the array handed back, so it has to
// match the part class passed beside it: this one goes with kShapeClass, kFiguresCode with
// kFigureClass.
constexpr const char *kShapesCode = "A0FB8FA6";

// The bounds of the object under a matrix (none: as they are).
void *bounds_under(const ManagedCall &call, const ManagedObject &object, const void *matrix) {
    // The matrix acts on the bounds of the whole, not on each part, and on a copy, so the object
    // stays as it was. Boxes 10 wide and high at (0, 0) and (20, 20) have bounds 30 wide; turned
    // by 45 degrees these become about 42.4 wide, though the two boxes turned one by one would
    // span only about 14.1.
    RectSet area(bounds_of(object));
    if (matrix != nullptr) {
        area.transform(instance_of<MatrixObject>(call, matrix, kMatrixClass)->affine);
    }
    return new_value_handle<RectangleF>(area.bounds());
}

// One set of bodies for three wrapper classes. The class is a reference parameter of the template,
// so the name the calls are noted under and the type that self is checked against come from the
// same object and cannot drift apart.
template <const ManagedClass &C> struct BoundsEntries {
    static constexpr const char *kClass = C.name;

    static void *bounds(const ManagedCall &call, void *self, const void *matrix) {
        // guarded gives an optional that is empty when the body raised; the entry then answers a
        // null handle.
        return guarded([&] { return bounds_under(call, *class_instance<ManagedObject>(call, self, C), matrix); })
            .value_or(nullptr);
    }
    static void *get_Bounds(void *self) {
        // The call is made in each entry and not in the shared bounds(), because __func__ names
        // the function it stands in: moved there, every entry would go by the name "bounds". It
        // has to agree with the name that ZSTANDIN_ENTRY_OF puts in the table.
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
            // Boxes are changed in place, so another figure holding the same shape sees the change
            // too.
            transform_object(*class_instance<ManagedObject>(call, self, C), matrix_argument(call, matrix, "matrix"));
        });
    }
};

// Expands to four table entries with no comma after the last, so that it can stand anywhere in a
// braced list. An entry added to BoundsEntries must be named here as well to reach the three
// tables.
#define ZSTANDIN_BOUNDS_ENTRIES(Entries)                                                                \
    ZSTANDIN_ENTRY_OF(Entries, get_Bounds), ZSTANDIN_ENTRY_OF(Entries, call_000_GetBounds),            \
        ZSTANDIN_ENTRY_OF(Entries, call_001_GetBounds), ZSTANDIN_ENTRY_OF(Entries, call_000_Transform)

// A holder's parts: `part` of class `kind` (null raises) added or removed.
template <typename Change>
void change_parts(const ManagedCall &call, void *self, const ManagedClass &owner, Change change) {
    // The pointer to the holder is a temporary that lives to the end of this full expression, so
    // the list stays valid while change works on it.
    guarded([&] { change(parts_of(*model_instance(call, self, owner))); });
}
std::shared_ptr<ManagedObject> part_argument(const ManagedCall &call, const void *part, const ManagedClass &kind,
                                             const char *parameter) {
    // required_handle makes the argument of class_instance and so runs first: null is refused
    // under the parameter's name before any check of the class.
    return class_instance<ManagedObject>(call, required_handle(part, parameter), kind);
}
void add_part(const ManagedCall &call, void *self, const ManagedClass &owner, const void *part,
              const ManagedClass &kind, const char *parameter) {
    // The holder is looked up before the part, so a bad self is reported first. The part is
    // resolved before push_back runs, so a refused one leaves the list as it was. A part already
    // listed is added again.
    change_parts(call, self, owner, [&](auto &parts) { parts.push_back(part_argument(call, part, kind, parameter)); });
}
void remove_part(const ManagedCall &call, void *self, const ManagedClass &owner, const void *part,
                 const ManagedClass &kind, const char *parameter) {
    change_parts(call, self, owner, [&](auto &parts) {
        // Shared pointers compare by identity, not by PartList::equals or the like: a different
        // box with the same rectangle is not found. Only the first match goes, so removing a from
        // a, b, a leaves b, a. A part that is not listed changes nothing and raises nothing.
        auto found = std::find(parts.begin(), parts.end(), part_argument(call, part, kind, parameter));
        if (found != parts.end()) {
            parts.erase(found);
        }
    });
}

// The parts of an array argument (a managed array of the part type, or a
// Python list or sequence of parts; `code` the array's generic code), each
// of class `kind`: a null array or part raises
// System.ArgumentNullException naming the array.
using Parts = std::vector<std::shared_ptr<ManagedObject>>;
Parts parts_argument(const ManagedCall &call, const VariantArg *parts, const ManagedClass &kind, const char *code,
                     const char *parameter) {
    const std::string array_type = std::string(kind.type_name) + "[]";
    std::optional<Parts> found = class_array_elements(call, *parts, code, array_type.c_str(), parameter);
    if (!found) {
        // The exception for the caller has been raised by now; this throw only unwinds to the
        // enclosing guarded, so parts_argument has to be called inside one.
        throw AlreadyRaised{};
    }
    // Every part is checked before the list is handed on, so an array whose third part is null or
    // of a wrong class adds or removes none of the first two.
    for (const std::shared_ptr<ManagedObject> &part : *found) {
        // Has to come before the class check, which dereferences the part. It also keeps nulls out
        // of the holders, whose parts bounds_of and transform_object dereference unchecked.
        if (!part) {
            throw null_argument(parameter);
        }
        if (!accepts(kind, *part->runtime_type())) {
            raise_invalid_cast(part->runtime_type()->full_name(), kind.type_name);
            throw AlreadyRaised{};
        }
    }
    // What is returned is the content of the optional, not a local variable, so without the move
    // the whole vector would be copied.
    return std::move(*found);
}
// change(parts, given) with the parts of an array argument, read once the
// holder is known to be live and asked again after (reading a Python
// sequence runs Python code).
template <typename Change>
void change_by_array(const ManagedCall &call, void *self, const ManagedClass &owner, const VariantArg *given,
                     const ManagedClass &kind, const char *code, const char *parameter, Change change) {
    guarded([&] {
        // Held by a shared pointer so that the object's memory outlasts the read, even if Python
        // code run by it lets go of the holder.
        std::shared_ptr<ModelObject> holder = model_instance(call, self, owner);
        Parts read = parts_argument(call, given, kind, code, parameter);
        require_live(*holder);
        // The list is fetched only after the read: Python code may have added or removed parts
        // meanwhile, and the change has to apply to the list as it now stands.
        change(parts_of(*holder), read);
    });
}
void add_parts(const ManagedCall &call, void *self, const ManagedClass &owner, const VariantArg *parts,
               const ManagedClass &kind, const char *code, const char *parameter) {
    // The added parts are in a vector of their own, so growing the kept list cannot invalidate the
    // range being inserted, even if the array came from this very holder.
    change_by_array(call, self, owner, parts, kind, code, parameter,
                    [](Parts &kept, const Parts &added) { kept.insert(kept.end(), added.begin(), added.end()); });
}
void remove_parts(const ManagedCall &call, void *self, const ManagedClass &owner, const VariantArg *parts,
                  const ManagedClass &kind, const char *code, const char *parameter) {
    change_by_array(call, self, owner, parts, kind, code, parameter, [](Parts &kept, const Parts &removed) {
        // Each entry of the array takes out one occurrence at most: removing a from a, a, b leaves
        // a, b, and an array naming a twice takes out both. Entries without a match are passed
        // over.
        for (const std::shared_ptr<ManagedObject> &part : removed) {
            auto found = std::find(kept.begin(), kept.end(), part);
            if (found != kept.end()) {
                kept.erase(found);
            }
        }
    });
}

// A new managed array (`code`) of the holder's parts, in order.
void *parts_array(const ManagedCall &call, void *self, const ManagedClass &owner, const char *code) {
    return guarded([&] {
               const Parts &parts = parts_of(*model_instance(call, self, owner));
               std::shared_ptr<GenericArray> array = new_generic_array(code, parts.size());
               // Checked before the items are filled in; an unknown code ends in a managed
               // exception that names it, and the entry answers null.
               if (!array) {
                   throw ManagedFault{"System.InvalidOperationException", std::string("no array class of ") + code};
               }
               for (size_t i = 0; i < parts.size(); ++i) {
                   // The array shares the part objects but not the list: a change to a part shows
                   // in the holder, while replacing an item of the array leaves the holder's list
                   // alone.
                   array->items[i] = GenericItem{parts[i]};
               }
               return handles().add(array);
           })
        .value_or(nullptr);
}

std::shared_ptr<ModelObject> new_holder_object(const ManagedClass &owner) {
    auto holder = std::make_shared<ModelObject>(class_type(owner), false);
    // Called for its effect, not its result: it gives the new holder its empty list at once.
    parts_of(*holder);
    return holder;
}
void *new_holder(const ManagedCall &call, const ManagedClass &owner) {
    // An intercepted constructor makes no object and adds no handle.
    if (call.intercepted()) {
        return nullptr;
    }
    return handles().add(new_holder_object(owner));
}

namespace figure {

// This namespace and path each have their own kClass, kMethods and kRegistrar; the inner names
// hide those of the enclosing namespace, so an entry moved between the two silently takes on the
// other class name.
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
void call_000_AddShapes(void *self, const VariantArg *shapes) {
    ManagedCall call(kClass, __func__);
    add_parts(call, self, kFigureClass, shapes, kShapeClass, kShapesCode, "shapes");
}
void call_000_RemoveShapes(void *self, const VariantArg *shapes) {
    ManagedCall call(kClass, __func__);
    remove_parts(call, self, kFigureClass, shapes, kShapeClass, kShapesCode, "shapes");
}
void call_000_Reverse(void *self) {
    ManagedCall call(kClass, __func__);
    // Only the order of the list changes, not the shapes, so the bounds stay the same.
    change_parts(call, self, kFigureClass, [](auto &parts) { std::reverse(parts.begin(), parts.end()); });
}
void *get_Shapes(void *self) {
    ManagedCall call(kClass, __func__);
    return parts_array(call, self, kFigureClass, kShapesCode);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_Figure),       ZSTANDIN_METHOD(kClass, call_000_AddShape),
    ZSTANDIN_METHOD(kClass, call_000_RemoveShape),  ZSTANDIN_METHOD(kClass, call_000_AddShapes),
    ZSTANDIN_METHOD(kClass, call_000_RemoveShapes), ZSTANDIN_METHOD(kClass, call_000_Reverse),
    ZSTANDIN_METHOD(kClass, get_Shapes),            ZSTANDIN_BOUNDS_ENTRIES(Bounds),
};

// Registers the table while static objects are initialised. It stands below kMethods because
// objects of one source file are initialised in the order they are defined.
const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace figure

namespace path {

constexpr const char *kClass = kGraphicsPathClass.name;
using Bounds = BoundsEntries<kGraphicsPathClass>;

void *ctor_000_GraphicsPath() {
    ManagedCall call(kClass, __func__);
    return new_holder(call, kGraphicsPathClass);
}
// A path of the figures (and the fill mode) given.
void *new_path(const ManagedCall &call, const VariantArg *figures, std::optional<int32_t> fill_mode) {
    // Tested before the array is read, so that an intercepted constructor runs no Python code of a
    // sequence argument.
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               // Read before the path is made, so a refused array leaves no half-filled path
               // behind. An empty array is fine and gives a path without figures.
               Parts given = parts_argument(call, figures, kFigureClass, kFiguresCode, "figures");
               std::shared_ptr<ModelObject> path = new_holder_object(kGraphicsPathClass);
               parts_of(*path) = std::move(given);
               // Tests whether a mode was given, not its value: a mode of 0 is stored too, while
               // the constructor without one leaves the field alone.
               if (fill_mode) {
                   store_number(*property_field(*path, "set_FillMode", true), *fill_mode);
               }
               return handles().add(path);
           })
        .value_or(nullptr);
}
void *ctor_001_GraphicsPath(const VariantArg *figures) {
    ManagedCall call(kClass, __func__);
    return new_path(call, figures, std::nullopt);
}
void *ctor_002_GraphicsPath(const VariantArg *figures, int32_t fill_mode) {
    ManagedCall call(kClass, __func__);
    return new_path(call, figures, fill_mode);
}
void call_000_AddFigure(void *self, const void *figure) {
    ManagedCall call(kClass, __func__);
    add_part(call, self, kGraphicsPathClass, figure, kFigureClass, "figure");
}
void call_000_RemoveFigure(void *self, const void *figure) {
    ManagedCall call(kClass, __func__);
    remove_part(call, self, kGraphicsPathClass, figure, kFigureClass, "figure");
}
void call_000_AddFigures(void *self, const VariantArg *figures) {
    ManagedCall call(kClass, __func__);
    add_parts(call, self, kGraphicsPathClass, figures, kFigureClass, kFiguresCode, "figures");
}
void call_000_RemoveFigures(void *self, const VariantArg *figures) {
    ManagedCall call(kClass, __func__);
    remove_parts(call, self, kGraphicsPathClass, figures, kFigureClass, kFiguresCode, "figures");
}
// The figures of the other path after these (the same figures; a path
// added to itself doubles its own).
void add_path(const ManagedCall &call, void *self, const void *adding) {
    change_parts(call, self, kGraphicsPathClass, [&](auto &parts) {
        // Has to be a copy: when a path is added to itself, both names mean one vector, and
        // inserting a vector's own range into it is undefined. With the copy, f, g becomes f, g,
        // f, g.
        Parts added = parts_of(*model_instance(call, required_handle(adding, "addingPath"), kGraphicsPathClass));
        parts.insert(parts.end(), added.begin(), added.end());
    });
}
void call_000_AddPath(void *self, const void *adding) {
    ManagedCall call(kClass, __func__);
    add_path(call, self, adding);
}
// Joining the first figure to the last one changes no part the stand-in keeps.
void call_001_AddPath(void *self, const void *adding, int32_t) {
    ManagedCall call(kClass, __func__);
    add_path(call, self, adding);
}
void *get_Figures(void *self) {
    ManagedCall call(kClass, __func__);
    return parts_array(call, self, kGraphicsPathClass, kFiguresCode);
}
void call_000_Reset(void *self) {
    ManagedCall call(kClass, __func__);
    // Empties the list only; a figure that another path or a handle still holds lives on.
    change_parts(call, self, kGraphicsPathClass, [](auto &parts) { parts.clear(); });
}
// A new path holding copies of the figures (the shapes are shared).
void *call_000_DeepClone(void *self) {
    ManagedCall call(kClass, __func__);
    return guarded([&] {
               auto clone = std::make_shared<ModelObject>(class_type(kGraphicsPathClass), false);
               // Copying the fields copies the list of parts as well, so the loop below replaces
               // entries in the clone's list and not in the original's.
               clone->copy_fields(*model_instance(call, self, kGraphicsPathClass));
               for (auto &figure : parts_of(*clone)) {
                   // Takes the type of the figure itself, not kFigureClass, so that a figure of a
                   // derived class keeps its class in the clone.
                   auto copy = std::make_shared<ModelObject>(figure->runtime_type(), false);
                   if (auto *model = dynamic_cast<ModelObject *>(figure.get())) {
                       copy->copy_fields(*model);
                   }
                   // figure is a reference into the clone's list, so this puts the copy in the
                   // place of the shared figure. Shapes added to a figure of the clone later do
                   // not appear in the original.
                   figure = copy;
               }
               return handles().add(clone);
           })
        .value_or(nullptr);
}

const MethodEntry kMethods[] = {
    ZSTANDIN_METHOD(kClass, ctor_000_GraphicsPath),  ZSTANDIN_METHOD(kClass, ctor_001_GraphicsPath),
    ZSTANDIN_METHOD(kClass, ctor_002_GraphicsPath),  ZSTANDIN_METHOD(kClass, call_000_AddFigure),
    ZSTANDIN_METHOD(kClass, call_000_RemoveFigure),  ZSTANDIN_METHOD(kClass, call_000_AddFigures),
    ZSTANDIN_METHOD(kClass, call_000_RemoveFigures), ZSTANDIN_METHOD(kClass, call_000_AddPath),
    ZSTANDIN_METHOD(kClass, call_001_AddPath),       ZSTANDIN_METHOD(kClass, call_000_Reset),
    ZSTANDIN_METHOD(kClass, call_000_DeepClone),     ZSTANDIN_METHOD(kClass, get_Figures),
    ZSTANDIN_BOUNDS_ENTRIES(Bounds),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace path

using ObjectBounds = BoundsEntries<kObjectWithBoundsClass>;

// The base class has the shared bounds entries alone; lists of parts are changed only through the
// figure and path tables.
const MethodEntry kMethods[] = {ZSTANDIN_BOUNDS_ENTRIES(ObjectBounds)};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
