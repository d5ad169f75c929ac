// What the PvP modes and the profile editor read besides the PvP items: the tuning constants, the
// generated opponents' names and flags, the flags shown for countries, and the player icons and
// default nicknames.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "config/pvp/pvp_item_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class ConstantsConfigTable;

// A default nickname: (name, language or empty, icon id or empty).
using NickName = std::tuple<std::string, std::string, std::string>;

class IPVPConfig {
 public:
  virtual ~IPVPConfig() = default;
  virtual float EncounterProbability() const = 0;
  virtual const std::string& ObstacleModelID() const = 0;
  virtual float StartingDelay() const = 0;
  virtual int32_t MinPVPLevel() const = 0;
  virtual float Timer() const = 0;
  virtual float HPByLevelFactor() const = 0;
  virtual float HPByDamageFactorMin() const = 0;
  virtual float HPByDamageFactorMax() const = 0;
  virtual float HPByDamageFactorBattlesToWin() const = 0;
  virtual int32_t HPByLevelWeight() const = 0;
  virtual int32_t HPByDamageWeight() const = 0;
  virtual float ModifiedCritChance() const = 0;
  virtual float PVPAbilityProcChance() const = 0;
  virtual float PVPAbilityDuration() const = 0;
  virtual float PVPRegenProcValue() const = 0;
  virtual float PVPArmorProcValue() const = 0;
  virtual float PVPDodgeProcValue() const = 0;
  virtual int32_t ArenaHPByLevelWeight() const = 0;
  virtual int32_t ArenaHPByDamageWeight() const = 0;
  virtual int32_t ArenaBaseSettingID() const = 0;
  virtual bool RandomPvpEnabled() const = 0;

  // Opponent name to its flag group and level.
  virtual const std::map<std::string, std::pair<std::string, int32_t>>& Names() const = 0;
  // Flag group to its flags, in cell order.
  virtual const std::map<std::string, std::vector<std::string>>& Flags() const = 0;
  // Upper-case country code to the flag it shows.
  virtual const std::map<std::string, std::string>& CountryCodesToFlags() const = 0;
  virtual const std::set<std::string>& AllFlags() const = 0;
  // Player country to the flag groups excluded for it.
  virtual const std::map<std::string, std::vector<std::string>>& DisabledCountries() const = 0;
  // Player country to its weighted rules: flag group to weight.
  virtual const std::map<std::string, std::map<std::string, int32_t>>& EnabledCountries() const = 0;
  virtual const std::map<std::string, PlayerIconEntry>& NickIcons() const = 0;
  virtual const std::set<NickName>& NickNames() const = 0;

  // The flag of the locale's country part ("en_US", "pt-BR"); the default flag without one.
  virtual std::string LocaleToFlag(std::string_view locale) const = 0;
  // The flag of the upper-cased country code, or the default flag.
  virtual std::string LanguageToFlag(std::string_view language) const = 0;
  // The icon's sprite name; with `force`, an unknown id may also name a sprite directly.
  virtual std::string GetIcon(std::string_view iconId, bool force) const = 0;
  virtual std::string GetAnimatedAvatar(std::string_view iconId) const = 0;
};

namespace pvp_detail {
struct Data {
  float encounterProbability = 0;
  std::string obstacleModelId;
  float startingDelay = 0;
  int32_t minPvpLevel = 0;
  float timer = 0;
  float hpByLevelFactor = 0;
  float hpByDamageFactorMin = 0;
  float hpByDamageFactorMax = 0;
  float hpByDamageFactorBattlesToWin = 0;
  int32_t hpByLevelWeight = 0;
  int32_t hpByDamageWeight = 0;
  float modifiedCritChance = 0;
  float abilityProcChance = 0;
  float abilityDuration = 0;
  float regenProcValue = 0;
  float armorProcValue = 0;
  float dodgeProcValue = 0;
  int32_t arenaHpByLevelWeight = 0;
  int32_t arenaHpByDamageWeight = 0;
  int32_t arenaBaseSettingId = 0;
  bool randomPvpEnabled = false;

  std::map<std::string, std::pair<std::string, int32_t>> names;
  std::map<std::string, std::vector<std::string>> flags;
  std::set<std::string> allFlags;
  std::map<std::string, std::string> countryCodesToFlags;
  std::map<std::string, std::vector<std::string>> disabledCountries;
  std::map<std::string, std::map<std::string, int32_t>> enabledCountries;
  std::map<std::string, PlayerIconEntry> nickIcons;
  // The icons in table order, for finding one by its sprite name.
  std::vector<PlayerIconEntry> iconsInOrder;
  std::set<NickName> nickNames;
};
}  // namespace pvp_detail

class PVPConfig final : public StagedConfigurable<pvp_detail::Data>, public IPVPConfig {
 public:
  // The flag of an unknown country.
  static constexpr const char* DefaultFlag = "WOR";

  // Fails on a missing table, a level, weight or constant that does not parse, a repeated flag group
  // or a repeated rule within one country's cell. A missing constant reads as 0.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  // The constant under `key`, or 0 when the table has no such key.
  static float ParseFloat(const ConstantsConfigTable& table, std::string_view key);
  static int32_t ParseInt(const ConstantsConfigTable& table, std::string_view key);

  float EncounterProbability() const override { return Live().encounterProbability; }
  const std::string& ObstacleModelID() const override { return Live().obstacleModelId; }
  float StartingDelay() const override { return Live().startingDelay; }
  int32_t MinPVPLevel() const override { return Live().minPvpLevel; }
  float Timer() const override { return Live().timer; }
  float HPByLevelFactor() const override { return Live().hpByLevelFactor; }
  float HPByDamageFactorMin() const override { return Live().hpByDamageFactorMin; }
  float HPByDamageFactorMax() const override { return Live().hpByDamageFactorMax; }
  float HPByDamageFactorBattlesToWin() const override { return Live().hpByDamageFactorBattlesToWin; }
  int32_t HPByLevelWeight() const override { return Live().hpByLevelWeight; }
  int32_t HPByDamageWeight() const override { return Live().hpByDamageWeight; }
  float ModifiedCritChance() const override { return Live().modifiedCritChance; }
  float PVPAbilityProcChance() const override { return Live().abilityProcChance; }
  float PVPAbilityDuration() const override { return Live().abilityDuration; }
  float PVPRegenProcValue() const override { return Live().regenProcValue; }
  float PVPArmorProcValue() const override { return Live().armorProcValue; }
  float PVPDodgeProcValue() const override { return Live().dodgeProcValue; }
  int32_t ArenaHPByLevelWeight() const override { return Live().arenaHpByLevelWeight; }
  int32_t ArenaHPByDamageWeight() const override { return Live().arenaHpByDamageWeight; }
  int32_t ArenaBaseSettingID() const override { return Live().arenaBaseSettingId; }
  bool RandomPvpEnabled() const override { return Live().randomPvpEnabled; }

  const std::map<std::string, std::pair<std::string, int32_t>>& Names() const override {
    return Live().names;
  }
  const std::map<std::string, std::vector<std::string>>& Flags() const override { return Live().flags; }
  const std::map<std::string, std::string>& CountryCodesToFlags() const override {
    return Live().countryCodesToFlags;
  }
  const std::set<std::string>& AllFlags() const override { return Live().allFlags; }
  const std::map<std::string, std::vector<std::string>>& DisabledCountries() const override {
    return Live().disabledCountries;
  }
  const std::map<std::string, std::map<std::string, int32_t>>& EnabledCountries() const override {
    return Live().enabledCountries;
  }
  const std::map<std::string, PlayerIconEntry>& NickIcons() const override { return Live().nickIcons; }
  const std::set<NickName>& NickNames() const override { return Live().nickNames; }

  std::string LocaleToFlag(std::string_view locale) const override;
  std::string LanguageToFlag(std::string_view language) const override;
  std::string GetIcon(std::string_view iconId, bool force) const override;
  std::string GetAnimatedAvatar(std::string_view iconId) const override;
};

}  // namespace orvik::config
