/*
 * Drives a pending chest controller through its event notifiers and checks what it sends, spends,
 * lists and issues. The fixture points the controller at in-memory fakes; a test then restores a
 * chest list, raises events and reads the outcome from the controller and those fakes. Server time
 * and the bottle balance are plain members, so a test changes them by assignment. Requests wait in
 * a list until a test answers them, which lets it check the state before and after the reply.
 */
#include "features/arena/pending_chests_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/arena/clan_arena_config.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "model/clans/clan_profile.h"
#include "model/events/pvp_chests_events.h"
#include "model/events/pvp_events.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"

namespace orvik::features::arena {
namespace {

using generic::DateTime;
using model::PendingChest;
using model::PVPChestsEvents;

// Chest 1 opens in an hour.
class Chests final : public config::IClanArenaConfig {
 public:
  // The entry is filled through a mutable pointer and then held as a pointer to const. Its ID
  // matches the ConfigID that Made gives each chest. OpeningTime is in seconds: a chest started at
  // minute 0 is expected to open at minute 60.
  Chests() {
    auto chest = std::make_shared<config::ArenaChestEntry>();
    chest->ID = 1;
    chest->OpeningTime = 3600;
    chest->IconID = "chest_wooden";
    entry = chest;
  }
  std::shared_ptr<const config::ArenaRoundEntry> GetRoundEntry(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> GetLeagueEntry(int32_t) const override { return nullptr; }
  // Returned by reference, so the empty map has to be a member and not a local.
  const std::map<int32_t, std::shared_ptr<const config::ArenaLeagueEntry>>& AllLeagues() const override {
    return leagues;
  }
  std::shared_ptr<const config::ArenaChestEntry> GetChestEntry(int32_t id) const override {
    return id == 1 ? entry : nullptr;
  }
  std::shared_ptr<const config::ArenaLeagueEntry> FindLeague(int64_t) const override { return nullptr; }
  std::shared_ptr<const config::ArenaLeagueEntry> FindNextLeague(int64_t) const override { return nullptr; }
  int32_t CooldownResetPriceBase() const override { return 0; }
  int32_t CooldownResetPriceFactor() const override { return 0; }
  std::shared_ptr<const config::ArenaChestEntry> entry;
  std::map<int32_t, std::shared_ptr<const config::ArenaLeagueEntry>> leagues;
};

// Plays both loot roles, since SetUp hands the same object to LootController and LootHelper. Loot
// types are ignored: Spend and Count both work on the single bottles balance.
class Loot final : public model::ILootHelper, public model::ILootController {
 public:
  // A balance that is too small returns false and stays untouched. From 100, spending 5 and then
  // 10 leaves 85; from 0, a cost of 10 is refused.
  bool Spend(config::LootType, generic::Quad count, std::int32_t) override {
    if (generic::Quad(bottles) < count) return false;
    bottles -= static_cast<std::int64_t>(count);
    return true;
  }
  generic::Quad Count(config::LootType, std::int32_t, model::LootStorageType) const override {
    return generic::Quad(bottles);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
  // The span does not own its entries, so they are copied. Entries of separate calls run together
  // in issued, while sources grows by one per call: an answer naming two loot types adds two
  // entries and one source. The returned collection is built from an empty list, so tests look at
  // issued instead.
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    issued.insert(issued.end(), loot.begin(), loot.end());
    sources.push_back(source);
    return model::IssuedLootCollection({}, source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection({}, source);
  }
  std::int64_t bottles = 100;
  std::vector<config::LootData> issued;
  std::vector<model::LootIssueSource> sources;
};

// Builds a chest with the config ID that the Chests table knows. The default progress, the largest
// int32, makes an ordinary chest that lands in the placed list; tests pass a small number such as
// 3 or 0 for a special one. The default unlock time stands for a countdown that has not started.
std::shared_ptr<const PendingChest> Made(std::string id, DateTime created, std::int32_t progress = 2147483647,
                                         DateTime unlocked = DateTime::MinValue()) {
  PendingChest chest;
  chest.ID = std::move(id);
  chest.ConfigID = 1;
  chest.CreatedAt = created;
  chest.UnlockedAt = unlocked;
  chest.ProgressLeft = progress;
  return std::make_shared<const PendingChest>(chest);
}

class PendingChestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables constants;
    constants.Add(config::tables::ConstantsConfigTable, "key;value\nchest_bottles_price;10\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    // The controller's dependencies are set before OnInjected runs. The test subscribes its own
    // handler after that.
    chests.GlobalNotifier = &globalEvents;
    chests.PVPNotifier = &pvp;
    chests.ClanArenaConfig = &table;
    chests.GlobalConfig = &global;
    chests.RequestController = &requests;
    chests.DateTimeProvider = &server;
    chests.LootController = &loot;
    chests.LootHelper = &loot;
    chests.ClanProfile = &profile;
    chests.Clock = &device;
    chests.OnInjected();
    pvp.Subscribe<PVPChestsEvents::ChestOpened>(this, &PendingChestsTest::OnOpened);
  }
  // Runs while the notifiers and fakes still exist, as fixture members are destroyed only after
  // TearDown.
  void TearDown() override { chests.OnDispose(); }
  void OnOpened(std::int32_t id, bool cracked, model::IIssuedLootCollection*) {
    opened.push_back({id, cracked});
  }
  // Sends the complete list, not a change to it: a chest missing from the next call is gone from
  // the controller.
  void Restore(std::vector<std::shared_ptr<const PendingChest>> list) {
    pvp.Notify<PVPChestsEvents::Restore>(std::move(list));
  }
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const PendingChest& chest : chests.PlacedChests()) ids.push_back(chest.ID);
    return ids;
  }
  // Relative to server.now at the moment of the call, so after a test moves the clock the same
  // argument gives a later time.
  DateTime At(int minutes) { return server.now.AddMinutes(minutes); }

  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::IPVPEvent> pvp;
  Chests table;
  config::GlobalConfig global;
  features::testing::FakeRequests requests;
  features::testing::FakeServerClock server;
  Loot loot;
  model::ClanProfile profile;
  generic::VirtualClock device{DateTime(2026, 4, 1, 14, 0)};
  // Declared after the objects it points to, so it is destroyed before them.
  PendingChestsController chests;
  std::vector<std::pair<std::int32_t, bool>> opened;
};

TEST_F(PendingChestsTest, TheLastIssuedChestIsTheOneTheNewListAddedAndPlacedChestsAreOrdered) {
  // Chest c was won first, at minute -20. Chests a and b tie at -10, so the id decides, although b
  // comes first in the input. Chest s has progress 3 and is kept out of the placed list.
  Restore({Made("b", At(-10)), Made("a", At(-10)), Made("c", At(-20)), Made("s", At(-30), 3)});
  EXPECT_EQ(Ids(), (std::vector<std::string>{"c", "a", "b"})) << "by time won, then by id";
  ASSERT_NE(chests.SpecialChest(), nullptr);
  EXPECT_EQ(chests.SpecialChest()->ID, "s");
  ASSERT_NE(chests.LastIssuedChest(), nullptr);

  Restore({Made("b", At(-10)), Made("a", At(-10)), Made("c", At(-20))});
  EXPECT_EQ(chests.LastIssuedChest(), nullptr) << "the same list adds nothing";
  EXPECT_EQ(chests.SpecialChest(), nullptr);
  Restore({Made("b", At(-10)), Made("a", At(-10)), Made("c", At(-20)), Made("d", At(0))});
  ASSERT_NE(chests.LastIssuedChest(), nullptr);
  EXPECT_EQ(chests.LastIssuedChest()->ID, "d");
  pvp.Notify<model::PVPEvents::ArenaPVPBattleStarted>();
  EXPECT_EQ(chests.LastIssuedChest(), nullptr) << "the next fight forgets it";
}

TEST_F(PendingChestsTest, OneChestCountsDownAtATimeAndTheNotificationFollowsTheLatest) {
  Restore({Made("a", At(-10)), Made("b", At(-5))});
  pvp.Notify<PVPChestsEvents::StartChestUnlocking>("a");
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/pvp/pending_chests/a/start_unlock");
  EXPECT_EQ(chests.PlacedChests()[0].UnlockedAt, At(60)) << "the client's own prediction";
  // The server and device clocks are separate. The hour left is added to the device's 14:00, so
  // the notification is due at 15:00 there.
  ASSERT_TRUE(profile.ChestNotificationAt().has_value());
  EXPECT_EQ(*profile.ChestNotificationAt(), device.UtcNow().AddMinutes(60)) << "on the device's clock";
  pvp.Notify<PVPChestsEvents::StartChestUnlocking>("b");
  EXPECT_EQ(requests.sent.size(), 1u) << "the first still counts down";
  pvp.Notify<PVPChestsEvents::StartChestUnlocking>("a");
  EXPECT_EQ(requests.sent.size(), 1u) << "started once";
  // The countdown of a ends at minute 60, so one minute later nothing is counting and b may start.
  server.now = At(61);
  pvp.Notify<PVPChestsEvents::StartChestUnlocking>("b");
  EXPECT_EQ(requests.sent.size(), 2u) << "once the first is open the next may start";
}

TEST_F(PendingChestsTest, OpeningLeavesTheListsAtOnceAndIssuesTheLootTheServerNamed) {
  // The three chests cover a running countdown with 30 minutes left, one never started, and a
  // special chest still one step short.
  Restore({Made("a", At(-10), 2147483647, At(30)), Made("n", At(-5)), Made("s", At(-30), 1)});
  pvp.Notify<PVPChestsEvents::UnlockChest>("a");
  pvp.Notify<PVPChestsEvents::UnlockChest>("s");
  EXPECT_TRUE(requests.sent.empty()) << "still counting down; special progress left";

  // Half an hour left at 10 an hour costs 5; a chest never started costs its whole hour.
  pvp.Notify<PVPChestsEvents::CrackChest>("a");
  pvp.Notify<PVPChestsEvents::CrackChest>("n");
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/pvp/pending_chests/a/crack");
  EXPECT_EQ(requests.sent[0]->Params["cost"], generic::Json(5));
  EXPECT_EQ(requests.sent[1]->Params["cost"], generic::Json(10));
  EXPECT_EQ(requests.sent[0]->Sync, net::RequestSync::Mails);
  EXPECT_EQ(loot.bottles, 85);
  EXPECT_TRUE(chests.PlacedChests().empty()) << "gone from the list before the answer";
  // Only the first answer carries loot. Its two entries are both issued under one source, and
  // ChestOpened arrives once, with config ID 1 rather than the chest's own id.
  requests.Answer(requests.sent[0], R"({"loot": {"10": 3, "20": 0}})");
  requests.Answer(requests.sent[1], R"({"chests": []})");
  ASSERT_EQ(loot.issued.size(), 2u) << "zero counts kept; an answer without loot issues nothing";
  EXPECT_EQ(loot.sources[0], model::LootIssueSource::ArenaChest);
  EXPECT_EQ(opened, (std::vector<std::pair<std::int32_t, bool>>{{1, true}}));

  // Chest p would cost the full 10 bottles, so a balance of 0 stops it before a request is made.
  loot.bottles = 0;
  Restore({Made("p", At(-5)), Made("s", At(-30), 0)});
  pvp.Notify<PVPChestsEvents::CrackChest>("p");
  EXPECT_EQ(requests.sent.size(), 2u) << "too few bottles sends nothing";
  pvp.Notify<PVPChestsEvents::CrackChest>("s");
  EXPECT_EQ(requests.sent.size(), 2u) << "a special chest cannot be cracked";
  pvp.Notify<PVPChestsEvents::UnlockChest>("s");
  ASSERT_EQ(requests.sent.size(), 3u) << "a special chest with no progress left opens";
  EXPECT_EQ(requests.sent[2]->ShortUrl, "/pvp/pending_chests/s/unlock");
  EXPECT_EQ(chests.SpecialChest(), nullptr);
}

}  // namespace
}  // namespace orvik::features::arena
