// The shop's balance data: the current lots, the former store's lots that old purchases may name,
// and the VIP levels, each lot linked to the loot it gives and costs.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IHeroesConfig;
class ILootConfig;

class IBankConfig {
 public:
  virtual ~IBankConfig() = default;
  virtual std::shared_ptr<const VipAccountEntry> GetVipAccountEntry(int32_t id) const = 0;
  // The current lot of the id, else the old lot; none for neither.
  virtual std::shared_ptr<const BankEntry> GetEntry(int32_t id) const = 0;
  virtual std::shared_ptr<const BankEntry> FindEntryByProductID(const std::string& productId) const = 0;
  // The first current lot of the type, in row order.
  virtual std::shared_ptr<const BankEntry> FindEntryByType(BankItemType type) const = 0;
  // The current lots in row order.
  virtual const std::vector<std::shared_ptr<const BankEntry>>& Entries() const = 0;
  virtual std::vector<std::shared_ptr<const BankEntry>> Products() const = 0;
  // A current lot of the id exists.
  virtual bool HasEntry(int32_t id) const = 0;
};

namespace bank_detail {
struct Data {
  generic::OrderedMap<int32_t, std::shared_ptr<BankEntry>> bankEntries;
  generic::OrderedMap<int32_t, std::shared_ptr<BankEntry>> oldBankEntries;
  std::unordered_map<int32_t, std::shared_ptr<const VipAccountEntry>> vipAccountEntries;
  generic::OrderedMap<std::string, std::shared_ptr<const BankEntry>> products;
  std::vector<std::shared_ptr<const BankEntry>> entries;
};
}  // namespace bank_detail

class BankConfig final : public IBankConfig, public StagedConfigurable<bank_detail::Data> {
 public:
  // Set by the composition: the loot the lots give and cost, and the heroes of hero lots.
  const ILootConfig* LootConfig = nullptr;
  const IHeroesConfig* HeroesConfig = nullptr;

  generic::Steps Configure(bool wait, ConfigTables tables) override;
  void ResolveCrossDependencies() override;

  std::shared_ptr<const VipAccountEntry> GetVipAccountEntry(int32_t id) const override;
  std::shared_ptr<const BankEntry> GetEntry(int32_t id) const override;
  std::shared_ptr<const BankEntry> FindEntryByProductID(const std::string& productId) const override;
  std::shared_ptr<const BankEntry> FindEntryByType(BankItemType type) const override;
  const std::vector<std::shared_ptr<const BankEntry>>& Entries() const override { return Live().entries; }
  std::vector<std::shared_ptr<const BankEntry>> Products() const override;
  bool HasEntry(int32_t id) const override { return Live().bankEntries.Find(id) != nullptr; }
};

}  // namespace orvik::config
