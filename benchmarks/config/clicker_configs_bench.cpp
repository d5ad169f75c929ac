// Configuring the loot catalogue and the hero roster from tables at the scale of the game's data,
// and working out a pack's drops and opening it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "config/abilities/hero_abilities_config.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/csv/csv.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::config {
namespace {

// Builds semicolon-separated tables as text, parses them and times the config objects that read
// them. Tables owns the parsed tables and keeps a parallel list of raw pointers to them in the
// order they were added; that list is what the configs receive. Text and tables are made before
// the timed loops, so parsing is not part of any result. The loot benchmark repeats a whole Pass
// on one config, the pack benchmark runs Pass once and then only queries, and the hero benchmark
// spells the stages out because two linked configs must move through them together.
struct Tables {
  std::vector<std::unique_ptr<ConfigTable>> owned;
  ConfigTables list;

  void Add(const TableDefinition& kind, const std::string& text) {
    // A kind that brings its own factory gets the table type it makes; the others get a plain
    // ConfigTable.
    auto table = kind.make != nullptr ? kind.make(kind) : std::make_unique<ConfigTable>(kind);
    table->LoadData(generic::CsvUtils::LoadTable(text, false));
    table->Process();
    // The raw pointer must be taken before the move below, which leaves table null. The table
    // itself stays at its address when owned grows or a whole Tables is moved, so the pointers in
    // list stay valid as long as owned lives.
    list.push_back(table.get());
    owned.push_back(std::move(table));
  }
};

// Takes one config through a full pass. Configure only hands back steps, so RunToEnd has to finish
// them before Commit; the list holds bare pointers, so the Tables that owns them must outlive the
// call.
void Pass(IConfigurable& config, const ConfigTables& tables) {
  config.BeginPass();
  generic::Routine routine(config.Configure(false, tables));
  generic::RoutineExecute::RunToEnd(routine);
  config.Commit();
  config.ResolveCrossDependencies();
  config.Settle();
}

// 1000 loot items, 2000 contents, 600 packs of five contents each.
Tables LootTables() {
  std::string items = "id;type;sortid;nameid;iconid;rarityid;ishidden;isenabled\n";
  for (int id = 100; id < 1100; ++id) {
    // Id 100 gives "100;15;2;LOOT_100;icon;1;0;1", as 100 % 7 is 2 and 100 % 11 is 1.
    items += std::to_string(id) + ";15;" + std::to_string(id % 7) + ";LOOT_" + std::to_string(id) + ";icon;" +
             std::to_string(id % 11) + ";0;1\n";
  }
  std::string contents = "id;value;ishidden;isenabled\n";
  for (int id = 1; id <= 2000; ++id) {
    // Id 1 gives "1;101:(1-2);0;1". The item id stays within 100 to 1099, the ids written above,
    // and the upper bound runs from 1 to 9, so it never falls below the lower one.
    contents += std::to_string(id) + ";" + std::to_string(100 + id % 1000) + ":(1-" +
                std::to_string(id % 9 + 1) + ");0;1\n";
  }
  std::string packs = "id;contents;ishidden;isenabled\n";
  for (int id = 1; id <= 600; ++id) {
    packs += std::to_string(id) + ";";
    // Pack 1 becomes "6:1,7:2,8:3,9:4,10:5". The remainder wraps the ids at 2000, so pack 400
    // starts again at content 1 and every pack names contents that exist.
    for (int k = 0; k < 5; ++k)
      packs += (k ? "," : "") + std::to_string((id * 5 + k) % 2000 + 1) + ":" + std::to_string(k + 1);
    packs += ";0;1\n";
  }
  Tables tables;
  tables.Add(tables::LootConfigTable, items);
  // Id 1100 follows the last loot item, 1099, so the two tables share no id.
  tables.Add(tables::ChestConfigTable, "id;type;content;isenabled\n1100;21;L:100:5,3:2;1\n");
  // A header with no rows: the table is present in the list but adds no entries.
  tables.Add(tables::SiegeBossSummonConfigTable, "id;type;isenabled\n");
  tables.Add(tables::InappTicketsTable, "id;type;isenabled\n");
  tables.Add(tables::LootContentConfigTable, contents);
  tables.Add(tables::LootPacksConfigTable, packs);
  tables.Add(tables::BankPacksConfigTable, "id;contents;ishidden;isenabled\n");
  return tables;
}

void BM_ConfigureLoot(benchmark::State& state) {
  const Tables tables = LootTables();
  LootConfig config;
  // The same config object is reused, so each pass after the first runs over one that has already
  // been settled.
  for (auto _ : state) Pass(config, tables.list);
}
BENCHMARK(BM_ConfigureLoot)->Unit(benchmark::kMillisecond);

void BM_PackDropsAndOpening(benchmark::State& state) {
  const Tables tables = LootTables();
  LootConfig config;
  Pass(config, tables.list);
  // The fixed seed repeats the same sequence of draws from one run to the next. The generator is
  // not reseeded in the loop, so successive openings continue that sequence.
  generic::Random random(7);
  const PackFormats pack = PackFormats::FixedPacks(std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {4, 1}});
  for (auto _ : state) {
    benchmark::DoNotOptimize(LootConfigExtensions::PackChanceInfo(config, pack, true));
    benchmark::DoNotOptimize(LootConfigExtensions::OpenPack(config, pack, random));
  }
}
BENCHMARK(BM_PackDropsAndOpening)->Unit(benchmark::kMicrosecond);

// 200 heroes of ten abilities each, resolved into their entries.
void BM_ConfigureHeroes(benchmark::State& state) {
  std::string heroes =
      "id;sortid;nameid;cost;dps;abilities;type;baseelement;starspackid;isenabled;ishidden\n";
  std::string abilities = "id;nameid;cost;effecttype;effectvalue;requiredheroes;ishidden;isenabled\n";
  for (int id = 1; id <= 200; ++id) {
    std::string cell;
    for (int k = 0; k < 10; ++k) {
      // Hero 1 gets abilities 10 to 19 and hero 2 gets 20 to 29, so no ability id is used twice.
      // The cell for hero 1 starts "1:10,26:11" and ends "226:19".
      const int ability = id * 10 + k;
      cell += (k ? "," : "") + std::to_string(k * 25 + 1) + ":" + std::to_string(ability);
      abilities += std::to_string(ability) + ";AB;1e3;" + std::to_string(k % 2 ? 1 : 9) + ";1.5;;0;1\n";
    }
    // The last two fields are isenabled and then ishidden, the reverse of the abilities table,
    // hence "1;0" here and "0;1" there.
    heroes += std::to_string(id) + ";" + std::to_string(id) + ";HERO;1e6;1e3;" + cell + ";1;1;7;1;0\n";
  }
  Tables heroTables;
  heroTables.Add(tables::HeroesConfigTable, heroes);
  heroTables.Add(tables::HeroRarityConfigTable, "id;nameid\n0;R\n1;R\n");
  heroTables.Add(tables::HeroStarsConfigTable, "id;dps;sacrificepoints\n0;1;0\n");
  // Pack 7 is the starspackid written in every hero row above.
  heroTables.Add(tables::HeroStarsUpgradeConfigTable, "starspackid;evolvelvl\n7;1\n");
  heroTables.Add(tables::ReviveConfigTable, "hours;cost\n1;1\n");
  heroTables.Add(tables::HeroBlessingConfigTable, "id;loot;bonus\n1;L:1:1;0.1\n");
  heroTables.Add(tables::ConstantsConfigTable, "key;value\nvalor_max;10\n");
  Tables abilityTables;
  abilityTables.Add(tables::HeroAbilitiesConfigTable, abilities);
  HeroesConfig roster;
  HeroAbilitiesConfig links;
  roster.HeroAbilitiesConfig = &links;
  for (auto _ : state) {
    // Both configs begin before either is configured, and both are committed before the roster
    // resolves its cross dependencies, so the abilities it links to are already in place. Calling
    // Pass on each in turn would resolve the roster before the abilities were committed.
    for (IConfigurable* config : std::initializer_list<IConfigurable*>{&roster, &links}) config->BeginPass();
    generic::Routine heroesRun(roster.Configure(false, heroTables.list));
    generic::RoutineExecute::RunToEnd(heroesRun);
    generic::Routine abilitiesRun(links.Configure(false, abilityTables.list));
    generic::RoutineExecute::RunToEnd(abilitiesRun);
    roster.Commit();
    links.Commit();
    roster.ResolveCrossDependencies();
    roster.Settle();
    links.Settle();
  }
}
BENCHMARK(BM_ConfigureHeroes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::config
