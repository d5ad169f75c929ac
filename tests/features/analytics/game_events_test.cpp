/*
 * Raises game events on the notifiers and checks which analytics events GameAnalyticsEvents makes
 * of them. A test first sets the state of the user and player, then notifies; the handlers read
 * that state and call the analytics functions, which end in the RecordingSink. The sink keeps each
 * event's name, properties and tracker mask, and most checks compare the whole list in order, so a
 * surplus event fails too. Some handlers also write to the user's statistics, which decides what
 * the next event reports. Tests that go through several cases therefore reset the state and clear
 * the sink between them.
 */
#include "features/analytics/game_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_sdk/core/purchases.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/loot/loot_base.h"
#include "config/loot/loot_config.h"
#include "features/support/service_fakes.h"
#include "model/achievements/achievements_controller.h"
#include "model/events/achievement_events.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/loot_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/stat_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/stats/analytics.h"

namespace orvik::features::analytics {
namespace {

using generic::Json;

struct Sent {
  std::string name;
  Json props;
  std::int32_t mask;
};

// Every event as the hub would receive it.
class RecordingSink final : public model::IAnalyticsSink {
 public:
  void TrackEvent(std::string_view name, const Json& props, std::int32_t trackers) override {
    // The name arrives as a view, so it is copied into a string that outlives the call.
    sent.push_back({std::string(name), props, trackers});
  }
  // Joins name and mask, as in level_up/128, so that one comparison covers the names, their order
  // and the trackers they are meant for.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& s : sent) names.push_back(s.name + "/" + std::to_string(s.mask));
    return names;
  }
  std::vector<Sent> sent;
};

// A user whose state the tests set directly through public members. Stats() and Data() return
// references to those members, so what a handler writes can be read back, as with CashSpent.
class User final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  std::optional<std::string> ClanId() const override { return clanId; }
  const model::Player& CurrentPlayer() const override { return player; }
  // The player object serves as the clan data too, so both accessors show the same state.
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  // The texts that no test looks at return the id, which saves separate members.
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return restarts; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  std::string id = "player";
  std::optional<std::string> clanId;
  std::int32_t restarts = 0;
  model::Player player;
  std::optional<model::ClanBaseData> clan;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// The bank lots 11, 93 and 500, each with the product "p<id>".
class Bank final : public config::IBankConfig {
 public:
  std::shared_ptr<const config::VipAccountEntry> GetVipAccountEntry(int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::BankEntry> GetEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::BankEntry> FindEntryByProductID(const std::string& productId) const override {
    // Only these ids exist: p93 finds lot 93, while a product such as unknown falls through to the
    // null result.
    for (int id : {11, 93, 500}) {
      if (productId != "p" + std::to_string(id)) continue;
      auto entry = std::make_shared<config::BankEntry>();
      entry->Id = id;
      // The amount that a purchase is expected to add to CashSpent.
      entry->PriceAmount = 199;
      entry->Product = productId;
      return entry;
    }
    return nullptr;
  }
  std::shared_ptr<const config::BankEntry> FindEntryByType(config::BankItemType) const override {
    return nullptr;
  }
  const std::vector<std::shared_ptr<const config::BankEntry>>& Entries() const override { return none; }
  std::vector<std::shared_ptr<const config::BankEntry>> Products() const override { return {}; }
  bool HasEntry(int32_t) const override { return false; }
  // Entries() returns a reference, so the empty list has to be a member and not a temporary.
  std::vector<std::shared_ptr<const config::BankEntry>> none;
};

// Only the identifier varies; price and currency are fixed, so the lot found by that identifier is
// what sets purchases apart.
class Product final : public ostrel::IProduct {
 public:
  explicit Product(std::string id) : _id(std::move(id)) {}
  std::string Identifier() const override { return _id; }
  std::string Title() const override { return {}; }
  std::string Description() const override { return {}; }
  std::optional<std::string> LocalPrice() const override { return "1.99 €"; }
  bool IsConsumable() const override { return true; }
  std::optional<std::string> Currency() const override { return "EUR"; }
  float Price() const override { return 1.99f; }
  std::optional<std::string> PlatformID() const override { return std::nullopt; }
  std::string Platform() const override { return "store"; }
  std::optional<ostrel::StringMap> Content() const override { return std::nullopt; }
  std::optional<ostrel::StringMap> ProviderData() const override { return std::nullopt; }

 private:
  std::string _id;
};

class GameEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is in place before OnInjected, so nothing reported from then on is missed.
    model::analytics::SetSink(&sink);
    events.HeroesNotifier = &heroes;
    events.BankNotifier = &bank;
    events.ClickerNotifier = &clicker;
    events.UINotifier = &ui;
    events.StatNotifier = &stat;
    events.LootNotifier = &loot;
    events.SiegeNotifier = &siege;
    events.ScienceNotifier = &science;
    events.AchievementNotifier = &achievements;
    events.ArtifactsNotifier = &artifacts;
    // The chest events go through this notifier as well as the PVP ones.
    events.PVPNotifier = &pvp;
    events.NetworkingNotifier = &networking;
    events.BankConfig = &bankConfig;
    events.UserProfile = &user;
    events.PlayerProfile = &player;
    events.DateTimeProvider = &clock;
    // Puts the creation 90.25 seconds before the fake clock's present, which the level test sees
    // again in the ts property.
    player.CreatedAt = clock.now - generic::TimeSpan::FromSeconds(90.25);
    events.OnInjected();
  }
  void TearDown() override {
    // The handlers are detached before the sink is removed, while the notifiers still exist.
    events.OnDispose();
    model::analytics::SetSink(nullptr);
  }
  void Purchase(const std::string& product) {
    bank.Notify<model::BankEvents::InAppBankItemPurchased>(std::make_shared<Product>(product), nullptr);
  }

  RecordingSink sink;
  framework::Notifier<model::IHeroesEvent> heroes;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::IUIEvent> ui;
  framework::Notifier<model::IStatEvent> stat;
  framework::Notifier<model::ILootEvent> loot;
  framework::Notifier<model::ISiegeEvent> siege;
  framework::Notifier<model::IScienceEvent> science;
  framework::Notifier<model::IAchievementEvent> achievements;
  framework::Notifier<model::IArtifactEvent> artifacts;
  framework::Notifier<model::IPVPEvent> pvp;
  framework::Notifier<model::INetworkingEvent> networking;
  Bank bankConfig;
  User user;
  model::PlayerProfile player;
  testing::FakeServerClock clock;
  // Declared after the notifiers, profiles and clock it points to, so it is destroyed before them.
  GameAnalyticsEvents events;
};

// A target counts as passed at the level after it: 26 reports 25, 31 reports 30 and 51 reports 50.
// Levels 27 and 52 give the plain level_up alone, so a target is not repeated on later levels.
TEST_F(GameEventsTest, ANewbiesLevelsReportTheRetentionTargetsOfTheFirstFiftyLevels) {
  user.data.Newbie = true;
  for (int level : {26, 27, 31, 51, 52}) clicker.Notify<model::ClickerEvents::NewMaxLevelReached>(level);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"level_up/128", "nb_25_lvl_passed/1", "level_up/128",
                                                    "level_up/128", "nb_30_lvl_passed/1", "level_up/128",
                                                    "nb_50_lvl_passed/1", "level_up/128"}));
  // Index 1 is the nb_25_lvl_passed event, which follows its level_up. 90.25 is exact in binary
  // and so a true tie; rounding to even would give 90.2.
  EXPECT_EQ(sink.sent[1].props["ts"].AsString(), "90.3");  // halves away from zero
  // Once the user is no newbie, a level reports level_up and nothing else.
  user.data.Newbie = false;
  sink.sent.clear();
  clicker.Notify<model::ClickerEvents::NewMaxLevelReached>(2);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"level_up/128"}));
}

// Lot 93 counts as low, lot 500 as common, and lot 11 as both common and top. The plain purchase
// event comes first in each case.
TEST_F(GameEventsTest, OnlyTheFirstPaymentIsReportedAsOneAndItsKindFollowsTheLot) {
  const struct {
    const char* product;
    std::vector<std::string> firsts;
  } cases[] = {{"p93", {"payment_first_time_low/160"}},
               {"p11", {"payment_first_time_common/160", "payment_first_time_top/160"}},
               {"p500", {"payment_first_time_common/160"}}};
  for (const auto& c : cases) {
    // With nothing spent, the next purchase counts as the first again, which lets the three lots
    // share one fixture.
    user.stats.CashSpent = 0;
    // Keeps nb_first_purchase out of the expected lists; the next test covers it.
    user.data.FirstProfile = false;
    sink.sent.clear();
    Purchase(c.product);
    auto expected = c.firsts;
    expected.insert(expected.begin(), "purchases_purchased/14");
    EXPECT_EQ(sink.Names(), expected) << c.product;
    // The purchase itself raises the sum from 0 to 199. The repeat below then finds money already
    // spent and reports no first payment.
    EXPECT_EQ(user.stats.CashSpent, 199);
    sink.sent.clear();
    Purchase(c.product);
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"purchases_purchased/14"})) << "a second purchase";
  }
}

TEST_F(GameEventsTest, AFirstProfilesFirstPurchaseIsARetentionTargetAndANewbieCountsItsPurchases) {
  user.data.FirstProfile = true;
  user.data.Newbie = true;
  // The count target needs exactly 10 here. With 11 further down, neither it nor the first-payment
  // events may appear.
  player.InappPurchasesCount = 10;
  Purchase("p500");
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"purchases_purchased/14", "payment_first_time_common/160",
                                                    "nb_first_purchase/1", "nb_10_purchase/64"}));
  // The fourth event is nb_10_purchase, which must name the product that was bought.
  EXPECT_EQ(sink.sent[3].props["product_id"].AsString(), "p500");
  player.InappPurchasesCount = 11;
  sink.sent.clear();
  Purchase("p500");
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"purchases_purchased/14"}));
  sink.sent.clear();
  Purchase("unknown");
  // This call and the one before it together add one plain purchase event, and neither may fail on
  // the missing lot or the null product.
  bank.Notify<model::BankEvents::InAppBankItemPurchased>(nullptr, nullptr);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"purchases_purchased/14"})) << "no lot, then no product";
}

// The first ritual reports nb_1_dark_ritual twice, once with mask 1 and once with mask 256. The
// seventh meets no target and gives only the common event; the tenth adds its target once.
TEST_F(GameEventsTest, ARitualReportsTheFirstAscensionAndTheNewbieRitualTargets) {
  user.data.Newbie = true;
  user.data.FirstProfile = false;
  const struct {
    std::int32_t restarts;
    std::vector<std::string> names;
  } cases[] = {
      {1, {"first_ascension/32", "maingame_ritual/128", "nb_1_dark_ritual/1", "nb_1_dark_ritual/256"}},
      {7, {"maingame_ritual/128"}},
      {10, {"maingame_ritual/128", "nb_10_dark_ritual/1"}}};
  for (const auto& c : cases) {
    // The event carries a null payload, so the number of rituals has to come from the user profile
    // and is set before the notification.
    user.restarts = c.restarts;
    sink.sent.clear();
    networking.Notify<model::NetworkingEvents::DarkRitualOccured>(nullptr);
    EXPECT_EQ(sink.Names(), c.names) << c.restarts;
  }
}

TEST_F(GameEventsTest, ClansChestsAchievementsAndLeagueAttacks) {
  // Set before the event because join_group takes its group_id from the profile; the payload below
  // is null.
  user.clanId = "clan-7";
  networking.Notify<model::NetworkingEvents::PlayerCreatedClan>(nullptr);
  // Stops the test if the list is wrong, since the next line indexes its second entry.
  ASSERT_EQ(sink.Names(), (std::vector<std::string>{"create_group/160", "join_group/160"}));
  EXPECT_EQ(sink.sent[1].props["group_id"].AsString(), "clan-7");

  sink.sent.clear();
  // Id 120 gives small and 121 already large, so the pair pins the boundary between the two; 1500
  // gives mythical. A cracked chest reports twice, first as a cooldown event and then as an
  // ordinary one, so three chests make four events.
  for (auto [id, cracked] : std::vector<std::pair<int, bool>>{{1500, false}, {120, true}, {121, false}})
    pvp.Notify<model::PVPChestsEvents::ChestOpened>(id, cracked, nullptr);
  std::vector<std::string> chests;
  for (const auto& s : sink.sent) chests.push_back(s.name + ":" + s.props["name"].AsString());
  EXPECT_EQ(chests, (std::vector<std::string>{"clan_arena_chest:mythical", "clan_arena_chest_cooldown:small",
                                              "clan_arena_chest:small", "clan_arena_chest:large"}));

  sink.sent.clear();
  auto achievement = std::make_shared<model::AchievementData>(model::AchievementData{.id = 4});
  achievements.Notify<model::AchievementEvents::AchievementWatched>(achievement);
  // The same achievement watched again must add no second event.
  achievements.Notify<model::AchievementEvents::AchievementWatched>(achievement);
  EXPECT_EQ(sink.Names(), (std::vector<std::string>{"unlock_achievement/128"}));

  sink.sent.clear();
  // With true, the attack is neither reported nor counted. With false, the count goes from 0 to 1,
  // and the event carries the new number as its value.
  stat.Notify<model::StatEvents::LeagueAttacked>(true);
  EXPECT_TRUE(sink.sent.empty());
  EXPECT_EQ(user.stats.LeagueBattlesCount, 0);
  stat.Notify<model::StatEvents::LeagueAttacked>(false);
  ASSERT_EQ(sink.Names(), (std::vector<std::string>{"battler_league_atk/128"}));
  EXPECT_EQ(sink.sent[0].props["value"].AsInt(), 1);
}

}  // namespace
}  // namespace orvik::features::analytics
