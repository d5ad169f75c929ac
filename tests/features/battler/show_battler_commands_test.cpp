/*
 * Runs the two commands that open the battler screen for a given player and checks what they leave
 * behind. A command receives its mediator, screens and realms as pointers, writes the player and
 * one flag into the mediator, and opens the screen. Where leagues are off, mediator and screens
 * must both stay untouched.
 */
#include "features/battler/commands/show_battler_commands.h"

#include <gtest/gtest.h>

#include "../../ui/support/screen_fakes.h"
#include "../support/service_fakes.h"
#include "features/battler/league/battler_ui_mediator.h"

namespace orvik::features::battler {
namespace {

// Keeps each setting in a public field, so a test can read what a command wrote and reset
// everything by assignment.
class Presets final : public IBattlerUIMediator {
 public:
  bool ShowBattlesLog() const override { return battlesLog; }
  void SetShowBattlesLog(bool value) override { battlesLog = value; }
  const std::optional<model::Player>& ViewingUser() const override { return viewing; }
  void SetViewingUser(std::optional<model::Player> value) override { viewing = std::move(value); }
  bool ShowForTrainingBtl() const override { return training; }
  void SetShowForTrainingBtl(bool value) override { training = value; }
  std::optional<model::Player> viewing;
  bool battlesLog = false, training = false;
};

class ShowBattlerCommandsTest : public ::testing::Test {
 protected:
  template <class Command>
  void Run(model::Player usr) {
    // Each run uses a fresh command, and its three pointers must be set before Execute.
    Command command;
    command.BattlerUIMediator = &mediator;
    command.ScreenManager = &screens;
    command.RealmsController = &realms;
    command.Execute(std::move(usr));
  }
  static model::Player Rival() {
    model::Player p;
    p.ID = "rival";
    p.RealmId = 7;
    return p;
  }

  Presets mediator;
  ui::testing::RecordingScreens screens;
  // realms is constructed from clock, and members are built in declaration order, so clock must
  // stay above it.
  testing::FakeServerClock clock;
  testing::FakeRealms realms{clock};
};

TEST_F(ShowBattlerCommandsTest, OpenTheBattlerOnThePlayerWhereLeaguesRun) {
  realms.leaguesEnabled = true;
  Run<ShowBattlesLogCommand>(Rival());
  ASSERT_TRUE(mediator.viewing.has_value());
  EXPECT_EQ(mediator.viewing->ID, "rival");
  EXPECT_TRUE(mediator.battlesLog);
  EXPECT_FALSE(mediator.training);
  EXPECT_EQ(screens.opened, std::vector{model::ViewType::Battler});

  Presets other;
  // Clears the first command's player and flag. screens is not reset, which is why two openings
  // are expected below.
  mediator = other;
  Run<ShowTrainingBtlPrepareCommand>(Rival());
  EXPECT_EQ(mediator.viewing->ID, "rival");
  EXPECT_TRUE(mediator.training);
  EXPECT_FALSE(mediator.battlesLog);
  EXPECT_EQ(screens.opened.size(), 2U);
}

TEST_F(ShowBattlerCommandsTest, DoNothingWhereTheViewedPlayersRealmHasNoLeagues) {
  realms.leaguesEnabled = false;
  Run<ShowBattlesLogCommand>(Rival());
  Run<ShowTrainingBtlPrepareCommand>(Rival());
  EXPECT_FALSE(mediator.viewing.has_value());
  EXPECT_FALSE(mediator.battlesLog || mediator.training);
  EXPECT_TRUE(screens.opened.empty());
}

}  // namespace
}  // namespace orvik::features::battler
