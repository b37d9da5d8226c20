// Managed entries as the module calls them, found through the control API,
// and what the value cases need around them.
#ifndef ZORVIK_STANDIN_TESTS_MANAGED_ENTRIES_H
#define ZORVIK_STANDIN_TESTS_MANAGED_ENTRIES_H

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "standin/tests/selftest.h"

// The entry `method` of the wrapper class, typed as Fn; throws for an entry
// the runtime does not know.
template <typename Fn> Fn managed_entry(const Fixture &f, const std::string &class_name, const char *method) {
    void *function = CONTROL(f, zstandin_find_method)(ZORVIK_ASSEMBLY_NAME, class_name.c_str(), method);
    if (function == nullptr) {
        throw std::runtime_error("no entry " + class_name + "." + method);
    }
    return reinterpret_cast<Fn>(function);
}

// The string form of the object behind a live handle ("<not live>" else).
std::string text_of(const Fixture &f, void *handle);
void free_handles(const Fixture &f, std::initializer_list<void *> handles);

inline VariantArg boxed(void *handle) { return VariantArg{1, handle}; }

#endif
