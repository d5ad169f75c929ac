/*
 * Runs the mission popup through its idle, in-progress and finished states, in landscape and in
 * portrait, and checks that the feature's templates load. Args builds the popup's input with
 * callbacks that write into the fixture, Show opens it and lets two frames pass, and the tests
 * then call its handlers or press its buttons. What the popup sent, claimed or let expire is read
 * from the fixture's fields, while accept and secondsLeft steer the answers it gets.
 */
#include <gtest/gtest.h>

#include "config/heroes/hero_entries.h"
#include "config/missions/mission_entry.h"
#include "features/heroes/hero_slot_items.h"
#include "features/heroes/install.h"
#include "features/world_map/install.h"
#include "features/world_map/missions/mission_popup.h"
#include "features/world_map/missions/missions_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/feature_templates.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::world_map {
namespace {

using config::MissionCompletionState;
using model::MissionId;

// Joins both installers in one function, the form in which the template check takes them; the
// fixture calls it too, so both work with the same components.
void InstallBoth(platform::ComponentRegistry& registry) {
  heroes::InstallHeroesComponents(registry);
  InstallComponents(registry);
}

TEST(WorldMapTemplates, TheWorldMapsTemplatesLoad) {
  ui::testing::ExpectFeatureTemplatesLoad(InstallBoth, {"content/world_map/", "views/world_map_ui_view"});
}

// The expectations rest on these numbers: 7200 seconds is the two hours sought in the time label,
// 12 the count shown when finished, and loot_30 the sprite name in the reward tags.
std::shared_ptr<const config::MissionEntry> Mine() {
  auto entry = std::make_shared<config::MissionEntry>();
  entry->ID = 2;
  entry->NameID = "MISSION_2";
  entry->DescriptionID = "MISSION_2_D";
  entry->TimeLimit = 7200;
  entry->Reward = 30;
  entry->RewardValue = 12;
  entry->RewardIcon = "loot_30";
  return entry;
}

// The remainder keeps ids beyond the list in range: 9 gives 3, epic, and 12 gives 0, common.
std::string PortraitFrame(std::int32_t frameId) {
  static const char* const names[] = {"common", "uncommon", "rare", "epic", "legendary", "mythic"};
  return std::string("portrait-") + names[frameId % 6];
}

class MissionPopupTest : public ::testing::TestWithParam<bool> {
 protected:
  MissionPopupTest() : ui(GetParam()) {
    InstallBoth(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
  }
  void SetUp() override { ui.Start(); }

  // The callbacks capture the fixture, so the popup must not call them after it is gone.
  std::shared_ptr<MissionUIPopupArgs> Args(MissionCompletionState state, std::vector<std::int32_t> heroes) {
    auto args = std::make_shared<MissionUIPopupArgs>();
    args->Info = std::make_shared<MissionData>(MissionId::ForMine(2), Mine(), state, heroes, std::nullopt);
    for (std::int32_t id : heroes) {
      auto entry = std::make_shared<config::HeroConfigEntry>();
      entry->ID = id;
      entry->Type = config::HeroType::DPS;
      args->HeroesData.emplace_back(entry,
                                    model::HeroFrameData{PortraitFrame(id), id % 6, false, false, id % 4});
    }
    // The pick is recorded before the answer is given, so a refused send counts too; that is why
    // sent ends with two equal entries.
    args->OnSelected = [this](const MissionId&, const std::vector<std::int32_t>& picked) {
      sent.push_back(picked);
      return accept;
    };
    args->OnClaimReward = [this](const MissionId&) { return ++claims > 0; };
    // Reads the field at each call, so a test can run the time out under an open popup by setting
    // secondsLeft to 0.
    args->TimerFunc = [this](const MissionId&) { return secondsLeft; };
    args->OnTimerExpired = [this](const MissionId& id) { expired.push_back(id); };
    return args;
  }
  // Returns null when no popup is open or the open one is of another kind, so check it before use.
  MissionUIPopup* Show(std::shared_ptr<MissionUIPopupArgs> args) {
    ui.popups->ShowPopup<MissionUIPopup>(args);
    ui.Frames(2);
    return dynamic_cast<MissionUIPopup*>(ui.popups->OpenedPopup());
  }
  void Capture(const std::string& name) {
    // GTEST_SKIP returns from this helper alone: without a GL context the test is marked skipped,
    // yet the expectations after the call still run.
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }
  using Slots = std::array<std::int32_t, 4>;

  ui::testing::UiFixture ui;
  ui::testing::EnglishTexts texts;
  std::vector<std::vector<std::int32_t>> sent;
  std::vector<MissionId> expired;
  bool accept = true;
  int claims = 0;
  double secondsLeft = 3725;
};

TEST_P(MissionPopupTest, PickedHeroesFillTheSlotsInOrderAndCloseTheGapWhenOneIsTakenOut) {
  auto* popup = Show(Args(MissionCompletionState::Idle, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->_idleRoot->ActiveSelf());
  EXPECT_FALSE(popup->_inProgressRoot->ActiveSelf());
  EXPECT_NE(std::string(popup->_time->Text()).find("2"), std::string::npos);
  popup->OnIdleHeroClick(2);
  popup->OnIdleHeroClick(3);
  popup->OnIdleHeroClick(4);
  // The argument is a hero id, not a slot index: hero 2 leaves and 3 and 4 move up, whereas index
  // 2 would have taken out hero 4.
  popup->OnSlotClick(2);
  EXPECT_EQ(popup->Slots(), (Slots{3, 4, 0, 0}));
  EXPECT_FALSE(popup->_sendButton->Interactable());
  popup->OnIdleHeroClick(5);
  popup->OnIdleHeroClick(6);
  EXPECT_EQ(popup->Slots(), (Slots{3, 4, 5, 6}));
  EXPECT_TRUE(popup->_sendButton->Interactable());
  popup->OnIdleHeroClick(7);  // a fifth pick while the slots are full
  EXPECT_EQ(popup->Slots(), (Slots{3, 4, 5, 6}));
  Capture("mission_popup_idle");
  popup->OnIdleHeroClick(4);  // a picked hero again leaves, as a tap on its slot does
  EXPECT_EQ(popup->Slots(), (Slots{3, 5, 6, 0}));
  // Fills the freed last slot, making the four heroes 3, 5, 6 and 9 that the send needs.
  popup->OnIdleHeroClick(9);

  accept = false;  // a refusal leaves the popup as it was
  popup->_sendButton->Press();
  EXPECT_EQ(ui.popups->OpenedPopup(), popup);
  accept = true;
  popup->_sendButton->Press();
  EXPECT_EQ(sent, (std::vector<std::vector<std::int32_t>>{{3, 5, 6, 9}, {3, 5, 6, 9}}));
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);

  // Three candidates can never be sent.
  popup = Show(Args(MissionCompletionState::Idle, {2, 3, 4}));
  for (std::int32_t id : {2, 3, 4}) popup->OnIdleHeroClick(id);
  EXPECT_FALSE(popup->_sendButton->Interactable());
}

TEST_P(MissionPopupTest, TheCountdownClosesThePopupWhenItRunsOutAndAFinishedMineIsClaimed) {
  auto* popup = Show(Args(MissionCompletionState::InProgress, {3, 5, 9, 12}));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->_inProgressRoot->ActiveSelf());
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so the minutes read 02.
  EXPECT_NE(std::string(popup->_countdown->Text()).find("02"), std::string::npos);
  popup->OnSlotClick(3);  // heroes away are not taken out
  EXPECT_EQ(popup->_slot0->Index, 3);
  Capture("mission_popup_in_progress");
  secondsLeft = 0;
  // The popup notices the zero as frames pass, reports the mine once and closes itself without a
  // tap.
  ui.Frames(2);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
  EXPECT_EQ(expired, std::vector<MissionId>{MissionId::ForMine(2)});

  popup = Show(Args(MissionCompletionState::Finished, {3, 5, 9, 12}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(std::string(popup->_finishedReward->Text()), "12");
  // What the mine pays is shown by its reward's own icon, in the line of the reward and beside the count.
  EXPECT_NE(std::string(popup->_reward->Text()).find("<sprite=\"loot_30\""), std::string::npos);
  EXPECT_EQ(std::string(popup->_finishedRewardIcon->Text()), "<sprite=\"loot_30\" index=0>");
  Capture("mission_popup_finished");
  popup->_claimButton->Press();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orientations, MissionPopupTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::world_map
