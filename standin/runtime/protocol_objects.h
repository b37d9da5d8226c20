// The managed objects behind the protocol classes: a disposable resource, a
// collection of items (enumerable, collection, list, array, array list and
// the two collection bases differ only in their type and in whether their
// size is fixed) and an enumerator over a collection.  Tests steer a
// collection through the control API: how it enumerates, where enumeration
// fails, a length that lies, whether bulk entries do the work, and statuses
// that misreport.
#ifndef ZORVIK_STANDIN_RUNTIME_PROTOCOL_OBJECTS_H
#define ZORVIK_STANDIN_RUNTIME_PROTOCOL_OBJECTS_H

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/runtime/bounded_log.h"
#include "standin/runtime/load_steps.h"
#include "standin/runtime/managed_call.h"
#include "standin/runtime/protocol_items.h"
#include "standin/runtime/protocol_types.h"

namespace zstandin {

class Resource : public ManagedObject {
  public:
    std::shared_ptr<RuntimeType> runtime_type() const override { return flavour_type("resource"); }
    void dispose() override { disposed_ = true; }
    bool is_disposed() const override { return disposed_; }

  private:
    bool disposed_ = false;
};

enum class Enumeration {
    Items,          // an enumerator over the items
    PythonIterator, // a Python iterator handed back as kind 2
    Null,           // a null enumerator
};

// What tests steer on a collection the protocol entries serve (and on the
// generic arrays, whose entries answer as those do): a length that lies,
// whether bulk entries do the work, statuses that misreport, and the entries
// called.
class CollectionSteering {
  public:
    virtual ~CollectionSteering() = default;

    int32_t length_bias = 0; // added to the length SqLength reports
    bool bulk = true;        // SqInplaceConcat and MpSetItems take managed collections

    // The next call of `method` on this object returns `status`, raising
    // System.InvalidOperationException "misreported status" first when asked.
    void arm_misreport(const std::string &method, int32_t status, bool raise);
    std::optional<int32_t> take_misreport(const char *method);

    // The entries called on the object, with their integer arguments: the
    // last kCallLines (a test reads what one statement called).
    static constexpr size_t kCallLines = 256;
    void record(const char *method, std::initializer_list<int64_t> arguments = {});
    BoundedLog<std::string> calls{kCallLines};

  private:
    struct Misreport {
        int32_t status;
        bool raise;
    };
    std::map<std::string, Misreport> misreports_;
};

class ItemCollection : public ManagedObject, public CollectionSteering {
  public:
    ItemCollection(std::shared_ptr<RuntimeType> type, bool fixed_size)
        : type_(std::move(type)), fixed_size_(fixed_size) {}

    std::shared_ptr<RuntimeType> runtime_type() const override { return type_; }
    bool fixed_size() const { return fixed_size_; }

    std::vector<ProtocolItem> items;

    Enumeration enumeration = Enumeration::Items;
    std::optional<PyRef> python_iterator;
    int64_t fail_at = -1; // MoveNext raises instead of giving this item

  private:
    std::shared_ptr<RuntimeType> type_;
    bool fixed_size_;
};

class ItemEnumerator : public ManagedObject {
  public:
    explicit ItemEnumerator(std::shared_ptr<ItemCollection> source) : source(std::move(source)) {}
    std::shared_ptr<RuntimeType> runtime_type() const override { return flavour_type("enumerator"); }

    std::shared_ptr<ItemCollection> source;
    size_t position = 0;
};

// "Method arg arg": a call as the collections note it.
std::string call_line(const char *method, std::initializer_list<int64_t> arguments);

// The collection behind an instance handle, of a type assignable to
// `protocol`; null after raising the managed exception.  An entry that only
// reads is also given a collection of the items of an enumerated type's
// object of such a type, as they are now (a typed array's elements).
std::shared_ptr<ItemCollection> collection_of(const ManagedCall &call, const void *handle, Protocol protocol,
                                              bool reading = false);
std::shared_ptr<ItemEnumerator> enumerator_of(const ManagedCall &call, const void *handle);

// The items an object of a catalogued enumerable class that is no protocol
// collection enumerates (an XMP package its keys), as enumeration starts;
// nullopt with a managed exception or Python error pending.
using EnumeratedItems = std::optional<std::vector<ProtocolItem>> (*)(const ManagedCall &, const ManagedObject &);

// Records the items of the objects of the type of that name and of the types
// derived from it.
void add_enumerated_type(const char *type_name, EnumeratedItems items);
using EnumeratedTypeRegistrar = NamedLoadStep<EnumeratedItems, &add_enumerated_type>;

// What an enumeration of the object behind `handle` runs over: the protocol
// collection itself, or a collection of the items of an enumerated type's
// object; null with a managed exception or Python error pending.
std::shared_ptr<ItemCollection> enumerated_collection(const ManagedCall &call, const void *handle);

// The first item equal to `probe` from start up to stop, bounded as Python's
// list.index bounds them; -1 when none is.
int32_t index_of_item(const std::vector<ProtocolItem> &items, const ProtocolItem &probe, int32_t has_start,
                      int32_t start, int32_t has_stop, int32_t stop);

// The managed exceptions of the protocol entries.
void raise_invalid_cast(const RuntimeType &from, Protocol to);
void raise_fixed_size();
void raise_index_out_of_range();
// True after raising System.ArgumentOutOfRangeException for a negative capacity.
bool capacity_refused(int32_t count);

} // namespace zstandin

#endif
