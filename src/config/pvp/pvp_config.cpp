/*
 * Reads the PvP names, flags, countries, player icons, nicknames and tuning constants into one
 * data block, then answers flag and icon lookups from it. Configure fetches all its tables before
 * parsing any, and fills the Building() data; the lookups read Live(). Rows are read by column
 * position, not by header name, so the column order of these tables matters. Country codes are
 * upper-cased both when stored and when looked up, which makes the flag lookup ignore case.
 */
#include "config/pvp/pvp_config.h"

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_headers.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "config/tables/unique_keys.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

// A row too short for the column reads as an empty cell. The view points into the row, so callers
// copy it into a string when they keep it.
std::string_view CellAt(const CsvRow& row, size_t index) {
  return index < row.size() ? std::string_view(row[index]) : std::string_view();
}

// The cell without blanks, split at ','; empty pieces are kept.
std::vector<std::string> CompactList(std::string_view cell, char separator) {
  std::vector<std::string> pieces;
  const std::string compact = cell_text::RemoveSpaces(cell);
  for (std::string_view piece : generic::Split(compact, separator)) pieces.emplace_back(piece);
  return pieces;
}

// Returns a pointer into the table's own data, or null for an absent key, so callers can tell a
// missing constant from an empty one.
const std::string* Constant(const ConstantsConfigTable& table, std::string_view key) {
  const auto* values = table.Data();
  if (values == nullptr) return nullptr;
  auto found = values->find(std::string(key));
  return found == values->end() ? nullptr : &found->second;
}

// Columns are the flag group, its flags and its country codes. Every code of a row gets the row's
// first flag: flags "A,B" with codes "us, CA" map both US and CA to A.
void ReadFlags(pvp_detail::Data& data, const ConfigTable& table) {
  for (const CsvRow& row : table.Rows()) {
    std::vector<std::string> flags = CompactList(CellAt(row, 1), PvpTableSeparators::FlagSeparator);
    const std::vector<std::string> codes =
        CompactList(CellAt(row, 2), PvpTableSeparators::CountryCodeSeparator);
    // Throws on a repeated group, whereas a country code repeated in a later group is just ignored
    // by the emplace below.
    AddUnique(data.flags, std::string(CellAt(row, 0)), flags);
    for (const std::string& code : codes) {
      const std::string upper = cell_text::Upper(code);
      // The first group that names a code decides its flag.
      if (!upper.empty() && !flags.empty()) data.countryCodesToFlags.emplace(upper, flags.front());
    }
    data.allFlags.insert(flags.begin(), flags.end());
  }
}

// Columns are the player's country, the excluded flag groups and the weighted rules. A blank cell
// adds no entry to its map, so the country is absent there rather than present with an empty list.
void ReadCountries(pvp_detail::Data& data, const ConfigTable& table) {
  for (const CsvRow& row : table.Rows()) {
    const std::string country(CellAt(row, 0));
    if (!cell_text::IsBlank(CellAt(row, 1)))
      data.disabledCountries[country] =
          CompactList(CellAt(row, 1), PvpTableSeparators::DisabledCountriesSeparator);
    // Leaves the row only after the excluded groups are stored, as a country may have those
    // without any weighted rules.
    if (cell_text::IsBlank(CellAt(row, 2))) continue;
    std::map<std::string, int32_t> rules;
    for (const std::string& piece :
         CompactList(CellAt(row, 2), PvpTableSeparators::EnabledCountriesSeparator)) {
      std::vector<std::string_view> parts;
      for (std::string_view part : generic::Split(piece, PvpTableSeparators::EnabledCountriesDivider))
        parts.push_back(part);
      // A piece with a divider is group and weight, so group X with 3 behind the divider is stored
      // as X with weight 3; a piece without one gets weight 1.
      if (parts.size() >= 2) {
        AddUnique(rules, std::string(parts[0]), generic::parse::ToInt(parts[1]));
      } else {
        AddUnique(rules, piece, 1);
      }
    }
    // A second row for the same country replaces the first one's rules, while a group repeated
    // inside one cell fails in AddUnique.
    data.enabledCountries[country] = std::move(rules);
  }
}

}  // namespace

// Only an absent key gives 0; text that is present goes to the parser, even when it is empty.
float PVPConfig::ParseFloat(const ConstantsConfigTable& table, std::string_view key) {
  const std::string* value = Constant(table, key);
  return value == nullptr ? 0 : generic::parse::ToFloat(*value);
}

int32_t PVPConfig::ParseInt(const ConstantsConfigTable& table, std::string_view key) {
  const std::string* value = Constant(table, key);
  return value == nullptr ? 0 : generic::parse::ToInt(*value);
}

generic::Steps PVPConfig::Configure(bool, ConfigTables tables) {
  pvp_detail::Data& data = Building();
  data = pvp_detail::Data();
  const ConfigTable& names = GetTableOrThrowEx(tables, tables::PVPNamesConfigTable);
  const ConfigTable& flags = GetTableOrThrowEx(tables, tables::PVPFlagsConfigTable);
  const ConfigTable& countries = GetTableOrThrowEx(tables, tables::PVPCountriesConfigTable);
  const ConfigTable& icons = GetTableOrThrowEx(tables, tables::NickIconsConfigTable);
  const ConfigTable& nickNames = GetTableOrThrowEx(tables, tables::NickNamesConfigTable);
  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);

  // Assigning through the key means that the last row wins when an opponent name is repeated.
  for (const CsvRow& row : names.Rows()) {
    data.names[std::string(CellAt(row, 0))] = {std::string(CellAt(row, 1)),
                                               generic::parse::ToInt(CellAt(row, 2))};
  }
  ReadFlags(data, flags);
  ReadCountries(data, countries);
  // Icons must be read before the nicknames, whose icon ids are checked against this map.
  for (const CsvRow& row : icons.Rows()) {
    PlayerIconEntry icon = PlayerIconEntry::Parse(row);
    if (cell_text::IsBlank(icon.Id)) continue;
    // The copy for the ordered list has to come first, because the next line moves the icon away.
    // With a repeated id the list keeps both icons and the map the last.
    data.iconsInOrder.push_back(icon);
    data.nickIcons[icon.Id] = std::move(icon);
  }
  for (const CsvRow& row : nickNames.Rows()) {
    const std::string_view icon = CellAt(row, 2);
    // A nickname with an unknown icon id is kept, but with an empty icon. The set then merges rows
    // whose name, language and resulting icon are all equal.
    const bool known = !icon.empty() && data.nickIcons.contains(std::string(icon));
    data.nickNames.emplace(std::string(CellAt(row, 0)), std::string(CellAt(row, 1)),
                           known ? std::string(icon) : std::string());
  }

  data.encounterProbability = ParseFloat(constants, "base_pvp_probability");
  const std::string* model = Constant(constants, "pvp_mob_model_id");
  data.obstacleModelId = model == nullptr ? std::string() : *model;
  data.startingDelay = ParseFloat(constants, "pvp_starting_delay");
  data.minPvpLevel = ParseInt(constants, "min_pvp_level");
  data.timer = ParseFloat(constants, "pvp_timer");
  data.hpByLevelFactor = ParseFloat(constants, "hp_by_level_factor");
  data.hpByDamageFactorMin = ParseFloat(constants, "hp_by_damage_factor_min");
  data.hpByDamageFactorMax = ParseFloat(constants, "hp_by_damage_factor_max");
  // Parsed as an integer and only then widened, so the constant must be written as a whole number
  // although the field is a float.
  data.hpByDamageFactorBattlesToWin =
      static_cast<float>(ParseInt(constants, "hp_by_damage_factor_battles_to_win"));
  data.hpByLevelWeight = ParseInt(constants, "hp_by_level_weight");
  data.hpByDamageWeight = ParseInt(constants, "hp_by_damage_weight");
  data.modifiedCritChance = ParseFloat(constants, "modified_crit_chance");
  data.abilityProcChance = ParseFloat(constants, "pvp_ability_proc_chance");
  data.abilityDuration = ParseFloat(constants, "pvp_ability_duration");
  data.regenProcValue = ParseFloat(constants, "pvp_ability_regen_value");
  data.armorProcValue = ParseFloat(constants, "pvp_ability_armor_value");
  data.dodgeProcValue = ParseFloat(constants, "pvp_ability_dodge_value");
  data.arenaHpByLevelWeight = ParseInt(constants, "arena_hp_by_level_weight");
  data.arenaHpByDamageWeight = ParseInt(constants, "arena_hp_by_damage_weight");
  data.arenaBaseSettingId = ParseInt(constants, "arena_base_setting");
  // Only the value 1 turns this on; an absent key reads as 0 and leaves it off.
  data.randomPvpEnabled = ParseInt(constants, "random_pvp_enabled") == 1;
  co_return;
}

// Splits at either '_' or '-' and passes the second piece on: "pt-BR" looks up BR, while "en" has
// no second piece and gives the default flag.
std::string PVPConfig::LocaleToFlag(std::string_view locale) const {
  std::vector<std::string_view> pieces;
  for (std::string_view piece : generic::Split(locale, "_-", false)) pieces.push_back(piece);
  return pieces.size() < 2 ? DefaultFlag : LanguageToFlag(pieces[1]);
}

// Expects a country code, despite the name, since the map is keyed by the codes from the flags
// table.
std::string PVPConfig::LanguageToFlag(std::string_view language) const {
  if (language.empty()) return DefaultFlag;
  auto found = Live().countryCodesToFlags.find(cell_text::Upper(language));
  return found == Live().countryCodesToFlags.end() ? DefaultFlag : found->second;
}

// Tries the id first, then, with force, searches the icons for one whose sprite name equals the
// argument. A forced name is therefore returned only if some icon uses it; otherwise the result is
// empty.
std::string PVPConfig::GetIcon(std::string_view iconId, bool force) const {
  if (iconId.empty()) return {};
  auto found = Live().nickIcons.find(std::string(iconId));
  if (found != Live().nickIcons.end()) return found->second.Icon;
  if (!force) return {};
  for (const PlayerIconEntry& icon : Live().iconsInOrder) {
    if (icon.Icon == iconId) return icon.Icon;
  }
  return {};
}

// Looks up by id only, without GetIcon's search by sprite name; an unknown id gives an empty
// string.
std::string PVPConfig::GetAnimatedAvatar(std::string_view iconId) const {
  if (iconId.empty()) return {};
  auto found = Live().nickIcons.find(std::string(iconId));
  return found == Live().nickIcons.end() ? std::string() : found->second.AnimatedAvatar;
}

}  // namespace orvik::config
