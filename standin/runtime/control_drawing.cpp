// Control API: the drawing tools tests use while the public shapes are not
// built.
#include <memory>

#include "standin/control_api.h"
#include "standin/runtime/bounded_parts.h"
#include "standin/runtime/handle_table.h"
#include "standin/runtime/managed_fault.h"

void *zstandin_new_box_shape(float x, float y, float width, float height) {
    return zstandin::guarded([&] {
               return zstandin::handles().add(
                   std::make_shared<zstandin::BoxShape>(zstandin::RectangleF{x, y, width, height}));
           })
        .value_or(nullptr);
}
