#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "app/shell/caption_check.h"
#include "app/shell/cut_name_check.h"
#include "app/shell/dialog_fit_check.h"
#include "app/shell/drawn_marks_check.h"
#include "app/shell/icon_text_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/lit_tab_check.h"
#include "app/shell/panel_fit_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/veil_check.h"
#include "battle_engine/enums.h"
#include "config/bank/bank_entries.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "engine/orientation/orientation.h"
#include "features/battler/requests/battler_requests.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_rune_view.h"
#include "features/heroes/gild_popups.h"
#include "features/heroes/gilded_heroes_ui_view.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_expanded_ui_mediator.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "features/heroes/hero_expanded_widgets.h"
#include "features/heroes/hero_info_popups.h"
#include "features/heroes/hero_slot_items.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "features/heroes/infinity_gem_view.h"
#include "features/heroes/rarity_popups.h"
#include "features/heroes/talents/hero_talents_view.h"
#include "features/heroes/talents/talent_widgets.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/loot_popups.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "gui/sprites/image_bind.h"
#include "gui/talents/talent_tree.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/bank/bank_helper.h"
#include "model/battler/battle_logs.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/battler_ui_former.h"
#include "model/battler/card_data.h"
#include "model/formulas/hero_prices.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ratings/rating_records.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/hud/game_hud_view.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/widgets/panel_place_cover.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::app {
namespace {

using features::heroes::HeroesUIMediator;
using features::heroes::HeroesViewFilter;
using model::HeroUpgradeStep;

// The picture a hero's portrait shows: its picture where one is drawn, else the drawn hero standing in.
std::string ShownPicture(features::heroes::HeroPortrait& portrait) {
  if (gui::ImageBind* avatar = portrait._avatar.Get(); avatar && avatar->OwnerNode().ActiveInHierarchy())
    if (auto* image = avatar->OwnerNode().GetComponent<platform::CanvasImage>()) return image->SpriteName();
  platform::CanvasImage* standIn = portrait._standIn.Get();
  return standIn && standIn->OwnerNode().ActiveInHierarchy() ? "stand-in " + standIn->SpriteName() : "";
}

// The hero screens played through taps: the player is given gold through the local server's data, hires
// and upgrades heroes with every multiplier, narrows the list, and finds it all again after a restart.
class HeroesPlay : public testing::PlaySession {
 protected:
  void Launch(glm::ivec2 screen = Landscape) {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(screen));
    this->screen = screen;
    loot = container->Resolve<model::ILootHelper>();
    heroes = container->Resolve<model::IHeroesProfile>();
    heroesConfig = container->Resolve<config::IHeroesConfig>();
    popups = container->Resolve<ui::IPopupManager>();
    list = dynamic_cast<HeroesUIMediator*>(container->Resolve<features::heroes::IHeroesUIMediator>());
    ASSERT_NE(list, nullptr);
    WaitForList();
  }

  // The list rebuilds after every change and ignores taps until it has.
  // Put away under a screen of the tall layout, it waits for its return.
  void WaitForList() {
    if (!ViewActive(model::ViewType::HeroesView)) {
      Frames(1);
      return;
    }
    ASSERT_TRUE(Await([&] { return !list->RefreshPending(); }, 5)) << "the list rebuilds";
    // The rebuilt rows are laid out at the next frame.
    Frames(1);
  }
  void Press(platform::Button& button) {
    PlaySession::Press(button);
    WaitForList();
  }
  bool Press(const generic::Ref<platform::Button>& button) {
    const bool tapped = PlaySession::Press(button);
    if (tapped) WaitForList();
    return tapped;
  }
  platform::Button& One(model::ViewType type, std::string_view name) {
    return PlaySession::One(ViewNode(type), name);
  }
  using PlaySession::Buttons;
  using PlaySession::HeldButtons;
  using PlaySession::One;
  std::vector<platform::Button*> Buttons(model::ViewType type, std::string_view name) {
    return PlaySession::Buttons(ViewNode(type), name);
  }
  std::vector<generic::Ref<platform::Button>> HeldButtons(model::ViewType type, std::string_view name) {
    return PlaySession::HeldButtons(ViewNode(type), name);
  }

  // The bottom of the list holds the gem, gilds, craft and loot buttons.
  platform::Button& BottomButton(std::string_view name) {
    auto* scroll = ViewNode(model::ViewType::HeroesView).GetComponentInChildren<platform::ScrollRect>();
    if (scroll == nullptr) throw std::runtime_error("the heroes list does not scroll");
    const auto area = scroll->Viewport().WorldBounds();
    EXPECT_TRUE(WheelUntil(
        scroll->OwnerNode(),
        [&] {
          auto found = Buttons(model::ViewType::HeroesView, name);
          return !found.empty() &&
                 area.Contains(
                     platform::RectTransform::Of(found.front()->OwnerNode()).WorldBounds().Center());
        }))
        << name << " is reached by scrolling";
    return One(model::ViewType::HeroesView, name);
  }
  template <class P>
  bool PopupOpen() {
    return dynamic_cast<P*>(popups->OpenedPopup()) != nullptr;
  }
  generic::Quad Count(std::int32_t lootId) const { return model::loot_helper::Count(*loot, lootId); }
  // Buys down the list until a hero other than the main one is hired; 0 when none was.
  std::int32_t HireADamageHero() {
    for (int round = 0; round < 3; ++round)
      for (const auto& button : HeldButtons(model::ViewType::HeroesView, "_buyButton")) {
        auto before = Levels();
        if (!Press(button)) continue;
        for (const auto& [id, levels] : Gained(before, Levels()))
          if (id != HeroesUIMediator::MainHeroId && before[id] == 0) return id;
      }
    return 0;
  }

  std::map<std::int32_t, std::int32_t> Levels() const {
    std::map<std::int32_t, std::int32_t> levels;
    for (std::int32_t id : heroes->IDs()) levels[id] = heroes->HeroLevel(id);
    return levels;
  }
  // The heroes whose level a tap changed, with how many levels each gained.
  static std::map<std::int32_t, std::int32_t> Gained(const std::map<std::int32_t, std::int32_t>& before,
                                                     const std::map<std::int32_t, std::int32_t>& after) {
    std::map<std::int32_t, std::int32_t> gained;
    for (const auto& [id, level] : after) {
      auto was = before.find(id);
      const std::int32_t old = was == before.end() ? 0 : was->second;
      if (level != old) gained[id] = level - old;
    }
    return gained;
  }
  generic::Quad Gold() const { return model::loot_helper::Count(*loot, config::LootType::Gold); }
  // Stores a hired hero on the server as the player had raised it.
  void HireOnServer(std::int32_t heroId, std::int32_t level, std::int32_t rarity) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    hero.Rarity = rarity;
    ASSERT_TRUE(PutHero(hero)) << "hero " << heroId << " was not hired before";
  }
  // The dialog a popup or panel lays over the screen: the first of its active nodes, breadth first, that
  // stands inside the screen rather than across it as its veil does.
  platform::Node* DialogOf(platform::Node& over) {
    std::vector<platform::Node*> next{&over};
    for (std::size_t at = 0; at < next.size(); ++at) {
      platform::Node* node = next[at];
      if (!node->ActiveInHierarchy()) continue;
      const platform::Rect place = platform::RectTransform::Of(*node).WorldBounds();
      if (node != &over && place.width > 0 && place.height > 0 &&
          place.width < static_cast<float>(screen.x) * 0.97F &&
          place.height < static_cast<float>(screen.y) * 0.97F)
        return node;
      for (std::size_t i = 0; i < node->ChildCount(); ++i) next.push_back(&node->Child(i));
    }
    return nullptr;
  }
  // The dialog stands in the middle of `place`, the whole screen when none is given, and inside it.
  void ExpectDialogInTheMiddle(platform::Node& over, std::string_view what,
                               std::optional<platform::Rect> place = std::nullopt) {
    platform::Node* dialog = DialogOf(over);
    ASSERT_NE(dialog, nullptr) << what;
    const platform::Rect of =
        place.value_or(platform::Rect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)});
    const platform::Rect box = platform::RectTransform::Of(*dialog).WorldBounds();
    EXPECT_NEAR(box.Center().x, of.Center().x, 2) << what << ": in the middle across";
    EXPECT_NEAR(box.Center().y, of.Center().y, 2) << what << ": in the middle up and down";
    EXPECT_TRUE(box.x >= of.x - 1 && box.Right() <= of.Right() + 1 && box.y >= of.y - 1 &&
                box.Top() <= of.Top() + 1)
        << what << ": inside its place";
  }

  // Where the dialogs over the expanded hero stand: his place beside the tab column across the wide
  // screen, where they stood in the middle over the fight; the whole screen in the tall layout.
  std::optional<platform::Rect> HeroesPlace(platform::Node& expanded) {
    if (screen.x < screen.y) return std::nullopt;
    auto* cover = expanded.GetComponentInChildren<ui::PanelPlaceCover>();
    if (cover == nullptr) return std::nullopt;
    return platform::RectTransform::Of(cover->OwnerNode()).WorldBounds();
  }

  glm::ivec2 screen = Landscape;
  model::ILootHelper* loot = nullptr;
  model::IHeroesProfile* heroes = nullptr;
  // The picture under a short list is the scene `sprite` of the screen's own place, where the first
  // hero's portrait stood drawn large under his own small one.
  static void ExpectTheSceneUnder(platform::Node& view, const std::string& sprite) {
    auto* under = view.GetComponentInChildren<ui::PictureUnderList>();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->OwnerNode().GetComponentInChildren<features::heroes::HeroPortrait>(), nullptr)
        << "no hero's portrait fills the height";
    platform::Node* scene = testing::NodeNamed(view, "_heroPictureScene");
    ASSERT_TRUE(scene != nullptr && scene->ActiveInHierarchy() &&
                scene->GetComponent<platform::CanvasImage>() != nullptr);
    EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), sprite);
  }
  config::IHeroesConfig* heroesConfig = nullptr;
  HeroesUIMediator* list = nullptr;
  ui::IPopupManager* popups = nullptr;
};

// The hero screens and their dialogs played in both layouts. The heroes list stands open at each start:
// the wide layout's side panel shows it, and in the tall one the player opens it from the bar.
class HeroesLayoutPlay : public HeroesPlay, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(HeroesPlay::Launch(Screen()));
    if (GetParam()) return;
    screens->OpenPanelByView(model::ViewType::HeroesView);
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
    WaitForList();
  }
};

// The percentage in brackets after a hero's damage says what it counts: his share of the damage per
// second of his element's heroes, named beside the figure, in its row, whole and clear of it, or across the
// wide screen, where the card is drawn larger and a long figure leaves the row too short for it, on the
// line under the figure from its left edge. The hero of the taps has no share, and no caption.
void ExpectTheDamageShareNamed(features::heroes::HeroExpandedUIView& view,
                               const config::HeroConfigEntry& hero) {
  ASSERT_TRUE(view._currentLevelStat && view._damageShareCaption);
  platform::Label& figure = *view._currentLevelStat;
  platform::Label& share = *view._damageShareCaption;
  if (hero.Type == config::HeroType::ClickDamage) {
    EXPECT_EQ(figure.Text().find('%'), std::string_view::npos) << figure.Text();
    EXPECT_TRUE(share.Text().empty()) << "the tap's hero has no share to name";
    return;
  }
  // Damage now and after the step: each figure's share is named after it, where the step's stood bare
  // under the line that named the first.
  ASSERT_TRUE(view._nextLevelStat && view._nextShareCaption);
  for (const auto& [figure, share] : {std::pair<platform::Label*, platform::Label*>{&figure, &share},
                                      {view._nextLevelStat.Get(), view._nextShareCaption.Get()}}) {
    if (!figure->OwnerNode().ActiveInHierarchy()) continue;
    EXPECT_NE(figure->Text().find("%)"), std::string_view::npos) << figure->Text();
    EXPECT_NE(share->Text().find("heroes' damage"), std::string_view::npos) << share->Text();
    EXPECT_TRUE(share->OwnerNode().ActiveInHierarchy());
    // Each whole in its own place of the row, so neither runs into the other, and the caption as large
    // as its template writes it: the figure does not squeeze it.
    EXPECT_FALSE(figure->Overflows()) << figure->Text();
    EXPECT_FALSE(share->Overflows()) << share->Text();
    const platform::Rect a = platform::RectTransform::Of(figure->OwnerNode()).WorldBounds();
    const platform::Rect b = platform::RectTransform::Of(share->OwnerNode()).WorldBounds();
    if (engine::OR::Landscape()) {
      EXPECT_LE(b.Top(), a.y + 0.5F) << "the caption stands under the figure";
      EXPECT_NEAR(a.x, b.x, 1.0F) << "the caption starts under the figure";
      EXPECT_LT(a.y - b.Top(), 0.5F * a.height) << "the caption stands on the line under the figure";
    } else {
      EXPECT_LE(a.x + a.width, b.x + 0.5F) << "the caption stands right of the figure";
      EXPECT_NEAR(a.Center().y, b.Center().y, 2.0F) << "the caption stands in the figure's row";
    }
    EXPECT_NEAR(share->Layout().FontSize() / share->LayoutScale(), share->FontSize(), 0.01F)
        << "the caption is shrunk to fit";
  }
  // Across the wide screen the step's line stands under the damage's caption, and its own caption over
  // the buttons, none on another.
  if (engine::OR::Landscape() && view._nextLevelStat->OwnerNode().ActiveInHierarchy() && view._buyButton) {
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect first = bounds(share.OwnerNode()), step = bounds(view._nextLevelStat->OwnerNode());
    const platform::Rect second = bounds(view._nextShareCaption->OwnerNode());
    const platform::Rect buttons = bounds(*view._buyButton->OwnerNode().Parent());
    EXPECT_LE(step.Top(), first.y + 0.5F) << "the step's figure stands under the damage's caption";
    EXPECT_LE(buttons.Top(), second.y + 0.5F) << "the step's caption stands over the buttons";
  }
}

TEST_P(HeroesLayoutPlay, AHeroIsExpandedAndStarredWithTheItemsItsStarAsksForAndStaysSoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 100)));
  ASSERT_NO_FATAL_FAILURE(Launch());

  // A tap on a portrait expands its hero, which the expanded screen's own buy button hires.
  platform::Button& expand = One(model::ViewType::HeroesView, "_expandButton");
  features::heroes::HeroUIItemBase* cell = nullptr;
  for (platform::Node* at = &expand.OwnerNode(); at != nullptr && cell == nullptr; at = at->Parent())
    cell = at->GetComponent<features::heroes::HeroUIItemBase>();
  ASSERT_TRUE(cell != nullptr && cell->_portrait.Get() != nullptr);
  const std::string listed = ShownPicture(*cell->_portrait);
  // The player goes by a name of his own, not the main hero's: a newcomer may be drawn "Delver", the
  // main hero's own name, and the title would then not tell them apart.
  container->Resolve<model::IUserProfile>()->SetNickname("Isolde Wren");
  Press(expand);
  ASSERT_TRUE(screens->ViewActive(model::ViewType::HeroExpandedView));
  const std::int32_t hero = list->ExpandedEntryIndex();
  ASSERT_NE(hero, 0);
  {
    // The expanded hero wears the picture of his row: the main hero the player's own icon in both, where
    // the list showed the hero's figure and the expanded screen a drawn stand-in for the icon's id.
    auto* view = dynamic_cast<features::heroes::HeroExpandedUIView*>(
        screens->GetView(model::ViewType::HeroExpandedView));
    ASSERT_TRUE(view != nullptr && view->_heroPortrait.Get() != nullptr);
    EXPECT_EQ(ShownPicture(*view->_heroPortrait), listed) << "the expanded hero's picture is his row's";
    EXPECT_EQ(listed.rfind("stand-in", 0), std::string::npos) << "the row shows " << listed;
    // Every line of the expanded hero reads at the tall screen's sizes in both layouts, 13 pixels and more
    // across the wide screen, where in the side panel's place his level, his damage's caption and his
    // abilities' lines stood at 11 to 12.
    const glm::vec2 screen(game->Host().ScreenSize());
    const float least = screen.x > screen.y ? 12.9F : 15.0F;
    for (auto* label : view->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && !label->Text().empty() &&
          testing::SetTextSize(*label) != std::numeric_limits<float>::infinity())
        EXPECT_GE(testing::SetTextSize(*label), least)
            << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
  }
  if (heroes->HeroLevel(hero) == 0) {
    // Its hire stands on the gold plate of the list's hire, where a green tint over the gold drew an
    // olive button like no other of the game.
    const platform::Graphic* plate = One(model::ViewType::HeroExpandedView, "_buyButton").TargetGraphic();
    ASSERT_NE(plate, nullptr);
    EXPECT_GE(plate->GetColor().r, plate->GetColor().g) << "the hire's plate is tinted green";
    Press(One(model::ViewType::HeroExpandedView, "_buyButton"));
  }
  ASSERT_GT(heroes->HeroLevel(hero), 0);
  {
    // The column of a hero with no battle card is as tall as what it shows: its scrolling part ends
    // under the abilities, and it stands in the middle of the screen.
    ASSERT_TRUE(Settled());
    auto* view = dynamic_cast<features::heroes::HeroExpandedUIView*>(
        screens->GetView(model::ViewType::HeroExpandedView));
    ASSERT_NE(view, nullptr);
    platform::Node* content = view->_abilitiesParent.Get();
    ASSERT_TRUE(content && content->Parent() && content->Parent()->Parent() &&
                content->Parent()->Parent()->Parent());
    const platform::Rect shown = platform::RectTransform::Of(*content).WorldBounds();
    const platform::Rect place = platform::RectTransform::Of(*content->Parent()).WorldBounds();
    const platform::Rect column =
        platform::RectTransform::Of(*content->Parent()->Parent()->Parent()).WorldBounds();
    const platform::Rect screen = platform::RectTransform::Of(view->OwnerNode()).WorldBounds();
    EXPECT_LT(place.height - shown.height, screen.height * 0.03F)
        << "the scrolling part ends under the abilities";
    // Across the wide screen the hero is drawn a fifth larger in the side panel's place, which his
    // lines then fill, his abilities scrolling.
    if (screen.height > screen.width)
      EXPECT_LT(column.height, screen.height * 0.95F) << "the column is shorter than the screen";
    EXPECT_NEAR(column.Center().y, screen.Center().y, 2.0F)
        << "the column stands in the middle of the screen";
    // Its next level and its talents lead on by drawn arrows: no label writes one alone.
    testing::ExpectMarksDrawn(view->OwnerNode(), {}, "the expanded hero");
    ExpectTheDamageShareNamed(*view, *heroesConfig->GetHeroEntry(hero));
    // The main hero is titled with the player's name, so his description and abilities speak to the
    // player and never call him by the hero's own name, which his title does not show.
    if (hero == HeroesUIMediator::MainHeroId) {
      const std::string own = localization::Localization::Shared().Get("HERO_1");
      ASSERT_FALSE(own.empty());
      const std::string given = own.substr(0, own.find(' '));
      ASSERT_NE(view->_heroName.Get(), nullptr);
      EXPECT_NE(view->_heroName->Text(), own) << "the title is the player's name";
      int abilities = 0;
      for (auto* label : view->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (!label->OwnerNode().ActiveInHierarchy()) continue;
        EXPECT_EQ(label->Text().find(given), std::string_view::npos) << "\"" << label->Text() << "\"";
        if (label->OwnerNode().IsChildOf(*content)) ++abilities;
      }
      EXPECT_GT(abilities, 0) << "the abilities' names are shown";
    }
  }

  // The next star's row pictures each item it asks for, marked missing while the player has none.
  const std::int32_t stars = heroes->HeroStars(hero);
  const auto* entry = heroesConfig->GetHeroEntry(hero).get();
  ASSERT_NE(entry, nullptr);
  const auto row = heroesConfig->GetStarUpgradeEntry(&entry->Stars, stars + 1);
  ASSERT_NE(row, nullptr);
  std::vector<std::int32_t> asked;
  for (const auto& [slot, lootId] : row->Inventory)
    if (lootId > 0) asked.push_back(lootId);
  ASSERT_FALSE(asked.empty()) << "the next star asks for nothing";
  auto expectRow = [&](bool owned, const char* what) {
    auto* view = dynamic_cast<features::heroes::HeroExpandedUIView*>(
        screens->GetView(model::ViewType::HeroExpandedView));
    ASSERT_NE(view, nullptr);
    std::size_t pictured = 0;
    for (const auto* cell : view->StarsItems()) {
      if (!cell->OwnerNode().ActiveInHierarchy() || cell->Empty()) continue;
      ++pictured;
      EXPECT_TRUE(cell->_icon && cell->_icon->OwnerNode().ActiveSelf()) << what << ": the item's picture";
      EXPECT_EQ(cell->Owned(), owned) << what;
      EXPECT_EQ(cell->_ownedMark && cell->_ownedMark->ActiveSelf(), owned) << what;
      EXPECT_EQ(cell->_missingMark && cell->_missingMark->ActiveSelf(), !owned) << what;
    }
    EXPECT_EQ(pictured, asked.size()) << what << ": one place for each item asked";
  };
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(expectRow(false, "none held"));
  // Without them the star is refused: it stays where it was, here and on the server.
  Press(One(model::ViewType::HeroExpandedView, "_starsUpgradeButton"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr; }, 10)) << "the shortfall is told";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(heroes->HeroStars(hero), stars) << "a star raised with its items missing";
  // The dialog asks for the star's items, which monsters and chests drop, not for the hero's shards.
  std::string told;
  for (auto* label : popups->OpenedPopup()->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy()) told += std::string(label->Text()) + "\n";
  EXPECT_NE(told.find("item the star asks for"), std::string::npos) << told;
  EXPECT_EQ(told.find("shards"), std::string::npos) << told;
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(heroes->HeroStars(hero), stars) << "the server raised a star with its items missing";

  // With one of each the star rises and takes them.
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (std::int32_t id : asked) ASSERT_NO_FATAL_FAILURE(GrantItem(id, 1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ExpandHero(hero));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(expectRow(true, "every item held"));
  Press(One(model::ViewType::HeroExpandedView, "_starsUpgradeButton"));
  ASSERT_TRUE(Await([&] { return heroes->HeroStars(hero) == stars + 1; }, 60)) << "the star is raised";
  for (std::int32_t id : asked) EXPECT_EQ(Count(id), generic::Quad(0)) << "item " << id << " is taken";
  ASSERT_TRUE(Answered());
  Press(One(model::ViewType::HeroExpandedView, "_closeButton"));
  EXPECT_TRUE(Await([&] { return !screens->ViewActive(model::ViewType::HeroExpandedView); }, 5))
      << "closing puts the screen away";
  EXPECT_TRUE(screens->ViewActive(model::ViewType::HeroesView));

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(heroes->HeroStars(hero), stars + 1) << "the star is kept by the server";
  for (std::int32_t id : asked) EXPECT_EQ(Count(id), generic::Quad(0)) << "item " << id << " is taken";
}

TEST_F(HeroesPlay, HeroesAreHiredUpgradedWithEveryMultiplierAndFilteredAndStaySoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 6000)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_GE(Gold(), generic::Quad(1, 5999)) << "the granted gold came with the session";
  EXPECT_EQ(list->MultButtonState(), HeroUpgradeStep::One);

  // A tap on the first buy button hires or raises exactly one hero, by the multiplier's step.
  auto buyFirst = [&] {
    auto before = Levels();
    Press(One(model::ViewType::HeroesView, "_buyButton"));
    return Gained(before, Levels());
  };
  auto gained = buyFirst();
  ASSERT_EQ(gained.size(), 1U);
  const std::int32_t hero = gained.begin()->first;

  const std::vector<std::pair<HeroUpgradeStep, std::int32_t>> steps{
      {HeroUpgradeStep::Ten, 10}, {HeroUpgradeStep::TwentyFive, 25}, {HeroUpgradeStep::Hundred, 100}};
  for (const auto& [step, levels] : steps) {
    Press(One(model::ViewType::HeroesView, "_multiplierButton"));
    ASSERT_EQ(list->MultButtonState(), step);
    gained = buyFirst();
    ASSERT_EQ(gained.size(), 1U) << model::hero_upgrade_step::MakeString(step);
    EXPECT_EQ(gained.begin()->first, hero);
    EXPECT_EQ(gained.begin()->second, levels) << model::hero_upgrade_step::MakeString(step);
  }
  // MAX takes the hero as far as the gold goes: with this purse, to the last level.
  Press(One(model::ViewType::HeroesView, "_multiplierButton"));
  ASSERT_EQ(list->MultButtonState(), HeroUpgradeStep::Maximum);
  const std::int32_t beforeMax = heroes->HeroLevel(hero);
  buyFirst();
  const std::int32_t maxLevel = heroes->HeroLevel(hero);
  EXPECT_GT(maxLevel, beforeMax + 100);
  EXPECT_TRUE(list->HeroMaxLvlReached(*heroes->GetHeroData(hero)))
      << "hero " << hero << " at " << maxLevel << ", cap " << heroes->HeroCap(hero) << ", gold "
      << Gold().ToString();

  // Next goes to the next ability of another hero, so hire a second one first.
  Press(One(model::ViewType::HeroesView, "_multiplierButton"));
  ASSERT_EQ(list->MultButtonState(), HeroUpgradeStep::NextAbility);
  std::int32_t second = 0;
  for (const auto& button : HeldButtons(model::ViewType::HeroesView, "_buyButton")) {
    auto before = Levels();
    if (!Press(button)) continue;
    auto bought = Gained(before, Levels());
    if (!bought.empty() && bought.begin()->first != hero) {
      second = bought.begin()->first;
      break;
    }
  }
  ASSERT_NE(second, 0) << "a second hero is hired";
  const std::int32_t hiredAt = heroes->HeroLevel(second);
  for (const auto& button : HeldButtons(model::ViewType::HeroesView, "_buyButton")) {
    auto before = Levels();
    if (!Press(button)) continue;
    if (Gained(before, Levels()).contains(second)) break;
  }
  EXPECT_GT(heroes->HeroLevel(second), hiredAt) << "Next raises the hero to its next ability";

  // Round again to MAX, which finishes the second hero too.
  for (HeroUpgradeStep step : {HeroUpgradeStep::One, HeroUpgradeStep::Ten, HeroUpgradeStep::TwentyFive,
                               HeroUpgradeStep::Hundred, HeroUpgradeStep::Maximum}) {
    Press(One(model::ViewType::HeroesView, "_multiplierButton"));
    ASSERT_EQ(list->MultButtonState(), step) << "the multiplier comes round again";
  }
  for (const auto& button : HeldButtons(model::ViewType::HeroesView, "_buyButton")) {
    auto before = Levels();
    if (!Press(button)) continue;
    if (Gained(before, Levels()).contains(second)) break;
  }
  EXPECT_TRUE(list->HeroMaxLvlReached(*heroes->GetHeroData(second)));
  for (int press = 0; press < 3; ++press) Press(One(model::ViewType::HeroesView, "_multiplierButton"));
  ASSERT_EQ(list->MultButtonState(), HeroUpgradeStep::Ten);

  // A hero at its last level shows the filter: All, then active heroes only, then the upgradable ones,
  // which sends a finished hero to the hidden rows; the main hero is always listed.
  ASSERT_EQ(list->CurrentFilter(), HeroesViewFilter::All);
  Press(One(model::ViewType::HeroesView, "_filterButton"));
  EXPECT_EQ(list->CurrentFilter(), HeroesViewFilter::ActiveOnly);
  Press(One(model::ViewType::HeroesView, "_filterButton"));
  ASSERT_EQ(list->CurrentFilter(), HeroesViewFilter::Upgradable);
  auto placed = list->BuildLists();
  EXPECT_EQ(std::ranges::count(placed.ordinary, second), 0);
  ASSERT_TRUE(placed.hidden.has_value());
  EXPECT_EQ(std::ranges::count(*placed.hidden, second), 1);
  EXPECT_EQ(std::ranges::count(placed.ordinary, HeroesUIMediator::MainHeroId), 1);
  {
    // The hidden rows say what they hold: the group's first row is captioned over its portraits.
    ASSERT_TRUE(Settled());
    Save("heroes_hidden_rows");
    std::vector<features::heroes::RowHeroesListUIItem*> rows;
    for (auto* row : ViewNode(model::ViewType::HeroesView)
                         .GetComponentsInChildren<features::heroes::RowHeroesListUIItem>())
      if (row->OwnerNode().ActiveInHierarchy()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 1U) << "one row of hidden heroes";
    ASSERT_TRUE(rows.front()->_caption && rows.front()->_caption->ActiveInHierarchy())
        << "the row is captioned";
    auto* caption = rows.front()->_caption->GetComponent<platform::Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), localization::Localization::Shared().Get("HEROES_HIDDEN_AT_MAX_LEVEL"));
    EXPECT_FALSE(caption->Text().empty());
    ASSERT_TRUE(rows.front()->_listRoot);
    const platform::Rect said = platform::RectTransform::Of(*rows.front()->_caption).WorldBounds();
    for (auto* slot : {rows.front()->_slot0.Get(), rows.front()->_slot1.Get()}) {
      if (slot == nullptr || !slot->OwnerNode().ActiveInHierarchy()) continue;
      EXPECT_LT(said.Intersect(platform::RectTransform::Of(slot->OwnerNode()).WorldBounds()).height, 1.0F)
          << "the caption stands clear of the portraits";
    }
    // The box of one portrait is as wide as what it shows, the portrait and the caption over it, in the
    // row's middle, where one small portrait stood in a box across the whole list.
    ASSERT_TRUE(rows.front()->_box && rows.front()->_slot0);
    const platform::Rect box = platform::RectTransform::Of(*rows.front()->_box).WorldBounds();
    const platform::Rect portrait =
        platform::RectTransform::Of(rows.front()->_slot0->OwnerNode()).WorldBounds();
    const platform::Rect cell = platform::RectTransform::Of(rows.front()->OwnerNode()).WorldBounds();
    const float scale = said.width / platform::RectTransform::Of(*rows.front()->_caption).Size().x;
    const float written = caption->Measure().x * scale;
    EXPECT_LE(box.width, std::max(portrait.width * 2.2F, written * 1.6F))
        << "a box " << box.width << " wide round a portrait " << portrait.width << " wide";
    EXPECT_TRUE(box.x <= portrait.x + 1 && box.Right() >= portrait.Right() - 1)
        << "the box holds the portrait";
    EXPECT_GE(box.width, written) << "and the caption over it";
    EXPECT_NEAR(box.x + box.width / 2, cell.x + cell.width / 2, 2.0F) << "in the row's middle";
  }

  const auto levels = Levels();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Levels(), levels) << "the levels are kept by the server";
  EXPECT_EQ(list->CurrentFilter(), HeroesViewFilter::Upgradable) << "the filter is a preference";
  EXPECT_EQ(list->MultButtonState(), HeroUpgradeStep::Ten) << "the multiplier travels in the save";
  EXPECT_EQ(heroes->HeroLevel(hero), maxLevel);
  placed = list->BuildLists();
  ASSERT_TRUE(placed.hidden.has_value());
  EXPECT_EQ(std::ranges::count(*placed.hidden, second), 1);
}

// Loot the local server keeps for the player: magic bottles, hero souls and gild points.
constexpr std::int32_t Bottles = 10;
constexpr std::int32_t ValorElixir = 67;
constexpr std::int32_t Souls = 30;
constexpr std::int32_t GildPoints = 32;
constexpr std::int32_t VoidShards = 37;

TEST_P(HeroesLayoutPlay, AHeroAtItsCapIsRaisedInRarityGildedAndResetAndStaysSoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 6000)));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 10'000));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Souls, 10'000));
  ASSERT_NO_FATAL_FAILURE(GrantItem(GildPoints, 50));
  ASSERT_NO_FATAL_FAILURE(Launch());

  // With MAX a buy hires a hero and the next takes it to the cap of its rarity; the main hero, the
  // first on the list, has no rarity.
  for (int press = 0; press < 4; ++press) Press(One(model::ViewType::HeroesView, "_multiplierButton"));
  ASSERT_EQ(list->MultButtonState(), HeroUpgradeStep::Maximum);
  const std::int32_t hero = HireADamageHero();
  ASSERT_NE(hero, 0) << "a hero with a rarity is hired";
  for (int round = 0; round < 3 && !list->HeroMaxLvlReached(*heroes->GetHeroData(hero)); ++round)
    for (const auto& button : HeldButtons(model::ViewType::HeroesView, "_buyButton")) {
      if (!Press(button)) continue;
      if (list->HeroMaxLvlReached(*heroes->GetHeroData(hero))) break;
    }
  ASSERT_TRUE(list->HeroMaxLvlReached(*heroes->GetHeroData(hero)))
      << "hero " << hero << " at " << heroes->HeroLevel(hero);

  // A tap on its portrait expands it.
  for (const auto& expand : HeldButtons(model::ViewType::HeroesView, "_expandButton")) {
    if (!Press(expand)) continue;
    if (ViewActive(model::ViewType::HeroExpandedView) && list->ExpandedEntryIndex() == hero) break;
    if (ViewActive(model::ViewType::HeroExpandedView)) {
      Press(One(model::ViewType::HeroExpandedView, "_closeButton"));
      ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
      WaitForList();
    }
  }
  ASSERT_TRUE(ViewActive(model::ViewType::HeroExpandedView));
  ASSERT_EQ(list->ExpandedEntryIndex(), hero);
  const std::int32_t rarity = heroes->HeroRarity(hero);

  // At its cap the rarity rises for bottles, which lifts the cap; the raised rarity is announced.
  const generic::Quad bottles = Count(Bottles);
  Press(One(model::ViewType::HeroExpandedView, "_increaseRarityButton"));
  ASSERT_TRUE(Await([&] { return heroes->HeroRarity(hero) == rarity + 1; })) << "the rarity rises";
  EXPECT_FALSE(list->HeroMaxLvlReached(*heroes->GetHeroData(hero))) << "the higher rarity has room to grow";
  EXPECT_LT(Count(Bottles), bottles) << "the bottles were paid";
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr; }, 10)) << "the raise is announced";
  ASSERT_TRUE(Settled());
  // The expanded hero's portrait takes the frame of the new rarity.
  auto* frames = container->Resolve<model::IHeroFrameRegistry>();
  const auto frameOf = [&](std::int32_t r) {
    return frames->GetFrameSpriteData(r, 0, false, 0, model::EliteData::Default(), {})
        .value_or(model::HeroFrameData{});
  };
  const std::string raisedFrame = frameOf(rarity + 1).FrameSpriteName;
  ASSERT_NE(raisedFrame, frameOf(rarity).FrameSpriteName);
  bool framed = false;
  for (auto* portrait :
       ViewNode(model::ViewType::HeroExpandedView).GetComponentsInChildren<features::heroes::HeroPortrait>())
    if (portrait->_frame && portrait->_frame->SpriteName() == raisedFrame) framed = true;
  EXPECT_TRUE(framed) << "the portrait is framed as " << raisedFrame;
  {
    // The news stands in the expanded hero's place beside the fight across the wide screen, where it
    // stood in the middle over the fight.
    platform::Node& over = popups->OpenedPopup()->OwnerNode();
    ASSERT_NO_FATAL_FAILURE(ExpectDialogInTheMiddle(
        over, "the raised rarity", HeroesPlace(ViewNode(model::ViewType::HeroExpandedView))));
    ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), over, *DialogOf(over), GetParam(),
                                                            "the raised rarity"));
  }
  Press(One(popups->OpenedPopup()->OwnerNode(), "_backButton"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  Press(One(model::ViewType::HeroExpandedView, "_closeButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();

  // The gilded heroes open from the bottom of the list; a tap on the hero opens its gild actions.
  Press(BottomButton("_gildsButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::GildedHeroesView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node* item = nullptr;
  for (auto* cell : ViewNode(model::ViewType::GildedHeroesView)
                        .GetComponentsInChildren<features::heroes::GildedHeroUIItem>())
    if (cell->HeroId() == hero) item = &cell->OwnerNode();
  ASSERT_NE(item, nullptr) << "the hired hero is in the grid";
  TapOn(*item);
  ASSERT_TRUE(Await([&] { return PopupOpen<features::heroes::GildActionsUIPopup>(); }, 10));
  ASSERT_TRUE(Settled());
  {
    // They stand over the gilded heroes, in the side panel's place beside the fight across the wide
    // screen, where they stood in the middle over the fight.
    platform::Node& over = popups->OpenedPopup()->OwnerNode();
    const platform::Rect place =
        platform::RectTransform::Of(ViewNode(model::ViewType::GildedHeroesView)).WorldBounds();
    ASSERT_NO_FATAL_FAILURE(ExpectDialogInTheMiddle(over, "the gild's actions",
                                                    GetParam() ? std::optional(place) : std::nullopt));
    ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), over, *DialogOf(over), GetParam(),
                                                            "the gild's actions"));
  }
  auto gildOnce = [&](std::int32_t expected) {
    Press(One(popups->OpenedPopup()->OwnerNode(), "_gildOnceButton"));
    ASSERT_TRUE(Await([&] { return heroes->HeroGild(hero) == expected; }))
        << "gild " << expected << ", souls " << Count(Souls).ToString() << ", points "
        << Count(GildPoints).ToString() << ", rarity " << heroes->HeroRarity(hero);
    ASSERT_TRUE(Settled());
  };
  const generic::Quad points = Count(GildPoints);
  const std::int32_t maxGild = heroes->HeroRarity(hero) + 1;
  for (std::int32_t gild = 1; gild <= maxGild; ++gild) ASSERT_NO_FATAL_FAILURE(gildOnce(gild));
  EXPECT_EQ(Count(GildPoints), points - generic::Quad(maxGild)) << "a gild point a gild";
  EXPECT_TRUE(Buttons(popups->OpenedPopup()->OwnerNode(), "_gildOnceButton").empty())
      << "no gild passes the rarity's limit";
  // The reset gives the gild points back, and the popup follows the hero in place.
  Press(One(popups->OpenedPopup()->OwnerNode(), "_degildButton"));
  ASSERT_TRUE(Await([&] { return heroes->HeroGild(hero) == 0; })) << "the gild is reset";
  EXPECT_EQ(Count(GildPoints), points);
  ASSERT_TRUE(PopupOpen<features::heroes::GildActionsUIPopup>());
  ASSERT_NO_FATAL_FAILURE(gildOnce(1));
  Press(One(popups->OpenedPopup()->OwnerNode(), "_backButton"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));

  ASSERT_TRUE(Answered());
  const std::int32_t level = heroes->HeroLevel(hero);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(heroes->HeroRarity(hero), rarity + 1) << "the rarity is kept by the server";
  EXPECT_EQ(heroes->HeroGild(hero), 1) << "and the gild";
  EXPECT_EQ(heroes->HeroLevel(hero), level);
  EXPECT_EQ(Count(GildPoints), points - generic::Quad(1));
}

// Valor is earned by heroes that have a battle card: once with an elixir, and once at the top rarity
// and level by starting the hero over, confirmed twice.
TEST_F(HeroesPlay, AHeroWithABattleCardIsRaisedInValorByElixirAndByStartingOverAndStaysSoAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* cards = container->Resolve<config::IBattlerConfig>();
  ASSERT_NE(cards, nullptr);
  std::int32_t hero = 0;
  // The first such hero in the list, so that the list is scrolled no further than it must be.
  for (const auto& entry : heroesConfig->GetAllHeroes()) {
    if (entry->Type == config::HeroType::DPS && cards->FindByLootId(entry->HeroLootID)) {
      hero = entry->ID;
      break;
    }
  }
  ASSERT_NE(hero, 0) << "the shipped data gives some hero a battle card";
  const auto rarities = heroesConfig->RarityIDs();
  const std::int32_t top = *std::max_element(rarities.begin(), rarities.end());
  const std::int32_t cap = heroesConfig->GetRarityEntry(top)->MaxHeroLevel;
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(HireOnServer(hero, cap, top));
  ASSERT_NO_FATAL_FAILURE(GrantItem(ValorElixir, 1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ExpandHero(hero));
  auto& expanded = ViewNode(model::ViewType::HeroExpandedView);
  {
    // At his last rarity and level the hero has nothing left to buy: the box of his damage ends under
    // its one line, and the scrolling part begins right under the box.
    ASSERT_TRUE(Settled());
    auto* view = dynamic_cast<features::heroes::HeroExpandedUIView*>(
        screens->GetView(model::ViewType::HeroExpandedView));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->_currentLevelStat && view->_abilitiesParent);
    platform::Node* line = view->_currentLevelStat->OwnerNode().Parent();
    platform::Node* box = line != nullptr ? line->Parent() : nullptr;
    platform::Node* frame =
        view->_abilitiesParent->Parent() ? view->_abilitiesParent->Parent()->Parent() : nullptr;
    ASSERT_TRUE(box != nullptr && frame != nullptr);
    const platform::Rect damage = platform::RectTransform::Of(*line).WorldBounds();
    const platform::Rect boxed = platform::RectTransform::Of(*box).WorldBounds();
    const platform::Rect scrolled = platform::RectTransform::Of(*frame).WorldBounds();
    // Across the wide screen the share's caption stands on a line of its own under the damage.
    const bool shareLine =
        engine::OR::Landscape() && view->_damageShareCaption && !view->_damageShareCaption->Text().empty();
    EXPECT_LT(boxed.height, damage.height * (shareLine ? 3.0F : 2.2F)) << "the damage box holds its one line";
    const float gap = std::min(std::abs(scrolled.y - boxed.Top()), std::abs(boxed.y - scrolled.Top()));
    EXPECT_LT(gap, damage.height) << "the scrolling part follows the box";
  }
  // The valor confirmation is the one OK shown over the screen.
  auto confirm = [&] { return &One(expanded, "_okButton"); };

  Press(One(expanded, "_buttonE"));
  Press(*confirm());
  ASSERT_TRUE(Await([&] { return heroes->HeroValor(hero) == 1; })) << "the elixir raises the valor";
  EXPECT_EQ(Count(ValorElixir), generic::Quad(0));
  EXPECT_TRUE(Buttons(expanded, "_buttonE").empty()) << "no elixir is left to offer";

  Press(One(expanded, "_buttonU"));
  Press(*confirm());
  EXPECT_EQ(heroes->HeroValor(hero), 1) << "the first OK only asks again";
  Press(*confirm());
  ASSERT_TRUE(Await([&] { return heroes->HeroValor(hero) == 2; })) << "starting over raises the valor";
  EXPECT_EQ(heroes->HeroRarity(hero), 0);
  EXPECT_EQ(heroes->HeroLevel(hero), 1);

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(heroes->HeroValor(hero), 2) << "the valor is kept by the server";
  EXPECT_EQ(heroes->HeroRarity(hero), 0);
  EXPECT_EQ(heroes->HeroLevel(hero), 1);
}

constexpr std::int32_t GreenShards = 31;
constexpr std::int32_t FirstRune = 2201;

TEST_P(HeroesLayoutPlay, AHeroCardTakesARuneLearnsTalentsIsBlessedAndKeepsItAllAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* cards = container->Resolve<config::IBattlerConfig>();
  std::int32_t hero = 0;
  std::int32_t first = 0;  // the first node of the hero's tree
  for (const auto& entry : heroesConfig->GetAllHeroes()) {
    auto card = cards->FindByLootId(entry->HeroLootID);
    if (entry->Type == config::HeroType::DPS && card && card->Talents > 0) {
      hero = entry->ID;
      first = card->Talents * 100 + 1;
      break;
    }
  }
  ASSERT_NE(hero, 0) << "the shipped data gives some hero a card with a talent tree";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(HireOnServer(hero, 10, 0));
  // The first rune socket opens with valor.
  ASSERT_NO_FATAL_FAILURE(EditHero(hero, [](model::HeroData& record) { record.Valor = 1; }));
  // The blessing and the talents open once this hero has joined.
  ASSERT_NO_FATAL_FAILURE(HireOnServer(features::heroes::HeroExpandedUIBaseMediator::PanelsHeroId, 1, 0));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 1000));
  ASSERT_NO_FATAL_FAILURE(GrantItem(GreenShards, 100));
  ASSERT_NO_FATAL_FAILURE(GrantItem(FirstRune, 1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(ExpandHero(hero));
  ASSERT_TRUE(Settled());
  {
    auto* view = dynamic_cast<features::heroes::HeroExpandedUIView*>(
        screens->GetView(model::ViewType::HeroExpandedView));
    ASSERT_NE(view, nullptr);
    ExpectTheDamageShareNamed(*view, *heroesConfig->GetHeroEntry(hero));
    Save(std::string("hero_damage_share_") + (GetParam() ? "wide" : "tall"));
  }
  auto& expanded = ViewNode(model::ViewType::HeroExpandedView);
  auto* scroll = expanded.GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // The part of the column that shows, inside its frame's edge.
  const auto area = scroll->Viewport().WorldBounds();
  // Scrolls the hero's column until the named button is in view, down from the top.
  auto reach = [&](std::string_view name, float lines) -> platform::Button& {
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_TRUE(ListsStill(scroll->OwnerNode())) << "the column rests at its top";
    EXPECT_TRUE(WheelUntil(
        scroll->OwnerNode(),
        [&] {
          auto found = Buttons(expanded, name);
          return !found.empty() &&
                 area.Contains(
                     platform::RectTransform::Of(found.front()->OwnerNode()).WorldBounds().Center());
        },
        lines))
        << name << " is reached by scrolling";
    return One(expanded, name);
  };
  // Closes the popup that shows what came back.
  auto dismiss = [&] {
    auto& popup = popups->OpenedPopup()->OwnerNode();
    Press(Buttons(popup, "_okButton").empty() ? One(popup, "_backButton") : One(popup, "_okButton"));
    ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  };
  // The record as the profile holds it now.
  auto data = [&] { return heroes->GetHeroData(hero); };
  ASSERT_NE(data(), nullptr);

  // A rune into the first socket, then out again for bottles.
  auto& runes =
      expanded.GetComponentInChildren<features::heroes::HeroRuneView>(platform::Search::IncludeInactive)
          ->OwnerNode();
  Press(reach("_socket0", -6));
  auto* runeView = runes.GetComponent<features::heroes::HeroRuneView>();
  ASSERT_NE(runeView, nullptr);
  ASSERT_FALSE(runeView->AbilityItems().empty());
  ASSERT_TRUE(runeView->_grid && runeView->_abilitiesRoot && runeView->_abilitiesRoot->Parent());
  // Two rectangles one above the other: the height between them.
  auto between = [](const platform::Rect& a, const platform::Rect& b) {
    return std::min(std::abs(a.y - b.Top()), std::abs(b.y - a.Top()));
  };
  {
    // With no rune chosen the line of its ability is empty: no blank icon stands in it.
    auto* line = runeView->AbilityItems().front().Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->_icon && line->_icon->OwnerNode().ActiveInHierarchy()) << "no blank icon";
    // The panel is as tall as what it shows: the frame of the one rune ends under its line, the insert
    // button under it and the panel's edge under that.
    const platform::Rect rune = platform::RectTransform::Of(One(runes, "_frame").OwnerNode()).WorldBounds();
    const platform::Rect list = platform::RectTransform::Of(runeView->_grid->OwnerNode()).WorldBounds();
    const platform::Rect insert =
        platform::RectTransform::Of(runeView->_addRuneButton->OwnerNode()).WorldBounds();
    const platform::Rect panel = platform::RectTransform::Of(runes).WorldBounds();
    EXPECT_LT(list.height, rune.height * 1.6F) << "the runes' frame ends under their one line";
    EXPECT_LT(between(list, insert), rune.height) << "the insert button stands under the runes";
    EXPECT_LT(std::min(std::abs(panel.y - insert.y), std::abs(panel.Top() - insert.Top())),
              rune.height * 0.6F)
        << "the panel ends under the insert button";
  }
  Press(One(runes, "_frame"));
  {
    // The chosen rune's ability: its chance stands inside the line's view, not cut at its edge.
    auto* line = runeView->AbilityItems().front().Get();
    ASSERT_TRUE(line && line->_chance && line->_icon);
    EXPECT_TRUE(line->_icon->OwnerNode().ActiveInHierarchy()) << "the ability's icon";
    const platform::Rect chance = platform::RectTransform::Of(line->_chance->OwnerNode()).WorldBounds();
    const platform::Rect view =
        platform::RectTransform::Of(*runeView->_abilitiesRoot->Parent()).WorldBounds();
    EXPECT_LE(chance.Right(), view.Right() + 1) << "the ability's chance is not cut at the view's edge";
    EXPECT_GE(chance.x, view.x - 1);
  }
  Press(One(runes, "_addRuneButton"));
  ASSERT_TRUE(Await([&] { return !data()->Runes.empty() && data()->Runes[0] == FirstRune; }))
      << "the rune is in";
  EXPECT_EQ(Count(FirstRune), generic::Quad(0));
  const generic::Quad bottles = Count(Bottles);
  Press(reach("_socket0", -6));
  {
    // The socketed rune's panel ends under its ways out.
    ASSERT_TRUE(runeView->_ejectPaidButton);
    const platform::Rect paid =
        platform::RectTransform::Of(runeView->_ejectPaidButton->OwnerNode()).WorldBounds();
    const platform::Rect panel = platform::RectTransform::Of(runes).WorldBounds();
    EXPECT_LT(std::min(std::abs(panel.y - paid.y), std::abs(panel.Top() - paid.Top())), paid.height * 1.6F)
        << "the panel ends under the paid way out";
  }
  Press(One(runes, "_ejectPaidButton"));
  ASSERT_TRUE(Await([&] { return data()->Runes[0] == 0; })) << "the rune is out";
  EXPECT_TRUE(Await([&] { return Count(FirstRune) == generic::Quad(1); }))
      << "a paid removal gives the rune back";
  // The popup says the rune came out whole.
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() != nullptr; }, 10));
  Press(Captioned(popups->OpenedPopup()->OwnerNode(), "OK"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  EXPECT_EQ(Count(Bottles), bottles - generic::Quad(50.0));

  // Two talents learned and both forgotten, then the first again.
  auto learn = [&](const char* node, std::size_t count) {
    Press(One(expanded, node));
    Press(One(expanded, "_upgradeButton"));
    ASSERT_TRUE(Await([&] { return data()->Talents.size() == count; })) << node << " is learned";
  };
  // The expanded hero's column, over which his talent and blessing popups stand.
  const platform::Rect column =
      platform::RectTransform::Of(*One(expanded, "_closeButton").OwnerNode().Parent()).WorldBounds();
  Press(reach("_talentsWidget", -3));
  {
    // The tree is drawn down its frame and across it, whole: on the tall screen it stood at its own
    // size over an empty fifth of the frame.
    ASSERT_TRUE(Settled());
    auto* talents = expanded.GetComponentInChildren<features::heroes::HeroTalentsView>();
    ASSERT_TRUE(talents != nullptr && talents->_scroller && talents->Tree() != nullptr);
    const platform::Rect frame = talents->_scroller->Viewport().WorldBounds();
    std::optional<platform::Rect> drawn;
    for (const gui::TalentNode* node : talents->Tree()->Nodes()) {
      const platform::Rect at = platform::RectTransform::Of(node->OwnerNode()).WorldBounds();
      drawn = drawn ? platform::Rect::FromCorners(glm::min(drawn->Min(), at.Min()),
                                                  glm::max(drawn->Max(), at.Max()))
                    : at;
    }
    ASSERT_TRUE(drawn.has_value()) << "the tree's talents";
    EXPECT_GE(drawn->x, frame.x - 1) << "the tree stands whole across its frame";
    EXPECT_LE(drawn->Right(), frame.Right() + 1) << "the tree stands whole across its frame";
    EXPECT_GE(drawn->y, frame.y - 1) << "the tree's last talent stands inside its frame";
    EXPECT_LT(drawn->y - frame.y, frame.height * 0.12F) << "the tree reaches down its frame";
    // Across the wide screen the tree's view is drawn a fifth larger with the hero, its name, its
    // valor lines and its reset at the column's sizes.
    Save(GetParam() ? "hero_talents_wide" : "hero_talents_tall");
    if (GetParam()) testing::ExpectReadAtTheWideColumnSize(talents->OwnerNode(), "the talent tree");
  }
  {
    Press(One(expanded, "n1"));
    platform::Node* popup = testing::NodeNamed(expanded, "_talentPopup");
    ASSERT_TRUE(popup != nullptr && Await([&] { return popup->ActiveInHierarchy(); }, 5));
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(ExpectDialogInTheMiddle(*popup, "a talent's popup", column));
    // Across the wide screen the popup is as wide as the hero's place in the side column.
    if (GetParam()) {
      platform::Node* dialog = popup->Find("DialogPlace/Column");
      ASSERT_NE(dialog, nullptr);
      const platform::Rect box = platform::RectTransform::Of(*dialog).WorldBounds();
      EXPECT_GT(box.width, column.width * 0.9F) << "the talent's popup is as wide as the hero's place";
    }
    Save(GetParam() ? "hero_talent_popup_wide" : "hero_talent_popup_tall");
    if (GetParam()) testing::ExpectReadAtTheWideColumnSize(*popup, "a talent's popup");
    Press(One(*popup, "_backButton"));
    ASSERT_TRUE(Settled());
  }
  if (platform::testing::SharedWindow()) {
    // A talent's popup over the talents dims the game once, with the tree under its veil, where each
    // laid its own and the game stood nearly black around them.
    ASSERT_TRUE(Settled());
    const platform::Image alone = Drawn();
    const std::optional<testing::Veil> lowerVeil = testing::VeilOver(expanded);
    Press(One(expanded, "n1"));
    platform::Node* popup = testing::NodeNamed(expanded, "_talentPopup");
    ASSERT_TRUE(popup != nullptr && Await([&] { return popup->ActiveInHierarchy(); }, 5));
    ASSERT_TRUE(Settled());
    const platform::Image stacked = Drawn();
    ASSERT_TRUE(popup->Parent() != nullptr && popup->ChildCount() > 1);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectDimmedOnce(
        {alone, lowerVeil, stacked, *popup, platform::RectTransform::Of(*popup->Parent()).WorldBounds(),
         platform::RectTransform::Of(popup->Child(1)).WorldBounds()},
        "a talent's popup over the talents"));
  }
  ASSERT_NO_FATAL_FAILURE(learn("n1", 1));
  ASSERT_NO_FATAL_FAILURE(learn("n2", 2));
  EXPECT_EQ(data()->Talents, (std::vector<std::int32_t>{first, first + 1}));
  const generic::Quad spent = Count(Bottles);
  Press(One(expanded, "_resetButton"));
  Press(One(popups->OpenedPopup()->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Await([&] { return data()->Talents.empty(); })) << "the talents are forgotten";
  // What they cost comes back, and a popup says so.
  ASSERT_TRUE(Await([&] { return PopupOpen<features::loot::CollectedLootUIView>(); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(ExpectDialogInTheMiddle(popups->OpenedPopup()->OwnerNode(), "the talents' refund",
                                                  HeroesPlace(expanded)));
  {
    // What comes back names itself under its amount, "Bottles" under the flask's "40", where the figure
    // stood bare under its picture.
    Save(std::string("collected_loot_refund_") + (GetParam() ? "wide" : "tall"));
    int named = 0;
    for (auto* cell : popups->OpenedPopup()
                          ->OwnerNode()
                          .GetComponentsInChildren<features::loot::CollectedLootUIItemButton>()) {
      if (cell->Id() < 1) continue;
      auto* amount = testing::NodeNamed(cell->OwnerNode(), "_text");
      auto* name = testing::NodeNamed(cell->OwnerNode(), "_name");
      ASSERT_TRUE(amount && name);
      auto& label = *name->GetComponent<platform::Label>();
      EXPECT_EQ(label.Text(), localization::Localization::Shared().Get("LOOT_10"));
      EXPECT_EQ(amount->GetComponent<platform::Label>()->Text(), "40");
      EXPECT_TRUE(testing::CaptionedUnder(cell->OwnerNode(), label.Text(), *amount, 30))
          << "the refund's amount is named under it";
      ++named;
    }
    EXPECT_EQ(named, 1) << "the talents give back their bottles";
  }
  ASSERT_NO_FATAL_FAILURE(dismiss());
  EXPECT_TRUE(Await([&] { return Count(Bottles) == spent + generic::Quad(40.0); }))
      << "what they cost comes back";
  ASSERT_NO_FATAL_FAILURE(learn("n1", 1));
  Press(One(expanded, "_exitButton"));

  // The blessing raised twice, reset, and raised once more; the card's stats follow it.
  Press(reach("_blessingWidget", -3));
  ASSERT_TRUE(Settled());  // the popup fades in before its buttons take a tap
  auto& popup = *expanded.GetComponentInChildren<features::heroes::UpdateBlessingPopupWidget>();
  ASSERT_NO_FATAL_FAILURE(ExpectDialogInTheMiddle(popup.OwnerNode(), "the blessing's popup", column));
  Press(One(popup.OwnerNode(), "_upgradeButton"));
  ASSERT_TRUE(Await([&] { return data()->Cap == 1; })) << "blessed once";
  Press(One(popup.OwnerNode(), "_upgradeButton"));
  ASSERT_TRUE(Await([&] { return data()->Cap == 2; })) << "blessed twice";
  Press(One(popup.OwnerNode(), "_resetButton"));
  Press(One(popups->OpenedPopup()->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Await([&] { return data()->Cap == 0; })) << "the blessing is reset";
  ASSERT_TRUE(Await([&] { return PopupOpen<features::loot::CollectedLootUIView>(); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(ExpectDialogInTheMiddle(popups->OpenedPopup()->OwnerNode(), "the blessing's refund",
                                                  HeroesPlace(expanded)));
  ASSERT_NO_FATAL_FAILURE(dismiss());
  Press(reach("_blessingWidget", -3));
  ASSERT_TRUE(Settled());
  Press(One(popup.OwnerNode(), "_upgradeButton"));
  ASSERT_TRUE(Await([&] { return data()->Cap == 1; }));
  const std::string base(popup._baseStats->_stats[0].value->Text());
  const std::string blessed(popup._maxStats->_stats[0].value->Text());
  EXPECT_NE(base, blessed) << "the blessed stats are more than the card's own";
  // The card carries its blessing: what the popup shows blessed is what the card shows.
  auto* shown = expanded.GetComponentInChildren<features::heroes::HeroBattlerInfoWidget>();
  ASSERT_NE(shown, nullptr);
  int compared = 0;
  for (const auto& row : popup._maxStats->_stats) {
    using battle_engine::StatType;
    const platform::Label* label = row.id == StatType::HP    ? shown->_hpVal.Get()
                                   : row.id == StatType::ATK ? shown->_atkVal.Get()
                                   : row.id == StatType::DEF ? shown->_defVal.Get()
                                   : row.id == StatType::WIS ? shown->_wisdomVal.Get()
                                   : row.id == StatType::AGI ? shown->_agilVal.Get()
                                                             : nullptr;
    if (label == nullptr || !row.value) continue;
    EXPECT_EQ(row.value->Text(), label->Text()) << generic::EnumName(row.id);
    ++compared;
  }
  EXPECT_EQ(compared, 5);

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NE(data(), nullptr);
  EXPECT_EQ(data()->Cap, 1) << "the blessing is kept by the server";
  EXPECT_EQ(data()->Talents, std::vector<std::int32_t>{first});
  EXPECT_TRUE(std::ranges::all_of(data()->Runes, [](std::int32_t rune) { return rune == 0; }));
  EXPECT_EQ(Count(FirstRune), generic::Quad(1));
}

TEST_F(HeroesPlay, AHerosTalentAndBlessingGrowTheCardItsWidgetShowsAndTheServerFightsWith) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* cards = container->Resolve<config::IBattlerConfig>();
  std::int32_t hero = 0;
  std::shared_ptr<const config::BattlerHeroEntry> card;
  for (const auto& entry : heroesConfig->GetAllHeroes()) {
    card = cards->FindByLootId(entry->HeroLootID);
    if (entry->Type == config::HeroType::DPS && card && card->Talents > 0) {
      hero = entry->ID;
      break;
    }
  }
  ASSERT_NE(hero, 0) << "the shipped data gives some hero a card with a talent tree";
  const std::int32_t firstNode = card->Talents * 100 + 1;
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(HireOnServer(hero, 10, 0));
  ASSERT_NO_FATAL_FAILURE(EditHero(hero, [&](model::HeroData& record) {
    record.Talents = {firstNode};
    record.Cap = 2;
  }));
  ASSERT_NO_FATAL_FAILURE(HireOnServer(features::heroes::HeroExpandedUIBaseMediator::PanelsHeroId, 1, 0));
  ASSERT_NO_FATAL_FAILURE(Launch());

  // The figures of the hero's battle card on the expanded hero.
  ASSERT_NO_FATAL_FAILURE(ExpandHero(hero));
  auto* widget = ViewNode(model::ViewType::HeroExpandedView)
                     .GetComponentInChildren<features::heroes::HeroBattlerInfoWidget>();
  ASSERT_NE(widget, nullptr);
  const std::vector<std::string> shown{
      std::string(widget->_hpVal->Text()), std::string(widget->_atkVal->Text()),
      std::string(widget->_defVal->Text()), std::string(widget->_wisdomVal->Text()),
      std::string(widget->_agilVal->Text())};
  // The same card without its talent, and without its blessing too.
  auto* former = container->Resolve<model::IBattlerClickerUIFormer>();
  auto figures = [&](std::vector<std::int32_t> talents, std::int32_t cap) {
    const model::HeroData& record = *heroes->GetHeroData(hero);
    model::BattlerCardData data{.Id = card->ID,
                                .GuildRank = record.Gild,
                                .Rarity = record.Rarity,
                                .Stars = record.Stars,
                                .Valor = record.Valor,
                                .Cap = cap,
                                .Talents = std::move(talents)};
    auto info = former->GetInfo(data, std::nullopt, 1, false);
    return std::vector<std::string>{std::to_string(info->Hp), std::to_string(info->Atk),
                                    std::to_string(info->Def), std::to_string(info->Wisdom),
                                    std::to_string(info->Agility)};
  };
  const auto blessedOnly = figures({}, 2);
  const auto plain = figures({}, 0);
  EXPECT_NE(shown, blessedOnly) << "the talent raises a stat";
  EXPECT_EQ(std::ranges::count_if(std::views::iota(0, 5), [&](int i) { return shown[i] != blessedOnly[i]; }),
            1)
      << "and only the one it names";
  for (int i = 0; i < 5; ++i) EXPECT_NE(blessedOnly[i], plain[i]) << "the blessing raises stat " << i;

  // The server fights a training battle with the same card.
  auto* requests = container->Resolve<features::battler::INetworkingBattlerRequests>();
  auto* sender = container->Resolve<net::IRequestController>();
  auto sent = [&](auto task) {
    net::Send(task, *sender);
    EXPECT_TRUE(Await([&] { return task->IsDone; })) << task->ToString();
    return task;
  };
  features::battler::DeckPairs parties(3);
  for (auto& party : parties) party.push_back(std::pair<std::int64_t, std::int64_t>{card->LootID, 1});
  ASSERT_TRUE(sent(requests->SaveDeck(std::nullopt, parties, 3, 4))->Success());
  sent(requests->CreateScores());
  auto rating = sent(requests->RequestRating(0, 0));
  ASSERT_TRUE(rating->Result && !rating->Result->Leagues.empty());
  std::string bot;
  for (const auto& score : rating->Result->Leagues.begin()->second.Scores)
    if (score.Id && *score.Id != AccountUid()) bot = *score.Id;
  ASSERT_FALSE(bot.empty());
  auto training = sent(requests->Attack(bot, true));
  ASSERT_TRUE(training->Success()) << training->ToString();
  ASSERT_TRUE(training->Result && *training->Result && !(*training->Result)->Battles.empty());
  const auto& battle = (*training->Result)->Battles.front();
  ASSERT_TRUE(battle && !battle->FirstDeckConfig.empty() && battle->FirstDeckConfig.front());
  const battle_engine::ICardConfig& fought = battle->FirstDeckConfig.front()->Config();
  using battle_engine::StatType;
  EXPECT_EQ(shown, (std::vector<std::string>{
                       std::to_string(fought[StatType::HP]), std::to_string(fought[StatType::ATK]),
                       std::to_string(fought[StatType::DEF]), std::to_string(fought[StatType::WIS]),
                       std::to_string(fought[StatType::AGI])}))
      << "the widget shows what the server fights with";
}

TEST_P(HeroesLayoutPlay, AFallenHeroIsRevivedAndTheGemIsMovedAndBothStayAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 100)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Only a hero that deals damage by itself carries the gem.
  const std::int32_t hero = HireADamageHero();
  ASSERT_NE(hero, 0);
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The hero fell in a battle and rests for ten hours more; the gem opens past level 3999.
  const generic::DateTime risesAt = serverNow + generic::TimeSpan::FromHours(10);
  ASSERT_NO_FATAL_FAILURE(EditHero(hero, [&](model::HeroData& data) {
    data.State = model::HeroState::Dead;
    data.DeadUntil = risesAt;
  }));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(4000));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 1'000));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(heroes->IsHeroDead(hero));

  // A fallen hero's row offers the revival, paid in bottles by the hours left; the server takes what
  // the row shows.
  platform::Button& revive = One(model::ViewType::HeroesView, "_reviveButton");
  const std::string shown = std::string(
      revive.OwnerNode().GetComponentInChildren<platform::Label>(platform::Search::IncludeInactive)->Text());
  // Just under ten hours are left: nine whole hours, priced by the first row they reach.
  std::int32_t price = 0;
  for (const auto& row : heroesConfig->ReviveData())
    if (row.Hours <= 9) {
      price = row.Cost;
      break;
    }
  ASSERT_GT(price, 0);
  EXPECT_NE(shown.find(std::to_string(price)), std::string::npos) << shown;
  Press(revive);
  ASSERT_TRUE(Await([&] { return !heroes->IsHeroDead(hero); })) << "the hero is revived";
  EXPECT_EQ(Count(Bottles), generic::Quad(1'000 - price));
  WaitForList();

  // The gem's screen opens from the bottom of the list; Choose lists the heroes that may carry it.
  Press(BottomButton("_infGemButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::InfinityGemView); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(model::ViewType::InfinityGemView, "_selectHeroButton"));
  ASSERT_TRUE(Await([&] { return PopupOpen<features::heroes::SelectInfGemHeroPopup>(); }, 10));
  ASSERT_TRUE(Settled());
  {
    // The list of carriers stands in the gem screen's place in the side panel across the wide screen,
    // where it stood in the middle of the wide screen over the fight, and the fight beside it takes a tap.
    platform::Node* content = testing::NodeNamed(popups->OpenedPopup()->OwnerNode(), "_content");
    platform::Node* dialog = testing::NodeNamed(popups->OpenedPopup()->OwnerNode(), "_dialog");
    ASSERT_TRUE(content != nullptr && dialog != nullptr);
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectInThePanelsPlace(game->Host(), *content, *dialog, GetParam(), "the gem's carrier"));
  }
  // The revived hero is the only one hired that deals damage by itself, so the only one offered.
  std::vector<platform::Node*> offered;
  for (auto* item :
       popups->OpenedPopup()->OwnerNode().GetComponentsInChildren<features::heroes::MissionHeroItem>())
    if (item->OwnerNode().Name() != "_selectedHeroSlot") offered.push_back(&item->OwnerNode());
  ASSERT_EQ(offered.size(), 1U) << "the revived hero may carry the gem";
  platform::Node* slot = offered.front();
  // The popup is as tall as what it shows: with no hero carrying the gem and no cooldown no empty line
  // of the chosen hero stands over the heroes, whose frame is as tall as their one row, the buttons
  // under it.
  auto* choice = dynamic_cast<features::heroes::SelectInfGemHeroPopup*>(popups->OpenedPopup());
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(choice->_selectedHeroSlot && choice->_grid && choice->_okBtn);
  // The line of the chosen hero holds his slot; the heroes' frame holds the view of their grid.
  platform::Node* line = choice->_selectedHeroSlot->OwnerNode().Parent();
  platform::Node* heroesFrame = choice->_grid->Parent();
  ASSERT_TRUE(line && line->Parent() && heroesFrame && heroesFrame->Parent());
  line = line->Parent();
  heroesFrame = heroesFrame->Parent();
  EXPECT_FALSE(line->ActiveInHierarchy()) << "no line of the chosen hero stands empty";
  const platform::Rect frame = platform::RectTransform::Of(*heroesFrame).WorldBounds();
  const platform::Rect cell = platform::RectTransform::Of(*slot).WorldBounds();
  EXPECT_LT(frame.height, cell.height * 1.5F) << "the heroes' frame is as tall as their one row";
  const platform::Rect ok = platform::RectTransform::Of(choice->_okBtn->OwnerNode()).WorldBounds();
  EXPECT_LT(std::min(std::abs(ok.Top() - frame.y), std::abs(frame.Top() - ok.y)), cell.height * 0.4F)
      << "the buttons stand under the heroes' frame";
  TapOn(*slot);
  EXPECT_TRUE(line->ActiveInHierarchy()) << "the chosen hero's line shows him";
  {
    // And names him beside his portrait, where his portrait stood alone on an empty line.
    auto entry = heroesConfig->GetHeroEntry(hero);
    ASSERT_NE(entry, nullptr);
    const std::string name = localization::Localization::Shared().Get(entry->NameID);
    ASSERT_FALSE(name.empty());
    bool named = false;
    for (auto* label : line->GetComponentsInChildren<platform::Label>())
      named = named || label->Text() == name;
    EXPECT_TRUE(named) << "the chosen hero's line names " << name;
  }
  Press(One(popups->OpenedPopup()->OwnerNode(), "_okBtn"));
  ASSERT_TRUE(Await([&] { return heroes->InfGemSince(hero).has_value(); })) << "the gem is moved";
  EXPECT_TRUE(Await(
      [&] {
        for (auto* portrait : ViewNode(model::ViewType::InfinityGemView)
                                  .GetComponentsInChildren<features::heroes::HeroPortrait>())
          if (portrait->_infGemIcon && portrait->_infGemIcon->OwnerNode().ActiveSelf()) return true;
        return false;
      },
      10))
      << "the carrier's portrait bears the gem's mark";

  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(heroes->IsHeroDead(hero)) << "the revival is kept by the server";
  EXPECT_EQ(Count(Bottles), generic::Quad(1'000 - price)) << "the server charged what the row showed";
  EXPECT_TRUE(heroes->InfGemSince(hero).has_value()) << "and the gem's carrier";
}

// The gilded heroes' grid in both layouts: its heroes are drawn large enough to fill the list's width,
// where across the wide screen the small side panel drew a line of five heroes of a sixth of it each.
class GildedHeroesPlay : public HeroesPlay, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
};

TEST_P(GildedHeroesPlay, TheHeroesAreDrawnAcrossTheGridInBothLayouts) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(1, 6000)));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  const std::int32_t hero = HireADamageHero();
  ASSERT_NE(hero, 0);
  screens->OpenPanelByView(model::ViewType::GildedHeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::GildedHeroesView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& view = ViewNode(model::ViewType::GildedHeroesView);
  platform::Node* grid = view.Find("_scroll");
  ASSERT_NE(grid, nullptr);
  platform::Node* item = nullptr;
  for (auto* cell : view.GetComponentsInChildren<features::heroes::GildedHeroUIItem>())
    if (cell->HeroId() == hero) item = &cell->OwnerNode();
  ASSERT_NE(item, nullptr) << "the hired hero is in the grid";
  const platform::Rect list = platform::RectTransform::Of(*grid).WorldBounds();
  const platform::Rect drawn = platform::RectTransform::Of(*item).WorldBounds();
  EXPECT_GE(drawn.x, list.x);
  EXPECT_LE(drawn.Right(), list.Right());
  EXPECT_GT(drawn.width / list.width, GetParam() ? 0.25F : 0.15F) << "the hero's share of the list's width";
  Save(GetParam() ? "gilded_heroes_wide" : "gilded_heroes_tall");
  // A grid of one hero does not stand over an empty frame: the frame ends under its line, and the hero
  // is drawn large in the height it leaves.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(view, "_scroll", "_heroPlace", "_heroPicture",
                                                              "_heroPictureScene", true));
  // The gilder's bench, where his face stood drawn large under his small one in the grid.
  ASSERT_NO_FATAL_FAILURE(ExpectTheSceneUnder(view, "under_gilding_bench"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, GildedHeroesPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

// The heroes list in both layouts: its rows are drawn as large across the wide screen, where the side
// panel is small, as a player reads them on the tall one, so that the few heroes of a new player's list
// and the list's bottom block fill the most of the panel.
class HeroesListPlay : public HeroesPlay, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
};

TEST_P(HeroesListPlay, ANewPlayersFewHeroesAreDrawnLargeAcrossTheListInBothLayouts) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  // Gold for the first heroes, as after a few minutes of play: three heroes hired and the next one
  // listed.
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(200)));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  for (int hire = 0; hire < 3; ++hire)
    if (HireADamageHero() == 0) break;
  ASSERT_TRUE(Settled());
  platform::Node& view = ViewNode(model::ViewType::HeroesView);
  auto* scroll = view.GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  const platform::Rect list = scroll->Viewport().WorldBounds();
  std::vector<platform::Rect> rows;
  for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItemBase>())
    if (cell->OwnerNode().ActiveInHierarchy())
      rows.push_back(platform::RectTransform::Of(cell->OwnerNode()).WorldBounds());
  ASSERT_GE(rows.size(), 3U) << "the hired heroes and the next one are listed";
  ASSERT_LE(rows.size(), 6U) << "a new player's few heroes";
  auto* bottom = view.GetComponentInChildren<features::heroes::AltarHeroesListUIItem>();
  ASSERT_NE(bottom, nullptr) << "the bottom block is in view under the few heroes";
  const platform::Rect block = platform::RectTransform::Of(bottom->OwnerNode()).WorldBounds();
  for (const platform::Rect& row : rows) {
    EXPECT_GE(row.x, list.x - 1);
    EXPECT_LE(row.Right(), list.Right() + 1);
    EXPECT_GT(row.width, list.width * 0.9F) << "a hero takes the list's width";
    // A hero's row stands at about a tenth of the tall screen's height, and at more than an eighth of
    // the wide one's, where its small side panel drew it at 82 pixels of 720.
    EXPECT_GT(row.height, static_cast<float>(Screen().y) * (GetParam() ? 0.13F : 0.095F));
  }
  // The hire and level-up buttons stand in one column whatever the length of the names beside them, and
  // a long name keeps most of its size: "Tilda Lanternhand" pushed her button a fifth of its width
  // further right than Wanderer's in the wide panel.
  std::vector<float> buttons;
  for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroNormalUIItem>()) {
    if (!cell->OwnerNode().ActiveInHierarchy() || !cell->_buyButton || !cell->_name) continue;
    if (cell->_buyButton->OwnerNode().ActiveInHierarchy())
      buttons.push_back(platform::RectTransform::Of(cell->_buyButton->OwnerNode()).WorldBounds().x);
    platform::Label& name = *cell->_name.Get();
    EXPECT_GE(platform::RectTransform::Of(name.OwnerNode()).Size().x, name.Measure().x * 0.8F)
        << name.Text() << " has room for its name";
  }
  ASSERT_GE(buttons.size(), 3U);
  for (float x : buttons) EXPECT_NEAR(x, buttons.front(), 1.0F) << "the buttons stand in one column";
  // The heroes and the block under them take the most of the list's height on the wide screen.
  float drawn = block.height;
  for (const platform::Rect& row : rows) drawn += row.height;
  if (GetParam()) EXPECT_GT(drawn / list.height, 0.8F) << "the few heroes fill the wide panel";
  Save(GetParam() ? "heroes_list_wide" : "heroes_list_tall");
}

// A player far enough into the game for the bank's heroes of legend finds each of them in the list with
// the void shards he holds against the hero's price on a bar, his name in the void's colour and the way to
// his call from the void, where each row showed the hero's name alone; the button leads to the call.
TEST_P(HeroesListPlay, TheHeroesSoldForVoidShardsShowTheShardsAgainstTheirPriceAndLeadToTheirCall) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  // Void shards enough for the first hero of legend and not for the others.
  ASSERT_NO_FATAL_FAILURE(GrantItem(VoidShards, 350));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  ASSERT_TRUE(Settled());
  platform::Node& view = ViewNode(model::ViewType::HeroesView);
  std::vector<features::heroes::HeroUIItem*> sold;
  for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItem>())
    if (cell->OwnerNode().ActiveInHierarchy() &&
        cell->Shown() == features::heroes::HeroUIItem::State::VoidShards)
      sold.push_back(cell);
  ASSERT_FALSE(sold.empty()) << "the bank's heroes of legend are listed";
  for (auto* cell : sold) {
    const model::HeroInfo& info = *cell->Data()->HeroInfo;
    SCOPED_TRACE(info.ID());
    ASSERT_TRUE(info.VoidShardsInfo && info.VoidShardsInfo->BankItemEntry);
    ASSERT_TRUE(cell->_voidShardsRoot->ActiveInHierarchy());
    EXPECT_TRUE(std::string(cell->_voidShardsProgress->Text())
                    .starts_with(fmt::format("{}/{} ", info.VoidShardsInfo->VoidShardsCount,
                                             info.VoidShardsInfo->BankItemEntry->Price())))
        << cell->_voidShardsProgress->Text();
    EXPECT_TRUE(cell->_voidShardsButton->OwnerNode().ActiveInHierarchy());
  }
  Save(GetParam() ? "heroes_void_shards_wide" : "heroes_void_shards_tall");
  auto affordable = std::ranges::find_if(sold, [](features::heroes::HeroUIItem* cell) {
    const model::HeroVoidShardsInfo& shards = *cell->Data()->HeroInfo->VoidShardsInfo;
    return shards.VoidShardsCount >= shards.BankItemEntry->Price();
  });
  ASSERT_NE(affordable, sold.end()) << "the player holds the shards for a hero";
  EXPECT_FLOAT_EQ((*affordable)->_voidShardsFill->FillAmount(), 1.0F);
  // A hero whose shards the player lacks, with no pack of them on sale, shows his details.
  auto beyond = std::ranges::find_if(sold, [](features::heroes::HeroUIItem* cell) {
    const model::HeroVoidShardsInfo& shards = *cell->Data()->HeroInfo->VoidShardsInfo;
    return shards.VoidShardsCount < shards.BankItemEntry->Price();
  });
  ASSERT_NE(beyond, sold.end());
  if (!container->Resolve<model::IBankHelper>()->CanPurchaseVoids()) {
    ASSERT_TRUE(Press((*beyond)->_voidShardsButton));
    ASSERT_TRUE(
        Await([&] { return dynamic_cast<features::heroes::HeroInfoUIPopup*>(popups->OpenedPopup()); }, 10))
        << "his details open";
    EXPECT_FALSE(ViewActive(model::ViewType::VoidShardsProgressView));
    popups->CloseAllPopups();
    ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  }
  const std::int32_t lot = (*affordable)->Data()->HeroInfo->VoidShardsInfo->BankItemEntry->Id;
  ASSERT_TRUE(Press((*affordable)->_voidShardsButton));
  EXPECT_TRUE(Await([&] { return ViewActive(model::ViewType::VoidShardsProgressView); }, 10))
      << "the call from the void of lot " << lot << " opens";
}

// A new player's one or two heroes: the list's frame ends under them and the block under them, and the
// first hero is drawn large in the height they leave, so that the panel does not stand half empty in
// either layout.
TEST_P(HeroesListPlay, ANewPlayersOneOrTwoHeroesEndTheListUnderThemAndTheFirstIsDrawnLargeBelow) {
  const float screen = static_cast<float>(Screen().y);
  auto expectShortList = [&](int listed, float pictureShare) {
    ASSERT_TRUE(Settled());
    platform::Node& view = ViewNode(model::ViewType::HeroesView);
    const platform::Rect panel = platform::RectTransform::Of(view).WorldBounds();
    auto* scroll = view.GetComponentInChildren<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const platform::Rect frame = platform::RectTransform::Of(scroll->OwnerNode()).WorldBounds();
    float rows = 0;
    int heroes = 0;
    for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItemBase>())
      if (cell->OwnerNode().ActiveInHierarchy()) {
        const platform::Rect row = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
        EXPECT_TRUE(frame.Contains(row.Center())) << "a hero stands in the list's frame";
        rows += row.height;
        ++heroes;
      }
    ASSERT_EQ(heroes, listed) << "the heroes of a new player's list";
    auto* bottom = view.GetComponentInChildren<features::heroes::AltarHeroesListUIItem>();
    ASSERT_NE(bottom, nullptr) << "the bottom block is in view under the heroes";
    rows += platform::RectTransform::Of(bottom->OwnerNode()).WorldBounds().height;
    // The block's captioned buttons (the altars, the gem, gilds, craft and loot) hold their captions.
    testing::ExpectTextsWithinTheirBoxes(bottom->OwnerNode(), "the heroes list's bottom block");
    // The frame holds the heroes and the block with no more than its border and the gaps to spare.
    EXPECT_LT(frame.height - rows, screen * 0.07F) << "the list's frame ends under its rows";
    auto* under = view.GetComponentInChildren<ui::PictureUnderList>();
    ASSERT_NE(under, nullptr) << "the list has a picture under it";
    ASSERT_TRUE(under->Shown()) << "the hiring hall is drawn under the short list";
    // The hall where heroes are hired, a scene of its own, where the first hero's portrait stood drawn
    // large under his own small one in the list.
    EXPECT_EQ(under->OwnerNode().GetComponentInChildren<features::heroes::HeroPortrait>(), nullptr)
        << "no hero's portrait fills the height";
    platform::Node* scene = testing::NodeNamed(view, "_heroPictureScene");
    ASSERT_TRUE(scene != nullptr && scene->GetComponent<platform::CanvasImage>() != nullptr);
    EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_heroes_hall");
    const platform::Rect picture = platform::RectTransform::Of(*scene).WorldBounds();
    EXPECT_LT(picture.Intersect(frame).height, 1.0F) << "the picture stands under the frame, clear of it";
    EXPECT_TRUE(panel.Contains(picture.Center())) << "the picture stands in the panel";
    EXPECT_GT(picture.height, screen * pictureShare) << "the hall is drawn large";
    EXPECT_GT((frame.height + picture.height) / panel.height, 0.75F)
        << "the list and the picture fill the panel";
  };
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  ASSERT_NO_FATAL_FAILURE(expectShortList(1, GetParam() ? 0.3F : 0.35F));
  Save(GetParam() ? "heroes_list_one_wide" : "heroes_list_one_tall");
  // The main hero hired, the next one is listed under him.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(5)));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  auto buy = Buttons(model::ViewType::HeroesView, "_buyButton");
  ASSERT_FALSE(buy.empty()) << "the main hero's hire button";
  Press(*buy.front());
  ASSERT_EQ(heroes->HeroLevel(HeroesUIMediator::MainHeroId), 1);
  ASSERT_NO_FATAL_FAILURE(expectShortList(2, GetParam() ? 0.18F : 0.25F));
  Save(GetParam() ? "heroes_list_two_wide" : "heroes_list_two_tall");
}

// Three heroes listed and then four: what the rows leave under the list's frame is either room for
// the first hero's picture, which shows there, or is taken by the rows, the frame reaching the panel's
// foot; no strip too short for the picture stands empty under the frame, and no picture but one
// clearly larger than the rows' own portraits stands there. Three heroes left 66 pixels under the wide list,
// and then a picture 66 pixels tall under rows that draw theirs 93 pixels tall; four about 160 under the tall
// one, and then a picture as tall as the rows' own, alone in the middle of that strip.
TEST_P(HeroesListPlay, AListOfThreeOrFourHeroesLeavesNoEmptyStripUnderItsFrame) {
  const float screen = static_cast<float>(Screen().y);
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  std::set<int> seen;
  // The gold of a few taps lists three heroes once the main one is hired; more gold lists a fourth.
  for (const int gold : {40, 200}) {
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(gold)));
    ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
    screens->OpenPanelByView(model::ViewType::HeroesView);
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
    WaitForList();
    platform::Node& view = ViewNode(model::ViewType::HeroesView);
    // The last hero listed is the one to hire next.
    auto buy = Buttons(model::ViewType::HeroesView, "_buyButton");
    ASSERT_FALSE(buy.empty()) << "the next hero's hire button";
    Press(*buy.back());
    ASSERT_TRUE(Settled());
    int listed = 0;
    for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItemBase>())
      if (cell->OwnerNode().ActiveInHierarchy()) ++listed;
    seen.insert(listed);
    SCOPED_TRACE(std::to_string(listed) + " heroes listed");
    auto* scroll = view.GetComponentInChildren<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const platform::Rect frame = platform::RectTransform::Of(scroll->OwnerNode()).WorldBounds();
    auto* under = view.GetComponentInChildren<ui::PictureUnderList>();
    ASSERT_NE(under, nullptr) << "the list has a picture under it";
    const platform::Rect place = platform::RectTransform::Of(under->OwnerNode()).WorldBounds();
    const float spare = frame.y - place.y;
    if (under->Shown()) {
      platform::Node* hall = testing::NodeNamed(view, "_heroPictureScene");
      ASSERT_NE(hall, nullptr);
      const platform::Rect picture = platform::RectTransform::Of(*hall).WorldBounds();
      EXPECT_GT(picture.height, screen * 0.07F) << "the hall drawn under the list is drawn large";
      // Across the wide screen the rows are drawn larger than the panel: the picture is no smaller
      // than they draw their heroes, where it was a small box under three of them.
      float row = 0;
      for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItemBase>())
        if (cell->OwnerNode().ActiveInHierarchy())
          if (auto* drawn = cell->OwnerNode().GetComponentInChildren<features::heroes::HeroPortrait>())
            row = std::max(row, platform::RectTransform::Of(drawn->OwnerNode()).WorldBounds().height);
      // A picture no larger than the rows' own stood as a small box alone in its strip, the first
      // hero shown twice at one size: drawn there, it is half again as tall as the rows' at the least.
      EXPECT_GE(picture.height, 1.5F * row)
          << "the hall under the list is drawn no larger than its rows draw their heroes, " << row << " px";
      EXPECT_LT(picture.Intersect(frame).height, 1.0F) << "the picture stands under the frame, clear of it";
    } else {
      EXPECT_LT(spare, screen * 0.02F)
          << "an empty strip of " << spare << " px stands under the list's frame";
      auto* bottom = view.GetComponentInChildren<features::heroes::AltarHeroesListUIItem>();
      ASSERT_NE(bottom, nullptr) << "the bottom block is in view under the heroes";
      const platform::Rect block = platform::RectTransform::Of(bottom->OwnerNode()).WorldBounds();
      EXPECT_LT(block.y - frame.y, screen * 0.03F) << "the rows reach the frame's foot";
      // The block grown to the frame's foot fills the height it was given: no band stands over its
      // heading or between its heading, altars and buttons, where three wide heroes left about 50 pixels
      // over each.
      std::vector<std::pair<std::string, platform::Rect>> parts;
      auto part = [&](const std::string& what, platform::Node* node) {
        if (node != nullptr && node->ActiveInHierarchy())
          parts.emplace_back(what, platform::RectTransform::Of(*node).WorldBounds());
      };
      part("the heading", bottom->_altarText ? &bottom->_altarText->OwnerNode() : nullptr);
      part("the altar's picture", bottom->_altarPicture.Get());
      part("the altars", bottom->_altar0 ? &bottom->_altar0->OwnerNode() : nullptr);
      part("the buttons", bottom->_infGemButton ? &bottom->_infGemButton->OwnerNode() : nullptr);
      ASSERT_GE(parts.size(), 3U) << "the heading, the altars and the buttons";
      float over = block.Top();
      std::string above = "the block's top";
      for (const auto& [what, rect] : parts) {
        EXPECT_LT(over - rect.Top(), screen * 0.03F)
            << "a band of " << over - rect.Top() << " px stands between " << above << " and " << what;
        over = rect.y;
        above = what;
      }
    }
    Save(std::string(GetParam() ? "heroes_list_wide_" : "heroes_list_tall_") + std::to_string(listed));
  }
  EXPECT_TRUE(seen.contains(3) && seen.contains(4))
      << "three heroes listed and then four, where " << ::testing::PrintToString(seen) << " were";
}

// The infinity gem's totems are drawn three a line across the wide screen's small side panel, large
// enough for their names to read, and as many as fit a line on the tall one.
TEST_P(HeroesListPlay, TheGemsTotemsAreDrawnAcrossTheirFrameInBothLayouts) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  // The gem opens past level 3999.
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(4000));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  Press(BottomButton("_infGemButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::InfinityGemView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& view = ViewNode(model::ViewType::InfinityGemView);
  std::vector<platform::Rect> totems;
  for (auto* totem : view.GetComponentsInChildren<features::heroes::InfinityGemTotemItem>()) {
    totems.push_back(platform::RectTransform::Of(totem->OwnerNode()).WorldBounds());
    // A totem's bar says how full it is, as its details panel does: a new player's are empty.
    auto* filled = totem->_filled.Get();
    ASSERT_NE(filled, nullptr) << "the totem's bar has its caption";
    EXPECT_EQ(filled->Text(), "Filled: 0%");
    auto* bar = totem->_fill.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(platform::RectTransform::Of(filled->OwnerNode())
                    .WorldBounds()
                    .Contains(platform::RectTransform::Of(bar->OwnerNode()).WorldBounds().Center()))
        << "the caption stands on its bar";
  }
  ASSERT_GE(totems.size(), 3U) << "the totems of the heroes that grow the gem";
  auto* grid = view.GetComponentInChildren<platform::GridLayout>();
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->OwnerNode().Parent(), nullptr);
  const platform::Rect frame = platform::RectTransform::Of(*grid->OwnerNode().Parent()).WorldBounds();
  std::vector<float> columns;
  for (const platform::Rect& totem : totems) {
    EXPECT_GE(totem.x, frame.x);
    EXPECT_LE(totem.Right(), frame.Right());
    EXPECT_GT(totem.width / frame.width, GetParam() ? 0.27F : 0.2F) << "a totem's share of the frame's width";
    if (std::none_of(columns.begin(), columns.end(), [&](float x) { return std::abs(x - totem.x) < 2; }))
      columns.push_back(totem.x);
  }
  EXPECT_EQ(columns.size(), GetParam() ? 3U : 4U) << "totems a line";
  {
    // The lines stand in the frame's middle, where they stood at its left with a bare strip at its right.
    float left = frame.Right(), right = frame.x;
    for (const platform::Rect& totem : totems) {
      left = std::min(left, totem.x);
      right = std::max(right, totem.Right());
    }
    EXPECT_NEAR(left - frame.x, frame.Right() - right, 4.0F)
        << "the totems' lines are centred in their frame";
  }
  {
    // With no hero carrying the gem, the gem itself stands in its carrier's place, where it was bare.
    platform::Node* mark = testing::NodeNamed(view, "_noCarrier");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->ActiveInHierarchy()) << "the carrier's place shows the gem";
    platform::Node* portrait = testing::NodeNamed(view, "_portrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_FALSE(portrait->ActiveInHierarchy()) << "and no hero's portrait";
  }
  // The frame ends under the totems' last line, and the totems' shrine, the gem's setting on its altar,
  // stands in the height they leave, where the gem's own icon was drawn large to fill it.
  float low = frame.Top(), high = frame.y;
  for (const platform::Rect& totem : totems) {
    low = std::min(low, totem.y);
    high = std::max(high, totem.Top());
  }
  const float screen = static_cast<float>(Screen().y);
  EXPECT_LT(frame.height - (high - low), screen * 0.05F) << "the totems' frame ends under their lines";
  auto* under = view.GetComponentInChildren<ui::PictureUnderList>();
  ASSERT_NE(under, nullptr) << "the totems have a picture under them";
  ASSERT_TRUE(under->Shown()) << "the shrine is drawn under the totems";
  platform::Rect picture;
  for (auto* image : under->OwnerNode().GetComponentsInChildren<platform::CanvasImage>())
    if (image->SpriteName() == "under_totem_shrine")
      picture = platform::RectTransform::Of(image->OwnerNode()).WorldBounds();
  ASSERT_FALSE(picture.Empty()) << "the totems' shrine";
  EXPECT_LT(picture.Intersect(frame).height, 1.0F) << "the shrine stands under the frame, clear of it";
  EXPECT_GT(picture.height, screen * 0.2F) << "the shrine fills the height";
  Save(GetParam() ? "infinity_gem_wide" : "infinity_gem_tall");
}

// A hero expanded from the list, and the craft screen its altar opens, stand in the side panel's place
// in the wide layout, with the fight going on beside them and taking its taps; on the tall screen they
// stand over the game in the middle. The craft's grid of a new player does not stand empty over the page.
TEST_P(HeroesListPlay, TheExpandedHeroAndTheCraftStandInThePanelsPlaceBesideTheFightInTheWideLayout) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(200)));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  screens->OpenPanelByView(model::ViewType::HeroesView);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  const std::int32_t hero = HireADamageHero();
  ASSERT_NE(hero, 0);
  const platform::Rect panel =
      platform::RectTransform::Of(ViewNode(model::ViewType::HeroesView)).WorldBounds();
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  // A tap halfway between the screen's column and the screen's right edge lands on the scene's own
  // button, not on the screen.
  auto sceneTakesTheTap = [&](platform::Node& view, const platform::Rect& column) {
    const platform::Rect screen = bounds(view);
    const glm::vec2 point{(column.Right() + screen.Right()) / 2, screen.Center().y};
    bool scene = false;
    for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent()) {
      if (hit == &view) return false;
      if (hit->GetComponent<ui::InvisibleButton>() != nullptr) scene = true;
    }
    return scene;
  };
  // The side panel's fold arrow of the wide HUD.
  auto arrow = [&]() -> gui::ActionButton* {
    platform::Node* node = testing::NodeNamed(ViewNode(model::ViewType::GameHUDView), "_hideLeftPanelButton");
    return node != nullptr ? node->GetComponent<gui::ActionButton>() : nullptr;
  };
  auto expectPlaced = [&](platform::Node& view, const platform::Rect& column, const char* what) {
    const platform::Rect screen = bounds(view);
    if (wide) {
      EXPECT_NEAR(column.x, panel.x, 2) << what << ": in the heroes list's place";
      EXPECT_NEAR(column.Right(), panel.Right(), 2) << what << ": in the heroes list's place";
      EXPECT_LT(column.Right(), screen.x + screen.width * 0.4F) << what << ": the fight beside it";
    } else {
      EXPECT_NEAR(column.Center().x, screen.Center().x, 2) << what << ": in the middle";
    }
    EXPECT_EQ(sceneTakesTheTap(view, column), wide) << what;
  };

  ASSERT_NO_FATAL_FAILURE(ExpandHero(hero));
  ASSERT_TRUE(Settled());
  {
    platform::Node& view = ViewNode(model::ViewType::HeroExpandedView);
    platform::Node& close = One(model::ViewType::HeroExpandedView, "_closeButton").OwnerNode();
    ASSERT_NE(close.Parent(), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectPlaced(view, bounds(*close.Parent()), "the expanded hero"));
    if (wide) {
      // The side panel's fold arrow beside him rests: a tap on it leaves the heroes list under him.
      ASSERT_NE(arrow(), nullptr);
      EXPECT_FALSE(arrow()->Interactable()) << "the fold arrow takes taps beside the expanded hero";
      ASSERT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Visible);
      game->Host().Tap(bounds(arrow()->OwnerNode()).Center());
      ASSERT_TRUE(Settled());
      EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Visible)
          << "the panel folded from under the expanded hero";
      EXPECT_TRUE(ViewActive(model::ViewType::HeroExpandedView));
      // The tab column beside him keeps the heroes' tab lit: his page is theirs.
      EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "_heroesTab");
    }
    Save(wide ? "hero_expanded_wide" : "hero_expanded_tall");
    // Across the wide screen he is drawn a fifth larger in the panel's place, his damage's share caption
    // on a line of its own under its figure, every text at the wide column's sizes.
    if (wide)
      testing::ExpectReadAtTheWideColumnSize(ViewNode(model::ViewType::HeroExpandedView),
                                             "the expanded hero");
    // His abilities still locked show their locks beside their names and texts, none over them.
    EXPECT_GT(testing::ExpectNoMarkOverText(game->Host(), ViewNode(model::ViewType::HeroExpandedView),
                                            "the expanded hero"),
              0);
    Press(One(model::ViewType::HeroExpandedView, "_closeButton"));
  }
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::HeroesView); }, 10));
  WaitForList();
  if (wide) {
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(arrow() != nullptr && arrow()->Interactable()) << "the fold arrow takes taps again";
  }
  Press(BottomButton("_craftButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::CraftView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& craft = ViewNode(model::ViewType::CraftView);
  // The craft page's column stands in the screen's frame, two levels under it.
  std::function<platform::Node*(platform::Node&)> named = [&](platform::Node& node) -> platform::Node* {
    if (node.Name() == "_craftRoot") return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (platform::Node* found = named(node.Child(i))) return found;
    return nullptr;
  };
  platform::Node* root = named(craft);
  ASSERT_TRUE(root != nullptr && root->Parent() != nullptr && root->Parent()->Parent() != nullptr);
  ASSERT_NO_FATAL_FAILURE(expectPlaced(craft, bounds(*root->Parent()->Parent()), "the craft screen"));
  if (wide) {
    EXPECT_FALSE(arrow() != nullptr && arrow()->Interactable())
        << "the fold arrow takes taps beside the craft";
    // The craft of the heroes' altar stands in their place: the tab column beside it lights theirs, and
    // shows it lit, where the craft's ground laid over the column too drew it out nearly black.
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "_heroesTab");
    if (platform::testing::SharedWindow()) {
      platform::Node* lit = testing::NodeNamed(UiRoot(), "_heroesTab");
      platform::Node* dark = testing::NodeNamed(UiRoot(), "_achievementsTab");
      ASSERT_TRUE(lit != nullptr && dark != nullptr);
      const platform::Image frame = Drawn();
      const double litLight = testing::LightOf(frame, bounds(*lit));
      const double darkLight = testing::LightOf(frame, bounds(*dark));
      EXPECT_GT(darkLight, 40) << "the tab column is drawn out dark beside the craft";
      EXPECT_GT(litLight, darkLight + 5) << "the lit tab shows beside the craft";
    }
  }
  // A page's list `name` with nothing in it keeps its whole frame and says why there, under a picture of
  // its own over most of the place `place`, as every empty list does, where its line stood in a short
  // frame over the pot's cauldron.
  auto expectItSaysWhy = [&](platform::Node& page, const std::string& name, const std::string& place,
                             const std::string& line, const std::string& what) {
    platform::Node* picture = page.Find(name + "Place/" + name + "Picture");
    ASSERT_TRUE(page.Find(name) != nullptr && picture != nullptr) << what;
    EXPECT_FALSE(picture->ActiveInHierarchy()) << "no cauldron under " << what;
    ASSERT_NO_FATAL_FAILURE(testing::ExpectAnEmptyListFilled(page, place, "_emptyPicture", line)) << what;
  };
  // A new player has nothing for the pot.
  testing::ExpectItSays(*root, "Nothing here can go into the pot.", "the pot's empty grid");
  ASSERT_NO_FATAL_FAILURE(expectItSaysWhy(*root, "_grid", "_grid", "_listEmptyRoot", "the grid"));
  Save(wide ? "craft_wide" : "craft_tall");
  {
    // The pot's six places, none filled yet, read as places to fill, where they stood as dark boxes.
    platform::Node* slots = testing::NodeNamed(craft, "_slots");
    ASSERT_NE(slots, nullptr);
    int open = 0;
    for (auto* slot : slots->GetComponentsInChildren<features::loot::CraftLootUIItem>()) {
      if (!slot->OwnerNode().ActiveInHierarchy()) continue;
      platform::Node* place = testing::NodeNamed(slot->OwnerNode(), "_openPlace");
      ASSERT_NE(place, nullptr);
      EXPECT_TRUE(place->ActiveInHierarchy()) << "an empty place of the pot stands as a dark box";
      open += place->ActiveInHierarchy();
    }
    EXPECT_EQ(open, 6) << "the pot's six places";
  }

  // Nor does the catalysts' list.
  Press(One(craft, "_catalyst"));
  platform::Node* catalysts = testing::NodeNamed(craft, "_catalystView");
  ASSERT_NE(catalysts, nullptr);
  ASSERT_TRUE(Await([&] { return catalysts->ActiveInHierarchy(); }, 10));
  ASSERT_TRUE(Settled());
  testing::ExpectItSays(*catalysts, "You hold no catalysts. Craft some from their recipes.", "no catalyst");
  ASSERT_NO_FATAL_FAILURE(
      expectItSaysWhy(*catalysts, "_list", "_list", "_listEmptyRoot", "the catalysts' list"));
  Save(wide ? "craft_catalysts_wide" : "craft_catalysts_tall");

  // Nor is any recipe known: the list says so under the row that tells where more are found.
  Press(Pictured(craft, "mark_back"));
  ASSERT_TRUE(Settled());
  Press(One(craft, "_recipeButton"));
  platform::Node* recipes = testing::NodeNamed(craft, "_recipeView");
  ASSERT_NE(recipes, nullptr);
  ASSERT_TRUE(Await([&] { return recipes->ActiveInHierarchy(); }, 10)) << "the recipes";
  ASSERT_TRUE(Settled());
  testing::ExpectItSays(*recipes, "No recipes here yet. Mix loot in the pot to discover some.", "no recipe");
  ASSERT_NO_FATAL_FAILURE(expectItSaysWhy(*recipes, "_list", "_listEmptyRoot", "_emptyText", "the recipes"));
  Save(wide ? "craft_recipes_wide" : "craft_recipes_tall");
}

// The counters over the heroes list, the gilded heroes and the artifacts show what they count by the
// picture its items show everywhere, hearts by the heart and green shards by the green shard, where a
// red gem stood for the hearts and the same gem tinted for the shards; over the heroes list and the
// artifacts each is named under it, as the top bar's counters are, where four bare figures stood.
TEST_P(HeroesListPlay, TheCountersOverTheHeroesPagesShowTheirItemsOwnPicturesAndNames) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  auto* lootConfig = container->Resolve<config::ILootConfig>();
  auto* describer = container->Resolve<model::ILootDescriber>();
  auto pictureOf = [&](config::LootType type) {
    auto item = describer->GetLootUIItemData((*lootConfig)[type], generic::Quad(1), true);
    return item ? item->Icon : std::string("<none>");
  };
  using config::LootType;
  struct Counter {
    const char* label;
    LootType counts;
    const char* name = nullptr;  // the caption under it, where it has one
  };
  struct Page {
    model::ViewType view;
    std::vector<Counter> counters;
  };
  const Page pages[] = {
      {model::ViewType::HeroesView,
       {{"_activeSouls", LootType::Soul, "Souls"},
        {"_inactiveSouls", LootType::InactiveSoul, "Dormant Souls"},
        {"_hearts", LootType::Heart, "Hearts"},
        {"_shards", LootType::GreenShard, "Green Shards"}}},
      {model::ViewType::GildedHeroesView,
       {{"_activeHeroSouls", LootType::Soul},
        {"_hearts", LootType::Heart},
        {"_shards", LootType::GreenShard}}},
      {model::ViewType::ArtifactsView,
       {{"_activeSoulsText", LootType::Soul, "Souls"},
        {"_inactiveSoulsText", LootType::InactiveSoul, "Dormant Souls"},
        {"_heartsText", LootType::Heart, "Hearts"},
        {"_shardsText", LootType::GreenShard, "Green Shards"}}},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(generic::EnumToString(page.view));
    screens->OpenPanelByView(page.view, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(page.view); }, 10));
    ASSERT_TRUE(Settled());
    for (const Counter& counter : page.counters) {
      platform::Node* label = testing::NodeNamed(ViewNode(page.view), counter.label);
      ASSERT_TRUE(label != nullptr && label->Parent() != nullptr) << counter.label;
      platform::Node& row = *label->Parent();
      std::size_t index = 0;
      while (index < row.ChildCount() && &row.Child(index) != label) ++index;
      ASSERT_GT(index, 0U) << counter.label;
      auto* picture = row.Child(index - 1).GetComponent<platform::CanvasImage>();
      ASSERT_NE(picture, nullptr) << counter.label << " has no picture before it";
      EXPECT_EQ(picture->SpriteName(), pictureOf(counter.counts)) << counter.label;
      EXPECT_EQ(picture->GetColor(), platform::Color(1, 1, 1, 1)) << counter.label << " is a tinted picture";
      if (counter.name != nullptr)
        EXPECT_TRUE(testing::CaptionedUnder(ViewNode(page.view), counter.name, *label))
            << counter.label << " is not named \"" << counter.name << "\" under it";
    }
    if (page.view != model::ViewType::GildedHeroesView)
      Save(std::string("counters_") + generic::EnumToString(page.view) + (GetParam() ? "_wide" : "_tall"));
  }
}

// The gild point that a level past the hundredth gives goes to a hero on its own: a dialog over the game
// tells which hero and his new rank, in the middle of the screen in both layouts and as tall as the
// portrait and the line it shows, and the hero keeps the rank.
TEST_P(HeroesListPlay, AHeroGildedByTheGildPointOfALevelIsToldSoInADialog) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  // Level 110 gives a gild point; the run begins just before it, with strong heroes to clear it.
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(108));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(108));
  for (std::int32_t hero = 24; hero <= 34; ++hero) ASSERT_NO_FATAL_FAILURE(HireOnServer(hero, 800, 3));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  auto dialog = [&] { return dynamic_cast<features::heroes::GildedHeroUIPopup*>(popups->OpenedPopup()); };
  // Whatever else the way shows (a level's pack) is put away as a player would.
  ASSERT_TRUE(PlayOnUntil([&] { return dialog() != nullptr; }, 15000))
      << "no gild by level " << container->Resolve<model::IProgressProfile>()->MaxReachedLevel();
  features::heroes::GildedHeroUIPopup* shown = dialog();
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "gilded_hero_dialog_wide" : "gilded_hero_dialog_tall");
  std::int32_t gilded = 0;
  for (std::int32_t hero = 24; hero <= 34; ++hero)
    if (heroes->HeroGild(hero) == 1) gilded = hero;
  ASSERT_NE(gilded, 0) << "one of the heroes took the point";
  const std::string name =
      localization::Localization::Shared().Get(heroesConfig->GetHeroEntry(gilded)->NameID);
  const std::string told(shown->_text->Text());
  EXPECT_NE(told.find(name), std::string::npos) << told;
  EXPECT_NE(told.find("rank 1 of 4"), std::string::npos) << told;
  ASSERT_TRUE(shown->_portrait && shown->_portrait->OwnerNode().ActiveInHierarchy()) << "his portrait";

  platform::Node& ok = shown->_okButton->OwnerNode();
  platform::Node* box = ok.Parent() != nullptr ? ok.Parent()->Parent() : nullptr;
  ASSERT_TRUE(box != nullptr && box->ChildCount() >= 5);
  const platform::Rect place = platform::RectTransform::Of(*box).WorldBounds();
  EXPECT_NEAR(place.Center().x, static_cast<float>(Screen().x) / 2, 2) << "in the middle of the screen";
  EXPECT_NEAR(place.Center().y, static_cast<float>(Screen().y) / 2, 2) << "in the middle of the screen";
  testing::ExpectTheDialogAsTallAsItShows(*box, box->Child(1), {&box->Child(2), &shown->_text->OwnerNode()},
                                          *ok.Parent(), "the gilded hero's dialog");
  // Across the wide screen it is drawn at the wide dialogs' scale, where the tall dialog stood shrunk.
  if (GetParam()) testing::ExpectReadAtTheWideDialogSize(*box, "the gilded hero's dialog");
  PlaySession::Press(*shown->_okButton);
  ASSERT_TRUE(Await([&] { return dialog() == nullptr; }, 5)) << "the dialog closes";
  EXPECT_EQ(heroes->HeroGild(gilded), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HeroesLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });
INSTANTIATE_TEST_SUITE_P(Layouts, HeroesListPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
