// What the play tests hold of a dialog as tall as what it shows: it stands in the screen's middle, and its
// foot comes close under its content's, so that a short text or a few rows are no full-height frame over
// an empty lower half.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// `content` is what `panel` scrolls (its rows or its text); `screen` is the screen's place. An empty
// content leaves the panel at its least height, well under half the screen's; a content longer than the
// screen takes the screen's height and scrolls.
inline void ExpectAsTallAsItsContent(platform::Node& panel, platform::Node& content,
                                     const platform::Rect& screen, const std::string& what) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect at = bounds(panel), shown = bounds(content);
  EXPECT_NEAR(at.Center().y, screen.Center().y, 2) << what << " stands in the screen's middle";
  EXPECT_GE(at.y, screen.y - 1) << what << " stands on the screen";
  EXPECT_LE(at.Top(), screen.Top() + 1) << what << " stands on the screen";
  if (shown.height < 1) {
    EXPECT_LT(at.height, 0.5F * screen.height) << what << " shows nothing and is a short panel";
    return;
  }
  if (shown.y < at.y) {
    // A content longer than the screen leaves scrolls in a panel as tall as the screen.
    EXPECT_GT(at.height, 0.9F * screen.height)
        << what << " scrolls a long content in a panel of the screen's height";
    return;
  }
  EXPECT_LT(shown.y - at.y, 0.08F * screen.height) << what << " ends under its content, " << shown.y - at.y
                                                   << " px under it, rather than over an empty lower part";
}

// An empty list says so: `panel` shows a label reading `text`, drawn within the panel.
inline void ExpectItSays(platform::Node& panel, std::string_view text, const std::string& what) {
  const platform::Rect at = platform::RectTransform::Of(panel).WorldBounds();
  for (auto* label : panel.GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy() || label->Text() != text) continue;
    const platform::Rect drawn = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
    EXPECT_GE(drawn.y, at.y - 1) << what << " says it within its frame";
    EXPECT_LE(drawn.Top(), at.Top() + 1) << what << " says it within its frame";
    return;
  }
  ADD_FAILURE() << what << " does not say \"" << text << "\"";
}

}  // namespace orvik::app::testing
