// Ratings, sieges, lairs, the rating boss, weekly ratings, missions and realms.
#include "config/definitions/definition_helpers.h"
#include "config/definitions/processed_tables.h"
#include "config/definitions/table_headers.h"
#include "config/enumerations/enumerations.h"
#include "config/tables/header_check.h"

namespace orvik::config::tables {
namespace {

namespace realm = RealmConfigHeader;

// Rows of the place reward tables. The PlaceLoot rule reads the isenabled cell of the same row by
// name, so that column must keep its name: with isenabled 0 the loot cell may hold anything, with
// 1 it must be a loot list. The place cell takes one place such as 3 or a range such as 4-10.
const ColumnRule kPlaceRewards[] = {{"id", c::Int},
                                    {"place", c::Place},
                                    {"loot", c::PlaceLoot},
                                    {"ishidden", c::BinaryInt},
                                    {"isenabled", c::BinaryInt}};
// Shared by the four score reward definitions below, so a column added or renamed here changes the
// format of all of their files. Loot uses the LootList rule here, not PlaceLoot, which depends on
// the row's isenabled cell.
const ColumnRule kScoreRewards[] = {{"id", c::Int},
                                    {"score", c::Float},
                                    {"loot", c::LootList},
                                    {"ishidden", c::BinaryInt},
                                    {"isenabled", c::BinaryInt}};

// The points column is checked as Long here but as Int for the lair siege bosses, so the two lists
// can't be merged without changing which values one of them accepts.
const ColumnRule kLabyrinthBosses[] = {
    {"id", c::Int},      {"bossname", c::String},    {"players", c::Int},        {"heroid", c::Int},
    {"points", c::Long}, {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};
// Has sortid and lairlevel in addition to the labyrinth boss columns, with its own column order.
const ColumnRule kLairSiegeBosses[] = {
    {"id", c::Int},        {"bossname", c::String},    {"sortid", c::Int},
    {"lairlevel", c::Int}, {"players", c::Int},        {"heroid", c::Int},
    {"points", c::Int},    {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};
// Bossesid, rewardsid and treesid are lists of integers. These rules look at the cell alone and
// don't compare the ids with the boss, reward or tree tables, so a passing lair may still name an
// id that those tables lack.
const ColumnRule kLairs[] = {{"id", c::Int},
                             {"nameid", c::String},
                             {"race", c::Enum<LairType>},
                             {"descrid", c::String},
                             {"iconid", c::String},
                             {"bossesid", c::IntArray},
                             {"rewardsid", c::IntArray},
                             {"treesid", c::IntArray},
                             {"ishidden", c::BinaryInt},
                             {"isenabled", c::BinaryInt}};
// Has neither an id nor the ishidden and isenabled flags that the other lair tables but the tree
// table carry.
const ColumnRule kLairsEconomy[] = {{"exp", c::Int}, {"level", c::Int}};
const ColumnRule kLairsTrees[] = {{"id", c::Int}, {"level", c::Int}, {"heroid", c::Int}};
const ColumnRule kLairsRewards[] = {{"id", c::Int},
                                    {"level", c::Int},
                                    {"loot", c::LootList},
                                    {"ishidden", c::BinaryInt},
                                    {"isenabled", c::BinaryInt}};

// The id uses UniqueInt, where the other reward and boss lists in this group use Int. Difficulty
// and hp are checked as Quad and the remaining numbers as Int, apart from the two flags.
const ColumnRule kRatingBoss[] = {
    {"id", c::UniqueInt},  {"settingid", c::Int},      {"mobid", c::Int},
    {"iconid", c::String}, {"difficulty", c::Quad},    {"hp", c::Quad},
    {"armor", c::Int},     {"dodge", c::Int},          {"pos_id", c::Int},
    {"level", c::Int},     {"bottles", c::Int},        {"points", c::Int},
    {"power", c::Int},     {"ishidden", c::BinaryInt}, {"isenabled", c::BinaryInt}};

// Both columns are left unchecked because ValidateRatingBossConstants inspects the keys itself. It
// never looks at the value cells, so whoever reads a constant has to deal with a malformed value.
const ColumnRule kKeyValue[] = {{"key", c::Unchecked}, {"value", c::Unchecked}};

// Replaces column-by-column checking for the constants table, and fails in two ways: a wrong
// header throws with a message, while a bad or repeated key only returns false. Callers must
// handle both. A table with a good header and no rows passes.
bool ValidateRatingBossConstants(const ConfigTable& table) {
  if (!ConfigValidationExtensions::Validate(table.Header(), table.ValidHeader())) {
    throw ConfigValidationException(&table, -1, -1, "Invalid header");
  }
  // Needs the header check above to have passed, since it reads the first header cell without
  // testing that there is one. The index found here is the column from which each row's key is
  // taken.
  const int key = ConfigValidationExtensions::TakeIndex(table.ValidHeader(), table.Header()[0]);
  std::unordered_set<std::string> keys;
  // CheckCell runs first, so the key is read only from a cell that passed its rule. The set lives
  // for one call and gathers keys row by row, so if two rows share a key the later one ends the
  // loop with false.
  for (int r = 0; r < table.RowsCount(); ++r) {
    // A bad key fails the table without a word: the rating boss config finds it when it asks.
    if (!table.CheckCell(r, key) || !ValidateUniqueID(table.GetString(r, key), keys)) return false;
  }
  return true;
}

// The six reward columns hold lists of integers and may be empty, so a rating without clan rewards
// can leave those cells blank. An entry like 5,,7 passes as 5 and 7. Stattype must be the number
// of a RatingStatType member, unlike the race column of the lairs, which uses the Enum rule.
const ColumnRule kWeeklyRatings[] = {{"id", c::Int},
                                     {"nameid", c::String},
                                     {"descrid", c::String},
                                     {"iconid", c::String},
                                     {"stattype", c::EnumFromInt<RatingStatType>},
                                     {"currencyicon", c::String},
                                     {"currencyinfo", c::String},
                                     {"serverid", c::String},
                                     {"buttonicon", c::String},
                                     {"clanplacerewards", c::RewardIds},
                                     {"clanscorerewards", c::RewardIds},
                                     {"clanmemberplacerewards", c::RewardIds},
                                     {"clanmemberscorerewards", c::RewardIds},
                                     {"placerewards", c::RewardIds},
                                     {"scorerewards", c::RewardIds},
                                     {"ishidden", c::BinaryInt},
                                     {"isenabled", c::BinaryInt}};
// Ties a week to a rating by ratingid, which is checked as an integer and not looked up in the
// ratings table.
const ColumnRule kWeeklyRatingsWeeks[] = {{"id", c::Int},
                                          {"week", c::Int},
                                          {"ratingid", c::Int},
                                          {"ishidden", c::BinaryInt},
                                          {"isenabled", c::BinaryInt}};

// The reward column accepts no number but 30, so a mission with another kind of reward fails until
// the MissionReward rule is widened. The amount stands apart in rewardvalue.
const ColumnRule kMissions[] = {{"id", c::Int},
                                {"nameid", c::String},
                                {"descriptionid", c::String},
                                {"time", c::Int},
                                {"reward", c::MissionReward},
                                {"rewardvalue", c::PositiveInt},
                                {"iconid", c::String},
                                {"idlemarkerspritename", c::String},
                                {"inprogressmarkerspritename", c::String},
                                {"finishedmarkerspritename", c::String},
                                {"spawnlevel", c::Int},
                                {"unlocklevel", c::Int},
                                {"ishidden", c::BinaryInt},
                                {"isenabled", c::BinaryInt}};

// The realms' columns, checked by name. The feature dates and the newbie bounds are read when the
// table is processed, so they are checked as that reading needs them.
const ColumnRule kRealms[] = {{realm::Id, c::UniqueInt},
                              {realm::NameId, c::String},
                              {realm::DescriptionId, c::String},
                              {realm::ChatPrefix, c::String},
                              {realm::CustomChats, c::Unchecked},
                              {realm::LocaleAllow, c::Unchecked},
                              {realm::LocaleDeny, c::Unchecked},
                              {realm::EventsEnabled, c::DateOrEmpty},
                              {realm::LeaguesEnabled, c::DateOrEmpty},
                              {realm::SiegesEnabled, c::DateOrEmpty},
                              {realm::ClanMinesEnabled, c::DateOrEmpty},
                              {realm::MarketEnabled, c::BinaryInt},
                              {realm::LabyrinthEnabled, c::DateOrEmpty},
                              {realm::RoyalHuntEnabled, c::DateOrEmpty},
                              {realm::SiegesOffset, c::IntOrEmpty},
                              {realm::SiegesSetting, c::IntOrEmpty},
                              {realm::IsHidden, c::BinaryInt},
                              {realm::IsEnabled, c::BinaryInt},
                              {realm::ShortEvents, c::BinaryIntOrEmpty},
                              {realm::HideLocation, c::BinaryIntOrEmpty},
                              {realm::NewbieMin, c::IntOrEmpty},
                              {realm::NewbieMax, c::IntOrEmpty},
                              {realm::ChatsRule, c::Int},
                              {realm::Group, c::Int},
                              {realm::Offset, c::Int}};

// Runs as the prepare step of the realm table, whose definition turns the usual header check off,
// so this is where a wrong realm header is caught. It reports failure only by throwing and returns
// nothing on success.
void RealmHeader(const ConfigTable& table) {
  // The header check decides only the first cell: a table without rows passes whatever its header.
  if (table.RowsCount() > 0 &&
      !ConfigValidationExtensions::Validate(table.Header(), table.ValidHeader(), std::nullopt, true, true)) {
    // The failure is placed at row 0, cell 0, which exists here because the row count was tested
    // first.
    throw ConfigValidationException(&table, 0, 0);
  }
}

}  // namespace

// Names no files of its own. The weekly place rewards definition points to it as its base.
const TableDefinition RatingsPlaceRewardsConfigTable{.name = "RatingsPlaceRewardsConfigTable",
                                                     .columns = kPlaceRewards};
// Also without files, and the base of the weekly, labyrinth and lair siege score rewards.
const TableDefinition RatingsScoreRewardsConfigTable{.name = "RatingsScoreRewardsConfigTable",
                                                     .columns = kScoreRewards};

// One definition covers three files, joined by '|' in a single string, and all three must fit the
// same columns. The base is held by address, so it has to be an object of static lifetime like the
// one above. Designated initializers must follow the declaration order of the fields, so keep
// name, files, base, columns in this order.
const TableDefinition WeeklyRatingsPlaceRewardsConfigTable{
    .name = "WeeklyRatingsPlaceRewardsConfigTable",
    .files = "ratings.rewards_place.csv|ratings.clan_member_rewards_place.csv|ratings.clan_rewards_place.csv",
    .base = &RatingsPlaceRewardsConfigTable,
    .columns = kPlaceRewards};
const TableDefinition WeeklyRatingsScoreRewardsConfigTable{
    .name = "WeeklyRatingsScoreRewardsConfigTable",
    .files = "ratings.rewards_score.csv|ratings.clan_member_rewards_score.csv|ratings.clan_rewards_score.csv",
    .base = &RatingsScoreRewardsConfigTable,
    .columns = kScoreRewards};
const TableDefinition LabyrinthScoreRewardsConfigTable{.name = "LabyrinthScoreRewardsConfigTable",
                                                       .files = "labyrinth.rewards_score.csv",
                                                       .base = &RatingsScoreRewardsConfigTable,
                                                       .columns = kScoreRewards};
// The lair and lair siege tables read files with the royal_hunt prefix, so a search for the table
// name alone won't lead to the data.
const TableDefinition LairSiegeScoreRewardsConfigTable{.name = "LairSiegeScoreRewardsConfigTable",
                                                       .files = "royal_hunt.hunt_rewards.csv",
                                                       .base = &RatingsScoreRewardsConfigTable,
                                                       .columns = kScoreRewards};
const TableDefinition LabyrinthBossesConfigTable{
    .name = "LabyrinthBossesConfigTable", .files = "labyrinth.bosses.csv", .columns = kLabyrinthBosses};
const TableDefinition LairSiegeBossesConfigTable{
    .name = "LairSiegeBossesConfigTable", .files = "royal_hunt.bosses.csv", .columns = kLairSiegeBosses};
const TableDefinition LairsConfigTable{
    .name = "LairsConfigTable", .files = "royal_hunt.lairs.csv", .columns = kLairs};
const TableDefinition LairsEconomyConfigTable{
    .name = "LairsEconomyConfigTable", .files = "royal_hunt.upgrade.csv", .columns = kLairsEconomy};
const TableDefinition LairsTreesConfigTable{
    .name = "LairsTreesConfigTable", .files = "royal_hunt.tree.csv", .columns = kLairsTrees};
const TableDefinition LairsRewardsConfigTable{
    .name = "LairsRewardsConfigTable", .files = "royal_hunt.rewards.csv", .columns = kLairsRewards};
const TableDefinition RatingBossConfigTable{
    .name = "RatingBossConfigTable", .files = "weeklyRatingsBoss.boss.csv", .columns = kRatingBoss};
// The leading :: picks the table class in orvik::config. Without it, the name inside the
// initializer would mean this constant, which has the same name and hides the class. The validate
// function does the key checks that the unchecked columns leave out.
const TypedTableDefinition<::orvik::config::RatingBossConstantsConfigTable> RatingBossConstantsConfigTable{
    {.name = "RatingBossConstantsConfigTable",
     .files = "weeklyRatingsBoss.constants.csv",
     .columns = kKeyValue,
     .validate = ValidateRatingBossConstants,
     .make = Make<::orvik::config::RatingBossConstantsConfigTable>}};
const TableDefinition WeeklyRatingsConfigTable{
    .name = "WeeklyRatingsConfigTable", .files = "ratings.ratings.csv", .columns = kWeeklyRatings};
const TableDefinition WeeklyRatingsWeeksConfigTable{
    .name = "WeeklyRatingsWeeksConfigTable", .files = "ratings.weeks.csv", .columns = kWeeklyRatingsWeeks};
const TableDefinition MissionsConfigTable{
    .name = "MissionsConfigTable", .files = "missions.missions.csv", .columns = kMissions};
// The header check is None because RealmHeader makes its own, with the leniency for tables without
// rows. Dropping prepare without restoring a header check would leave this definition with
// neither. The class is qualified for the same reason as in the rating boss constants.
const TypedTableDefinition<::orvik::config::RealmConfigTable> RealmConfigTable{
    {.name = "RealmConfigTable",
     .files = "realms.main.csv",
     .columns = kRealms,
     .header = HeaderCheck::None,
     .prepare = RealmHeader,
     .make = Make<::orvik::config::RealmConfigTable>}};

}  // namespace orvik::config::tables
