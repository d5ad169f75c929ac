/*
 * Opens the hero popups in landscape and in portrait and drives them as a player would: the rarity
 * choice, the move of the infinity gem, the hero info with its buy button, and two announcements.
 * A test fills an args object, opens the popup through Show, then clicks and reads the popup's
 * widgets directly. Choices come back through callbacks that write to the test's locals.
 * Components, theme and art are loaded in the fixture's constructor, before SetUp starts the UI.
 */
#include <gtest/gtest.h>

#include "config/heroes/hero_entries.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_info_popups.h"
#include "features/heroes/hero_portrait_info.h"
#include "features/heroes/hero_slot_items.h"
#include "features/heroes/install.h"
#include "features/heroes/rarity_popups.h"
#include "model/time/date_time_provider.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "portrait_frames.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using ui::testing::UiFixture;

// Time stands still until a test assigns `now`, so a cooldown ends at a chosen moment without real
// waiting.
class ServerClock final : public model::IDateTimeProvider {
 public:
  bool Initialized() const override { return true; }
  generic::DateTime OnlineSyncTime() const override { return now; }
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  generic::DateTime FirstSessionTime() const override { return now; }
  generic::DateTime StartSessionTime() const override { return now; }
  generic::DateTime now{2026, 5, 1, 12, 0};
};

std::shared_ptr<const config::HeroConfigEntry> Entry(std::int32_t id) {
  auto entry = std::make_shared<config::HeroConfigEntry>();
  entry->ID = id;
  entry->NameID = "HERO_" + std::to_string(id);
  entry->Type = config::HeroType::DPS;
  return entry;
}

// The gild limit follows from the level by integer division: 200 gives 20 and 400 gives 40.
std::shared_ptr<const config::HeroRarityEntry> Rarity(std::int32_t level, double bonus) {
  auto rarity = std::make_shared<config::HeroRarityEntry>();
  rarity->NameID = "Epic";
  rarity->MaxHeroLevel = level;
  rarity->MaxGildLevel = level / 10;
  rarity->DPSBonus = bonus;
  return rarity;
}

class HeroPopupsTest : public ::testing::TestWithParam<bool> {
 protected:
  // The checks here are EXPECT because gtest's ASSERT macros return from the function, which a
  // constructor does not allow.
  HeroPopupsTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
  }
  void SetUp() override { ui.Start(); }

  // Opens P, runs two frames and returns the popup that is open then. The cast gives null when no
  // popup is open or when it is of another type, which is why callers check the result before
  // using it.
  template <class P, class A>
  P* Show(std::shared_ptr<A> args) {
    ui.popups->ShowPopup<P>(args);
    ui.Frames(2);
    return dynamic_cast<P*>(ui.popups->OpenedPopup());
  }
  // GTEST_SKIP returns from this helper only. Without a GL window the calling test still runs its
  // remaining checks, though gtest reports it as skipped.
  void Capture(const std::string& name) {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }
  // Ids start at 10, so six heroes get 10 to 15, the range the rarity test checks the pick
  // against.
  std::vector<HeroRaritySelectionInfo> Offered(int count) {
    std::vector<HeroRaritySelectionInfo> heroes;
    for (int i = 0; i < count; ++i) {
      HeroRaritySelectionInfo info;
      info.ConfigId = 10 + i;
      info.NameID = "HERO_" + std::to_string(10 + i);
      info.Frame = HeroFrameData{testing::PortraitFrame(i % 6), i % 6, false, false, i % 4};
      info.Rarity = Rarity(200, 1.5);
      info.NextRarity = Rarity(400, 2.25);
      heroes.push_back(info);
    }
    return heroes;
  }

  UiFixture ui;
};

TEST_P(HeroPopupsTest, TheRarityChoiceTogglesItsSlotsAndPicksAnyOfferedHeroWhenNoneIsChosen) {
  std::vector<std::int32_t> chosen;
  auto* popup = Show<HeroRaritySelectionUIPopup>(std::make_shared<HeroRaritySelectionPopupArgs>(
      Offered(6), [&chosen](std::int32_t id) { chosen.push_back(id); }));
  ASSERT_NE(popup, nullptr);
  // Six heroes are offered for four slots, so two of them can be reached only by the draw that
  // replaces a missing choice.
  ASSERT_EQ(popup->Slots().size(), 4U);
  popup->OnItemClick(2);
  EXPECT_TRUE(popup->_selectedRoot->ActiveSelf());
  Capture("rarity_selection_popup");
  popup->OnItemClick(2);  // the selected slot again clears it
  EXPECT_EQ(popup->SelectedIndex(), -1);
  EXPECT_TRUE(popup->_neutralTextRoot->ActiveSelf());
  EXPECT_FALSE(popup->TryClose());  // the back key without a choice does nothing
  EXPECT_EQ(ui.popups->OpenedPopup(), popup);
  // Nothing is selected here, so the popup draws a hero itself. The result varies, and only its
  // range can be checked.
  popup->_choseButton->Press();
  ASSERT_EQ(chosen.size(), 1U);
  EXPECT_GE(chosen[0], 10);
  EXPECT_LE(chosen[0], 15);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);

  // Many draws reach the heroes beyond the four slots too.
  std::set<std::int32_t> seen;
  // The loop ends as soon as all six ids were seen. With an even draw, the chance that one is
  // still missing after 200 rounds is below one in 10^15, so the limit merely stops a draw that
  // cannot reach every hero.
  for (int round = 0; round < 200 && seen.size() < 6; ++round) {
    std::int32_t id = 0;
    auto* again = Show<HeroRaritySelectionUIPopup>(std::make_shared<HeroRaritySelectionPopupArgs>(
        Offered(6), [&id](std::int32_t picked) { id = picked; }));
    again->OnOKButtonClick();
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 6U);
}

TEST_P(HeroPopupsTest, TheGemsChoiceWaitsForTheCooldownAndIsFreedWhenItEndsWhileOpen) {
  ServerClock clock;
  auto args = std::make_shared<SelectInfGemHeroPopupArgs>();
  model::HeroData holder;
  holder.ConfigId = 4;
  // 23 hours have passed since the gem was placed. The later step of 1.01 hours makes 24.01, so
  // the test pins the end of the cooldown between these two values.
  holder.InfinityGemSince = clock.now - generic::TimeSpan::FromHours(23);
  args->SelectedHero =
      GemHeroTriple{holder, HeroFrameData{testing::PortraitFrame(2), 2, false, false, 1}, Entry(4)};
  args->InfGemSinse = holder.InfinityGemSince;
  // The click handler takes a row index, not an id: row 0 is the holder, id 4, and row 2 is id 6.
  // The checks below depend on this order.
  for (std::int32_t id : {4, 5, 6, 7, 8, 9, 11}) {
    model::HeroData hero;
    hero.ConfigId = id;
    args->HeroDatas.push_back(
        {hero, HeroFrameData{testing::PortraitFrame(id % 6), id % 6, false, false, id % 4}, Entry(id)});
  }
  std::vector<std::int32_t> moved;
  // The args get the clock's address, so a later change of `clock.now` reaches the open popup.
  args->DtProvider = &clock;
  args->SelectGemHero = [&moved](std::int32_t id) { moved.push_back(id); };
  auto* popup = Show<SelectInfGemHeroPopup>(args);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_okBtn->Interactable());  // the holder is chosen
  popup->OnHeroListItemClick(2);
  EXPECT_EQ(popup->CurrentSelection(), 6);
  EXPECT_FALSE(popup->_okBtn->Interactable());  // 23 hours in
  // Looks only for the digit of the one hour left, which leaves the timer's format free.
  EXPECT_NE(std::string(popup->_timer->Text()).find("1"), std::string::npos);
  Capture("select_inf_gem_hero_popup");
  // No click comes between this step and the check, so the popup has to notice the end of the
  // cooldown by itself while frames run.
  clock.now = clock.now + generic::TimeSpan::FromHours(1.01);
  ui.Frames(2);
  EXPECT_TRUE(popup->_okBtn->Interactable());  // the cooldown ran out while the popup stayed open
  popup->_okBtn->Press();
  EXPECT_EQ(moved, std::vector<std::int32_t>{6});
  // The cooldown is over by now, so the button goes off for one reason only: the holder already
  // has the gem.
  popup->OnHeroListItemClick(0);  // back to the holder
  EXPECT_FALSE(popup->_okBtn->Interactable());
}

TEST_P(HeroPopupsTest, TheGemsChoiceWithNoHolderIsOpenAsSoonAsAHeroIsChosen) {
  ServerClock clock;
  auto args = std::make_shared<SelectInfGemHeroPopupArgs>();
  // Neither SelectedHero nor InfGemSinse is set, so no holder fills the slot and no cooldown
  // applies. The button is off only until a row is chosen.
  for (std::int32_t id : {5, 6}) args->HeroDatas.push_back({model::HeroData{}, {}, Entry(id)});
  args->DtProvider = &clock;
  auto* popup = Show<SelectInfGemHeroPopup>(args);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_okBtn->Interactable());
  EXPECT_FALSE(popup->_selectedHeroSlot->OwnerNode().ActiveSelf());
  popup->OnHeroListItemClick(1);
  EXPECT_TRUE(popup->_okBtn->Interactable());
}

TEST_P(HeroPopupsTest, TheHeroInfoAddsRowsOnlyWhenShortAndBuysOnce) {
  auto args = std::make_shared<HeroInfoUIPopupArgs>();
  args->Entry = Entry(12);
  args->BaseDps = generic::Quad(12500.0);
  for (int i = 0; i < 12; ++i) {
    model::HeroAbilityInfo ability;
    ability.ID = i;
    ability.NameID = "ABILITY_" + std::to_string(i);
    args->AbilityInfos.push_back(ability);
  }
  auto* popup = Show<HeroInfoUIPopup>(args);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Rows().size(), 12U);
  // These args carry no OnBuyClick, and without one the buy button is hidden.
  EXPECT_FALSE(popup->_buyButton->OwnerNode().ActiveSelf());
  Capture("hero_info_popup");
  popup->Close();
  int bought = 0;
  args = std::make_shared<HeroInfoUIPopupArgs>();
  args->Entry = Entry(13);
  args->AbilityInfos.resize(4);
  args->OnBuyClick = [&bought] { ++bought; };
  popup = Show<HeroInfoUIPopup>(args);
  ASSERT_NE(popup, nullptr);
  // The twelve rows of the first opening are still there although only four abilities came in; the
  // other eight are hidden. Rows built afresh would number four.
  EXPECT_EQ(popup->Rows().size(), 12U);
  int visible = 0;
  for (auto* row : popup->Rows()) visible += row->IsVisible() ? 1 : 0;
  EXPECT_EQ(visible, 4);
  popup->_buyButton->Press();
  EXPECT_EQ(bought, 1);
  // Reads the popup after the purchase closed it: closing drops the args but has to leave the
  // object itself usable.
  EXPECT_EQ(popup->Args(), nullptr);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
}

TEST_P(HeroPopupsTest, TheRarityNewsAndTheNewHeroGreetingLookRight) {
  auto raised = std::make_shared<HeroRarityIncreasedPopupArgs>();
  raised->Info = {14, "", ""};
  raised->NameID = "HERO_14";
  raised->FrameData = HeroFrameData{testing::PortraitFrame(3), 3, false, false, 2};
  raised->Rarity = Rarity(400, 2.25);
  raised->PreviousRarity = Rarity(200, 1.5);
  auto* popup = Show<HeroRarityIncreasedUIPopup>(raised);
  ASSERT_NE(popup, nullptr);
  // The text comes from the new rarity's factor alone: 2.25 is 125% above 1. Measured against the
  // previous 1.5 it would be +50%.
  EXPECT_EQ(std::string(popup->_dpsBonusText->Text()), "Damage +125%");
  Capture("rarity_increased_popup");
  popup->Close();
  ASSERT_NE(Show<NewHeroUIPopup>(std::make_shared<NewHeroUIPopupArgs>(
                HeroPortraitInfo{15, "", ""}, "HERO_15",
                HeroFrameData{testing::PortraitFrame(1), 1, false, false, 1})),
            nullptr);
  Capture("new_hero_popup");
}

// The parameter goes straight to the UiFixture constructor, where true means landscape; the
// generator turns it into a readable test name.
INSTANTIATE_TEST_SUITE_P(Orientations, HeroPopupsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
