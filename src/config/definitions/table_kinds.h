// Every kind of table the game reads, in catalogue order. Each is a definition (files, declared
// columns and their checks); the kinds whose tables keep data of their own give that class.
#pragma once

#include <span>

#include "config/tables/table_definition.h"

namespace orvik::config {

// These eleven classes are only named here. A TypedTableDefinition declaration below needs the
// class's name and not its body, so the header gets by without including the eleven class
// definitions. Code that goes on to use a member of such a table has to include the definition of
// its class. A new typed kind needs its class declared here, in orvik::config, and not inside the
// tables namespace, where the object of the same name would hide it.
class ConstantsConfigTable;
class DpsModifiersConfigTable;
class LocaleTagsConfigTable;
class InfinityGemConfigTable;
class RealmConfigTable;
class RatingBossConstantsConfigTable;
class ChatLocalesConfigTable;
class BattlerHeroClassConfigTable;
class BattlerHeroRaceConfigTable;
class BattlerHeroRarityConfigTable;
class BattlerHeroStarsConfigTable;

namespace tables {

// A const object at namespace scope has internal linkage by default, so the extern is what makes
// all includers share one object per name. Each name is defined once, in a source file that sees
// this declaration or repeats the extern. A name that is declared but not defined still compiles,
// and the link fails once something uses it.
extern const TableDefinition LevelsConfigTable;
extern const TableDefinition LevelPacksConfigTable;
extern const TableDefinition LevelsFortsConfigTable;
extern const TableDefinition LevelsInfoConfigTable;
extern const TableDefinition LevelsAltarConfigTable;
extern const TableDefinition LevelRewardsConfigTable;
extern const TableDefinition LevelLootConfigTable;
extern const TableDefinition CavesConfigTable;
extern const TableDefinition MobsConfigTable;
extern const TableDefinition HeroesConfigTable;
extern const TableDefinition HeroAbilitiesConfigTable;
// Rarity and stars each appear twice in this list: as plain definitions here, and with the Battler
// prefix as typed ones further down. They are separate objects, so pick by the full name.
extern const TableDefinition HeroRarityConfigTable;
extern const TableDefinition HeroStarsConfigTable;
extern const TableDefinition HeroStarsUpgradeConfigTable;
extern const TableDefinition HeroBlessingConfigTable;
extern const TableDefinition ReviveConfigTable;
extern const TableDefinition AchievementsConfigTable;
extern const TableDefinition BadgesConfigTable;
extern const TableDefinition StatsAchievementsConfigTable;
extern const TableDefinition SteamAchievementsConfigTable;
extern const TableDefinition AbilitiesConfigTable;
extern const TableDefinition BankConfigTable;
extern const TableDefinition BankOldLotsConfigTable;
extern const TableDefinition VipAccountConfigTable;
extern const TableDefinition ArtifactsConfigTable;
extern const TableDefinition ArtifactCostsConfigTable;
extern const TableDefinition ArtifactsPredefinedConfigTable;
extern const TableDefinition DailyBossesConfigTable;
extern const TableDefinition ClanScienceConfigTable;
extern const TableDefinition ClanScienceTreesConfigTable;
extern const TableDefinition ClanArenaRoundsConfigTable;
extern const TableDefinition ClanArenaLeaguesConfigTable;
extern const TableDefinition ClanArenaChestsConfigTable;
extern const TableDefinition PVPItemsConfigTable;
extern const TableDefinition PVPItemsAbilitiesConfigTable;
extern const TableDefinition PVPItemsExpendablesConfigTable;
extern const TableDefinition PVPNamesConfigTable;
extern const TableDefinition PVPFlagsConfigTable;
extern const TableDefinition NickNamesConfigTable;
extern const TableDefinition NickIconsConfigTable;
extern const TableDefinition PVPCountriesConfigTable;
extern const TableDefinition ElementsConfigTable;
extern const TableDefinition RecyclePacksConfigTable;
extern const TableDefinition DailyBonusesRewardsConfigTable;
extern const TableDefinition QuestsConfigTable;
extern const TableDefinition QuestScoresConfigTable;
extern const TableDefinition QuestNewbiqConfigTable;
extern const TableDefinition MissionsConfigTable;
extern const TableDefinition ScreeningGroupsConfigTable;
extern const TableDefinition WeeklyRatingsConfigTable;
extern const TableDefinition WeeklyRatingsPlaceRewardsConfigTable;
extern const TableDefinition WeeklyRatingsScoreRewardsConfigTable;
extern const TableDefinition WeeklyRatingsWeeksConfigTable;
extern const TableDefinition OffersConfigTable;
// The leading ::orvik::config:: selects the class. Once this line has declared an object of the
// same name inside tables, the bare name means the object there, and an object cannot stand where
// the template wants a type. Writing the definition of this object with the bare name as its
// argument would therefore not compile.
extern const TypedTableDefinition<::orvik::config::ConstantsConfigTable> ConstantsConfigTable;
extern const TypedTableDefinition<::orvik::config::DpsModifiersConfigTable> DpsModifiersConfigTable;
extern const TypedTableDefinition<::orvik::config::ChatLocalesConfigTable> ChatLocalesConfigTable;
extern const TableDefinition ChatRestrictionsConfigTable;
extern const TableDefinition RatingBossConfigTable;
// RatingBossConfigTable just above is a plain definition. Only this constants kind carries a
// class, so the two are not interchangeable where a typed definition is expected.
extern const TypedTableDefinition<::orvik::config::RatingBossConstantsConfigTable>
    RatingBossConstantsConfigTable;
extern const TableDefinition BattlerRunesConfigTable;
extern const TableDefinition BattlerLeaguesConfigTable;
extern const TableDefinition BattlerPlaceRewardsConfigTable;
extern const TableDefinition BattlerWeeksConfigTable;
extern const TableDefinition BattlerChestsConfigTable;
extern const TableDefinition BattlerHeroesConfigTable;
extern const TableDefinition BattlerHeroAbilsConfigTable;
// Among the kinds whose names start with Battler, these four carry a class and the rest are plain.
// Each is a different specialisation, so the four objects have four distinct types, and a template
// that takes a typed definition can deduce the table class from the object it is given.
extern const TypedTableDefinition<::orvik::config::BattlerHeroClassConfigTable> BattlerHeroClassConfigTable;
extern const TypedTableDefinition<::orvik::config::BattlerHeroRaceConfigTable> BattlerHeroRaceConfigTable;
extern const TypedTableDefinition<::orvik::config::BattlerHeroRarityConfigTable> BattlerHeroRarityConfigTable;
extern const TypedTableDefinition<::orvik::config::BattlerHeroStarsConfigTable> BattlerHeroStarsConfigTable;
extern const TableDefinition BattlerBonusesConfigTable;
extern const TableDefinition TalentTreeConfigTable;
extern const TableDefinition TalentNodeConfigTable;
extern const TableDefinition TalentTalentConfigTable;
extern const TableDefinition TalentUpgradeConfigTable;
extern const TableDefinition BossSiegeConfigTable;
extern const TableDefinition BossSiegeBossesConfigTable;
extern const TableDefinition LairSiegeBossesConfigTable;
extern const TableDefinition BossSiegePlaceRewardsConfigTable;
extern const TableDefinition BossSiegeScoreRewardsConfigTable;
extern const TableDefinition BossSiegeWeeksConfigTable;
extern const TableDefinition LairSiegeScoreRewardsConfigTable;
extern const TableDefinition LairsConfigTable;
extern const TableDefinition LairsEconomyConfigTable;
extern const TableDefinition LairsTreesConfigTable;
extern const TableDefinition LairsRewardsConfigTable;
extern const TableDefinition BossSiegeGenerationConfigTable;
extern const TableDefinition RunesConfirmationConfigTable;
extern const TableDefinition LabyrinthConfigTable;
extern const TableDefinition LabyrinthSavesConfigTable;
extern const TableDefinition LabyrinthBossesConfigTable;
extern const TableDefinition LabyrinthScoreRewardsConfigTable;
extern const TableDefinition LabyrinthWeeksConfigTable;
extern const TableDefinition ChessItemsConfigTable;
extern const TableDefinition ChessHeroesConfigTable;
extern const TableDefinition ChessCreaturesConfigTable;
extern const TableDefinition ChessStatsConfigTable;
extern const TableDefinition ChessRanksConfigTable;
extern const TableDefinition ChessScoreRewardsConfigTable;
extern const TableDefinition ChessPlaceRewardsConfigTable;
extern const TableDefinition ChessSeasonsConfigTable;
extern const TableDefinition ChessPeriodsConfigTable;
extern const TableDefinition LootConfigTable;
extern const TableDefinition LootContentConfigTable;
extern const TableDefinition LootPacksConfigTable;
extern const TableDefinition BankPacksConfigTable;
extern const TableDefinition MarketplaceMainConfigTable;
extern const TableDefinition ChestConfigTable;
extern const TableDefinition SiegeBossSummonConfigTable;
// The one name in this list that ends in Table without Config before it, so a search or a macro
// built on the ConfigTable suffix passes it by.
extern const TableDefinition InappTicketsTable;
extern const TableDefinition RecipesConfigTable;
extern const TableDefinition CatalystsConfigTable;
extern const TypedTableDefinition<::orvik::config::LocaleTagsConfigTable> LocaleTagsConfigTable;
extern const TypedTableDefinition<::orvik::config::InfinityGemConfigTable> InfinityGemConfigTable;
extern const TypedTableDefinition<::orvik::config::RealmConfigTable> RealmConfigTable;
extern const TableDefinition TitlesConfigTable;
extern const TableDefinition EvictionConfigTable;
extern const TableDefinition EvictionDataConfigTable;
// The spelling Restraction is part of the identifier here and on the next line. A definition or a
// use has to match it letter for letter.
extern const TableDefinition RestractionMainConfigTable;
extern const TableDefinition RestractionAdditionConfigTable;
// The order of these lines sets nothing by itself; the sequence that Catalogue() returns does. A
// kind that is declared and defined but absent from that sequence can still be used by name, while
// a loop over the catalogue does not meet it. Adding a catalogued kind therefore takes a line
// here, a definition and a place in that sequence.
extern const TableDefinition PromoCodesConfigTable;

// The family bases of reward tables, which kinds extend; not catalogued themselves.
extern const TableDefinition RatingsPlaceRewardsConfigTable;
// A walk over Catalogue() does not reach these bases, so code that needs one names it directly. If
// a kind in another source file copies from a base while it is being initialised, the order
// matters: C++ does not fix the order of dynamic initialisation between source files, whereas
// taking the base's address is fine at any time.
extern const TableDefinition RatingsScoreRewardsConfigTable;
// The slot mini-game's combination tables, read by nothing yet.
extern const TableDefinition SgamesCombinationsConfigTable;
extern const TableDefinition SgamesBaseCombinationsConfigTable;
extern const TableDefinition SgamesLampCombinationsConfigTable;

// Every catalogued kind, in catalogue order.
std::span<const TableDefinition* const> Catalogue();

}  // namespace tables
}  // namespace orvik::config
