/*
 * Drives the recycle popup through its public handlers in both orientations, from choosing
 * candidates to the confirmation and the closed notice. Args builds one fixed set of seven offers,
 * Show opens the popup with it, and the tests click candidates by hero id and read the slots,
 * labels and active states. What the popup reports back arrives through the callbacks in the
 * arguments, which write into the fixture. The chosen mode is kept in shared preferences, so it
 * outlives a popup and is reset for each test.
 */
#include "features/heroes/recycling/recycle_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/preferences/cached_preferences.h"
#include "features/heroes/hero_slot_items.h"
#include "features/heroes/install.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "portrait_frames.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using model::HeroRecycleUIItemData;
using model::RecycleType;

// A missing label reads as empty text, so a comparison fails with a message instead of a crash.
std::string Text(const generic::Ref<platform::Label>& label) {
  return label ? std::string(label->Text()) : "";
}

// Builds one candidate whose other values follow from the hero id: hero 21 gets shard id 2021,
// frame 21 % 6 = 3 and 21 % 3 = 0 as the frame's last value. The defaults describe a hero without
// gilds and without shards in stock.
HeroRecycleUIItemData Offer(std::int32_t hero, RecycleType type, std::int32_t packs, std::int32_t gilds = 0,
                            std::int32_t amount = 0, std::int32_t size = 20) {
  HeroRecycleUIItemData offer;
  offer.Shards.HeroId = hero;
  offer.Shards.ShardId = 2000 + hero;
  offer.Shards.Amount = amount;
  offer.Shards.Size = size;
  offer.Hero.data.HeroId = hero;
  offer.Hero.data.Frame = HeroFrameData{testing::PortraitFrame(hero % 6), hero % 6, false, false, hero % 3};
  offer.Hero.gilds = gilds;
  offer.Type = type;
  offer.PacksCount = packs;
  return offer;
}

class RecyclePopupTest : public ::testing::TestWithParam<bool> {
 protected:
  RecyclePopupTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The mode test leaves 1 under this key when it stops halfway, and a popup opened in that mode
    // would list fewer candidates, so every test starts from 0.
    engine::PlayerPrefsWithCache::Shared().SetInt(RecycleUIPopup::ModeKey, 0);
  }
  void SetUp() override { ui.Start(); }

  // Gives null when no popup is open or the open one is of another type, so callers assert on the
  // result before using it.
  RecycleUIPopup* Show(std::shared_ptr<RecycleUIPopupArgs> args) {
    ui.popups->ShowPopup<RecycleUIPopup>(args);
    ui.Frames(2);
    return dynamic_cast<RecycleUIPopup*>(ui.popups->OpenedPopup());
  }
  std::shared_ptr<RecycleUIPopupArgs> Args() {
    auto args = std::make_shared<RecycleUIPopupArgs>();
    // The mix covers each kind the tests need: heroes with and without gilds, shard offers, one
    // offer of type None that cannot be chosen, and a hero with only 4 of 20 shards. The order
    // matters, as the tests address cells by their index here.
    args->HeroesData = {Offer(21, RecycleType::Hero, 4, 1),
                        Offer(22, RecycleType::Hero, 3, 2),
                        Offer(23, RecycleType::Shard, 6, 0, 47, 20),
                        Offer(24, RecycleType::None, 0),
                        Offer(25, RecycleType::Hero, 3),
                        Offer(26, RecycleType::Shard, 3, 0, 12, 5),
                        Offer(27, RecycleType::Hero, 3, 0, 4, 20)};
    args->AltarMapLevel = 60;
    args->CurrentLevel = 75;
    args->AcceptClicked = [this](const std::vector<HeroRecycleUIItemData>& chosen) { accepted = chosen; };
    args->InfoClicked = [this] { ++infos; };
    return args;
  }
  // GTEST_SKIP returns from this helper only. Without a GL context the calling test is marked as
  // skipped, yet the checks after its capture still run.
  void Capture(const std::string& name) {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }
  ui::testing::UiFixture ui;
  std::vector<HeroRecycleUIItemData> accepted;
  int infos = 0;
};

TEST_P(RecyclePopupTest, SlotsFillInOrderAndCountThePacks) {
  auto* popup = Show(Args());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Candidates().size(), 7U);
  EXPECT_EQ(popup->Cell(6)->OwnerNode().ActiveSelf(), true);
  EXPECT_FALSE(popup->_sendButton->Interactable());
  for (std::int32_t hero : {21, 22, 23, 25}) popup->OnIdleHeroClick(hero);
  // A full altar takes nothing more, and an offer it cannot take is never chosen.
  popup->OnIdleHeroClick(27);
  EXPECT_EQ(popup->SlotStates(), (std::array<std::int32_t, 4>{21, 22, 23, 25}));
  // The packs of the four chosen offers: 4 + 3 + 6 + 3 = 16.
  EXPECT_EQ(Text(popup->_packsCount), "16");
  popup->OnIdleHeroClick(25);  // picked again: its slot empties
  popup->OnIdleHeroClick(24);
  EXPECT_EQ(popup->SlotStates(), (std::array<std::int32_t, 4>{21, 22, 23, 0}));
  // Unpicking 22 leaves a gap in the second slot while the others keep their places, and 26 then
  // fills that gap, not the free fourth slot.
  popup->OnIdleHeroClick(22);
  popup->OnIdleHeroClick(26);
  EXPECT_EQ(popup->SlotStates(), (std::array<std::int32_t, 4>{21, 26, 23, 0}));
  EXPECT_TRUE(popup->_sendButton->Interactable());
  EXPECT_TRUE(popup->Cell(0)->Item()->Selected());
  // The stock under a candidate: green when it makes a set, red when it does not.
  EXPECT_EQ(Text(popup->Cell(5)->_shardCounterText), "<color=#00FF00>12</color>/5");
  EXPECT_EQ(Text(popup->Cell(6)->_shardCounterText), "<color=#FF0000>4</color>/20");
  // Candidate 21 has no shards in stock, and its counter is hidden.
  EXPECT_FALSE(popup->Cell(0)->_shardCounterRoot->ActiveSelf());
  Capture("recycle_popup");
}

// The altar is as tall as its candidates, its list's frame ending under the last line of them, and
// across the wide screen its seven candidates stand in one line, where a phone's column of them stood
// in a frame reaching the screen's foot.
TEST_P(RecyclePopupTest, TheAltarIsAsTallAsItsCandidatesAndTheWideOneLinesThemUp) {
  auto* popup = Show(Args());
  ASSERT_NE(popup, nullptr);
  ui.Frames(2);
  ASSERT_NE(popup->_scroller.Get(), nullptr);
  const platform::Rect frame = platform::RectTransform::Of(popup->_scroller->OwnerNode()).WorldBounds();
  std::set<int> lines;
  // World y grows upwards, so the search starts at the frame's top and the minimum is the lowest
  // edge of any cell.
  float lowest = frame.Top();
  for (std::size_t i = 0; i < popup->Candidates().size(); ++i) {
    const platform::Rect cell = platform::RectTransform::Of(popup->Cell(i)->OwnerNode()).WorldBounds();
    EXPECT_GE(cell.y, frame.y - 0.5F) << "candidate " << i << " stands whole in the frame";
    // Cells of one line share a y. Rounding it keeps small float differences from counting as
    // further lines, so the size of the set is the number of lines.
    lines.insert(static_cast<int>(std::lround(cell.y)));
    lowest = std::min(lowest, cell.y);
  }
  EXPECT_EQ(lines.size(), ui.landscape ? 1U : 3U) << "lines of candidates";
  const float cell = platform::RectTransform::Of(popup->Cell(0)->OwnerNode()).WorldBounds().height;
  // Half a cell is the most that may stay empty below the last line; a frame with room for another
  // line fails.
  EXPECT_LT(lowest - frame.y, cell * 0.5F) << "the frame ends under the candidates";
}

TEST_P(RecyclePopupTest, TheConfirmationShowsTheSetsAndTheGildsLostBeforeAccepting) {
  auto* popup = Show(Args());
  ASSERT_NE(popup, nullptr);
  for (std::int32_t hero : {21, 22, 23}) popup->OnIdleHeroClick(hero);
  popup->OnSend();
  auto* confirmation = popup->_confirmationPopup.Get();
  ASSERT_TRUE(confirmation->OwnerNode().ActiveSelf());
  // Sending only opens the confirmation. The callback fires from OnConfirmed, so nothing is
  // accepted yet.
  EXPECT_TRUE(accepted.empty());
  // Hero 23 has 47 shards in sets of 20, which makes two whole sets with 7 left over.
  EXPECT_EQ(Text(confirmation->_portraits[2]->_shardCount), "20x2");
  EXPECT_FALSE(confirmation->_portraits[3]->OwnerNode().ActiveSelf());
  EXPECT_TRUE(confirmation->_gildPointsRoot->ActiveSelf());
  // The gilds of the chosen heroes add up: 1 + 2 + 0 = 3.
  EXPECT_NE(Text(confirmation->_gildPointsText).find('3'), std::string::npos);
  Capture("recycle_confirmation");
  popup->OnConfirmed();
  ASSERT_EQ(accepted.size(), 3U);
  // The accepted offers keep the order of the slots, and Index gives the hero id of a shard offer.
  EXPECT_EQ(accepted[2].Index(), 23);

  // Heroes without gilds lose none, and the line goes.
  confirmation->SetPortraitData({Offer(25, RecycleType::Hero, 3), Offer(27, RecycleType::Hero, 3)});
  EXPECT_FALSE(confirmation->_gildPointsRoot->ActiveSelf());
}

TEST_P(RecyclePopupTest, TheShardsModeKeepsOnlySetsAndEmptiesTheSlots) {
  auto* popup = Show(Args());
  ASSERT_NE(popup, nullptr);
  popup->OnIdleHeroClick(21);
  popup->OnModeChanged();
  EXPECT_TRUE(popup->ShardsOnly());
  // The switch is stored at once, not when the popup closes.
  EXPECT_EQ(engine::PlayerPrefsWithCache::Shared().GetInt(RecycleUIPopup::ModeKey, 0), 1);
  EXPECT_EQ(popup->SlotStates(), (std::array<std::int32_t, 4>{}));
  // Only the two shard offers, 23 and 26, remain. Cells of the longer list still exist, so the
  // third has to be hidden and not just left unfilled.
  ASSERT_EQ(popup->Candidates().size(), 2U);
  EXPECT_FALSE(popup->Cell(2)->OwnerNode().ActiveSelf());
  popup->OnModeChanged();
  EXPECT_EQ(popup->Candidates().size(), 7U);
}

TEST_P(RecyclePopupTest, AClosedAltarNamesItsLevelAndItsOkCloses) {
  auto args = Args();
  // The open altar of the other tests has the same levels, 60 and 75, so it is this flag that
  // brings up the notice.
  args->Closed = true;
  auto* popup = Show(args);
  ASSERT_NE(popup, nullptr);
  auto* notice = popup->_disabledPopup.Get();
  ASSERT_TRUE(notice->OwnerNode().ActiveSelf());
  EXPECT_FALSE(popup->Content()->ActiveSelf());
  EXPECT_NE(Text(notice->_infoText).find("60"), std::string::npos);
  EXPECT_NE(Text(notice->_progressText).find("75"), std::string::npos);
  Capture("recycle_closed");
  notice->OnOkClick.Dispatch();
  // The popup is looked for only after two frames have passed since the dispatch.
  ui.Frames(2);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
}

// Bool runs false first, so portrait comes before landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, RecyclePopupTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
