#include "core/identifiers.h"

#define ZORVIK_DEFINE_IDENTIFIER(group, name, text) PyObject *PyWrpId##group##_##name = nullptr;
ZORVIK_FIXED_IDENTIFIERS(ZORVIK_DEFINE_IDENTIFIER)
#undef ZORVIK_DEFINE_IDENTIFIER
#define ZORVIK_DEFINE_UCSO(code, text) PyObject *PyWrpIdUcsO_##code = nullptr;
ZORVIK_GENERATED_IDENTIFIERS(ZORVIK_DEFINE_UCSO)
#undef ZORVIK_DEFINE_UCSO

namespace {
PyObject *const *const PyWrpIdUcsbTpNamesGlobAreaFrm[1] = {nullptr};
} // namespace
PyObject *const *const *PyWrpIdUcsbTpNamesGlobAreaSign = nullptr;

namespace {

// An identifier that cannot be interned (out of memory) keeps the object of
// an earlier start-up, so no variable ever becomes null once set; the
// failure stays pending for the start-up to end on.
void intern_into(PyObject *&variable, const char *text) {
    if (PyObject *interned = PyUnicode_InternFromString(text)) {
        variable = interned;
    }
}

} // namespace

void fn_intern_static_ucso() {
    // A new start-up interns again: the interpreter hands back the same
    // objects while they live, and the earlier references are kept.
#define ZORVIK_INTERN_IDENTIFIER(group, name, text) intern_into(PyWrpId##group##_##name, text);
    ZORVIK_FIXED_IDENTIFIERS(ZORVIK_INTERN_IDENTIFIER)
#undef ZORVIK_INTERN_IDENTIFIER
}

void wrpPyj_mlof_FFFFFF_dynamic_ucso() {
#define ZORVIK_INTERN_UCSO(code, text) intern_into(PyWrpIdUcsO_##code, text);
    ZORVIK_GENERATED_IDENTIFIERS(ZORVIK_INTERN_UCSO)
#undef ZORVIK_INTERN_UCSO
    PyWrpIdUcsbTpNamesGlobAreaSign = PyWrpIdUcsbTpNamesGlobAreaFrm;
}
