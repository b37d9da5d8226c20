// Owner of one native library handle.
#ifndef ZORVIK_HOST_DYNAMIC_LIBRARY_H
#define ZORVIK_HOST_DYNAMIC_LIBRARY_H

#include <stdexcept>
#include <string>

#include "host/pal.h"

// Move-only, so that a handle is not freed by two copies. An empty object holds a null handle,
// which both the release and the symbol look-up test for.
class DynamicLibrary {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary() { release(); }
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;
    DynamicLibrary(DynamicLibrary &&other) noexcept { take(other); }
    DynamicLibrary &operator=(DynamicLibrary &&other) noexcept {
        // Without this test a self-move would release the handle and then take back null.
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }

    // Throws "DynamicLibrary::load: " followed by the loader's own text.
    static DynamicLibrary load(const pal::string_t &path);
    // On failure the loader's text goes to `error` (when given).
    bool try_load(const pal::string_t &path, pal::string_t *error = nullptr);

    // With false, release() only forgets the handle and leaves the library loaded, as the host
    // wants for its bridge.
    void set_can_free(bool can_free) { can_free_ = can_free; }
    // False after try_load() found the module already present; the host then joins the existing
    // domain instead of creating one.
    bool is_first_load() const { return loaded_here_; }
    bool has_handle() const { return handle_ != nullptr; }

    template <typename Fn> Fn get_symbol(const char *name) const {
        if (handle_ == nullptr) {
            throw std::logic_error("Library was not opened!");
        }
        void *address = pal::get_symbol(handle_, name);
        if (address == nullptr) {
            throw std::runtime_error(std::string("No such symbol: ") + name);
        }
        return reinterpret_cast<Fn>(address);
    }

  private:
    void release() {
        if (handle_ != nullptr && can_free_) {
            pal::free_library(handle_);
        }
        handle_ = nullptr;
    }
    // Overwrites the handle, so an owner must release its own first. The receiver keeps its own
    // can_free_, which is why the host sets it after the assignment.
    void take(DynamicLibrary &other) {
        handle_ = other.handle_;
        loaded_here_ = other.loaded_here_;
        other.handle_ = nullptr;
    }

    bool can_free_ = true;
    void *handle_ = nullptr;
    bool loaded_here_ = false;
};

#endif
