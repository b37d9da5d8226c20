#include "host/dynamic_library.h"

#include "host/trace.h"

DynamicLibrary DynamicLibrary::load(const pal::string_t &path) {
    DynamicLibrary library;
    if (!library.try_load(path)) {
        throw std::runtime_error("DynamicLibrary::load");
    }
    return library;
}

bool DynamicLibrary::try_load(const pal::string_t &path) {
    release();
    loaded_here_ = false;
    trace::info("Try get module...");
    if (pal::get_module(path.c_str(), &handle_)) {
        trace::info("Using existed module...");
        return true;
    }
    trace::info("No existed module...");
    handle_ = pal::load_library(path.c_str());
    if (handle_ == nullptr) {
        trace::info("No module...");
        trace::verbose("No: '%s'", path.c_str());
        return false;
    }
    loaded_here_ = true;
    return true;
}
