// What the play tests hold of a figure's caption: a label that says what the figure counts, shown on
// the figure's line beside it, or over or under it in its column.
#pragma once

#include <string_view>

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// Whether a label reading `caption` shows under `under` on the line of `figure`, clear of it and no
// further than `reach` pixels from it, on either side.
inline bool CaptionedBeside(platform::Node& under, std::string_view caption, platform::Node& figure,
                            float reach = 120) {
  if (!figure.ActiveInHierarchy()) return false;
  const platform::Rect b = platform::RectTransform::Of(figure).WorldBounds();
  for (auto* label : under.GetComponentsInChildren<platform::Label>()) {
    if (label->Text() != caption || !label->OwnerNode().ActiveInHierarchy()) continue;
    const platform::Rect a = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
    const bool sameLine = a.y < b.y + b.height && b.y < a.y + a.height;
    const float gap = a.x + a.width <= b.x + 1   ? b.x - (a.x + a.width)
                      : b.x + b.width <= a.x + 1 ? a.x - (b.x + b.width)
                                                 : -1;
    if (sameLine && gap >= -1 && gap <= reach) return true;
  }
  return false;
}

// Whether a label reading `caption` shows under `under` over `figure`, across part of its width, whole,
// clear of it and no further than `reach` pixels above it.
inline bool CaptionedOver(platform::Node& under, std::string_view caption, platform::Node& figure,
                          float reach = 40) {
  if (!figure.ActiveInHierarchy()) return false;
  const platform::Rect b = platform::RectTransform::Of(figure).WorldBounds();
  for (auto* label : under.GetComponentsInChildren<platform::Label>()) {
    if (label->Text() != caption || !label->OwnerNode().ActiveInHierarchy() || label->Overflows()) continue;
    const platform::Rect a = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
    const bool sameColumn = a.x < b.x + b.width && b.x < a.x + a.width;
    const float gap = a.y - (b.y + b.height);
    if (sameColumn && gap >= -1 && gap <= reach) return true;
  }
  return false;
}

// Whether a label reading `caption` shows under `under` beneath `figure`, across part of its width,
// on one line as wide as its box holds, clear of it and no further than `reach` pixels below it. A
// caption's line may stand a little taller than its box, as the theme's captions do under their figures.
inline bool CaptionedUnder(platform::Node& under, std::string_view caption, platform::Node& figure,
                           float reach = 20) {
  if (!figure.ActiveInHierarchy()) return false;
  const platform::Rect b = platform::RectTransform::Of(figure).WorldBounds();
  for (auto* label : under.GetComponentsInChildren<platform::Label>()) {
    if (label->Text() != caption || !label->OwnerNode().ActiveInHierarchy()) continue;
    const float room = platform::RectTransform::Of(label->OwnerNode()).Size().x;
    if (label->Measure().x > room + 1) continue;
    const platform::Rect a = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
    const bool sameColumn = a.x < b.x + b.width && b.x < a.x + a.width;
    // The world's y runs up the screen: the caption's top stands at or under the figure's foot.
    const float gap = b.y - (a.y + a.height);
    if (sameColumn && gap >= -1 && gap <= reach) return true;
  }
  return false;
}

}  // namespace orvik::app::testing
