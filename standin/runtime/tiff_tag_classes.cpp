// The TIFF tag values beyond what the model keeps: constructors and creators
// keep the tag id, the field type and the
// element size answer by the object's run-time class, the count by the
// values kept (an array's elements, the bytes, the text with its
// terminator), a deep clone is an object of the same class with the fields
// copied, values_container hands out the array `values` keeps, `value`
// never set answers that data, and the tag factory makes an object of the
// class of a data type.
#include <cstdint>
#include <memory>

#include "standin/runtime/byte_result.h"
#include "standin/runtime/drawing_entries.h"
#include "standin/runtime/generic_collection.h"
#include "standin/runtime/handle_table.h"
#include "standin_managed_classes.h"

namespace zstandin {

namespace {

struct TagClass {
    const ManagedClass &owner;
    uint16_t data_type; // the TiffDataTypes value
    uint32_t element_size;
};

// A new tag of the class keeping its tag id, from a constructor or creator.
template <const ManagedClass &C, const char *Entry, typename Id> void *new_tag(Id tag_id) {
    ManagedCall call(C.name, Entry);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&] {
               std::shared_ptr<ModelObject> tag = new_model_object(C.name);
               store_number(*property_field(*tag, "set_TagId", true), static_cast<int32_t>(tag_id));
               return handles().add(tag);
           })
        .value_or(nullptr);
}

// The first class of a data type is the one the factory makes.  A tag value
// of no class of its own (the base's model object) answers from its fields.
const TagClass kTagClasses[] = {
    {kManaged_F23E532D, 1, 1},  {kManaged_A1748577, 2, 1}, {kManaged_3A98FCE3, 3, 2},  {kManaged_02D2AF82, 4, 4},
    {kManaged_8AD49A15, 5, 8},  {kManaged_F9684221, 6, 1}, {kManaged_0AD4A1A8, 7, 1},  {kManaged_B9FD6C24, 8, 2},
    {kManaged_C989C924, 9, 4},  {kManaged_0199C4D2, 10, 8}, {kManaged_30EA0948, 11, 4}, {kManaged_2D80CE99, 12, 8},
    {kManaged_7B11CD71, 13, 4}, {kManaged_2A4009E2, 16, 8}, {kManaged_89998D2C, 17, 8}, {kManaged_8BB841C3, 18, 8},
};

constexpr const ManagedClass &kTagValue = kManaged_48416637;

// The row of the object's run-time class; null for another class.
const TagClass *tag_class_of(const ManagedObject &object) {
    const std::string &type = object.runtime_type()->full_name();
    for (const TagClass &row : kTagClasses) {
        if (type == row.owner.type_name) {
            return &row;
        }
    }
    return nullptr;
}

// An entry on the tag value behind `self`, guarded.
template <typename Operation> auto on_tag(const char *class_name, const char *method, void *self, Operation operation) {
    ManagedCall call(class_name, method);
    return guarded([&] { return operation(*model_instance(call, self, kTagValue)); });
}

// A tag of a class of its own answers its field type; any other tag value
// the one kept in its field.
template <const ManagedClass &C> WordResult get_TagType(void *self) {
    return word_result(on_tag(C.name, __func__, self, [](ModelObject &tag) {
                           const TagClass *row = tag_class_of(tag);
                           return row != nullptr ? row->data_type
                                                 : number_of<uint16_t>(property_field(tag, "get_TagType", false));
                       }).value_or(0));
}

template <const ManagedClass &C> uint32_t get_ElementSize(void *self) {
    return on_tag(C.name, __func__, self, [](ModelObject &tag) {
               const TagClass *row = tag_class_of(tag);
               return row != nullptr ? row->element_size
                                     : number_of<uint32_t>(property_field(tag, "get_ElementSize", false));
           })
        .value_or(0);
}

uint64_t count_of(ModelObject &tag) {
    if (tag_class_of(tag) == nullptr) {
        return number_of<uint64_t>(property_field(tag, "get_Count", false));
    }
    if (const ModelField *values = property_field(tag, "get_Values", false)) {
        if (auto array = std::dynamic_pointer_cast<GenericCollection>(values->object)) {
            return array->items.size();
        }
        return values->bytes ? values->bytes->size() : 0;
    }
    if (const ModelField *data = property_field(tag, "get_Data", false)) {
        return data->bytes ? data->bytes->size() : 0;
    }
    const ModelField *text = property_field(tag, "get_Text", false);
    return text != nullptr && text->text ? text->text->size() + 1 : 0;
}

template <const ManagedClass &C> uint64_t get_Count(void *self) {
    return on_tag(C.name, __func__, self, count_of).value_or(0);
}

// Value: what its setter stored; never set, the data the tag's own members
// keep (the array of Values, the bytes of Data, the Text), so that a tag
// handed out as the base type shows what its class's view shows.
template <const ManagedClass &C> PyObject *get_Value(void *self) {
    return on_tag(C.name, __func__, self, [](ModelObject &tag) {
               const ModelField *value = property_field(tag, "get_Value", false);
               for (const char *view : {"get_Values", "get_Data", "get_Text"}) {
                   if (value == nullptr) {
                       value = property_field(tag, view, false);
                   }
               }
               return object_value_of(value);
           })
        .value_or(nullptr);
}

// The array `values` keeps, as a new handle; none while it keeps no array.
template <const ManagedClass &C> void get_ValuesContainer(void *self, VariantArg *container) {
    on_tag(C.name, __func__, self, [&](ModelObject &tag) {
        const ModelField *values = property_field(tag, "get_Values", false);
        if (values != nullptr && std::dynamic_pointer_cast<GenericCollection>(values->object)) {
            *container = VariantArg{0, handles().add(values->object)};
        }
    });
}

void *call_000_DeepClone(void *self) {
    return on_tag(kTagValue.name, __func__, self, [](ModelObject &tag) {
               auto clone = std::make_shared<ModelObject>(tag.runtime_type(), false);
               clone->copy_fields(tag);
               return handles().add(clone);
           })
        .value_or(nullptr);
}

// The class of the data type with the tag id kept; null for a data type no
// class has.
void *call_000_CreateInstance(uint16_t data_type, uint16_t tag_id) {
    ManagedCall call(kManaged_7651C956.name, __func__);
    if (call.intercepted()) {
        return nullptr;
    }
    return guarded([&]() -> void * {
               for (const TagClass &row : kTagClasses) {
                   if (row.data_type == data_type) {
                       std::shared_ptr<ModelObject> tag = new_model_object(row.owner.name);
                       store_number(*property_field(*tag, "set_TagId", true), static_cast<int32_t>(tag_id));
                       return handles().add(tag);
                   }
               }
               return nullptr;
           })
        .value_or(nullptr);
}

constexpr char kCreateWithTag[] = "call_000_CreateWithTag";
constexpr char kCreateWithTagId[] = "call_000_CreateWithTagID";

// The constructors' names of a class, and its makers: the TiffTags forms take
// the member's Int32 value, the tag-id forms a UInt16 (the Long8 types'
// constructors take the tag id first).
#define ZSTANDIN_TAG_NAMES(X)                                                                                         \
    constexpr char kCtor0_##X[] = "ctor_000_" #X;                                                                    \
    constexpr char kCtor1_##X[] = "ctor_001_" #X;
#define ZSTANDIN_TAG_MAKERS(X, C, Tag, Id)                                                                            \
    {C.name, kCtor0_##X, entry_address<&new_tag<C, kCtor0_##X, Tag>>},                                               \
        {C.name, kCtor1_##X, entry_address<&new_tag<C, kCtor1_##X, Id>>},                                            \
        {C.name, kCreateWithTag, entry_address<&new_tag<C, kCreateWithTag, int32_t>>},                               \
        {C.name, kCreateWithTagId, entry_address<&new_tag<C, kCreateWithTagId, uint16_t>>}
#define ZSTANDIN_TAG_FIRST(X, C) ZSTANDIN_TAG_MAKERS(X, C, int32_t, uint16_t)
#define ZSTANDIN_ID_FIRST(X, C) ZSTANDIN_TAG_MAKERS(X, C, uint16_t, int32_t)

ZSTANDIN_TAG_NAMES(TiffByteType)
ZSTANDIN_TAG_NAMES(TiffSByteType)
ZSTANDIN_TAG_NAMES(TiffShortType)
ZSTANDIN_TAG_NAMES(TiffSShortType)
ZSTANDIN_TAG_NAMES(TiffLongType)
ZSTANDIN_TAG_NAMES(TiffSLongType)
ZSTANDIN_TAG_NAMES(TiffLong8Type)
ZSTANDIN_TAG_NAMES(TiffSLong8Type)
ZSTANDIN_TAG_NAMES(TiffIfd8Type)
ZSTANDIN_TAG_NAMES(TiffIfdType)
ZSTANDIN_TAG_NAMES(TiffFloatType)
ZSTANDIN_TAG_NAMES(TiffDoubleType)
ZSTANDIN_TAG_NAMES(TiffRationalType)
ZSTANDIN_TAG_NAMES(TiffSRationalType)
ZSTANDIN_TAG_NAMES(TiffASCIIType)
ZSTANDIN_TAG_NAMES(TiffUndefinedType)

#define ZSTANDIN_TAG_TYPE(C) {C.name, "get_TagType", entry_address<&get_TagType<C>>}
#define ZSTANDIN_TAG_VALUE(C) ZSTANDIN_TAG_TYPE(C), {C.name, "get_Value", entry_address<&get_Value<C>>}
#define ZSTANDIN_ARRAY_TAG(C)                                                                                         \
    ZSTANDIN_TAG_VALUE(C), {C.name, "get_ElementSize", entry_address<&get_ElementSize<C>>},                           \
        {C.name, "get_ValuesContainer", entry_address<&get_ValuesContainer<C>>}

const MethodEntry kMethods[] = {
    ZSTANDIN_TAG_VALUE(kTagValue),
    {kTagValue.name, "get_ElementSize", entry_address<&get_ElementSize<kTagValue>>},
    {kTagValue.name, "get_Count", entry_address<&get_Count<kTagValue>>},
    {kTagValue.name, "call_000_DeepClone", entry_address<&call_000_DeepClone>},
    {kManaged_044DD3B4.name, "get_Count", entry_address<&get_Count<kManaged_044DD3B4>>},
    {kManaged_044DD3B4.name, "get_ValuesContainer", entry_address<&get_ValuesContainer<kManaged_044DD3B4>>},
    ZSTANDIN_ARRAY_TAG(kManaged_F23E532D), ZSTANDIN_ARRAY_TAG(kManaged_F9684221),
    ZSTANDIN_ARRAY_TAG(kManaged_3A98FCE3), ZSTANDIN_ARRAY_TAG(kManaged_B9FD6C24),
    ZSTANDIN_ARRAY_TAG(kManaged_02D2AF82), ZSTANDIN_ARRAY_TAG(kManaged_C989C924),
    ZSTANDIN_ARRAY_TAG(kManaged_2A4009E2), ZSTANDIN_ARRAY_TAG(kManaged_89998D2C),
    ZSTANDIN_ARRAY_TAG(kManaged_7B11CD71), ZSTANDIN_ARRAY_TAG(kManaged_30EA0948),
    ZSTANDIN_ARRAY_TAG(kManaged_2D80CE99), ZSTANDIN_ARRAY_TAG(kManaged_8AD49A15),
    ZSTANDIN_ARRAY_TAG(kManaged_0199C4D2), ZSTANDIN_TAG_TYPE(kManaged_8BB841C3),
    ZSTANDIN_TAG_VALUE(kManaged_A1748577),
    {kManaged_A1748577.name, "get_Count", entry_address<&get_Count<kManaged_A1748577>>},
    ZSTANDIN_TAG_VALUE(kManaged_0AD4A1A8),
    {kManaged_0AD4A1A8.name, "get_Count", entry_address<&get_Count<kManaged_0AD4A1A8>>},
    {kManaged_7651C956.name, "call_000_CreateInstance", entry_address<&call_000_CreateInstance>},
    ZSTANDIN_TAG_FIRST(TiffByteType, kManaged_F23E532D), ZSTANDIN_TAG_FIRST(TiffSByteType, kManaged_F9684221),
    ZSTANDIN_TAG_FIRST(TiffShortType, kManaged_3A98FCE3), ZSTANDIN_TAG_FIRST(TiffSShortType, kManaged_B9FD6C24),
    ZSTANDIN_TAG_FIRST(TiffLongType, kManaged_02D2AF82), ZSTANDIN_TAG_FIRST(TiffSLongType, kManaged_C989C924),
    ZSTANDIN_ID_FIRST(TiffLong8Type, kManaged_2A4009E2), ZSTANDIN_ID_FIRST(TiffSLong8Type, kManaged_89998D2C),
    ZSTANDIN_ID_FIRST(TiffIfd8Type, kManaged_8BB841C3), ZSTANDIN_TAG_FIRST(TiffIfdType, kManaged_7B11CD71),
    ZSTANDIN_TAG_FIRST(TiffFloatType, kManaged_30EA0948), ZSTANDIN_TAG_FIRST(TiffDoubleType, kManaged_2D80CE99),
    ZSTANDIN_TAG_FIRST(TiffRationalType, kManaged_8AD49A15), ZSTANDIN_TAG_FIRST(TiffSRationalType, kManaged_0199C4D2),
    ZSTANDIN_TAG_FIRST(TiffASCIIType, kManaged_A1748577), ZSTANDIN_TAG_FIRST(TiffUndefinedType, kManaged_0AD4A1A8),
};

const MethodTableRegistrar kRegistrar(hand_written(kMethods));

} // namespace

} // namespace zstandin
