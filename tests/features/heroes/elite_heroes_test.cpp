/*
 * Checks the elite heroes' dialog in two halves. The mediator runs without a screen, against a
 * bank, a hero profile and recorders that the tests control, to show how offers and ownership
 * become marks and where taps and closing lead. The view is then opened for real in both
 * orientations with a stub in the mediator's place, and the test feeds it heroes through the same
 * callbacks. Within the mediator the offers are collected first and the marks are read from them
 * afterwards; within the view Init comes before Upd.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/hero_entries.h"
#include "core/support/hero_world.h"
#include "engine/orientation/orientation.h"
#include "features/heroes/elite/elite_heroes_mediator.h"
#include "features/heroes/elite/elite_heroes_view.h"
#include "features/heroes/install.h"
#include "model/bank/bank_helper.h"
#include "model/heroes/heroes_info_helper.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/elite_heroes_item.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using generic::Quad;

// A bank that offers the lots it is given, in their order.
class OfferingBank final : public model::IBankHelper {
 public:
  // Adds a pack holding a single loot. The loot's id goes both into the pack's format and into
  // LootFromPack, while its type is given only to the latter. Lots keep the order of the calls.
  void Sell(std::int32_t id, std::int32_t loot, config::LootType type) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = id;
    entry->BankItemType = config::BankItemType::Packs;
    entry->Formats = config::PackFormats({{config::LootFormat(false, loot, 1, 0), 1}}, false);
    entry->LootFromPack = {std::make_shared<config::LootBaseData>(loot, type, 0, false, false)};
    infos.push_back(std::make_shared<config::BankItemInfo>(entry));
  }
  // The answers from here on withhold nothing: each lot may appear, may be bought and is not
  // bought yet. What the mediator makes of a hero then depends only on the lots in infos and on
  // the profile.
  bool BuyButtonIsActive(std::int32_t) const override { return true; }
  bool CheckRestrictions(std::int32_t) const override { return true; }
  bool IsAlreadyBought(std::int32_t) const override { return false; }
  bool IsValidPurchase(const config::BankEntry&) const override { return true; }
  bool ShouldAppearInBank(const config::BankEntry&) const override { return true; }
  bool ShouldBeRestored(std::int32_t, bool) const override { return false; }
  Quad GetGoldValueForPurchase(const config::BankEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForOffer(const config::OfferEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForReward(std::int64_t) const override { return Quad(0); }
  ItemInfo GetItemInfo(const Entry&) override { return nullptr; }
  ItemInfo GetItemInfo(std::int32_t) override { return nullptr; }
  // Returned by reference, so the empty list has to be a member that outlives the call.
  const std::vector<Entry>& GetAllInitedEntries() const override { return none; }
  // Hands out a copy of the lots as they stand, so a test that clears infos changes what the next
  // call gives.
  std::vector<ItemInfo> GetBankItemInfos() override { return infos; }
  Entry GetHeroVoidShardsEntry(std::int32_t) const override { return nullptr; }
  std::vector<Entry> GetEntriesWithHeroes() const override { return {}; }
  std::vector<ItemInfo> GetBottlesItemInfos() override { return {}; }
  std::vector<ItemInfo> GetVoidItemInfos() override { return {}; }
  bool CanPurchaseVoids() const override { return true; }
  bool CanPurchaseBottles() const override { return true; }
  void UpdateInitedBankEntries(const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>&) override {}

  std::vector<ItemInfo> infos;
  std::vector<Entry> none;
};

// Stands in for the hero's info popup: it opens nothing and notes which hero was asked for and
// whether with the buy action.
class RecordingInfo final : public model::IHeroesInfoHelper {
 public:
  bool HasHero(std::int32_t) const override { return true; }
  std::shared_ptr<const config::HeroConfigEntry> GetHeroConfigEntry(std::int32_t,
                                                                    config::LootType) const override {
    return nullptr;
  }
  void ShowHeroInfoPopup(std::int32_t heroId, bool showBuy) override { shown.emplace_back(heroId, showBuy); }
  std::vector<std::pair<std::int32_t, bool>> shown;
};

class EliteHeroesMediatorTest : public ::testing::Test {
 protected:
  // The mediator gets plain addresses of the other members. They are declared before it, so they
  // are built first and destroyed after it.
  EliteHeroesMediatorTest() {
    mediator.HeroesConfig = &world.heroes;
    mediator.BankHelper = &bank;
    mediator.HeroesInfoHelper = &info;
    mediator.HeroesProfile = &world.profile;
    mediator.ScreenManager = &screens;
  }
  // The bank sells loot ids while the mediator answers in hero ids, so lots are entered through
  // this translation. The hero must exist in the configuration, as the entry is used unchecked.
  std::int32_t LootOf(std::int32_t hero) const { return world.heroes.GetHeroEntry(hero)->HeroLootID; }

  core::testing::HeroWorld world;
  OfferingBank bank;
  RecordingInfo info;
  ui::testing::RecordingScreens screens;
  EliteHeroesMediator mediator;
};

// Three heroes cover the three marks: 30 is only on sale, 31 is both on sale and owned, and 32 is
// neither.
TEST_F(EliteHeroesMediatorTest, OwnedHeroesAreTickedOffersArePlusesAndTheRestUnmarked) {
  bank.Sell(1, LootOf(30), config::LootType::Hero);
  bank.Sell(2, LootOf(31), config::LootType::Hero);
  bank.Sell(3, 10, config::LootType::Bottle);  // not a hero lot
  world.profile.ActivateHero(31, 1, 0);
  // The offers are gathered here and not at each GetData, so this call has to come after the bank
  // is filled and before the marks are read.
  mediator.CollectAvailable();
  // The bottle lot leaves no trace, and the owned hero 31 still counts as available; only its mark
  // differs.
  EXPECT_EQ(mediator.Available(), (std::set<std::int32_t>{30, 31}));
  EXPECT_EQ(mediator.GetData(30).mark, "elite_icon_plus");
  EXPECT_EQ(mediator.GetData(31).mark, "elite_icon_v") << "owned wins over on sale";
  EXPECT_EQ(mediator.GetData(32).mark, "");
  EXPECT_EQ(mediator.GetData(30).icon, world.heroes.GetHeroEntry(30)->IconID);
  // The avatar is optional in the configuration; a hero without one gets an empty string.
  EXPECT_EQ(mediator.GetData(30).avatar, world.heroes.GetHeroEntry(30)->AnimatedAvatar.value_or(""));
  // An id that no hero has gives an empty display instead of failing.
  const EliteHeroDisplay unknown = mediator.GetData(99999);
  EXPECT_TRUE(unknown.icon.empty() && unknown.avatar.empty() && unknown.mark.empty());

  // With the lots gone, a new collection must forget hero 30, so the old offers are replaced and
  // not added to.
  bank.infos.clear();
  mediator.CollectAvailable();
  EXPECT_EQ(mediator.GetData(30).mark, "") << "taken again at each opening";
}

TEST_F(EliteHeroesMediatorTest, ATapShowsTheHeroWithItsBuyActionAndClosingGoesBackToTheBank) {
  // Nothing is on sale and hero 32 is not owned here, yet the popup is asked for with its buy
  // action.
  mediator.OnHeroClick(32);
  EXPECT_EQ(info.shown, (std::vector<std::pair<std::int32_t, bool>>{{32, true}}));
  // The orientation is read when the close is clicked: the same mediator leads to the landscape
  // bank at 1280 by 720 and to the upright one at 720 by 1280.
  engine::OR::Setup(1280, 720, "");
  mediator.OnCloseClick();
  engine::OR::Setup(720, 1280, "");
  mediator.OnCloseClick();
  EXPECT_EQ(screens.opened,
            (std::vector<model::ViewType>{model::ViewType::LandscapeBankView, model::ViewType::BankView}))
      << "each layout goes back to its own bank";
}

// Binds the real screen and fills it as the mediator would.
class StubMediator final : public framework::IMediator {
 public:
  // The view arrives among the parameters. A view of another type would give null here, which
  // SetUp catches before a test uses it.
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<EliteHeroesUIView*>(ui::MediatorCore::ViewOf(initParams));
  }
  void Remove() override { view = nullptr; }
  EliteHeroesUIView* view = nullptr;
};

// The parameter chooses the layout, true for landscape and false for portrait.
class EliteHeroesViewTest : public ::testing::TestWithParam<bool> {
 protected:
  // Views, sprites and the mediator's factory must be in place before SetUp starts the interface
  // and opens the dialog. GoogleTest allows no ASSERT in a constructor, so failures here are only
  // noted and the fatal check waits for SetUp.
  EliteHeroesViewTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.map.Add(model::ViewType::EliteHeroes,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    ui.Open(model::ViewType::EliteHeroes);
    ui.Frames(2);
    ASSERT_NE(mediator.view, nullptr);
  }
  ui::testing::EnglishTexts english;
  ui::testing::UiFixture ui;
  StubMediator mediator;
};

TEST_P(EliteHeroesViewTest, EveryCellShowsItsHeroAndReportsItsTapAndTheCloseButtonIsHeard) {
  auto* view = mediator.view;
  std::vector<std::int32_t> asked;
  // The view asks this for each hero it draws. The three heroes with distinct answers cover the
  // owned mark, the on sale mark and none.
  view->Init([&](std::int32_t hero) {
    asked.push_back(hero);
    return EliteHeroDisplay{"hero_" + std::to_string(hero), "",
                            hero == 30   ? "elite_icon_v"
                            : hero == 31 ? "elite_icon_plus"
                                         : ""};
  });
  view->Upd();
  // One fill asks once for each cell, in the order of the cells.
  EXPECT_EQ(asked, (std::vector<std::int32_t>{30, 31, 32, 33, 34, 35}));
  std::vector<std::int32_t> tapped;
  bool closed = false;
  // Set after the first fill and still heard, so a cell's tap reaches whatever handler the view
  // holds at that moment.
  view->Clicked = [&](std::int32_t hero) { tapped.push_back(hero); };
  view->CloseClicked = [&] { closed = true; };
  auto cells = view->OwnerNode().GetComponentsInChildren<ui::EliteHeroesItem>();
  ASSERT_EQ(cells.size(), 6U);
  // The cells start at hero 30, so index 2 is hero 32. Two taps must give two entries; a handler
  // added again by the second fill would give three.
  cells[2]->OnClick();
  view->Upd();  // a second fill adds no second handler
  cells[2]->OnClick();
  EXPECT_EQ(tapped, (std::vector<std::int32_t>{32, 32}));
  view->_closeButton->Press();
  EXPECT_TRUE(closed);

  // The dialog is as tall as its heroes, three rows of two drawn large on the tall screen and one row of
  // six across the wide one, where a phone's column of them stood over an empty frame as tall as the
  // screen.
  ui.Frames(2);
  auto* box = view->_scroller.Get();
  ASSERT_NE(box, nullptr);
  const platform::Rect frame = platform::RectTransform::Of(box->OwnerNode()).WorldBounds();
  std::set<int> rows;
  // The lowest edge starts from the frame's top, so the first cell already replaces it.
  float lowest = frame.Top(), highest = frame.y;
  for (auto* cell : cells) {
    const platform::Rect at = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
    // Half a unit is allowed at the edges for rounding in the layout.
    EXPECT_GE(at.x, frame.x - 0.5F);
    EXPECT_LE(at.Right(), frame.Right() + 0.5F);
    EXPECT_GE(at.y, frame.y - 0.5F) << "every hero stands whole in the frame";
    // Cells of one row may differ by a fraction, so their bottom edges are rounded to whole units
    // before they are counted as rows.
    rows.insert(static_cast<int>(std::lround(at.y)));
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.Top());
  }
  EXPECT_EQ(rows.size(), ui.landscape ? 1U : 3U) << "rows of heroes";
  const float cell = platform::RectTransform::Of(cells.front()->OwnerNode()).WorldBounds().height;
  // The gap under the lowest row must stay below two fifths of a cell: with cells 200 tall, under
  // 80.
  EXPECT_LT(lowest - frame.y, cell * 0.4F) << "the frame ends under its heroes";
  if (!platform::testing::SharedWindow()) return;
  ui::testing::CaptureWithoutClipping(
      ui, std::string("elite_heroes_") + (ui.landscape ? "landscape" : "portrait"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, EliteHeroesViewTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
