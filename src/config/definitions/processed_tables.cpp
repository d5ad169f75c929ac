/*
 * Turns the rows of loaded config tables into maps, lists and records that the getters then answer
 * from. Process builds them in one walk over the rows; DropData, where overridden, calls the base
 * class first and then empties the derived data. Keyed tables stop at a repeated key by throwing
 * through Repeated with its row and column. The gem and realm tables add to what they already
 * hold, so they need DropData between two runs, while the others clear or replace their old data.
 */
#include "config/definitions/processed_tables.h"

#include "config/definitions/table_headers.h"
#include "config/tables/cell_text.h"
#include "config/tables/header_check.h"
#include "generic/debug/errors.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

// The declared position of the file's n-th header name, or n itself when the file has no such name.
int DeclaredColumnOf(const ConfigTable& table, size_t n) {
  // Looks the file's name up in the declared header: with key,value declared and a file headed
  // value,key, n = 0 gives 1 and n = 1 gives 0. A negative index means the name is not declared,
  // and n is used instead.
  const auto header = table.Header();
  if (n >= header.size()) return static_cast<int>(n);
  const int declared = ConfigValidationExtensions::TakeIndex(table.ValidHeader(), header[n]);
  return declared >= 0 ? declared : static_cast<int>(n);
}

[[noreturn]] void Repeated(const ConfigTable& table, int row, int column) {
  throw ConfigValidationException(&table, row, column, "An item with the same key has already been added");
}

}  // namespace

void ConstantsConfigTable::Process() {
  const int key = DeclaredColumnOf(*this, 0);
  const int value = DeclaredColumnOf(*this, 1);
  // Filled locally and moved into _data at the end, so a throw on a repeated key leaves the
  // earlier constants as they were.
  std::unordered_map<std::string, std::string> data;
  for (int r = 0; r < RowsCount(); ++r) {
    // A row too short to hold a key and a value says nothing; the validation pass names it.
    if (!CheckCell(r, key) || !CheckCell(r, value)) continue;
    const std::string& name = GetString(r, key);
    // Skipped before the insert, so two rows keyed "#" do not count as a repeated key.
    if (name.starts_with(EmptyKey)) continue;
    if (!data.emplace(name, GetString(r, value)).second) Repeated(*this, r, key);
  }
  _data = std::move(data);
}

void ConstantsConfigTable::DropData() {
  ConfigTable::DropData();
  // Reset rather than cleared, so Data() returns null instead of an empty map; a pointer taken
  // from it earlier is no longer valid.
  _data.reset();
}

void DpsModifiersConfigTable::Process() {
  // Cleared first because rows are appended; a second run would otherwise double the steps.
  _data.clear();
  for (int r = 0; r < RowsCount(); ++r) _data.push_back({GetInt(r, 0), GetInt(r, 1), GetInt(r, 2)});
}

void DpsModifiersConfigTable::DropData() {
  ConfigTable::DropData();
  std::vector<std::array<int32_t, 3>>().swap(_data);
}

void LocaleTagsConfigTable::Process() {
  // A new set is filled and then put in place, so holders of the old shared pointer go on reading
  // an unchanged set, and a throw midway keeps the current one. Column 1 holds the tag and column
  // 0 its text.
  auto tags = std::make_shared<LocaleTags>();
  for (int r = 0; r < RowsCount(); ++r) {
    if (!tags->Add(GetEnum<LocaleTag>(r, 1), GetString(r, 0))) Repeated(*this, r, 1);
  }
  _tags = std::move(tags);
}

const std::string* LocaleTags::GetLiteralTag(LocaleTag tag) const {
  auto found = _tags.find(tag);
  return found == _tags.end() ? nullptr : &found->second;
}

void InfinityGemConfigTable::Process() {
  for (int r = 0; r < RowsCount(); ++r) {
    InfGemTotemRecord record{.HeroId = GetInt(r, HeroIdCol),
                             .Bonus = GetInt(r, BonusCol),
                             .TotemIcon = GetString(r, IconCol),
                             .BarColor = GetString(r, ColorCol),
                             .TotemName = GetString(r, NameCol)};
    // Without DropData in between, a second run stops here at the first hero it finds again.
    if (!_records.TryAdd(record.HeroId, record)) Repeated(*this, r, HeroIdCol);
  }
}

void InfinityGemConfigTable::DropData() {
  ConfigTable::DropData();
  _records.Clear();
}

void RealmConfigTable::Process() {
  const auto header = Header();
  for (int r = 0; r < RowsCount(); ++r) {
    RealmConfig realm;
    std::optional<int32_t> siegeOffset;
    std::optional<int32_t> siegeSetting;
    // Stops at the shorter of header and row: with 20 header names and a row of 18 cells, the last
    // two settings keep their RealmConfig defaults.
    const int width = static_cast<int>(std::min(header.size(), Rows()[static_cast<size_t>(r)].size()));
    for (int c = 0; c < width; ++c) {
      const std::string& name = header[static_cast<size_t>(c)];
      const std::string& cell = GetString(r, c);
      const bool blank = cell_text::IsBlank(cell);
      if (name == RealmConfigHeader::Id) {
        realm.Id = GetInt(r, c);
      } else if (name == RealmConfigHeader::NameId) {
        realm.NameKey = cell;
      } else if (name == RealmConfigHeader::ChatPrefix) {
        realm.ChatPrefix = cell;
      } else if (name == RealmConfigHeader::CustomChats) {
        // Items are trimmed and upper-cased and empty ones dropped, so "en, ,RU" gives EN and RU.
        for (std::string_view item : generic::Split(cell, ",", true)) {
          const std::string_view chat = cell_text::Trim(item);
          if (!chat.empty()) realm.CustomChats.insert(cell_text::Upper(chat));
        }
      } else if (name == RealmConfigHeader::ChatsRule) {
        realm.ChatsRule = GetInt(r, c);
      } else if (name == RealmConfigHeader::EventsEnabled) {
        realm.EventsSince = GetMaybeDateTime(r, c);
      } else if (name == RealmConfigHeader::LeaguesEnabled) {
        realm.LeaguesSince = GetMaybeDateTime(r, c);
      } else if (name == RealmConfigHeader::SiegesEnabled) {
        realm.SiegesSince = GetMaybeDateTime(r, c);
      } else if (name == RealmConfigHeader::ClanMinesEnabled) {
        realm.ClanMineSince = GetMaybeDateTime(r, c);
      } else if (name == RealmConfigHeader::LabyrinthEnabled) {
        realm.LabyrinthSince = GetMaybeDateTime(r, c);
      } else if (name == RealmConfigHeader::RoyalHuntEnabled) {
        realm.RoyalHuntSince = GetMaybeDateTime(r, c);
      } else if (name == RealmConfigHeader::MarketEnabled) {
        realm.MarketEnabled = GetInt(r, c) == 1;
      } else if (name == RealmConfigHeader::IsHidden) {
        // Both flags are and-ed into Enabled, so the order of their columns does not matter:
        // hidden 1 with enabled 1 gives false, hidden 0 with enabled 1 gives true.
        realm.Enabled = realm.Enabled && GetInt(r, c) == 0;
      } else if (name == RealmConfigHeader::IsEnabled) {
        realm.Enabled = realm.Enabled && GetInt(r, c) == 1;
      } else if (name == RealmConfigHeader::Group) {
        realm.Group = GetInt(r, c);
      } else if (name == RealmConfigHeader::Offset) {
        realm.Offset = GetInt(r, c);
      } else if (blank) {
        // The order of the branches matters: settings tested below keep their default when the
        // cell is blank, while those above handle the blank cell themselves, as an empty date has
        // a meaning of its own.
        continue;
      } else if (name == RealmConfigHeader::SiegesOffset) {
        siegeOffset = GetInt(r, c);
      } else if (name == RealmConfigHeader::SiegesSetting) {
        siegeSetting = GetInt(r, c);
      } else if (name == RealmConfigHeader::ShortEvents) {
        realm.ShortEvents = GetInt(r, c) == 1;
      } else if (name == RealmConfigHeader::HideLocation) {
        realm.ShowLocation = GetInt(r, c) != 1;
      } else if (name == RealmConfigHeader::NewbieMin) {
        realm.NewbieMin = GetInt(r, c);
      } else if (name == RealmConfigHeader::NewbieMax) {
        realm.NewbieMax = GetInt(r, c);
      }
    }
    // Worked out after the loop because the id column may come after the siege columns. Realm 10
    // without siege cells gets offset 10 % 4 = 2 and setting 10 % 9 = 1; a cell holding 0 still
    // wins over the derived value.
    realm.SiegeOffset = siegeOffset.value_or(realm.Id % 4);
    realm.SiegeSetting = siegeSetting.value_or(realm.Id % 9);
    // A row without an id cell keeps Id 0, so two such rows collide here.
    if (!_realms.TryAdd(realm.Id, realm)) Repeated(*this, r, 0);
  }
}

void RealmConfigTable::DropData() {
  ConfigTable::DropData();
  _realms.Clear();
}

RealmConfig RealmConfigTable::GetConfig(int32_t realmId) const {
  if (const RealmConfig* realm = _realms.Find(realmId)) return *realm;
  RealmConfig fresh;
  fresh.Id = realmId;
  return fresh;
}

std::vector<RealmConfig> RealmConfigTable::GetAll() const {
  std::vector<RealmConfig> all;
  for (const auto& [id, realm] : _realms) all.push_back(realm);
  return all;
}

generic::DateTime RealmConfigTable::GetMaybeDateTime(int row, int column) const {
  const std::string& cell = GetString(row, column);
  // Reached for an empty cell; a column the file lacks leaves the field at MaxValue instead.
  if (cell.empty()) return generic::DateTime(5000, 1, 1);
  std::optional<generic::DateTime> date = generic::try_parse::ToDateTime(cell);
  if (!date) throw ConfigValidationException(this, row, column, "Can't parse as Date : '" + cell + "'");
  return *date;
}

void RatingBossConstantsConfigTable::Process() {
  const int key = DeclaredColumnOf(*this, 0);
  const int value = DeclaredColumnOf(*this, 1);
  _data.clear();
  for (int r = 0; r < RowsCount(); ++r) {
    if (!_data.emplace(GetString(r, key), GetString(r, value)).second) Repeated(*this, r, key);
  }
}

void RatingBossConstantsConfigTable::DropData() {
  ConfigTable::DropData();
  _data.clear();
}

const std::string& RatingBossConstantsConfigTable::operator[](std::string_view key) const {
  // The map has no transparent hash, so the view is copied into a string for the look-up. The
  // returned reference ends with the next Process or DropData.
  auto found = _data.find(std::string(key));
  if (found == _data.end())
    throw generic::KeyNotFoundError("The rating boss constants have no key '" + std::string(key) + "'");
  return found->second;
}

void ChatLocalesConfigTable::Process() {
  ConfigTable::Process();
  _localChats.clear();
  // Found by name, as loading does not check the header first; a missing column or cell reads empty.
  const auto header = Header();
  const int chat = ConfigValidationExtensions::TakeIndex(header, "chat");
  const int locales = ConfigValidationExtensions::TakeIndex(header, "locales");
  const int flag = ConfigValidationExtensions::TakeIndex(header, "flag");
  for (int r = 0; r < RowsCount(); ++r) {
    const CsvRow& row = Rows()[static_cast<size_t>(r)];
    const auto cell = [&](int column) {
      return column >= 0 && static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)]
                                                                     : std::string();
    };
    LocalChatEntry entry;
    entry.ChatName = cell(chat);
    // Spaces go before the split: "en, ru,,EN" becomes "en,ru,,EN" and ends as the set EN, RU.
    const std::string codes = cell_text::RemoveSpaces(cell(locales));
    for (std::string_view part : generic::Split(codes, ',')) {
      if (!part.empty()) entry.Locales.insert(cell_text::Upper(part));
    }
    entry.Flag = cell(flag);
    _localChats.push_back(std::move(entry));
  }
}

void ChatLocalesConfigTable::DropData() {
  ConfigTable::DropData();
  _localChats.clear();
}

}  // namespace orvik::config
