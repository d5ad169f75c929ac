// The rows of the loot tables: loot items, chests, in-app tickets, pack contents and packs, each read
// from one row by its column names, and the reward reference text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/loot/loot_base.h"
#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"

namespace orvik::config {

// One row of a loot item table.
struct LootConfigEntry : BaseConfigEntry {
  LootBaseData Base;
  LootDescriptionData Description;
  bool IsEnabled = false;
  // The level from which the item may be shown; -1 for every level.
  int32_t E = -1;

  int32_t ID() const { return Base.ID(); }
  bool IsHidden() const { return Base.IsHidden(); }

  // Columns by exact lower-case name, in any order; unknown ones are passed over. Throws
  // generic::FormatError for a cell that is not an integer where one is wanted.
  static LootConfigEntry Parse(std::span<const std::string> row, std::span<const std::string> header);

 protected:
  // Reads the loot item columns and hands every other one to `other`.
  static void ParseInto(LootConfigEntry& entry, std::span<const std::string> row,
                        std::span<const std::string> header,
                        const std::function<void(std::string_view column, const std::string& cell)>& other);
};

// What opening a chest needs: its pack and the key that opens it.
class ILootChestData : public IPackFormatsEntry {
 public:
  virtual std::optional<int32_t> KeyLootId() const = 0;
};

struct ChestConfigEntry final : LootConfigEntry, ILootChestData {
  config::PackFormats Pack;
  std::optional<int32_t> KeyId;

  const config::PackFormats& PackFormats() const override { return Pack; }
  std::optional<int32_t> KeyLootId() const override { return KeyId; }

  // The loot item columns, "content" (a loot list, each entry once) and "keyid".
  static ChestConfigEntry Parse(std::span<const std::string> row, std::span<const std::string> header);
};

class IInappTicketData {
 public:
  virtual ~IInappTicketData() = default;
  virtual const std::string& InappId() const = 0;
  virtual const std::string& DefaultPrice() const = 0;
  virtual int32_t TicketId() const = 0;
};

struct InappTicketEntry final : LootConfigEntry, IInappTicketData {
  // The store product id, and the price shown until the store gives one.
  std::string Product;
  std::string Price;

  const std::string& InappId() const override { return Product; }
  const std::string& DefaultPrice() const override { return Price; }
  int32_t TicketId() const override { return ID(); }

  static InappTicketEntry Parse(std::span<const std::string> row, std::span<const std::string> header);
};

// One possible drop of a pack: a loot item and its amount range.
struct LootContentEntry final : HideableConfigEntry {
  EntryIdentifier<LootContentEntry> ID;
  int32_t LootID = 0;
  int32_t MinCount = 0;
  int32_t MaxCount = 0;

  // The rounded-up middle of the range.
  int32_t MiddleCount() const;

  // "value" reads "loot:min", "loot:(min-max)" or "loot:min:max". Throws for a piece that is not a
  // number or a value without its amount.
  static LootContentEntry Parse(const CsvRow& row, std::span<const std::string> header,
                                std::span<const ColumnRule> validHeader);
};

using LootPackContents = std::vector<std::pair<EntryIdentifier<LootContentEntry>, int32_t>>;
using PackedLootMap = std::map<int32_t, PackedLootInfo>;
// Turns a pack's contents into its drops by loot id; the loot config gives it.
using PackedLootResolver = std::function<PackedLootMap(const LootPackContents&)>;

// A pack of weighted contents; its drops are worked out on first use and kept.
class LootPackEntry final : public HideableConfigEntry {
 public:
  EntryIdentifier<LootPackEntry> ID;
  // Set for a pack read from the server: such a pack shows no contents.
  bool Flag = false;

  const LootPackContents& Contents() const { return Flag ? NoContents() : _contents; }
  const LootPackContents& StoredContents() const { return _contents; }
  const PackedLootMap& PackedLoot() const;
  // The drops that can give something: a chance class other than Undefined and a maximum above 0.
  const PackedLootMap& NackedLoot() const;

  // "contents" reads "content:weight" items joined by ","; a negative weight is 0.
  static LootPackEntry Parse(const CsvRow& row, std::span<const std::string> header,
                             std::span<const ColumnRule> validHeader, PackedLootResolver resolver);
  static LootPackEntry ParseFromServer(const CsvRow& row, std::span<const std::string> header,
                                       std::span<const ColumnRule> validHeader, PackedLootResolver resolver);
  // One cell per header column, the inverse of Parse.
  static std::vector<std::string> ToRow(std::span<const std::string> header,
                                        std::span<const ColumnRule> validHeader, const LootPackEntry& entry);

 private:
  static const LootPackContents& NoContents();

  // The drops worked out on first use. A loaded pack is shared by every thread that reads the
  // config, so they are made under a lock; a copy of the entry starts with none made.
  struct Worked {
    std::mutex lock;
    std::optional<PackedLootMap> packed;
    std::optional<PackedLootMap> nacked;
  };
  class WorkedSlot {
   public:
    WorkedSlot() : _worked(std::make_unique<Worked>()) {}
    WorkedSlot(const WorkedSlot&) : WorkedSlot() {}
    WorkedSlot& operator=(const WorkedSlot&) {
      _worked = std::make_unique<Worked>();
      return *this;
    }
    WorkedSlot(WorkedSlot&&) noexcept = default;
    WorkedSlot& operator=(WorkedSlot&&) noexcept = default;
    Worked& operator*() const { return *_worked; }

   private:
    std::unique_ptr<Worked> _worked;
  };

  LootPackContents _contents;
  PackedLootResolver _resolver;
  WorkedSlot _worked;
};

// A reward reference: a pack id, "cc" and a chest id, or "l:" a loot id and its amount.
class LootReward {
 public:
  // Nothing for blank text, text holding a blank, or text of no known form.
  static std::optional<LootReward> Parse(std::string_view id);

  bool IsLootPack() const { return _kind == Kind::Pack; }
  bool IsLootChest() const { return _kind == Kind::Chest; }
  bool IsLoot() const { return _kind == Kind::Loot; }
  // Each throws generic::NotSupportedError when the reward is of another kind.
  int32_t LootPackID() const;
  int32_t LootChestID() const;
  int32_t LootID() const;
  int32_t MinCount() const;
  int32_t MaxCount() const;

  std::string ToString() const { return "Loot Reward with id='" + _text + "'"; }

 private:
  enum class Kind : uint8_t { Pack, Chest, Loot };
  LootReward(Kind kind, std::string text, int32_t a, int32_t b = 0, int32_t c = 0)
      : _kind(kind), _text(std::move(text)), _values{a, b, c} {}
  int32_t LootValue(int index) const;

  Kind _kind;
  std::string _text;
  int32_t _values[3];
};

}  // namespace orvik::config
