/*
 * Runs the dark ritual, which restarts the run, from the tap to the rebuilt game. Execute does its
 * local part at once and starts a routine that waits for the validation flush and then sends the
 * request. The server's reply, played by hand here, raises the ritual event and the follow-up
 * changes. Frames must be advanced between the steps, since the routine moves on only with them.
 */
#include "core/heroes/dark_ritual_command.h"

#include <gtest/gtest.h>

#include "../support/hero_world.h"
#include "../support/ritual_fakes.h"
#include "model/events/abilities_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_items_events.h"
#include "model/events/request_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/settings/game_settings.h"

namespace orvik::core {
namespace {

class DarkRitualTest : public ::testing::Test {
 protected:
  DarkRitualTest() {
    command->NetworkingNotifier = &world.networking;
    command->PvpItemsNotifier = &pvp;
    command->AbilitiesNotifier = &abilities;
    command->PlayerProfile = &player;
    command->UserProfile = &user;
    command->GameSettings = &settings;
    command->ValidationController = &validation;
    command->RequestController = &world.requests;
    command->StatisticsController = &statistics;
    command->GameplayController = &world.gameplay;
    command->RoutineExecutor = &world.runner;
    // One listener records what the command raises on three notifiers, so a test can check the
    // events and their order in one place.
    world.networking.Subscribe<model::NetworkingEvents::DarkRitualOccured>(
        &heard, &testing::RitualListener::OnRitual);
    world.networking.Subscribe<model::RequestEvents::SpinnerToggled>(&heard,
                                                                     &testing::RitualListener::OnSpinner);
    pvp.Subscribe<model::PVPItemsEvents::RestoreItems>(&heard, &testing::RitualListener::OnPvpRestore);
    abilities.Subscribe<model::AbilitiesEvents::Lock>(&heard, &testing::RitualListener::OnLock);
    // Both values start opposite to what the ritual must leave behind, so the checks after Execute
    // prove that it changed them.
    settings.SetAutoAdvanceIsOn(false);
    player.RandomSeed = 0;
  }

  // The ritual's request once the routine has sent it; none before.
  net::TaskPtr Sent() const {
    // Finds the request by its path, because other requests may sit in the same list. The first
    // match is returned.
    for (const auto& task : world.requests.sent)
      if (task->ShortUrl == DarkRitualCommand::Path) return task;
    return nullptr;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0.016);
  }

  testing::HeroWorld world;
  framework::Notifier<model::IPVPItemsEvent> pvp;
  framework::Notifier<model::IAbilityEvent> abilities;
  model::PlayerProfile player;
  model::UserProfile user;
  model::GameSettings settings;
  testing::FakeValidation validation;
  testing::CountingStatistics statistics;
  // Held by a shared pointer, so a test can drop its own reference while the routine still runs.
  std::shared_ptr<DarkRitualCommand> command = std::make_shared<DarkRitualCommand>();
  testing::RitualListener heard;
};

TEST_F(DarkRitualTest, TheRitualWaitsForTheFlushAndRebuildsTheGameFromTheReply) {
  // The flush takes three frames, which leaves time to look at the state before the request goes
  // out.
  validation.flushFrames = 3;
  command->Execute();
  // No frame has run yet, so the statistics, the seed, auto advance, the lock and the spinner are
  // all changed inside Execute itself.
  EXPECT_EQ(statistics.ascensions, 1);
  EXPECT_NE(player.RandomSeed, 0) << "a new seed for the new run";
  EXPECT_TRUE(settings.AutoAdvanceIsOn());
  EXPECT_EQ(heard.locks, 1);
  EXPECT_EQ(heard.spinner, std::vector<bool>{true});
  command.reset();  // the running routine keeps the command alive

  Frames(2);
  // Two frames in, the flush has begun and is not over. The progress must have been saved by the
  // time it starts.
  EXPECT_EQ(validation.flushes, 1);
  EXPECT_TRUE(validation.savedOnFlush);
  EXPECT_EQ(Sent(), nullptr) << "nothing is sent while the queue flushes";
  Frames(3);
  auto task = Sent();
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->Sync, net::RequestSync::AllWithMaybeValidation);
  // The spinner is taken down by the time the request is out, before any reply has come.
  EXPECT_EQ(heard.spinner, (std::vector<bool>{true, false}));

  // Starts from another mode, so that the return to the clicker at the end is a real change.
  world.gameplay.mode = model::GameMode::PVP;
  net::RequestResult answer;
  // The reply is fed in as a body and a status. It names two heroes, one of them inactive at level
  // 0, and the event must carry both along with the souls and the highest level reached.
  answer.MessageHandler(
      R"({"heroes":[{"config_id":1,"state":"active","level":1},{"config_id":2,"state":"inactive","level":0}],)"
      R"("gold":0,"souls":70,"state":{"max_reached_level":25,"current_max_level":1,"current_progress":-1,)"
      R"("current_level":1}})",
      200);
  ASSERT_TRUE(task->Complete(answer));
  ASSERT_EQ(heard.rituals.size(), 1U);
  EXPECT_EQ(heard.rituals[0]->Souls, 70);
  EXPECT_EQ(heard.rituals[0]->MaxReachedLevel, 25);
  EXPECT_EQ(heard.rituals[0]->Heroes->HeroLevel(2), 0);
  EXPECT_EQ(user.RestartsCount(), 1);
  // The restore event is raised once with an empty list.
  ASSERT_EQ(heard.pvpRestores.size(), 1U);
  EXPECT_TRUE(heard.pvpRestores[0].empty()) << "the PvP items start again";
  // The mode is checked after two more frames, since the switch need not happen within the reply.
  Frames(2);
  EXPECT_EQ(world.gameplay.mode, model::GameMode::Clicker) << "the new run opens in the clicker";
}

TEST_F(DarkRitualTest, WithoutAConnectionTheRitualStopsBeforeItsRequest) {
  validation.connected = false;
  command->Execute();
  // Enough frames for the routine to give up; the request must still be missing at the end of
  // them.
  Frames(5);
  EXPECT_EQ(Sent(), nullptr);
  EXPECT_EQ(heard.spinner, (std::vector<bool>{true, false})) << "the spinner does not stay";
  EXPECT_TRUE(heard.rituals.empty());
  EXPECT_EQ(user.RestartsCount(), 0);
}

TEST_F(DarkRitualTest, AReplyWithoutHeroesRebuildsNothing) {
  command->Execute();
  Frames(3);
  auto task = Sent();
  ASSERT_NE(task, nullptr);
  net::RequestResult answer;
  // The reply is a 200 but has no "heroes" field. There is then nothing to rebuild from, so no
  // ritual event is raised and the restart is not counted.
  answer.MessageHandler(R"({"gold":0,"state":{"current_level":1}})", 200);
  task->Complete(answer);
  EXPECT_TRUE(heard.rituals.empty());
  EXPECT_EQ(user.RestartsCount(), 0);
}

}  // namespace
}  // namespace orvik::core
