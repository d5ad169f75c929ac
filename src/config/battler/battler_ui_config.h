// The card battler's presentation config: the classes, races, rarity and star multipliers and the
// locale tags that card screens and statistic scaling read, handed out whole.
#pragma once

#include <memory>

#include "config/battler/battler_trait_tables.h"
#include "config/definitions/processed_tables.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IBattlerUIConfig {
 public:
  virtual ~IBattlerUIConfig() = default;
  virtual const BattlerHeroClasses& ClassesConfig() const = 0;
  virtual const BattlerHeroRaces& RacesConfig() const = 0;
  virtual const BattlerHeroRarities& RarityConfig() const = 0;
  virtual const BattlerHeroStarsLevels& StarsConfig() const = 0;
  virtual const LocaleTags& LocaleTagsConfig() const = 0;
};

namespace battler_ui_detail {
// The tables' own look-ups, shared with them so that they outlive the tables.
struct Data {
  std::shared_ptr<const BattlerHeroClasses> classes = std::make_shared<const BattlerHeroClasses>();
  std::shared_ptr<const BattlerHeroRaces> races = std::make_shared<const BattlerHeroRaces>();
  std::shared_ptr<const BattlerHeroRarities> rarities = std::make_shared<const BattlerHeroRarities>();
  std::shared_ptr<const BattlerHeroStarsLevels> stars = std::make_shared<const BattlerHeroStarsLevels>();
  std::shared_ptr<const LocaleTags> localeTags = std::make_shared<const LocaleTags>();
};
}  // namespace battler_ui_detail

class BattlerUIConfig final : public StagedConfigurable<battler_ui_detail::Data>, public IBattlerUIConfig {
 public:
  // Fails when any of the five tables is missing.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  const BattlerHeroClasses& ClassesConfig() const override { return *Live().classes; }
  const BattlerHeroRaces& RacesConfig() const override { return *Live().races; }
  const BattlerHeroRarities& RarityConfig() const override { return *Live().rarities; }
  const BattlerHeroStarsLevels& StarsConfig() const override { return *Live().stars; }
  const LocaleTags& LocaleTagsConfig() const override { return *Live().localeTags; }
};

}  // namespace orvik::config
