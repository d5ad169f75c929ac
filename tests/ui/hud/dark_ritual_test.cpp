/*
 * Runs the ascension command against fakes, frame by frame, from the tap to the rebuilt game.
 * Execute changes the seed, the auto-advance, the statistics, the abilities and the spinner at
 * once; a routine then flushes the validation queue, darkens the screen and sends the request,
 * which the tests answer or fail by hand. An accepted reply is announced and reopens the screens,
 * while a refusal puts the earlier state back. Rituals of one test share the fixture's fakes, so
 * their logs add up unless the test clears them.
 */
#include "ui/hud/abilities/dark_ritual_command.h"

#include <gtest/gtest.h>

#include "core/support/hero_world.h"
#include "engine/orientation/orientation.h"
#include "model/events/abilities_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_items_events.h"
#include "model/events/request_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/settings/game_settings.h"
#include "net/requests/request_task.h"
#include "ui/support/ritual_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui {
namespace {

using model::ViewType;

// Hero 2 comes back inactive at level 0 and the best level, 25, stays above the current one, 1, so
// the checks can tell what is reset from what is kept.
constexpr const char* kReply =
    R"({"heroes":[{"config_id":1,"state":"active","level":1},{"config_id":2,"state":"inactive","level":0}],)"
    R"("gold":0,"souls":70,"state":{"max_reached_level":25,"current_max_level":1,"current_progress":-1,)"
    R"("current_level":1}})";

class DarkRitualTest : public ::testing::Test {
 protected:
  // Auto-advance starts off and the seed at 0, so that the changes Execute makes to both can be
  // seen. The screen starts in landscape.
  DarkRitualTest() {
    engine::OR::Setup(1280, 720, "");
    Wire(*command);
    world.networking.Subscribe<model::NetworkingEvents::DarkRitualOccured>(
        &heard, &testing::RitualListener::OnRitual);
    pvp.Subscribe<model::PVPItemsEvents::RestoreItems>(&heard, &testing::RitualListener::OnPvpRestore);
    abilities.Subscribe<model::AbilitiesEvents::Lock>(&heard, &testing::RitualListener::OnLock);
    settings.SetAutoAdvanceIsOn(false);
    player.RandomSeed = 0;
  }

  // Takes the command as a parameter because several tests run more than one ritual, each on a new
  // command but with the same fakes.
  void Wire(DarkRitualCommand& ritual) {
    ritual.NetworkingNotifier = &world.networking;
    ritual.PvpItemsNotifier = &pvp;
    ritual.AbilitiesNotifier = &abilities;
    ritual.ScreenFade = &fade;
    ritual.PlayerProfile = &player;
    ritual.UserProfile = &user;
    ritual.GameSettings = &settings;
    ritual.ValidationController = &validation;
    ritual.RequestController = &world.requests;
    ritual.StatisticsController = &statistics;
    ritual.GameplayController = &world.gameplay;
    ritual.RoutineExecutor = &world.runner;
    ritual.ScreenManager = &screens;
    ritual.Spinner = &spinner;
  }
  // The ritual's request once the routine has sent it; none before.
  net::TaskPtr Sent() const {
    // Finds the oldest matching task, so a test with a second ritual must clear the sent list
    // first or take the last entry itself.
    for (const auto& task : world.requests.sent)
      if (task->ShortUrl == DarkRitualCommand::Path) return task;
    return nullptr;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0.016);
  }
  // Plays a reply with HTTP status 200 and returns what Complete makes of it. The task's listeners
  // run inside this call, before another frame passes.
  bool Answer(const net::TaskPtr& task, const char* body) {
    net::RequestResult answer;
    answer.MessageHandler(body, 200);
    return task->Complete(answer);
  }

  core::testing::HeroWorld world;
  framework::Notifier<model::IPVPItemsEvent> pvp;
  framework::Notifier<model::IAbilityEvent> abilities;
  model::PlayerProfile player;
  model::UserProfile user;
  model::GameSettings settings;
  testing::FakeValidation validation;
  testing::CountingStatistics statistics;
  testing::RecordingFade fade;
  testing::RecordingScreens screens;
  testing::FakeSpinner spinner;
  std::shared_ptr<DarkRitualCommand> command = std::make_shared<DarkRitualCommand>();
  testing::RitualListener heard;
};

TEST_F(DarkRitualTest, TheRitualWaitsForTheFlushAndTheFadeAndRebuildsTheGameFromTheReply) {
  // Three frames of flushing and two of fading put the request beyond frame 4; it is there by
  // frame 6. The checks after frames 2, 4 and 6 follow that.
  validation.flushFrames = 3;
  fade.inFrames = 2;
  // A plain pointer, since a second shared one would keep the command alive and the reset below
  // would prove nothing.
  const generic::Tracked* owner = command.get();
  command->Execute();
  EXPECT_EQ(statistics.ascensions, 1);
  EXPECT_NE(player.RandomSeed, 0) << "a new seed for the new run";
  EXPECT_TRUE(settings.AutoAdvanceIsOn());
  EXPECT_EQ(heard.locks, 1);
  EXPECT_EQ(spinner.owners, std::vector<const generic::Tracked*>{owner});
  command.reset();  // the running routine keeps the command alive

  Frames(2);
  EXPECT_EQ(validation.flushes, 1);
  EXPECT_TRUE(validation.savedOnFlush);
  EXPECT_EQ(Sent(), nullptr) << "nothing is sent while the queue flushes";
  Frames(2);
  EXPECT_EQ(Sent(), nullptr) << "nor before the screen is dark";
  EXPECT_TRUE(fade.log.empty());
  Frames(2);
  auto task = Sent();
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->Sync, net::RequestSync::AllWithMaybeValidation);
  EXPECT_EQ(fade.log, std::vector<std::string>{"in"});
  EXPECT_TRUE(spinner.owners.empty()) << "the command's own spinner gives way to the request's";

  // Leaves the clicker on purpose, so that finding the clicker mode later shows that the ritual
  // switched to it.
  world.gameplay.mode = model::GameMode::PVP;
  ASSERT_TRUE(Answer(task, kReply));
  // The announcement, the restart count and the PvP reset are due as soon as the reply is taken
  // in; the mode, the left panel and the fade out get two more frames.
  ASSERT_EQ(heard.rituals.size(), 1U);
  EXPECT_EQ(heard.rituals[0]->Souls, 70);
  EXPECT_EQ(heard.rituals[0]->MaxReachedLevel, 25);
  EXPECT_EQ(heard.rituals[0]->Heroes->HeroLevel(2), 0);
  EXPECT_EQ(user.RestartsCount(), 1);
  ASSERT_EQ(heard.pvpRestores.size(), 1U);
  EXPECT_TRUE(heard.pvpRestores[0].empty()) << "the PvP items start again";
  Frames(2);
  EXPECT_EQ(world.gameplay.mode, model::GameMode::Clicker) << "the new run opens in the clicker";
  EXPECT_EQ(screens.leftPanel, model::LeftPanelState::Visible);
  EXPECT_EQ(fade.log, (std::vector<std::string>{"in", "out"}));
}

TEST_F(DarkRitualTest, TheHeroesPanelReopensOnlyInLandscape) {
  struct Case {
    int width, height;
    std::vector<ViewType> opened;
  };
  for (const Case& c :
       {Case{1280, 720, {ViewType::GameHUDView, ViewType::InfoPanelView, ViewType::HeroesView}},
        Case{720, 1280, {ViewType::GameHUDView, ViewType::InfoPanelView}}}) {
    engine::OR::Setup(c.width, c.height, "");
    // The recorder is shared by both rounds, so the screens of the landscape round would otherwise
    // count in the portrait one.
    screens.opened.clear();
    auto ritual = std::make_shared<DarkRitualCommand>();
    Wire(*ritual);
    ritual->Execute();
    Frames(3);
    // The sent list is not cleared between the rounds, so Sent() would return the first round's
    // task; the newest one is at the back.
    auto task = world.requests.sent.back();
    ASSERT_EQ(task->ShortUrl, DarkRitualCommand::Path);
    ASSERT_TRUE(Answer(task, kReply));
    Frames(2);
    EXPECT_EQ(screens.opened, c.opened) << c.width << "x" << c.height;
  }
}

// A ritual the server turns down, 4xx or 5xx, began nothing: it is told, the seed, the auto-advance and
// the statistics are as the tap found them, the abilities and the interaction come back and the screen
// lightens, with no ascension counted. A lost connection still stops the game.
TEST_F(DarkRitualTest, ARefusedRitualIsToldAndTheRunGoesOnAsItStood) {
  std::vector<std::int32_t> told;
  int unlocks = 0;
  world.networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          &heard, [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  abilities.Subscribe<model::AbilitiesEvents::Unlock>(
      model::AbilitiesEvents::Unlock::Handler::Closure(&heard, [&unlocks] { ++unlocks; }));
  // A seed other than the fixture's 0 tells a restored value from a cleared one.
  player.RandomSeed = 41;
  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    fade.log.clear();
    auto ritual = std::make_shared<DarkRitualCommand>();
    Wire(*ritual);
    ritual->Execute();
    Frames(6);
    auto task = Sent();
    ASSERT_NE(task, nullptr);
    // The status is set before Fail hands the exception to the task, and DispatchFailed then tells
    // the listeners. IsDone is set by hand, as no real transport finishes the task, and the
    // undoing is checked four frames later.
    auto failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    task->IsDone = true;
    Frames(4);
    EXPECT_EQ(player.RandomSeed, 41);
    EXPECT_FALSE(settings.AutoAdvanceIsOn());
    EXPECT_EQ(fade.log, (std::vector<std::string>{"in", "out"}));
    // Without this, Sent() would find the refused task again in the next round.
    world.requests.sent.clear();
  }
  // The counters run over both rounds: one ascension taken back and one unlock for 409, and the
  // same for 500.
  EXPECT_EQ(statistics.takenBack, 2);
  EXPECT_EQ(unlocks, 2);
  EXPECT_EQ(user.RestartsCount(), 0);
  EXPECT_TRUE(heard.rituals.empty());
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_TRUE(world.requests.stopped.empty());

  // The third ritual loses its connection. Its failure gets no status here, and the stop is
  // recorded with 0, whereas the two refusals above left the stopped list empty.
  auto ritual = std::make_shared<DarkRitualCommand>();
  Wire(*ritual);
  ritual->Execute();
  Frames(6);
  ASSERT_NE(Sent(), nullptr);
  auto failure = Sent()->MakeException("offline");
  Sent()->Fail(failure);
  Sent()->DispatchFailed();
  EXPECT_EQ(world.requests.stopped, std::vector<std::int32_t>{0});
}

TEST_F(DarkRitualTest, WithoutAConnectionTheRitualStopsBeforeItsRequest) {
  validation.connected = false;
  command->Execute();
  // Five frames are more than enough: with the same default delays a connected ritual has sent its
  // request after three.
  Frames(5);
  EXPECT_EQ(Sent(), nullptr);
  EXPECT_TRUE(spinner.owners.empty()) << "the spinner does not stay";
  EXPECT_TRUE(fade.log.empty()) << "the screen never darkens";
  EXPECT_TRUE(heard.rituals.empty());
  EXPECT_EQ(user.RestartsCount(), 0);
}

TEST_F(DarkRitualTest, AReplyWithoutHeroesRebuildsNothingAndLeavesTheScreensAlone) {
  command->Execute();
  Frames(3);
  auto task = Sent();
  ASSERT_NE(task, nullptr);
  // The body has gold and a state but no heroes. The result of Answer is left unchecked; what
  // counts is that nothing is announced, counted or opened, and that no fade out follows.
  Answer(task, R"({"gold":0,"state":{"current_level":1}})");
  Frames(3);
  EXPECT_TRUE(heard.rituals.empty());
  EXPECT_EQ(user.RestartsCount(), 0);
  EXPECT_TRUE(screens.opened.empty());
  EXPECT_EQ(fade.log, std::vector<std::string>{"in"});
}

}  // namespace
}  // namespace orvik::ui
