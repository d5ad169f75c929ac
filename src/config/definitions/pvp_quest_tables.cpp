// PvP names, flags and items; quests; titles; achievements tied to statistics and to the desktop
// store; the battler's rune confirmation list.
#include "config/definitions/definition_helpers.h"
#include "config/definitions/table_headers.h"
#include "config/enumerations/enumerations.h"

namespace orvik::config::tables {
namespace {

namespace quest = QuestsConfigHeader;

// The rule arrays pair a column name with the check for its cells, and the definitions below take
// them through .columns. They have static storage, so they last as long as the definitions that
// refer to them.
const ColumnRule kPvpNames[] = {{"name", c::String}, {"group", c::String}, {"level", c::Int}};
const ColumnRule kPvpFlags[] = {
    {"group", c::String}, {"flags", c::Unchecked}, {"countrycodes", c::Unchecked}};
const ColumnRule kNickNames[] = {{"name", c::String}, {"language", c::Unchecked}, {"icon", c::Unchecked}};
const ColumnRule kNickIcons[] = {
    {"id", c::String}, {"icon", c::String}, {"animatedavatar", c::Unchecked}, {"hidden", c::BinaryInt}};
const ColumnRule kPvpCountries[] = {
    {"country", c::String}, {"disabled", c::Unchecked}, {"enabled", c::Unchecked}};

// bonustype holds the number of a PVPItemBonusType, not its name. The ability and expendable
// tables use enums of their own, so one number can mean different things in the three tables.
const ColumnRule kPvpItems[] = {{"id", c::Int},
                                {"nameid", c::String},
                                {"descrid", c::String},
                                {"iconid", c::String},
                                {"basecost", c::Double},
                                {"maxlevel", c::Int},
                                {"bonustype", c::EnumFromInt<PVPItemBonusType>},
                                {"bonusvalue", c::Double},
                                {"abilities", c::ItemAbilities},
                                {"ishidden", c::BinaryInt},
                                {"isenabled", c::BinaryInt}};
// Not interchangeable with kPvpItems: the price column is cost rather than basecost, and there is
// no maxlevel or abilities column.
const ColumnRule kPvpItemsAbilities[] = {{"id", c::Int},
                                         {"nameid", c::String},
                                         {"descrid", c::String},
                                         {"iconid", c::String},
                                         {"cost", c::Double},
                                         {"bonustype", c::EnumFromInt<PVPItemAbilityBonusType>},
                                         {"bonusvalue", c::Double},
                                         {"ishidden", c::BinaryInt},
                                         {"isenabled", c::BinaryInt}};
// Has lootid and timer but no price column, and effecttype with effectvalue in place of the bonus
// pair.
const ColumnRule kPvpItemsExpendables[] = {{"id", c::Int},
                                           {"nameid", c::String},
                                           {"descrid", c::String},
                                           {"iconid", c::String},
                                           {"lootid", c::PositiveInt},
                                           {"effecttype", c::EnumFromInt<PVPExpendableType>},
                                           {"effectvalue", c::Double},
                                           {"timer", c::Float},
                                           {"ishidden", c::BinaryInt},
                                           {"isenabled", c::BinaryInt}};

// Quests are checked by column name; the entry reads type and group leniently.
const ColumnRule kQuests[] = {
    {quest::Id, c::UniquePositiveInt}, {quest::Type, c::Unchecked},       {quest::DescrId, c::Unchecked},
    {quest::IconId, c::Unchecked},     {quest::Group, c::Unchecked},      {quest::Loot, c::LootListOrEmpty},
    {quest::IsEnabled, c::BinaryInt},  {quest::Progress, c::PositiveInt}, {quest::Param1, c::Unchecked},
    {quest::Param2, c::Unchecked},     {quest::Param3, c::Unchecked},     {quest::ParamD1, c::Unchecked},
    {quest::MinLevel, c::Unchecked}};
// loot is under LootList, while kQuests uses LootListOrEmpty: a quest may leave its loot cell
// empty, and a score row has no such allowance.
const ColumnRule kQuestScores[] = {{"points", c::Int}, {"icon", c::String}, {"loot", c::LootList}};
const ColumnRule kQuestNewbiq[] = {{"key", c::Unchecked}, {"value", c::Unchecked}};

// param1 to param3 may be left empty, while open and duration are under the plain integer rule.
const ColumnRule kTitles[] = {{"id", c::Int},
                              {"nameid", c::String},
                              {"disid", c::String},
                              {"iconid", c::String},
                              {"alignment", c::Alignment},
                              {"effect", c::Effect},
                              {"param1", c::IntOrEmpty},
                              {"param2", c::IntOrEmpty},
                              {"param3", c::IntOrEmpty},
                              {"open", c::Int},
                              {"duration", c::Int}};

const ColumnRule kStatsAchievements[] = {
    {"id", c::Int}, {"achievements", c::AchievementList}, {"content", c::Unchecked}};
// overridelimit may be empty. stat is unchecked, so a misspelt one gets past these rules.
const ColumnRule kSteamAchievements[] = {{"id", c::Int},
                                         {"steamid", c::String},
                                         {"type", c::EnumFromInt<SteamAchievementType>},
                                         {"stat", c::Unchecked},
                                         {"overridelimit", c::IntOrEmpty}};

// Shared by the three Sgames definitions at the end, so a change here alters the columns of them
// all.
const ColumnRule kSgamesCombinations[] = {
    {"id", c::Unchecked}, {"symbols", c::Unchecked}, {"reward", c::Unchecked}};

// Checks the first cell of each row and ignores the rest: rows "12,abc" and "7" pass, while "x" as
// the third row throws for row 2, column 0. Failure is a throw, never a false result, and a table
// without rows returns true.
bool ValidateRunes(const ConfigTable& table) {
  for (int r = 0; r < table.RowsCount(); ++r) {
    const CsvRow& cells = table.Rows()[static_cast<size_t>(r)];
    // The empty test must come first, as front() on an empty row is undefined behaviour; a row
    // without cells is reported like a bad number.
    if (cells.empty() || !ValidateInt(cells.front())) throw ConfigValidationException(&table, r, 0);
  }
  return true;
}

}  // namespace

// A const object at namespace scope is local to its file unless an earlier declaration makes it
// extern, so a definition used elsewhere needs one in an included header. The four dataTable files
// differ by a digit, and each must stay with its own columns.
const TableDefinition PVPNamesConfigTable{
    .name = "PVPNamesConfigTable", .files = "dataTable.dataTable1.csv", .columns = kPvpNames};
const TableDefinition PVPFlagsConfigTable{
    .name = "PVPFlagsConfigTable", .files = "dataTable.dataTable2.csv", .columns = kPvpFlags};
const TableDefinition NickNamesConfigTable{
    .name = "NickNamesConfigTable", .files = "dataTable.dataTable3.csv", .columns = kNickNames};
const TableDefinition NickIconsConfigTable{
    .name = "NickIconsConfigTable", .files = "dataTable.dataTable4.csv", .columns = kNickIcons};
const TableDefinition PVPCountriesConfigTable{
    .name = "PVPCountriesConfigTable", .files = "flags.countrymatch.csv", .columns = kPvpCountries};
const TableDefinition PVPItemsConfigTable{
    .name = "PVPItemsConfigTable", .files = "PVP.items.csv", .columns = kPvpItems};
const TableDefinition PVPItemsAbilitiesConfigTable{
    .name = "PVPItemsAbilitiesConfigTable", .files = "PVP.abilities.csv", .columns = kPvpItemsAbilities};
const TableDefinition PVPItemsExpendablesConfigTable{.name = "PVPItemsExpendablesConfigTable",
                                                     .files = "PVP.expendables.csv",
                                                     .columns = kPvpItemsExpendables};
// The bar separates two file names that feed one table, so a change to kQuests touches dailies and
// newbies alike.
const TableDefinition QuestsConfigTable{.name = "QuestsConfigTable",
                                        .files = "quests.dailies.csv|quests.newbies.csv",
                                        .softMerge = true,
                                        .columns = kQuests,
                                        .header = HeaderCheck::Lenient};
// Reads quests.daily.csv, not the quests.dailies.csv of QuestsConfigTable; the names are easily
// confused, but the columns here are points, icon and loot.
const TableDefinition QuestScoresConfigTable{
    .name = "QuestScoresConfigTable", .files = "quests.daily.csv", .columns = kQuestScores};
// Another near twin: quests.newbiq.csv has key and value columns, while quests.newbies.csv belongs
// to QuestsConfigTable.
const TableDefinition QuestNewbiqConfigTable{
    .name = "QuestNewbiqConfigTable", .files = "quests.newbiq.csv", .columns = kQuestNewbiq};
const TableDefinition TitlesConfigTable{
    .name = "TitlesConfigTable", .files = "titles.main.csv", .columns = kTitles};
const TableDefinition StatsAchievementsConfigTable{
    .name = "StatsAchievementsConfigTable", .files = "achievements.stats.csv", .columns = kStatsAchievements};
const TableDefinition SteamAchievementsConfigTable{.name = "SteamAchievementsConfigTable",
                                                   .files = "steam_social.achievements.csv",
                                                   .columns = kSteamAchievements};
// Sets no .columns, so the check of its content is left to ValidateRunes. Designated initialisers
// must follow the member order of TableDefinition, so a field added here has to go in its place.
const TableDefinition RunesConfirmationConfigTable{.name = "RunesConfirmationConfigTable",
                                                   .files = "bb_rune_check.runes.csv",
                                                   .optional = true,
                                                   .header = HeaderCheck::None,
                                                   .validate = ValidateRunes};

// The slot mini-game's combinations: declared for their rows, neither catalogued nor loaded.
const TableDefinition SgamesCombinationsConfigTable{
    .name = "SgamesCombinationsConfigTable", .columns = kSgamesCombinations, .header = HeaderCheck::Presence};
// Takes the address of the definition above as its base, so that one must stay declared before
// this line. The columns are given again here rather than left to the base.
const TableDefinition SgamesBaseCombinationsConfigTable{.name = "SgamesBaseCombinationsConfigTable",
                                                        .base = &SgamesCombinationsConfigTable,
                                                        .columns = kSgamesCombinations,
                                                        .header = HeaderCheck::Presence};
// Differs from SgamesBaseCombinationsConfigTable in its name alone; base, columns and header check
// are the same.
const TableDefinition SgamesLampCombinationsConfigTable{.name = "SgamesLampCombinationsConfigTable",
                                                        .base = &SgamesCombinationsConfigTable,
                                                        .columns = kSgamesCombinations,
                                                        .header = HeaderCheck::Presence};

}  // namespace orvik::config::tables
