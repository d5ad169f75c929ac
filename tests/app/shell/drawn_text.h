// How large a label's text stands on the screen, for the play tests that hold a text readable.
#pragma once

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"

namespace orvik::app::testing {

// The size in pixels that a label's text is drawn at, once shrunk to its box and with the scale of the
// nodes it stands under.
inline float DrawnTextSize(platform::Label& label) {
  const platform::RectTransform& rect = label.Rectangle();
  const float local = rect.Size().y;
  const float perUnit = local > 0 ? rect.WorldBounds().height / local : 0;
  return label.Layout().FontSize() / label.LayoutScale() * perUnit;
}

}  // namespace orvik::app::testing
