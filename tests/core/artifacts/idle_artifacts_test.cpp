/*
 * Drives idle bonuses with a hand-moved clock and watches their modifiers come and go in a
 * recording stats object; a separate test checks when a presenter asks the bank for a lot. The
 * idle controller is injected before a test restores the profile, so the announcement of new
 * effects finds a listener. From then on executor frames add idle time and taps, sent through the
 * gameplay notifier, clear it. The presenter test needs no clock: it changes level, connection or
 * ownership, then sends an event to trigger the check.
 */
#include "core/artifacts/idle_artifacts.h"

#include <gtest/gtest.h>

#include "../support/fake_gameplay.h"
#include "artifact_fakes.h"
#include "core/artifacts/artifact_effects.h"
#include "framework/container/container.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/artifacts_events.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/profiles/progress_profile.h"
#include "net/session/online_controller.h"

namespace orvik::core {
namespace {

using config::ArtifactEffectType;

// The idle artifacts as they run in the game: the profile makes real idle effects, announces them, and
// the controller switches them by idle time.
class IdleArtifactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&clock);
    catalogue.Add(10, ArtifactEffectType::DPSBonusWhileIdle, 0.05);
    catalogue.Add(11, ArtifactEffectType::GoldBonusWhileIdle, 0.5);
    // Effects built by the factory get their stats through this container, which is how their
    // modifiers end up in the recorder.
    container.RegisterInstance<model::IClickerStats>(stats);
    factory.ArtifactsConfig = &catalogue;
    factory.FactoryContainer = &container;
    profile.Factory = &factory;
    profile.ArtifactsNotifier = &artifacts;
    idle.GameplayNotifier = &gameplayEvents;
    idle.ArtifactNotifier = &artifacts;
    idle.GameplayController = &gameplay;
    idle.RoutineExecutor = &executor;
    idle.OnInjected();
  }
  void TearDown() override {
    idle.OnDispose();
    // The global clock pointer refers to a fixture member, so it must be cleared before the
    // fixture is destroyed or it would dangle. The controller is disposed first, while the clock
    // is still set.
    generic::SetRoutineClock(nullptr);
  }

  // The clock moves before the executor steps, so each step sees a full frame gone by. Frames(4)
  // is four steps of 1 s, not one step of 4 s.
  void Frames(int count, double frame = 1) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(frame);
      executor.Step();
    }
  }
  bool On(const std::string& key) { return stats.modifiers.contains(key); }
  void Tap() { gameplayEvents.Notify<model::GameplayEvents::ObstacleTapped>(nullptr); }

  // These keys combine the artifact ID and effect type given to the catalogue in SetUp; change one
  // and the other must follow.
  static constexpr const char* Dps = "artifact_10_DPSBonusWhileIdleEffect";
  static constexpr const char* Gold = "artifact_11_GoldBonusWhileIdleEffect";

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  fakes::FakeArtifactsConfig catalogue;
  fakes::RecordingStats stats;
  framework::Container container;
  ArtifactEffectsFactory factory;
  framework::Notifier<model::IArtifactEvent> artifacts;
  framework::Notifier<model::IGameplayEvent> gameplayEvents;
  model::ArtifactsProfile profile;
  testing::FakeGameplay gameplay;
  IdleArtifactsController idle;
};

TEST_F(IdleArtifactsTest, BothBonusesAreOnFromTheFirstFrameBeforeAnyTap) {
  profile.Restore({{10, 1, 0}, {11, 1, 0}});
  EXPECT_FALSE(On(Dps)) << "applying waits for the idle time";
  // One second is far below the 5 s and 60 s thresholds, so the bonuses can be on here only
  // because idle time does not start from zero before the first tap.
  Frames(1);
  EXPECT_TRUE(On(Dps));
  EXPECT_TRUE(On(Gold));
}

TEST_F(IdleArtifactsTest, ATapSwitchesBothOffAndIdleTimeBringsEachBackAtItsThreshold) {
  profile.Restore({{10, 1, 0}, {11, 1, 0}});
  Frames(1);
  Tap();
  EXPECT_FALSE(On(Dps));
  EXPECT_FALSE(On(Gold));
  // Idle time is 4 s after these frames, just short of the gold threshold, and the next frame
  // makes it 5 s.
  Frames(4);
  EXPECT_FALSE(On(Gold));
  Frames(1);
  EXPECT_TRUE(On(Gold)) << "5 s without a tap";
  EXPECT_FALSE(On(Dps));
  // 5 + 54 = 59 s still leaves the damage bonus off; one more frame reaches 60 s.
  Frames(54);
  EXPECT_FALSE(On(Dps));
  Frames(1);
  EXPECT_TRUE(On(Dps)) << "60 s without a tap";
}

TEST_F(IdleArtifactsTest, IdleTimeGrowsEverySecondFrameWhilePlayIsStopped) {
  // The tap sets idle time to zero, which the exact values below rely on.
  Tap();
  gameplay.scrolling = true;
  // Four frames of 1 s count as 2 s while scrolling. Two more with gameplay disabled add 1 s,
  // giving 3 s, so either condition alone slows the count.
  Frames(4);
  EXPECT_FLOAT_EQ(idle.IdleTime(), 2);
  gameplay.scrolling = false;
  gameplay.enabled = false;
  Frames(2);
  EXPECT_FLOAT_EQ(idle.IdleTime(), 3);
}

TEST_F(IdleArtifactsTest, ARemovedEffectIsNeverCalledAgain) {
  profile.Restore({{11, 1, 0}});
  Frames(1);
  profile.Remove(std::nullopt);
  EXPECT_FALSE(On(Gold));
  Tap();
  // Ten seconds pass the 5 s gold threshold, so an effect still held by the controller would be
  // applied again and show up as a second "set" in the log.
  Frames(10);
  EXPECT_FALSE(On(Gold));
  EXPECT_EQ(stats.log, (std::vector<std::string>{"set " + std::string(Gold), "remove " + std::string(Gold)}));
}

TEST_F(IdleArtifactsTest, OnlyTheIdleTypesAreKept) {
  // Types the controller does not switch can still be accepted quietly, even with a null effect,
  // while GildMultiplierIncrease is rejected with an exception.
  EXPECT_NO_THROW(idle.SetArtifactEffect(ArtifactEffectType::CritChanceIncrease, "k", nullptr));
  EXPECT_NO_THROW(idle.SetArtifactEffect(ArtifactEffectType::ExclusiveDPSMultiplier, "k", nullptr));
  EXPECT_THROW(idle.SetArtifactEffect(ArtifactEffectType::GildMultiplierIncrease, "k", nullptr),
               std::out_of_range);
}

// Connect and Disconnect do nothing, so the state changes only when a test sets the flag.
struct FakeOnline final : net::IOnlineController {
  bool Connected() const override { return connected; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 1; }
  bool connected = true;
};

struct LotLog : generic::Tracked {
  std::vector<std::pair<std::int32_t, bool>> lots;
  void OnLot(std::int32_t id, bool popup) { lots.emplace_back(id, popup); }
};

TEST(CustomArtifactPresenter, AsksForTheFireArtifactFromLevel29WhileConnectedAndNotOwned) {
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::IBankEvent> bank;
  model::ArtifactsProfile profile;
  model::ProgressProfile progress;
  FakeOnline online;
  LotLog log;
  // Subscribed before the presenter is injected, so a request made during injection would be
  // logged as well.
  bank.Subscribe<model::BankEvents::PurchaseBankLot>(&log, &LotLog::OnLot);
  CustomArtifactPresenter presenter;
  presenter.NetworkingNotifier = &networking;
  presenter.ClickerNotifier = &clicker;
  presenter.BankNotifier = &bank;
  presenter.ArtifactsProfile = &profile;
  presenter.OnlineController = &online;
  presenter.ProgressProfile = &progress;
  presenter.OnInjected();

  // Progress is raised before the event goes out, so the stored level and the event's level agree.
  // 28 is the last level without a request and 29 the first with one.
  progress.SetMaxReachedLevel(28);
  clicker.Notify<model::ClickerEvents::NewLevelReached>(28);
  EXPECT_TRUE(log.lots.empty());
  progress.SetMaxReachedLevel(29);
  clicker.Notify<model::ClickerEvents::NewLevelReached>(29);
  EXPECT_EQ(log.lots, (std::vector<std::pair<std::int32_t, bool>>{{1800000, false}}));
  // The level still qualifies, so only the lost connection can hold back a second request.
  online.connected = false;
  networking.Notify<model::NetworkingEvents::Authenticated>();
  EXPECT_EQ(log.lots.size(), 1u);
  online.connected = true;
  // Online again and at level 29, so owning artifact 30001 is the only reason left for no request.
  profile.Create(30001, 0);
  networking.Notify<model::NetworkingEvents::TimeWarpFinished>(nullptr);
  EXPECT_EQ(log.lots.size(), 1u) << "owned already";
  presenter.OnDispose();
}

}  // namespace
}  // namespace orvik::core
