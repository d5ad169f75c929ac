/*
 * Registers the config objects of the features with the initializer and links those that read
 * other configs. Some links lead to the clicker configs passed in by the caller, others join
 * objects made here, such as the chain from the boss siege to the lair siege to the royal hunt.
 * Setting links is all that happens besides registration; the tables are fed in later by the
 * configure pass.
 */
#include "config/configure/feature_configs.h"

#include "config/achievements/achievements_config.h"
#include "config/arena/clan_arena_config.h"
#include "config/bank/bank_config.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_ui_config.h"
#include "config/chats/chats_config.h"
#include "config/chess/chess_config.h"
#include "config/configure/game_initializer.h"
#include "config/levels/daily_bosses_config.h"
#include "config/loot/recycle_config.h"
#include "config/market/marketplace_config.h"
#include "config/missions/missions_config.h"
#include "config/offers/offers_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_items_config.h"
#include "config/quests/daily_bonuses_config.h"
#include "config/quests/quests_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/science/sciences_config.h"
#include "config/screening/screening_groups_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/talents/talents_config.h"
#include "config/titles/titles_config.h"

namespace orvik::config {

// The three pointers are stored as they are, without a check and without taking ownership, so the
// objects behind them must outlive the configs made here. The clicker configs therefore have to be
// registered first. As there, each name string has to equal the key of the object's configure
// step.
void AddFeatureConfigs(GameInitializer& initializer, IMobsConfig* mobs, const ILootConfig* loot,
                       const IHeroesConfig* heroes) {
  initializer.AddConfig<IDailyBossesConfig, DailyBossesConfig>("IDailyBossesConfig");
  initializer.AddConfig<IPVPConfig, PVPConfig>("IPVPConfig");
  initializer.AddConfig<IPVPItemsConfig, PVPItemsConfig>("IPVPItemsConfig");
  initializer.AddConfig<IMarketConfig, MarketplaceConfig>("IMarketConfig");
  initializer.AddConfig<IRecycleConfig, RecycleConfig>("IRecycleConfig");
  initializer.AddConfig<IQuestsConfig, QuestsConfig>("IQuestsConfig");
  initializer.AddConfig<IDailyBonusesConfig, DailyBonusesConfig>("IDailyBonusesConfig");
  initializer.AddConfig<ITalentsConfig, TalentsConfig>("ITalentsConfig");
  // The link is set through the returned reference, so no local is needed for an object that
  // nothing else here refers to.
  initializer.AddConfig<IWeeklyRatingsConfig, WeeklyRatingsConfig>("IWeeklyRatingsConfig").LootConfig = loot;
  initializer.AddConfig<IOffersConfig, OffersConfig>("IOffersConfig");
  initializer.AddConfig<IChatsConfig, ChatsConfig>("IChatsConfig");
  auto& missions = initializer.AddConfig<IMissionsConfig, MissionsConfig>("IMissionsConfig");
  missions.LootConfig = loot;
  initializer.AddConfig<IScreeningGroupsConfig, ScreeningGroupsConfig>("IScreeningGroupsConfig");
  initializer.AddConfig<ITitlesConfig, TitlesConfig>("ITitlesConfig");
  initializer.AddConfig<ISciencesConfig, SciencesConfig>("ISciencesConfig");
  initializer.AddConfig<IClanArenaConfig, ClanArenaConfig>("IClanArenaConfig");
  // The monsters config is the one link passed on as non-const; the loot and heroes configs are
  // handed out for reading only.
  initializer.AddConfig<IRatingBossConfig, RatingBossConfig>("IRatingBossConfig").MobsConfig = mobs;
  initializer.AddConfig<IRealmsConfig, RealmsConfig>("IRealmsConfig");
  initializer.AddConfig<IAchievementsConfig, AchievementsConfig>("IAchievementsConfig");
  initializer.AddConfig<IBattlerBonusesConfig, BattlerBonusesConfig>("IBattlerBonusesConfig");
  // Takes two links, as does the bank below: the loot config and the heroes config, both from the
  // caller.
  auto& battler = initializer.AddConfig<IBattlerConfig, BattlerConfig>("IBattlerConfig");
  battler.LootConfig = loot;
  battler.HeroesConfig = heroes;
  initializer.AddConfig<IBattlerUIConfig, BattlerUIConfig>("IBattlerUIConfig");
  auto& bank = initializer.AddConfig<IBankConfig, BankConfig>("IBankConfig");
  bank.LootConfig = loot;
  bank.HeroesConfig = heroes;
  // Kept in a local because it is used twice more: it receives the royal hunt link, and the boss
  // siege points back to it.
  auto& lairSiege = initializer.AddConfig<ILairSiegeConfig, LairSiegeConfig>("ILairSiegeConfig");
  initializer.AddConfig<ILabyrinthConfig, LabyrinthConfig>("ILabyrinthConfig");
  // Registers the royal hunt and links it in one statement. The address taken is that of the
  // registered object, which is why the returned reference has to stay valid after the call.
  lairSiege.RoyalHuntConfig = &initializer.AddConfig<IRoyalHuntConfig, RoyalHuntConfig>("IRoyalHuntConfig");
  auto& bossSiege = initializer.AddConfig<IBossSiegeConfig, BossSiegeConfig>("IBossSiegeConfig");
  bossSiege.LootConfig = loot;
  // Needs the lair siege to be registered already, so the boss siege must stay below it.
  bossSiege.LairSiegeConfig = &lairSiege;
  // Needs no link: the autochess config keeps its own maps of the reward rows its seasons name.
  initializer.AddConfig<IChessConfig, ChessConfig>("IChessConfig");
}

}  // namespace orvik::config
