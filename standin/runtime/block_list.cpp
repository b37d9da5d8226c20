#include "standin/runtime/block_list.h"

#include <algorithm>

namespace zstandin {

Object required_block(Object block) {
    if (!block) {
        throw ManagedFault{"System.ArgumentNullException", "Value cannot be null. (Parameter 'block')"};
    }
    return block;
}

void insert_block(std::vector<Object> &blocks, int32_t index, Object block) {
    if (index < 0 || static_cast<size_t>(index) > blocks.size()) {
        throw ManagedFault{"System.ArgumentOutOfRangeException",
                           "Index must be within the bounds of the List. (Parameter 'index')"};
    }
    blocks.insert(blocks.begin() + index, std::move(block));
}

void remove_block(std::vector<Object> &blocks, const Object &block) {
    auto found = std::find_if(blocks.begin(), blocks.end(),
                              [&](const Object &kept) { return same_implementation(kept, block); });
    if (found != blocks.end()) {
        // Dropping a Python block may run Python code that comes back to the list.
        Object dropped = std::move(*found);
        blocks.erase(found);
    }
}

void clear_blocks(std::vector<Object> &blocks) {
    std::vector<Object> dropped;
    dropped.swap(blocks);
}

} // namespace zstandin
