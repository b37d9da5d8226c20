// The GIF block model of the stand-in: the blocks a GIF image keeps in
// order, with its frames, and the block loader descriptors the registry
// keeps in registration order.  A Python implementation handed over
// (a VariantArg of kind 2, lent for the call) is kept by a proxy holding a
// reference of its own; a managed one by identity.
//
// Saving a block: a Python block through its reverse entry `save`, a managed
// extension block as its introducer and label.  Saving a GIF image: "GIF89a",
// its blocks in order, then the trailer.
#ifndef ZORVIK_STANDIN_RUNTIME_GIF_BLOCKS_H
#define ZORVIK_STANDIN_RUNTIME_GIF_BLOCKS_H

#include <cstdint>
#include <memory>
#include <vector>

#include "standin/runtime/image_plugins.h"

namespace zstandin {

inline constexpr uint8_t kGifExtensionIntroducer = 0x21, kGifTrailer = 0x3B;

// What a GIF image keeps, whatever C++ class made it.
struct GifImageState {
    std::vector<Object> blocks;
    std::vector<Object> frames; // its pages, the first frame first
    Object active_frame;
};

// An IGifBlock (kind 2: a proxy of the Python block; kind 0: a managed object
// implementing IGifBlock, System.InvalidCastException otherwise; null for
// null).  `call` resolves a handle argument; without it a handle an entry
// answered is looked up.
Object gif_block_of(const ManagedCall *call, const VariantArg &value);
// An IGifBlockLoaderDescriptor, the same way.
Object gif_descriptor_of(const ManagedCall &call, const VariantArg &value);
// An implementation of the named interface: kind 2 a proxy `proxy` makes of
// the Python object (a reference of its own), kind 0 a managed object whose
// type implements it (System.InvalidCastException otherwise), null for null.
Object interface_implementation(const ManagedCall *call, const VariantArg &value, const char *interface_name,
                                Object (*proxy)(PyObject *));
// Any interface value kept as it came: a Python one by a plain proxy.
Object kept_implementation(const ManagedCall &call, const VariantArg &value);

void save_gif_block(const Object &block, const std::shared_ptr<StreamObject> &stream);
// Whether the object is a GIF image (of GifImage's type or one derived).
bool is_gif_image(const ManagedObject &object);
void save_gif_image(ManagedObject &image, const std::shared_ptr<StreamObject> &stream);

// The registry's descriptors, in registration order (each once).
std::vector<Object> &gif_descriptors();

} // namespace zstandin

#endif
