// The tables of the card battler, sieges, the labyrinth, autochess, clans, artifacts, the bank,
// achievements, abilities, caves, craft catalysts, chests and chat. Their files are declared here;
// their columns and checks belong with the entries that read them and are added beside those.
#include "config/definitions/definition_helpers.h"

namespace orvik::config::tables {

const TableDefinition CavesConfigTable{
    .name = "CavesConfigTable", .files = "levels.caves.csv", .header = HeaderCheck::None};
const TableDefinition AchievementsConfigTable{.name = "AchievementsConfigTable",
                                              .files = "achievements.achievements.csv|achievements.new.csv",
                                              .header = HeaderCheck::None};
const TableDefinition BadgesConfigTable{
    .name = "BadgesConfigTable", .files = "achievements.badges.csv", .header = HeaderCheck::None};
const TableDefinition BankConfigTable{
    .name = "BankConfigTable", .files = "bank.lots.csv", .header = HeaderCheck::None};
const TableDefinition BankOldLotsConfigTable{
    .name = "BankOldLotsConfigTable", .files = "bank.old_store_lots.csv", .header = HeaderCheck::None};
const TableDefinition ArtifactsConfigTable{
    .name = "ArtifactsConfigTable", .files = "artifacts.artifacts.csv", .header = HeaderCheck::None};
const TableDefinition ArtifactCostsConfigTable{
    .name = "ArtifactCostsConfigTable", .files = "artifacts.costs.csv", .header = HeaderCheck::None};
const TableDefinition ArtifactsPredefinedConfigTable{.name = "ArtifactsPredefinedConfigTable",
                                                     .files = "artifacts.predefined.csv",
                                                     .header = HeaderCheck::None};
const TableDefinition ClanScienceConfigTable{
    .name = "ClanScienceConfigTable", .files = "science.science.csv", .header = HeaderCheck::None};
const TableDefinition ClanScienceTreesConfigTable{
    .name = "ClanScienceTreesConfigTable", .files = "science.trees.csv", .header = HeaderCheck::None};
const TableDefinition ClanArenaRoundsConfigTable{
    .name = "ClanArenaRoundsConfigTable", .files = "arena.rounds.csv", .header = HeaderCheck::None};
const TableDefinition ClanArenaLeaguesConfigTable{
    .name = "ClanArenaLeaguesConfigTable", .files = "arena.leagues.csv", .header = HeaderCheck::None};
const TableDefinition ClanArenaChestsConfigTable{
    .name = "ClanArenaChestsConfigTable", .files = "arena.chests.csv", .header = HeaderCheck::None};
const TableDefinition ChatLocalesConfigTable{
    .name = "ChatLocalesConfigTable", .files = "constants.chat_locales.csv", .header = HeaderCheck::None};
const TableDefinition ChatRestrictionsConfigTable{.name = "ChatRestrictionsConfigTable",
                                                  .files = "constants.chat_restrictions.csv",
                                                  .header = HeaderCheck::None};
const TableDefinition BattlerRunesConfigTable{
    .name = "BattlerRunesConfigTable", .files = "bb_battler_heroes.runes.csv", .header = HeaderCheck::None};
const TableDefinition BattlerLeaguesConfigTable{.name = "BattlerLeaguesConfigTable",
                                                .files = "bb_battler_leagues.leagues.csv",
                                                .header = HeaderCheck::None};
const TableDefinition BattlerPlaceRewardsConfigTable{.name = "BattlerPlaceRewardsConfigTable",
                                                     .files = "bb_battler_leagues.rewards.csv",
                                                     .base = &RatingsPlaceRewardsConfigTable,
                                                     .header = HeaderCheck::None};
const TableDefinition BattlerWeeksConfigTable{
    .name = "BattlerWeeksConfigTable", .files = "bb_battler_leagues.weeks.csv", .header = HeaderCheck::None};
const TableDefinition BattlerChestsConfigTable{.name = "BattlerChestsConfigTable",
                                               .files = "bb_battler_leagues.chests.csv",
                                               .header = HeaderCheck::None};
const TableDefinition BattlerHeroesConfigTable{
    .name = "BattlerHeroesConfigTable", .files = "bb_battler_heroes.heroes.csv", .header = HeaderCheck::None};
const TableDefinition BattlerHeroAbilsConfigTable{.name = "BattlerHeroAbilsConfigTable",
                                                  .files = "bb_battler_heroes.abilities.csv",
                                                  .header = HeaderCheck::None};
const TableDefinition BattlerHeroClassConfigTable{.name = "BattlerHeroClassConfigTable",
                                                  .files = "bb_battler_heroes.class.csv",
                                                  .header = HeaderCheck::None};
const TableDefinition BattlerHeroRaceConfigTable{
    .name = "BattlerHeroRaceConfigTable", .files = "bb_battler_heroes.race.csv", .header = HeaderCheck::None};
const TableDefinition BattlerHeroRarityConfigTable{.name = "BattlerHeroRarityConfigTable",
                                                   .files = "bb_battler_heroes.rarity.csv",
                                                   .header = HeaderCheck::None};
const TableDefinition BattlerHeroStarsConfigTable{.name = "BattlerHeroStarsConfigTable",
                                                  .files = "bb_battler_heroes.stars.csv",
                                                  .header = HeaderCheck::None};
const TableDefinition BattlerBonusesConfigTable{.name = "BattlerBonusesConfigTable",
                                                .files = "bb_battler_heroes.bgroups.csv",
                                                .header = HeaderCheck::None};
const TableDefinition TalentTreeConfigTable{
    .name = "TalentTreeConfigTable", .files = "talents.trees.csv", .header = HeaderCheck::None};
const TableDefinition TalentNodeConfigTable{
    .name = "TalentNodeConfigTable", .files = "talents.nodes.csv", .header = HeaderCheck::None};
const TableDefinition TalentTalentConfigTable{
    .name = "TalentTalentConfigTable", .files = "talents.talents.csv", .header = HeaderCheck::None};
const TableDefinition TalentUpgradeConfigTable{
    .name = "TalentUpgradeConfigTable", .files = "talents.talents_upgrade.csv", .header = HeaderCheck::None};
const TableDefinition BossSiegeConfigTable{
    .name = "BossSiegeConfigTable", .files = "bb_boss_event.sieges.csv", .header = HeaderCheck::None};
const TableDefinition BossSiegeBossesConfigTable{
    .name = "BossSiegeBossesConfigTable", .files = "bb_boss_event.bosses.csv", .header = HeaderCheck::None};
const TableDefinition BossSiegePlaceRewardsConfigTable{
    .name = "BossSiegePlaceRewardsConfigTable",
    .files =
        "bb_boss_event.rewards_place.csv|bb_boss_event.clan_rewards_place.csv|bb_boss_event.clan_member_"
        "rewards_place.csv",
    .base = &RatingsPlaceRewardsConfigTable,
    .header = HeaderCheck::None};
const TableDefinition BossSiegeScoreRewardsConfigTable{
    .name = "BossSiegeScoreRewardsConfigTable",
    .files =
        "bb_boss_event.rewards_score.csv|bb_boss_event.clan_rewards_score.csv|bb_boss_event.clan_member_"
        "rewards_score.csv",
    .base = &RatingsScoreRewardsConfigTable,
    .header = HeaderCheck::None};
const TableDefinition BossSiegeWeeksConfigTable{
    .name = "BossSiegeWeeksConfigTable", .files = "bb_boss_event.weeks.csv", .header = HeaderCheck::None};
const TableDefinition BossSiegeGenerationConfigTable{.name = "BossSiegeGenerationConfigTable",
                                                     .files = "bb_boss_event.generation.csv",
                                                     .header = HeaderCheck::None};
const TableDefinition LabyrinthConfigTable{
    .name = "LabyrinthConfigTable", .files = "labyrinth.labirints.csv", .header = HeaderCheck::None};
const TableDefinition LabyrinthSavesConfigTable{
    .name = "LabyrinthSavesConfigTable", .files = "labyrinth.save.csv", .header = HeaderCheck::None};
const TableDefinition LabyrinthWeeksConfigTable{
    .name = "LabyrinthWeeksConfigTable", .files = "labyrinth.weeks.csv", .header = HeaderCheck::None};
const TableDefinition ChessItemsConfigTable{
    .name = "ChessItemsConfigTable", .files = "autochess.items.csv", .header = HeaderCheck::None};
const TableDefinition ChessHeroesConfigTable{
    .name = "ChessHeroesConfigTable", .files = "autochess.heroes.csv", .header = HeaderCheck::None};
const TableDefinition ChessCreaturesConfigTable{
    .name = "ChessCreaturesConfigTable", .files = "autochess.creatures.csv", .header = HeaderCheck::None};
const TableDefinition ChessStatsConfigTable{
    .name = "ChessStatsConfigTable", .files = "autochess_stats.season.csv", .header = HeaderCheck::None};
const TableDefinition ChessRanksConfigTable{
    .name = "ChessRanksConfigTable", .files = "autochess_seasons.ranks.csv", .header = HeaderCheck::None};
const TableDefinition ChessScoreRewardsConfigTable{.name = "ChessScoreRewardsConfigTable",
                                                   .files = "autochess_seasons.rewards_score.csv",
                                                   .header = HeaderCheck::None};
const TableDefinition ChessPlaceRewardsConfigTable{.name = "ChessPlaceRewardsConfigTable",
                                                   .files = "autochess_seasons.rewards_place.csv",
                                                   .header = HeaderCheck::None};
const TableDefinition ChessSeasonsConfigTable{
    .name = "ChessSeasonsConfigTable", .files = "autochess_seasons.season.csv", .header = HeaderCheck::None};
const TableDefinition ChessPeriodsConfigTable{
    .name = "ChessPeriodsConfigTable", .files = "autochess_seasons.periods.csv", .header = HeaderCheck::None};
const TableDefinition CatalystsConfigTable{
    .name = "CatalystsConfigTable", .files = "craft.catalysts.csv", .header = HeaderCheck::None};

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
