#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/play_session.h"
#include "features/statistics/statistics_ui_view.h"
#include "model/profiles/player_profiles.h"

namespace orvik::app {
namespace {

using features::statistics::StatisticsUIView;
using model::ViewType;

// The statistics screen in the running game: opened from the info panel, it counts the player's taps
// and kills while it is open, and the figures come back after the game is closed and started again.
class StatisticsPlay : public testing::PlaySession {
 protected:
  void OpenStatistics() {
    platform::Node& panel = ViewNode(ViewType::InfoPanelView);
    Press(One(panel, "_statisticsButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::StatisticsView); }, 10));
    Frames(Settle);
  }
  StatisticsUIView& Screen() {
    return *static_cast<StatisticsUIView*>(screens->GetView(ViewType::StatisticsView));
  }
  // The number after the label's colon: "Taps: 12" reads 12.
  std::int64_t Figure(std::string_view field) {
    const std::string text = Screen().Text(field);
    const auto colon = text.rfind(": ");
    return colon == std::string::npos ? -1 : std::stoll(text.substr(colon + 2));
  }
  // Taps the monster through the game's own tap area, where nothing covers it.
  void TapMonster(glm::vec2 at) {
    game->Host().Tap(at);
    Frames(3);
  }

  // Taps the monster until one more has fallen; the figures are read from the screen after.
  void TapUntilAKill(glm::vec2 monster) {
    auto* profile = container->Resolve<model::StatisticsProfile>();
    const double killed = profile->MobsKilled;
    for (int tap = 0; tap < 80 && profile->MobsKilled < killed + 1; ++tap) TapMonster(monster);
    ASSERT_GE(profile->MobsKilled, killed + 1) << "the taps reach the monster";
    Frames(20);
  }
  void ExpectTheFiguresOfTheProfile() {
    auto* profile = container->Resolve<model::StatisticsProfile>();
    EXPECT_EQ(Figure("_totalClicksCount"), profile->TotalClicks);
    EXPECT_EQ(Figure("_mobsKilled"), static_cast<std::int64_t>(profile->MobsKilled));
  }
  // The figures come back from the save after the game is closed and started again.
  void ExpectTheSameAfterARestart(glm::ivec2 screen) {
    auto* profile = container->Resolve<model::StatisticsProfile>();
    const std::int64_t taps = profile->TotalClicks;
    const auto kills = static_cast<std::int64_t>(profile->MobsKilled);
    ASSERT_GT(taps, 0);
    ASSERT_GT(kills, 0);
    Stop();
    Launch(screen);
    OpenStatistics();
    EXPECT_EQ(Figure("_totalClicksCount"), taps);
    EXPECT_EQ(Figure("_mobsKilled"), kills);
  }
};

// In the wide layout the scene stays open between the heroes list and the screen, and the player taps
// there while the figures count up.
TEST_F(StatisticsPlay, TapsAndKillsCountUpLiveAndSurviveARestartInTheWideLayout) {
  Launch(Landscape);
  Save("statistics landscape game");
  OpenStatistics();
  Save("statistics landscape opened");
  EXPECT_EQ(Figure("_totalClicksCount"), 0);
  EXPECT_EQ(Figure("_mobsKilled"), 0);
  TapUntilAKill({640, 420});
  ASSERT_TRUE(ViewActive(ViewType::StatisticsView));
  EXPECT_GT(Figure("_totalClicksCount"), 0);
  EXPECT_GT(Figure("_mobsKilled"), 0);
  ExpectTheFiguresOfTheProfile();
  Save("statistics landscape counted");
  ExpectTheSameAfterARestart(Landscape);
}

// The tall screen covers the scene: the taps come first, and the screen opens on them.
TEST_F(StatisticsPlay, TapsAndKillsShowAndSurviveARestartInTheTallLayout) {
  Launch(Portrait);
  TapUntilAKill({360, 420});
  OpenStatistics();
  ExpectTheFiguresOfTheProfile();
  Save("statistics portrait counted");
  platform::Node& page = ViewNode(ViewType::StatisticsView);
  WheelUntil(page, [] { return false; }, -20);
  Save("statistics portrait scrolled");
  ExpectTheSameAfterARestart(Portrait);
}

}  // namespace
}  // namespace orvik::app
