// Fills the placeholders of a battle ability's description with readable values: percentages, race
// and class names, hero names and condition names.
#pragma once

#include <string>
#include <string_view>

#include "battle_engine/enums.h"

namespace orvik::config {
class IBattlerUIConfig;
class IHeroesConfig;
class IBattlerConfig;
struct BattlerHeroAbilEntry;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}

namespace orvik::features::battler {

class BattlerAbilsTagResolver {
 public:
  BattlerAbilsTagResolver(const config::IBattlerUIConfig& uiConfig, const config::IHeroesConfig& heroesConfig,
                          const config::IBattlerConfig& battlerConfig,
                          const localization::ILocalization& localization);

  // The localised description with every tag whose literal the tags table names replaced.
  std::string FormDescription(const config::BattlerHeroAbilEntry& ability) const;

  // The parameter forms; each gives empty text when it cannot make a value. `maybe` lets a blank
  // parameter stand for nothing.
  // Mode 0: p x 100; mode 1: 100 - p x 100; mode 2: |100 - p x 100|; two decimals, half to even.
  static std::string FormDouble(std::string_view param, bool maybe, int mode);
  std::string FormRace(std::string_view param, bool maybe) const;
  std::string FormClass(std::string_view param, bool maybe) const;
  // Comma-separated card ids to their names.
  std::string FormHeroes(std::string_view param, bool maybe) const;
  // The name of a battle condition; "???" for any other value.
  std::string FormEffect(battle_engine::Effect effect) const;
  // The stat names of a stat set.
  static std::string FormStats(std::string_view param, bool maybe);

  // The values of the abilities whose tags follow rules of their own; a tag they do not name is empty.
  std::string FormAtkForkBonusAbility(const config::BattlerHeroAbilEntry& ability, int tag) const;
  std::string FormBuffAddStatsSelfAbility(const config::BattlerHeroAbilEntry& ability, int tag) const;
  std::string FormStealAbility(const config::BattlerHeroAbilEntry& ability, int tag) const;
  std::string FormMParamAbility(const config::BattlerHeroAbilEntry& ability, int tag) const;

 private:
  std::string GeneralValue(const config::BattlerHeroAbilEntry& ability, int tag) const;

  const config::IBattlerUIConfig& _uiConfig;
  const config::IBattlerConfig& _battlerConfig;
  const localization::ILocalization& _localization;
};

}  // namespace orvik::features::battler
