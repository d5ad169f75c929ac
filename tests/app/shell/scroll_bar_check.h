// What the play tests look for beside a list that does not scroll: no bar drawn where its bar stands,
// neither the track nor a handle the height of the track.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/canvas/rect_transform.h"
#include "platform/image/image.h"
#include "platform/scene/node.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/scrollbar.h"

namespace orvik::app::testing {

// The share of the pixels of a place on the screen (in the window's units, y up) that are of the gold
// of a scroll bar's handle.
inline float GoldShareWithin(const platform::Image& frame, const platform::Rect& place) {
  const int top = frame.Height() - static_cast<int>(place.Top());
  int gold = 0, all = 0;
  for (int y = std::max(top, 0); y < std::min(top + static_cast<int>(place.height), frame.Height()); ++y) {
    for (int x = std::max(static_cast<int>(place.x), 0);
         x < std::min(static_cast<int>(place.Right()), frame.Width()); ++x) {
      const platform::Rgba8 p = frame.At(x, y);
      ++all;
      if (p.r >= 150 && p.g >= 90 && p.b <= 110 && p.r - p.b >= 80) ++gold;
    }
  }
  return all == 0 ? 0.0F : static_cast<float>(gold) / static_cast<float>(all);
}

// Every scrolled list of `screen` whose content stands whole in its view draws no bar beside it, and
// the frame shows none; returns how many such lists were looked at, so that a caller can tell that its
// list was one.
inline int ExpectNoBarBesideListsThatFit(const platform::Image& frame, platform::Node& screen,
                                         std::string_view what) {
  int looked = 0;
  for (auto* scroll : screen.GetComponentsInChildren<platform::ScrollRect>()) {
    const platform::Rect view = scroll->ViewBounds();
    const platform::RectTransform* content = scroll->Content();
    if (content == nullptr || content->LocalRect().height > view.height + 0.5F) continue;
    for (auto* bar : scroll->OwnerNode().GetComponentsInChildren<platform::Scrollbar>()) {
      const platform::Rect at = platform::RectTransform::Of(bar->OwnerNode()).WorldBounds();
      if (at.height <= at.width) continue;  // a horizontal bar
      ++looked;
      const float gold = GoldShareWithin(frame, at);
      EXPECT_LT(gold, 0.1F) << what << ": the bar beside " << scroll->OwnerNode().Name()
                            << ", whose rows all stand in view, is drawn (" << gold * 100 << "% of it gold)";
      EXPECT_TRUE(bar->ShowsAll()) << what << ": " << scroll->OwnerNode().Name();
    }
  }
  return looked;
}

}  // namespace orvik::app::testing
