/*
 * Drives BankHelper through hand-written fakes and checks which lots it lists, which restrictions
 * hold, when a lot can be bought and how much gold it gives. The fixture points the helper at the
 * fakes, then calls OnInjected, and OnDispose after the test. Tests put lots into the config fake
 * with Pack, announce the real-money lots through the offer notifier with Offer, change a field of
 * a fake and ask again. The helper holds plain pointers to the fakes, so such a change reaches it
 * without new wiring.
 */
#include "features/bank/bank_helper.h"

#include <gtest/gtest.h>

#include <map>

#include "config/bank/bank_config.h"
#include "config/bank/bank_item_info.h"
#include "config/sieges/boss_siege_config.h"
#include "features/support/service_fakes.h"
#include "framework/events/notifier.h"
#include "model/events/server_offers_events.h"
#include "model/formulas/core_math.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/stats/clicker_stats.h"

namespace orvik::features::bank {
namespace {

using config::BankEntry;
using config::BankItemType;
using config::LootType;
using generic::Quad;

// These ids serve twice: as a lot's CurrencyId and as the id of the loot that a pack holds or is
// paid with. Pack picks the price's loot type by comparing with them.
constexpr int32_t Cash = 60, Bottles = 1, Voids = 19, Advert = 70;

// Builds a bare config record: just the id and type vary, and the remaining arguments are the same
// for each loot made here.
std::shared_ptr<const config::ILootBaseEntry> Loot(int32_t id, LootType type) {
  return std::make_shared<config::LootBaseData>(id, type, 0, false, false);
}

// The bank's table as a plain vector that tests push to and erase from. Lookups by product or by
// type find nothing.
struct Lots final : config::IBankConfig {
  std::shared_ptr<const config::VipAccountEntry> GetVipAccountEntry(int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const BankEntry> GetEntry(int32_t id) const override {
    // A linear scan where the first match wins, so a second lot with an id already in use would
    // never be found. Tests therefore give each lot its own id.
    for (const auto& entry : entries) {
      if (entry->ID() == id) return entry;
    }
    return nullptr;
  }
  std::shared_ptr<const BankEntry> FindEntryByProductID(const std::string&) const override { return nullptr; }
  std::shared_ptr<const BankEntry> FindEntryByType(BankItemType) const override { return nullptr; }
  // Returned by reference, so the caller sees the vector as it stands after a later push or erase.
  const std::vector<std::shared_ptr<const BankEntry>>& Entries() const override { return entries; }
  std::vector<std::shared_ptr<const BankEntry>> Products() const override { return {}; }
  bool HasEntry(int32_t id) const override { return GetEntry(id) != nullptr; }
  std::vector<std::shared_ptr<const BankEntry>> entries;
};

// The current level and its maximum are fixed at 10, which lets the gold test work out its
// expected values from level 10. The highest level reached is the one value that tests change, for
// the MaxReachedLevel restrictions.
struct Progress final : model::IProgressProfile {
  int32_t MaxReachedLevel() const override { return maxReached; }
  int32_t PreviousMaxReachedLevel() const override { return 0; }
  int32_t CurrentMaxLevel() const override { return 10; }
  void SetCurrentMaxLevel(int32_t) override {}
  int32_t CurrentLevel() const override { return 10; }
  void SetCurrentLevel(int32_t) override {}
  int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}
  int32_t maxReached = 1;
};

// A wallet that can be counted but not spent from: Spend refuses and SpendInteger takes 0.
struct Purse final : model::ILootHelper {
  bool Spend(LootType, Quad, int32_t) override { return false; }
  Quad Count(LootType, int32_t id, model::LootStorageType) const override {
    // Looked up by id alone, whatever loot type or storage is asked for. An id that was never put
    // in counts as zero, so a new purse is empty.
    auto found = held.find(id);
    return found == held.end() ? Quad(0) : Quad(found->second);
  }
  int64_t SpendInteger(LootType, int64_t, int32_t) override { return 0; }
  bool MoveUnits(int32_t, bool, Quad) override { return false; }
  bool MoveRunes(int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
  std::map<int32_t, int64_t> held;
};

// No offers and no store prices. Real-money lots reach the helper through the LegacyLotsChanged
// event that Offer sends, not through this controller.
struct NoOffers final : model::IServerOffersController {
  const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& GetOffers() const override {
    return offers;
  }
  std::vector<std::shared_ptr<model::LegacyServerOfferDto>> GetLegacyLots() const override { return {}; }
  std::shared_ptr<const config::BankItemPriceInfo> GetStorePrice(const std::string&) const override {
    return nullptr;
  }
  bool PurchasingOffer() const override { return false; }
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers;
};

// Only the gold multiplier is read.
struct GoldStat final : model::IClickerStats {
  int64_t TimeStamp() const override { return 0; }
  // Throws instead of returning made-up data, so a helper that starts to read the whole stats
  // block fails its test at once.
  const model::IClickerStatsData& Stats() const override { throw std::logic_error("not used"); }
  void SetModifier(std::string, model::StatType, model::ModifierType, Quad, model::Element) override {}
  Quad GetModifierValue(std::string_view) const override { return Quad(0); }
  Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const model::StatsModifier&)>&) const override {
    return Quad(0);
  }
  Quad GetBaseMultiplicativeModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad(0);
  }
  Quad GetBaseAdditiveModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad(0);
  }
  // Any stat but the gold multiplier reads as zero, for each element alike.
  Quad GetStatValue(model::StatType type, model::Element) const override {
    return type == model::StatType::GoldMultiplier ? multiplier : Quad(0);
  }
  void RemoveAllModifiers(const std::function<bool(const std::string&)>&) override {}
  bool RemoveModifier(std::string_view) override { return false; }
  void Reset() override {}
  Quad PrecalculateStat(model::StatType, model::ModifierType, Quad, model::Element) const override {
    return Quad(0);
  }
  int32_t CountModifiersOfType(model::ModifierType) const override { return 0; }
  std::map<std::string, double> GetStatInfo(model::StatType) const override { return {}; }
  Quad GetRecalculatedValue(model::StatType, Quad&) const override { return Quad(0); }
  void PrepareRecalculation() override {}
  void Recalculate() override {}
  // One leaves gold amounts unscaled until a test sets another value.
  Quad multiplier = Quad(1);
};

// Only the sieges' entries are read.
struct Sieges final : config::IBossSiegeConfig {
  // An unknown id gives null, which is how the siege test gets a week whose siege does not exist.
  std::shared_ptr<const config::BossSiegeEntry> GetSiegeEntry(std::int32_t id) const override {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second;
  }
  std::int32_t GetSiegeId(std::int32_t, std::int32_t) const override { return 0; }
  std::shared_ptr<const config::BossSiegeBossEntry> GetBossEntry(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::BossSiegeGenerationEntry> GetGenerationEntry(std::int32_t) const override {
    return nullptr;
  }
  const std::set<std::int32_t>& Elites() const override { return elites; }
  std::int64_t SummonClanBossPrice() const override { return 0; }
  double SummonClanBossDiscount() const override { return 0; }
  // Registers a siege with nothing but its id filled in. The map's key and the entry's ID stay
  // equal because both are set here.
  void Add(std::int32_t id) {
    auto siege = std::make_shared<config::BossSiegeEntry>();
    siege->ID = id;
    entries[id] = siege;
  }
  std::set<std::int32_t> elites;
  std::map<std::int32_t, std::shared_ptr<const config::BossSiegeEntry>> entries;
};

class BankHelperTest : public ::testing::Test {
 protected:
  // The helper's collaborators are assigned before OnInjected runs. Lots are still empty at that
  // point, so the helper starts with no entries and meets them later.
  void SetUp() override {
    user.NetworkingNotifier = &networking;
    // Matches the group that Pack gives to lots not sold for cash, so those lots pass the
    // screening by default. The screening test changes it to 8 to have one refused.
    user.Stats().BattlerId = 7;
    helper.OfferNotifier = &offerEvents;
    helper.BankConfig = &lots;
    helper.ProgressProfile = &progress;
    helper.UserProfile = &user;
    helper.ClickerStats = &stats;
    helper.LootHelper = &purse;
    helper.OffersController = &offers;
    helper.BossSiegeConfig = &sieges;
    helper.RealmsController = &realms;
    helper.OnInjected();
  }
  // Ends the helper's work while the notifiers and fakes it points to are still alive.
  void TearDown() override { helper.OnDispose(); }

  // A pack of `count` of one loot, priced in `currency`; game-currency lots are for screening group 7.
  std::shared_ptr<BankEntry> Pack(int32_t id, int32_t currency, int32_t loot, LootType type, int64_t count,
                                  std::string restrictions = "") {
    auto entry = std::make_shared<BankEntry>();
    entry->Id = id;
    entry->BankItemType = BankItemType::Packs;
    entry->CurrencyId = currency;
    entry->PriceAmount = 10;
    // One format holding `count` of the loot. A count of 0 is allowed and stands for a lot that
    // gives nothing.
    entry->Formats = config::PackFormats({{config::LootFormat(false, loot, count, 0), 1}}, false);
    entry->LootFromPack = {Loot(loot, type)};
    // The price's type follows the currency id: 60 gives Cash, 70 gives Advertisement, 19 gives
    // VoidShard, and any other id falls through to Bottle.
    entry->LootPrice = currency == Cash ? Loot(Cash, LootType::Cash)
                       : currency == Advert
                           ? Loot(Advert, LootType::Advertisement)
                           : Loot(currency, currency == Voids ? LootType::VoidShard : LootType::Bottle);
    // A cash lot gets a store product, such as product_1 for lot 1, and no screening group. The
    // others get the group and no product.
    if (currency == Cash)
      entry->Product = "product_" + std::to_string(id);
    else
      entry->ScreeningGroups = {7};
    entry->Restrictions = config::BankRestriction::Parse(restrictions);
    entry->IsEnabled = true;
    // The stored pointer and the returned one share the same entry, so a test that keeps the
    // result holds the very lot the config serves.
    lots.entries.push_back(entry);
    return entry;
  }
  // Plays the server naming the real-money lots now on offer; an empty list withdraws them all.
  // Tests that list lots or ask for the buy button call it after filling or cutting lots.entries,
  // even with no ids, since the helper was injected before the lots existed.
  void Offer(std::vector<int32_t> realLots) {
    std::vector<std::shared_ptr<model::LegacyServerOfferDto>> legacy;
    for (int32_t id : realLots) {
      auto lot = std::make_shared<model::LegacyServerOfferDto>();
      lot->LotId = id;
      legacy.push_back(lot);
    }
    offerEvents.Notify<model::ServerOffersEvents::LegacyLotsChanged>(legacy);
  }
  // Keeps the helper's order, so comparing with a vector checks the order of the lots as well as
  // which ones are shown.
  std::vector<int32_t> Listed() {
    std::vector<int32_t> ids;
    for (const auto& info : helper.GetBankItemInfos()) ids.push_back(info->Entry()->ID());
    return ids;
  }

  // Declaration order matters: members are destroyed in reverse, so the helper goes first and the
  // fakes and notifiers it points to outlive it. The clock likewise stands before the realms that
  // are built on it.
  Lots lots;
  Progress progress;
  Purse purse;
  NoOffers offers;
  GoldStat stats;
  Sieges sieges;
  testing::FakeServerClock clock;
  testing::FakeRealms realms{clock};
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IServerOfferEvent> offerEvents;
  model::UserProfile user;
  BankHelper helper;
};

// All three lots give 500 bottles and differ in what they cost, which makes them twins. Lot 1
// costs real money and holds for levels 1 to 50.
TEST_F(BankHelperTest, ARealMoneyLotStandsForItsTwinsWhileItIsValid) {
  Pack(1, Cash, Bottles, LootType::Bottle, 500, "MaxReachedLevel:1-50");
  Pack(2, Bottles, Bottles, LootType::Bottle, 500);
  Pack(3, Voids, Bottles, LootType::Bottle, 500);
  Offer({1});
  EXPECT_EQ(Listed(), (std::vector<int32_t>{1}));
  progress.maxReached = 60;  // the real-money lot's restriction fails: every twin shows
  EXPECT_EQ(Listed(), (std::vector<int32_t>{2, 3}));
  progress.maxReached = 1;
  Offer({});  // the server stops offering it
  // Three lots are configured but two remain here: lot 1 is out, as the server no longer names it.
  EXPECT_EQ(helper.GetAllInitedEntries().size(), 2U);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{2}));  // without a real-money twin only the first valid one
  EXPECT_TRUE(helper.GetItemInfo(1));              // still known by id
}

// Each row gives a restriction and the state it is judged in. A single level is an upper bound, so
// 100 passes and 101 fails; a range includes its upper end, so 200 passes and 99 fails; days
// parted by a bar are alternatives. HasLoot and NoLoot are opposites, and the purse is empty here.
TEST_F(BankHelperTest, RestrictionsByTarget) {
  struct Case {
    std::string restriction;
    int32_t maxReached, vip, day;
    bool holds;
  } cases[] = {{"MaxReachedLevel:100", 100, 0, 0, true},
               {"MaxReachedLevel:100", 101, 0, 0, false},
               {"MaxReachedLevel:100-200", 200, 0, 0, true},
               {"MaxReachedLevel:100-200", 99, 0, 0, false},
               {"VIP:2", 1, 2, 0, true},
               {"VIP:2", 1, 3, 0, false},
               {"Day:0|6", 1, 0, 6, true},
               {"Day:0|6", 1, 0, 3, false},
               {"ABCGroup:1", 1, 0, 0, false},
               {"NotPlatform:0", 1, 0, 0, true},
               {"Platform:0", 1, 0, 0, false},
               {"HasLoot:5", 1, 0, 0, false},
               {"NoLoot:5", 1, 0, 0, true}};
  int32_t id = 100;
  for (const Case& c : cases) {
    // A new id for each case, from 101 up. Reusing one would make GetEntry return the first case's
    // lot, with the wrong restriction.
    Pack(++id, Bottles, Bottles, LootType::Bottle, 1, c.restriction);
    progress.maxReached = c.maxReached;
    user.SetVipAccountLevel(c.vip);
    // Set in each case, so the result does not hang on the day the test runs.
    helper.DayOfWeekOverride = c.day;
    EXPECT_EQ(helper.CheckRestrictions(id), c.holds) << c.restriction;
  }
  // A lot that does not exist fails the check instead of passing for lack of restrictions.
  EXPECT_FALSE(helper.CheckRestrictions(999));
}

// A lot for a boss siege's period is offered while the realm's week runs that siege, or the siege named
// in its place; with no siege of the week the lot is not offered.
TEST_F(BankHelperTest, ABossSiegePeriodLotIsOfferedDuringItsSiegesWeek) {
  sieges.Add(5);
  sieges.Add(6);
  Pack(1, Bottles, Bottles, LootType::Bottle, 1, "BossSiegePeriod:5");
  // INT32_MIN means that no siege is named. A named siege replaces the week's: week 6 with 5 named
  // holds, week 5 with 6 named does not. Siege 9 was never added, so naming it changes nothing and
  // week 5 still counts, while 9 as the week itself offers nothing.
  struct Case {
    std::int32_t week, override;
    bool holds;
  } cases[] = {{5, INT32_MIN, true}, {6, INT32_MIN, false}, {0, INT32_MIN, false}, {9, INT32_MIN, false},
               {6, 5, true},         {5, 6, false},         {5, 9, true},          {0, 5, true}};
  for (const Case& c : cases) {
    // Both values change without any event, so the helper has to read them afresh on each check.
    realms.siegeCurrent.configId = c.week;
    helper.OverrideSiegeId = c.override;
    EXPECT_EQ(helper.CheckRestrictions(1), c.holds) << "week " << c.week << ", named " << c.override;
  }
}

// Lot 1 costs bottles and carries the screening group; lot 2 costs cash and has none. Changing the
// battler therefore shuts the first and leaves the second valid.
TEST_F(BankHelperTest, ScreeningGroupsGateGameCurrencyLotsOnly) {
  auto lot = Pack(1, Bottles, Bottles, LootType::Bottle, 100);
  Pack(2, Cash, Voids, LootType::VoidShard, 100);
  Offer({2});
  EXPECT_TRUE(helper.IsValidPurchase(*lot));
  user.Stats().BattlerId = 8;
  EXPECT_FALSE(helper.IsValidPurchase(*lot));
  EXPECT_TRUE(helper.IsValidPurchase(*lots.GetEntry(2)));
}

// The lots are added out of order, with counts 1000, 100, 0 and 500. The list must come back as
// 100, 500, 1000: sorted by amount and without the lot that gives nothing.
TEST_F(BankHelperTest, CurrencyLotsAscendAndKeepTheBuyButtonActive) {
  Pack(1, Voids, Bottles, LootType::Bottle, 1000);
  Pack(2, Voids, Bottles, LootType::Bottle, 100);
  Pack(3, Voids, Bottles, LootType::Bottle, 0);
  Pack(4, Voids, Bottles, LootType::Bottle, 500);
  auto costly = Pack(5, Bottles, Voids, LootType::VoidShard, 50);
  Pack(6, Advert, Voids, LootType::VoidShard, 10);
  Offer({});
  std::vector<int64_t> amounts;
  for (const auto& info : helper.GetBottlesItemInfos())
    amounts.push_back(info->Entry()->Formats[0].LootFormat.Count);
  EXPECT_EQ(amounts, (std::vector<int64_t>{100, 500, 1000}));
  EXPECT_TRUE(helper.CanPurchaseBottles());
  EXPECT_TRUE(helper.CanPurchaseVoids());

  // Short of bottles, but the bank sells bottles; an advert lot is always active.
  EXPECT_TRUE(helper.BuyButtonIsActive(5));
  EXPECT_TRUE(helper.BuyButtonIsActive(6));
  // Relies on the order in which Pack added the lots: the first four are the bottle lots, so 5 and
  // 6 stay. With no bottles for sale and none held, lot 5 can't be paid for by any route.
  lots.entries.erase(lots.entries.begin(), lots.entries.begin() + 4);
  Offer({});
  EXPECT_FALSE(helper.CanPurchaseBottles());
  EXPECT_FALSE(helper.BuyButtonIsActive(5));
  // Exactly the price of 10 that Pack sets, so the button must be active when the purse just
  // covers the cost.
  purse.held[Bottles] = 10;
  EXPECT_TRUE(helper.BuyButtonIsActive(5));
  EXPECT_FALSE(helper.BuyButtonIsActive(999));
}

TEST_F(BankHelperTest, GoldOfPacksAndRewards) {
  // Computed with the same model formulas the game uses, so a change to the balance does not break
  // the test, while a change to the 3000 factor does.
  const Quad obstacle = model::core_math::ObstacleHP2Gold(model::core_math::Level2ObstacleHP(10));
  EXPECT_EQ(helper.GetGoldValueForReward(10), Quad::Truncate(obstacle * Quad(3000)));
  auto pack = std::make_shared<BankEntry>();
  pack->Id = 9;
  pack->BankItemType = BankItemType::GoldPack;
  pack->GoldModificator = Quad(1);
  Quad mod;
  // With the pack's factor and the gold multiplier both at 1, a purchase gives the same gold as
  // the reward. The second argument is an output and receives the pack's factor.
  EXPECT_EQ(helper.GetGoldValueForPurchase(*pack, mod), helper.GetGoldValueForReward(10));
  EXPECT_EQ(mod, Quad(1));
  stats.multiplier = Quad(2);
  // Truncation comes last, over the whole product. Doubling the earlier result could differ: 1.6
  // truncated and doubled is 2, but 1.6 doubled and truncated is 3.
  EXPECT_EQ(helper.GetGoldValueForPurchase(*pack, mod),
            Quad::Truncate(Quad(1) * obstacle * Quad(3000) * Quad(2)));
  // The factor of 1 is still set on the entry, yet any type but a gold pack must give zero gold
  // and also reset the output to zero.
  pack->BankItemType = BankItemType::TimeWarp;
  EXPECT_EQ(helper.GetGoldValueForPurchase(*pack, mod), Quad(0));
  EXPECT_EQ(mod, Quad(0));
}

}  // namespace
}  // namespace orvik::features::bank
