// What the play tests hold of a dialog standing over a screen: it is as tall as what it shows, its title
// at its top, its buttons at its foot and no band taller than a line left between them and what it shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// The top and foot of what a node shows: a label's lines as they are drawn about its middle, or the
// node's rectangle.
struct Shown {
  float top = 0, foot = 0;
};
inline Shown ShownOf(platform::Node& node) {
  const auto& rect = platform::RectTransform::Of(node);
  const platform::Rect place = rect.WorldBounds();
  auto* label = node.GetComponent<platform::Label>();
  if (label == nullptr || rect.Size().y <= 0) return {place.Top(), place.y};
  const float scale = place.height / rect.Size().y;
  const float drawn = std::min(place.height, label->Measure(rect.Size().x).y * scale);
  const float middle = place.y + place.height / 2;
  return {middle + drawn / 2, middle - drawn / 2};
}

// `dialog` is as tall as `title`, what `shows` shows and `button` at its foot: the title within a line of
// its top, the first of what it shows within a line under the title, the button within a line under the
// last of it and the dialog's foot within a line under the button.
inline void ExpectTheDialogAsTallAsItShows(platform::Node& dialog, platform::Node& title,
                                           const std::vector<platform::Node*>& shows, platform::Node& button,
                                           std::string_view what) {
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  ASSERT_FALSE(shows.empty()) << what;
  float top = -1e9F, foot = 1e9F;
  for (platform::Node* node : shows) {
    ASSERT_NE(node, nullptr) << what;
    if (!node->ActiveInHierarchy()) continue;
    const Shown shown = ShownOf(*node);
    top = std::max(top, shown.top);
    foot = std::min(foot, shown.foot);
  }
  ASSERT_LT(foot, 1e9F) << what << ": something shows";
  const platform::Rect box = bounds(dialog);
  const platform::Rect heading = bounds(title);
  const platform::Rect buttons = bounds(button);
  const float line = 0.09F * box.height + 12.0F;
  EXPECT_LT(box.Top() - heading.Top(), line) << what << ": the title stands at the dialog's top";
  EXPECT_LT(heading.y - top, line) << what << ": " << heading.y - top
                                   << " px stand empty under the title, in a " << box.height << " px dialog";
  EXPECT_LT(foot - buttons.Top(), line)
      << what << ": " << foot - buttons.Top() << " px stand empty over the buttons, in a " << box.height
      << " px dialog";
  EXPECT_LT(buttons.y - box.y, line) << what << ": the dialog ends under its buttons";
}

}  // namespace orvik::app::testing
