// The hero tables, the level tables, monsters, elements, constants, daily bonuses and daily bosses.
#include <set>

#include "config/definitions/definition_helpers.h"
#include "config/definitions/processed_tables.h"
#include "config/enumerations/enumerations.h"
#include "config/tables/table_validator.h"

namespace orvik::config::tables {
namespace {

// enemypvp is the one flag here whose rule also admits an empty cell; the other flags must be
// filled in. cost and dps take the big-number rule, not an integer one. starspackid is an integer
// array, whereas a row of the stars-upgrade table below names a single pack.
const ColumnRule kHeroes[] = {{"id", c::UniquePositiveInt},
                              {"sortid", c::Int},
                              {"nameid", c::String},
                              {"descrid", c::String},
                              {"iconid", c::String},
                              {"animatedavatar", c::Unchecked},
                              {"backgroundid", c::String},
                              {"cost", c::Quad},
                              {"dps", c::Quad},
                              {"abilities", c::Abilities},
                              {"type", c::EnumFromInt<HeroType>},
                              {"baseelement", c::Int},
                              {"initialrarity", c::Int},
                              {"initialstars", c::Int},
                              {"starspackid", c::IntArray},
                              {"shardscount", c::Int},
                              {"sacrificepoints", c::Float},
                              {"showbygold", c::BinaryInt},
                              {"shardlootid", c::UniqueWhenNotZero},
                              {"herolootid", c::UniqueWhenNotZero},
                              {"ishidden", c::BinaryInt},
                              {"isenabled", c::BinaryInt},
                              {"ispremium", c::BinaryInt},
                              {"enemypvp", c::BinaryIntOrEmpty},
                              {"isnotforwar", c::BinaryInt}};

// effectvalue and requiredheroes have rules of their own, since neither is a plain number or text.
// cost is a double here, whereas a hero's own cost takes the big-number rule.
const ColumnRule kHeroAbilities[] = {{"id", c::Int},
                                     {"nameid", c::String},
                                     {"descrid", c::String},
                                     {"iconid", c::String},
                                     {"cost", c::Double},
                                     {"effecttype", c::EnumFromInt<HeroAbilityType>},
                                     {"effectvalue", c::HeroAbilityEffectValue},
                                     {"requiredheroes", c::RequiredHeroes},
                                     {"ishidden", c::BinaryInt},
                                     {"isenabled", c::BinaryInt}};

// cost has the Long rule while the other whole numbers have Int, so it may go beyond the 32-bit
// range. sacrificepoints is a float, as in the hero table.
const ColumnRule kHeroRarity[] = {
    {"id", c::Int},          {"nameid", c::String},         {"maxherolevel", c::Int},
    {"maxgildrank", c::Int}, {"currency", c::Int},          {"cost", c::Long},
    {"dpsbonus", c::Double}, {"sacrificepoints", c::Float}, {"frameid", c::Int}};

// Here sacrificepoints takes the integer rule, unlike the hero and rarity tables. A value such as
// 2.5 suits those two but not this one.
const ColumnRule kHeroStars[] = {{"id", c::Int}, {"dps", c::Double}, {"sacrificepoints", c::Int}};

// One row holds the six equipment columns for a pair of starspackid and evolvelvl. Neither of the
// two has a uniqueness rule, so the same pack can appear on several rows with different levels.
const ColumnRule kHeroStarsUpgrade[] = {{"starspackid", c::Int}, {"evolvelvl", c::Int}, {"helm", c::Int},
                                        {"armor", c::Int},       {"weapon", c::Int},    {"boots", c::Int},
                                        {"amulet1", c::Int},     {"amulet2", c::Int}};

// These rules are meant for the rows that FirstCellIsZero lets through; a row whose id is 0 is
// passed over by the definition's skipRow.
const ColumnRule kHeroBlessing[] = {{"id", c::Int}, {"loot", c::DistinctLootList}, {"bonus", c::Double}};

const ColumnRule kRevive[] = {{"hours", c::Int}, {"cost", c::Int}};

// Matched by place, not by name: the first entry checks the first cell, the second the next, and
// so on. Swapping two entries changes which cell gets which check. The first cell has the
// uniqueness rule.
const CellCheck kInfinityGem[] = {c::UniqueInt, c::Int, c::String, c::String, c::String};

// Picks the rows to pass over. A first cell of "0" gives true and "7" gives false. Text that is no
// number parses to an empty optional, which does not equal 0, so the row is kept and its bad id
// can still be refused by the column checks. An empty row is also kept; testing for it first is
// what allows front() to be called.
bool FirstCellIsZero(const ConfigTable& table, int row) {
  const CsvRow& cells = table.Rows()[static_cast<size_t>(row)];
  return !cells.empty() && generic::try_parse::ToInt(cells.front()) == 0;
}

// The cells are left unchecked here because ValidateConstants, set on the same definition, tests
// them itself. The names still matter as the declared columns of the table.
const ColumnRule kConstants[] = {{"key", c::Unchecked}, {"value", c::Unchecked}};

// Checks the header, then each row from the top, and stops at the first failure by throwing. It
// never returns false: true means that the whole table passed. Failures of the table as a whole
// carry -1 for row and column, the others the place of the cell. A row that is too short is
// reported at its first absent column: with two header names and one cell, that is column 1. A
// table with a good header and no rows passes.
bool ValidateConstants(const ConfigTable& table) {
  // This has to come first, as both the place of the key and the width demanded of each row are
  // taken from the header afterwards.
  if (!ConfigValidationExtensions::Validate(table.Header(), table.ValidHeader())) {
    throw ConfigValidationException(&table, -1, -1, "Invalid header");
  }
  const auto header = table.Header();
  // Looks up the file's first column name in the declared header. With key and value declared in
  // that order, a file that begins with key gives 0. The loop below allows for a negative index,
  // in which case no cell is treated as a key.
  const int key = ConfigValidationExtensions::TakeIndex(table.ValidHeader(), header.empty() ? "" : header[0]);
  // Declared outside the loop so that a key is compared with those of the earlier rows and not
  // just within its own. Moving it inside would let repeated keys through.
  std::unordered_set<std::string> keys;
  for (int r = 0; r < table.RowsCount(); ++r) {
    const CsvRow& cells = table.Rows()[static_cast<size_t>(r)];
    // A key that starts with "#" marks the row as a remark. It is left before the width and blank
    // tests, so a remark may consist of a single cell, and its text never enters the set of keys.
    // The bounds are tested before the cell is read because the width of the row is not yet known
    // to be enough.
    if (key >= 0 && static_cast<size_t>(key) < cells.size() &&
        cells[static_cast<size_t>(key)].starts_with("#")) {
      continue;
    }
    // A row must hold both its key and its value.
    if (cells.size() < header.size())
      throw ConfigValidationException(&table, r, static_cast<int>(cells.size()));
    // Runs over the cells of the row and not over the header, so surplus cells are tested as well.
    // With two header names, a row of "a", "1" and a blank third cell is refused at column 2.
    for (size_t column = 0; column < cells.size(); ++column) {
      // No cell may be blank, and the key must also be new. The blank test stands first, so a
      // blank key is refused without being put to the uniqueness check. Values are free to repeat:
      // for their column the middle test is already true and the set is not consulted.
      const bool passes = !cell_text::IsBlank(cells[column]) &&
                          (static_cast<int>(column) != key || ValidateUniqueID(cells[column], keys));
      if (!passes) throw ConfigValidationException(&table, r, static_cast<int>(column));
    }
  }
  return true;
}

// These are the columns with fixed names; the rule for further columns is given as otherColumns in
// the definition.
const ColumnRule kDpsModifiers[] = {
    {"starting_level", c::PositiveInt}, {"level_mult", c::PositiveInt}, {"dps_mult", c::PositiveInt}};

// The id is tied to the Element enumeration, so a row for a new element needs a matching member
// there first. The weakelement of the monsters below is checked against the same enumeration.
const ColumnRule kElements[] = {
    {"id", c::EnumFromInt<Element>}, {"nameid", c::String},         {"convertsclickdamage", c::BinaryInt},
    {"convertsdps", c::BinaryInt},   {"conversionratio", c::Float}, {"ishidden", c::BinaryInt},
    {"isenabled", c::BinaryInt}};

// nameid is left open and blockid may be empty. level and isenabled must keep rules that guarantee
// integers, because LevelsDefined reads both with GetInt after the cell checks.
const ColumnRule kLevels[] = {
    {"level", c::Int},          {"nameid", c::Unchecked},   {"setting", c::Int},   {"blockid", c::IntOrEmpty},
    {"mobs", c::IntArray},      {"bosses", c::Int},         {"primalmob", c::Int}, {"chest", c::Int},
    {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};

// Serves both as the least number of rows and as the last level that must be enabled. The error
// text in LevelsDefined spells the number out, so it has to be changed along with this constant.
constexpr int kDefinedLevels = 100;

// A quick test of size that looks at no cell: 99 rows fail with "need 100, but was 99". Disabled
// and repeated levels count as rows too, so passing here does not yet mean that the levels are
// complete; LevelsDefined settles that.
void LevelsCount(const ConfigTable& table) {
  if (table.RowsCount() < kDefinedLevels) {
    throw ConfigValidationException(&table, -1, -1,
                                    "Invalid levels count - need " + std::to_string(kDefinedLevels) +
                                        ", but was " + std::to_string(table.RowsCount()));
  }
}

// Demands that each level from 1 to 100 has an enabled row. Rows may come in any order, a level
// may be repeated, and levels outside that range are neither needed nor refused. A level that is
// present but disabled counts as absent.
void LevelsDefined(const ConfigTable& table) {
  // Both columns are found by name in the file's own header, so moving them within the file does
  // not affect this step.
  const int enabledColumn = ConfigValidationExtensions::TakeIndex(table.Header(), "isenabled");
  const int levelColumn = ConfigValidationExtensions::TakeIndex(table.Header(), "level");
  // A set makes repeated levels collapse into one, so duplicates cannot make up for a gap.
  std::set<int32_t> enabled;
  for (int r = 0; r < table.RowsCount(); ++r) {
    // Every row has been cell-checked by now, so both read as integers.
    if (table.GetInt(r, enabledColumn) == 1) enabled.insert(table.GetInt(r, levelColumn));
  }
  // Stops at the first gap. If levels 1 to 60 and 62 to 101 are enabled, there are 100 rows and
  // LevelsCount is satisfied, but 61 is not in the set and the table is refused. The gap belongs
  // to no row, hence -1 for both places.
  for (int level = 1; level <= kDefinedLevels; ++level) {
    if (!enabled.contains(level)) throw ConfigValidationException(&table, -1, -1, "Need 100 defined levels!");
  }
}

const ColumnRule kLevelPacks[] = {
    {"id", c::Int},        {"nameid", c::String},      {"descrid", c::String},
    {"iconid", c::String}, {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};
// This list and the two after it belong to definitions that ask for no header check and do not
// expose the header.
const ColumnRule kLevelsForts[] = {
    {"id", c::Int}, {"iconid", c::String}, {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};
const ColumnRule kLevelsInfo[] = {
    {"id", c::Int},    {"nameid", c::String},      {"descrid", c::String},     {"iconid", c::String},
    {"level", c::Int}, {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};
const ColumnRule kLevelsAltar[] = {{"id", c::Int},
                                   {"level", c::Int},
                                   {"recyclelevel", c::Int},
                                   {"ishidden", c::BinaryInt},
                                   {"isenabled", c::BinaryInt}};
const ColumnRule kLevelLoot[] = {
    {"setting", c::Int}, {"lvl_min", c::Int}, {"lvl_max", c::Int}, {"isenabled", c::BinaryInt}};
// pack_id takes a loot list in spite of its singular name, and lvl_id has a rule of its own
// instead of the plain integer one used for levels elsewhere.
const ColumnRule kLevelRewards[] = {
    {"lvl_id", c::LevelStep50}, {"pack_id", c::LootList}, {"isenabled", c::BinaryInt}};

// weakelement must belong to the Element enumeration, whereas the baseelement of a hero is checked
// just as an integer.
const ColumnRule kMobs[] = {{"id", c::Int},
                            {"nameid", c::String},
                            {"modelid", c::String},
                            {"normalbasescale", c::Float},
                            {"bossbasescale", c::Float},
                            {"levelstep", c::Int},
                            {"scalefactor", c::Float},
                            {"maxscalefactor", c::Float},
                            {"weakelement", c::EnumFromInt<Element>},
                            {"armor", c::Int},
                            {"ishidden", c::BinaryInt},
                            {"isenabled", c::BinaryInt}};

// Matched by place, like the infinity gem cells. The second cell uses c::Enum and not the
// c::EnumFromInt that other tables use for enumerations stored as numbers.
const CellCheck kLocaleTags[] = {c::String, c::Enum<LocaleTag>};

// frameid is text here, although the column of the same name in the rarity table is an integer.
// packid must be positive, so a row cannot use a negative number to say that it has no pack.
const ColumnRule kDailyBonusesRewards[] = {{"id", c::Int},
                                           {"nameid", c::String},
                                           {"descrid", c::String},
                                           {"iconid", c::String},
                                           {"frameid", c::String},
                                           {"framecolor", c::Int},
                                           {"packid", c::PositiveInt},
                                           {"islocked", c::BinaryInt},
                                           {"ishidden", c::BinaryInt},
                                           {"isenabled", c::BinaryInt}};

// hp takes the big-number rule, as a hero's cost and dps do, while armor and power must fit an
// integer.
const ColumnRule kDailyBosses[] = {{"id", c::Int},
                                   {"settingid", c::Int},
                                   {"bossid", c::Int},
                                   {"iconid", c::String},
                                   {"hp", c::Quad},
                                   {"armor", c::Int},
                                   {"power", c::Int},
                                   {"ishidden", c::BinaryInt},
                                   {"isenabled", c::BinaryInt}};

}  // namespace

// Does not ask for a header check, although its columns are listed by name. The failure form is
// ThrowWithText, as for hero abilities and monsters.
const TableDefinition HeroesConfigTable{.name = "HeroesConfigTable",
                                        .files = "heroes.heroes.csv",
                                        .columns = kHeroes,
                                        .header = HeaderCheck::None,
                                        .failure = FailureForm::ThrowWithText};
const TableDefinition HeroAbilitiesConfigTable{.name = "HeroAbilitiesConfigTable",
                                               .files = "heroes.abilities.csv",
                                               .columns = kHeroAbilities,
                                               .failure = FailureForm::ThrowWithText};
const TableDefinition HeroRarityConfigTable{
    .name = "HeroRarityConfigTable", .files = "heroes.rarity.csv", .columns = kHeroRarity};
const TableDefinition HeroStarsConfigTable{
    .name = "HeroStarsConfigTable", .files = "heroes.stars.csv", .columns = kHeroStars};
const TableDefinition HeroStarsUpgradeConfigTable{
    .name = "HeroStarsUpgradeConfigTable", .files = "heroes.stars_upgrade.csv", .columns = kHeroStarsUpgrade};
// Though kept with the hero tables, its file belongs to the same bb_battler_heroes group as the
// class and race files. skipRow takes a function of the table and the row index, so it can look at
// the whole row.
const TableDefinition HeroBlessingConfigTable{.name = "HeroBlessingConfigTable",
                                              .files = "bb_battler_heroes.blessing.csv",
                                              .columns = kHeroBlessing,
                                              .skipRow = FirstCellIsZero};
const TableDefinition ReviveConfigTable{
    .name = "ReviveConfigTable", .files = "death.revive.csv", .columns = kRevive};
// Uses positions instead of columns, since its cells are known by their order alone. It therefore
// also goes without a header check.
const TypedTableDefinition<::orvik::config::InfinityGemConfigTable> InfinityGemConfigTable{
    {.name = "InfinityGemConfigTable",
     .files = "infinity_gem.main.csv",
     .header = HeaderCheck::None,
     .failure = FailureForm::Report,
     .positions = kInfinityGem,
     .make = Make<::orvik::config::InfinityGemConfigTable>}};

// Three files feed this one table, and ValidateConstants works on the table's rows without asking
// which file a row came from.
const TypedTableDefinition<::orvik::config::ConstantsConfigTable> ConstantsConfigTable{
    {.name = "ConstantsConfigTable",
     .files = "constants.constants.csv|constants.global.csv|constants.pvp.csv",
     .softMerge = true,
     .columns = kConstants,
     .validate = ValidateConstants,
     .make = Make<::orvik::config::ConstantsConfigTable>}};
// The file may carry more columns than the three named ones; otherColumns puts them under the same
// positive-integer rule, so adding such a column needs no change here.
const TypedTableDefinition<::orvik::config::DpsModifiersConfigTable> DpsModifiersConfigTable{
    {.name = "DpsModifiersConfigTable",
     .files = "constants.dps_mult.csv",
     .columns = kDpsModifiers,
     .otherColumns = c::PositiveInt,
     .make = Make<::orvik::config::DpsModifiersConfigTable>}};
const TableDefinition ElementsConfigTable{
    .name = "ElementsConfigTable", .files = "elements.elements.csv", .columns = kElements};
// The two hooks depend on their order: LevelsCount needs nothing but the number of rows and can
// run in prepare, while LevelsDefined reads cells as integers and must stay in finish, after the
// cell checks.
const TableDefinition LevelsConfigTable{.name = "LevelsConfigTable",
                                        .files = "levels.levels.csv",
                                        .columns = kLevels,
                                        .prepare = LevelsCount,
                                        .finish = LevelsDefined};
const TableDefinition LevelPacksConfigTable{
    .name = "LevelPacksConfigTable", .files = "levels.packs.csv", .columns = kLevelPacks};
// exposeHeader and the header check are both switched off here and in the next two definitions;
// the level packs above leave both at their defaults.
const TableDefinition LevelsFortsConfigTable{.name = "LevelsFortsConfigTable",
                                             .files = "levels.forts.csv",
                                             .columns = kLevelsForts,
                                             .exposeHeader = false,
                                             .header = HeaderCheck::None};
const TableDefinition LevelsInfoConfigTable{.name = "LevelsInfoConfigTable",
                                            .files = "levels.info.csv",
                                            .columns = kLevelsInfo,
                                            .exposeHeader = false,
                                            .header = HeaderCheck::None};
const TableDefinition LevelsAltarConfigTable{.name = "LevelsAltarConfigTable",
                                             .files = "levels.altar.csv",
                                             .columns = kLevelsAltar,
                                             .exposeHeader = false,
                                             .header = HeaderCheck::None};
// Level loot and level rewards ask for HeaderCheck::Presence, a different mode from the default
// used by the level table itself.
const TableDefinition LevelLootConfigTable{.name = "LevelLootConfigTable",
                                           .files = "level_rewards.level_loot.csv",
                                           .columns = kLevelLoot,
                                           .header = HeaderCheck::Presence};
const TableDefinition LevelRewardsConfigTable{.name = "LevelRewardsConfigTable",
                                              .files = "level_rewards.level_rewards.csv",
                                              .columns = kLevelRewards,
                                              .header = HeaderCheck::Presence};
const TableDefinition MobsConfigTable{.name = "MobsConfigTable",
                                      .files = "mobs.mobs.csv",
                                      .columns = kMobs,
                                      .failure = FailureForm::ThrowWithText};
// The checks are given by position, so the order of kLocaleTags has to follow the order of the
// cells in the file.
const TypedTableDefinition<::orvik::config::LocaleTagsConfigTable> LocaleTagsConfigTable{
    {.name = "LocaleTagsConfigTable",
     .files = "locale_tags.tags.csv",
     .header = HeaderCheck::None,
     .failure = FailureForm::Report,
     .positions = kLocaleTags,
     .make = Make<::orvik::config::LocaleTagsConfigTable>}};
const TableDefinition DailyBonusesRewardsConfigTable{.name = "DailyBonusesRewardsConfigTable",
                                                     .files = "dailyBonuses.rewards.csv",
                                                     .columns = kDailyBonusesRewards};
const TableDefinition DailyBossesConfigTable{
    .name = "DailyBossesConfigTable", .files = "dailyBosses.events.csv", .columns = kDailyBosses};

}  // namespace orvik::config::tables
