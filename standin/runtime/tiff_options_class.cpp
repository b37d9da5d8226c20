// The TIFF export options beyond the model's properties: the options keep
// their tags by tag id, one tag an id (a tag's id is its TagId field, as the
// tag value base's model keeps it), in id order.  AddTag replaces the tag of
// its id; the tag arrays are read as a managed TiffDataType[] or a Python
// list or sequence through the module's typed tables.  RemoveTags reads the
// ids it is given the same way through the tables of TiffTags[] (each item
// converted as the TiffTags converter converts).  A copy made by the copy
// constructors keeps its source's tags in a set of its own: the same tag
// objects (a tag is a reference object, shared as the model's copy shares
// the objects its fields hold), added or removed on one of them alone; the
// forms from tags and the factories make the model's options, keeping the
// tags given.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/runtime/generic_array.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/image_entries.h"
#include "standin/runtime/managed_exception.h"
#include "standin/runtime/model_entries.h"
#include "standin/runtime/python_typed_items.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

constexpr ManagedClass kTiffOptionsClass = kManaged_082C74F0;
constexpr ManagedClass kBigTiffOptionsClass = kManaged_C404767A;
constexpr const char *kTagIdsCode = "BED0CDEB";
constexpr const char *kTagsCode = "016A6CD9";
constexpr const char *kTagsType = "Zorvik.Imaging.FileFormats.Tiff.TiffDataType[]";
constexpr uint32_t kPythonList = 2, kPythonSequence = 3;

using Tag = std::shared_ptr<ManagedObject>;

// What the options keep: their tags by id.
struct KeptTags {
    std::map<int32_t, Tag> by_id;
};

int32_t tag_id(ManagedObject &tag) { return number_of<int32_t>(property_field(tag, "get_TagId", false)); }

// operation(call, tags) of the options behind `self`, guarded; `fallback`
// after raising.
template <typename R, typename Operation> R on_tags(const char *entry, const void *self, R fallback, Operation operation) {
    ManagedCall call(kTiffOptionsClass.name, entry);
    if (call.intercepted()) {
        return fallback;
    }
    return guarded([&] {
               return operation(call, instance_of<ManagedObject>(call, self, kTiffOptionsClass)->attachment<KeptTags>());
           })
        .value_or(fallback);
}

// change(kept, read(call)) of the options behind `self`, guarded; `fallback`
// after raising.  The argument is read whole first, and the options must be
// live still after it: reading a Python list or sequence runs Python code,
// which may dispose them.
template <typename R, typename Read, typename Change>
R on_read_tags(const char *entry, const void *self, R fallback, Read read, Change change) {
    ManagedCall call(kTiffOptionsClass.name, entry);
    if (call.intercepted()) {
        return fallback;
    }
    return guarded([&] {
               std::shared_ptr<ManagedObject> options = instance_of<ManagedObject>(call, self, kTiffOptionsClass);
               auto value = read(call);
               require_live(*options);
               return change(options->attachment<KeptTags>(), std::move(value));
           })
        .value_or(fallback);
}

// The tags of a TiffDataType[] argument, nulls included.
std::vector<Tag> tags_of(const ManagedCall &call, const VariantArg *tags, const char *parameter) {
    std::optional<std::vector<Tag>> found = class_array_elements(call, *tags, kTagsCode, kTagsType, parameter);
    if (!found) {
        throw AlreadyRaised{};
    }
    return std::move(*found);
}

void add(KeptTags &kept, const Tag &tag, const char *parameter) {
    if (!tag) {
        throw ManagedFault{"System.ArgumentNullException",
                           std::string("Value cannot be null. (Parameter '") + parameter + "')"};
    }
    kept.by_id[tag_id(*tag)] = tag;
}

void call_000_AddTag(void *self, void *tag) {
    on_tags(__func__, self, 0, [&](const ManagedCall &call, KeptTags &kept) {
        add(kept, tag == nullptr ? nullptr : call.instance(tag), "tagToAdd");
        return 0;
    });
}

void call_000_AddTags(void *self, const VariantArg *tags) {
    on_read_tags(
        __func__, self, 0, [&](const ManagedCall &call) { return tags_of(call, tags, "tagsToAdd"); },
        [](KeptTags &kept, const std::vector<Tag> &added) {
            for (const Tag &tag : added) {
                add(kept, tag, "tagsToAdd");
            }
            return 0;
        });
}

void *call_000_GetTagByType(void *self, int32_t id) {
    return on_tags(__func__, self, static_cast<void *>(nullptr), [=](const ManagedCall &, KeptTags &kept) -> void * {
        auto found = kept.by_id.find(id);
        return found == kept.by_id.end() ? nullptr : handles().add(found->second);
    });
}

int32_t call_000_IsTagPresent(void *self, int32_t id) {
    return on_tags(__func__, self, 0,
                   [=](const ManagedCall &, KeptTags &kept) { return static_cast<int32_t>(kept.by_id.count(id)); });
}

int32_t call_000_RemoveTag(void *self, int32_t id) {
    return on_tags(__func__, self, 0,
                   [=](const ManagedCall &, KeptTags &kept) { return static_cast<int32_t>(kept.by_id.erase(id)); });
}

// The ids of a TiffTags[] argument, read from a Python list or sequence.
std::vector<GenericItem> tag_ids_of(const ManagedCall &call, const VariantArg *ids) {
    if (ids->kind != kPythonList && ids->kind != kPythonSequence) {
        if (ids->value == nullptr) {
            throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'tags')"};
        }
        throw ManagedFault{"System.NotSupportedException", "The stand-in reads tags from a Python sequence only."};
    }
    const GenericCode *code = find_input_only_code(kTagIdsCode);
    if (code == nullptr) {
        throw ManagedFault{"System.NotSupportedException", "The stand-in reads no Python sequence of TiffTags."};
    }
    std::optional<std::vector<GenericItem>> items = typed_python_items(call, *code, *ids);
    if (!items) {
        throw AlreadyRaised{};
    }
    return std::move(*items);
}

// True when any of the ids named a tag.
int32_t call_000_RemoveTags(void *self, const VariantArg *ids) {
    return on_read_tags(
        __func__, self, 0, [&](const ManagedCall &call) { return tag_ids_of(call, ids); },
        [](KeptTags &kept, const std::vector<GenericItem> &items) {
            int32_t removed = 0;
            for (const GenericItem &item : items) {
                if (const auto *id = std::get_if<int64_t>(&item.value)) {
                    removed |= static_cast<int32_t>(kept.by_id.erase(static_cast<int32_t>(*id)));
                } else if (const auto *unsigned_id = std::get_if<uint64_t>(&item.value)) {
                    removed |= static_cast<int32_t>(kept.by_id.erase(static_cast<int32_t>(*unsigned_id)));
                }
            }
            return removed;
        });
}

// The tags that are there: the stand-in validates no tag's value.
int32_t call_000_GetValidTagsCount(const VariantArg *tags) {
    ManagedCall call(kTiffOptionsClass.name, __func__);
    if (call.intercepted()) {
        return 0;
    }
    return guarded([&] {
               int32_t count = 0;
               for (const Tag &tag : tags_of(call, tags, "tags")) {
                   count += tag != nullptr;
               }
               return count;
           })
        .value_or(0);
}

void *get_Tags(void *self) {
    return on_tags(__func__, self, static_cast<void *>(nullptr), [](const ManagedCall &, KeptTags &kept) {
        std::shared_ptr<GenericArray> array = new_generic_array(kTagsCode, kept.by_id.size());
        if (!array) {
            throw ManagedFault{"System.InvalidOperationException", "no TiffDataType array"};
        }
        size_t i = 0;
        for (const auto &entry : kept.by_id) {
            array->items[i++].value = entry.second;
        }
        return handles().add(array);
    });
}

// The tags given in place of all the options had (a null array or item:
// none).
void set_Tags(void *self, const VariantArg *tags) {
    on_read_tags(
        __func__, self, 0,
        [&](const ManagedCall &call) {
            KeptTags replaced;
            if (tags->kind == kPythonList || tags->kind == kPythonSequence || tags->value != nullptr) {
                for (const Tag &tag : tags_of(call, tags, "value")) {
                    if (tag) {
                        add(replaced, tag, "value");
                    }
                }
            }
            return replaced;
        },
        [](KeptTags &kept, KeptTags replaced) {
            kept.by_id.swap(replaced.by_id);
            return 0;
        });
}

int32_t tag_count(const char *entry, void *self) {
    return on_tags(entry, self, 0,
                   [](const ManagedCall &, KeptTags &kept) { return static_cast<int32_t>(kept.by_id.size()); });
}
int32_t get_TagCount(void *self) { return tag_count(__func__, self); }
int32_t get_ValidTagCount(void *self) { return tag_count(__func__, self); }

// A copy constructor of C whose source is of the type `Bases` bases up its
// chain: the model's copy of the fields (which raises for a source it
// refuses), then the source's tags.
template <const ManagedClass &C, unsigned Bases> void *copy_options(const char *entry, void *source) {
    const ModelClass *model = model_class_named(C.name);
    if (model == nullptr) {
        raise_managed_exception("System.InvalidOperationException", std::string(C.type_name) + " is not in the model");
        return nullptr;
    }
    void *made = construct_copy(EntryName{C.name, entry}, *model, Bases, source);
    HandleState state;
    std::shared_ptr<ManagedObject> copy = handles().find(made, state), original = handles().find(source, state);
    if (copy && original) {
        copy->attachment<KeptTags>().by_id = original->attachment<KeptTags>().by_id;
    }
    return made;
}

void *ctor_002_TiffOptions(void *options) { return copy_options<kTiffOptionsClass, 0>(__func__, options); }
void *ctor_001_BigTiffOptions(void *options) { return copy_options<kBigTiffOptionsClass, 1>(__func__, options); }
void *call_000_CreateWithOptions(void *options) { return copy_options<kTiffOptionsClass, 0>(__func__, options); }
void *big_call_000_CreateWithOptions(void *options) {
    return copy_options<kBigTiffOptionsClass, 1>("call_000_CreateWithOptions", options);
}

// A copy of the options as the copy constructor of their own run-time class
// makes it (BIGTIFF options stay BIGTIFF options), whichever class's entry.
void *clone_options(void *self) {
    HandleState state;
    std::shared_ptr<ManagedObject> object = handles().find(self, state);
    if (object && accepts(kBigTiffOptionsClass, *object->runtime_type())) {
        return copy_options<kBigTiffOptionsClass, 0>("call_000_Clone", self);
    }
    return copy_options<kTiffOptionsClass, 0>("call_000_Clone", self);
}

// New options of C holding the tags given (a null item: none); the
// format forms keep nothing more than the model's constructors do.
template <const ManagedClass &C> void *options_with_tags(const char *entry, const VariantArg *tags) {
    ManagedCall call(C.name, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::vector<Tag> given = tags_of(call, tags, "tags");
               std::shared_ptr<ModelObject> options = new_model_object(C.name);
               for (const Tag &tag : given) {
                   if (tag) {
                       add(options->attachment<KeptTags>(), tag, "tags");
                   }
               }
               return handles().add(options);
           })
        .value_or(nullptr);
}
template <const ManagedClass &C> void *options_of_format(const char *entry) {
    ManagedCall call(C.name, entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] { return handles().add(new_model_object(C.name)); }).value_or(nullptr);
}
void *ctor_003_TiffOptions(const VariantArg *tags) { return options_with_tags<kTiffOptionsClass>(__func__, tags); }
void *call_000_CreateWithTags(const VariantArg *tags) { return options_with_tags<kTiffOptionsClass>(__func__, tags); }
void *call_000_CreateWithFormat(int32_t) { return options_of_format<kTiffOptionsClass>(__func__); }
void *ctor_002_BigTiffOptions(const VariantArg *tags) { return options_with_tags<kBigTiffOptionsClass>(__func__, tags); }
void *big_call_000_CreateWithTags(const VariantArg *tags) {
    return options_with_tags<kBigTiffOptionsClass>("call_000_CreateWithTags", tags);
}
void *big_call_000_CreateWithFormat(int32_t) {
    return options_of_format<kBigTiffOptionsClass>("call_000_CreateWithFormat");
}

const MethodEntry kMethods[] = {
    {kTiffOptionsClass.name, "call_000_Clone", entry_address<&clone_options>},
    {kBigTiffOptionsClass.name, "call_000_Clone", entry_address<&clone_options>},
    ZSTANDIN_METHOD(kTiffOptionsClass.name, ctor_002_TiffOptions),
    ZSTANDIN_METHOD(kBigTiffOptionsClass.name, ctor_001_BigTiffOptions),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, ctor_003_TiffOptions),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_CreateWithOptions),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_CreateWithTags),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_CreateWithFormat),
    ZSTANDIN_METHOD(kBigTiffOptionsClass.name, ctor_002_BigTiffOptions),
    {kBigTiffOptionsClass.name, "call_000_CreateWithOptions", entry_address<&big_call_000_CreateWithOptions>},
    {kBigTiffOptionsClass.name, "call_000_CreateWithTags", entry_address<&big_call_000_CreateWithTags>},
    {kBigTiffOptionsClass.name, "call_000_CreateWithFormat", entry_address<&big_call_000_CreateWithFormat>},
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_AddTag),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_AddTags),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_GetTagByType),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_IsTagPresent),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_RemoveTag),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_RemoveTags),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, call_000_GetValidTagsCount),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, get_Tags),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, set_Tags),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, get_TagCount),
    ZSTANDIN_METHOD(kTiffOptionsClass.name, get_ValidTagCount),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
