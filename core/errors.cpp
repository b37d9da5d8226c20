#include "core/errors.h"

#include <cstdarg>

#include "core/call_scope.h"
#include "core/identifiers.h"
#include "core/module_lookup.h"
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

// The traceback module last taken for a failure text.  Each text takes the
// one sys.modules holds (no import, no lock), so one swapped in around a call
// serves that call only.  The kept one serves where sys.modules holds none to
// use, and while the interpreter finalises: an import there fails (the
// modules are gone) or waits for ever for an import lock that a thread the
// finalisation ended still holds.
PyObject *g_traceback_module = nullptr;

// The callable `name` of `module`, or null: with no error pending when it
// has none (a stand-in left in sys.modules, None that blocks the import),
// which is no traceback module's to use, else with the failure of reading it.
PyObject *formatter_of(PyObject *module, PyObject *name) {
    PyObject *format = PyObject_GetAttr(module, name);
    if (format == nullptr) {
        if (PyErr_ExceptionMatches(PyExc_AttributeError)) {
            PyErr_Clear();
        }
        return nullptr;
    }
    if (!PyCallable_Check(format)) {
        Py_CLEAR(format);
    }
    return format;
}

// `module` (a new reference, or null) where it is no module still being
// initialised, else null; with an error pending on failure.
PyObject *if_initialised(PyObject *module) {
    if (module != nullptr) {
        // A module another thread is importing, or the one this text
        // interrupts: its formatters may not work yet.
        int initialising = PyModule_Check(module) ? fn_module_is_importing(module) : 0;
        if (initialising != 0) {
            Py_CLEAR(module);
        }
    }
    return module;
}

void keep(PyObject *module) {
    PyObject *was = g_traceback_module;
    if (module != was) {
        Py_INCREF(module);
        g_traceback_module = module;
        Py_XDECREF(was); // last: freeing it may run code that makes a text
    }
}

// The traceback module's formatter `name` (new reference): that of the
// module sys.modules holds, else of the kept one, imported first where
// neither is there.  Null with an error pending on failure; with none for the
// short text: no module to use was there and none was kept, or none was kept
// and the interpreter finalises (no import then), or another interpreter
// than the module's asks, whose module the kept one is not (none does: the
// guards refuse its uses first).
PyObject *traceback_formatter(PyObject *name) {
    if (PyThreadState_Get()->interp != g_python_interpreter) {
        return nullptr;
    }
    PyObject *module = nullptr;
    if (!zorvik::fn_interpreter_finalizing()) {
        PyObject *modules = PyImport_GetModuleDict();
        PyObject *listed = PyDict_Check(modules) ? PyDict_GetItemWithError(modules, PyWrpIdTraceBack_Module) : nullptr;
        if (listed == nullptr && PyErr_Occurred()) {
            return nullptr;
        }
        Py_XINCREF(listed);
        module = if_initialised(listed);
        if (module == nullptr && !PyErr_Occurred() && g_traceback_module == nullptr) {
            // None there, or another thread's import of it not done yet,
            // which this one waits for; one that this text interrupts on
            // its own thread gives the short text.
            module = if_initialised(fn_import_module_by_name(PyWrpIdTraceBack_Module));
        }
        if (module == nullptr && PyErr_Occurred()) {
            return nullptr;
        }
    }
    if (module != nullptr) {
        PyObject *format = formatter_of(module, name);
        if (format != nullptr) {
            keep(module);
        }
        Py_DECREF(module);
        if (format != nullptr || PyErr_Occurred()) {
            return format;
        }
    }
    module = g_traceback_module;
    if (module == nullptr) {
        return nullptr;
    }
    Py_INCREF(module);
    PyObject *format = formatter_of(module, name);
    Py_DECREF(module);
    return format;
}

// The traceback module's text of the exception; null with an error pending
// (or none, for no formatter to use) on failure.
PyObject *format_with_traceback(PyObject *type, PyObject *value, PyObject *tb) {
    PyObject *format =
        traceback_formatter(tb ? PyWrpIdTraceBack_FormatException : PyWrpIdTraceBack_FormatExceptionOnly);
    if (format == nullptr) {
        return nullptr;
    }
    PyObject *lines = tb ? PyObject_CallFunctionObjArgs(format, type, value, tb, nullptr)
                         : PyObject_CallFunctionObjArgs(format, type, value, nullptr);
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

// The text's formatting (the traceback module's, an exception's str()) and
// the exception's drop are Python code; the managed side is handed a str.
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
