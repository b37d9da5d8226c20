// The generated object model: every catalogued class without hand-written
// behaviour for an entry answers it from a table the generator emits.  A
// class is its wrapper class and its managed type with the base chain; an
// object of it keeps each property's value by name, as it was set.
#ifndef ZORVIK_STANDIN_RUNTIME_MODEL_OBJECT_H
#define ZORVIK_STANDIN_RUNTIME_MODEL_OBJECT_H

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/runtime/disposable_object.h"
#include "standin/runtime/load_steps.h"
#include "standin/runtime/python_refs.h"

namespace zstandin {

// A property that stands for a tag: the field it keeps its value in.
struct PropertyTag {
    const char *field;
    uint16_t tag;
};

struct ModelClass {
    const char *name;              // the wrapper class
    const char *const *type_chain; // its managed type, then its bases nearest first, then null
    // The interfaces its managed type implements (with those they derive
    // from), then null; null for none.
    const char *const *interfaces = nullptr;
    // The tags its properties stand for, then {null, 0}; null for none.
    const PropertyTag *tags = nullptr;
};

// The chain is made from its far end: a type's base is fixed when it is made.
std::shared_ptr<RuntimeType> class_type(const ModelClass &owner);
inline bool accepts(const ModelClass &owner, const RuntimeType &type) { return type.derives_from(*class_type(owner)); }
constexpr bool takes_variants(const ModelClass &) { return false; }

// One stored property: a number or enumeration value in the low bytes of
// `bits` at its native width (a Single's or a Double's width kept beside, so
// that a box compares it as its Equals does), an object (a reference kept by
// identity, a box copied in and out), a Python implementation of an
// interface (a reference of the field's own, shared by copies of the
// object), a text or a byte array (copied in during the call, out as a new
// bytearray).  A field never set reads as zero or null.
struct ModelField {
    uint64_t bits = 0;
    uint8_t real_width = 0; // 4 or 8 for a Single or a Double in `bits`
    bool has_value = false; // the flag of a nullable value kept whole in `bits`
    std::shared_ptr<ManagedObject> object;
    std::shared_ptr<PyRef> python;
    std::optional<std::u16string> text;
    std::optional<std::vector<uint8_t>> bytes;
};

// What keeps fields by property: the model's objects, and hand-written
// objects whose properties the model keeps too (the raster images, a
// format's or not).
class FieldKeeper {
  public:
    virtual ~FieldKeeper() = default;
    std::map<std::string, ModelField> fields;
};

class ModelObject : public DisposableObject, public FieldKeeper {
  public:
    ModelObject(std::shared_ptr<RuntimeType> type, bool value_type)
        : DisposableObject(std::move(type)), value_type_(value_type) {}

    // An object of a structure is a box: it is copied wherever it is kept.
    std::shared_ptr<ManagedObject> boxed_copy() const override;
    // A box equals one of its own type whose fields hold the same values, a
    // field never set as one set to zero or null, and hashes by them, as a
    // managed value type's default Equals and GetHashCode do; an object of
    // a class is equal to itself only.
    bool equals(const ManagedObject &other) const override;
    int32_t hash_code() const override;
    // The fields of `source`, boxes copied.
    void copy_fields(const ModelObject &source);

  private:
    bool value_type_;
};

// A new object of the class.
std::shared_ptr<ModelObject> new_model_object(const ModelClass &owner);
// A new object of the model class of a wrapper class, for hand-written
// entries that hand out model objects; throws a managed fault for a class
// the model lacks.
std::shared_ptr<ModelObject> new_model_object(const char *wrapper_class);

// What a property's field holds: a box copied, a reference as it is.
std::shared_ptr<ManagedObject> kept_object(std::shared_ptr<ManagedObject> object);

// Every class of the model by its wrapper class, for the control functions.
class ModelClassRegistrar {
  public:
    ModelClassRegistrar(const ModelClass *const *classes, size_t count) noexcept;

  private:
    static void add(const void *registrar);

    const ModelClass *const *classes_;
    size_t count_;
    LoadStep step_;
};
const ModelClass *model_class_named(const std::string &wrapper_class);

// The field of the property that stands for a tag, of any class of the
// model (null: none does); the tag a field's property stands for.
const char *tag_field(uint16_t tag);
std::optional<uint16_t> field_tag(const std::string &field);

} // namespace zstandin

#endif
