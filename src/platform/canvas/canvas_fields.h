/*
 * Lets a template field hold a Rect by loading it as a four-number vector.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/image/image_mesh.h"
#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/geometry.h"
#include "platform/templates/fields.h"
#include "platform/text/text_layout.h"

namespace orvik::platform {

// Rectangles in templates: "x, y, width, height".
template <>
struct FieldTraits<Rect> {
  static void Load(Rect& value, const TemplateInput& in, LoadContext& context) {
    // Zeroed first, so any number the vector's loader leaves unset reaches the rectangle as 0 and
    // not as an indeterminate value.
    glm::vec4 v{};
    FieldTraits<glm::vec4>::Load(v, in, context);
    value = {v.x, v.y, v.z, v.w};
  }
  static void Copy(Rect& t, const Rect& s, const CloneContext&) { t = s; }
};

}  // namespace orvik::platform
