// The tables of clans, artifacts, the bank, achievements, caves, craft catalysts, chat and the
// battler's classes and races: their files are declared here, and their columns and checks are added
// beside the entries that read them. The catalogue of every kind closes the file.
#include "config/battler/battler_trait_tables.h"
#include "config/definitions/definition_helpers.h"
#include "config/definitions/processed_tables.h"
#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "generic/text/parsing.h"

namespace orvik::config::tables {

namespace {

// An achievement row is hidden when the cell at the place of "ishidden" in the declared order is 1.
// That cell must be a flag, and the row long enough to hold it, or the row fails at its first cell.
constexpr size_t kAchievementHiddenCell = 8;

// Looks the flag up by position in the raw row, not by column name. The size test comes first so
// that a short row is never indexed past its end; such a row counts as not hidden. The comparison
// is on text, so "1" hides the row while "01" does not. context.row must be the index of an
// existing row.
bool AchievementRowIsHidden(const CellContext& context) {
  const CsvRow& cells = context.table.Rows()[static_cast<size_t>(context.row)];
  return cells.size() > kAchievementHiddenCell && cells[kAchievementHiddenCell] == "1";
}

// Checks more than its own cell: it also vouches for the flag at index 8, on which the text
// columns of the same row rely. A row needs at least nine cells to pass, so one with eight cells
// is reported at its id, even if that id is a good integer.
bool AchievementIdCheck(std::string_view cell, CellContext& context) {
  const CsvRow& cells = context.table.Rows()[static_cast<size_t>(context.row)];
  return cells.size() > kAchievementHiddenCell && ValidateBinaryInt(cells[kAchievementHiddenCell]) &&
         ValidateInt(cell);
}

// The row is looked up just when the text itself fails. A nameid that ValidateString refuses
// therefore passes if cell 8 of its row is "1", and fails if that cell is "0".
bool TextUnlessHiddenCheck(std::string_view cell, CellContext& context) {
  return ValidateString(cell) || AchievementRowIsHidden(context);
}

// The reward's size is read as a decimal, so it must be one as well as a big number's text.
bool RewardValueCheck(std::string_view cell, CellContext&) {
  // has_value asks whether the text could be parsed, not what it came to, so a reward of 0 is not
  // refused by the second test.
  return generic::Quad::IsValid(cell) && generic::try_parse::ToDouble(cell).has_value();
}

// The three checks below keep the plain labels "Int", "String" and "Quad", although their
// functions ask for more than the bare type. Look at the function, not the label, to learn what a
// cell must satisfy.
const CellCheck kAchievementId{"Int", AchievementIdCheck};
const CellCheck kTextUnlessHidden{"String", TextUnlessHiddenCheck};
const CellCheck kRewardValue{"Quad", RewardValueCheck};

// The order matters: counting from zero, ishidden stands at 8, the value of
// kAchievementHiddenCell. A column put in or taken out before it moves the flag, and the constant
// must move with it, or the id and text checks would read a neighbouring cell.
const ColumnRule kAchievements[] = {{"id", kAchievementId},
                                    {"nameid", kTextUnlessHidden},
                                    {"descrid", kTextUnlessHidden},
                                    {"iconid", kTextUnlessHidden},
                                    {"type", c::EnumFromInt<AchievementType>},
                                    {"value", c::Quad},
                                    {"rewardtype", c::EnumFromInt<AchievementRewardType>},
                                    {"rewardvalue", kRewardValue},
                                    {"ishidden", c::BinaryInt},
                                    {"isenabled", c::BinaryInt}};
// Here the three text columns take the plain string rule, so a hidden badge gets no exemption from
// it as a hidden achievement does. No check in this list looks at a neighbouring cell by a fixed
// index of this file, so kAchievementHiddenCell does not concern it.
const ColumnRule kBadges[] = {{"id", c::Int},
                              {"nameid", c::String},
                              {"descrid", c::String},
                              {"iconid", c::String},
                              {"achievementid", c::Int},
                              {"ishidden", c::BinaryInt},
                              {"isenabled", c::BinaryInt}};

}  // namespace

// The two files are given in one string, parted by "|". The strict header goes together with the
// checks above: they find the flag by its index, so a file with its columns in another order would
// have some other cell read as ishidden.
const TableDefinition AchievementsConfigTable{.name = "AchievementsConfigTable",
                                              .files = "achievements.achievements.csv|achievements.new.csv",
                                              .columns = kAchievements,
                                              .header = HeaderCheck::Strict};
// Needs its own column list because a badge has neither type nor reward, but carries an
// achievementid instead.
const TableDefinition BadgesConfigTable{.name = "BadgesConfigTable",
                                        .files = "achievements.badges.csv",
                                        .columns = kBadges,
                                        .header = HeaderCheck::Strict};
// Being const at namespace scope, this array is private to this source file although it stands
// outside the unnamed namespace. It has static storage, so it lives as long as the definition that
// refers to it.
const ColumnRule kChatLocales[] = {{"chat", c::String}, {"locales", c::String}, {"flag", c::String}};
// The class is written with its full path because the short name, inside this namespace, means the
// definition object itself. Make is instantiated with that class, so the table built for this
// entry is a ChatLocalesConfigTable and not a plain ConfigTable.
const TypedTableDefinition<::orvik::config::ChatLocalesConfigTable> ChatLocalesConfigTable{
    {.name = "ChatLocalesConfigTable",
     .files = "constants.chat_locales.csv",
     .columns = kChatLocales,
     .make = Make<::orvik::config::ChatLocalesConfigTable>}};
// Names a file but no column rules, and asks for no header check, so this entry by itself puts no
// demand on the cells.
const TableDefinition ChatRestrictionsConfigTable{.name = "ChatRestrictionsConfigTable",
                                                  .files = "constants.chat_restrictions.csv",
                                                  .header = HeaderCheck::None};
// The class and race tables find their columns by name and check them in their own order.
const TypedTableDefinition<::orvik::config::BattlerHeroClassConfigTable> BattlerHeroClassConfigTable{
    {.name = "BattlerHeroClassConfigTable",
     .files = "bb_battler_heroes.class.csv",
     .header = HeaderCheck::None,
     .failure = FailureForm::Report,
     .make = Make<::orvik::config::BattlerHeroClassConfigTable>}};
// Like the class table above, it sets FailureForm::Report, while the other definitions in this
// file leave the failure form at its default.
const TypedTableDefinition<::orvik::config::BattlerHeroRaceConfigTable> BattlerHeroRaceConfigTable{
    {.name = "BattlerHeroRaceConfigTable",
     .files = "bb_battler_heroes.race.csv",
     .header = HeaderCheck::None,
     .failure = FailureForm::Report,
     .make = Make<::orvik::config::BattlerHeroRaceConfigTable>}};

namespace {

// A table is reached through Catalogue() when it is listed here; defining it is not enough, so a
// new kind needs both its definition and a line in this array. Typed definitions stand beside
// plain ones because their addresses convert to the common base. Just addresses are stored, so
// building the list does not depend on whether the definitions in other source files have been
// initialised yet. The tables marked unread are listed too, and the tickets, siege-boss summons
// and bank packs come after the tables they name as their base.
const TableDefinition* const kCatalogue[] = {
    &LevelsConfigTable,
    &LevelPacksConfigTable,
    &LevelsFortsConfigTable,
    &LevelsInfoConfigTable,
    &LevelsAltarConfigTable,
    &LevelRewardsConfigTable,
    &LevelLootConfigTable,
    &CavesConfigTable,
    &MobsConfigTable,
    &HeroesConfigTable,
    &HeroAbilitiesConfigTable,
    &HeroRarityConfigTable,
    &HeroStarsConfigTable,
    &HeroStarsUpgradeConfigTable,
    &HeroBlessingConfigTable,
    &ReviveConfigTable,
    &AchievementsConfigTable,
    &BadgesConfigTable,
    &StatsAchievementsConfigTable,
    &SteamAchievementsConfigTable,
    &AbilitiesConfigTable,
    &BankConfigTable,
    &BankOldLotsConfigTable,
    &VipAccountConfigTable,
    &ArtifactsConfigTable,
    &ArtifactCostsConfigTable,
    &ArtifactsPredefinedConfigTable,
    &DailyBossesConfigTable,
    &ClanScienceConfigTable,
    &ClanScienceTreesConfigTable,
    &ClanArenaRoundsConfigTable,
    &ClanArenaLeaguesConfigTable,
    &ClanArenaChestsConfigTable,
    &PVPItemsConfigTable,
    &PVPItemsAbilitiesConfigTable,
    &PVPItemsExpendablesConfigTable,
    &PVPNamesConfigTable,
    &PVPFlagsConfigTable,
    &NickNamesConfigTable,
    &NickIconsConfigTable,
    &PVPCountriesConfigTable,
    &ElementsConfigTable,
    &RecyclePacksConfigTable,
    &DailyBonusesRewardsConfigTable,
    &QuestsConfigTable,
    &QuestScoresConfigTable,
    &QuestNewbiqConfigTable,
    &MissionsConfigTable,
    &ScreeningGroupsConfigTable,
    &WeeklyRatingsConfigTable,
    &WeeklyRatingsPlaceRewardsConfigTable,
    &WeeklyRatingsScoreRewardsConfigTable,
    &WeeklyRatingsWeeksConfigTable,
    &OffersConfigTable,
    &ConstantsConfigTable,
    &DpsModifiersConfigTable,
    &ChatLocalesConfigTable,
    &ChatRestrictionsConfigTable,
    &RatingBossConfigTable,
    &RatingBossConstantsConfigTable,
    &BattlerRunesConfigTable,
    &BattlerLeaguesConfigTable,
    &BattlerPlaceRewardsConfigTable,
    &BattlerWeeksConfigTable,
    &BattlerChestsConfigTable,
    &BattlerHeroesConfigTable,
    &BattlerHeroAbilsConfigTable,
    &BattlerHeroClassConfigTable,
    &BattlerHeroRaceConfigTable,
    &BattlerHeroRarityConfigTable,
    &BattlerHeroStarsConfigTable,
    &BattlerBonusesConfigTable,
    &TalentTreeConfigTable,
    &TalentNodeConfigTable,
    &TalentTalentConfigTable,
    &TalentUpgradeConfigTable,
    &BossSiegeConfigTable,
    &BossSiegeBossesConfigTable,
    &LairSiegeBossesConfigTable,
    &BossSiegePlaceRewardsConfigTable,
    &BossSiegeScoreRewardsConfigTable,
    &BossSiegeWeeksConfigTable,
    &LairSiegeScoreRewardsConfigTable,
    &LairsConfigTable,
    &LairsEconomyConfigTable,
    &LairsTreesConfigTable,
    &LairsRewardsConfigTable,
    &BossSiegeGenerationConfigTable,
    &RunesConfirmationConfigTable,
    &LabyrinthConfigTable,
    &LabyrinthSavesConfigTable,
    &LabyrinthBossesConfigTable,
    &LabyrinthScoreRewardsConfigTable,
    &LabyrinthWeeksConfigTable,
    &ChessItemsConfigTable,
    &ChessHeroesConfigTable,
    &ChessCreaturesConfigTable,
    &ChessStatsConfigTable,
    &ChessRanksConfigTable,
    &ChessScoreRewardsConfigTable,
    &ChessPlaceRewardsConfigTable,
    &ChessSeasonsConfigTable,
    &ChessPeriodsConfigTable,
    &LootConfigTable,
    &LootContentConfigTable,
    &LootPacksConfigTable,
    &BankPacksConfigTable,
    &MarketplaceMainConfigTable,
    &ChestConfigTable,
    &SiegeBossSummonConfigTable,
    &InappTicketsTable,
    &RecipesConfigTable,
    &CatalystsConfigTable,
    &LocaleTagsConfigTable,
    &InfinityGemConfigTable,
    &RealmConfigTable,
    &TitlesConfigTable,
    &EvictionConfigTable,
    &EvictionDataConfigTable,
    &RestractionMainConfigTable,
    &RestractionAdditionConfigTable,
    &PromoCodesConfigTable,
};

}  // namespace

// Hands out a view of the static array, not a copy, so the span stays valid for the whole run and
// costs nothing to fetch. Both the pointers and the definitions behind them are const to the
// caller.
std::span<const TableDefinition* const> Catalogue() { return kCatalogue; }

}  // namespace orvik::config::tables
