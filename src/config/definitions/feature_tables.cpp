// The tables of clans, artifacts, the bank, achievements, caves, craft catalysts, chat and the
// battler's classes and races: their files are declared here, and their columns and checks are added
// beside the entries that read them. The catalogue of every kind closes the file.
#include "config/definitions/definition_helpers.h"
#include "config/definitions/processed_tables.h"

namespace orvik::config::tables {

const TableDefinition AchievementsConfigTable{.name = "AchievementsConfigTable",
                                              .files = "achievements.achievements.csv|achievements.new.csv",
                                              .header = HeaderCheck::None};
const TableDefinition BadgesConfigTable{
    .name = "BadgesConfigTable", .files = "achievements.badges.csv", .header = HeaderCheck::None};
const TableDefinition BankConfigTable{
    .name = "BankConfigTable", .files = "bank.lots.csv", .header = HeaderCheck::None};
const TableDefinition BankOldLotsConfigTable{
    .name = "BankOldLotsConfigTable", .files = "bank.old_store_lots.csv", .header = HeaderCheck::None};
const ColumnRule kChatLocales[] = {{"chat", c::String}, {"locales", c::String}, {"flag", c::String}};
const TypedTableDefinition<::orvik::config::ChatLocalesConfigTable> ChatLocalesConfigTable{
    {.name = "ChatLocalesConfigTable",
     .files = "constants.chat_locales.csv",
     .columns = kChatLocales,
     .make = Make<::orvik::config::ChatLocalesConfigTable>}};
const TableDefinition ChatRestrictionsConfigTable{.name = "ChatRestrictionsConfigTable",
                                                  .files = "constants.chat_restrictions.csv",
                                                  .header = HeaderCheck::None};
const TableDefinition BattlerHeroClassConfigTable{.name = "BattlerHeroClassConfigTable",
                                                  .files = "bb_battler_heroes.class.csv",
                                                  .header = HeaderCheck::None};
const TableDefinition BattlerHeroRaceConfigTable{
    .name = "BattlerHeroRaceConfigTable", .files = "bb_battler_heroes.race.csv", .header = HeaderCheck::None};

namespace {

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

std::span<const TableDefinition* const> Catalogue() { return kCatalogue; }

}  // namespace orvik::config::tables
