// Errors across the managed boundary, and the chaining rule of the module's
// own import and initialisation errors.
#ifndef ZORVIK_CORE_ERRORS_H
#define ZORVIK_CORE_ERRORS_H

#include <exception>
#include <new>

#include "core/python.h"

ZORVIK_CALLBACK void on_clr_exception(PyObject *type_name, PyObject *message);
ZORVIK_CALLBACK int32_t fn_catch_and_clear_py_error(PyObject **text_out, PyStringArg *view_out);

// Runs C++ that may throw (std::bad_alloc building a text, a table or a
// map) where the interpreter's frames are next, which no exception may
// unwind through: the body's result, or `failed` with MemoryError
// (SystemError for any other exception).  Not noexcept: the body may make a
// Python exception, whose allocation may collect and run a finaliser, and
// the unwind of a thread the finalisation ends there must pass.
template <typename R, typename Body> R fn_at_python_boundary(R failed, Body &&body) {
    try {
        return body();
    } catch (const std::bad_alloc &) {
        PyErr_NoMemory();
    } catch (const std::exception &error) {
        PyErr_SetString(PyExc_SystemError, error.what());
    }
    return failed;
}

// Whether the pending error is an answer about an argument, which a choice
// among forms (overload attempts, a converter's accepted forms, a lookup)
// may set aside and try the next: not MemoryError, which another form must
// not turn into a match, nor an exception outside Exception
// (KeyboardInterrupt, SystemExit), which says nothing about the argument.
// Those end the choice and propagate.  Requires a pending exception.
bool fn_error_is_refusal();

// Raises `type` with the formatted text; the pending exception becomes its
// cause and context.  Requires a pending exception.
void PyShlErr_ChainFormat(PyObject *type, const char *format, ...);
// Chains when an exception is pending, else raises plainly.
void PyShlErr_ChainOrFormat(PyObject *type, const char *text);

// ImportError with the formatted text, chained over a pending exception.
void PyShlErr_ImportError(const char *format, ...);
// ImportErrors of the imports by name and of the type initialisations; each
// chains over a pending exception, else is raised plainly.
void PyShlErr_UnableToImportModule(PyObject *module_name);
void PyShlErr_UnableToImportFunction(PyObject *function_name, PyObject *module_name);
void PyShlErr_UnableToImportType(PyObject *type_name, PyObject *module_name);
void PyShlErr_UnableToImportNestedType(const char *outer_type_name, PyObject *nested_name);
void PyShlErr_TypeInitializationInternalError(int32_t code, const char *name);
void PyShlErr_TypeInitializationInternalError(int32_t code, const char *name, const char *second_name);
// TypeError with the message, and the ImportError "enum type '%s' is not
// initialized" chained over it.
void PyShlErr_EnumTypeInitialization(const char *message, const char *enum_name);

#endif
