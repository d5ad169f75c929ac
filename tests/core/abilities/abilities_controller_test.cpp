// The active abilities on the shipped table: timers in server time, the double effect, cooldown
// reduction, the permanent multiplier, automatic taps and the locks of heroes that grant abilities.
#include "core/abilities/abilities_controller.h"

#include <gtest/gtest.h>

#include "../support/fixture_heroes.h"
#include "../support/hero_world.h"
#include "config/bank/bank_item_info.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "config/pvp/pvp_items_config.h"
#include "engine/sound/sound_notifier.h"
#include "model/events/abilities_events.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/offers_events.h"
#include "model/events/quest_events.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::core {
namespace {

using config::AbilityType;
using generic::Quad;
using model::AbilityState;

struct Taps : generic::Tracked {
  int count = 0;
  void OnTap() { ++count; }
};

// Wires a controller to the world's services and to notifiers owned here. Tests drive it with
// events, as Restore and Activate do, and read the result from the ability states, the stat
// modifiers and the requests sent. Each test that activates an ability through the controller
// calls Restore first.
class AbilitiesTest : public ::testing::Test {
 protected:
  // A null roster selects the shipped heroes. Otherwise the world is given pointers into the
  // roster, which must therefore outlive the fixture.
  explicit AbilitiesTest(testing::FixtureHeroes* roster = nullptr)
      : world(roster ? &roster->heroes : nullptr, roster ? &roster->abilities : nullptr),
        shippedRoster(roster == nullptr) {
    auto& data = testing::HeroWorld::Data();
    abilities.NetworkingNotifier = &world.networking;
    abilities.AbilitiesNotifier = &abilityEvents;
    abilities.HeroesNotifier = &world.heroesEvents;
    abilities.GlobalNotifier = &world.globalEvents;
    abilities.QuestsNotifier = &quests;
    abilities.OffersNotifier = &offers;
    abilities.BankNotifier = &bank;
    abilities.GameplayNotifier = &world.gameplayEvents;
    abilities.MobsNotifier = &mobs;
    abilities.HeroesProfile = &world.profile;
    abilities.ClickerStats = &world.stats;
    abilities.GameplayParams = &world.params;
    abilities.GameplayController = &world.gameplay;
    abilities.OffersConfig = &data.Config<config::IOffersConfig>();
    abilities.AbilitiesConfig = &data.Config<config::IActiveAbilitiesConfig>();
    abilities.HeroAbilitiesConfig = &world.heroAbilities;
    abilities.PVPItemsConfig = &data.Config<config::IPVPItemsConfig>();
    abilities.LootConfig = &world.lootConfig;
    abilities.LootController = &world.lootController;
    abilities.DateTimeProvider = &world.serverTime;
    abilities.RequestController = &world.requests;
    abilities.RoutineExecutor = &world.runner;
    // Comes after all the pointers above, so that whatever it reads through them is already in
    // place.
    abilities.OnInjected();
    abilityEvents.Subscribe<model::AbilitiesEvents::AutoClickAbilityProcess>(&taps, &Taps::OnTap);
  }
  // The destructor body runs before any member is destroyed, so the controller is disposed while
  // the notifiers and the world still exist.
  ~AbilitiesTest() override { abilities.OnDispose(); }

  // On the shipped roster, heroes 4 to 9 grant the active abilities from level 10: they are hired
  // first, so that every ability is unlocked.
  void Restore(const model::AbilitiesSnapshot& snapshot = {}) {
    // A fixture roster gets no heroes here; its tests hire the ones they need before they restore.
    if (shippedRoster) {
      for (std::int32_t hero = 4; hero <= 9; ++hero) world.profile.ActivateHero(hero, 10);
    }
    world.networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::AbilitiesSnapshot>>(
        snapshot);
  }
  // Nothing is returned, so a refused activation shows only in the state and in the number of
  // requests.
  void Activate(AbilityType type) { abilityEvents.Notify<model::AbilitiesEvents::Activate>(type); }
  Quad Modifier(const char* key) const { return world.stats.GetModifierValue(key); }
  const BaseAbility& Ability(AbilityType type) const { return *abilities.Find(type); }

  // Keep abilities after the world and the notifiers: members are built in this order and
  // destroyed in reverse, so the pointers it holds stay valid for its whole life.
  testing::HeroWorld world;
  bool shippedRoster;
  framework::Notifier<model::IAbilityEvent> abilityEvents;
  framework::Notifier<model::IQuestEvent> quests;
  framework::Notifier<model::IOffersEvent> offers;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IMobsEvent> mobs;
  AbilitiesController abilities;
  Taps taps;
};

TEST_F(AbilitiesTest, AnAbilityRunsThenCoolsDownFromItsActivation) {
  Restore();
  Activate(AbilityType::DPSIncrease);
  const BaseAbility& dps = Ability(AbilityType::DPSIncrease);
  EXPECT_EQ(dps.State(), AbilityState::Activated);
  EXPECT_EQ(Modifier(DPSIncreaseAbility::ModifierKey), Quad(2));
  ASSERT_EQ(world.requests.Paths(), std::vector<std::string>{"clicker/abilities/2/activate"});
  EXPECT_EQ(world.requests.sent.back()->Sync, net::RequestSync::Heroes);

  world.Frame(30);
  EXPECT_EQ(dps.State(), AbilityState::Activated) << "the effect ends strictly after its end";
  world.Frame(0.5);
  EXPECT_EQ(dps.State(), AbilityState::OnCooldown);
  EXPECT_EQ(Modifier(DPSIncreaseAbility::ModifierKey), Quad(0));
  EXPECT_NEAR(dps.CooldownTimer(), 900 - 30.5, 1e-6) << "counted from the activation";
  Activate(AbilityType::DPSIncrease);
  EXPECT_EQ(world.requests.sent.size(), 1u) << "a cooling ability cannot be used";
  // The waits add up to 30 + 0.5 + 869.5 = 900 seconds; the last 0.1 takes the clock clearly past
  // the end of the cooldown.
  world.Frame(900 - 30.5);
  world.Frame(0.1);
  EXPECT_EQ(dps.State(), AbilityState::Default);
}

TEST_F(AbilitiesTest, EachStatKindWritesItsOwnModifierWhileItRuns) {
  using config::StatType;
  using model::ModifierType;
  // Pairs an ability with the modifier it must write: its key, the stat it targets and how it
  // combines.
  struct Row {
    AbilityType type;
    const char* key;
    StatType stat;
    ModifierType kind;
  };
  const Row rows[] = {
      {AbilityType::DPSIncrease, DPSIncreaseAbility::ModifierKey, StatType::DPS,
       ModifierType::Multiplicative},
      {AbilityType::CritIncrease, CritChanceIncreaseAbility::ModifierKey, StatType::CritChance,
       ModifierType::Additive},
      {AbilityType::GoldIncrease, GoldIncreaseAbility::ModifierKey, StatType::GoldMultiplier,
       ModifierType::Multiplicative},
      {AbilityType::ClickDamageIncrease, ClickDamageIncreaseAbility::ModifierKey, StatType::ClickDamage,
       ModifierType::Multiplicative},
  };
  Restore();
  for (const Row& row : rows) {
    Activate(row.type);
    // The modifier itself is looked up, since Modifier() gives only a value and not the target,
    // type or element.
    const auto* found = world.stats.Stats().Modifiers().Find(row.key);
    ASSERT_NE(found, nullptr) << row.key;
    const model::StatsModifier& modifier = **found;
    EXPECT_EQ(modifier.Target, row.stat) << row.key;
    EXPECT_EQ(modifier.Type, row.kind) << row.key;
    EXPECT_EQ(modifier.Element, config::Element::Neutral) << row.key;
    EXPECT_EQ(modifier.Value, Quad(Ability(row.type).Entry().EffectValue)) << row.key;
  }
}

TEST_F(AbilitiesTest, TheDoubleEffectDoublesTheNextActivationOnly) {
  Restore();
  Activate(AbilityType::DoubleEffect);
  Activate(AbilityType::Ascension);
  EXPECT_TRUE(abilities.DoubleEffectActivated()) << "an ascension leaves the double effect armed";
  world.Frame(2);
  Activate(AbilityType::DoubleEffect);
  Activate(AbilityType::GoldIncrease);
  // The gold multiplier of 2 is doubled to 4, and that activation uses up the double effect.
  EXPECT_EQ(Modifier(GoldIncreaseAbility::ModifierKey), Quad(4));
  EXPECT_FALSE(abilities.DoubleEffectActivated());
  EXPECT_EQ(abilities.LastUsed(), AbilityType::GoldIncrease);

  // The reduction takes its value off the last ability's cooldown and carries it as "cid".
  const double before = Ability(AbilityType::GoldIncrease).CooldownTimer();
  Activate(AbilityType::CooldownReduction);
  EXPECT_NEAR(Ability(AbilityType::GoldIncrease).CooldownTimer(), before - 1, 1e-6);
  // 4 is GoldIncrease, the ability whose cooldown was cut; doubled is 0 because the gold
  // activation spent the double effect.
  EXPECT_EQ(generic::WriteJson(world.requests.sent.back()->Params), R"({"cid":4,"doubled":0})");
  // The reduction also clears the last used ability and does not record itself.
  EXPECT_EQ(abilities.LastUsed(), AbilityType::Undefined);
}

TEST_F(AbilitiesTest, TheMultiplierTillAscensionGrowsAndTheServerHasTheLastWord) {
  Restore();
  Activate(AbilityType::DpsMultTillAscension);
  EXPECT_DOUBLE_EQ(abilities.AntientBonus(), 2);
  world.Frame(3601);  // the effect ends
  world.Frame(0.1);   // and so does the cooldown
  Activate(AbilityType::DoubleEffect);
  Activate(AbilityType::DpsMultTillAscension);
  EXPECT_DOUBLE_EQ(abilities.AntientBonus(), 8) << "a doubled activation squares the factor: 2 * 2 * 2";
  EXPECT_EQ(Modifier(DPSMultTillAscensionIncreaseAbility::ModifierKey), Quad(8));
  // A cast to a reference throws when the last request is of another type, so the test stops here
  // instead of using a null pointer.
  auto& task = dynamic_cast<net::DictTask&>(*world.requests.sent.back());
  EXPECT_EQ(generic::WriteJson(task.Params), R"({"doubled":1})");
  net::RequestResult answer;
  // The answer to the activation carries the server's bonus: 5 replaces the 8 computed locally, in
  // the stored bonus and in the modifier alike.
  answer.MessageHandler(R"({"antient_bonus":5})", 200);
  ASSERT_TRUE(task.Complete(answer));
  EXPECT_EQ(Modifier(DPSMultTillAscensionIncreaseAbility::ModifierKey), Quad(5));

  // A restore of the running ability keeps the bonus the server reported.
  generic::Json list = generic::ParseJson(
      R"([{"config_id":6,"created_at":")" + (world.serverTime.now.AddSeconds(-10)).ToString() +
      R"(","expires_at":")" + world.serverTime.now.AddSeconds(3000).ToString() + R"("}])");
  // The ability started 10 seconds ago and is still running; the restore keeps the stored 5 rather
  // than working out a new factor.
  Restore(model::AbilitiesSnapshot::ParseList(list));
  EXPECT_EQ(Ability(AbilityType::DpsMultTillAscension).State(), AbilityState::Activated);
  EXPECT_DOUBLE_EQ(abilities.AntientBonus(), 5);
}

TEST_F(AbilitiesTest, AutomaticTapsFollowTheRateAndADoubledOneTapsTwiceAsOften) {
  Restore();
  Activate(AbilityType::DoubleEffect);
  Activate(AbilityType::AutoClicks);
  // 10 a second, doubled: one every 0.05 s, so 0.21 s gives 4 and carries the rest.
  world.Frame(0.21);
  EXPECT_EQ(taps.count, 4);
  // 0.21 s is four taps of 0.05 s with 0.01 s left; adding 0.05 s makes 0.06 s, enough for one
  // more.
  world.Frame(0.05);
  EXPECT_EQ(taps.count, 5);
}

TEST_F(AbilitiesTest, ANegativeTapRateNeverTaps) {
  // A hand-made entry gives the ability a rate of -5, and it runs here without the controller,
  // with just the services it is given below.
  auto entry = std::make_shared<config::AbilityEntry>(AbilityType::AutoClicks, "", "", "", 30.0f, 60.0f, -5.0,
                                                      false, true);
  AutoClicksAbility clicks(entry);
  // The fixture's notifier is used so that a tap, if one came, would reach the taps counter.
  clicks.AbilitiesNotifier = &abilityEvents;
  clicks.GameplayParams = &world.params;
  clicks.DateTimeProvider = &world.serverTime;
  clicks.Restore({}, {}, false);
  clicks.Activate(false);
  EXPECT_TRUE(clicks.Update(5));
  EXPECT_EQ(taps.count, 0);
}

TEST_F(AbilitiesTest, ARunningAbilityRestoresWithItsEffectAndAPastOneAsReady) {
  // Dates are taken relative to the world's server clock, so the remaining times below do not
  // depend on the machine's clock.
  const std::string past = world.serverTime.now.AddSeconds(-4000).ToString();
  const std::string now = world.serverTime.now.AddSeconds(-5).ToString();
  generic::Json list = generic::ParseJson(
      R"([{"config_id":2,"created_at":")" + now + R"(","expires_at":")" +
      world.serverTime.now.AddSeconds(895).ToString() + R"("},{"config_id":4,"created_at":")" + past +
      R"(","expires_at":")" + past + R"("},{"config_id":0,"created_at":")" + now +
      R"("},{"config_id":3,"created_at":")" + now + R"("}])");
  Restore(model::AbilitiesSnapshot::ParseList(list));
  EXPECT_EQ(Ability(AbilityType::DPSIncrease).State(), AbilityState::Activated);
  // created_at is 5 seconds back, so 25 of the 30 seconds of effect remain. expires_at, 895
  // seconds ahead, closes the cooldown of 900 and not the effect.
  EXPECT_NEAR(Ability(AbilityType::DPSIncrease).ActiveTimer(), 25, 1e-6);
  EXPECT_EQ(Modifier(DPSIncreaseAbility::ModifierKey), Quad(2));
  EXPECT_EQ(Ability(AbilityType::GoldIncrease).State(), AbilityState::Default);
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Default) << "one date only";
  EXPECT_TRUE(model::abilities_controller::CanResetCooldowns(abilities));

  // Stopping the game locks the running ability, and its modifier goes with it.
  world.globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(Ability(AbilityType::DPSIncrease).Locked());
  EXPECT_EQ(Modifier(DPSIncreaseAbility::ModifierKey), Quad(0));
}

TEST_F(AbilitiesTest, GoldPerTapPaysOnlyWhileItRunsAndOnlyInTheTappingGames) {
  Restore();
  model::Obstacle mob(model::ObstacleHpData{40, 0, Quad(1000), 3}, 0,
                      model::ObstacleGoldData{Quad(120), false, 3});
  auto tap = [&] {
    world.gameplayEvents.Notify<model::GameplayEvents::ObstacleTapped>(
        std::make_shared<model::ObstacleTappedEventArgs>(
            &mob, Quad(1), model::TapType::Normal, config::Element::Neutral, generic::Pair<float>(0, 0)));
  };
  world.SetGold(Quad(0));
  // The base multiplier of 1 gives the multiplicative gold ability something to work on: 1 * 2 =
  // 2.
  world.stats.SetModifier("base", config::StatType::GoldMultiplier, model::ModifierType::Additive, Quad(1),
                          config::Element::Neutral);
  // This tap comes before the ability is active and must pay nothing; the exact total of 240
  // checked later would show it if it did.
  tap();
  Activate(AbilityType::GoldIncrease);  // a gold multiplier of 2 counts in
  Activate(AbilityType::GoldPerClick);
  tap();
  // 120 of the mob, times 1 a tap, times the gold multiplier of 2.
  const Quad paid(240);
  EXPECT_EQ(world.Gold(), paid);
  world.gameplay.mode = model::GameMode::PVP;
  tap();
  EXPECT_EQ(world.Gold(), paid) << "nothing in PvP";
  // Clicker mode is back first, so that only the ended effect can explain the missing pay.
  world.gameplay.mode = model::GameMode::Clicker;
  world.Frame(31);
  tap();
  EXPECT_EQ(world.Gold(), paid) << "nothing once the effect is over";
}

TEST_F(AbilitiesTest, ABoughtCooldownResetReadiesEveryAbilityAndPlaysItsSound) {
  Restore();
  Activate(AbilityType::DoubleEffect);
  Activate(AbilityType::CritIncrease);
  std::vector<std::string> sounds;
  auto listener = generic::Handler<engine::PlaySoundArgs>::Closure(
      [&sounds](engine::PlaySoundArgs args) { sounds.push_back(args.GroupKey); });
  // The sound event is reached through a static call, not through the fixture, and the closure
  // refers to a local vector. The same handler must be removed before the test returns, so no
  // ASSERT, which would return early, may stand between the two calls.
  engine::SoundNotifier::PlaySound().Please(true, listener);
  // The offer row that resets cooldowns, if the shipped offers have one.
  std::int32_t offer = 0;
  for (std::int32_t id = 1; id < 1000 && offer == 0; ++id) {
    auto row = (*abilities.OffersConfig)[id];
    if (row && row->Type == config::OfferType::CooldownsReset) offer = id;
  }
  if (offer != 0) {
    offers.Notify<model::OffersEvents::OfferExpired>(offer, true);
  } else {
    abilities.OnCooldownReseted();
  }
  engine::SoundNotifier::PlaySound().Please(false, listener);
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Activated)
      << "a running effect runs on";
  // Effect and cooldown are separate timers: the reset zeroes the cooldown even while the effect
  // still runs.
  EXPECT_EQ(Ability(AbilityType::CritIncrease).CooldownTimer(), 0);
  EXPECT_EQ(Ability(AbilityType::DoubleEffect).CooldownTimer(), 0);
  EXPECT_FALSE(abilities.DoubleEffectActivated());
  EXPECT_EQ(abilities.LastUsed(), AbilityType::Undefined);
  // One sound for the whole reset, although two abilities had been used.
  EXPECT_EQ(sounds, std::vector<std::string>{"clicker_ability_restore"});
}

TEST_F(AbilitiesTest, OnlyTheBankLotOfTheCooldownResetReadiesTheAbilities) {
  Restore();
  Activate(AbilityType::CritIncrease);
  world.Frame(Ability(AbilityType::CritIncrease).Duration() + 1);
  ASSERT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::OnCooldown);
  auto bought = [&](config::BankItemType type) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->BankItemType = type;
    bank.Notify<model::BankEvents::ItemPurchased>(
        std::shared_ptr<const config::IBankItemInfo>(std::make_shared<config::BankItemInfo>(entry)));
    // A frame of zero length lets the world run without moving time, so no cooldown can end by
    // itself.
    world.Frame(0);
  };
  bought(config::BankItemType::GoldPack);
  // A purchase without item data must be ignored like one of another type.
  bank.Notify<model::BankEvents::ItemPurchased>(std::shared_ptr<const config::IBankItemInfo>());
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::OnCooldown);
  EXPECT_EQ(abilities.LastUsed(), AbilityType::CritIncrease);
  bought(config::BankItemType::CooldownsReset);
  EXPECT_EQ(Ability(AbilityType::CritIncrease).State(), AbilityState::Default);
  EXPECT_EQ(abilities.LastUsed(), AbilityType::Undefined);
}

// Hero 1 of the fixtures grants the crit ability from level 25.
class HeroGrantedAbilityTest : public AbilitiesTest {
 protected:
  // A function-local static, because the base constructor takes its address before any member of
  // this class would exist. It lives until the program ends, so one roster serves all tests of the
  // fixture.
  static testing::FixtureHeroes& Roster() {
    static testing::FixtureHeroes roster;
    return roster;
  }
  HeroGrantedAbilityTest() : AbilitiesTest(&Roster()) {}
};

TEST_F(HeroGrantedAbilityTest, ALockedRunningAbilityGetsItsEffectWhenItsHeroArrives) {
  world.profile.ActivateHero(1, 24);
  const std::string created = world.serverTime.now.AddSeconds(-5).ToString();
  const std::string expires = world.serverTime.now.AddSeconds(1000).ToString();
  Restore(model::AbilitiesSnapshot::ParseList(generic::ParseJson(
      R"([{"config_id":3,"created_at":")" + created + R"(","expires_at":")" + expires + R"("}])")));
  const BaseAbility& crit = Ability(AbilityType::CritIncrease);
  EXPECT_TRUE(crit.Locked());
  EXPECT_EQ(crit.State(), AbilityState::Activated);
  // The restored timer runs, but the effect is held back while the ability is locked.
  EXPECT_EQ(Modifier(CritChanceIncreaseAbility::ModifierKey), Quad(0));
  EXPECT_FALSE(Ability(AbilityType::GoldIncrease).Locked()) << "no hero grants it";

  world.profile.SetHeroLevel(1, 25);
  // The event follows the profile change, so the controller finds the new level when it handles
  // it.
  world.heroesEvents.Notify<model::HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{1});
  EXPECT_FALSE(crit.Locked());
  EXPECT_EQ(Modifier(CritChanceIncreaseAbility::ModifierKey), Quad(50));
  // Sharing the hero takes the grant away: after the event the lock is back and the modifier is
  // gone, though no time has passed.
  world.profile.ShareHero(1);
  world.heroesEvents.Notify<model::HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{1});
  EXPECT_TRUE(crit.Locked());
  EXPECT_EQ(Modifier(CritChanceIncreaseAbility::ModifierKey), Quad(0));
}

}  // namespace
}  // namespace orvik::core
