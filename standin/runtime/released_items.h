// The elements a container lets go of while it changes.  Dropping the last
// reference to a Python element runs its finaliser, which may come back to
// the same container: an entry moves the old elements here, finishes the
// change, and they are dropped when this goes out of scope, after the
// change, as CPython's list does.  Declare it after whatever keeps the
// container alive.
#ifndef ZORVIK_STANDIN_RUNTIME_RELEASED_ITEMS_H
#define ZORVIK_STANDIN_RUNTIME_RELEASED_ITEMS_H

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace zstandin {

template <typename T> class ReleasedItems {
  public:
    ReleasedItems() = default;
    ReleasedItems(const ReleasedItems &) = delete;
    ReleasedItems &operator=(const ReleasedItems &) = delete;

    // Takes items[at] out of the vector.
    void take(std::vector<T> &items, size_t at) { take_run(items, at, at + 1); }
    // Takes items[from, to) out of the vector.
    void take_run(std::vector<T> &items, size_t from, size_t to) {
        auto first = items.begin() + static_cast<std::ptrdiff_t>(from);
        auto last = items.begin() + static_cast<std::ptrdiff_t>(to);
        kept_.insert(kept_.end(), std::make_move_iterator(first), std::make_move_iterator(last));
        items.erase(first, last);
    }
    // Empties the vector.
    void take_all(std::vector<T> &items) {
        std::vector<T> taken;
        taken.swap(items);
        keep(std::move(taken));
    }
    // Puts `value` in `slot`, keeping what was there.
    void replace(T &slot, T value) { kept_.push_back(std::exchange(slot, std::move(value))); }
    void keep(T value) { kept_.push_back(std::move(value)); }
    void keep(std::vector<T> values) {
        kept_.insert(kept_.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    }

  private:
    std::vector<T> kept_;
};

} // namespace zstandin

#endif
