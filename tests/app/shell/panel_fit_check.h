// What the play tests hold of a dialog as tall as what it shows: it stands in the screen's middle, and its
// foot comes close under its content's, so that a short text or a few rows are no full-height frame over
// an empty lower half.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/canvas/label.h"
#include "platform/canvas/layout.h"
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

// A dialog that shows a few items in a scrolled box (`box`, in the dialog's column): the box is as wide
// as its items and captions, not as wide as the dialog could be, and the dialog as wide as its widest
// line, so that one item does not stand in a frame across the whole dialog.
template <class Item>
void ExpectAsWideAsWhatItHolds(platform::Node& box, const std::string& what) {
  ASSERT_NE(box.Parent(), nullptr);
  auto& column = platform::RectTransform::Of(*box.Parent());
  const platform::Rect dialog = column.WorldBounds(), frame = platform::RectTransform::Of(box).WorldBounds();
  // World units a unit of the dialog's layout.
  const float scale = dialog.width / column.Size().x;
  auto textWidth = [&](platform::Label& label) {
    return label.LayoutInput(platform::RectAxis::Horizontal).preferred * scale;
  };
  float left = frame.Right(), right = frame.x, widest = 0;
  for (auto* item : box.GetComponentsInChildren<Item>()) {
    if (!item->OwnerNode().ActiveInHierarchy()) continue;
    const platform::Rect at = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
    left = std::min(left, at.x);
    right = std::max(right, at.Right());
  }
  ASSERT_GT(right, left) << what << " shows an item";
  widest = right - left;
  for (auto* label : box.GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy() && label->OwnerNode().GetComponentInParent<Item>() == nullptr)
      widest = std::max(widest, textWidth(*label));
  EXPECT_LT(frame.width - widest, 40 * scale)
      << what << ": its box is " << frame.width << " px wide round " << widest << " px of items and captions";
  EXPECT_NEAR(frame.Center().x, dialog.Center().x, 2) << what << ": the box stands in the dialog's middle";
  // The dialog's lines, what its column lays out: its texts as wide as they are written, the rest as
  // laid out.
  float line = 0;
  for (platform::RectTransform* rect : platform::layout::Children(column)) {
    platform::Node& child = rect->OwnerNode();
    auto* label = child.GetComponent<platform::Label>();
    line = std::max(
        line, label != nullptr ? textWidth(*label) : platform::RectTransform::Of(child).WorldBounds().width);
  }
  EXPECT_LT(dialog.width - line, 70 * scale)
      << what << " is " << dialog.width << " px wide round its widest line of " << line << " px";
}

// A dialog (`shown`) of one item in its scrolled box (`box`), as a chest that holds only itself: the item
// stands whole in the box, which ends under it and is as wide as what it holds.
template <class Item>
void ExpectOneItemInItsBox(platform::Node& shown, platform::Node& box, const std::string& what) {
  const platform::Rect frame = platform::RectTransform::Of(box).WorldBounds();
  float lowest = frame.Top();
  int rows = 0;
  for (auto* row : shown.GetComponentsInChildren<Item>()) {
    if (!row->OwnerNode().ActiveInHierarchy()) continue;
    lowest = std::min(lowest, platform::RectTransform::Of(row->OwnerNode()).WorldBounds().y);
    ++rows;
  }
  ASSERT_EQ(rows, 1) << what << ": the one item";
  EXPECT_GE(lowest, frame.y) << what << ": the row stands whole in the box";
  EXPECT_LT(lowest - frame.y, 40.0F) << what << ": the box ends under its row";
  ASSERT_NO_FATAL_FAILURE(ExpectAsWideAsWhatItHolds<Item>(box, what));
}

}  // namespace orvik::app::testing
