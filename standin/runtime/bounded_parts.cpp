/*
 * Works out bounds, covered areas and transforms by recursion: a box answers from its own
 * rectangle, a holder by combining its parts, which may be holders too. Reading goes through
 * part_list, which leaves a holder that has no list as it is; transforming goes through parts_of,
 * which makes the missing list. An object that is neither a box nor a holder has empty bounds and
 * area, and a transform leaves it alone.
 */
#include "standin/runtime/bounded_parts.h"

#include <algorithm>

#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/rect_set.h"

namespace zstandin {

bool PartList::equals(const ManagedObject &other) const {
    auto *that = dynamic_cast<const PartList *>(&other);
    return that != nullptr && std::equal(parts.begin(), parts.end(), that->parts.begin(), that->parts.end(),
                                         [](const auto &a, const auto &b) { return same_object(a.get(), b.get()); });
}

int32_t PartList::hash_code() const {
    // Unsigned, so that overflow wraps. The order of the parts counts: an empty list gives 17, a
    // single part hashing to 5 gives 17 * 31 + 5 = 532.
    uint32_t hash = 17;
    for (const std::shared_ptr<ManagedObject> &part : parts) {
        hash = hash * 31 + static_cast<uint32_t>(object_hash(part.get()));
    }
    return static_cast<int32_t>(hash);
}

std::vector<std::shared_ptr<ManagedObject>> &parts_of(ModelObject &holder) {
    return field_object<PartList>(holder, "get_Parts").parts;
}

namespace {

const PartList *part_list(const ManagedObject &object) {
    auto *holder = dynamic_cast<const ModelObject *>(&object);
    if (holder == nullptr) {
        return nullptr;
    }
    auto found = holder->fields.find("Parts");
    return found == holder->fields.end() ? nullptr : dynamic_cast<const PartList *>(found->second.object.get());
}

} // namespace

RectangleF bounds_of(const ManagedObject &object) {
    if (auto *box = dynamic_cast<const BoxShape *>(&object)) {
        return box->box;
    }
    RectSet area;
    if (const PartList *list = part_list(object)) {
        for (const auto &part : list->parts) {
            area.combine(RectSet(bounds_of(*part)), AreaOperation::unite);
        }
    }
    return area.bounds();
}

RectSet covered_area(const ManagedObject &object) {
    if (auto *box = dynamic_cast<const BoxShape *>(&object)) {
        return RectSet(box->box);
    }
    RectSet area;
    if (const PartList *list = part_list(object)) {
        for (const auto &part : list->parts) {
            // Two equal boxes cancel out here and cover nothing, while bounds_of still gives their
            // rectangle.
            area.combine(covered_area(*part), AreaOperation::exclusive_or);
        }
    }
    return area;
}

void transform_object(ManagedObject &object, const Affine &matrix) {
    if (auto *box = dynamic_cast<BoxShape *>(&object)) {
        RectSet area(box->box);
        area.transform(matrix);
        box->box = area.bounds();
        return;
    }
    if (auto *holder = dynamic_cast<ModelObject *>(&object)) {
        for (const auto &part : parts_of(*holder)) {
            transform_object(*part, matrix);
        }
    }
}

} // namespace zstandin
