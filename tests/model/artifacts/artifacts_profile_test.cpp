/*
 * Drives an artifacts profile through restore, create, upgrade, removal, session data and game
 * stop, and checks what it owns and announces. A fake factory hands out effects that write each
 * apply, remove and idle switch into the factory's log, while a recorder subscribed to the
 * artifacts notifier keeps the events. Comparing both lists with exact sequences pins the order of
 * the calls as well as their number. Tests that look at a later phase only clear the lists first.
 */
#include "model/artifacts/artifacts_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/artifacts/artifact_entries.h"
#include "model/artifacts/artifact_effect.h"
#include "model/events/artifacts_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"

namespace orvik::model {
namespace {

using config::ArtifactEffectType;

// Effects that write what happens to them into one log.
struct FakeEffect : IArtifactEffect, IIdleArtifactEffect {
  FakeEffect(std::vector<std::string>& log, std::int32_t id, std::int32_t level, bool idle, bool heroes)
      : log(log), id(id), level(level), idle(idle), heroes(heroes) {}
  ArtifactEffectType Type() const override {
    return idle ? ArtifactEffectType::GoldBonusWhileIdle : ArtifactEffectType::CritChanceIncrease;
  }
  std::string Key() const override { return "artifact_" + std::to_string(id); }
  bool IsIdle() const override { return idle; }
  bool NeedRecalculateHeroStats() const override { return heroes; }
  void Apply() override { log.push_back("apply " + std::to_string(id) + "@" + std::to_string(level)); }
  void Remove() override { log.push_back("remove " + std::to_string(id) + "@" + std::to_string(level)); }
  void ToggleEffectIfIdle(float time) override {
    log.push_back("idle " + std::to_string(id) + " " + std::to_string(static_cast<int>(time)));
  }

  std::vector<std::string>& log;
  std::int32_t id, level;
  bool idle, heroes;
};

// Artifact 9 has no effect; 5 is idle; 6 needs the hero stats recalculated.
struct FakeFactory : IArtifactEffectsFactory {
  // A null return stands for an artifact without an effect, which the profile has to accept. The
  // effects hold a reference to this factory's log, so the factory must outlive them.
  std::shared_ptr<IArtifactEffect> GetEffect(std::int32_t id, std::int32_t level) override {
    if (id == 9) return nullptr;
    return std::make_shared<FakeEffect>(log, id, level, id == 5, id == 6);
  }
  std::vector<std::string> log;
};

// Keeps the events as text and also the last switch received, so that a test can call a switch
// after its effect has been replaced. An empty function is recorded as "off".
struct Recorder : generic::Tracked {
  std::vector<std::string> events;
  std::function<void(float)> lastToggle;
  void OnHeroes() { events.push_back("heroes"); }
  void OnIdle(ArtifactEffectType, const std::string& key, const std::function<void(float)>& toggle) {
    events.push_back("idle " + key + (toggle ? " on" : " off"));
    lastToggle = toggle;
  }
};

class ArtifactsProfileTest : public ::testing::Test {
 protected:
  // The factory and the notifiers are set before OnInjected, and the recorder subscribes before
  // any test restores data, so no event of a test is missed.
  void SetUp() override {
    profile.Factory = &factory;
    profile.ArtifactsNotifier = &artifacts;
    profile.GlobalNotifier = &global;
    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    artifacts.Subscribe<ArtifactsEvents::HeroesStatsChanged>(&recorder, &Recorder::OnHeroes);
    artifacts.Subscribe<ArtifactsEvents::IdleEffectChanged>(&recorder, &Recorder::OnIdle);
  }

  // Members are destroyed in reverse order, so the profile goes first and the notifiers and
  // factory it points at are still alive at that moment.
  FakeFactory factory;
  framework::Notifier<IArtifactEvent> artifacts;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<INetworkingEvent> networking;
  Recorder recorder;
  ArtifactsProfile profile;
};

TEST_F(ArtifactsProfileTest, RestoreKeepsEveryArtifactWithTheEffectOfItsLevel) {
  // The fields are id, level and a running amount. Artifact 9 is owned at level 0 but leaves no
  // line in the log, as the factory gives it no effect.
  profile.Restore({{4, 2, 10}, {9, 0, 0}, {5, 3, 7}});
  ASSERT_NE(profile.Item(4), nullptr);
  ASSERT_NE(profile.Item(9), nullptr);
  EXPECT_EQ(profile.Item(4)->Level, 2);
  EXPECT_NE(profile.Effect(4), nullptr);
  EXPECT_EQ(profile.Effect(9), nullptr) << "an artifact without an effect is still owned";
  EXPECT_EQ(factory.log, (std::vector<std::string>{"apply 4@2", "apply 5@3"}));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"idle artifact_5 on"}));
  EXPECT_EQ(profile.Artifacts().size(), 3u);

  // A second restore takes every old effect off first.
  factory.log.clear();
  recorder.events.clear();
  // Artifact 9 had no effect, so only 4 and 5 are removed before the new 4 is applied. Of these
  // only 5 is idle, hence the single "off" event.
  profile.Restore({{4, 3, 10}});
  EXPECT_EQ(factory.log, (std::vector<std::string>{"remove 4@2", "remove 5@3", "apply 4@3"}));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"idle artifact_5 off"}));
  EXPECT_EQ(profile.Item(9), nullptr);
}

TEST_F(ArtifactsProfileTest, CreateAndUpgradeReplaceTheEffect) {
  // This overload sets the offered ids and the reroll flag. Creating an artifact uses the offer
  // up: the list is emptied and the reroll withdrawn.
  profile.Restore(std::vector<std::int32_t>{1, 2, 3}, true);
  profile.Create(7, 500);
  ASSERT_NE(profile.Item(7), nullptr);
  EXPECT_EQ(*profile.Item(7), (ArtifactData{7, 1, 500}));
  EXPECT_TRUE(profile.Sequence().empty());
  EXPECT_FALSE(profile.CanReroll());

  // The level is replaced and not added to, while the amount accumulates: 500 + 300 = 800. The old
  // effect is removed before the new one is applied, so the two never overlap.
  profile.Upgrade(7, 4, 300);
  EXPECT_EQ(*profile.Item(7), (ArtifactData{7, 4, 800}));
  EXPECT_EQ(factory.log, (std::vector<std::string>{"apply 7@1", "remove 7@1", "apply 7@4"}));

  // Level 0 only takes the effect off.
  factory.log.clear();
  // The item itself stays at level 4 with 800; the 100 passed here is not added.
  profile.Upgrade(7, 0, 100);
  EXPECT_EQ(*profile.Item(7), (ArtifactData{7, 4, 800}));
  EXPECT_EQ(factory.log, (std::vector<std::string>{"remove 7@4"}));
  EXPECT_EQ(profile.Effect(7), nullptr);

  // An artifact that is not owned gains nothing.
  profile.Upgrade(8, 3, 100);
  EXPECT_EQ(profile.Item(8), nullptr);
}

TEST_F(ArtifactsProfileTest, TheOfferIsReplacedOnlyWhenOneIsGiven) {
  profile.Restore(std::vector<std::int32_t>{11, 12}, true);
  // A missing list leaves the offer 11, 12 in place, but the reroll flag is taken over all the
  // same.
  profile.Restore(std::nullopt, false);
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{11, 12}));
  EXPECT_FALSE(profile.CanReroll());
}

TEST_F(ArtifactsProfileTest, RemovalAnnouncesHeroStatsBeforeTheIdleEffects) {
  profile.Restore({{5, 1, 0}, {6, 1, 0}, {4, 1, 0}});
  recorder.events.clear();
  profile.Restore(std::vector<std::int32_t>{1}, true);
  // Artifact 5 is listed first, yet the hero stats event caused by 6 comes before its idle event.
  // The unknown id 99 is skipped, which leaves only artifact 4. The removal also clears the offer
  // set just above.
  profile.Remove(std::vector<std::int32_t>{5, 6, 99});
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"heroes", "idle artifact_5 off"}));
  EXPECT_EQ(profile.Artifacts().size(), 1u);
  EXPECT_TRUE(profile.Sequence().empty());
  EXPECT_FALSE(profile.CanReroll());
}

TEST_F(ArtifactsProfileTest, AnIdleSwitchStopsWorkingOnceItsEffectIsGone) {
  profile.Restore({{5, 1, 0}});
  // Keeps a copy of the level 1 switch, since the upgrade below makes the recorder store a newer
  // one.
  auto toggle = recorder.lastToggle;
  ASSERT_TRUE(toggle);
  toggle(7.f);
  EXPECT_EQ(factory.log.back(), "idle 5 7");
  // An upgrade of an idle artifact is announced as "off" for the old effect and then "on" for the
  // new one, each time under the same key.
  profile.Upgrade(5, 2, 0);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"idle artifact_5 on", "idle artifact_5 off", "idle artifact_5 on"}));
  factory.log.clear();
  toggle(9.f);
  EXPECT_TRUE(factory.log.empty()) << "the old level's switch must not reach the new effect";
  recorder.lastToggle(9.f);
  EXPECT_EQ(factory.log, (std::vector<std::string>{"idle 5 9"}));
}

TEST_F(ArtifactsProfileTest, FollowsTheSessionAndTheGameStop) {
  // Session data arriving through the networking notifier works like a direct restore: both
  // artifacts are owned and their effects applied.
  networking.Notify<NetworkingSessionEvents::ApplySessionData<std::vector<ArtifactData>>>(
      std::vector<ArtifactData>{{4, 2, 0}, {6, 1, 0}});
  EXPECT_EQ(profile.Artifacts().size(), 2u);
  profile.Restore(std::vector<std::int32_t>{1, 2}, true);
  // Stopping the game clears the artifacts and the offer, and takes the effects off in the order
  // 4, 6.
  global.Notify<GlobalEvents::GameStopped>(StopArgs{"stop", false});
  EXPECT_TRUE(profile.Artifacts().empty());
  EXPECT_TRUE(profile.Sequence().empty());
  EXPECT_EQ(factory.log, (std::vector<std::string>{"apply 4@2", "apply 6@1", "remove 4@2", "remove 6@1"}));
  profile.OnDispose();
  networking.Notify<NetworkingSessionEvents::ApplySessionData<std::vector<ArtifactData>>>(
      std::vector<ArtifactData>{{4, 2, 0}});
  EXPECT_TRUE(profile.Artifacts().empty()) << "a disposed profile no longer listens";
}

}  // namespace
}  // namespace orvik::model
