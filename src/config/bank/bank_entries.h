// The bank's lots and VIP levels as the bank tables give them, with the restrictions and badge a lot
// carries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/enumerations/enum_rules.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_base.h"
#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

ORVIK_ENUM(BankRestrictionTarget, int32_t, Undefined = 0, Hero = 1, Restarts = 2, ABCGroup = 3, VIP = 4,
           MaxReachedLevel = 5, BossSiegePeriod = 6, HeroNotPresent = 7, HasLoot = 8, NoLoot = 9, Day = 10,
           Platform = 11, NotPlatform = 12)

// One condition under which a lot is offered.
struct BankRestriction {
  // "Restarts:5,MaxReachedLevel:100-500,Day:1|3|5": parts, target and value, bounds, listed values.
  static constexpr char Separator = ',';
  static constexpr char InnerSeparator = ':';
  static constexpr char LimitSeparator = '-';
  static constexpr char ListSeparator = '|';

  BankRestrictionTarget Target = BankRestrictionTarget::Undefined;
  int32_t LowLimit = 0;
  int32_t TopLimit = 0;
  std::vector<int32_t> List;

  // The restrictions of a cell: parts of unknown targets are skipped; a malformed part throws.
  static std::vector<BankRestriction> Parse(std::string_view text);
  static bool IsParsableRestriction(std::string_view text);
  // "MaxReachedLevel:100-500", "VIP:3".
  std::string ToString() const;
  friend bool operator==(const BankRestriction&, const BankRestriction&) = default;
};

class IBankBaseEntry {
 public:
  virtual ~IBankBaseEntry() = default;
  virtual int32_t ID() const = 0;
  // The loot id the price is paid in; 60 is real money.
  virtual int32_t Currency() const = 0;
  virtual int64_t Price() const = 0;
  // The store product of a real-money lot; empty otherwise.
  virtual const std::string& ProductID() const = 0;
};

// One lot of the bank.
struct BankEntry final : IBankBaseEntry, IPackFormatsEntry {
  static constexpr int32_t CashCurrency = 60;

  int32_t ID() const override { return Id; }
  int32_t Currency() const override { return CurrencyId; }
  int64_t Price() const override { return PriceAmount; }
  const std::string& ProductID() const override { return Product; }
  const config::PackFormats& PackFormats() const override { return Formats; }

  bool IsGold() const { return BankItemType == config::BankItemType::GoldPack; }
  bool IsVIP() const { return BankItemType == config::BankItemType::VIP; }
  bool IsSoulTransfer() const { return BankItemType == config::BankItemType::SoulsTransfer; }
  bool IsTimeWarp() const { return BankItemType == config::BankItemType::TimeWarp; }
  // Sold for real money: the table's cash currency, or an item of the cash kind.
  bool IsRealMoney() const;

  // None for a row of a retired kind. The loot fields are filled by the bank config.
  static std::shared_ptr<BankEntry> ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                   std::span<const ColumnRule> validHeader, bool oldLot);

  int32_t Id = 0;
  int32_t SortId = 0;
  std::string NameID;
  std::string DescriptionID;
  std::string IconID;
  // The shop page, a value of the screens' BankTab.
  int32_t Tab = 0;
  int32_t CurrencyId = 0;
  int64_t PriceAmount = 0;
  config::BankItemType BankItemType = config::BankItemType::Undefined;
  int32_t Seconds = 0;
  int32_t VipLevel = 0;
  generic::Quad GoldModificator;
  config::PackFormats Formats;
  double Discount = 0;
  BankBadge Badge;
  std::vector<BankRestriction> Restrictions;
  std::vector<int32_t> ScreeningGroups;
  std::string Product;
  int32_t QuestMark = 0;
  bool IsHidden = false;
  bool IsEnabled = false;
  bool OldLot = false;

  // Resolved by the bank config: the pack's loot in pack order, the price's loot, a hero lot's
  // animated portrait, and whether the pack holds a chest.
  std::vector<std::shared_ptr<const ILootBaseEntry>> LootFromPack;
  std::shared_ptr<const ILootBaseEntry> LootPrice;
  std::string AnimatedIcon;
  bool IsChest = false;
};

// One VIP level and the stats it raises.
struct VipAccountEntry final : ClickerConfigEntry {
  // "1:0.1,5:2": bonuses, then a bonus's stat and value.
  static constexpr char OuterSeparator = ',';
  static constexpr char InnerSeparator = ':';

  std::vector<std::pair<StatType, double>> Bonuses;
  std::string IconID;
  std::string NameID;

  static std::shared_ptr<VipAccountEntry> ParseFromTable(const CsvRow& row,
                                                         std::span<const std::string> header,
                                                         std::span<const ColumnRule> validHeader);
};

// The declared columns of the lot tables, in their order.
std::span<const ColumnRule> BankLotColumns();

}  // namespace orvik::config
