// What the play tests hold of a card's details over a deck editor: the dialog whole on the screen, its
// title over the list and its buttons under it, and no row of the list cut by the list's foot.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "app/shell/readable_text_check.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/hero_cells.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/geometry.h"
#include "platform/scene/node.h"
#include "ui/battler/battler_ability_ui_item.h"

namespace orvik::app::testing {

// The details of `add` laid out for a screen of `screen`: across the wide screen the card's picture
// stands over its stats, and its abilities, traits, alliances and count stand beside them, to their
// right and level with them, the details drawn at the screen's own scale, their text at the body's
// size, and the dialog over half the screen's width; in the tall layout the picture stands in the
// middle over the stats, and the stats over the rest, in one column.
inline void ExpectTheDetailsLaidOutForTheScreen(features::battler::BattlerAddCardPanel& add,
                                                const platform::Rect& screen, const std::string& what) {
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  features::heroes::HeroBattlerInfoWidget* info = add._info.Get();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->_hpVal.Get() != nullptr && info->_agilVal.Get() != nullptr);
  const platform::Rect health = bounds(info->_hpVal->OwnerNode()),
                       agility = bounds(info->_agilVal->OwnerNode());
  const float statsRight = std::max(health.Right(), agility.Right());
  const float statsFoot = std::min(health.y, agility.y);
  const float statsTop = std::max(health.Top(), agility.Top());
  // The parts from the abilities down, as far as the card shows them.
  std::vector<platform::Node*> rest;
  for (auto* row : info->OwnerNode().GetComponentsInChildren<ui::BattlerAbilityUIItem>())
    rest.push_back(&row->OwnerNode());
  for (auto* row : info->OwnerNode().GetComponentsInChildren<ui::BonusHintUIItem>())
    rest.push_back(&row->OwnerNode());
  for (platform::Label* text : {info->_specAbilsText.Get(), info->_blessingText.Get()})
    if (text != nullptr) rest.push_back(&text->OwnerNode());
  if (info->_sliderRoot.Get() != nullptr) rest.push_back(info->_sliderRoot.Get());
  float left = screen.Right(), top = screen.y;
  for (platform::Node* part : rest) {
    if (!part->ActiveInHierarchy()) continue;
    const platform::Rect at = bounds(*part);
    if (at.height <= 0.5F) continue;
    left = std::min(left, at.x);
    top = std::max(top, at.Top());
  }
  ASSERT_LT(left, screen.Right()) << what << ": the details show the card's abilities or traits";
  platform::Node* picture = info->_picture.Get() != nullptr ? &info->_picture->OwnerNode() : nullptr;
  if (screen.width > screen.height) {
    ASSERT_TRUE(picture != nullptr && picture->ActiveInHierarchy())
        << what << ": across the wide screen the details show the card's picture";
    const platform::Rect drawn = bounds(*picture);
    EXPECT_GE(drawn.y, statsTop - 1) << what << ": the picture stands over the stats";
    EXPECT_LE(std::max(drawn.Right(), statsRight), left + 1)
        << what << ": the picture and the stats stand left of the abilities and traits";
    EXPECT_GT(top, statsFoot) << what
                              << ": the abilities stand beside the stats, level with them, not under them";
    const auto scale = [&](platform::Node& node) {
      return bounds(node).width / std::max(1.0F, platform::RectTransform::Of(node).Size().x);
    };
    // Drawn larger than the screen's own scale, so that their names, stats and ability lines read as
    // the column's do on the tall screen, where at the screen's own scale they stood at 9 to 10 pixels.
    EXPECT_NEAR(scale(*add._content) / scale(add.OwnerNode()), 1.3F, 0.05F)
        << what << ": the details drawn larger than the screen's own scale";
    for (auto* label : add._content->GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
      const float size = SetTextSize(*label);
      if (size == std::numeric_limits<float>::infinity()) continue;
      EXPECT_GE(size, 12.0F) << what << ": " << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
    }
    ASSERT_NE(add._layoutElement->OwnerNode().Parent(), nullptr);
    EXPECT_GT(bounds(*add._layoutElement->OwnerNode().Parent()).width, 0.5F * screen.width)
        << what << ": the details take the wide screen's width";
  } else {
    ASSERT_TRUE(picture != nullptr && picture->ActiveInHierarchy())
        << what << ": the column shows the card's picture too";
    const platform::Rect drawn = bounds(*picture);
    const platform::Rect details = bounds(info->OwnerNode());
    EXPECT_GE(drawn.y, statsTop - 1) << what << ": the picture stands over the stats";
    EXPECT_NEAR(drawn.x + drawn.width / 2, details.x + details.width / 2, 0.02F * details.width)
        << what << ": the picture stands in the middle of the column";
    EXPECT_GE(drawn.width, 0.15F * details.width) << what << ": the picture is drawn large enough to see";
    EXPECT_LE(top, statsFoot + 1) << what
                                  << ": in the tall column the abilities and traits stand under the stats";
  }
}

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
  const auto visit = [&](platform::Node& child) {
    if (!child.ActiveInHierarchy()) return;
    bool listed = false;
    if (child.GetComponent<platform::ColumnLayout>() != nullptr)
      for (std::size_t j = 0; j < child.ChildCount(); ++j)
        if (child.Child(j).ActiveInHierarchy()) {
          hold(child.Child(j));
          listed = true;
        }
    if (!listed) hold(child);
  };
  // Laid out side by side, the rows stand in the two sides' columns.
  const auto sides = [](platform::Node& node) {
    if (node.GetComponent<platform::RowLayout>() == nullptr) return false;
    bool any = false;
    for (std::size_t j = 0; j < node.ChildCount(); ++j)
      if (node.Child(j).ActiveInHierarchy()) {
        if (node.Child(j).GetComponent<platform::ColumnLayout>() == nullptr) return false;
        any = true;
      }
    return any;
  };
  platform::Node& content = *add._content;
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    platform::Node& child = content.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    if (!sides(child)) {
      visit(child);
      continue;
    }
    for (std::size_t j = 0; j < child.ChildCount(); ++j)
      if (platform::Node& side = child.Child(j); side.ActiveInHierarchy())
        for (std::size_t k = 0; k < side.ChildCount(); ++k) visit(side.Child(k));
  }
  EXPECT_GT(whole, 2u) << what << ": the list shows the card's rows, " << rows << " in all";
  ExpectTheDetailsLaidOutForTheScreen(add, screen, what);
}

}  // namespace orvik::app::testing
