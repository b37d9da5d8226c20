// A record that keeps its latest entries only: what a collection, a list, a
// stream, the call log and the other records of the stand-in note for tests.
// A test reads what its last few calls did; an object worked on a million
// times holds no more than one worked on a few.  Each record's bound is set
// by how far back the tests that read it look (standin/README.md).
#ifndef ZORVIK_STANDIN_RUNTIME_BOUNDED_LOG_H
#define ZORVIK_STANDIN_RUNTIME_BOUNDED_LOG_H

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace zstandin {

// The entries sit in a ring, the oldest going once `bound` are kept.
// Nothing is allocated before the first entry (a collection never looked at
// costs nothing), and the ring's room never grows past the bound.
template <typename T> class BoundedLog {
  public:
    explicit BoundedLog(size_t bound) : bound_(bound) {} // bound > 0

    // Appends `entry`; the entry that went to make room, if one did.  The
    // caller drops it once the record is whole again: it may hold a Python
    // reference whose finaliser adds to this very record.  Throws
    // std::bad_alloc with the record as it was.
    std::optional<T> add(T entry) {
        std::optional<T> dropped;
        if (count_ == bound_) {
            dropped.emplace(take_oldest());
        } else if (count_ == ring_.size()) {
            grow();
        }
        ring_[(first_ + count_) % ring_.size()] = std::move(entry);
        ++count_;
        return dropped;
    }

    // Takes the oldest entry out (the record is not empty).
    T take_oldest() {
        T oldest = std::move(ring_[first_]);
        first_ = (first_ + 1) % ring_.size();
        --count_;
        return oldest;
    }

    // Drops every entry and the room they took, once the record is empty.
    void clear() {
        std::vector<T> dropped;
        dropped.swap(ring_);
        first_ = count_ = 0;
    }

    size_t size() const { return count_; }
    // The i-th entry kept, oldest first.
    const T &operator[](size_t i) const { return ring_[(first_ + i) % ring_.size()]; }

    class const_iterator {
      public:
        const_iterator(const BoundedLog &log, size_t at) : log_(&log), at_(at) {}
        const T &operator*() const { return (*log_)[at_]; }
        const_iterator &operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return at_ != other.at_; }

      private:
        const BoundedLog *log_;
        size_t at_;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, count_}; }

  private:
    // Twice the room (eight entries at first), never more than the bound.
    void grow() {
        std::vector<T> grown(std::min(bound_, std::max<size_t>(8, 2 * ring_.size())));
        for (size_t i = 0; i < count_; ++i) {
            grown[i] = std::move(ring_[(first_ + i) % ring_.size()]);
        }
        ring_.swap(grown);
        first_ = 0;
    }

    size_t bound_;
    size_t first_ = 0; // where the oldest entry is
    size_t count_ = 0;
    std::vector<T> ring_;
};

} // namespace zstandin

#endif
