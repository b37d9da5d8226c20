/*
 * Uses a module already present in the process when there is one, otherwise loads it, and
 * remembers which of the two happened. The throwing form is a thin layer over the one that returns
 * false.
 */
#include "host/dynamic_library.h"

#include "host/trace.h"

DynamicLibrary DynamicLibrary::load(const pal::string_t &path) {
    DynamicLibrary library;
    pal::string_t error;
    if (!library.try_load(path, &error)) {
        throw std::runtime_error("DynamicLibrary::load: " + error);
    }
    return library;
}

bool DynamicLibrary::try_load(const pal::string_t &path, pal::string_t *error) {
    // Dropping the old handle first means a failed attempt leaves the object empty, not holding
    // the previous library.
    release();
    loaded_here_ = false;
    trace::info("Try get module...");
    if (pal::get_module(path.c_str(), &handle_)) {
        trace::info("Using existed module...");
        return true;
    }
    pal::last_load_error(); // the failed look-up above is no failure of the load
    trace::info("No existed module...");
    handle_ = pal::load_library(path.c_str());
    if (handle_ == nullptr) {
        const pal::string_t text = pal::last_load_error();
        trace::info("No module...");
        trace::verbose("No: '%s'", path.c_str());
        trace::info("Loader: %s", text.c_str());
        if (error != nullptr) {
            *error = text;
        }
        return false;
    }
    loaded_here_ = true;
    return true;
}
