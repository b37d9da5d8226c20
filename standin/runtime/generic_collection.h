// The managed objects behind the generic-instance classes of lists, list
// interfaces and collection interfaces: a `List<T>` keeping its elements in
// the element's own form (generic_elements.h).  The list interface and the
// collection interface of an element type are served by one object, whose
// run-time type lists the interfaces it implements as its bases, so that
// assignability answers by the base chain (List`1[T] → IList`1[T] →
// ICollection`1[T] → IEnumerable`1[T] → System.Object).
//
// Every change counts a version, which an enumerator over the list compares
// with the one it started at.  Tests steer a collection through the control
// API: whether bulk entries take managed sources, and the calls it saw.
#ifndef ZORVIK_STANDIN_RUNTIME_GENERIC_COLLECTION_H
#define ZORVIK_STANDIN_RUNTIME_GENERIC_COLLECTION_H

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "standin/runtime/generic_elements.h"
#include "standin/runtime/managed_object.h"
#include "standin/runtime/runtime_type.h"

namespace zstandin {

// The type of `List<T>` for the managed element type name, with its
// interfaces as bases.
std::shared_ptr<RuntimeType> generic_list_type(const std::string &element_type);
// The name of the generic interface `IList`, `ICollection` or `IEnumerable` of T.
std::string generic_interface_name(const char *interface, const std::string &element_type);

// What every generic collection offers whatever its element: the control API
// and enumerators reach it without knowing the element.
class GenericCollectionBase : public ManagedObject {
  public:
    explicit GenericCollectionBase(std::shared_ptr<RuntimeType> type) : type_(std::move(type)) {}
    std::shared_ptr<RuntimeType> runtime_type() const override { return type_; }

    virtual size_t size() const = 0;
    // The string form of element i ("null" for a null element).
    virtual std::string element_text(size_t index) const = 0;

    uint64_t version = 0; // counted up by every change
    bool bulk = true;     // SqInplaceConcat and MpSetItems take managed sources

    void record(const char *method, std::initializer_list<int64_t> arguments = {});
    std::vector<std::string> calls;

  private:
    std::shared_ptr<RuntimeType> type_;
};

template <typename E> class GenericCollection final : public GenericCollectionBase {
  public:
    using GenericCollectionBase::GenericCollectionBase;
    size_t size() const override { return items.size(); }
    std::string element_text(size_t index) const override;

    std::vector<typename E::Value> items;
};

std::string element_text_of(int32_t value);
std::string element_text_of(const std::shared_ptr<ManagedObject> &value);
std::string element_text_of(const std::optional<std::string> &value);

template <typename E> std::string GenericCollection<E>::element_text(size_t index) const {
    return element_text_of(items[index]);
}

} // namespace zstandin

#endif
