// The bank's catalogue rebuilt over 40 lots, as a change of the server's offers rebuilds it: the lots
// kept for the session, their twins grouped, and the list the bank screen shows.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/bank/bank_config.h"
#include "config/bank/bank_item_info.h"
#include "features/bank/bank_helper.h"
#include "framework/events/notifier.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/stats/clicker_stats.h"

namespace {

using namespace orvik;
using config::BankEntry;
using config::BankItemType;
using config::LootType;
using generic::Quad;

constexpr int32_t Cash = 60, Bottles = 1, Voids = 19;

std::shared_ptr<const config::ILootBaseEntry> Loot(int32_t id, LootType type) {
  return std::make_shared<config::LootBaseData>(id, type, 0, false, false);
}

struct Lots final : config::IBankConfig {
  std::shared_ptr<const config::VipAccountEntry> GetVipAccountEntry(int32_t) const override {
    return nullptr;
  }
  // A linear search that returns the first entry with the id, or null when there is none; HasEntry
  // relies on that null.
  std::shared_ptr<const BankEntry> GetEntry(int32_t id) const override {
    for (const auto& entry : entries) {
      if (entry->ID() == id) return entry;
    }
    return nullptr;
  }
  // The catalogue can be reached through Entries or by id only: the lookups by product and by type
  // find nothing, and Products is empty.
  std::shared_ptr<const BankEntry> FindEntryByProductID(const std::string&) const override { return nullptr; }
  std::shared_ptr<const BankEntry> FindEntryByType(BankItemType) const override { return nullptr; }
  const std::vector<std::shared_ptr<const BankEntry>>& Entries() const override { return entries; }
  std::vector<std::shared_ptr<const BankEntry>> Products() const override { return {}; }
  bool HasEntry(int32_t id) const override { return GetEntry(id) != nullptr; }
  std::vector<std::shared_ptr<const BankEntry>> entries;
};

struct Progress final : model::IProgressProfile {
  int32_t MaxReachedLevel() const override { return maxReached; }
  int32_t PreviousMaxReachedLevel() const override { return 0; }
  int32_t CurrentMaxLevel() const override { return 10; }
  // Setters and events are ignored, so the levels stay as they are for the whole run.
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

struct Purse final : model::ILootHelper {
  bool Spend(LootType, Quad, int32_t) override { return false; }
  // The loot type and the storage are ignored and only the id counts. An id that is not in `held`
  // gives zero, and as Bank puts nothing in the map, every count here is zero.
  Quad Count(LootType, int32_t id, model::LootStorageType) const override {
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

struct NoOffers final : model::IServerOffersController {
  // Returns a reference, so the empty list has to be a member that outlives the call; the legacy
  // lots are returned by value and need none.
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
  // A reference must be returned and there is no data to refer to, so a call throws: code that
  // starts to read these stats stops the benchmark instead of measuring made-up values.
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
  // The gold multiplier is 1, which leaves amounts unscaled; every other stat reads as zero.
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
  Quad multiplier = Quad(1);
};

struct Bank {
  Bank() {
    user.NetworkingNotifier = &networking;
    // The same 7 is the screening group of the packs that are not sold for cash, so the two
    // numbers have to be changed together.
    user.Stats().BattlerId = 7;
    // The helper gets plain pointers to this object's members and owns none of them.
    helper.OfferNotifier = &offerEvents;
    helper.BankConfig = &lots;
    helper.ProgressProfile = &progress;
    helper.UserProfile = &user;
    helper.ClickerStats = &stats;
    helper.LootHelper = &purse;
    helper.OffersController = &offers;
    // Ten store packs of bottles, each with a twin for bottles and one for void shards, and ten more
    // packs of other loot, some held back by the level.
    for (int32_t i = 0; i < 10; ++i) {
      // For i = 2, packs 3, 13 and 23 all hold 300 of loot 102 and differ in currency: 60, 1 and
      // 19. That shared content is what makes them twins. Pack 33 holds one chest, loot 202, and
      // has the level restriction because i is even, as five of its ten do.
      Pack(1 + i, Cash, 100 + i, LootType::Bottle, 100 * (i + 1), "");
      Pack(11 + i, Bottles, 100 + i, LootType::Bottle, 100 * (i + 1), "");
      Pack(21 + i, Voids, 100 + i, LootType::Bottle, 100 * (i + 1), "");
      Pack(31 + i, Bottles, 200 + i, LootType::Chest, 1, i % 2 == 0 ? "MaxReachedLevel:1-50" : "");
    }
    for (int32_t id = 1; id <= 10; ++id) {
      auto lot = std::make_shared<model::LegacyServerOfferDto>();
      // Lots 1 to 10 carry the ids of the cash packs; the other thirty packs have no lot of their
      // own.
      lot->LotId = id;
      legacy.push_back(lot);
    }
    // Called last, once every pointer is set and the catalogue is full; OnDispose in the
    // destructor is its counterpart and runs while all members are still alive.
    helper.OnInjected();
  }
  ~Bank() { helper.OnDispose(); }
  void Pack(int32_t id, int32_t currency, int32_t loot, LootType type, int64_t count,
            const std::string& restrictions) {
    auto entry = std::make_shared<BankEntry>();
    entry->Id = id;
    // Sorting by id keeps the packs in the order of their numbers.
    entry->SortId = id;
    entry->BankItemType = BankItemType::Packs;
    entry->CurrencyId = currency;
    entry->PriceAmount = 10;
    // The format and LootFromPack name the same loot id, so what the pack gives and what it is
    // described by agree.
    entry->Formats = config::PackFormats({{config::LootFormat(false, loot, count, 0), 1}}, false);
    entry->LootFromPack = {Loot(loot, type)};
    // The currency id doubles as the id of the price's loot, and the type follows from it: 60 is
    // cash, 19 void shards, anything else bottles. A further currency would need its own case
    // here.
    entry->LootPrice = currency == Cash
                           ? Loot(Cash, LootType::Cash)
                           : Loot(currency, currency == Voids ? LootType::VoidShard : LootType::Bottle);
    // Only cash packs get a store product, such as "product_3"; the others get a screening group
    // instead.
    if (currency == Cash)
      entry->Product = "product_" + std::to_string(id);
    else
      entry->ScreeningGroups = {7};
    // Parsed while the bank is being set up, so the timed loop does not pay for reading the text.
    entry->Restrictions = config::BankRestriction::Parse(restrictions);
    entry->IsEnabled = true;
    // Added once it is complete, since the catalogue holds its entries as const.
    lots.entries.push_back(entry);
  }

  Lots lots;
  Progress progress;
  Purse purse;
  NoOffers offers;
  GoldStat stats;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IServerOfferEvent> offerEvents;
  model::UserProfile user;
  features::bank::BankHelper helper;
  std::vector<std::shared_ptr<model::LegacyServerOfferDto>> legacy;
};

void RebuildFortyLots(benchmark::State& state) {
  // Built once, outside the loop, so that neither filling the catalogue nor OnInjected is timed.
  Bank bank;
  std::size_t listed = 0;
  for (auto _ : state) {
    bank.helper.UpdateInitedBankEntries(bank.legacy);
    // The list belongs to the iteration, so freeing it is part of the measured time.
    auto infos = bank.helper.GetBankItemInfos();
    listed = infos.size();
    benchmark::DoNotOptimize(infos.data());
  }
  // Forty lots go in; `listed` is the length of the last iteration's list, and a change in it
  // means that the timings no longer compare the same work.
  state.counters["lots"] = static_cast<double>(bank.lots.entries.size());
  state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(RebuildFortyLots)->Unit(benchmark::kMicrosecond);

}  // namespace
