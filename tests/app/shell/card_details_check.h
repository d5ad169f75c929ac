// What the play tests hold of a card's details over a deck editor: the dialog whole on the screen, its
// title over the list and its buttons under it, and no row of the list cut by the list's foot.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "features/battler/decks/battler_add_card_panel.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/geometry.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// The details of `add`, as shown on a screen of `screen`: the dialog stands whole on it, the title at
// its top over the list, the buttons under the list inside the dialog; every row of the list (each
// shown child of the card's information, and each shown child of a column among them, an ability or
// an alliance) stands whole inside the list's place or wholly under its foot, where the scroll brings
// it, and never across the foot, where the last row shown was cut through.
inline void ExpectTheDetailsWhole(features::battler::BattlerAddCardPanel& add, const platform::Rect& screen,
                                  const std::string& what) {
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  ASSERT_NE(add._layoutElement.Get(), nullptr);
  ASSERT_NE(add._content.Get(), nullptr);
  ASSERT_NE(add._title.Get(), nullptr);
  platform::Node& list = add._layoutElement->OwnerNode();
  ASSERT_NE(list.Parent(), nullptr);
  const platform::Rect dialog = bounds(*list.Parent());
  const platform::Rect place = bounds(list);
  const platform::Rect title = bounds(add._title->OwnerNode());
  EXPECT_GE(dialog.x, screen.x - 1) << what << ": the details whole on the screen";
  EXPECT_LE(dialog.Right(), screen.Right() + 1) << what << ": the details whole on the screen";
  EXPECT_GE(dialog.y, screen.y - 1) << what << ": the details whole on the screen";
  EXPECT_LE(dialog.Top(), screen.Top() + 1) << what << ": the details whole on the screen";
  EXPECT_GE(title.y, place.Top() - 1) << what << ": the title over the list";
  EXPECT_LE(title.Top(), dialog.Top() + 1) << what << ": the title inside the dialog";
  for (auto* button : {add._applyButton.Get(), add._cancelButton.Get(), add._backButton.Get()}) {
    if (button == nullptr || !button->OwnerNode().ActiveInHierarchy()) continue;
    const platform::Rect at = bounds(button->OwnerNode());
    EXPECT_LE(at.Top(), place.y + 1) << what << ": the buttons under the list";
    EXPECT_GE(at.y, dialog.y - 1) << what << ": the buttons inside the dialog";
  }
  const float foot = place.y;
  std::size_t rows = 0, whole = 0;
  const auto hold = [&](platform::Node& row) {
    const platform::Rect at = bounds(row);
    if (at.height <= 0.5F) return;
    ++rows;
    const bool inside = at.y >= foot - 1 && at.Top() <= place.Top() + 1;
    const bool under = at.Top() <= foot + 1;
    if (inside) ++whole;
    EXPECT_TRUE(inside || under) << what << ": " << row.Path() << " stands across the list's foot, from "
                                 << at.Top() << " down to " << at.y << " where the list ends at " << foot;
  };
  platform::Node& content = *add._content;
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    platform::Node& child = content.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    bool listed = false;
    if (child.GetComponent<platform::ColumnLayout>() != nullptr)
      for (std::size_t j = 0; j < child.ChildCount(); ++j)
        if (child.Child(j).ActiveInHierarchy()) {
          hold(child.Child(j));
          listed = true;
        }
    if (!listed) hold(child);
  }
  EXPECT_GT(whole, 2u) << what << ": the list shows the card's rows, " << rows << " in all";
}

}  // namespace orvik::app::testing
