// The blocks an image keeps in order, each by identity (a Python one by its
// object): what the GIF and WebP images' block entries share.
#ifndef ZORVIK_STANDIN_RUNTIME_BLOCK_LIST_H
#define ZORVIK_STANDIN_RUNTIME_BLOCK_LIST_H

#include <cstdint>
#include <vector>

#include "standin/runtime/image_plugins.h"

namespace zstandin {

// The block an add or insert takes; System.ArgumentNullException for none.
Object required_block(Object block);
// System.ArgumentOutOfRangeException for an index past the end.
void insert_block(std::vector<Object> &blocks, int32_t index, Object block);
// The first block that is the same implementation, if any.
void remove_block(std::vector<Object> &blocks, const Object &block);
void clear_blocks(std::vector<Object> &blocks);

} // namespace zstandin

#endif
