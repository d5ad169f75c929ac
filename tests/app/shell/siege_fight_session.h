#pragma once
// A play session that fights a siege's card battle by taps: the player is given battle cards through
// the local server's data, fills a siege deck from its cards panel, and watches the battle on its field
// up to the result panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle_field_check.h"
#include "caption_check.h"
#include "card_details_check.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "dialog_fit_check.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/boss_siege_ui_view.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "generic/numbers/double_text.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_slider.h"
#include "list_place_check.h"
#include "model/battler/battle_logs.h"
#include "model/battler/siege_data.h"
#include "model/heroes/hero_data.h"
#include "open_place_check.h"
#include "platform/animation/animator.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/world/world_view.h"
#include "play_session.h"
#include "slot_spread_check.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/battler/bonus_menus.h"
#include "ui/battler/rating_panel.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app::testing {

class SiegeFightSession : public PlaySession {
 protected:
  // A page's decks button says "Decks", whole and drawn inside it, as the siege list's does, and stands in
  // its row of buttons clear of the others, where the attack page's and the labyrinth's were a bare
  // picture of cards.
  static void ExpectTheDecksButtonCaptioned(platform::Node& page, std::string_view name) {
    gui::ActionButton* decks = nullptr;
    for (auto* button : page.GetComponentsInChildren<gui::ActionButton>())
      if (button->OwnerNode().Name() == name && button->OwnerNode().ActiveInHierarchy()) decks = button;
    ASSERT_NE(decks, nullptr) << name;
    EXPECT_EQ(decks->Text(), "Decks") << name;
    const platform::Rect at = platform::RectTransform::Of(decks->OwnerNode()).WorldBounds();
    bool shown = false;
    for (auto* label : decks->OwnerNode().GetComponentsInChildren<platform::Label>()) {
      if (label->Text() != "Decks" || !label->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect caption = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
      shown = !label->Overflows() && label->Measure().x > 0 && caption.x >= at.x - 1 &&
              caption.Right() <= at.Right() + 1 && caption.y >= at.y - 1 && caption.Top() <= at.Top() + 1;
    }
    EXPECT_TRUE(shown) << name << " shows no whole caption inside it";
    for (auto* button : page.GetComponentsInChildren<gui::ActionButton>()) {
      if (button == decks || !button->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect other = platform::RectTransform::Of(button->OwnerNode()).WorldBounds();
      const bool sameRow = other.y < at.Top() - 1 && at.y < other.Top() - 1;
      if (sameRow)
        EXPECT_TRUE(other.Right() <= at.x + 1 || at.Right() <= other.x + 1)
            << name << " lies over " << button->OwnerNode().Name();
    }
  }
  // The clicker heroes of the shipped data that have a battle card, `count` of them in the heroes'
  // order; read while the game runs.
  std::vector<std::int32_t> CardHeroes(std::size_t count) {
    auto* cards = Find<config::IBattlerConfig>();
    std::vector<std::int32_t> found;
    for (const auto& entry : Find<config::IHeroesConfig>()->GetAllHeroes())
      if (found.size() < count && cards->FindByLootId(entry->HeroLootID)) found.push_back(entry->ID);
    return found;
  }
  // Hires those heroes, active, and gives `units` of each of the eight unit cards, while the game is
  // stopped.
  void GiveBattleCards(const std::vector<std::int32_t>& heroes, std::int64_t units) {
    for (std::int32_t heroId : heroes) {
      model::HeroData hero;
      hero.ConfigId = heroId;
      hero.State = model::HeroState::Active;
      hero.Level = 100;
      hero.Rarity = 1;
      (void)PutHero(hero);
    }
    for (std::int32_t loot = kFirstUnitLoot; loot < kFirstUnitLoot + kUnitKinds; ++loot)
      ASSERT_NO_FATAL_FAILURE(GrantItem(loot, units));
  }

  // The deck editor in both layouts: a column in the tall one, its slots over the list; across the wide
  // screen it spans the screen, its slots drawn large in its left part, `columns` a line, their lines
  // spread over its height, and the list beside them over the rest of its width and its whole height.
  void ExpectTheDeckEditorLaidOut(features::battler::BattlerCardsPanel& cards) {
    const glm::ivec2 size = game->Host().ScreenSize();
    const bool wide = size.x > size.y;
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect panel = bounds(cards.OwnerNode());
    platform::Node* listNode = NodeNamed(cards.OwnerNode(), "_list");
    ASSERT_NE(listNode, nullptr);
    const platform::Rect shown = bounds(*listNode);
    if (wide) {
      EXPECT_GT(panel.width, size.x * 0.95F) << "the editor spans the wide screen";
      EXPECT_GT(panel.height, size.y * 0.95F) << "the editor spans the wide screen's height";
      EXPECT_GT(shown.height, panel.height * 0.9F) << "the list takes the editor's height";
      EXPECT_GT(shown.width, panel.width * 0.5F) << "the list takes the most of its width";
    } else {
      EXPECT_LE(panel.width, size.x + 1.0F);
    }
    std::vector<float> columns;
    std::vector<platform::Rect> slots;
    for (const auto& portrait : cards.Portraits()) {
      ASSERT_TRUE(portrait);
      platform::Node* frame = portrait->OwnerNode().Parent();
      ASSERT_NE(frame, nullptr);
      const platform::Rect slot = bounds(*frame);
      EXPECT_GE(slot.x, panel.x - 1) << "the slots stand in the editor";
      EXPECT_LE(slot.Top(), panel.Top() + 1) << "the slots stand in the editor";
      if (wide) {
        EXPECT_LE(slot.Right(), shown.x) << "the slots stand beside the list";
        EXPECT_GT(slot.height, size.y * 0.14F) << "the slots are drawn large across the wide screen";
        EXPECT_GE(slot.y, panel.y + 40) << "the slots leave back and save their place under them";
      } else {
        EXPECT_GE(slot.y, shown.Top()) << "the slots stand over the list";
      }
      slots.push_back(slot);
      if (std::none_of(columns.begin(), columns.end(), [&](float x) { return std::abs(x - slot.x) < 2; }))
        columns.push_back(slot.x);
    }
    // The deck's slots stand in lines of five, the labyrinth's eighteen in lines of six, in both layouts.
    EXPECT_EQ(columns.size(), cards.Portraits().size() > 10 ? 6U : 5U);
    if (wide) {
      platform::Node* title = NodeNamed(cards.OwnerNode(), "_title");
      platform::Node* back = NodeNamed(cards.OwnerNode(), "_backButton");
      ASSERT_NE(title, nullptr);
      ASSERT_NE(back, nullptr);
      ExpectTheSlotsSpreadBetween(bounds(*title), bounds(*back), slots);
    }
  }

  // A card's passive traits under its details' divider read at the size of its abilities' texts, where
  // they stood in small grey lines of about ten pixels under abilities written half as large again.
  static void ExpectTheTraitsReadAsTheAbilities(platform::Node& details) {
    float abilities = 0;
    for (auto* label : details.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_description" && label->OwnerNode().ActiveInHierarchy() &&
          !label->Text().empty())
        abilities = std::max(abilities, label->Layout().FontSize());
    for (auto* label : details.GetComponentsInChildren<platform::Label>()) {
      if (label->OwnerNode().Name() != "_specAbilsText" || !label->OwnerNode().ActiveInHierarchy() ||
          label->Text().empty() || abilities <= 0)
        continue;
      EXPECT_GE(label->Layout().FontSize(), 0.9F * abilities)
          << "the traits are written " << label->Layout().FontSize() << " pixels high beside abilities of "
          << abilities << ": \"" << label->Text() << "\"";
      EXPECT_FALSE(label->Overflows()) << "the traits are cut: \"" << label->Text() << "\"";
    }
  }

  // Each ability's chance is named on its line, where "35%" stood bare at the ability's corner.
  static void ExpectTheChancesNamed(platform::Node& details) {
    for (auto* label : details.GetComponentsInChildren<platform::Label>()) {
      if (label->OwnerNode().Name() != "_chance" || !label->OwnerNode().ActiveInHierarchy() ||
          label->Text().find('%') == std::string::npos)
        continue;
      EXPECT_TRUE(testing::CaptionedBeside(*label->OwnerNode().Parent(), "Chance", label->OwnerNode(), 24))
          << "the ability's " << label->Text() << " is not named a chance";
    }
  }

  // A card's five battle stats each stand under their names in its details, where each was a mark over
  // a bare number.
  static void ExpectTheStatsNamed(features::heroes::HeroBattlerInfoWidget& info) {
    for (const auto& [name, value] : {std::pair<const char*, platform::Label*>{"Health", info._hpVal.Get()},
                                      {"Attack", info._atkVal.Get()},
                                      {"Defence", info._defVal.Get()},
                                      {"Wisdom", info._wisdomVal.Get()},
                                      {"Agility", info._agilVal.Get()}}) {
      ASSERT_NE(value, nullptr) << name;
      EXPECT_TRUE(CaptionedOver(info.OwnerNode(), name, value->OwnerNode()))
          << "the card's " << value->Text() << " stands under \"" << name << "\"";
    }
  }

  // A unit card's count stands over its power's line in the deck's slots and the list, apart from it,
  // where the smaller slots stood the two on one line and "800 20" read as one number.
  static void ExpectTheCountsOverThePowers(platform::Node& editor) {
    int counted = 0;
    for (auto* card : editor.GetComponentsInChildren<features::heroes::BattlerDeckHeroPortraitItem>()) {
      platform::Label* count = card->_count.Get();
      platform::Label* power = card->_value.Get();
      if (count == nullptr || power == nullptr || !card->OwnerNode().ActiveInHierarchy() ||
          !count->OwnerNode().ActiveInHierarchy() || !count->Enabled() || count->Text().empty() ||
          !power->OwnerNode().ActiveInHierarchy() || power->Text().empty())
        continue;
      ++counted;
      const platform::Rect under = platform::RectTransform::Of(power->OwnerNode()).WorldBounds();
      const platform::Rect over = platform::RectTransform::Of(count->OwnerNode()).WorldBounds();
      EXPECT_GE(over.y, under.Top() - 1.0F)
          << "the count " << count->Text() << " stands on the line of the power " << power->Text();
      // After the units' mark, on its line, where "20" stood bare.
      platform::Node* mark = card->_countMark.Get();
      ASSERT_NE(mark, nullptr);
      EXPECT_TRUE(mark->ActiveInHierarchy()) << "the count " << count->Text() << " has no units' mark";
      const platform::Rect marked = platform::RectTransform::Of(*mark).WorldBounds();
      EXPECT_TRUE(marked.x + marked.width <= over.x + 2 && marked.x + marked.width >= over.x - 6 &&
                  marked.y < over.Top() && over.y < marked.Top())
          << "the units' mark stands just before the count " << count->Text();
    }
    EXPECT_GT(counted, 0) << "the deck holds a unit card with its count";
  }

  // Takes cards from the panel's list into the deck, one of each kind the list offers, until `size`
  // are in it, and saves the deck with the panel's button; gives the kinds chosen.
  // The restore popup is as tall as what it shows: the attacks held, a row for each item that gives them
  // back and, over the siege's, the choice to blow a horn by itself, with its way back at its foot.
  static void ExpectTheRestoreAsTallAsItShows(features::sieges::BossSiegeRestorePopup& restore) {
    platform::Node& root = restore.OwnerNode();
    platform::Node* title = testing::NodeNamed(root, "_restoreTitle");
    ASSERT_NE(title, nullptr);
    std::vector<platform::Node*> shows = {testing::NodeNamed(root, "_c0")};
    for (int i = 0; i < restore.Count(); ++i) shows.push_back(&restore.Item(i)->OwnerNode());
    if (platform::Node* choice = testing::NodeNamed(root, "_autorestoreToggle")) shows.push_back(choice);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDialogAsTallAsItShows(
        *title->Parent(), *title, shows, One(root, "_backButton").OwnerNode(), "the restore popup"));
    // Each row names its item and says how many are held, none included, between its picture and its
    // button, where the picture stood alone before a bare middle.
    for (int i = 0; i < restore.Count(); ++i) {
      platform::Node& row = restore.Item(i)->OwnerNode();
      platform::Node* picture = testing::NodeNamed(row, "_loot");
      platform::Node* button = testing::NodeNamed(row, "_button");
      ASSERT_TRUE(picture && button);
      const float from = platform::RectTransform::Of(*picture).WorldBounds().Right();
      const float to = platform::RectTransform::Of(*button).WorldBounds().x;
      for (const char* part : {"_name", "_held"}) {
        platform::Node* node = testing::NodeNamed(row, part);
        ASSERT_TRUE(node && node->ActiveInHierarchy()) << "row " << i << " shows its " << part;
        auto* label = node->GetComponent<platform::Label>();
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->Text().empty()) << "row " << i << "'s " << part << " is written";
        EXPECT_FALSE(label->Overflows()) << label->Text() << " fits its place";
        ASSERT_FALSE(label->Layout().Lines().empty());
        const auto& line = label->Layout().Lines()[0];
        const float left = platform::RectTransform::Of(*node).WorldBounds().x + line.left;
        EXPECT_GE(left, from) << label->Text() << " stands after the item's picture";
        EXPECT_LE(left + line.width, to) << label->Text() << " ends before the button";
      }
      const std::string_view held = testing::NodeNamed(row, "_held")->GetComponent<platform::Label>()->Text();
      EXPECT_TRUE(std::ranges::any_of(held, [](char c) { return c >= '0' && c <= '9'; }))
          << "row " << i << " counts what is held: " << held;
    }
  }
  // A card's alliance opens, from its row in the card's details, every level of the alliance in a dialog as
  // tall as they are, and its way back leads to the details again.
  void OpenTheAlliance(features::battler::BattlerAddCardPanel& add, const std::string& save) {
    ui::BattleBonusGroupMenu* menu = add._bonusMenu.Get();
    ASSERT_NE(menu, nullptr);
    ui::BonusHintUIItem* alliance = nullptr;
    for (auto* row : add.OwnerNode().GetComponentsInChildren<ui::BonusHintUIItem>())
      if (alliance == nullptr && row->OwnerNode().ActiveInHierarchy()) alliance = row;
    ASSERT_NE(alliance, nullptr) << "the card belongs to an alliance";
    ASSERT_TRUE(TapUntil([&] { TapOn(alliance->OwnerNode()); }, [&] { return menu->IsShown(); }))
        << "the alliance's row opens its levels";
    ASSERT_TRUE(Settled());
    if (!save.empty()) Save(save + "_alliance");
    ASSERT_FALSE(menu->Items().empty()) << "the alliance's levels are listed";
    platform::Node* title = menu->_title.Get() != nullptr ? &menu->_title->OwnerNode() : nullptr;
    ASSERT_TRUE(title != nullptr && menu->_contentRoot.Get() != nullptr &&
                menu->_backButton.Get() != nullptr);
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectTheDialogAsTallAsItShows(*title->Parent(), *title, {menu->_contentRoot.Get()},
                                                menu->_backButton->OwnerNode(), "the alliance"));
    // Drawn as large as the details it stands over, across the wide screen where they are drawn larger.
    ASSERT_NE(add._layoutElement.Get(), nullptr);
    platform::Node* details = add._layoutElement->OwnerNode().Parent();
    ASSERT_NE(details, nullptr);
    const auto drawnScale = [](platform::Node& node) {
      const platform::RectTransform& rect = platform::RectTransform::Of(node);
      return rect.Size().x > 0 ? rect.WorldBounds().width / rect.Size().x : 0.0F;
    };
    EXPECT_NEAR(drawnScale(*title->Parent()), drawnScale(*details), 0.01F * drawnScale(*details))
        << "the alliance's levels are drawn at the scale of the card's details";
    const platform::Rect levels = platform::RectTransform::Of(*title->Parent()).WorldBounds();
    const platform::Rect place = platform::RectTransform::Of(add.OwnerNode()).WorldBounds();
    EXPECT_TRUE(levels.y >= place.y - 1 && levels.y + levels.height <= place.y + place.height + 1)
        << "the alliance's levels stand whole on the screen";
    TapOn(menu->_backButton->OwnerNode());
    ASSERT_TRUE(Await([&] { return !menu->IsShown() && add.IsVisible(); }, 5)) << "back leads to the card";
  }
  void FillDeck(features::battler::BattlerCardsPanel& cards, features::battler::BattlerAddCardPanel& add,
                std::size_t size, std::vector<std::int32_t>& chosen, const std::string& save = "") {
    ASSERT_TRUE(Await([&] { return cards.IsShown() && !cards.Rows().empty(); }, 20))
        << "the cards are listed";
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectTheDeckEditorLaidOut(cards));
    // The deck's free slots read as places to fill, and a card taken covers its place whole.
    for (const auto& portrait : cards.Portraits())
      if (portrait && portrait->OwnerNode().Parent())
        testing::ExpectTheOpenPlace(*portrait->OwnerNode().Parent(), portrait->OwnerNode(), "a deck's slot");
    ASSERT_NO_FATAL_FAILURE(ExpectLargeCardsInTheList(cards.OwnerNode(), "_list"));
    ExpectGroupedCardValues(cards.OwnerNode(), "_list");
    while (chosen.size() < size) {
      const model::BattlerRowCardData* next = nullptr;
      ASSERT_TRUE(Await(
          [&] {
            next = nullptr;
            for (const auto& row : cards.Rows())
              for (const auto& card : row.Cards)
                if (!next && card.Data.Entry && card.Data.Info && !card.Grayscale &&
                    std::ranges::count(chosen, card.Data.Entry->ID) == 0)
                  next = &card;
            return next != nullptr;
          },
          10))
          << "a card to take after " << chosen.size();
      const std::int32_t id = next->Data.Entry->ID;
      cards.CardClicked.Dispatch(*next->Data.Info);
      ASSERT_TRUE(Await([&] { return add.IsVisible(); }, 5)) << "card " << id << " opens its panel";
      ASSERT_TRUE(Await([&] { return add._applyButton->Interactable(); }, 5)) << id;
      ExpectTheTraitsReadAsTheAbilities(add.OwnerNode());
      ExpectTheChancesNamed(add.OwnerNode());
      if (chosen.empty())
        ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDetailsWhole(
            add, platform::RectTransform::Of(add.OwnerNode()).WorldBounds(), "card " + std::to_string(id)));
      ASSERT_NE(add._info.Get(), nullptr);
      ExpectTheStatsNamed(*add._info);
      // A unit card's count along its slider says that it counts units.
      if (gui::LongSlider* slider = add.CountSlider(); slider != nullptr &&
                                                       slider->_valueText.Get() != nullptr &&
                                                       slider->_valueText->OwnerNode().ActiveInHierarchy())
        EXPECT_TRUE(CaptionedOver(add._info->OwnerNode(), "Units", slider->_valueText->OwnerNode()))
            << "the units' " << slider->_valueText->Text() << " stands under \"Units\"";
      if (chosen.empty() && !save.empty()) Save(save + "_card");
      if (chosen.empty()) ASSERT_NO_FATAL_FAILURE(OpenTheAlliance(add, save));
      TapOn(add._applyButton->OwnerNode());
      ASSERT_TRUE(Await([&] { return !add.IsVisible(); }, 5)) << "card " << id << " goes into the deck";
      chosen.push_back(id);
    }
    ASSERT_TRUE(Await([&] { return cards._applyButton->Interactable(); }, 5)) << "a whole deck to save";
    ASSERT_TRUE(Settled());
    if (!save.empty()) Save(save);
    for (const auto& portrait : cards.Portraits())
      if (portrait && portrait->OwnerNode().Parent())
        testing::ExpectTheOpenPlace(*portrait->OwnerNode().Parent(), portrait->OwnerNode(), "a deck's slot");
    ExpectTheCountsOverThePowers(cards.OwnerNode());
    // The red badges of the cards' turns are named over the deck, beside a badge of their own.
    if (platform::Node* sample = testing::NodeNamed(cards.OwnerNode(), "TurnSample"))
      EXPECT_TRUE(testing::CaptionedBeside(cards.OwnerNode(), "Turn order", *sample, 16))
          << "the deck's turn badges are not named";
    else
      ADD_FAILURE() << "the deck names no turn of its cards' badges";
    ASSERT_NE(cards._powerLabel.Get(), nullptr);
    EXPECT_TRUE(testing::CaptionedBeside(cards.OwnerNode(), "Power", cards._powerLabel->OwnerNode()))
        << "the deck's power is captioned";
    TapOn(cards._applyButton->OwnerNode());
  }

  features::battler::BattlerSceneController* BattleScene() {
    return dynamic_cast<features::battler::BattlerSceneController*>(
        Find<features::battler::IBattlerSceneController>());
  }
  features::battler::BattlerUI* Overlay() {
    auto* scene = BattleScene();
    return scene != nullptr ? scene->BattlerUI() : nullptr;
  }
  bool ResultShown() {
    auto* overlay = Overlay();
    return overlay != nullptr && overlay->_finishBattleRoot &&
           overlay->_finishBattleRoot->ActiveInHierarchy();
  }

  // What the field showed of a battle while it played: the most cards standing on each side at once,
  // and the hit points of the defenders' first card, the boss, when it came and at its lowest.
  struct FieldSeen {
    std::size_t attackers = 0;
    std::size_t defenders = 0;
    std::int64_t bossFirst = -1;
    std::int64_t bossLeast = -1;
    bool saved = false;
    // The field and the overlay's boxes when the battle was saved.
    std::vector<testing::FieldCard> field;
    std::vector<testing::ScreenBox> boxes;
    testing::HalvesNamed halves;
  };
  // Runs the battle shown to its result panel, looking at the field on every frame.
  bool FightToResult(FieldSeen& seen, const std::string& save) {
    return Await(
        [&] {
          auto* scene = BattleScene();
          if (scene == nullptr || !scene->IsShown()) return false;
          const auto& cards = scene->Cards();
          const auto owners = static_cast<std::size_t>(scene->OwnersCount());
          std::size_t attackers = 0, defenders = 0;
          const features::battler::BattlerCard* boss = nullptr;
          for (std::size_t slot = 0; slot < cards.size(); ++slot) {
            const auto& card = cards[slot];
            if (!card || !card->OwnerNode().ActiveInHierarchy()) continue;
            if (slot < owners) {
              ++attackers;
            } else {
              ++defenders;
              if (boss == nullptr) boss = card.Get();
            }
          }
          seen.attackers = std::max(seen.attackers, attackers);
          seen.defenders = std::max(seen.defenders, defenders);
          if (boss != nullptr) {
            if (seen.bossFirst < 0) seen.bossFirst = boss->Hp();
            seen.bossLeast = seen.bossLeast < 0 ? boss->Hp() : std::min(seen.bossLeast, boss->Hp());
          }
          // Saved at the boss's first wound, when the curtain is up and the fight is on.
          if (!seen.saved && attackers > 0 && defenders > 0 && seen.bossLeast < seen.bossFirst) {
            seen.saved = true;
            SaveTheBattle(save);
            seen.field = testing::CardsOnTheField(*scene, game->Host().ScreenSize());
            testing::ExpectTheBlowsOverTheCards(*scene, save);
            if (auto* overlay = Overlay()) {
              seen.boxes = testing::OverlayBoxes(*overlay);
              testing::ExpectTheAlliancesRead(*overlay, 13, save);
            }
            seen.halves =
                testing::HalvesOfTheField(*scene, game->Host().ScreenSize(), "Attackers", "Defenders");
          }
          return ResultShown();
        },
        300);
  }
  // The field as the battle was saved, its cards in their places: each reads at `minWidth` pixels and
  // more with its hit points on a bar `minBar` high, clear of the others and of the overlay's boxes; the
  // tall field, whose sides stand one over the other, names each half between them.
  static void ExpectTheFieldReadable(const FieldSeen& seen, glm::ivec2 screen, float minWidth, float minBar,
                                     const std::string& what) {
    testing::ExpectTheFieldReadable(seen.field, screen, minWidth, minBar, 0, static_cast<float>(screen.y),
                                    seen.boxes, what);
    if (screen.y > screen.x) testing::ExpectTheHalvesNamed(seen.field, seen.halves, screen, what);
  }
  // The cards that a stored battle puts on each side.
  static std::size_t Fielded(const std::vector<std::shared_ptr<const model::ICardData>>& deck) {
    return static_cast<std::size_t>(
        std::ranges::count_if(deck, [](const auto& card) { return card != nullptr; }));
  }
  // The attack the siege's requests logged last, held against what the field showed of it: the deck's
  // `attackers` cards and the other side as the stored battle fields them, and the damage logged taken
  // off the boss's card and off its siege. Null, the failure told, where no attack was logged.
  static std::shared_ptr<const model::SiegeAttackData> ExpectTheAttackAsFought(
      const features::sieges::SiegeRequestsBase* requests, const FieldSeen& seen, std::size_t attackers) {
    if (requests == nullptr) {
      ADD_FAILURE() << "the siege's requests";
      return nullptr;
    }
    auto fought = requests->LastAttack();
    if (fought == nullptr || fought->BattleData == nullptr || fought->SiegeData == nullptr) {
      ADD_FAILURE() << "the attack, its battle and its siege are logged";
      return nullptr;
    }
    EXPECT_EQ(seen.attackers, Fielded(fought->BattleData->FirstDeckConfig)) << "the deck's fielded cards";
    EXPECT_EQ(seen.attackers, attackers) << "of the deck, " << attackers << " take the field";
    EXPECT_EQ(seen.defenders, Fielded(fought->BattleData->SecondDeckConfig)) << "the boss's side";
    EXPECT_GT(fought->Damage, 0);
    EXPECT_EQ(seen.bossFirst - seen.bossLeast, fought->Damage) << "the boss's card loses what was logged";
    EXPECT_EQ(fought->SiegeData->CurrentHp, seen.bossFirst - fought->Damage) << "and so does its siege";
    return fought;
  }
  // The damage as the result panel writes it.
  static std::string Written(std::int64_t damage) {
    return generic::FormatDouble(static_cast<double>(damage), "#,0");
  }
  std::string ResultDamageText() {
    auto* overlay = Overlay();
    return overlay != nullptr && overlay->_bossSiegeHitPointsValue
               ? std::string(overlay->_bossSiegeHitPointsValue->Text())
               : std::string();
  }
  // A won battle's title stands in a burst of gold drawn within the result panel's face, over its
  // divider, and a lost one's in none.
  void ExpectTheResultsMark() {
    auto* overlay = Overlay();
    ASSERT_TRUE(overlay != nullptr && overlay->_emblem && overlay->_resultAnimator);
    platform::Node* rays = overlay->_emblem->_rays.Get();
    ASSERT_NE(rays, nullptr);
    if (!rays->ActiveInHierarchy()) return;
    const platform::Rect panel =
        platform::RectTransform::Of(overlay->_resultAnimator->OwnerNode()).WorldBounds();
    const platform::Rect burst = platform::RectTransform::Of(*rays).WorldBounds();
    EXPECT_TRUE(burst.x >= panel.x && burst.Right() <= panel.Right() && burst.y >= panel.y &&
                burst.Top() <= panel.Top())
        << "the burst stands within the result's panel";
    const platform::Rect title = platform::RectTransform::Of(overlay->_emblem->OwnerNode()).WorldBounds();
    EXPECT_GT(burst.width, 0.5F * panel.width) << "the burst spreads behind the title";
    EXPECT_GT(burst.height, 0.8F * title.height)
        << "the burst stands behind the title, not as a line under it";
  }
  // Leaves the result panel with a tap, as a player does.
  void LeaveTheResult() {
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectTheResultsMark());
    TapOn(*Overlay()->_finishBattleRoot);
    ASSERT_TRUE(Await([&] { return !BattleScene()->IsShown() && ui::ScreenManager::IsActive(); }, 20))
        << "the battle gives the screens back";
  }

  // The screen once what was just opened has laid itself out.
  void Save(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    ASSERT_TRUE(Settled());
    PlaySession::Save(name);
  }

  // The week's boss sieges, their screen, list and requests.
  features::sieges::BossSiegeUIView* View() {
    return screens->GetViewByType<features::sieges::BossSiegeUIView>(model::ViewType::BossSiege);
  }
  features::sieges::NetworkingSiegeRequests& Requests() {
    return *dynamic_cast<features::sieges::NetworkingSiegeRequests*>(
        Find<features::sieges::INetworkingSiegeRequests>());
  }
  // The boss sieges' screen from the HUD's shortcut list.
  void OpenFromShortcuts() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::BossSiege);
    ASSERT_NE(button, nullptr) << "the sieges stand in the shortcut list";
    ASSERT_TRUE(TapUntil([&] { TapOn(button->OwnerNode()); },
                         [&] { return ViewActive(model::ViewType::BossSiege) && View(); }));
  }
  bool ListShown() { return View() && View()->SiegesWidget()->Visible(); }
  // The boss rows of the list that offer their attack.
  std::vector<platform::Button*> BossRows() {
    return Buttons(View()->SiegesWidget()->OwnerNode(), "_attackButton");
  }
  // A player past the siege's level in a week of the shipped siege schedule, with battle cards.
  void LaunchAsBesieger(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    const std::vector<std::int32_t> heroes = CardHeroes(4);
    ASSERT_EQ(heroes.size(), 4u) << "the shipped data gives enough heroes a battle card";
    ASSERT_NO_FATAL_FAILURE(Stop());
    AwayFor(generic::TimeSpan::FromDays(120));
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(200));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(200));
    ASSERT_NO_FATAL_FAILURE(GiveBattleCards(heroes, 20));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  // The sieges opened from the shortcuts, on the week's rating, left at the frame its buttons are first
  // usable, as a player sees it when he may first tap.
  void OpenRating() {
    ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
    ASSERT_NO_FATAL_FAILURE(RunTheServerClockOnFrames());
    ASSERT_TRUE(Await([&] { return View()->RatingPanel()->OwnerNode().ActiveInHierarchy(); }, 20));
    platform::Node& rating = View()->RatingPanel()->OwnerNode();
    ASSERT_TRUE(Await([&] { return !Buttons(rating, "_decksButton").empty(); }, 20));
  }
  // The sieges' list, reached from the week's rating.
  void OpenList() {
    ASSERT_NO_FATAL_FAILURE(OpenRating());
    platform::Node& rating = View()->RatingPanel()->OwnerNode();
    ASSERT_TRUE(TapUntil([&] { Press(One(rating, "_decksButton")); }, [&] { return ListShown(); }));
  }
  // The list's find button tapped until a boss is listed.
  void FindABoss() {
    platform::Node& list = View()->SiegesWidget()->OwnerNode();
    ASSERT_TRUE(Await([&] { return !Buttons(list, "_findButton").empty(); }, 20));
    ASSERT_TRUE(TapUntil([&] { Press(One(list, "_findButton")); }, [&] { return !BossRows().empty(); }))
        << "a boss is found";
  }
  // One attack left, the next back in an hour, as two spent attacks would leave it: written into the
  // server's store while the game is stopped.
  void PutOneAttackLeft() {
    auto db = Server();
    auto refill = db.Prepare(
        "INSERT OR REPLACE INTO siege_refills (player, kind, attacks, refill_at, updated_at) "
        "VALUES (?, 0, 1, ?, ?)");
    refill.Bind(1, AccountUid())
        .Bind(2, (serverNow + generic::TimeSpan::FromHours(1)).Ticks())
        .Bind(3, serverNow.Ticks());
    refill.Step();
    ASSERT_EQ(db.Changes(), 1);
  }

  // The unit cards' loot: skeletons, wolves, goblins, imps, golems, spiders, slimes and yetis.
  static constexpr std::int32_t kFirstUnitLoot = 80;
  static constexpr std::int32_t kUnitKinds = 8;
};

}  // namespace orvik::app::testing
