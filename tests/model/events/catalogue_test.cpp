/*
 * Checks that model events reach their subscribers with the right payload, and that a few payload
 * types answer simple questions about themselves. Including the event headers together also makes
 * the compiler check that they can coexist in one source file. Each listener derives from Tracked,
 * subscribes a member function for one event type on a typed notifier, and stores what it hears
 * for the test to compare. Events are sent through the heroes profile, through a helper, or
 * directly by the notifier.
 */
#include <gtest/gtest.h>

#include "framework/events/notifier.h"
#include "model/clans/clan_interfaces.h"
#include "model/events/abilities_events.h"
#include "model/events/achievement_events.h"
#include "model/events/artifacts_events.h"
#include "model/events/chat_events.h"
#include "model/events/chess_events.h"
#include "model/events/clicker_events.h"
#include "model/events/craft_events.h"
#include "model/events/currency_events.h"
#include "model/events/daily_bonuses_events.h"
#include "model/events/daily_boss_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/influence_events.h"
#include "model/events/loot_events.h"
#include "model/events/marketplace_events.h"
#include "model/events/missions_events.h"
#include "model/events/mobs_events.h"
#include "model/events/networking_chess_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/offers_events.h"
#include "model/events/player_blocking_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/pvp_events.h"
#include "model/events/pvp_items_events.h"
#include "model/events/quest_events.h"
#include "model/events/rating_events.h"
#include "model/events/science_events.h"
#include "model/events/settings_events.h"
#include "model/events/siege_events.h"
#include "model/events/validation_events.h"
#include "model/events/world_map_events.h"
#include "model/gameplay/game_mode.h"
#include "model/heroes/hero_upgrade_step.h"
#include "model/heroes/heroes_profile.h"
#include "model/obstacles/obstacle.h"
#include "model/pvp/versus_outcome.h"

namespace orvik::model {
namespace {

// Hears the first activation of each hero.
class Listener : public generic::Tracked {
 public:
  void OnFirst(const std::int32_t& id) { heard.push_back(id); }
  std::vector<std::int32_t> heard;
};

TEST(EventCatalogue, TheHeroesProfileAnnouncesAFirstActivationOnce) {
  framework::Notifier<IHeroesEvent> heroes;
  Listener listener;
  heroes.Subscribe<HeroesEvents::HeroActivatedFirstTime>(&listener, &Listener::OnFirst);
  HeroesProfile profile;
  // The profile needs its notifier before the first activation, or nobody would hear it.
  profile.SetNotifier(&heroes);
  profile.ActivateHero(4, 1);
  // The second activation of hero 4 is no longer the first, so it stays silent.
  profile.ActivateHero(4, 2);
  // Hero 6 already has a level when it is activated, so that does not count as a first activation
  // and only hero 4 is heard.
  profile.SetHeroLevel(6, 3);
  profile.ActivateHero(6, 1);
  EXPECT_EQ(listener.heard, (std::vector<std::int32_t>{4}));
}

// Counts the quest progress it is told.
class QuestListener : public generic::Tracked {
 public:
  void OnProgress(const config::QuestType& type, const std::int32_t& delta, const std::int32_t& arg) {
    // The three arguments are packed into separate digits so that a swap shows: delta 1 and arg 7
    // give 107, while exchanged they would give 701.
    total += delta * 100 + arg + static_cast<std::int32_t>(type) * 10000;
  }
  std::int32_t total = 0;
};

TEST(EventCatalogue, QuestProgressGoesThroughIncrease) {
  framework::Notifier<IQuestEvent> quests;
  QuestListener listener;
  quests.Subscribe<QuestEvents::IncreaseProgress>(&listener, &QuestListener::OnProgress);
  QuestEvents::Increase(quests, config::QuestType::KillBosses, 1, 7);
  // KillBosses has the value 2, so the total is 20107. A second delivery would double it.
  EXPECT_EQ(listener.total, 2 * 10000 + 100 + 7);
  // The same value of 1 plays an effect for a dodge but not for a hero kill, so the type decides
  // here.
  EXPECT_TRUE((PVPAbilityProcArgs{PVPAbilityProcType::Dodge, 1}.PlayFx()));
  EXPECT_FALSE((PVPAbilityProcArgs{PVPAbilityProcType::HeroKill, 1}.PlayFx()));
}

// Records the enumerated payloads it hears.
class ModeListener : public generic::Tracked {
 public:
  // The payload arrives by reference and is copied into the vector, so the record does not depend
  // on the sender's object.
  void OnMode(const GameMode& mode) { modes.push_back(mode); }
  void OnArena(const VersusOutcome& outcome) { outcomes.push_back(outcome); }
  void OnUpgrade(const std::int32_t& hero, const HeroUpgradeStep& step) { steps.emplace_back(hero, step); }
  std::vector<GameMode> modes;
  std::vector<VersusOutcome> outcomes;
  std::vector<std::pair<std::int32_t, HeroUpgradeStep>> steps;
};

TEST(EventCatalogue, EnumeratedPayloadsArriveByValue) {
  framework::Notifier<IGameplayEvent> gameplay;
  framework::Notifier<IPVPEvent> pvp;
  framework::Notifier<IHeroesEvent> heroes;
  ModeListener listener;
  gameplay.Subscribe<GameplayEvents::SwitchedGameMode>(&listener, &ModeListener::OnMode);
  pvp.Subscribe<PVPEvents::ArenaPVPFinished>(&listener, &ModeListener::OnArena);
  heroes.Subscribe<HeroesEvents::DoHeroUpgrade>(&listener, &ModeListener::OnUpgrade);
  gameplay.Notify<GameplayEvents::SwitchedGameMode>(GameMode::RatingBoss);
  pvp.Notify<PVPEvents::ArenaPVPFinished>(VersusOutcome::Draw);
  heroes.Notify<HeroesEvents::DoHeroUpgrade>(3, HeroUpgradeStep::NextAbility);
  EXPECT_EQ(listener.modes, (std::vector<GameMode>{GameMode::RatingBoss}));
  EXPECT_EQ(listener.outcomes, (std::vector<VersusOutcome>{VersusOutcome::Draw}));
  // A fatal check, since the next line reads the first element and an empty vector would make that
  // undefined.
  ASSERT_EQ(listener.steps.size(), 1u);
  // This step has a large numeric value, 1073741823, which still fits a signed 32-bit integer.
  EXPECT_EQ(static_cast<std::int32_t>(listener.steps[0].second), (1 << 30) - 1);
  EXPECT_EQ(generic::EnumName(HeroUpgradeStep::Automax), std::string_view("Automax"));
}

TEST(EventCatalogue, OnlyKillsThatGaveSomethingAreReported) {
  // The mob starts without souls, gold or loot. Each is then tried alone, with the previous one
  // set back to zero, so every reward is shown to be enough by itself.
  MobData mob{3, 12, 40, 1};
  EXPECT_FALSE(mob.HasValidation());
  mob.Souls = 1;
  EXPECT_TRUE(mob.HasValidation());
  mob.Souls = 0;
  mob.Gold = generic::Quad(5);
  EXPECT_TRUE(mob.HasValidation());
  mob.Gold = generic::Quad::Zero;
  mob.Loot = true;
  EXPECT_TRUE(mob.HasValidation());
  // The text starts with the third, second and first initialiser, the reverse of the order in
  // which they are given.
  EXPECT_EQ(mob.ToString().substr(0, 9), "[40:12:3]");
}

}  // namespace
}  // namespace orvik::model
