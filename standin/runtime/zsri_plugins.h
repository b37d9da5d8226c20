// The built-in descriptors of the stand-in's own format (FileFormat CUSTOM):
// managed objects implementing the descriptor interfaces, whose loader,
// exporter and creator read, write and make images as the image classes do.
#ifndef ZORVIK_STANDIN_RUNTIME_ZSRI_PLUGINS_H
#define ZORVIK_STANDIN_RUNTIME_ZSRI_PLUGINS_H

#include "standin/runtime/image_plugins.h"

namespace zstandin {

Object new_zsri_loader_descriptor();
Object new_zsri_exporter_descriptor();
Object new_zsri_creator_descriptor();

} // namespace zstandin

#endif
