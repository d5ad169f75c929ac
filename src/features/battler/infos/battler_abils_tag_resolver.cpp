/*
 * Builds the description of a battler ability by filling the tags of a localized text with values
 * from the ability's config entry. FormDescription fetches the text and, for each tag of the
 * ability scope that occurs in it, asks one method for the value: four groups of types have their
 * own, the others share GeneralValue. Those methods choose a formatter for each parameter, since
 * the same parameter may be a share, a race, a class or a list depending on the type. Input that
 * does not parse generally becomes an empty string, so the tag disappears from the text instead of
 * showing raw data.
 */
#include "features/battler/infos/battler_abils_tag_resolver.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle_engine/card_sets.h"
#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/battler/battler_ui_config.h"
#include "config/enumerations/enumerations.h"
#include "features/battler/infos/battler_ui_extensions.h"
#include "generic/enums/enums.h"
#include "generic/numbers/double_text.h"
#include "generic/text/parsing.h"
#include "localization/localization_interface.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using config::LocaleTag;

namespace {

constexpr std::string_view kTestKey = "BB_ABIL_TYPE_TEST";
constexpr std::string_view kTestDescKey = "BB_ABILITY_TEST_DESC";
// Selects the bits of a tag's value that name its scope: for 0x203 the mask leaves 0x200.
constexpr int32_t kScopeMask = 0xF00;

// An empty text counts as blank too, since there is no character to find.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Rounded to two decimals with halves to even, written plainly.
std::string TwoDecimals(double value) {
  // nearbyint follows the current rounding mode, which by default sends halves to the even
  // neighbour: 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 37.5, then 38, then
  // 0.38.
  double rounded = std::nearbyint(value * 100) / 100;
  if (rounded == 0) rounded = 0;  // no "-0"
  return generic::FormatDouble(rounded);
}

// Serves both races and classes, whose entries each carry a list of name keys. A missing entry
// gives an empty string, so callers can pass a lookup result on without checking it.
template <class Entry>
std::string JoinNames(const std::shared_ptr<const Entry>& entry, const localization::ILocalization& loc) {
  if (!entry) return {};
  std::string out;
  for (const std::string& key : entry->NameKey) {
    if (!out.empty()) out += ", ";
    out += loc.Get(key);
  }
  return out;
}

int32_t Type(const config::BattlerHeroAbilEntry& ability) { return static_cast<int32_t>(ability.EffectType); }

bool In(int32_t type, std::initializer_list<int32_t> types) {
  for (int32_t t : types)
    if (t == type) return true;
  return false;
}

}  // namespace

BattlerAbilsTagResolver::BattlerAbilsTagResolver(const config::IBattlerUIConfig& uiConfig,
                                                 const config::IHeroesConfig& /*heroesConfig*/,
                                                 const config::IBattlerConfig& battlerConfig,
                                                 const localization::ILocalization& localization)
    : _uiConfig(uiConfig), _battlerConfig(battlerConfig), _localization(localization) {}

std::string BattlerAbilsTagResolver::FormDescription(const config::BattlerHeroAbilEntry& ability) const {
  const int32_t type = Type(ability);
  // These are the types with a value method of their own, and the list has to agree with the chain
  // of branches below. They also keep the test key as it is, while the other types have it
  // replaced by the test description.
  const bool special = type == 105 || type == 209 || type == 561 || (type >= 601 && type <= 605);
  std::string_view key = ability.DescrKey;
  if (!special && key == kTestKey) key = kTestDescKey;
  std::string text = _localization.Get(key);

  const int32_t scope = static_cast<int32_t>(config::TagScope::BattlerAbils);
  // Goes through the tags and not through the text, so a value filled in for one tag is part of
  // the text searched for the next.
  for (LocaleTag tag : generic::EnumValues<LocaleTag>()) {
    const int32_t raw = static_cast<int32_t>(tag);
    if ((raw & kScopeMask) != scope) continue;
    const std::string* literal = _uiConfig.LocaleTagsConfig().GetLiteralTag(tag);
    // The empty literal has to be skipped: find would match it at once without moving forward, and
    // the replacement loop would never end. Testing for the literal here also spares the
    // formatting of values the text does not use.
    if (!literal || literal->empty() || text.find(*literal) == std::string::npos) continue;
    std::string value;
    if (type == 105)
      value = FormAtkForkBonusAbility(ability, raw);
    else if (type == 209)
      value = FormBuffAddStatsSelfAbility(ability, raw);
    else if (type == 561)
      value = FormStealAbility(ability, raw);
    else if (type >= 601 && type <= 605)
      value = FormMParamAbility(ability, raw);
    else
      value = GeneralValue(ability, raw);
    std::string filled;
    // Copies the text piece by piece and goes on after each match, so a value that contains its
    // own tag is not expanded again. With the literal "#" and the value "10", "a#b#" becomes
    // "a10b10".
    for (size_t at = 0;;) {
      size_t found = text.find(*literal, at);
      if (found == std::string::npos) {
        filled.append(text, at);
        break;
      }
      filled.append(text, at, found - at);
      filled += value;
      at = found + literal->size();
    }
    text = std::move(filled);
  }
  return text;
}

// The meaning of Param2 and Param3 depends on the ability type, so the branches sort types by how
// the parameter is read. A tag or type with no rule here gives an empty string.
std::string BattlerAbilsTagResolver::GeneralValue(const config::BattlerHeroAbilEntry& ability,
                                                  int tag) const {
  const int32_t type = Type(ability);
  switch (static_cast<LocaleTag>(tag)) {
    case LocaleTag::BattlerAbilParam1:
      return ability.Param1;
    case LocaleTag::BattlerAbilParam2:
      // This type holds a whole number, which is shown as a count and not as a percentage.
      if (type == 113) {
        if (IsBlank(ability.Param2)) return {};
        std::optional<int64_t> whole = generic::try_parse::ToLong(ability.Param2);
        return whole ? std::to_string(*whole) : std::string();
      }
      // For these types the parameter is a multiplier and the text needs its distance from 1: both
      // 1.25 and 0.75 come out as "25".
      if ((type >= 201 && type <= 208) || In(type, {210, 232, 233, 902}) || (type >= 301 && type <= 304))
        return FormDouble(ability.Param2, false, 2);
      if (type == 907) return FormClass(ability.Param2, true);
      // Other types hold a plain share, so 0.3 is shown as "30".
      return FormDouble(ability.Param2, false, 0);
    case LocaleTag::BattlerAbilParam3:
      // Shows what remains of the whole: 0.7 becomes "30".
      if (type == 101) return FormDouble(ability.Param3, false, 1);
      if (type == 102) return ability.Param3;
      // The flag separates types that need a race from those on the next line, where it may be
      // left blank. A blank then returns before the parser sees it; here the parser decides.
      if (In(type, {104, 202, 203, 204, 210, 232})) return FormRace(ability.Param3, false);
      if (In(type, {109, 110, 112, 113, 211, 402, 907})) return FormRace(ability.Param3, true);
      if (In(type, {205, 206, 233})) return FormClass(ability.Param3, false);
      if (In(type, {114, 908, 909, 910})) {
        battle_engine::Effect effect{};
        if (!battle_engine::Effects::TryParse(ability.Param3, effect)) return {};
        return FormEffect(effect);
      }
      if (In(type, {521, 522})) return FormHeroes(ability.Param3, false);
      return {};
    case LocaleTag::BattlerAbilParam4:
      return ability.Param4;
    case LocaleTag::BattlerAbilSource:
      return FormStats(ability.Source, false);
    case LocaleTag::BattlerAbilEffect:
      return generic::EnumToString(ability.EffectType);
    case LocaleTag::BattlerAbilId:
      return std::to_string(ability.Id);
    default:
      return {};
  }
}

// Param1 is a count and Param2 the share for each, so the text gets their product: 3 and 0.25 give
// "75". Param1 is shown as written, yet it must parse as an integer for the Param2 tag to be
// filled.
std::string BattlerAbilsTagResolver::FormAtkForkBonusAbility(const config::BattlerHeroAbilEntry& ability,
                                                             int tag) const {
  switch (static_cast<LocaleTag>(tag)) {
    case LocaleTag::BattlerAbilSource:
      return FormStats(ability.Source, false);
    case LocaleTag::BattlerAbilParam1:
      return ability.Param1;
    case LocaleTag::BattlerAbilParam2: {
      std::optional<int32_t> n = generic::try_parse::ToInt(ability.Param1);
      std::optional<double> p = generic::try_parse::ToDouble(ability.Param2);
      if (!n || !p) return {};
      return TwoDecimals(*p * *n * 100);
    }
    default:
      return {};
  }
}

// Whether Param2 is an amount or a share depends on the stats named in Source, so both must parse
// before anything is shown.
std::string BattlerAbilsTagResolver::FormBuffAddStatsSelfAbility(const config::BattlerHeroAbilEntry& ability,
                                                                 int tag) const {
  switch (static_cast<LocaleTag>(tag)) {
    case LocaleTag::BattlerAbilSource:
      return FormStats(ability.Source, false);
    case LocaleTag::BattlerAbilParam2: {
      battle_engine::StatType stats{};
      std::optional<double> p = generic::try_parse::ToDouble(ability.Param2);
      if (!battle_engine::StatTypes::TryParse(ability.Source, stats) || !p) return {};
      const std::vector<battle_engine::StatType> quasi = battle_engine::Stats::Quasi();
      // A single stat outside the quasi group is enough to show the parameter as written. Only
      // when all of them belong to the group is it a share, so 0.15 becomes "15".
      for (battle_engine::StatType stat : battle_engine::Stats::Enumerate(stats))
        if (std::find(quasi.begin(), quasi.end(), stat) == quasi.end()) return ability.Param2;
      return TwoDecimals(*p * 100);
    }
    default:
      return {};
  }
}

std::string BattlerAbilsTagResolver::FormStealAbility(const config::BattlerHeroAbilEntry& ability,
                                                      int tag) const {
  switch (static_cast<LocaleTag>(tag)) {
    case LocaleTag::BattlerAbilParam1:
      return ability.Param1;
    case LocaleTag::BattlerAbilParam4: {
      std::vector<battle_engine::AbilityTrigger> triggers;
      // ParseList reports bad input by throwing. It is caught here so that a faulty entry costs
      // only this tag and not the whole description.
      try {
        triggers = battle_engine::AbilityTriggers::ParseList(ability.Param4);
      } catch (const std::exception&) {
        return {};
      }
      std::string out;
      for (battle_engine::AbilityTrigger trigger : triggers) {
        if (!out.empty()) out += ", ";
        std::optional<std::string_view> key = GetLocalizationKey(trigger);
        if (key) out += _localization.Get(*key);
      }
      return out;
    }
    default:
      return {};
  }
}

// Types 601 to 605 differ in which filter they carry: 602 and 604 have classes, 601 and 603 races,
// 605 both. A tag for a filter the type lacks is left empty.
std::string BattlerAbilsTagResolver::FormMParamAbility(const config::BattlerHeroAbilEntry& ability,
                                                       int tag) const {
  const int32_t type = Type(ability);
  switch (static_cast<LocaleTag>(tag)) {
    case LocaleTag::BattlerAbilParam1:
      return ability.Param1;
    case LocaleTag::BattlerAbilParam2: {
      if (!In(type, {602, 604, 605})) return {};
      std::vector<int32_t> ids;
      // The ids are gathered in full before the lookup, so a list that fails to parse shows
      // nothing and not just its first part.
      try {
        for (battle_engine::Klass klass : battle_engine::Klasses::ParseList(ability.Param2))
          ids.push_back(static_cast<int32_t>(klass));
      } catch (const std::exception&) {
        return {};
      }
      // The ids go in as one list and come back as one entry, so the config names the combination
      // as a whole and not each class in turn.
      return JoinNames(_uiConfig.ClassesConfig().Get(ids), _localization);
    }
    case LocaleTag::BattlerAbilParam3: {
      if (!In(type, {601, 603, 605})) return {};
      std::vector<int32_t> ids;
      try {
        for (battle_engine::Race race : battle_engine::Races::ParseList(ability.Param3))
          ids.push_back(static_cast<int32_t>(race));
      } catch (const std::exception&) {
        return {};
      }
      // Races follow the same pattern: one entry for the whole list, whose name keys are then
      // joined.
      return JoinNames(_uiConfig.RacesConfig().Get(ids), _localization);
    }
    default:
      return {};
  }
}

// The mode sets how a factor is turned into a percentage: 0 gives it directly, 1 gives what is
// left to 100, 2 the same without its sign. So 0.8 yields "80", "20" and "20", and 1.2 yields
// "120", "-20" and "20". Text that is not a number, or another mode, yields an empty string.
std::string BattlerAbilsTagResolver::FormDouble(std::string_view param, bool maybe, int mode) {
  if (maybe && IsBlank(param)) return {};
  std::optional<double> p = generic::try_parse::ToDouble(param);
  if (!p) return {};
  switch (mode) {
    case 0:
      return TwoDecimals(*p * 100);
    case 1:
      return TwoDecimals(100 - *p * 100);
    case 2:
      return TwoDecimals(std::abs(100 - *p * 100));
    default:
      return {};
  }
}

// Takes a single parsed value and not a list; a race without a config entry ends as an empty
// string in JoinNames.
std::string BattlerAbilsTagResolver::FormRace(std::string_view param, bool maybe) const {
  if (maybe && IsBlank(param)) return {};
  battle_engine::Race race{};
  if (!battle_engine::Races::TryParse(param, race)) return {};
  return JoinNames(_uiConfig.RacesConfig().Get(static_cast<int32_t>(race)), _localization);
}

// The counterpart of FormRace for classes, with the same outcome for blank, unreadable and
// unlisted values.
std::string BattlerAbilsTagResolver::FormClass(std::string_view param, bool maybe) const {
  if (maybe && IsBlank(param)) return {};
  battle_engine::Klass klass{};
  if (!battle_engine::Klasses::TryParse(param, klass)) return {};
  return JoinNames(_uiConfig.ClassesConfig().Get(static_cast<int32_t>(klass)), _localization);
}

std::string BattlerAbilsTagResolver::FormHeroes(std::string_view param, bool maybe) const {
  if (maybe && IsBlank(param)) return {};
  // The list is accepted or refused as a whole: if it does not parse, no hero is named. The names
  // keep the order of the ids.
  std::optional<std::vector<int32_t>> ids = generic::try_parse::ToIntList(param, ',');
  if (!ids) return {};
  std::string out;
  for (size_t i = 0; i < ids->size(); ++i) {
    if (i > 0) out += ", ";
    std::shared_ptr<const config::BattlerHeroEntry> entry = _battlerConfig.GetHeroEntry((*ids)[i]);
    if (entry) out += _localization.Get(entry->NameID);
  }
  return out;
}

// The effects have no config entry to ask, so their name keys are kept in this table. An effect
// added to the engine needs a line here to get its name.
std::string BattlerAbilsTagResolver::FormEffect(battle_engine::Effect effect) const {
  using battle_engine::Effect;
  struct Condition {
    Effect effect;
    std::string_view key;
  };
  static constexpr Condition kConditions[] = {
      {Effect::Poison, "BB_CONDITIONS_01_NAME"}, {Effect::Bleed, "BB_CONDITIONS_02_NAME"},
      {Effect::Blind, "BB_CONDITIONS_03_NAME"},  {Effect::Burn, "BB_CONDITIONS_04_NAME"},
      {Effect::Freeze, "BB_CONDITIONS_05_NAME"}, {Effect::Stun, "BB_CONDITIONS_06_NAME"},
      {Effect::Decay, "BB_CONDITIONS_07_NAME"},  {Effect::Sleep, "BB_CONDITIONS_08_NAME"},
      {Effect::Stasis, "BB_CONDITIONS_09_NAME"},
  };
  for (const Condition& condition : kConditions)
    if (condition.effect == effect) return _localization.Get(condition.key);
  // Unlike the other formatters this one leaves a visible mark, so an effect absent from the table
  // shows up in the text.
  return "???";
}

// Source may combine several stats, which Enumerate splits. They appear under their enum names and
// do not pass through the localization, unlike races and classes.
std::string BattlerAbilsTagResolver::FormStats(std::string_view param, bool maybe) {
  if (maybe && IsBlank(param)) return {};
  battle_engine::StatType stats{};
  if (!battle_engine::StatTypes::TryParse(param, stats)) return {};
  std::string out;
  for (battle_engine::StatType stat : battle_engine::Stats::Enumerate(stats)) {
    if (!out.empty()) out += ", ";
    out += generic::EnumToString(stat);
  }
  return out;
}

}  // namespace orvik::features::battler
