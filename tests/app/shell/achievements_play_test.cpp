#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "config/enumerations/enumerations.h"
#include "features/achievements/achievements_controller.h"
#include "features/achievements/achievements_ui_view.h"
#include "generic/numbers/quad.h"
#include "localization/localization.h"
#include "model/achievements/achievements_controller.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::app {
namespace {

using features::achievements::AchievementsController;
using features::achievements::AchievementsUIView;
using features::achievements::AchievementUIItem;
using model::ViewType;

// The achievements as a player meets them from their tab: a tier reached on the server glows on the
// screen until it has been seen, and its reward is in the tap damage.
class AchievementsPlay : public testing::PlaySession {
 protected:
  // The highest level's first two tiers: level 10 adds one to the tap damage, level 50 two more.
  static constexpr std::int32_t LevelTen = 301;
  static constexpr std::int32_t LevelFifty = 302;

  AchievementsUIView* Screen() {
    return dynamic_cast<AchievementsUIView*>(screens->GetView(ViewType::AchievementsView));
  }
  void OpenAchievements() {
    ASSERT_NO_FATAL_FAILURE(OpenTab("_achievementsTab", ViewType::AchievementsView));
    ASSERT_TRUE(Await([&] { return Screen() && !Screen()->Loading() && Screen()->CellOf(LevelTen); }, 20))
        << "the grid comes with the server's statistics";
    ASSERT_TRUE(Settled());
  }
  AchievementUIItem& Cell(std::int32_t id) {
    AchievementUIItem* cell = Screen()->CellOf(id);
    if (cell == nullptr) throw std::runtime_error("no cell of achievement " + std::to_string(id));
    return *cell;
  }
  generic::Quad TapDamage() {
    return container->Resolve<model::IClickerStats>()->Stats().GetStatValue(config::StatType::ClickDamage,
                                                                            config::Element::Neutral);
  }
  generic::Quad ClickBonus() {
    return container->Resolve<model::IClickerStats>()->GetModifierValue(
        AchievementsController::AchievementsClickKey);
  }
  // The HUD's tap damage figure, as the player reads it.
  std::string ShownTapDamage() {
    for (auto* label : ViewNode(ViewType::InfoPanelView).GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_clickDamageText" && label->OwnerNode().ActiveInHierarchy())
        return std::string(label->Text());
    return "";
  }
  bool JustReached(std::int32_t id) {
    for (const auto& info : container->Resolve<model::IAchievementsController>()->GetAchievementInfos())
      if (info.ID() == id) return info.IsJustCompleted;
    return false;
  }
  bool Reached(std::int32_t id) {
    for (const auto& info : container->Resolve<model::IAchievementsController>()->GetAchievementInfos())
      if (info.ID() == id) return info.IsCompleted();
    return false;
  }
};

TEST_F(AchievementsPlay, ANewTierGlowsUntilSeenAndItsRewardIsInTheTapDamage) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenAchievements());
  EXPECT_FALSE(Cell(LevelTen).Info().IsCompleted()) << "a new player has reached no level's tier";
  EXPECT_FALSE(Cell(LevelTen).Glowing());
  const generic::Quad damage = TapDamage();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The player comes back having reached level 10 elsewhere; the server counts it with the next report.
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(10));
  ASSERT_NO_FATAL_FAILURE(Launch());
  // Kills send the progress, whose reply brings the rewards of the tiers reached. The taps go on, one
  // every three frames, until the reply has come in the game's time and in the server's: a loaded
  // machine answers later in frames than an idle one.
  int frame = 0;
  Await(
      [&] {
        if (ClickBonus() == generic::Quad(1)) return true;
        if (frame++ % 3 == 0) game->Host().Tap({1000, 420});
        return false;
      },
      30);
  ASSERT_EQ(ClickBonus(), generic::Quad(1)) << "the server's report reaches the tier and its reward";
  EXPECT_EQ(TapDamage(), damage + generic::Quad(1)) << "the tier adds one to the tap damage";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(ShownTapDamage(), TapDamage().ToString()) << "the HUD shows the damage with the bonus";

  ASSERT_NO_FATAL_FAILURE(OpenAchievements());
  ASSERT_TRUE(Await([&] { return Reached(LevelTen) && Cell(LevelTen).Info().IsCompleted(); }, 10))
      << "the screen asks for the statistics that reached the tier";
  EXPECT_TRUE(Cell(LevelTen).Glowing()) << "the tier just reached glows";
  EXPECT_TRUE(JustReached(LevelTen));
  EXPECT_FALSE(Cell(LevelFifty).Glowing()) << "the next tier is not reached";
  EXPECT_FALSE(Cell(LevelFifty).Info().IsCompleted());
  // The next tier's tooltip shows how far the player is.
  TapOn(Cell(LevelFifty).OwnerNode());
  ASSERT_TRUE(Await([&] { return Screen()->Tooltip()->IsShown(); }, 5));
  EXPECT_EQ(Screen()->Tooltip()->ProgressText(), Cell(LevelFifty).Info().ToString());
  EXPECT_EQ(Screen()->Tooltip()->ProgressText().rfind("10/50", 0), 0u) << Screen()->Tooltip()->ProgressText();
  Screen()->Tooltip()->Hide();

  // Seen once, the glow is gone the next time the screen opens, also after a restart.
  ASSERT_NO_FATAL_FAILURE(OpenTab("_heroesTab", ViewType::HeroesView));
  ASSERT_NO_FATAL_FAILURE(OpenAchievements());
  EXPECT_FALSE(Cell(LevelTen).Glowing()) << "a seen tier no longer glows";
  // The seen mark goes with the statistics' next report, whose answer no longer holds the tier as new.
  ASSERT_TRUE(Await([&] { return !JustReached(LevelTen); }, AchievementsController::Timeout * 3))
      << "the server takes the tier as seen";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenAchievements());
  EXPECT_TRUE(Cell(LevelTen).Info().IsCompleted());
  EXPECT_FALSE(Cell(LevelTen).Glowing()) << "the server kept the tier as seen";
  EXPECT_EQ(TapDamage(), damage + generic::Quad(1)) << "the session brings the reward back";
}

// The grid in both layouts: a new player's nine achievements stand three a line in cells as tall as
// the panel leaves them, each saying how far the player is, where square cells left the lower third of
// the wide panel empty.
class AchievementsLayoutPlay : public AchievementsPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(AchievementsLayoutPlay, TheGridFillsThePanelAndEachCellSaysHowFarThePlayerIs) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  screens->OpenPanelByView(ViewType::AchievementsView);
  ASSERT_TRUE(Await([&] { return Screen() && !Screen()->Loading() && Screen()->CellOf(LevelTen); }, 20))
      << "the grid comes with the server's statistics";
  ASSERT_TRUE(Settled());
  const std::vector<AchievementUIItem*> cells = Screen()->ShownCells();
  ASSERT_FALSE(cells.empty());
  ASSERT_LE(cells.size(), 12U) << "a new player's few achievements";
  auto* scroll = Screen()->OwnerNode().GetComponentInChildren<platform::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  const platform::Rect list = scroll->Viewport().WorldBounds();
  float top = list.y, bottom = list.Top();
  for (AchievementUIItem* cell : cells) {
    SCOPED_TRACE(cell->Info().ID());
    const platform::Rect at = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
    EXPECT_GE(at.x, list.x);
    EXPECT_LE(at.Right(), list.Right());
    bottom = std::min(bottom, at.y);
    top = std::max(top, at.Top());
    // The progress reads as the tooltip's while the achievement is not reached.
    EXPECT_EQ(cell->ProgressShown(), !cell->Info().IsCompleted());
    if (!cell->Info().IsCompleted()) EXPECT_EQ(cell->ProgressText(), cell->Info().ToString());
    // Each cell is named as its tooltip is titled, where a grid of alike coins, peaks and counts
    // said nothing of what each asks until tapped.
    ASSERT_NE(cell->Info().Entry, nullptr);
    EXPECT_FALSE(cell->NameText().empty()) << "the cell has no name";
    EXPECT_EQ(cell->NameText(), localization::Localization::Shared().Get(cell->Info().Entry->NameID));
  }
  EXPECT_GT((top - bottom) / list.height, 0.85F) << "the rows fill the list's height";
  EXPECT_EQ(Cell(LevelFifty).ProgressText().rfind("0/50", 0), 0U) << Cell(LevelFifty).ProgressText();
  // The header's share says what it is the share of, beside its figure, clear of it.
  platform::Node* share = testing::NodeNamed(Screen()->OwnerNode(), "_overallLabel");
  platform::Node* caption = testing::NodeNamed(Screen()->OwnerNode(), "_overallCaption");
  ASSERT_NE(share, nullptr);
  ASSERT_NE(caption, nullptr) << "the header's share stands with no word of what it counts";
  auto* words = caption->GetComponent<platform::Label>();
  auto* figure = share->GetComponent<platform::Label>();
  ASSERT_TRUE(words != nullptr && figure != nullptr && caption->ActiveInHierarchy());
  EXPECT_EQ(words->Text(), localization::Localization::Shared().Get("ACHIEVEMENTS_OVERALL"));
  EXPECT_LE(words->Layout().Size().x + figure->Layout().Size().x,
            figure->Rectangle().Size().x * figure->LayoutScale())
      << "the share's words run into its figure";
  Save(GetParam() ? "achievements_wide" : "achievements_tall");
  // A cell's tooltip stands over the grid, in the side panel's place beside the fight across the wide
  // screen, its dim over that place alone; in the middle over the game in the tall layout.
  TapOn(Cell(LevelFifty).OwnerNode());
  ASSERT_TRUE(Await([&] { return Screen()->Tooltip()->IsShown(); }, 5));
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "achievements_tooltip_wide" : "achievements_tooltip_tall");
  platform::Node* tooltip = testing::NodeNamed(Screen()->OwnerNode(), "_tooltip");
  platform::Node* screen = testing::NodeNamed(UiRoot(), "AchievementsViewRef");
  ASSERT_TRUE(tooltip != nullptr && tooltip->ChildCount() >= 2 && screen != nullptr);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), *screen,
                                                          tooltip->Child(tooltip->ChildCount() - 1),
                                                          GetParam(), "an achievement's tooltip"));
  Screen()->Tooltip()->Hide();
}

INSTANTIATE_TEST_SUITE_P(Layouts, AchievementsLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
