#pragma once

// Holds that every card a player picks from or looks at on a deck screen says whose it is, and that a
// card's details show its picture where nothing else on the screen does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/shell/disabled_look_check.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/queue/battle_queue_component.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/text/text_layout.h"

namespace orvik::app::testing {

// Each card of a deck's slots, its list, a facing party or the camp that shows a hero or a unit shows its
// name on the card, whole: on its picture, within the card's width, clear of its power and leaving most
// of its picture seen; the readable-text check holds its size.
// Every play test holds it of each screen it saves. The battle's turn queue is left alone: its cards
// slide by during the fight, their pictures only telling the turns apart.
inline void ExpectEveryCardNamed(const platform::World& world, const std::string& where) {
  for (auto* card : world.FindObjectsOfType<features::heroes::BattlerDeckHeroPortraitItem>()) {
    platform::Node& node = card->OwnerNode();
    if (!node.ActiveInHierarchy() || GroupAlpha(node) < 0.5F) continue;
    if (node.GetComponentInParent<features::battler::BattleQueueComponent>() != nullptr) continue;
    const features::heroes::HeroPortrait* portrait = card->Portrait();
    if (portrait == nullptr || !portrait->OwnerNode().ActiveInHierarchy()) continue;
    if (const platform::Node* empty = card->Background(); empty != nullptr && empty->ActiveInHierarchy())
      continue;
    const std::string what = where + ": the card " + node.Path();
    platform::Label* name = card->_name.Get();
    if (name == nullptr || !name->OwnerNode().ActiveInHierarchy() || name->Text().empty()) {
      ADD_FAILURE() << what << " shows a picture and no name";
      continue;
    }
    // The name stands whole, where the small slots had cut most heroes' names at ten letters with an
    // ellipsis while the list beside them named each in full.
    const platform::TextLayout& set = name->Layout();
    EXPECT_TRUE(set.Text().plain == name->Text() && !set.Overflows() && !set.SplitsWord())
        << what << " writes \"" << set.Text().plain << "\" of its name \"" << name->Text() << "\"";
    const platform::Rect drawn = platform::RectTransform::Of(name->OwnerNode()).WorldBounds();
    const platform::Rect whole = platform::RectTransform::Of(node).WorldBounds();
    const platform::Rect picture = platform::RectTransform::Of(portrait->OwnerNode()).WorldBounds();
    EXPECT_TRUE(drawn.x >= whole.x - 1 && drawn.Right() <= whole.Right() + 1)
        << what << " writes its name \"" << name->Text() << "\" wider than the card";
    EXPECT_TRUE(drawn.y >= picture.y - 1 && drawn.Top() <= picture.Top() + 1)
        << what << " writes its name \"" << name->Text() << "\" off its picture";
    // Picture, name and power each keep their room: the name's plate covers at most a third of the
    // picture's height and stands clear over the power, where two lines of a long name had covered the
    // lower half of a small slot's picture down onto its power.
    platform::Node* plateNode = card->_nameRoot.Get();
    if (plateNode == nullptr) continue;
    const platform::Rect plate = platform::RectTransform::Of(*plateNode).WorldBounds();
    platform::Node* room = portrait->_standIn.Get() != nullptr ? &portrait->_standIn->OwnerNode() : nullptr;
    if (portrait->_avatar.Get() != nullptr && portrait->_avatar->OwnerNode().ActiveInHierarchy())
      room = &portrait->_avatar->OwnerNode();
    if (room != nullptr && room->ActiveInHierarchy()) {
      const platform::Rect face = platform::RectTransform::Of(*room).WorldBounds();
      const float covered = std::min(plate.Top(), face.Top()) - std::max(plate.y, face.y);
      EXPECT_LE(covered, face.height / 3 + 1) << what << " covers " << covered << " of its picture's "
                                              << face.height << " with its name \"" << name->Text() << "\"";
    }
    if (const platform::Label* power = card->_value.Get();
        power != nullptr && power->OwnerNode().ActiveInHierarchy() && !power->Text().empty()) {
      const platform::Rect line = platform::RectTransform::Of(power->OwnerNode()).WorldBounds();
      EXPECT_GE(plate.y, line.Top() - 1)
          << what << " writes its name \"" << name->Text() << "\" over its power " << power->Text();
    }
  }
}

// The power a card writes on its face, "" when it writes none.
inline std::string ShownPower(const features::heroes::BattlerDeckHeroPortraitItem& card) {
  const platform::Label* value = card._value.Get();
  if (value == nullptr || !value->OwnerNode().ActiveInHierarchy()) return {};
  return std::string(value->Text());
}

// A hero's card chosen into a slot beside the list it was picked from writes the power its card in the
// list writes: one hero, one power, where a slot's card was built apart from the list's.
inline void ExpectAChosenCardWritesItsListedPower(const features::heroes::BattlerDeckHeroPortraitItem& chosen,
                                                  const features::heroes::BattlerDeckHeroPortraitItem& listed,
                                                  const std::string& where) {
  const std::string power = ShownPower(listed);
  EXPECT_FALSE(power.empty() || power == "0")
      << where << ": the listed card writes the power \"" << power << "\"";
  EXPECT_EQ(ShownPower(chosen), power) << where << ": the chosen card " << chosen.OwnerNode().Path()
                                       << " writes another power than its card in the list";
  const platform::Label* chosenName = chosen._name.Get();
  const platform::Label* listedName = listed._name.Get();
  ASSERT_TRUE(chosenName != nullptr && listedName != nullptr) << where << ": a card without its name plate";
  EXPECT_EQ(chosenName->Text(), listedName->Text()) << where << ": the chosen card is another hero";
}

// A card's battle information shows the card's picture in a card's details, in both layouts, and not
// where its screen shows the hero's own picture beside it: the expanded hero, the match's hint and the
// loot's hint. Every play test holds it of each screen it saves.
inline void ExpectTheCardsPicturedOnce(const platform::World& world, const std::string& where) {
  for (auto* info : world.FindObjectsOfType<features::heroes::HeroBattlerInfoWidget>()) {
    if (!info->OwnerNode().ActiveInHierarchy()) continue;
    const platform::Node* place = info->_picturePlace.Get();
    const bool pictured = place != nullptr && place->ActiveInHierarchy();
    const bool details =
        info->OwnerNode().GetComponentInParent<features::battler::BattlerAddCardPanel>() != nullptr;
    if (details)
      EXPECT_TRUE(pictured) << where << ": the card's details " << info->OwnerNode().Path()
                            << " show no picture of the card";
    else
      EXPECT_FALSE(pictured) << where << ": " << info->OwnerNode().Path()
                             << " pictures the card beside the screen's own picture of it";
  }
}

}  // namespace orvik::app::testing
