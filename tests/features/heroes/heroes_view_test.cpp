#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/bank/bank_entries.h"
#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "core/support/shipped_game_data.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/heroes_avatar_manager.h"
#include "features/heroes/heroes_ui_view.h"
#include "features/heroes/install.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"
#include "portrait_frames.h"
#include "ui/screens/widgets/hero_animated_avatar.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using ui::testing::UiFixture;

// Drives the real heroes view with made-up records, so that the list can be checked and looked at
// without the hero rules behind it.
class StubMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<HeroesUIView*>(ui::MediatorCore::ViewOf(initParams));
    if (!view) return;
    view->ItemDataFunc = [this](std::int32_t id) { return Record(id); };
    view->GridItemDataFunc = [this](std::int32_t id) {
      return GridItemData{Entry(id),
                          HeroFrameData{testing::PortraitFrame(id % 6), id % 6, false, false, id % 4}, false};
    };
    view->SetCallbacks(
        {{100, 90, 0}, {300, 250, 1}, {700, 600, 2}, {1500, 1300, 3}},
        [this](std::int32_t id) { expanded.push_back(id); }, [] { return model::DiscordHeroState::Unlinked; },
        [] { return false; });
    view->SetMultiplierButtonState("x10");
    view->SetCurrentFilter("All");
    view->SetActiveHeroSoulsText("👻 1,250");
    view->SetInactiveSoulsText("🌫️ 40");
    view->SetHeartsText("❤️ 12");
    view->SetShardsText("💠 3");
    view->SetPageButtonState(HeroesViewPage::Base);
    view->UpdateHeroes(ordinary, hidden, true);
    view->OnNewMaxLvlReached(320);
  }
  void Remove() override { view = nullptr; }

  std::shared_ptr<const config::HeroConfigEntry> Entry(std::int32_t id) const {
    auto entry = std::make_shared<config::HeroConfigEntry>();
    entry->ID = id;
    entry->NameID = "HERO_" + std::to_string(id);
    entry->Type = id == 1 ? config::HeroType::ClickDamage : config::HeroType::DPS;
    return entry;
  }

  std::shared_ptr<HeroUIItemData> Record(std::int32_t id) {
    ++built;
    auto data = std::make_shared<HeroUIItemData>();
    data->HeroInfo = std::make_shared<model::HeroInfo>(Entry(id));
    auto& info = *data->HeroInfo;
    info.CurrentLevel = id == 7 ? 0 : 10 * id;
    info.IsUpgradable = info.CurrentLevel > 0;
    info.CurrentMainStat = id == 3 ? generic::Quad(0) : generic::Quad(1234.0 * id);
    info.CostForUpgrade = {1, generic::Quad(50.0 * id)};
    info.CanBuy = id % 2 == 1;
    info.ShardsInfo.IsCompleted = id != 6;
    info.ShardsInfo.CurrentShardsCount = 3;
    info.ShardsInfo.TotalShardsCount = 10;
    info.IsDisabled = id == 5;
    data->PriceValue = info.CostForUpgrade.second;
    data->FrameData = HeroFrameData{testing::PortraitFrame(id % 6), id % 6, false, false, id % 4};
    // Hero 9 has learned all three of its abilities; the others one of two.
    info.AbilityInfos = std::make_shared<std::vector<model::HeroAbilityInfo>>(id == 9 ? 3 : 2);
    for (std::size_t i = 0; i < info.AbilityInfos->size(); ++i) {
      auto& ability = (*info.AbilityInfos)[i];
      ability.IconID = "hab_" + std::to_string(i + 1);
      ability.LevelRequirement = 10 + 15 * static_cast<std::int32_t>(i);
      ability.IsUnlocked = id == 9 || i == 0;
    }
    if (starsPage) {
      // The stars page: the next star asks for two items, the first of them owned.
      data->IsStarsPage = true;
      info.HasStarsUpgrade = true;
      for (const char* icon : {"loot_mat_5", "loot_mat_10"}) {
        auto item = std::make_shared<model::LootUIItemData>();
        item->Icon = icon;
        data->StarsUpgrades.emplace_back(item, data->StarsUpgrades.empty());
      }
    }
    if (id == voidShardsHero) {
      // Sold by the bank for 120 void shards, of which the player holds 30.
      auto lot = std::make_shared<config::BankEntry>();
      lot->Id = 700;
      lot->PriceAmount = 120;
      info.IsUpgradable = false;
      info.VoidShardsInfo = model::HeroVoidShardsInfo{id, 30, lot};
      data->VoidShardsInfoHandler = [this](const model::HeroVoidShardsInfo& shards) {
        voidShardsTaps.push_back(shards.BankItemEntry ? shards.BankItemEntry->Id : 0);
      };
    }
    data->BuyButtonHandler = [this](model::HeroInfo& hero) { bought.push_back(hero.ID()); };
    data->ExpandButtonHandler = [this](std::int32_t hero) { expanded.push_back(hero); };
    return data;
  }

  HeroesUIView* view = nullptr;
  std::vector<std::int32_t> ordinary{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::optional<std::vector<std::int32_t>> hidden = std::vector<std::int32_t>{20, 21, 22, 23, 24};
  std::vector<std::int32_t> bought, expanded, voidShardsTaps;
  int built = 0;
  bool starsPage = false;
  std::int32_t voidShardsHero = 0;
};

class HeroesViewTest : public ::testing::TestWithParam<bool> {
 protected:
  HeroesViewTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    ui.map.Add(model::ViewType::HeroesView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
    ui.Open(model::ViewType::HeroesView);
    ui.Frames(3);
    ASSERT_NE(mediator.view, nullptr);
  }

  template <class Cell>
  std::vector<Cell*> Cells() {
    std::vector<Cell*> cells;
    mediator.view->_list->ForEachActiveCell([&](platform::RecyclingCell& cell) {
      if (auto* c = dynamic_cast<Cell*>(&cell)) cells.push_back(c);
    });
    return cells;
  }

  UiFixture ui;
  StubMediator mediator;
};

TEST_P(HeroesViewTest, ListsRowsOfHiddenHeroesThenTheHeroesEachInItsCell) {
  const auto& entries = mediator.view->Entries().Entries;
  ASSERT_EQ(entries.size(), 2U + 9U + 2U);
  EXPECT_EQ(entries[0].Type, ElementType::Row);
  EXPECT_EQ(entries.back().Type, ElementType::Bottom);
  auto normal = Cells<HeroNormalUIItem>();
  auto full = Cells<HeroUIItem>();
  ASSERT_FALSE(normal.empty());
  // The dead hero and the hero still collecting shards take the full cell.
  for (auto* cell : full) {
    const std::int32_t id = cell->Data()->HeroInfo->ID();
    EXPECT_TRUE(id == 5 || id == 6) << id;
    EXPECT_EQ(cell->Shown(), id == 5 ? HeroUIItem::State::Dead : HeroUIItem::State::Shards);
    // The fallen hero's portrait wears the dead look, greyed with its mark; the other keeps its colour.
    HeroPortrait* portrait = cell->OwnerNode().GetComponentInChildren<HeroPortrait>();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->_disabled->OwnerNode().ActiveSelf(), id == 5) << id;
    EXPECT_EQ(portrait->_dim->OwnerNode().ActiveSelf(), id == 5) << id;
    // A revived hero's portrait loses the look at once; one greyed for another reason stays grey.
    if (id == 5) {
      portrait->SetDisabled(false);
      EXPECT_FALSE(portrait->_disabled->OwnerNode().ActiveSelf());
      EXPECT_FALSE(portrait->_dim->OwnerNode().ActiveSelf());
    } else {
      portrait->SetDesaturated(true);
      portrait->SetDisabled(false);
      EXPECT_TRUE(portrait->_dim->OwnerNode().ActiveSelf());
    }
  }
  // Records are built once per hero in view, not per refresh.
  const int built = mediator.built;
  mediator.view->RefreshHeroPrices(generic::Quad(1e9));
  ui.Frames(2);
  EXPECT_EQ(mediator.built, built);
}

TEST_P(HeroesViewTest, EveryTextOfTheCellsIsInTheFonts) {
  ui.Frames(2);
  int labels = 0;
  for (auto* label : mediator.view->OwnerNode().GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy() || std::string(label->Text()).empty()) continue;
    ++labels;
    for (const platform::PlacedGlyph& g : label->Layout().Glyphs())
      EXPECT_NE(g.glyph, 0u) << "no glyph in \"" << label->Text() << "\" at byte " << g.byte;
  }
  EXPECT_GT(labels, 0);
}

TEST_P(HeroesViewTest, AFirstDamageOfZeroIsWritten) {
  mediator.view->ScrollToHeroID(3, 0);
  ui.Frames(2);
  for (auto* cell : Cells<HeroNormalUIItem>()) {
    if (cell->Data()->HeroInfo->ID() != 3) continue;
    EXPECT_EQ(std::string(cell->_damage->Text()), "0");
    return;
  }
  FAIL() << "hero 3 is not in view";
}

TEST_P(HeroesViewTest, ACellShowsTheAbilitiesLearnedThenTheNextOneWithTheLevelThatUnlocksIt) {
  auto shown = [](HeroNormalUIItem& cell) {
    std::string icons;
    for (auto& icon : cell._abilityIcons)
      if (icon->OwnerNode().ActiveSelf()) icons += icon->_image->SpriteName() + " ";
    auto& next = *cell._nextAbilityIcon;
    if (next.OwnerNode().ActiveSelf())
      icons += "then " + next._image->SpriteName() + " at " + std::string(next._level->Text());
    return icons;
  };
  std::map<std::int32_t, std::string> seen;
  for (std::int32_t hero : {2, 9}) {
    mediator.view->ScrollToHeroID(hero, 0);
    ui.Frames(2);
    for (auto* cell : Cells<HeroNormalUIItem>())
      if (cell->Data()->HeroInfo->ID() == hero) seen[hero] = shown(*cell);
  }
  EXPECT_EQ(seen[2], "hab_1 then hab_2 at Lv 25") << "the unlocking level reads as a level";
  EXPECT_EQ(seen[9], "hab_1 hab_2 hab_3 ");
}

TEST_P(HeroesViewTest, TheBuyAndExpandButtonsReachTheRecordsHandlers) {
  for (auto* cell : Cells<HeroNormalUIItem>()) {
    const std::int32_t id = cell->Data()->HeroInfo->ID();
    if (id != 1) continue;
    cell->_buyButton->Press();
    cell->_expandButton->Press();
    EXPECT_EQ(mediator.bought, std::vector<std::int32_t>{1});
    EXPECT_EQ(mediator.expanded, std::vector<std::int32_t>{1});
    return;
  }
  FAIL() << "hero 1 is not in view";
}

// A hero that the bank sells for void shards shows the shards held against his lot's price on a bar, in
// the void's colour, and a button that reaches the record's handler with his lot, where his row showed his
// name alone.
TEST_P(HeroesViewTest, AHeroSoldForVoidShardsShowsTheShardsAgainstHisPriceAndLeadsToHisLot) {
  // Hero 6, still collecting shards, is sold for void shards too: the void shards come first.
  mediator.voidShardsHero = 6;
  mediator.view->UpdateListHero(mediator.Record(6));
  mediator.view->ScrollToHeroID(6, 0);
  ui.Frames(2);
  HeroUIItem* shown = nullptr;
  for (HeroUIItem* cell : Cells<HeroUIItem>())
    if (cell->Data()->HeroInfo->ID() == 6) shown = cell;
  ASSERT_NE(shown, nullptr) << "the hero takes the full cell";
  const auto normal = Cells<HeroNormalUIItem>();
  ASSERT_FALSE(normal.empty());
  const platform::Color common = normal.front()->_name->GetColor();
  EXPECT_EQ(shown->Shown(), HeroUIItem::State::VoidShards);
  ASSERT_TRUE(shown->_voidShardsRoot->ActiveInHierarchy());
  EXPECT_FALSE(shown->_shardsRoot->ActiveSelf());
  EXPECT_TRUE(std::string(shown->_voidShardsProgress->Text()).starts_with("30/120 "))
      << shown->_voidShardsProgress->Text();
  EXPECT_FLOAT_EQ(shown->_voidShardsFill->FillAmount(), 0.25F);
  EXPECT_NE(shown->_name->GetColor(), common) << "the name takes the void's colour";
  ASSERT_TRUE(shown->_voidShardsButton->OwnerNode().ActiveInHierarchy());
  shown->_voidShardsButton->Press();
  EXPECT_EQ(mediator.voidShardsTaps, std::vector<std::int32_t>{700});

  // Once his lot is gone the same cell shows his shards, in the common colour and without the button.
  mediator.voidShardsHero = 0;
  mediator.view->UpdateListHero(mediator.Record(6));
  ui.Frames(2);
  ASSERT_EQ(shown->Data()->HeroInfo->ID(), 6);
  EXPECT_EQ(shown->Shown(), HeroUIItem::State::Shards);
  EXPECT_FALSE(shown->_voidShardsRoot->ActiveSelf());
  EXPECT_FALSE(shown->_voidShardsButton->OwnerNode().ActiveSelf());
  EXPECT_EQ(shown->_name->GetColor(), common);
}

TEST_P(HeroesViewTest, AnUpdateThatChangesOnlyValuesKeepsTheListWhereItWas) {
  auto* list = mediator.view->_list.Get();
  list->SetScrollPosition(200);
  ui.Frames(1);
  const float before = list->ScrollPosition();
  mediator.view->UpdateHeroes(mediator.ordinary, mediator.hidden, true);
  ui.Frames(1);
  EXPECT_EQ(list->ScrollPosition(), before);
  mediator.view->ScrollToHeroID(0, 0);
  mediator.view->ScrollToHeroID(-4, 0);
  mediator.view->ScrollToHeroID(999, 0);
  EXPECT_EQ(list->ScrollPosition(), before);
  mediator.view->ScrollToHeroID(22, 0);  // a hidden hero scrolls to its row
  EXPECT_EQ(list->ScrollPosition(), 0);
}

TEST_P(HeroesViewTest, MoreAltarsThanWidgetsShowWhatFitsAndReportTheTappedAltar) {
  std::vector<std::int32_t> tapped;
  struct Listener : generic::Tracked {
    std::vector<std::int32_t>* tapped;
    void On(std::int32_t index) { tapped->push_back(index); }
  } listener;
  listener.tapped = &tapped;
  mediator.view->AltarButtonClicked.Please(true, &listener, &Listener::On);
  auto* list = mediator.view->_list.Get();
  list->JumpToIndex(list->NumberOfCells() - 1);
  ui.Frames(2);
  auto bottom = Cells<AltarHeroesListUIItem>();
  ASSERT_EQ(bottom.size(), 1U);
  // Four altars, three widgets: the three first show; the fourth is not written past the end.
  EXPECT_TRUE(bottom[0]->_altar2->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(bottom[0]->_altar0->Interactable());   // level 100, reached 320
  EXPECT_FALSE(bottom[0]->_altar2->Interactable());  // level 700
  // A reached altar is named by its level; one still locked tells where it opens, not a bare level.
  auto caption = [](platform::Button* button) {
    return button->OwnerNode().GetComponentInChildren<platform::Label>()->Text();
  };
  EXPECT_EQ(caption(bottom[0]->_altar0.Get()), "Altar at level 100");
  EXPECT_EQ(caption(bottom[0]->_altar2.Get()), "Opens at level 700");
  bottom[0]->_altar1->Press();
  EXPECT_EQ(tapped, std::vector<std::int32_t>{1});
  // A new top level refills the recycled block, captions included.
  mediator.view->OnNewMaxLvlReached(800);
  ui.Frames(1);
  bottom = Cells<AltarHeroesListUIItem>();
  ASSERT_EQ(bottom.size(), 1U);
  EXPECT_EQ(caption(bottom[0]->_altar2.Get()), "Altar at level 700");
  EXPECT_TRUE(bottom[0]->_altar2->Interactable());
  mediator.view->AltarButtonClicked.Please(false, &listener, &Listener::On);
}

// The stars page shows each item the next star asks for by its picture, with the drawn mark of whether
// the player has it, where the sprite's name stood written beside a written tick or cross.
TEST_P(HeroesViewTest, TheStarsPageShowsTheItemsAStarAsksForByTheirPictures) {
  mediator.starsPage = true;
  mediator.view->SetPageButtonState(HeroesViewPage::Stars);
  mediator.view->UpdateHeroes(mediator.ordinary, mediator.hidden, true);
  ui.Frames(2);
  auto cells = Cells<HeroUIItem>();
  ASSERT_FALSE(cells.empty());
  for (HeroUIItem* cell : cells) {
    auto* text = cell->_starsText.Get();
    ASSERT_NE(text, nullptr);
    if (!text->OwnerNode().ActiveInHierarchy()) continue;
    const std::string shown(text->Text());
    SCOPED_TRACE(shown);
    EXPECT_EQ(shown.find("✓"), std::string::npos);
    EXPECT_EQ(shown.find("×"), std::string::npos);
    // Every name stands in a picture's tag, none written out.
    for (const char* icon : {"loot_mat_5", "loot_mat_10", "mark_done", "mark_close"}) {
      const std::string name(icon);
      std::size_t count = 0;
      for (std::size_t at = shown.find(name); at != std::string::npos; at = shown.find(name, at + 1)) {
        ++count;
        EXPECT_GE(at, 9U);
        EXPECT_EQ(shown.substr(at - 9, 9), "<sprite=\"") << name << " is written, not drawn";
      }
      EXPECT_EQ(count, 1U) << name;
    }
  }
}

// A flick at the end of the list pulls it past its end, and it springs back; the gem button is tapped
// where it shows meanwhile, while the list rebuilds on every frame as it does while gold changes. The
// finger holds the list still, so the tap lands.
TEST_P(HeroesViewTest, ATapOnTheBottomButtonsLandsWhileTheListSpringsBack) {
  struct Listener : generic::Tracked {
    int taps = 0;
    void On() { ++taps; }
  } listener;
  mediator.view->InfGemButtonClicked.Please(true, &listener, &Listener::On);
  auto* list = mediator.view->_list.Get();
  list->JumpToIndex(list->NumberOfCells() - 1);
  ui.Frames(2);
  const auto area = platform::RectTransform::Of(list->OwnerNode()).WorldBounds();
  glm::vec2 at = area.Center() - glm::vec2(0, area.Size().y * 0.3F);
  ui.host.PointerDown(at);
  ui.Frames(1);
  for (int step = 0; step < 4; ++step) {  // upwards: the screen's y grows upwards
    at.y += area.Size().y * 0.15F;
    ui.host.PointerMove(at);
    ui.Frames(1);
  }
  ui.host.PointerUp(at);
  ui.Frames(1);
  ASSERT_GT(list->ScrollPosition(), list->ScrollSize() + 20) << "the list is pulled past its end";

  auto bottom = Cells<AltarHeroesListUIItem>();
  ASSERT_EQ(bottom.size(), 1U);
  auto& gem = platform::RectTransform::Of(bottom[0]->_infGemButton->OwnerNode());
  const glm::vec2 point = gem.WorldBounds().Center();
  ASSERT_TRUE(area.Contains(point));
  ui.host.PointerDown(point);
  for (int frame = 0; frame < 6; ++frame) {
    mediator.view->UpdateHeroes(mediator.ordinary, mediator.hidden, true);
    ui.Frames(1);
  }
  EXPECT_EQ(gem.WorldBounds().Center(), point) << "the held list stays under the finger";
  ui.host.PointerUp(point);
  ui.Frames(1);
  EXPECT_EQ(listener.taps, 1) << "the first tap opens the gem";
  for (int frame = 0; frame < 60; ++frame) ui.Frames(1);
  EXPECT_NEAR(list->ScrollPosition(), list->ScrollSize(), 0.5F) << "let go, the list springs back to its end";
  mediator.view->InfGemButtonClicked.Please(false, &listener, &Listener::On);
}

// A hero whose entry names an animated avatar breathes in its portrait (here only hero 21 has
// frames); the others, and every hero once avatars are switched off, show their pictures. Stars come
// in tiers of four.
TEST_P(HeroesViewTest, AHeroWithAnAnimatedAvatarShowsItAndStarsComeInTiers) {
  platform::Sprite frames[2];
  frames[0].name = "hero_21_anim_0";
  frames[1].name = "hero_21_anim_1";
  gui::SpriteManager::RegisterSprites({&frames[0], &frames[1]}, true);
  generic::RoutineRunner routines;
  HeroesAvatarManager avatars;
  avatars.HeroesConfig = &core::testing::ShippedGameData::Get().Config<config::IHeroesConfig>();
  avatars.BattlerConfig = &core::testing::ShippedGameData::Get().Config<config::IBattlerConfig>();
  avatars.RoutineExecutor = &routines;
  avatars.OnInjected();
  auto animated = [&] {
    std::vector<ui::HeroAnimatedAvatar*> shown;
    for (auto* portrait : mediator.view->OwnerNode().GetComponentsInChildren<HeroPortrait>())
      if (auto* image = portrait->_animatedAvatar.Get(); image && image->OwnerNode().ActiveInHierarchy())
        shown.push_back(image);
    return shown;
  };
  mediator.view->UpdateHeroes(mediator.ordinary, mediator.hidden, true);
  ui.Frames(1);
  auto shown = animated();
  ASSERT_EQ(shown.size(), 4U) << "heroes 20 to 23, in the rows of hidden heroes, have animated avatars";
  std::erase_if(shown, [](auto* image) { return image->CurrentAvatar() != "hero_21_anim"; });
  ASSERT_EQ(shown.size(), 1U);
  ASSERT_NE(shown[0]->Image(), nullptr);
  const platform::Sprite* before = shown[0]->Image()->GetSprite();
  EXPECT_NE(before, nullptr);
  avatars.Step();
  EXPECT_NE(shown[0]->Image()->GetSprite(), before) << "the next frame";

  avatars.SetAvatarsDisabled(true);
  mediator.view->UpdateHeroes(mediator.ordinary, mediator.hidden, true);
  ui.Frames(1);
  EXPECT_TRUE(animated().empty()) << "switched off, every portrait shows its picture";
  EXPECT_FALSE(avatars.ScenePlaying("hero_21_anim"));
  avatars.OnDispose();

  auto* portrait = mediator.view->OwnerNode().GetComponentInChildren<HeroPortrait>();
  ASSERT_NE(portrait, nullptr);
  const std::vector<std::pair<std::int32_t, std::string>> stars{{0, ""},   {1, "★"},    {4, "★★★★"}, {5, "★"},
                                                                {6, "★★"}, {8, "★★★★"}, {9, "★"}};
  for (const auto& [count, text] : stars) {
    portrait->SetupStars(count);
    EXPECT_EQ(portrait->_stars->Text(), text) << count << " stars";
  }
  portrait->SetupStars(2);
  const auto first = portrait->_stars->GetColor();
  portrait->SetupStars(6);
  EXPECT_NE(portrait->_stars->GetColor(), first) << "the second tier has a colour of its own";
}

TEST_P(HeroesViewTest, LooksRightInBothOrientations) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  ui::testing::CaptureWithoutClipping(
      ui, std::string("heroes_list_") + (ui.landscape ? "landscape" : "portrait"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, HeroesViewTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
