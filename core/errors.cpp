#include "core/errors.h"

#include <cstdarg>

#include "core/identifiers.h"
#include "core/object_api.h"
#include "core/strings.h"
#include "core/thread_end.h"

// Reported whenever the interpreter lives, during its finalisation too: a
// managed exception raised under a finaliser must fail that call.
ZORVIK_CALLBACK void on_clr_exception(PyObject *type_name, PyObject *message) {
    if (!fn_python_is_alive()) {
        return; // the managed side may still report while it shuts down at exit
    }
    PyErr_Format(PyExc_RuntimeError, "Proxy error(%U): %U", type_name ? type_name : PyWrpIdTraceBack_Unknown,
                 message ? message : PyWrpIdTraceBack_Unknown);
    Py_XDECREF(type_name);
    Py_XDECREF(message);
}

namespace {

// The traceback module, imported for the first failure text and kept for the
// process: an import at every failure fails at exit, and waits there for ever
// for an import lock that a thread the finalisation ended still holds.  Its
// formatters are still read at every use.
PyObject *g_traceback_module = nullptr;

// Borrowed; null with an error pending when the import fails, or with none
// when it was never taken and the interpreter finalises (no import then),
// and in another interpreter than the module's, whose module the kept one is
// not (none calls here: the guards refuse its uses first).
PyObject *traceback_module() {
    if (PyThreadState_Get()->interp != g_python_interpreter) {
        return nullptr;
    }
    if (g_traceback_module == nullptr && !zorvik::fn_interpreter_finalizing()) {
        PyObject *module = PyImport_ImportModule("traceback");
        if (module == nullptr) {
            return nullptr;
        }
        if (g_traceback_module == nullptr) {
            g_traceback_module = module;
        } else {
            Py_DECREF(module); // another thread took it while this one imported
        }
    }
    return g_traceback_module;
}

// The traceback module's text of the exception; null with an error pending
// (or none, for a non-callable formatter or no module) on failure.
PyObject *format_with_traceback(PyObject *type, PyObject *value, PyObject *tb) {
    PyObject *module = traceback_module();
    if (module == nullptr) {
        return nullptr;
    }
    PyObject *format = PyObject_GetAttr(
        module, tb ? PyWrpIdTraceBack_FormatException : PyWrpIdTraceBack_FormatExceptionOnly);
    if (format == nullptr) {
        return nullptr;
    }
    PyObject *lines = nullptr;
    if (PyCallable_Check(format)) {
        lines = tb ? PyObject_CallFunctionObjArgs(format, type, value, tb, nullptr)
                   : PyObject_CallFunctionObjArgs(format, type, value, nullptr);
    }
    Py_DECREF(format);
    if (lines == nullptr) {
        return nullptr;
    }
    PyObject *text = PyUnicode_Join(PyWrpIdStr_Empty, lines);
    Py_DECREF(lines);
    return text;
}

// A failure taken aside while the text is made, reported once it is: the
// latest one, as a failure of the text's last step would be pending.
struct HeldFailure {
    PyObject *type = nullptr, *value = nullptr, *tb = nullptr;

    // Takes the pending exception (if any) in place of the one held.
    void hold() {
        PyObject *was[3] = {type, value, tb};
        PyErr_Fetch(&type, &value, &tb);
        if (type == nullptr) {
            type = was[0], value = was[1], tb = was[2];
            return;
        }
        for (PyObject *obj : was) {
            Py_XDECREF(obj);
        }
    }

    // Pending again, unless another exception is pending now.
    void restore() {
        if (type != nullptr && !PyErr_Occurred()) {
            PyErr_Restore(type, value, tb);
        } else {
            Py_XDECREF(type);
            Py_XDECREF(value);
            Py_XDECREF(tb);
        }
        type = value = tb = nullptr;
    }
};

// str(obj), or null with its failure held.  str() fails when a __str__
// raises, and also when a signal handler it lets run first raises.
PyObject *str_or_hold(PyObject *obj, HeldFailure &held) {
    PyObject *text = PyObject_Str(obj);
    if (text == nullptr) {
        held.hold();
    }
    return text;
}

// "<qualname>: <value>" (or "<qualname>:" without a value), which names what
// was raised whatever its str() does: a type without a str qualified name
// gives its str(), else its C name; a value whose str() fails, a
// placeholder.  Null only when memory runs out.
PyObject *format_fallback(PyObject *type, PyObject *value, HeldFailure &held) {
    PyObject *name = PyObject_GetAttr(type, PyWrpIdType_Qualname);
    if (name == nullptr || !PyUnicode_Check(name)) {
        PyErr_Clear();
        Py_XDECREF(name);
        name = str_or_hold(type, held);
        if (name == nullptr) {
            name = PyUnicode_FromString(PyExceptionClass_Check(type) ? PyExceptionClass_Name(type)
                                                                     : Py_TYPE(type)->tp_name);
            if (name == nullptr) {
                return nullptr;
            }
        }
    }
    PyObject *text;
    if (value != nullptr) {
        PyObject *value_text = str_or_hold(value, held);
        text = value_text != nullptr ? PyUnicode_FromFormat("%U: %U", name, value_text)
                                     : PyUnicode_FromFormat("%U: <exception str() failed>", name);
        Py_XDECREF(value_text);
    } else {
        text = PyUnicode_FromFormat("%U:", name);
    }
    Py_DECREF(name);
    return text;
}

} // namespace

ZORVIK_CALLBACK int32_t fn_catch_and_clear_py_error(PyObject **text_out, PyStringArg *view_out) {
    if (!fn_python_is_alive() || !PyErr_Occurred()) {
        return -1;
    }
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    PyErr_NormalizeException(&type, &value, &tb);

    PyObject *text = value != nullptr ? format_with_traceback(type, value, tb) : nullptr;
    HeldFailure held;
    if (text == nullptr) {
        held.hold();
        text = format_fallback(type, value, held);
    }
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(tb);

    int32_t result = -1;
    if (text != nullptr) {
        if (fn_conv_py_string_to_clr_string_value(text, view_out)) {
            *text_out = text;
            result = 0;
        } else {
            Py_DECREF(text);
        }
    }
    held.restore();
    if (PyErr_Occurred()) {
        PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    }
    return result;
}

namespace {

void chain_format_v(PyObject *type, const char *format, va_list args) {
    PyObject *old_type, *old_value, *old_tb;
    PyErr_Fetch(&old_type, &old_value, &old_tb);
    PyErr_NormalizeException(&old_type, &old_value, &old_tb);
    if (old_tb != nullptr) {
        PyException_SetTraceback(old_value, old_tb);
        Py_DECREF(old_tb);
    }
    Py_XDECREF(old_type);

    PyErr_FormatV(type, format, args);

    PyObject *new_type, *new_value, *new_tb;
    PyErr_Fetch(&new_type, &new_value, &new_tb);
    PyErr_NormalizeException(&new_type, &new_value, &new_tb);
    if (old_value != nullptr && new_value != nullptr) {
        Py_INCREF(old_value);
        PyException_SetCause(new_value, old_value); // steals; also suppresses the context display
        PyException_SetContext(new_value, old_value); // steals
    } else {
        Py_XDECREF(old_value);
    }
    PyErr_Restore(new_type, new_value, new_tb);
}

} // namespace

void PyShlErr_ImportError(const char *format, ...) {
    va_list args;
    va_start(args, format);
    if (PyErr_Occurred()) {
        chain_format_v(PyExc_ImportError, format, args);
    } else {
        PyErr_FormatV(PyExc_ImportError, format, args);
    }
    va_end(args);
}

void PyShlErr_ChainFormat(PyObject *type, const char *format, ...) {
    va_list args;
    va_start(args, format);
    chain_format_v(type, format, args);
    va_end(args);
}

void PyShlErr_ChainOrFormat(PyObject *type, const char *text) {
    if (PyErr_Occurred()) {
        PyShlErr_ChainFormat(type, "%s", text);
    } else {
        PyErr_SetString(type, text);
    }
}

void PyShlErr_UnableToImportModule(PyObject *module_name) {
    PyShlErr_ImportError("Unable to import the specified module %U. The module not found or errors occurred while "
                 "initializing it.",
                 module_name);
}

void PyShlErr_UnableToImportFunction(PyObject *function_name, PyObject *module_name) {
    PyShlErr_ImportError("Unable to import the specified function %U from the module %U. The function not found.",
                 function_name, module_name);
}

void PyShlErr_UnableToImportType(PyObject *type_name, PyObject *module_name) {
    PyShlErr_ImportError("Unable to import the specified type %U from the module %U. The type not found or errors "
                 "occurred while initializing it.",
                 type_name, module_name);
}

void PyShlErr_UnableToImportNestedType(const char *outer_type_name, PyObject *nested_name) {
    PyShlErr_ImportError("%s does not contain nested type %U", outer_type_name, nested_name);
}

void PyShlErr_TypeInitializationInternalError(int32_t code, const char *name) {
    PyShlErr_ImportError("Type initialization internal error (%i) <%s>", static_cast<int>(code), name);
}

void PyShlErr_TypeInitializationInternalError(int32_t code, const char *name, const char *second_name) {
    PyShlErr_ImportError("Type initialization internal error (%i) <%s,%s>", static_cast<int>(code), name, second_name);
}

void PyShlErr_EnumTypeInitialization(const char *message, const char *enum_name) {
    PyErr_SetString(PyExc_TypeError, message);
    PyShlErr_ChainFormat(PyExc_ImportError, "enum type '%s' is not initialized", enum_name);
}

bool fn_error_is_refusal() {
    // Asked after every failed attempt of a call whose arguments fit no
    // form: a TypeError, the usual answer, is known at once.
    PyObject *pending = PyErr_Occurred();
    if (pending == PyExc_TypeError) {
        return true;
    }
    auto *type = reinterpret_cast<PyTypeObject *>(pending);
    return type != nullptr && PyType_IsSubtype(type, reinterpret_cast<PyTypeObject *>(PyExc_Exception)) &&
           !PyType_IsSubtype(type, reinterpret_cast<PyTypeObject *>(PyExc_MemoryError));
}
