/*
 * Reads rows of the loot tables into entries by column name, works out the drops of packs, and
 * reads reward references. Items, chests and tickets share one reader for the common columns,
 * which passes the others to a callback of the derived entry. Contents and packs are instead read
 * through the valid header rules. Parsing a pack only stores its contents and resolver; the first
 * request for drops runs the resolver and keeps the result under the pack's lock, and the filtered
 * drops are built from that result.
 */
#include "config/loot/loot_entries.h"

#include <algorithm>

#include "config/definitions/table_headers.h"
#include "config/tables/cell_text.h"
#include "generic/debug/errors.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

int32_t Int(std::string_view cell) { return generic::parse::ToInt(cell); }
// Only the integer 1 is true.
bool IsOne(std::string_view cell) { return Int(cell) == 1; }
// Here and in FlagOrFalse a blank cell has a meaning of its own and never reaches the integer
// parse.
int32_t IntOrZero(std::string_view cell) { return cell_text::IsBlank(cell) ? 0 : Int(cell); }
bool FlagOrFalse(std::string_view cell) { return !cell_text::IsBlank(cell) && IsOne(cell); }

// Calls `read(column, cell)` for the cells of a row under their header names.
template <class F>
void ForEachCell(std::span<const std::string> row, std::span<const std::string> header, const F& read) {
  // Cells beyond the header are ignored, and columns beyond a short row are not visited, so their
  // fields keep the defaults.
  const size_t count = std::min(row.size(), header.size());
  for (size_t i = 0; i < count; ++i) read(std::string_view(header[i]), row[i]);
}

}  // namespace

void LootConfigEntry::ParseInto(
    LootConfigEntry& entry, std::span<const std::string> row, std::span<const std::string> header,
    const std::function<void(std::string_view column, const std::string& cell)>& other) {
  // Columns may come in any order, so the values wait in locals until the base and description can
  // each be built in one go.
  int32_t id = 0;
  LootType type = LootType::None;
  int32_t sortId = 0;
  bool canSend = false;
  bool isHidden = false;
  // These views point into the strings of the row, which must stay unchanged until the description
  // is built below.
  std::string_view name, description, smallIcon, icon, previewIcon;
  int32_t rarity = 0;
  ForEachCell(row, header, [&](std::string_view column, const std::string& cell) {
    if (column == LootConfigHeader::Id) {
      id = Int(cell);
    } else if (column == LootConfigHeader::Type) {
      type = static_cast<LootType>(Int(cell));
    } else if (column == LootConfigHeader::SortId) {
      sortId = IntOrZero(cell);
    } else if (column == LootConfigHeader::CanSend) {
      canSend = FlagOrFalse(cell);
    } else if (column == LootConfigHeader::IsHidden) {
      isHidden = IsOne(cell);
    } else if (column == LootConfigHeader::NameId) {
      name = cell;
    } else if (column == LootConfigHeader::DescrId) {
      description = cell;
    } else if (column == LootConfigHeader::SmallIconId) {
      smallIcon = cell;
    } else if (column == LootConfigHeader::IconId) {
      icon = cell;
    } else if (column == LootConfigHeader::PreviewIconId) {
      previewIcon = cell;
    } else if (column == LootConfigHeader::RarityId) {
      rarity = Int(cell);
    } else if (column == LootConfigHeader::IsEnabled) {
      entry.IsEnabled = IsOne(cell);
    } else if (other) {
      // A plain loot item passes an empty function, and calling that would throw, hence the test
      // before it.
      other(column, cell);
    }
  });
  entry.Base = LootBaseData(id, type, sortId, canSend, isHidden);
  entry.Description = LootDescriptionData(name, description, smallIcon, icon, previewIcon, rarity);
}

LootConfigEntry LootConfigEntry::Parse(std::span<const std::string> row,
                                       std::span<const std::string> header) {
  LootConfigEntry entry;
  ParseInto(entry, row, header, {});
  return entry;
}

ChestConfigEntry ChestConfigEntry::Parse(std::span<const std::string> row,
                                         std::span<const std::string> header) {
  ChestConfigEntry entry;
  // The shared reader fills the loot item part through a base reference, while the callback fills
  // the chest's own fields of the same object.
  ParseInto(entry, row, header, [&](std::string_view column, const std::string& cell) {
    if (column == "content") {
      std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
      // A list that cannot be read leaves the chest with empty pack formats instead of throwing.
      entry.Pack = list ? config::PackFormats::Fixed(*list) : config::PackFormats();
    } else if (column == "keyid") {
      // A blank key stays unset, which keeps a chest without a key distinct from one whose key id
      // is 0.
      if (!cell_text::IsBlank(cell)) entry.KeyId = Int(cell);
    }
  });
  return entry;
}

InappTicketEntry InappTicketEntry::Parse(std::span<const std::string> row,
                                         std::span<const std::string> header) {
  InappTicketEntry entry;
  ParseInto(entry, row, header, [&](std::string_view column, const std::string& cell) {
    if (column == InappTicketConfigHeader::InappId) {
      entry.Product = cell;
    } else if (column == InappTicketConfigHeader::DefaultPrice) {
      entry.Price = cell;
    }
  });
  return entry;
}

int32_t LootContentEntry::MiddleCount() const {
  // Summed in 64 bits, so two large counts cannot overflow. A range of 2 to 5 gives 8 / 2 = 4, and
  // 3 to 3 gives 7 / 2 = 3. A negative sum ends as 0.
  const int64_t sum = static_cast<int64_t>(MinCount) + MaxCount + 1;
  return static_cast<int32_t>(std::max<int64_t>(sum, 0) / 2);
}

LootContentEntry LootContentEntry::Parse(const CsvRow& row, std::span<const std::string> header,
                                         std::span<const ColumnRule> validHeader) {
  LootContentEntry entry;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = Int(cell);
    } else if (column == "value") {
      std::vector<std::string_view> pieces;
      // The text "7:(2-5)" is cut into 7, 2 and 5, the same pieces as "7:2:5", so both spellings
      // share the code below.
      for (std::string_view piece : generic::Split(cell, ":(-)", true)) pieces.push_back(piece);
      if (pieces.size() < 2) throw generic::FormatError("A content value needs a loot id and an amount");
      entry.LootID = Int(pieces[0]);
      entry.MinCount = std::max(0, Int(pieces[1]));
      // Exactly three pieces make a range; any other number gives a fixed amount. The maximum is
      // never below the minimum: "7:5:2" becomes 5 to 5.
      entry.MaxCount = pieces.size() == 3 ? std::max(entry.MinCount, Int(pieces[2])) : entry.MinCount;
    } else if (column == "ishidden") {
      entry.IsHidden = IsOne(cell);
    } else if (column == "isenabled") {
      entry.IsEnabled = IsOne(cell);
    }
  });
  return entry;
}

const PackedLootMap& LootPackEntry::PackedLoot() const {
  Worked& worked = *_worked;
  // Held while the resolver runs, so threads arriving together work the drops out once. If the
  // resolver throws, nothing is stored and the next call tries again. It gets the stored contents,
  // so a server pack has drops although Contents() shows none.
  std::lock_guard lock(worked.lock);
  // The resolver reads other packs, each under its own lock, never this one's.
  if (!worked.packed) worked.packed = _resolver ? _resolver(_contents) : PackedLootMap();
  return *worked.packed;
}

const PackedLootMap& LootPackEntry::NackedLoot() const {
  // Has to come before the lock is taken: PackedLoot locks the same mutex, which is not recursive,
  // so calling it under the lock would deadlock.
  const PackedLootMap& packed = PackedLoot();
  Worked& worked = *_worked;
  std::lock_guard lock(worked.lock);
  if (!worked.nacked) {
    PackedLootMap drops;
    for (const auto& [id, info] : packed) {
      if (info.Chance() != LootPackChance::Undefined && info.MaxCount() > 0) drops.emplace(id, info);
    }
    // Stored only when complete, so an exception during the loop leaves no partial map behind.
    worked.nacked = std::move(drops);
  }
  return *worked.nacked;
}

const LootPackContents& LootPackEntry::NoContents() {
  // Contents() returns a reference, so the empty list has to outlive the call.
  static const LootPackContents none;
  return none;
}

LootPackEntry LootPackEntry::Parse(const CsvRow& row, std::span<const std::string> header,
                                   std::span<const ColumnRule> validHeader, PackedLootResolver resolver) {
  LootPackEntry entry;
  entry._resolver = std::move(resolver);
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry.ID = Int(cell);
    } else if (column == "contents") {
      // The pieces below are views into this string, so it must live through the loop. With blanks
      // removed, "5:10, 6:20" gives the pairs (5, 10) and (6, 20).
      std::string compact;
      for (char c : cell) {
        if (!cell_text::IsSpace(c)) compact += c;
      }
      for (std::string_view piece : generic::Split(compact, ",", true)) {
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos) throw generic::FormatError("A pack content needs a weight");
        // Order is kept and a content id listed twice stays as two items.
        entry._contents.emplace_back(Int(piece.substr(0, colon)), std::max(0, Int(piece.substr(colon + 1))));
      }
    } else if (column == "ishidden") {
      entry.IsHidden = IsOne(cell);
    } else if (column == "isenabled") {
      entry.IsEnabled = IsOne(cell);
    }
  });
  return entry;
}

LootPackEntry LootPackEntry::ParseFromServer(const CsvRow& row, std::span<const std::string> header,
                                             std::span<const ColumnRule> validHeader,
                                             PackedLootResolver resolver) {
  LootPackEntry entry = Parse(row, header, validHeader, std::move(resolver));
  // Set after parsing, which fills the contents as usual; they remain available through
  // StoredContents().
  entry.Flag = true;
  return entry;
}

std::vector<std::string> LootPackEntry::ToRow(std::span<const std::string> header,
                                              std::span<const ColumnRule> validHeader,
                                              const LootPackEntry& entry) {
  std::vector<std::string> row;
  row.reserve(header.size());
  for (const std::string& head : header) {
    // A header name without a rule gives an empty column name and so an empty cell, which keeps
    // the row aligned with the header.
    const int k = ConfigValidationExtensions::TakeIndex(validHeader, head);
    const std::string_view column = k < 0 ? std::string_view() : validHeader[k].name;
    if (column == "id") {
      row.push_back(std::to_string(entry.ID.Value));
    } else if (column == "contents") {
      std::string text;
      // Reads the stored contents directly, so a server pack is written with its contents too.
      for (const auto& [content, weight] : entry._contents) {
        if (!text.empty()) text += ',';
        text += std::to_string(content.Value) + ":" + std::to_string(weight);
      }
      row.push_back(std::move(text));
    } else if (column == "ishidden") {
      row.push_back(entry.IsHidden ? "1" : "0");
    } else if (column == "isenabled") {
      row.push_back(entry.IsEnabled ? "1" : "0");
    } else {
      row.emplace_back();
    }
  }
  return row;
}

std::optional<LootReward> LootReward::Parse(std::string_view id) {
  if (cell_text::IsBlank(id)) return std::nullopt;
  if (std::any_of(id.begin(), id.end(), cell_text::IsSpace)) return std::nullopt;
  const std::string text(id);
  // A bare integer is a pack, so this is tried before the prefixes.
  if (std::optional<int32_t> pack = generic::try_parse::ToInt(id)) return LootReward(Kind::Pack, text, *pack);
  // Lower case serves just to match the prefixes, so "CC12" is chest 12, while the kept text has
  // its original case.
  const std::string lower = cell_text::Lower(id);
  if (lower.starts_with("cc")) {
    std::optional<int32_t> chest = generic::try_parse::ToInt(id.substr(2));
    if (!chest) return std::nullopt;
    return LootReward(Kind::Chest, text, *chest);
  }
  if (!lower.starts_with("l:")) return std::nullopt;
  std::vector<std::string_view> tokens;
  for (std::string_view token : generic::Split(id.substr(2), ':')) tokens.push_back(token);
  if (tokens.size() != 2) return std::nullopt;
  std::optional<int32_t> loot = generic::try_parse::ToInt(tokens[0]);
  if (!loot) return std::nullopt;
  std::string_view amount = tokens[1];
  // The size test also keeps front() and back() from being called on an empty amount.
  if (amount.size() >= 2 && amount.front() == '(' && amount.back() == ')') {
    amount = amount.substr(1, amount.size() - 2);
    // Searching from the second character leaves a leading minus with the first number, so "-3-5"
    // splits into -3 and 5 and is refused below for its negative minimum. "2-5" splits into 2 and
    // 5.
    const size_t dash = amount.find('-', 1);
    if (dash == std::string_view::npos) return std::nullopt;
    std::optional<int32_t> low = generic::try_parse::ToInt(amount.substr(0, dash));
    std::optional<int32_t> high = generic::try_parse::ToInt(amount.substr(dash + 1));
    // A reversed range such as "(5-2)" is refused here, whereas a content value raises its maximum
    // instead.
    if (!low || !high || *low < 0 || *high < *low) return std::nullopt;
    return LootReward(Kind::Loot, text, *loot, *low, *high);
  }
  std::optional<int32_t> count = generic::try_parse::ToInt(amount);
  if (!count || *count < 0) return std::nullopt;
  // A single amount is a range of one value: "l:7:3" gives loot 7 with 3 to 3.
  return LootReward(Kind::Loot, text, *loot, *count, *count);
}

int32_t LootReward::LootPackID() const {
  // The first slot holds a pack, chest or loot id depending on the kind, so the check stops one
  // being taken for another.
  if (!IsLootPack()) throw generic::NotSupportedError("[LootReward] This is not a loot pack");
  return _values[0];
}

int32_t LootReward::LootChestID() const {
  if (!IsLootChest()) throw generic::NotSupportedError("[LootReward] This is not a loot chest");
  return _values[0];
}

int32_t LootReward::LootValue(int index) const {
  if (!IsLoot()) throw generic::NotSupportedError("[LootReward] This is not a loot");
  // The index is not checked; the three callers below pass 0 for the loot id, 1 for the minimum
  // and 2 for the maximum.
  return _values[index];
}

int32_t LootReward::LootID() const { return LootValue(0); }
int32_t LootReward::MinCount() const { return LootValue(1); }
int32_t LootReward::MaxCount() const { return LootValue(2); }

}  // namespace orvik::config
