// The card battler's tables (cards, abilities, rarity and stars, leagues, weeks, chests, runes,
// talents, bonus groups), the boss siege and labyrinth tables and the autochess tables.
#include <unordered_set>

#include "battle_engine/enums.h"
#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"
#include "config/battler/battler_trait_tables.h"
#include "config/definitions/definition_helpers.h"
#include "config/tables/cell_text.h"
#include "config/tables/header_check.h"
#include "config/tables/table_validator.h"
#include "config/tables/validation_exception.h"
#include "generic/text/parsing.h"

namespace orvik::config::tables {
namespace {

namespace be = ::orvik::battle_engine;

// Ties the csv files of the card battler, boss siege, labyrinth and autochess to rules for their
// cells. Small check functions are wrapped with a name into CellCheck values, the column lists
// assign those or the shared checks to column names, and the definitions at the end join a list to
// its files and header mode. Many lists mark their columns c::Unchecked and so serve to declare
// names, not to test cells. Two autochess tables instead hand the whole table to a function of
// their own, which walks the rows and throws at the first bad cell.
bool IntPieces(std::string_view cell, CellContext&) {
  // Blanks removed and every comma-separated piece an integer, so an empty cell fails.
  const std::string compact = cell_text::RemoveSpaces(cell);
  // "1, 2" has become "1,2" by now and gives two integers, while "1,,2" has an empty middle piece
  // and fails.
  for (std::string_view piece : generic::Split(compact, ',')) {
    if (!ValidateInt(piece)) return false;
  }
  return true;
}
// The blank test has to come first: the loop passes over empty pieces, so without it an empty cell
// would be accepted.
bool WeekRewards(std::string_view cell, CellContext&) {
  // The week reader cuts reward ids at ", " and reads every piece as an integer, so "1,2" is one
  // piece it refuses; the check reads them the same way.
  if (cell_text::IsBlank(cell)) return false;
  // With "1, 2" the first piece ends at 1 and start moves to 3; no separator follows, so the
  // second piece runs to the end at 4 and start becomes 6, which stops the loop. Start may equal
  // the size, where substr still gives an empty piece, but beyond it substr would throw.
  for (size_t start = 0; start <= cell.size();) {
    size_t end = cell.find(", ", start);
    if (end == std::string_view::npos) end = cell.size();
    const std::string_view piece = cell.substr(start, end - start);
    // A separator at the end leaves an empty last piece, so "1, " passes.
    if (!piece.empty() && !ValidateInt(piece)) return false;
    start = end + 2;
  }
  return true;
}
// Fixes the second argument of ValidateIntList, so that the check fits the cell-and-context form
// and a blank cell is accepted; the context is not used.
bool IntListOrEmptyCheck(std::string_view cell, CellContext&) { return ValidateIntList(cell, true); }
bool PositiveFloatCheck(std::string_view cell, CellContext&) { return ValidatePositiveFloat(cell); }
// A blank cell passes without reaching the parser. A parse that gives nothing and one that throws
// a standard exception both count as a failed cell, so bad text is reported like that of other
// columns instead of escaping as a parser error.
bool QuasyStats(std::string_view cell, CellContext&) {
  if (cell_text::IsBlank(cell)) return true;
  try {
    return be::StatTypes::ParseBonusList(cell).has_value();
  } catch (const std::exception&) {
    return false;
  }
}
// The mask only gives TryParse a place to write and is then dropped; what counts is whether the
// text can be read. A blank cell never gets that far.
bool PassiveStatus(std::string_view cell, CellContext&) {
  be::CardStatusMask mask{};
  return cell_text::IsBlank(cell) || be::CardStatusMasks::TryParse(cell, mask);
}
// Forwards to the shared c::DistinctLootList, context included, so that kUpgradeItems can carry
// the same test under the name "LootList".
bool LootListOnce(std::string_view cell, CellContext& context) {
  return c::DistinctLootList.accepts(cell, context);
}

// This check and the next two share the name "IntList" but differ in what they take: "1,2" passes
// here and fails in kWeekRewards, and a blank cell passes only in kIntListOrEmpty. Pick by the
// constant, not by the name text.
const CellCheck kIntPieces{"IntList", IntPieces};
const CellCheck kWeekRewards{"IntList", WeekRewards};
const CellCheck kIntListOrEmpty{"IntList", IntListOrEmptyCheck};
const CellCheck kPositiveFloat{"PositiveFloat", PositiveFloatCheck};
const CellCheck kQuasy{"Quasy", QuasyStats};
const CellCheck kPassive{"CardStatusMask", PassiveStatus};
const CellCheck kUpgradeItems{"LootList", LootListOnce};

// No cell is tested through this list. Its table asks for HeaderCheck::AnyOrder, so the names
// matter here and their order does not.
const ColumnRule kBattlerHeroes[] = {{"id", c::Unchecked},
                                     {"iconid", c::Unchecked},
                                     {"animatedavatar", c::Unchecked},
                                     {"customframe", c::Unchecked},
                                     {"cardtype", c::Unchecked},
                                     {"lootid", c::Unchecked},
                                     {"initialrarity", c::Unchecked},
                                     {"classid", c::Unchecked},
                                     {"raceid", c::Unchecked},
                                     {"commonabilities", c::Unchecked},
                                     {"battlerabilities", c::Unchecked},
                                     {"bosssiegeabilities", c::Unchecked},
                                     {"hp", c::Unchecked},
                                     {"atk", c::Unchecked},
                                     {"def", c::Unchecked},
                                     {"wis", c::Unchecked},
                                     {"agi", c::Unchecked},
                                     {"power", c::Unchecked},
                                     {"ishidden", c::Unchecked},
                                     {"isenabled", c::Unchecked},
                                     {"nameid", c::Unchecked},
                                     {"initialblessing", c::Unchecked},
                                     {"talents", c::Unchecked}};

// Only the id, the three texts, the trigger type and the enabled flag are tested. The effect type,
// its neighbours and the four parameters are accepted as written, so a bad value there first shows
// when something reads it.
const ColumnRule kBattlerHeroAbils[] = {
    {"id", c::UniquePositiveInt}, {"nameid", c::String},        {"descrid", c::String},
    {"iconid", c::String},        {"effecttype", c::Unchecked}, {"type", c::Enum<be::AbilityTrigger>},
    {"proc", c::Unchecked},       {"source", c::Unchecked},     {"param1", c::Unchecked},
    {"param2", c::Unchecked},     {"param3", c::Unchecked},     {"param4", c::Unchecked},
    {"isenabled", c::BinaryInt},  {"races", c::Unchecked},      {"classes", c::Unchecked}};

// Matched by position, not by column name: the first cell is an integer that may not repeat, the
// second any integer. A column inserted in the file would shift the checks onto the wrong cells.
const CellCheck kRarity[] = {c::UniqueInt, c::Int};
// Also by position, but the second cell may have a fraction.
const CellCheck kStars[] = {c::UniqueInt, c::Double};

// The id must be an integer but is not tested for repeats, unlike the ids under c::UniqueInt. The
// chests per win need at least one integer, so that cell cannot be left blank.
const ColumnRule kLeagues[] = {{"id", c::Int},
                               {"nameid", c::String},
                               {"descrid", c::String},
                               {"iconid", c::String},
                               {"players", c::Int},
                               {"tonext", c::Int},
                               {"toprevious", c::Int},
                               {"nextleague", c::Int},
                               {"previousleague", c::Int},
                               {"safepoints", c::Int},
                               {"currencyicon", c::Unchecked},
                               {"currencyinfo", c::String},
                               {"chestperwin", kIntPieces},
                               {"ishidden", c::Int},
                               {"isenabled", c::BinaryInt}};
// The number-named columns must each hold something, with ids parted by a comma and a space: "101,
// 102" passes and "101,102" does not.
const ColumnRule kWeeks[] = {{"id", c::Int},       {"week", c::Int},           {"10", kWeekRewards},
                             {"20", kWeekRewards}, {"30", kWeekRewards},       {"40", kWeekRewards},
                             {"50", kWeekRewards}, {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};
// Shared by the battler's place rewards and the three place files of the boss siege, so a change
// here reaches four csv files.
const ColumnRule kPlaceRewards[] = {{"id", c::Int},
                                    {"place", c::Place},
                                    {"loot", c::PlaceLoot},
                                    {"ishidden", c::BinaryInt},
                                    {"isenabled", c::BinaryInt}};
// Same shape as the place rewards, but keyed by a score that may have a fraction, so "10.5" is
// accepted. It serves the three score files of the boss siege.
const ColumnRule kScoreRewards[] = {{"id", c::Int},
                                    {"score", c::Float},
                                    {"loot", c::LootList},
                                    {"ishidden", c::BinaryInt},
                                    {"isenabled", c::BinaryInt}};
const ColumnRule kChests[] = {{"id", c::UniqueInt}, {"packs", c::LootList}, {"iconid", c::String}};
// The three ability lists may each be blank, so a rune can name abilities for one mode alone; the
// cost and the chance of pulling it out must both be given.
const ColumnRule kRunes[] = {{"id", c::Int},
                             {"lootid", c::Int},
                             {"commonabilities", kIntListOrEmpty},
                             {"battlerabilities", kIntListOrEmpty},
                             {"bosssiegeabilities", kIntListOrEmpty},
                             {"pulloutcost", c::PositiveInt},
                             {"pulloutchance", kPositiveFloat},
                             {"ishidden", c::BinaryInt},
                             {"isenabled", c::BinaryInt}};

// The id may repeat here, and a tree with a blank node list passes.
const ColumnRule kTalentTrees[] = {{"id", c::Int}, {"nodesid", kIntListOrEmpty}};
// Here the id must be unique. The needed nodes, the valor and the upgrade may be blank, so a node
// can come without any of them. That the numbers match rows of the other talent tables is not
// checked by these rules.
const ColumnRule kTalentNodes[] = {{"id", c::UniqueInt},
                                   {"talentid", c::Int},
                                   {"neednode", kIntListOrEmpty},
                                   {"needvalor", c::IntOrEmpty},
                                   {"upgrade", c::IntOrEmpty}};
// The table built on this list gives undeclared columns the rule c::IntOrEmpty. That is why the
// name and icon are listed though they go unchecked: dropped from here, they would fall under that
// rule and their text would fail.
const ColumnRule kTalents[] = {
    {"id", c::UniqueInt},       {"nameid", c::Unchecked},  {"iconid", c::Unchecked},
    {"hp", c::IntOrEmpty},      {"atk", c::IntOrEmpty},    {"def", c::IntOrEmpty},
    {"wis", c::IntOrEmpty},     {"agi", c::IntOrEmpty},    {"quasy", kQuasy},
    {"classid", c::IntOrEmpty}, {"raceid", c::IntOrEmpty}, {"commonabilities", kIntListOrEmpty},
    {"addpassive", kPassive}};
// The id takes any integer, repeats included.
const ColumnRule kTalentUpgrades[] = {{"id", c::Int}, {"items", kUpgradeItems}};

// Declares the column names only; the condition, its parameters and the bonuses are accepted as
// written.
const ColumnRule kBonusGroups[] = {
    {"id", c::Unchecked},       {"group", c::Unchecked},  {"nameid", c::Unchecked},
    {"descrid", c::Unchecked},  {"iconid", c::Unchecked}, {"condition", c::Unchecked},
    {"param1", c::Unchecked},   {"param2", c::Unchecked}, {"param3", c::Unchecked},
    {"bonuses", c::Unchecked},  {"locked", c::Unchecked}, {"ishidden", c::Unchecked},
    {"isenabled", c::Unchecked}};

// Points are the one c::Long here, so a value such as 3000000000, too large for 32 bits, has room.
const ColumnRule kSiegeBosses[] = {
    {"id", c::Int},     {"bossname", c::String}, {"bosstype", c::Int},       {"players", c::Int},
    {"heroid", c::Int}, {"points", c::Long},     {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};
// Used by both the siege and the labyrinth weeks, so it can hold only the columns that the two
// files have in common.
const ColumnRule kWeekSchedule[] = {
    {"id", c::Unchecked}, {"week", c::Unchecked}, {"ishidden", c::Unchecked}, {"isenabled", c::Unchecked}};

// The enabled flag is not the last column here; "sort" follows it, so code that counts from the
// end of a row would take the wrong cell.
const ColumnRule kChessItems[] = {{"id", c::Unchecked},
                                  {"nameid", c::Unchecked},
                                  {"descrid", c::Unchecked},
                                  {"iconid", c::Unchecked},
                                  {"tier", c::Unchecked},
                                  {"single", c::Unchecked},
                                  {"type", c::Unchecked},
                                  {"param1", c::Unchecked},
                                  {"race", c::Unchecked},
                                  {"target", c::Unchecked},
                                  {"raceinpool", c::Unchecked},
                                  {"needitem", c::Unchecked},
                                  {"excludeifhaveitem", c::Unchecked},
                                  {"neededminaliveclients", c::Unchecked},
                                  {"isenabled", c::Unchecked},
                                  {"sort", c::Unchecked}};
const ColumnRule kChessHeroes[] = {
    {"battler_hero_id", c::Unchecked}, {"tier", c::Unchecked}, {"base_hero", c::Unchecked}};
const ColumnRule kChessCreatures[] = {
    {"round", c::Unchecked}, {"configid", c::Unchecked}, {"rarity", c::Unchecked},  {"stars", c::Unchecked},
    {"valor", c::Unchecked}, {"gp", c::Unchecked},       {"position", c::Unchecked}};
const ColumnRule kChessRanks[] = {
    {"id", c::Unchecked}, {"nameid", c::Unchecked}, {"iconid", c::Unchecked}, {"point", c::Unchecked}};
const ColumnRule kChessSeasons[] = {{"id", c::Unchecked},           {"nameid", c::Unchecked},
                                    {"descrid", c::Unchecked},      {"iconid", c::Unchecked},
                                    {"placerewards", c::Unchecked}, {"scorerewards", c::Unchecked}};
// The order is binding: ValidateChessPeriods picks its checks by position, and moving or inserting
// a column means changing the limits 2, 4 and 6 there.
const ColumnRule kChessPeriods[] = {{"period", c::Unchecked},   {"seasonid", c::Unchecked},
                                    {"ishidden", c::Unchecked}, {"isenabled", c::Unchecked},
                                    {"start", c::Unchecked},    {"end", c::Unchecked}};
const ColumnRule kChessRewards[] = {{"id", c::Unchecked},
                                    {"score", c::Unchecked},
                                    {"loot", c::Unchecked},
                                    {"ishidden", c::Unchecked},
                                    {"isenabled", c::Unchecked}};
// Differs from kChessRewards in the second column alone, "place" instead of "score".
const ColumnRule kChessPlaces[] = {{"id", c::Unchecked},
                                   {"place", c::Unchecked},
                                   {"loot", c::Unchecked},
                                   {"ishidden", c::Unchecked},
                                   {"isenabled", c::Unchecked}};
// ValidateChessStats compares against these names as literals. A column added here without a
// branch there would be accepted with any content.
const ColumnRule kChessStats[] = {
    {"id", c::Unchecked}, {"nameid", c::Unchecked}, {"iconid", c::Unchecked}, {"stat", c::Unchecked}};

// The periods are checked by the place of each cell: the number and season, the two flags, then the
// start and end times. A header out of place fails the first cell of a table that has rows.
bool ValidateChessPeriods(const ConfigTable& table) {
  // The result is kept instead of thrown so that it can be reported at a real cell further down.
  // The list is named directly rather than asked of the table, whose definition sets exposeHeader
  // to false.
  const bool header =
      ConfigValidationExtensions::Validate(table.Header(), kChessPeriods, std::nullopt, true, false);
  const auto rows = table.Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    // Cells past the sixth are ignored, and a row that ends early is not failed for the cells it
    // lacks.
    for (size_t col = 0; col < rows[r].size() && col < 6; ++col) {
      const std::string_view cell = rows[r][col];
      // Columns 0 and 1 must be integers, 2 and 3 binary flags, 4 and 5 times that can be parsed.
      // In a row starting "7", "3", "0", "1", the fourth cell is at index 3, so it is tested as a
      // flag.
      bool passes = col < 2   ? ValidateInt(cell)
                    : col < 4 ? ValidateBinaryInt(cell)
                              : generic::try_parse::ToDateTime(cell).has_value();
      // Folded into the first cell only, so a wrong header is reported once, at row 0 and column
      // 0, even when the period itself is a fine integer.
      if (r == 0 && col == 0) passes = passes && header;
      if (!passes) {
        // Time cells go through ValidationFail first, for its more telling message; the throw
        // after it is reached if that call returns.
        if (col >= 4)
          table.ValidationFail(static_cast<int>(r), static_cast<int>(col), "Can't validate as DateTime");
        throw ConfigValidationException(&table, static_cast<int>(r), static_cast<int>(col));
      }
    }
  }
  return true;
}

// The statistics are checked by column name in any order: a positive id once, texts, and a key that no
// earlier row has (blanks aside), with a positive sub-key after a ":".
bool ValidateChessStats(const ConfigTable& table) {
  // Unlike the periods, a wrong header throws at once with -1 for row and column, so it is caught
  // in a table without rows as well.
  if (!ConfigValidationExtensions::Validate(table.Header(), kChessStats, false, true, true)) {
    throw ConfigValidationException(&table, -1, -1, "Invalid header");
  }
  const auto header = table.Header();
  // Both sets live outside the row loop, because a repeat is judged against all earlier rows.
  std::unordered_set<int32_t> ids;
  std::unordered_set<std::string> stats;
  const auto rows = table.Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t col = 0; col < rows[r].size() && col < header.size(); ++col) {
      const std::string_view column = header[col];
      const std::string_view cell = rows[r][col];
      // Starts true, so a column that matches no branch passes.
      bool passes = true;
      if (column == "id") {
        // The order matters: text that is no positive integer stops at the first test and never
        // reaches the one for repeats.
        passes = ValidatePositiveInt(cell) && ValidateUniqueInt(cell, ids);
      } else if (column == "nameid" || column == "iconid") {
        passes = ValidateString(cell);
      } else if (column == "stat") {
        const std::string stat = cell_text::RemoveSpaces(cell);
        // insert reports false when the key is already there. With blanks gone, "a : 1" and "a:1"
        // are one key, while "a" and "a:1" are two. An empty cell is a key as well, so one passes
        // and a second fails.
        passes = stats.insert(stat).second;
        // Skipped for a repeated key, which has already failed. The sub-key is all that follows
        // the first colon: "a:3" tests "3" and passes, "a:3:4" tests "3:4" and fails.
        if (const size_t colon = stat.find(':'); passes && colon != std::string::npos)
          passes = ValidatePositiveInt(std::string_view(stat).substr(colon + 1));
      }
      if (!passes) throw ConfigValidationException(&table, static_cast<int>(r), static_cast<int>(col));
    }
  }
  return true;
}

}  // namespace

const TableDefinition BattlerHeroesConfigTable{.name = "BattlerHeroesConfigTable",
                                               .files = "bb_battler_heroes.heroes.csv",
                                               .columns = kBattlerHeroes,
                                               .header = HeaderCheck::AnyOrder};
const TableDefinition BattlerHeroAbilsConfigTable{.name = "BattlerHeroAbilsConfigTable",
                                                  .files = "bb_battler_heroes.abilities.csv",
                                                  .columns = kBattlerHeroAbils,
                                                  .header = HeaderCheck::Lenient};
// The full path to the class is needed: inside the initializer the plain name means the variable
// being declared. Make is given that class so the table can be built as its own type. With
// FailureForm::Report and no header check, the rules come from kRarity by position.
const TypedTableDefinition<::orvik::config::BattlerHeroRarityConfigTable> BattlerHeroRarityConfigTable{
    {.name = "BattlerHeroRarityConfigTable",
     .files = "bb_battler_heroes.rarity.csv",
     .header = HeaderCheck::None,
     .failure = FailureForm::Report,
     .positions = kRarity,
     .make = Make<::orvik::config::BattlerHeroRarityConfigTable>}};
// Set up like the rarity table, with kStars for the positions and its own class for Make.
const TypedTableDefinition<::orvik::config::BattlerHeroStarsConfigTable> BattlerHeroStarsConfigTable{
    {.name = "BattlerHeroStarsConfigTable",
     .files = "bb_battler_heroes.stars.csv",
     .header = HeaderCheck::None,
     .failure = FailureForm::Report,
     .positions = kStars,
     .make = Make<::orvik::config::BattlerHeroStarsConfigTable>}};
const TableDefinition BattlerLeaguesConfigTable{
    .name = "BattlerLeaguesConfigTable", .files = "bb_battler_leagues.leagues.csv", .columns = kLeagues};
const TableDefinition BattlerWeeksConfigTable{
    .name = "BattlerWeeksConfigTable", .files = "bb_battler_leagues.weeks.csv", .columns = kWeeks};
// Only the address of the base definition is stored, so it does not matter which of the two source
// files is initialized first.
const TableDefinition BattlerPlaceRewardsConfigTable{.name = "BattlerPlaceRewardsConfigTable",
                                                     .files = "bb_battler_leagues.rewards.csv",
                                                     .base = &RatingsPlaceRewardsConfigTable,
                                                     .columns = kPlaceRewards};
const TableDefinition BattlerChestsConfigTable{
    .name = "BattlerChestsConfigTable", .files = "bb_battler_leagues.chests.csv", .columns = kChests};
const TableDefinition BattlerRunesConfigTable{
    .name = "BattlerRunesConfigTable", .files = "bb_battler_heroes.runes.csv", .columns = kRunes};
const TableDefinition TalentTreeConfigTable{
    .name = "TalentTreeConfigTable", .files = "talents.trees.csv", .columns = kTalentTrees};
const TableDefinition TalentNodeConfigTable{
    .name = "TalentNodeConfigTable", .files = "talents.nodes.csv", .columns = kTalentNodes};
// The extra rule covers columns that kTalents does not name: each of their cells must be an
// integer or empty, so a new numeric column needs no entry in the list.
const TableDefinition TalentTalentConfigTable{.name = "TalentTalentConfigTable",
                                              .files = "talents.talents.csv",
                                              .columns = kTalents,
                                              .otherColumns = c::IntOrEmpty};
const TableDefinition TalentUpgradeConfigTable{
    .name = "TalentUpgradeConfigTable", .files = "talents.talents_upgrade.csv", .columns = kTalentUpgrades};
const TableDefinition BattlerBonusesConfigTable{
    .name = "BattlerBonusesConfigTable", .files = "bb_battler_heroes.bgroups.csv", .columns = kBonusGroups};

// Without a column list or header check, this definition sets no rule for the cells, as with the
// siege generation and the two labyrinth tables that follow.
const TableDefinition BossSiegeConfigTable{
    .name = "BossSiegeConfigTable", .files = "bb_boss_event.sieges.csv", .header = HeaderCheck::None};
const TableDefinition BossSiegeBossesConfigTable{
    .name = "BossSiegeBossesConfigTable", .files = "bb_boss_event.bosses.csv", .columns = kSiegeBosses};
// The adjacent literals join into one string in which "|" parts the file names. Each piece but the
// last must end with that bar, or two names would run together into one.
const TableDefinition BossSiegePlaceRewardsConfigTable{
    .name = "BossSiegePlaceRewardsConfigTable",
    .files =
        "bb_boss_event.rewards_place.csv|bb_boss_event.clan_rewards_place.csv|"
        "bb_boss_event.clan_member_rewards_place.csv",
    .base = &RatingsPlaceRewardsConfigTable,
    .columns = kPlaceRewards};
// The same three-file form as the place rewards, with the score table as its base.
const TableDefinition BossSiegeScoreRewardsConfigTable{
    .name = "BossSiegeScoreRewardsConfigTable",
    .files =
        "bb_boss_event.rewards_score.csv|bb_boss_event.clan_rewards_score.csv|"
        "bb_boss_event.clan_member_rewards_score.csv",
    .base = &RatingsScoreRewardsConfigTable,
    .columns = kScoreRewards};
// The weeks tables declare their columns for their readers only; their siege columns are found by
// the prefix "siegeid" (and "labid" for the labyrinth).
const TableDefinition BossSiegeWeeksConfigTable{.name = "BossSiegeWeeksConfigTable",
                                                .files = "bb_boss_event.weeks.csv",
                                                .columns = kWeekSchedule,
                                                .exposeHeader = false,
                                                .header = HeaderCheck::None,
                                                .otherColumns = {}};
const TableDefinition BossSiegeGenerationConfigTable{.name = "BossSiegeGenerationConfigTable",
                                                     .files = "bb_boss_event.generation.csv",
                                                     .header = HeaderCheck::None};
const TableDefinition LabyrinthConfigTable{
    .name = "LabyrinthConfigTable", .files = "labyrinth.labirints.csv", .header = HeaderCheck::None};
const TableDefinition LabyrinthSavesConfigTable{
    .name = "LabyrinthSavesConfigTable", .files = "labyrinth.save.csv", .header = HeaderCheck::None};
const TableDefinition LabyrinthWeeksConfigTable{.name = "LabyrinthWeeksConfigTable",
                                                .files = "labyrinth.weeks.csv",
                                                .columns = kWeekSchedule,
                                                .exposeHeader = false,
                                                .header = HeaderCheck::None};

// The one autochess table that keeps the default header check and header exposure; the others turn
// both off.
const TableDefinition ChessItemsConfigTable{
    .name = "ChessItemsConfigTable", .files = "autochess.items.csv", .columns = kChessItems};
const TableDefinition ChessHeroesConfigTable{.name = "ChessHeroesConfigTable",
                                             .files = "autochess.heroes.csv",
                                             .columns = kChessHeroes,
                                             .exposeHeader = false,
                                             .header = HeaderCheck::None};
const TableDefinition ChessCreaturesConfigTable{.name = "ChessCreaturesConfigTable",
                                                .files = "autochess.creatures.csv",
                                                .columns = kChessCreatures,
                                                .exposeHeader = false,
                                                .header = HeaderCheck::None};
// HeaderCheck::None does not leave the header untested: ValidateChessStats does that itself, in a
// form that lets the columns stand in any order.
const TableDefinition ChessStatsConfigTable{.name = "ChessStatsConfigTable",
                                            .files = "autochess_stats.season.csv",
                                            .columns = kChessStats,
                                            .exposeHeader = false,
                                            .header = HeaderCheck::None,
                                            .validate = ValidateChessStats};
const TableDefinition ChessRanksConfigTable{.name = "ChessRanksConfigTable",
                                            .files = "autochess_seasons.ranks.csv",
                                            .columns = kChessRanks,
                                            .exposeHeader = false,
                                            .header = HeaderCheck::None};
const TableDefinition ChessScoreRewardsConfigTable{.name = "ChessScoreRewardsConfigTable",
                                                   .files = "autochess_seasons.rewards_score.csv",
                                                   .columns = kChessRewards,
                                                   .exposeHeader = false,
                                                   .header = HeaderCheck::None};
const TableDefinition ChessPlaceRewardsConfigTable{.name = "ChessPlaceRewardsConfigTable",
                                                   .files = "autochess_seasons.rewards_place.csv",
                                                   .columns = kChessPlaces,
                                                   .exposeHeader = false,
                                                   .header = HeaderCheck::None};
const TableDefinition ChessSeasonsConfigTable{.name = "ChessSeasonsConfigTable",
                                              .files = "autochess_seasons.season.csv",
                                              .columns = kChessSeasons,
                                              .exposeHeader = false,
                                              .header = HeaderCheck::None};
// Here too the header is tested by the table's own function, so dropping the validate entry would
// lose both the header and the cell checks.
const TableDefinition ChessPeriodsConfigTable{.name = "ChessPeriodsConfigTable",
                                              .files = "autochess_seasons.periods.csv",
                                              .columns = kChessPeriods,
                                              .exposeHeader = false,
                                              .header = HeaderCheck::None,
                                              .validate = ValidateChessPeriods};

}  // namespace orvik::config::tables
