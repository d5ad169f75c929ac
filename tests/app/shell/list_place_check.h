// What the play tests hold of a list shorter than its panel: its frame ends under its last row, and a
// picture fills the height the frame leaves, so that a tall panel is no short list over an empty frame.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// The first node of that name under `root`, itself included.
inline platform::Node* NodeNamed(platform::Node& root, const std::string& name) {
  std::function<platform::Node*(platform::Node&)> find = [&](platform::Node& under) -> platform::Node* {
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = find(under.Child(i))) return found;
    return nullptr;
  };
  return find(root);
}

// Under the list's frame `frame`, in the list's whole place `place`, the picture `picture` stands from
// the frame's last row down to the place's bottom, its drawing `drawn` nearly as tall as that height or
// as wide as the place, wherever the height leaves room for one; `roomy` says that the list is short enough
// to leave it.
inline void ExpectAPictureUnderTheList(platform::Node& panel, const std::string& frame,
                                       const std::string& place, const std::string& picture,
                                       const std::string& drawn, bool roomy) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* list = NodeNamed(panel, frame);
  platform::Node* whole = NodeNamed(panel, place);
  ASSERT_TRUE(list != nullptr && whole != nullptr) << "the list " << frame << " and its place " << place;
  const platform::Rect listed = bounds(*list), all = bounds(*whole);
  // The height between the frame's last row and the place's bottom, whichever way the world's y runs.
  const bool up = listed.Top() >= all.Top() - 1;
  const float from = up ? all.y : listed.Top(), to = up ? listed.y : all.Top();
  const float left = to - from;
  if (roomy) ASSERT_GT(left, 300) << frame << " stands over " << all.height << " px as if it were full";
  platform::Node* shown = NodeNamed(panel, picture);
  platform::Node* portrait = NodeNamed(panel, drawn);
  if (left < 200) {
    EXPECT_FALSE(shown && shown->ActiveInHierarchy()) << "a picture squeezed into " << left << " px";
    return;
  }
  ASSERT_TRUE(shown && portrait && shown->ActiveInHierarchy())
      << left << " px under " << frame << " stand empty";
  const platform::Rect made = bounds(*portrait);
  // The picture keeps its shape, so it fills the height left or the place's width.
  EXPECT_TRUE(made.height >= (left - 60) * 0.9F || made.width >= (all.width - 60) * 0.9F)
      << "a picture of " << made.width << " by " << made.height << " leaves the place of " << all.width
      << " by " << left << " empty around it";
  EXPECT_GE(made.y, from - 1) << "the picture stands under the list";
  EXPECT_LE(made.Top(), to + 1) << "the picture stands under the list";
}

}  // namespace orvik::app::testing
