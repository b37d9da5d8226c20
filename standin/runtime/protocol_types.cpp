/*
 * Answers whether a runtime type is, or implements, one of the protocol types, and finds the
 * runtime type behind each test flavour. Two sources feed the first answer: what the RuntimeType
 * itself records and the static fact table here, matched by full name along the base chain.
 * Flavour lookup goes through the same table, so a type found that way gets its base from the row
 * the interface check later reads.
 */
#include "standin/runtime/protocol_types.h"

#include <initializer_list>

namespace zstandin {

namespace {

// Indexed by the numeric value of Protocol, so the entries must keep the enum's order:
// Protocol::List is 4 and picks System.Collections.IList.
constexpr const char *kProtocolTypeNames[] = {
    "System.IDisposable",
    "System.Collections.IEnumerator",
    "System.Collections.IEnumerable",
    "System.Collections.ICollection",
    "System.Collections.IList",
    "System.Array",
    "System.Collections.ArrayList",
    "System.Collections.CollectionBase",
    "System.Collections.ReadOnlyCollectionBase",
};

struct TypeFacts {
    const char *name;
    const char *base;
    std::initializer_list<Protocol> interfaces;
};

// Every type the stand-in's protocol objects have, bases before the types
// derived from them.  The catalogued classes' protocol interfaces are
// recorded with their types (runtime_type.h) by the model.
const TypeFacts kTypes[] = {
    {"System.Array", "System.Object", {Protocol::List, Protocol::Collection, Protocol::Enumerable}},
    {"System.Collections.ArrayList", "System.Object", {Protocol::List, Protocol::Collection, Protocol::Enumerable}},
    {"System.Collections.CollectionBase", "System.Object",
     {Protocol::List, Protocol::Collection, Protocol::Enumerable}},
    {"System.Collections.ReadOnlyCollectionBase", "System.Object", {Protocol::Collection, Protocol::Enumerable}},
    {"Zorvik.Standin.Resource", "System.Object", {Protocol::Disposable}},
    {"Zorvik.Standin.ItemEnumerator", "System.Object", {Protocol::Enumerator}},
    {"Zorvik.Standin.ItemSequence", "System.Object", {Protocol::Enumerable}},
    {"Zorvik.Standin.ItemBag", "System.Object", {Protocol::Collection, Protocol::Enumerable}},
    {"Zorvik.Standin.ItemList", "System.Object", {Protocol::List, Protocol::Collection, Protocol::Enumerable}},
    {"System.Object[]", "System.Array", {}},
    {"Zorvik.Standin.ItemCollection", "System.Collections.CollectionBase", {}},
    {"Zorvik.Standin.ReadOnlyItems", "System.Collections.ReadOnlyCollectionBase", {}},
};

struct Flavour {
    const char *flavour;
    const char *type;
};

// Every type named here needs a row in kTypes, since flavour_type dereferences the row it finds
// without a null test.
const Flavour kFlavours[] = {
    {"resource", "Zorvik.Standin.Resource"},    {"enumerator", "Zorvik.Standin.ItemEnumerator"},
    {"enumerable", "Zorvik.Standin.ItemSequence"}, {"collection", "Zorvik.Standin.ItemBag"},
    {"list", "Zorvik.Standin.ItemList"},        {"array", "System.Object[]"},
    {"arraylist", "System.Collections.ArrayList"}, {"colbase", "Zorvik.Standin.ItemCollection"},
    {"rocolbase", "Zorvik.Standin.ReadOnlyItems"},
};

const TypeFacts *facts_of(const std::string &name) {
    for (const TypeFacts &facts : kTypes) {
        if (name == facts.name) {
            return &facts;
        }
    }
    return nullptr;
}

bool implements(const RuntimeType &type, Protocol protocol) {
    // Interfaces recorded with the type itself are asked first; the table answers for types whose
    // record lacks them.
    if (type.implements(kProtocolTypeNames[static_cast<int>(protocol)])) {
        return true;
    }
    // A derived row may list no interfaces of its own, so the walk has to reach the bases: for
    // System.Object[] and Protocol::List the first row is empty and the System.Array row answers
    // true.
    for (const RuntimeType *level = &type; level != nullptr; level = level->base().get()) {
        if (const TypeFacts *facts = facts_of(level->full_name())) {
            for (Protocol implemented : facts->interfaces) {
                if (implemented == protocol) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

std::shared_ptr<RuntimeType> protocol_type(Protocol protocol) {
    return runtime_type_named(kProtocolTypeNames[static_cast<int>(protocol)]);
}

bool is_assignable_to(const RuntimeType &type, Protocol protocol) {
    // Interfaces are not on the base chain, so they need the lookup above; for a class such as
    // System.Array a derivation test is enough.
    return is_interface(protocol) ? implements(type, protocol) : type.derives_from(*protocol_type(protocol));
}

std::shared_ptr<RuntimeType> flavour_type(const std::string &flavour) {
    for (const Flavour &known : kFlavours) {
        if (flavour == known.flavour) {
            const TypeFacts *facts = facts_of(known.type);
            return runtime_type_named(facts->name, facts->base);
        }
    }
    return nullptr;
}

} // namespace zstandin
