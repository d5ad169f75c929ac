// A small hero roster for the rules that the shipped tables do not exercise (combinations, heroes
// that grant active abilities, timed bonuses): the config fixtures, with heroes and abilities given
// as text when a test needs its own.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "../../config/fixtures/fixture_tables.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"

namespace orvik::core::testing {

// Rows passed by a test must follow this column order. The text ends with a line break, so the
// first row can be appended directly.
inline constexpr std::string_view HeroesHeader =
    "id;sortid;nameid;descrid;iconid;animatedavatar;backgroundid;cost;dps;abilities;type;baseelement;"
    "initialrarity;initialstars;starspackid;shardscount;sacrificepoints;showbygold;shardlootid;herolootid;"
    "ishidden;isenabled;ispremium;enemypvp;isnotforwar\n";
inline constexpr std::string_view AbilitiesHeader =
    "id;nameid;descrid;iconid;cost;effecttype;effectvalue;requiredheroes;ishidden;isenabled\n";

// Builds both configs within the constructor, so a test can use them as soon as the object exists.
// Each table is chosen on its own: custom heroes can be combined with the fixture file for
// abilities.
struct FixtureHeroes {
  // Rows after the headers above; empty text takes the config fixtures' own files.
  explicit FixtureHeroes(std::string_view heroRows = {}, std::string_view abilityRows = {},
                         std::string_view starUpgrades = {}, std::string_view blessings = {}) {
    config::testing::FixtureTables tables;
    if (heroRows.empty()) {
      tables.AddFile(config::tables::HeroesConfigTable, "heroes/heroes.csv");
    } else {
      // Given rows replace the fixture file as a whole and are not added to it, so a test must
      // list every hero it relies on.
      tables.Add(config::tables::HeroesConfigTable, std::string(HeroesHeader) + std::string(heroRows));
    }
    tables.AddFile(config::tables::HeroRarityConfigTable, "heroes/rarity.csv")
        .AddFile(config::tables::HeroStarsConfigTable, "heroes/stars.csv")
        .AddFile(config::tables::ConstantsConfigTable, "heroes/constants.csv")
        .AddFile(config::tables::ReviveConfigTable, "heroes/revive.csv");
    if (starUpgrades.empty()) {
      tables.AddFile(config::tables::HeroStarsUpgradeConfigTable, "heroes/stars_upgrade.csv");
    } else {
      // The header is added here, so callers pass data rows only, as with heroes and abilities.
      tables.Add(
          config::tables::HeroStarsUpgradeConfigTable,
          "starspackid;evolvelvl;helm;armor;weapon;boots;amulet1;amulet2\n" + std::string(starUpgrades));
    }
    if (blessings.empty()) {
      tables.AddFile(config::tables::HeroBlessingConfigTable, "heroes/blessing.csv");
    } else {
      tables.Add(config::tables::HeroBlessingConfigTable, "id;loot;bonus\n" + std::string(blessings));
    }
    config::testing::FixtureTables abilityTables;
    if (abilityRows.empty()) {
      abilityTables.AddFile(config::tables::HeroAbilitiesConfigTable, "heroes/abilities.csv");
    } else {
      abilityTables.Add(config::tables::HeroAbilitiesConfigTable,
                        std::string(AbilitiesHeader) + std::string(abilityRows));
    }
    // Set before loading, since the heroes config needs the abilities to resolve its links.
    heroes.HeroAbilitiesConfig = &abilities;
    // Both configs begin the pass before either one is configured.
    for (config::IConfigurable* config : std::initializer_list<config::IConfigurable*>{&heroes, &abilities})
      config->BeginPass();
    // Configure works in steps, so it is driven to its end here. Nothing is committed until both
    // configs have been read.
    config::testing::RunToEnd(heroes.Configure(false, tables.List()));
    config::testing::RunToEnd(abilities.Configure(false, abilityTables.List()));
    heroes.Commit();
    abilities.Commit();
    // Comes after both commits, because the links from heroes to abilities need the loaded
    // abilities in place.
    heroes.ResolveCrossDependencies();
  }

  // Keeps a pointer to the abilities member beside it, so the fixture should stay where it was
  // built: a copy would still point at the first object's abilities.
  config::HeroesConfig heroes;
  config::HeroAbilitiesConfig abilities;
};

}  // namespace orvik::core::testing
