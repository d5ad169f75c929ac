// What the play tests hold of a box that opens over a screen: it stands wholly on the screen, none of it
// past an edge, in each layout; the catalogue of every bonus item shows its first tier's title and
// first items within its box, where a box reaching past the screen's edge hid them; and a popup of a
// thing stands beside it.
#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>

#include "features/autochess/hud/chess_catalogue_panels.h"
#include "list_place_check.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// `screen` is the screen's size in pixels.
inline void ExpectWhollyOnTheScreen(platform::Node& box, glm::vec2 screen, const std::string& what) {
  const platform::Rect at = platform::RectTransform::Of(box).WorldBounds();
  EXPECT_TRUE(at.width > 1 && at.height > 1) << what << " is drawn";
  EXPECT_TRUE(at.x >= -1 && at.Right() <= screen.x + 1 && at.y >= -1 && at.Top() <= screen.y + 1)
      << what << " stands on the screen: x " << at.x << ".." << at.Right() << ", y " << at.y << ".."
      << at.Top() << " of " << screen.x << "x" << screen.y;
}

// The catalogue's box ("ItemsBox") stands on the screen, and the first tier's title and first item
// stand within it.
inline void ExpectTheItemsCatalogueWhole(features::autochess::ChessItemsPanel& items, glm::vec2 screen,
                                         const std::string& what) {
  ASSERT_TRUE(items._itemsRoot) << what;
  platform::Node* box = NodeNamed(*items._itemsRoot, "ItemsBox");
  ASSERT_NE(box, nullptr) << what;
  ExpectWhollyOnTheScreen(*box, screen, what);
  ASSERT_FALSE(items._tierTitles.empty() || items.Items().empty()) << what << " lists its items";
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect place = bounds(*box);
  const platform::Rect title = bounds(items._tierTitles.front()->OwnerNode());
  const platform::Rect first = bounds(items.Items().front()->OwnerNode());
  for (const platform::Rect& shown : {title, first})
    EXPECT_TRUE(shown.x >= place.x - 1 && shown.Right() <= place.Right() + 1 && shown.y >= place.y - 1 &&
                shown.Top() <= place.Top() + 1)
        << what << ": the first tier stands in the catalogue";
}

// `box` stands beside `item`, the thing it tells of: clear of it, within `gap` pixels of one of its
// sides, and across from it along that side, where a popup of an item stood in the screen's middle,
// away from the item tapped.
inline void ExpectBeside(platform::Node& box, platform::Node& item, float gap, const std::string& what) {
  const platform::Rect b = platform::RectTransform::Of(box).WorldBounds();
  const platform::Rect t = platform::RectTransform::Of(item).WorldBounds();
  const bool acrossY = b.y < t.Top() && b.Top() > t.y, acrossX = b.x < t.Right() && b.Right() > t.x;
  const bool left = b.Right() <= t.x + 1 && t.x - b.Right() <= gap;
  const bool right = b.x >= t.Right() - 1 && b.x - t.Right() <= gap;
  const bool under = b.Top() <= t.y + 1 && t.y - b.Top() <= gap;
  const bool over = b.y >= t.Top() - 1 && b.y - t.Top() <= gap;
  EXPECT_TRUE(((left || right) && acrossY) || ((under || over) && acrossX))
      << what << " stands beside the item: x " << b.x << ".." << b.Right() << ", y " << b.y << ".." << b.Top()
      << " by the item's x " << t.x << ".." << t.Right() << ", y " << t.y << ".." << t.Top();
}

}  // namespace orvik::app::testing
