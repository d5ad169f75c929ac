/*
 * Runs the offers helper and the offers controller together against fakes, from the choice of an
 * offer through its purchase to the end of a bonus. The fixture ties both to the same profile,
 * catalogue, session and notifiers; a test acts through an event or PurchaseOffer and reads the
 * result from the profile, the stats and the recording listeners. Run moves the routine clock and
 * the server clock together, while a test that sets the server's time alone passes a deadline
 * without waking a timer. Purchases has to be called before a test buys anything, and a request
 * then stays open until the test answers or refuses it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../../core/support/fake_gameplay.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/offers/offers_config.h"
#include "config/screening/screening_groups_config.h"
#include "core/clicker/clicker_stats.h"
#include "features/offers/offers_controller.h"
#include "features/offers/offers_helper.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/bank/time_warp_helper.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/offers_events.h"
#include "model/events/request_events.h"
#include "model/formulas/bank_item_params.h"
#include "model/loot/offers_profile.h"
#include "model/networking/networking_params.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/tutorial/tutorial.h"
#include "net/requests/request_builder.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "net/session/online_controller.h"

namespace orvik::features::offers {
namespace {

using config::OfferEntry;
using config::OfferType;
using generic::Quad;

// Ids in the catalogue below, not numbers of OfferType. Damage and gold have two offers each, so
// each of these kinds has a ladder of two rungs.
constexpr std::int32_t DamageBonus = 1, GoldBonus = 2, OfflineGold = 3, TimeWarp = 4, Cooldowns = 5,
                       BigDamageBonus = 6, BigGoldBonus = 7;
// The one group that Screening knows. SetUp puts the player in it; any other group gets no chance
// of an offer and no adverts.
constexpr std::int32_t Group = 7;

// Each offer is enabled, has no highest level and costs 20 bottles, the figure behind the 19, 80
// and 20 in the purchase tests. An adsPrice of 0 means that it cannot be had for an advert.
std::shared_ptr<const OfferEntry> Offer(std::int32_t id, OfferType type, std::int32_t value,
                                        std::int32_t minLevel, std::int32_t adsPrice) {
  auto entry = std::make_shared<OfferEntry>();
  entry->ID = id;
  entry->Type = type;
  entry->Value = value;
  entry->MinLevel = minLevel;
  entry->MaxLevel = OfferEntry::kNoMaxLevel;
  entry->Price = 20;
  entry->AdsPrice = adsPrice;
  entry->IsEnabled = true;
  return entry;
}

// The numbers the tests count with: bank offers come into question from 50 kills, bonus offers
// from 100, and a bonus or its offer lasts 1800 s.
struct Catalogue final : config::IOffersConfig {
  int32_t OfferBankItemCount() const override { return 50; }
  int32_t OfferDPSCount() const override { return 100; }
  int32_t OfferBonusMaxTime() const override { return 1800; }
  // An unknown id gives null, as for the 99 and 1000 of the tests, so the callers have to cope
  // with an offer that has gone from the config.
  std::shared_ptr<const OfferEntry> operator[](int32_t id) const override {
    for (const auto& entry : entries)
      if (entry->ID == id) return entry;
    return nullptr;
  }
  std::vector<std::shared_ptr<const OfferEntry>> Offers() const override { return entries; }
  // The values order the ladders: gold has 2 then 3, damage has 3 then 5, so gold's second rung
  // ties with damage's first. The offline gold alone has a lowest level above 1, and the warp and
  // the cooldowns alone have no advert price.
  std::vector<std::shared_ptr<const OfferEntry>> entries{
      Offer(DamageBonus, OfferType::DpsBonus, 3, 1, 1),
      Offer(GoldBonus, OfferType::GoldBonus, 2, 1, 1),
      Offer(OfflineGold, OfferType::MultiplyOfflineGold, 2, 10, 1),
      Offer(TimeWarp, OfferType::TimeWarp, 4, 1, 0),
      Offer(Cooldowns, OfferType::CooldownsReset, 0, 1, 0),
      Offer(BigDamageBonus, OfferType::DpsBonus, 5, 1, 1),
      Offer(BigGoldBonus, OfferType::GoldBonus, 3, 1, 1)};
};

// Both chances start at 0, so kills offer nothing until a test raises one; at 1 the draw is
// certain and the result no longer depends on luck.
struct Screening final : config::IScreeningGroupsConfig {
  float GetBankOfferProb(int32_t group) const override { return group == Group ? bankProb : 0; }
  float GetDPSOfferProb(int32_t group) const override { return group == Group ? bonusProb : 0; }
  float bankProb = 0;
  float bonusProb = 0;
  int32_t GetAdsPerDay(int32_t group) const override { return group == Group ? adsPerDay : 0; }
  int32_t adsPerDay = 5;
};

// One number answers for the highest and the current level, and the setters do nothing, so the
// player stands at the top of his progress unless a test changes maxReached.
struct Progress final : model::IProgressProfile {
  int32_t MaxReachedLevel() const override { return maxReached; }
  int32_t PreviousMaxReachedLevel() const override { return 0; }
  int32_t CurrentMaxLevel() const override { return maxReached; }
  void SetCurrentMaxLevel(int32_t) override {}
  int32_t CurrentLevel() const override { return maxReached; }
  void SetCurrentLevel(int32_t) override {}
  int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}
  // Above the offline gold's lowest level of 10, so that offer is open by default.
  int32_t maxReached = 12;
};

// Keeps whatever gold it is given, so a test can read back what the controller left. In the pairs
// the tests write, the second number is the gold earned while away.
struct Session final : net::IClickerSessionController {
  const model::GameSave* GameSave() const override { return nullptr; }
  const model::GoldData& OfflineGold() const override { return gold; }
  void SetOfflineGold(const model::GoldData& value) override { gold = value; }
  void ApplySessionData() override {}
  std::shared_ptr<net::ValidationTask> SessionValidation(std::vector<net::ValidationEvent>) override {
    return nullptr;
  }
  model::PaymentType BasePaymentType() const override { return model::PaymentType::Default; }
  model::GoldData gold;
};

struct Tutorial final : model::ITutorialController {
  void ActivateCurrentStage() override {}
  bool IsShown() const override { return shown; }
  bool shown = false;
};

// The seed is fixed because the purchase request is encoded with it; a test decodes the request
// with the same seed and session id.
struct Seeded final : net::ICommonSessionController {
  generic::DateTime SessionStartTime() const override { return {}; }
  bool IsFirstSession() const override { return false; }
  bool IsFirstProfile() const override { return false; }
  std::int32_t Seed() const override { return 4242; }
  bool SessionStarted() const override { return true; }
  generic::Steps StartSessionRoutine(bool, ErrorHandler) override { co_return; }
  void UpdateSessionData(generic::Json) override {}
};

// The bonus timer ends nothing while connected is false.
struct Online final : net::IOnlineController {
  bool Connected() const override { return connected; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 1; }
  bool connected = true;
};

// No ability exists here, so a cooldown reset has nothing to reset and FindBankOffer passes it
// over.
struct NoAbilities final : model::IAbilitiesController {
  bool DoubleEffectActivated() const override { return false; }
  config::AbilityType LastUsed() const override { return config::AbilityType::Undefined; }
  generic::DateTime LastAscensionTime() const override { return {}; }
  void UseExpendable(config::PVPExpendableType) override {}
  model::IActiveAbility* operator[](config::AbilityType) const override { return nullptr; }
  std::vector<model::IActiveAbility*> Abilities() const override { return {}; }
};

// Each entry is a pair of state and offer id. A bonus that starts gives true with its id, and one
// that ends with no other to follow gives false with -1.
struct BonusStates : generic::Tracked {
  std::vector<std::pair<bool, std::int32_t>> damage, gold;
  void OnDamage(bool active, std::int32_t id) { damage.emplace_back(active, id); }
  void OnGold(bool active, std::int32_t id) { gold.emplace_back(active, id); }
};

// Keeps each clicker offer's warp asked for, and what to run if it is not applied.
struct Warps final : model::ITimeWarpHelper {
  generic::Steps ProcessOfferTimeWarp(std::int32_t offerId, bool, bool,
                                      std::function<void()> notApplied) override {
    asked.push_back(offerId);
    // Kept and not called, so the test chooses the moment of the refusal and can let the offer's
    // time run out first.
    refused = std::move(notApplied);
    co_return;
  }
  generic::Steps ProcessBankTimeWarp(std::int32_t, bool) override { co_return; }
  std::vector<std::int32_t> asked;
  std::function<void()> refused;
};

// The flag separates an offer that was bought, true, from one that ended without a purchase,
// false.
struct Expiries : generic::Tracked {
  std::vector<std::pair<std::int32_t, bool>> ended;
  void On(std::int32_t id, bool purchased) { ended.emplace_back(id, purchased); }
};

// Used twice by the fixture, once for the offline gold offer and once for the others. Repeats are
// kept, since an offer made anew raises its event again.
struct Proposals : generic::Tracked {
  std::vector<std::int32_t> ids;
  void On(std::int32_t id) { ids.push_back(id); }
};

class OffersRules : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&clock);
    user.Stats().BattlerId = Group;
    helper.OffersProfile = &profile;
    helper.OffersConfig = &catalogue;
    helper.ScreeningGroupsConfig = &screening;
    helper.ProgressProfile = &progress;
    helper.StatisticsProfile = &statistics;
    helper.UserProfile = &user;
    helper.ClickerSessionController = &session;
    helper.DateTimeProvider = &server;
    // Reads the flag at each call, so a test can switch adverts on and off after the helper is
    // wired.
    helper.AdsSupported = [this] { return adsSupported; };
    controller.NetworkingNotifier = &networking;
    controller.OffersNotifier = &offerEvents;
    controller.OffersConfig = &catalogue;
    controller.OffersHelper = &helper;
    controller.ClickerSessionController = &session;
    controller.TutorialController = &tutorial;
    controller.RoutineExecutor = &executor;
    // Tables with a header and no rows: the config goes through its pass, and the stats hold no
    // more than what the tests set.
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    stats.GlobalConfig = &global;
    stats.OnInjected();
    // Gives the heroes damage, without which a warp would not be offered.
    stats.SetModifier("heroes", config::StatType::DPS, model::ModifierType::Additive, Quad(10),
                      config::Element::Neutral);
    helper.ClickerStats = &stats;
    helper.AbilitiesController = &abilities;
    helper.LootHelper = &loot;
    controller.GameplayNotifier = &gameplayEvents;
    controller.ClickerNotifier = &clickerEvents;
    controller.ClickerStats = &stats;
    controller.GameplayController = &gameplay;
    controller.ProgressProfile = &progress;
    controller.DateTimeProvider = &server;
    controller.RealmsController = &realms;
    controller.OnlineController = &online;
    controller.OffersProfile = &profile;
    // The recording listeners are subscribed after this call, so the lists start with what the
    // tests themselves cause.
    controller.OnInjected();
    offerEvents.Subscribe<model::OffersEvents::OfflineGoldOfferGenerated>(&proposals, &Proposals::On);
    offerEvents.Subscribe<model::OffersEvents::OfferGenerated>(&generated, &Proposals::On);
    offerEvents.Subscribe<model::OffersEvents::DPSBonusChangedState>(&states, &BonusStates::OnDamage);
    offerEvents.Subscribe<model::OffersEvents::GoldBonusChangedState>(&states, &BonusStates::OnGold);
  }
  // As with the adverts, the controller lets go of its timers before the clock is taken away.
  void TearDown() override {
    controller.OnDispose();
    generic::SetRoutineClock(nullptr);
  }
  void Login() { networking.Notify<model::NetworkingEvents::Authenticated>(); }
  // What a purchase needs besides the rules.
  void Purchases() {
    // The gold's id has to match the one expected in the issued loot; the refusal test gives the
    // bottles another id, so the two can be told apart.
    lootConfig.goldId = GoldId;
    params.SessionId = "5c1e0b4e-7a43-4b0e-9d55-0d1f4f1c2a6b";
    controller.LootConfig = &lootConfig;
    controller.LootHelper = &loot;
    controller.LootController = &loot;
    controller.OffersProfile = &profile;
    controller.RequestController = &requests;
    controller.CommonSessionController = &seeded;
    controller.NetworkingParams = &params;
    controller.TimeWarpHelper = &warps;
    // Subscribed here and not in SetUp, so expiries stays empty in a test that has not called
    // Purchases, whatever happens in it.
    offerEvents.Subscribe<model::OffersEvents::OfferExpired>(&expiries, &Expiries::On);
  }
  // Steps of 0.1 s, with both clocks moved before the routines run. The small margin absorbs
  // rounding: ten sums of 0.1 come out just under 1, and without it Run(1) would take an eleventh
  // step.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      clock.Advance(0.1);
      server.now = server.now.AddSeconds(0.1);
      executor.Step();
    }
  }
  // The event carries no obstacle, so the controller has to count the kill without looking at what
  // was destroyed.
  void Kill() { gameplayEvents.Notify<model::GameplayEvents::ObstacleDestroyed>(nullptr); }
  // Seconds until the offer lapses by the server's clock. The lookup throws if the offer is not
  // pending, which fails the test instead of returning a made-up number.
  double LimitIn(std::int32_t offerId) { return (profile.Offers().at(offerId) - server.now).TotalSeconds(); }
  // Zero means that no damage bonus is set; otherwise it is the value of the running offer, 3 or
  // 5.
  Quad DamageModifier() { return stats.GetModifierValue(OffersController::DpsBonusModifier); }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  testing::FakeServerClock server;
  Catalogue catalogue;
  Screening screening;
  Progress progress;
  model::StatisticsProfile statistics;
  model::UserProfile user;
  model::OffersProfile profile;
  Session session;
  Tutorial tutorial;
  bool adsSupported = false;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IOffersEvent> offerEvents;
  Proposals proposals;
  static constexpr std::int32_t GoldId = 1;
  loot::testing::FewChests lootConfig;
  loot::testing::HeldLoot loot;
  testing::FakeRequests requests;
  Seeded seeded;
  model::NetworkingParams params;
  Expiries expiries;
  Warps warps;
  config::GlobalConfig global;
  core::ClickerStats stats;
  NoAbilities abilities;
  core::testing::FakeGameplay gameplay;
  testing::FakeRealms realms{server};
  Online online;
  framework::Notifier<model::IGameplayEvent> gameplayEvents;
  framework::Notifier<model::IClickerEvent> clickerEvents;
  Proposals generated;
  BonusStates states;
  // The helper and the controller come after everything they point to, so they are destroyed
  // before it.
  OffersHelper helper;
  OffersController controller;
};

TEST_F(OffersRules, TheOfflineGoldOfferCarriesTheSessionsGold) {
  session.gold = {Quad(5000), Quad(1200)};
  auto info = helper.GetInfo(OfflineGold);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GoldValue, Quad(1200));
  EXPECT_FALSE(info->CanMultiplyOfflineGold) << "no adverts on this platform";
  // The group's whole allowance, as nothing has been watched yet.
  EXPECT_EQ(info->AdsLeft, 5);

  // No gold still gives an info, with a value of zero; null is kept for an id the catalogue does
  // not have.
  session.gold = {};
  info = helper.GetInfo(OfflineGold);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GoldValue, Quad::Zero);
  EXPECT_EQ(helper.GetInfo(99), nullptr);
}

TEST_F(OffersRules, OfflineGoldMayBeMultipliedWhenItIsMoreThanHalfTheSessionsGold) {
  // Half of this is 500, and the comparison is strict: 600 passes and exactly 500 does not.
  // Without adverts the amount no longer matters.
  statistics.TotalSessionGoldEarned = Quad(1000);
  adsSupported = true;
  EXPECT_TRUE(helper.CanOfflineGoldBeMultiplied(Quad(600)));
  EXPECT_FALSE(helper.CanOfflineGoldBeMultiplied(Quad(500)));
  adsSupported = false;
  EXPECT_FALSE(helper.CanOfflineGoldBeMultiplied(Quad(600)));
}

TEST_F(OffersRules, TheDaysAdvertsNeverGoBelowNone) {
  // Seven watched of five allowed would leave -2, which is raised to 0. Two watched leave 3.
  profile.Ads().NewAdWatchedCount = 7;
  EXPECT_EQ(helper.GetAvailableAdsCount(), 0);
  profile.Ads().NewAdWatchedCount = 2;
  EXPECT_EQ(helper.GetAvailableAdsCount(), 3);
  user.Stats().BattlerId = 0;
  EXPECT_EQ(helper.GetAvailableAdsCount(), 0) << "an unknown group has no adverts";
}

TEST_F(OffersRules, AnOfferIsMadeWithinItsLevelsAndNotBesideAnotherOfItsGroup) {
  // The lowest level is included: 9 is refused and 10 accepted.
  progress.maxReached = 9;
  EXPECT_FALSE(helper.CheckConditions(OfflineGold)) << "below its lowest level";
  progress.maxReached = 10;
  EXPECT_TRUE(helper.CheckConditions(OfflineGold));
  EXPECT_FALSE(helper.CheckConditions(99));

  // Two groups are kept apart: the damage and gold bonuses in one, the warp and the cooldown reset
  // in the other. A pending offer holds back the others of its own group but not itself, and not
  // the other group.
  const generic::DateTime later = server.now.AddSeconds(60);
  profile.AddOffer(DamageBonus, later);
  EXPECT_TRUE(helper.CheckConditions(DamageBonus)) << "the pending offer itself";
  EXPECT_FALSE(helper.CheckConditions(GoldBonus)) << "another bonus is pending";
  EXPECT_TRUE(helper.CheckConditions(TimeWarp));
  profile.AddOffer(Cooldowns, later);
  EXPECT_FALSE(helper.CheckConditions(TimeWarp)) << "another bank offer is pending";
  EXPECT_TRUE(helper.CheckConditions(OfflineGold)) << "the offline gold is never held back";
}

TEST_F(OffersRules, OnlyOffersStillRunningAreActiveAndAnUnknownOneIsLeftOut) {
  // One offer for each case: running, over by a second, and running but unknown to the catalogue.
  // The first alone comes back.
  profile.AddOffer(DamageBonus, server.now.AddSeconds(60));
  profile.AddOffer(TimeWarp, server.now.AddSeconds(-1));
  profile.AddOffer(99, server.now.AddSeconds(60));
  auto active = helper.GetActive();
  ASSERT_EQ(active.size(), 1U);
  EXPECT_EQ(active[0].Entry->ID, DamageBonus);
}

TEST_F(OffersRules, TheRunningBonusIsTheFirstOfItsKindWhileItLasts) {
  // The result is the offer's id and the seconds it has left, or 0 and 0 when no bonus of that
  // kind runs, which is also the answer for a kind that is not a bonus.
  profile.AddBonus(GoldBonus, server.now.AddSeconds(90));
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::GoldBonus), std::make_pair(GoldBonus, 90.0));
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::DpsBonus), std::make_pair(0, 0.0));
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::TimeWarp), std::make_pair(0, 0.0));
  // Exactly at its end the bonus already counts as over.
  server.now = server.now.AddSeconds(90);
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::GoldBonus), std::make_pair(0, 0.0)) << "ended";
}

TEST_F(OffersRules, ALoginWithOfflineGoldProposesItsOfferHalfASecondLater) {
  session.gold = {Quad(5000), Quad(1200)};
  Login();
  // The delay of 0.5 s is caught between 0.4 s, with nothing proposed, and 0.6 s, with the offer
  // made.
  Run(0.4);
  EXPECT_TRUE(proposals.ids.empty()) << "the game settles first";
  Run(0.2);
  EXPECT_EQ(proposals.ids, std::vector<std::int32_t>{OfflineGold});
}

TEST_F(OffersRules, NoOfflineGoldOfferWithoutGoldOutsideItsLevelsOrOverTheTutorial) {
  struct Case {
    const char* what;
    Quad offline;
    std::int32_t level;
    bool tutorial;
  };
  // Each case breaks one condition and keeps the other two, so an offer that came through would
  // point at the check that let it pass.
  for (const Case& c : {Case{"no gold", Quad::Zero, 12, false}, Case{"below its level", Quad(1200), 9, false},
                        Case{"the tutorial shows", Quad(1200), 12, true}}) {
    session.gold = {Quad(5000), c.offline};
    progress.maxReached = c.level;
    tutorial.shown = c.tutorial;
    proposals.ids.clear();
    Login();
    Run(1);
    EXPECT_TRUE(proposals.ids.empty()) << c.what;
  }
}

TEST_F(OffersRules, GoldTakenBeforeTheOfferIsDueIsNotProposed) {
  session.gold = {Quad(5000), Quad(1200)};
  Login();
  // Taken after the login but within the half second, so the controller has to look at the
  // session's gold again when the offer falls due. The 6200 is the 5000 and the 1200 together.
  session.SetOfflineGold({Quad(6200), Quad::Zero});
  Run(1);
  EXPECT_TRUE(proposals.ids.empty());
}

// The gold is issued once more for a multiplier of two, the session forgets it so it cannot be taken
// again, and the server hears of the offer in this session's own encoding.
TEST_F(OffersRules, OfflineGoldTakenForAnAdvertIsIssuedAgainOnceAndTheServerIsTold) {
  Purchases();
  session.gold = {Quad(5000), Quad(1200)};
  // The second argument chooses the payment: true for an advert, false for bottles. No bottles are
  // held here, so the advert has to pay.
  controller.PurchaseOffer(OfflineGold, true);
  EXPECT_TRUE(loot.issued.empty()) << "the copy comes with the reply";
  EXPECT_TRUE(expiries.ended.empty()) << "the panel turns to the doubled figure on the reply";
  ASSERT_EQ(requests.sent.size(), 1U);
  requests.Answer(requests.sent[0], "{}");
  // A multiplier of 2 means one copy on top of the gold already given, so one record of 1200 is
  // issued and not 2400.
  ASSERT_EQ(loot.issued.size(), 1U);
  EXPECT_EQ(loot.issued[0].Id(), GoldId);
  EXPECT_EQ(loot.issued[0].Count(), Quad(1200));
  EXPECT_EQ(session.gold.Offline, Quad::Zero);
  ASSERT_EQ(requests.sent.size(), 1U);
  const net::TaskPtr& sent = requests.sent[0];
  EXPECT_EQ(sent->ShortUrl,
            net::RequestPath(OffersController::ConsumePath,
                             {std::to_string(static_cast<std::int32_t>(OfferType::MultiplyOfflineGold))}));
  // The offer's id does not travel in the clear: it is spread over two fields and comes back only
  // with the session id and the seed it was encoded with.
  model::bank_item_params::Params named{sent->Params["task"].AsUInt(), sent->Params["stat"].AsUInt()};
  EXPECT_EQ(model::bank_item_params::Decode(named, params.SessionId, seeded.Seed()), OfflineGold);
  EXPECT_EQ(sent->Params["currency"].AsInt(), lootConfig[config::LootType::Advertisement]);
  EXPECT_EQ(expiries.ended, (std::vector<std::pair<std::int32_t, bool>>{{OfflineGold, true}}));

  // The session's offline gold is zero by now, so there is nothing left to copy.
  controller.PurchaseOffer(OfflineGold, true);
  EXPECT_EQ(loot.issued.size(), 1U) << "the gold is taken once";
}

TEST_F(OffersRules, APurchaseThatCannotBeMadeTakesNothingAndEndsNoOffer) {
  Purchases();
  session.gold = {Quad(5000), Quad(1200)};
  loot.held[-1] = 19;  // one bottle short of the price
  // Three refusals before any request: too few bottles, an offer without an advert price and an
  // unknown id. Each has to stop before anything is taken or sent, as the checks below show.
  controller.PurchaseOffer(OfflineGold, false);
  controller.PurchaseOffer(Cooldowns, true);  // no advert price
  controller.PurchaseOffer(99, true);         // no such offer
  EXPECT_EQ(loot.held[-1], 19);
  EXPECT_TRUE(loot.issued.empty());
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(expiries.ended.empty());
  EXPECT_EQ(session.gold.Offline, Quad(1200));
}

// A warp bought from its offer takes the offer at the tap; one not applied (the server turned it
// down) puts the offer back with the end it had, so the player may take it again in its time, and one
// whose time ran out meanwhile stays gone.
TEST_F(OffersRules, AWarpNotAppliedPutsItsOfferBackWithItsOwnEnd) {
  Purchases();
  // Enough for both purchases of the warp at 20 bottles each.
  loot.held[-1] = 100;
  const generic::DateTime limit = server.now.AddSeconds(60);
  profile.AddOffer(TimeWarp, limit);
  controller.PurchaseOffer(TimeWarp, false);
  ASSERT_EQ(warps.asked, std::vector<std::int32_t>{TimeWarp});
  EXPECT_TRUE(profile.Offers().empty()) << "taken at the tap";
  ASSERT_TRUE(warps.refused);
  // Cleared so that what follows records just the event of the offer coming back.
  generated.ids.clear();
  warps.refused();
  ASSERT_TRUE(profile.Offers().contains(TimeWarp));
  EXPECT_EQ(profile.Offers().at(TimeWarp), limit);
  EXPECT_EQ(generated.ids, std::vector<std::int32_t>{TimeWarp}) << "shown again";

  // Buying it a second time shows that the returned offer is a full one, and sets up the refusal
  // that comes too late.
  controller.PurchaseOffer(TimeWarp, false);
  // One second past the offer's end. The refusal compares the kept end with the server's time and
  // leaves the offer out, without an event.
  server.now = limit.AddSeconds(1);
  generated.ids.clear();
  warps.refused();
  EXPECT_TRUE(profile.Offers().empty()) << "its time ran out";
  EXPECT_TRUE(generated.ids.empty());
}

// A purchase the server turns down, 4xx or 5xx, bought nothing: it is told, the bottles the tap took
// come back, the offer returns with its own end, a bonus bought over a running one leaves that one
// running for the time it had left, the time away's gold is neither doubled nor lost, and a cooldown
// reset resets nothing; only its reply carries the reset out. A lost connection still stops the game.
TEST_F(OffersRules, ARefusedPurchaseIsToldAndGivesBackWhatTheTapTook) {
  Purchases();
  // Differs from the gold's id of 1, so bottlesBack can pick the returned bottles out of the
  // issued loot.
  lootConfig.bottleId = 9;
  std::vector<std::int32_t> told;
  // Held in a variable because the same handler is needed to unsubscribe at the end. It writes to
  // a local list, so it must not outlive this test.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // Fails the newest request with the given status and then delivers the failure to its handlers.
  // A failed ASSERT in here leaves the lambda and not the test.
  const auto refuse = [this](std::int32_t status) {
    ASSERT_FALSE(requests.sent.empty());
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
  };
  // Adds up all records of bottles, so the result does not depend on whether they come back in one
  // piece or several.
  const auto bottlesBack = [this] {
    std::int64_t back = 0;
    for (const auto& record : loot.issued)
      if (record.Id() == 9) back += static_cast<std::int64_t>(record.Count());
    return back;
  };
  // The test makes eight purchases at 20 bottles, 160 in all, so none of them fails for want of
  // bottles even if no refund reached the purse.
  loot.held[-1] = 1000;
  const generic::DateTime limit = server.now.AddSeconds(60);
  controller.PurchaseOffer(DamageBonus, false);
  requests.Answer(requests.sent.back(), "{}");
  ASSERT_TRUE(profile.Bonuses().contains(DamageBonus)) << profile.Bonuses().size();
  const generic::DateTime firstEnds = profile.Bonuses().at(DamageBonus);
  // Time passes before the next purchase, so a bonus put back with a fresh 1800 s would end later
  // than firstEnds and be noticed.
  Run(100);

  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    loot.issued.clear();
    // The clock is already 100 s on, past limit itself. With 100 s added, the offer ends 60 s from
    // now and is still worth returning.
    profile.AddOffer(BigDamageBonus, limit.AddSeconds(100));
    controller.PurchaseOffer(BigDamageBonus, false);
    EXPECT_EQ(DamageModifier(), Quad(5)) << "in play at the tap";
    refuse(status);
    EXPECT_EQ(bottlesBack(), 20);
    ASSERT_TRUE(profile.Offers().contains(BigDamageBonus));
    EXPECT_EQ(profile.Offers().at(BigDamageBonus), limit.AddSeconds(100));
    ASSERT_EQ(profile.Bonuses().size(), 1U);
    // The smaller bonus is back under its own id and with the end it had from the start, not one
    // counted from the refusal.
    EXPECT_EQ(profile.Bonuses().begin()->first, DamageBonus);
    EXPECT_EQ(profile.Bonuses().begin()->second, firstEnds);
    EXPECT_EQ(DamageModifier(), Quad(3));
    EXPECT_EQ(states.damage.back(), std::make_pair(true, DamageBonus));
  }
  // A bonus bought with none running leaves none.
  loot.issued.clear();
  // Bought without a pending offer: the purchase does not ask for one, so there is none to return
  // either.
  controller.PurchaseOffer(GoldBonus, false);
  refuse(409);
  EXPECT_EQ(states.gold.back(), std::make_pair(false, -1));
  EXPECT_EQ(bottlesBack(), 20);

  loot.issued.clear();
  expiries.ended.clear();
  session.gold = {Quad(5000), Quad(1200)};
  controller.PurchaseOffer(OfflineGold, false);
  // The gold leaves the session when the player taps, before any reply, so a second tap finds
  // nothing. The refusal has to restore it.
  EXPECT_EQ(session.gold.Offline, Quad::Zero) << "taken once at the tap";
  refuse(409);
  EXPECT_EQ(session.gold.Offline, Quad(1200));
  EXPECT_TRUE(expiries.ended.empty()) << "the panel still offers the single figure";
  EXPECT_EQ(bottlesBack(), 20) << "no gold issued, the bottles back";
  // The one record is the bottles. A second would mean that gold had been issued for a purchase
  // that failed.
  EXPECT_EQ(loot.issued.size(), 1U);

  loot.issued.clear();
  expiries.ended.clear();
  profile.AddOffer(Cooldowns, limit.AddSeconds(100));
  controller.PurchaseOffer(Cooldowns, false);
  refuse(500);
  // The offer ends with the flag at false, so whoever resets the cooldowns has to act on true
  // alone.
  EXPECT_EQ(expiries.ended, (std::vector<std::pair<std::int32_t, bool>>{{Cooldowns, false}}))
      << "the abilities reset nothing";
  ASSERT_TRUE(profile.Offers().contains(Cooldowns));
  EXPECT_EQ(profile.Offers().at(Cooldowns), limit.AddSeconds(100));
  // The returned offer is bought again and this time answered, which is when the event with true
  // goes out.
  controller.PurchaseOffer(Cooldowns, false);
  requests.Answer(requests.sent.back(), "{}");
  EXPECT_EQ(expiries.ended.back(), std::make_pair(Cooldowns, true)) << "the reply resets them";

  // In the order of the refusals: two for the bigger damage bonus, one each for the gold bonus and
  // the offline gold, one for the cooldowns. The purchases that were answered add nothing.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500, 409, 409, 500}));
  EXPECT_EQ(requests.stops, 0);
  controller.PurchaseOffer(GoldBonus, false);
  // Status 0 is neither 4xx nor 5xx, so it takes the other way: the game is stopped once.
  refuse(0);
  EXPECT_EQ(requests.stops, 1);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_F(OffersRules, TheBonusOffersFormALadderOfEachKindByValue) {
  // The first argument is the running bonus, 0 for none, which gives the lowest rung. The answer
  // is the next offer by value, or -1 when there is none.
  EXPECT_EQ(helper.GetNextBonusOffer(0, OfferType::GoldBonus), GoldBonus);
  EXPECT_EQ(helper.GetNextBonusOffer(GoldBonus, OfferType::GoldBonus), BigGoldBonus);
  EXPECT_EQ(helper.GetNextBonusOffer(BigGoldBonus, OfferType::GoldBonus), -1) << "the top rung";
  EXPECT_EQ(helper.GetNextBonusOffer(DamageBonus, OfferType::GoldBonus), -1) << "another kind runs";
  EXPECT_EQ(helper.GetNextBonusOffer(0, OfferType::TimeWarp), -1);
  // Two different chances show which one each kind uses: bonuses the one, bank offers the other,
  // and the offline gold neither. Both are exact in binary, so comparing for equality holds.
  screening.bankProb = 0.25F;
  screening.bonusProb = 0.5F;
  EXPECT_EQ(helper.GetOfferProb(OfferType::DpsBonus), 0.5F);
  EXPECT_EQ(helper.GetOfferProb(OfferType::CooldownsReset), 0.25F);
  EXPECT_EQ(helper.GetOfferProb(OfferType::MultiplyOfflineGold), 0.0F);
}

TEST_F(OffersRules, ABankOfferIsAWarpWhenForcedAndTheHeroesDealDamage) {
  // No ability runs and the purse is full, so of the bank offers only the warp fits.
  EXPECT_EQ(helper.FindBankOffer(true), TimeWarp);
  EXPECT_EQ(helper.FindBankOffer(false), TimeWarp);
  // Set under the same name, so it takes the place of the fixture's 10 instead of adding to it.
  // Half a point is already too little for a warp.
  stats.SetModifier("heroes", config::StatType::DPS, model::ModifierType::Additive, Quad(0.5),
                    config::Element::Neutral);
  EXPECT_EQ(helper.FindBankOffer(true), -1) << "a warp farms nothing without damage";
}

// After every kill, with its chance, the lowest bonus rung is offered for the bonus time; while it is
// pending no other bonus is offered, and the same one is offered anew.
TEST_F(OffersRules, AKillOffersTheLowestBonusOnceItsChanceComesUp) {
  Kill();
  EXPECT_TRUE(generated.ids.empty()) << "no chance in this group";
  EXPECT_EQ(profile.MobsCountSinceAd, 1);
  screening.bonusProb = 1;
  // Puts the count at the 100 kills from which a bonus may be offered; with a chance of 1 the next
  // kill is then certain to offer one.
  profile.MobsCountSinceAd = catalogue.OfferDPSCount();
  Kill();
  ASSERT_EQ(generated.ids, std::vector<std::int32_t>{GoldBonus}) << "gold's 2 is below damage's 3";
  EXPECT_DOUBLE_EQ(LimitIn(GoldBonus), catalogue.OfferBonusMaxTime());
  // Five seconds leave 1795 of the offer's time. The next kill makes the same offer again and the
  // limit is back at 1800.
  Run(5);
  Kill();
  EXPECT_EQ(generated.ids, (std::vector<std::int32_t>{GoldBonus, GoldBonus}));
  EXPECT_DOUBLE_EQ(LimitIn(GoldBonus), catalogue.OfferBonusMaxTime()) << "made again from now";
  EXPECT_EQ(profile.Offers().size(), 1U);
}

TEST_F(OffersRules, AnOfferThatRaisesARunningBonusLapsesTenSecondsBeforeIt) {
  screening.bonusProb = 1;
  profile.MobsCountSinceAd = catalogue.OfferDPSCount();
  // Gold's next rung and damage's first are both 3: the damage wins, for the whole bonus time.
  profile.AddBonus(GoldBonus, server.now.AddSeconds(8));
  Kill();
  ASSERT_EQ(generated.ids, std::vector<std::int32_t>{DamageBonus});
  EXPECT_DOUBLE_EQ(LimitIn(DamageBonus), catalogue.OfferBonusMaxTime());
  // A pending bonus offer would hold back any other bonus, so it has to go before the next kill
  // can offer something else.
  profile.RemoveOffer(DamageBonus);
  generated.ids.clear();
  // Gold is at its top, so damage's next rung comes, lapsing 10 s before the running damage bonus.
  profile.DropBonus(GoldBonus);
  // With the bigger gold bonus running, gold has no further rung. Damage runs its first, so its
  // second is next, and 300 s less 10 gives the 290 checked below.
  profile.AddBonus(BigGoldBonus, server.now.AddSeconds(900));
  profile.AddBonus(DamageBonus, server.now.AddSeconds(300));
  Kill();
  ASSERT_EQ(generated.ids, std::vector<std::int32_t>{BigDamageBonus});
  EXPECT_DOUBLE_EQ(LimitIn(BigDamageBonus), 290);
  profile.RemoveOffer(BigDamageBonus);
  generated.ids.clear();
  // The same bonus is given a nearer end, 8 s from now. Ten seconds less leaves nothing, so the
  // kill offers nothing.
  profile.AddBonus(DamageBonus, server.now.AddSeconds(8));
  Kill();
  EXPECT_TRUE(generated.ids.empty()) << "a lifetime of -2 s is no offer";
}

TEST_F(OffersRules, ANewLevelAtTheTopOffersAWarpAtOnceAndOnlyOneBankOfferIsMade) {
  // The same event is sent in both modes, so the mode alone explains why the first brings no
  // offer.
  gameplay.mode = model::GameMode::PVP;
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(13);
  EXPECT_TRUE(generated.ids.empty()) << "only in the clicker";
  gameplay.mode = model::GameMode::Clicker;
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(13);
  // The chance for bank offers is still 0 here and no kills were counted: a new level forces the
  // warp past both.
  ASSERT_EQ(generated.ids, std::vector<std::int32_t>{TimeWarp});
  // Now the chance and the 50 kills both favour a bank offer. The pending warp still stops the
  // kill and the next level from making another.
  screening.bankProb = 1;
  profile.MobsCountSinceAd = catalogue.OfferBankItemCount();
  Kill();
  clickerEvents.Notify<model::ClickerEvents::NewLevelReached>(14);
  EXPECT_EQ(generated.ids, std::vector<std::int32_t>{TimeWarp}) << "one bank offer at a time";
}

// A bonus bought for bottles runs for the bonus time: its modifier multiplies the damage, a second one
// of its kind replaces it, and it ends on time, only while online.
TEST_F(OffersRules, ABoughtBonusMultipliesTheDamageUntilItEndsAndANewerOneReplacesIt) {
  Purchases();
  loot.held[-1] = 100;
  profile.AddOffer(DamageBonus, server.now.AddSeconds(60));
  controller.PurchaseOffer(DamageBonus, false);
  // The price of 20 is taken at the tap. The checks down to the expiry all hold before the request
  // is answered.
  EXPECT_EQ(loot.held[-1], 80);
  EXPECT_TRUE(profile.Offers().empty());
  EXPECT_EQ(DamageModifier(), Quad(3));
  EXPECT_EQ(states.damage, (std::vector<std::pair<bool, std::int32_t>>{{true, DamageBonus}}));
  ASSERT_EQ(requests.sent.size(), 1U);
  // The path carries the number of the offer's type, as for the offline gold, and not its id,
  // which is 1.
  EXPECT_EQ(requests.sent[0]->ShortUrl, net::RequestPath(OffersController::ConsumePath, {"2"}));
  EXPECT_EQ(expiries.ended, (std::vector<std::pair<std::int32_t, bool>>{{DamageBonus, true}}));

  // A third of the first bonus is gone, so 1200 s are left. The new one runs for 1800 s from now:
  // the rest of the old one is not added.
  Run(600);
  controller.PurchaseOffer(BigDamageBonus, false);
  EXPECT_EQ(DamageModifier(), Quad(5));
  ASSERT_EQ(profile.Bonuses().size(), 1U) << "one bonus of a kind";
  EXPECT_EQ(profile.Bonuses().begin()->first, BigDamageBonus);
  EXPECT_DOUBLE_EQ((profile.Bonuses().begin()->second - server.now).TotalSeconds(),
                   catalogue.OfferBonusMaxTime());

  online.connected = false;
  // Five seconds past the end, so nothing but the lost connection keeps the bonus going.
  Run(catalogue.OfferBonusMaxTime() + 5);
  EXPECT_EQ(DamageModifier(), Quad(5)) << "nothing ends while offline";
  online.connected = true;
  // Long enough for the timer to look once more after the connection is back and find the bonus
  // over.
  Run(1.5);
  EXPECT_EQ(DamageModifier(), Quad::Zero);
  EXPECT_TRUE(profile.Bonuses().empty());
  EXPECT_EQ(states.damage.back(), std::make_pair(false, -1));
}

// A bonus dropped from the running ones without this timer, by the save's clean-up of what has ended
// or by a session start whose list no longer names it, still takes its modifier with it: the timer
// never sees it again, and its kind ran on for the rest of the game.
TEST_F(OffersRules, ABonusDroppedFromTheRunningOnesOtherwiseStillEnds) {
  // Two ways in which the profile loses a bonus without the controller's timer. Each is a name for
  // the trace and an action, so both go through the same steps.
  const std::vector<std::pair<const char*, std::function<void()>>> drops = {
      {"the save's clean-up", [this] { profile.CleanupExpired(server.now); }},
      {"a session start's list",
       [this] {
         // An empty list names no running bonus, so the one bought above is dropped.
         networking.Notify<model::NetworkingSessionEvents::UpdateClickerBonuses>(
             std::map<std::int32_t, generic::DateTime>{});
       }},
  };
  Purchases();
  for (const auto& [how, drop] : drops) {
    SCOPED_TRACE(how);
    loot.held[-1] = 100;
    controller.PurchaseOffer(DamageBonus, false);
    ASSERT_EQ(DamageModifier(), Quad(3));
    // Its end passes between two of the timer's looks, and the bonus goes before the next one.
    server.now = profile.Bonuses().at(DamageBonus).AddSeconds(0.5);
    drop();
    ASSERT_TRUE(profile.Bonuses().empty());
    // Lets the timer look again. It has to notice that a modifier is set for a bonus the profile
    // no longer holds, and clear it.
    Run(1.5);
    EXPECT_EQ(DamageModifier(), Quad::Zero);
    EXPECT_EQ(states.damage.back(), std::make_pair(false, -1));
  }
  // One still running keeps its modifier.
  loot.held[-1] = 100;
  // The counterpart: with the bonus still in the profile, several looks of the timer in 5 s must
  // leave its modifier alone.
  controller.PurchaseOffer(DamageBonus, false);
  Run(5);
  EXPECT_EQ(DamageModifier(), Quad(3));
}

// A bonus whose offer the config no longer has cannot be ended by its kind; it is dropped, so that the
// bonus after it still ends.
TEST_F(OffersRules, AnEndedBonusWithoutItsOfferHoldsNoOtherBack) {
  // Neither 1000 nor 1002 is in the catalogue and both ended 5 s ago, so their kind cannot be
  // looked up when they are to be ended.
  profile.AddBonus(1000, server.now.AddSeconds(-5));
  profile.AddBonus(GoldBonus + 1000, server.now.AddSeconds(-5));
  controller.Initialize();
  profile.AddBonus(DamageBonus, server.now.AddSeconds(2));
  // The second call sets the modifier of the bonus just added, since putting a bonus in the
  // profile does not by itself touch the stats.
  controller.Initialize();
  EXPECT_EQ(DamageModifier(), Quad(3));
  // Past the bonus's 2 s, with time left for the timer's looks. It would stay at 3 if the unknown
  // ones stopped the timer first.
  Run(4.5);
  EXPECT_EQ(DamageModifier(), Quad::Zero);
  EXPECT_TRUE(profile.Bonuses().empty());
}

// The server names the running bonuses at the session start; the restore that follows sets their
// modifiers again, and a new server day renews the day's adverts.
TEST_F(OffersRules, TheServersBonusesActAgainAfterARestoreAndANewDayRenewsTheAdverts) {
  profile.AddOffer(TimeWarp, server.now.AddSeconds(-1));
  // One bonus with 900 s left and one that ended a second ago, so the list has to be sifted and
  // not just taken over.
  networking.Notify<model::NetworkingSessionEvents::UpdateClickerBonuses>(
      std::map<std::int32_t, generic::DateTime>{{DamageBonus, server.now.AddSeconds(900)},
                                                {GoldBonus, server.now.AddSeconds(-1)}});
  EXPECT_EQ(profile.Bonuses().size(), 1U) << "an ended bonus is dropped";
  EXPECT_TRUE(profile.Offers().empty()) << "and an ended offer";
  EXPECT_EQ(DamageModifier(), Quad::Zero) << "set by the restore alone";
  profile.Ads().NewAdWatchedCount = 3;
  profile.Ads().LastAdWatchedDate = server.now;
  // Initialize stands for the restore: it sets the modifiers of the bonuses in the profile and
  // checks the day of the last advert.
  controller.Initialize();
  EXPECT_EQ(DamageModifier(), Quad(3));
  EXPECT_EQ(profile.Ads().NewAdWatchedCount, 3) << "the same day";
  // A full day of 86400 s later the date differs, so the count of watched adverts goes back to 0.
  // The bonus had 900 s, so the same call must also leave no modifier.
  server.now = server.now.AddSeconds(86400);
  controller.Initialize();
  EXPECT_EQ(profile.Ads().NewAdWatchedCount, 0);
  EXPECT_EQ(DamageModifier(), Quad::Zero) << "its time is up";
}

}  // namespace
}  // namespace orvik::features::offers
