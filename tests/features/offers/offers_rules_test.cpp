#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/offers/offers_config.h"
#include "config/screening/screening_groups_config.h"
#include "features/offers/offers_controller.h"
#include "features/offers/offers_helper.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/networking_events.h"
#include "model/events/offers_events.h"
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

namespace orvik::features::offers {
namespace {

using config::OfferEntry;
using config::OfferType;
using generic::Quad;

constexpr std::int32_t DamageBonus = 1, GoldBonus = 2, OfflineGold = 3, TimeWarp = 4, Cooldowns = 5;
constexpr std::int32_t Group = 7;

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

struct Catalogue final : config::IOffersConfig {
  int32_t OfferBankItemCount() const override { return 50; }
  int32_t OfferDPSCount() const override { return 100; }
  int32_t OfferBonusMaxTime() const override { return 1800; }
  std::shared_ptr<const OfferEntry> operator[](int32_t id) const override {
    for (const auto& entry : entries)
      if (entry->ID == id) return entry;
    return nullptr;
  }
  std::vector<std::shared_ptr<const OfferEntry>> Offers() const override { return entries; }
  std::vector<std::shared_ptr<const OfferEntry>> entries{
      Offer(DamageBonus, OfferType::DpsBonus, 3, 1, 1), Offer(GoldBonus, OfferType::GoldBonus, 2, 1, 1),
      Offer(OfflineGold, OfferType::MultiplyOfflineGold, 2, 10, 1),
      Offer(TimeWarp, OfferType::TimeWarp, 4, 1, 0), Offer(Cooldowns, OfferType::CooldownsReset, 0, 1, 0)};
};

struct Screening final : config::IScreeningGroupsConfig {
  float GetBankOfferProb(int32_t) const override { return 0; }
  float GetDPSOfferProb(int32_t) const override { return 0; }
  int32_t GetAdsPerDay(int32_t group) const override { return group == Group ? adsPerDay : 0; }
  int32_t adsPerDay = 5;
};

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
  int32_t maxReached = 12;
};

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

struct Seeded final : net::ICommonSessionController {
  generic::DateTime SessionStartTime() const override { return {}; }
  bool IsFirstSession() const override { return false; }
  bool IsFirstProfile() const override { return false; }
  std::int32_t Seed() const override { return 4242; }
  bool SessionStarted() const override { return true; }
  generic::Steps StartSessionRoutine(bool, ErrorHandler) override { co_return; }
  void UpdateSessionData(generic::Json) override {}
};

struct Expiries : generic::Tracked {
  std::vector<std::pair<std::int32_t, bool>> ended;
  void On(std::int32_t id, bool purchased) { ended.emplace_back(id, purchased); }
};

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
    helper.AdsSupported = [this] { return adsSupported; };
    controller.NetworkingNotifier = &networking;
    controller.OffersNotifier = &offerEvents;
    controller.OffersConfig = &catalogue;
    controller.OffersHelper = &helper;
    controller.ClickerSessionController = &session;
    controller.TutorialController = &tutorial;
    controller.RoutineExecutor = &executor;
    controller.OnInjected();
    offerEvents.Subscribe<model::OffersEvents::OfflineGoldOfferGenerated>(&proposals, &Proposals::On);
  }
  void TearDown() override {
    controller.OnDispose();
    generic::SetRoutineClock(nullptr);
  }
  void Login() { networking.Notify<model::NetworkingEvents::Authenticated>(); }
  // What a purchase needs besides the rules.
  void Purchases() {
    lootConfig.goldId = GoldId;
    params.SessionId = "5c1e0b4e-7a43-4b0e-9d55-0d1f4f1c2a6b";
    controller.LootConfig = &lootConfig;
    controller.LootHelper = &loot;
    controller.LootController = &loot;
    controller.OffersProfile = &profile;
    controller.RequestController = &requests;
    controller.CommonSessionController = &seeded;
    controller.NetworkingParams = &params;
    offerEvents.Subscribe<model::OffersEvents::OfferExpired>(&expiries, &Expiries::On);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      clock.Advance(0.1);
      executor.Step();
    }
  }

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
  OffersHelper helper;
  OffersController controller;
};

TEST_F(OffersRules, TheOfflineGoldOfferCarriesTheSessionsGold) {
  session.gold = {Quad(5000), Quad(1200)};
  auto info = helper.GetInfo(OfflineGold);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GoldValue, Quad(1200));
  EXPECT_FALSE(info->CanMultiplyOfflineGold) << "no adverts on this platform";
  EXPECT_EQ(info->AdsLeft, 5);

  session.gold = {};
  info = helper.GetInfo(OfflineGold);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GoldValue, Quad::Zero);
  EXPECT_EQ(helper.GetInfo(99), nullptr);
}

TEST_F(OffersRules, OfflineGoldMayBeMultipliedWhenItIsMoreThanHalfTheSessionsGold) {
  statistics.TotalSessionGoldEarned = Quad(1000);
  adsSupported = true;
  EXPECT_TRUE(helper.CanOfflineGoldBeMultiplied(Quad(600)));
  EXPECT_FALSE(helper.CanOfflineGoldBeMultiplied(Quad(500)));
  adsSupported = false;
  EXPECT_FALSE(helper.CanOfflineGoldBeMultiplied(Quad(600)));
}

TEST_F(OffersRules, TheDaysAdvertsNeverGoBelowNone) {
  profile.Ads().NewAdWatchedCount = 7;
  EXPECT_EQ(helper.GetAvailableAdsCount(), 0);
  profile.Ads().NewAdWatchedCount = 2;
  EXPECT_EQ(helper.GetAvailableAdsCount(), 3);
  user.Stats().BattlerId = 0;
  EXPECT_EQ(helper.GetAvailableAdsCount(), 0) << "an unknown group has no adverts";
}

TEST_F(OffersRules, AnOfferIsMadeWithinItsLevelsAndNotBesideAnotherOfItsGroup) {
  progress.maxReached = 9;
  EXPECT_FALSE(helper.CheckConditions(OfflineGold)) << "below its lowest level";
  progress.maxReached = 10;
  EXPECT_TRUE(helper.CheckConditions(OfflineGold));
  EXPECT_FALSE(helper.CheckConditions(99));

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
  profile.AddOffer(DamageBonus, server.now.AddSeconds(60));
  profile.AddOffer(TimeWarp, server.now.AddSeconds(-1));
  profile.AddOffer(99, server.now.AddSeconds(60));
  auto active = helper.GetActive();
  ASSERT_EQ(active.size(), 1U);
  EXPECT_EQ(active[0].Entry->ID, DamageBonus);
}

TEST_F(OffersRules, TheRunningBonusIsTheFirstOfItsKindWhileItLasts) {
  profile.AddBonus(GoldBonus, server.now.AddSeconds(90));
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::GoldBonus), std::make_pair(GoldBonus, 90.0));
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::DpsBonus), std::make_pair(0, 0.0));
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::TimeWarp), std::make_pair(0, 0.0));
  server.now = server.now.AddSeconds(90);
  EXPECT_EQ(helper.GetCurrentBonus(OfferType::GoldBonus), std::make_pair(0, 0.0)) << "ended";
}

TEST_F(OffersRules, ALoginWithOfflineGoldProposesItsOfferHalfASecondLater) {
  session.gold = {Quad(5000), Quad(1200)};
  Login();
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
  session.SetOfflineGold({Quad(6200), Quad::Zero});
  Run(1);
  EXPECT_TRUE(proposals.ids.empty());
}

// The gold is issued once more for a multiplier of two, the session forgets it so it cannot be taken
// again, and the server hears of the offer in this session's own encoding.
TEST_F(OffersRules, OfflineGoldTakenForAnAdvertIsIssuedAgainOnceAndTheServerIsTold) {
  Purchases();
  session.gold = {Quad(5000), Quad(1200)};
  controller.PurchaseOffer(OfflineGold, true);
  ASSERT_EQ(loot.issued.size(), 1U);
  EXPECT_EQ(loot.issued[0].Id(), GoldId);
  EXPECT_EQ(loot.issued[0].Count(), Quad(1200));
  EXPECT_EQ(session.gold.Offline, Quad::Zero);
  ASSERT_EQ(requests.sent.size(), 1U);
  const net::TaskPtr& sent = requests.sent[0];
  EXPECT_EQ(sent->ShortUrl,
            net::RequestPath(OffersController::ConsumePath,
                             {std::to_string(static_cast<std::int32_t>(OfferType::MultiplyOfflineGold))}));
  model::bank_item_params::Params named{sent->Params["task"].AsUInt(), sent->Params["stat"].AsUInt()};
  EXPECT_EQ(model::bank_item_params::Decode(named, params.SessionId, seeded.Seed()), OfflineGold);
  EXPECT_EQ(sent->Params["currency"].AsInt(), lootConfig[config::LootType::Advertisement]);
  EXPECT_EQ(expiries.ended, (std::vector<std::pair<std::int32_t, bool>>{{OfflineGold, true}}));

  controller.PurchaseOffer(OfflineGold, true);
  EXPECT_EQ(loot.issued.size(), 1U) << "the gold is taken once";
}

TEST_F(OffersRules, APurchaseThatCannotBeMadeTakesNothingAndEndsNoOffer) {
  Purchases();
  session.gold = {Quad(5000), Quad(1200)};
  loot.held[-1] = 19;  // one bottle short of the price
  controller.PurchaseOffer(OfflineGold, false);
  controller.PurchaseOffer(Cooldowns, true);  // no advert price
  controller.PurchaseOffer(99, true);         // no such offer
  loot.held[-1] = 100;
  controller.PurchaseOffer(DamageBonus, false);  // a kind this game does not sell yet
  EXPECT_EQ(loot.held[-1], 100);
  EXPECT_TRUE(loot.issued.empty());
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(expiries.ended.empty());
  EXPECT_EQ(session.gold.Offline, Quad(1200));
}

}  // namespace
}  // namespace orvik::features::offers
