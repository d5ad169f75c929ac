// What the play tests hold of a slot that waits for a card or a hero: an empty one shows its open place,
// the dashed outline with a plus that reads as a place to fill, and a filled one covers it whole.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// `frame` is the slot's frame and `filling` what fills it, shown while the slot holds something. Gives
// whether the slot stood empty.
inline bool ExpectTheOpenPlace(platform::Node& frame, platform::Node& filling, const std::string& what) {
  platform::Node* open = nullptr;
  for (std::size_t i = 0; i < frame.ChildCount(); ++i)
    if (frame.Child(i).Name() == "OpenPlace") open = &frame.Child(i);
  EXPECT_NE(open, nullptr) << what << " has no open place";
  if (open == nullptr) return false;
  auto* image = open->GetComponent<platform::CanvasImage>();
  EXPECT_TRUE(image != nullptr && image->SpriteName().rfind("slot_open", 0) == 0) << what;
  EXPECT_TRUE(open->ActiveInHierarchy()) << what << "'s open place is hidden";
  const platform::Rect place = platform::RectTransform::Of(*open).WorldBounds();
  const platform::Rect slot = platform::RectTransform::Of(frame).WorldBounds();
  EXPECT_GT(place.width * place.height, 0.6F * slot.width * slot.height) << what << "'s open place is small";
  if (!filling.ActiveInHierarchy()) return true;
  // Drawn after it, what fills the slot covers the outline whole.
  const platform::Rect filled = platform::RectTransform::Of(filling).WorldBounds();
  EXPECT_TRUE(filled.x <= place.x + 1 && filled.Right() >= place.Right() - 1 && filled.y <= place.y + 1 &&
              filled.Top() >= place.Top() - 1)
      << what << "'s card leaves its open place's outline showing";
  EXPECT_GT(filling.SiblingIndex(), open->SiblingIndex()) << what << "'s card is drawn under its open place";
  return false;
}

}  // namespace orvik::app::testing
