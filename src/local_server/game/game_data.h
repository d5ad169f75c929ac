#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "config/loot/pack_formats.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::framework {
class Container;
}

namespace orvik::config {
class IActiveAbilitiesConfig;
class IArtifactsConfig;
class IBankConfig;
class IBattlerConfig;
class IBattlerUIConfig;
class IBossSiegeConfig;
class ILabyrinthConfig;
class ILairSiegeConfig;
class IRoyalHuntConfig;
class ICavesConfig;
class ICraftConfig;
class IGlobalConfig;
class IClanArenaConfig;
class IScreeningGroupsConfig;
class IHeroAbilitiesConfig;
class IHeroesConfig;
class ILootConfig;
class ILevelsConfig;
class ILevelRewardsConfig;
class IMarketConfig;
class IMissionsConfig;
class INetworkingConfig;
class IOffersConfig;
class ITitlesConfig;
class IChessConfig;
class IRecycleConfig;
class IQuestsConfig;
class IAchievementsConfig;
class ISciencesConfig;
class IWeeklyRatingsConfig;
class IPVPConfig;
class IPVPItemsConfig;
class IDailyBossesConfig;
class IRatingBossConfig;
class ITalentsConfig;
}  // namespace orvik::config

namespace orvik::local_server::battle {
class BattleCatalogue;
}  // namespace orvik::local_server::battle

namespace orvik::local_server {
struct ServerSettings;
struct RouteContext;
}  // namespace orvik::local_server

namespace orvik::local_server::game {

// One ingredient or result of a recipe as the craft table writes it.
struct RecipeItem {
  std::int32_t lootId = 0;
  std::int64_t count = 0;
};

// A recipe of the craft table with what the config objects pass over: its ingredients and result.
struct RecipeRow {
  std::int32_t id = 0;
  std::vector<RecipeItem> ingredients;
  RecipeItem result;  // a single loot; lootId 0 when the result is a pack
  float baseChance = 0;
  float maxChance = 0;
};

// A realm of the realm table.
struct RealmRow {
  std::int32_t id = 1;
  std::string nameId = "Local";
  std::int32_t group = 0;                // realms of one group let a player move between them
  std::int32_t offset = 0;               // hours after midnight UTC at which the realm's day and week begin
  std::string chatPrefix;                // what the realm's chat channels' ids begin with
  std::vector<std::string> customChats;  // the local chats the realm keeps, in upper case
  std::int32_t chatsRule = 0;            // which table of chat restrictions applies
  bool marketEnabled = true;             // whether the realm's marketplace trades
  // When the royal hunt comes to the realm, at the realm's own hour; never when the table leaves it out.
  generic::DateTime royalHuntSince = generic::DateTime::MaxValue();
  bool enabled = true;  // whether a player may play on it besides its group's home realm
};

// The realms a store serves: its home realm, the one a new player is placed in, and the realms that
// its players may move to.
struct RealmGroup {
  RealmRow home;
  // Every enabled realm of the home realm's group, the home realm first, then in table order.
  std::vector<RealmRow> realms;

  // The realm of that id among `realms`; none when the group has no such realm.
  const RealmRow* Find(std::int32_t id) const;
};

// A group of the flags table: the flags of one region and the locale country codes that map to them.
struct FlagGroup {
  std::string name;
  std::vector<std::string> flags;  // three-letter flags, the first the group's own
  std::vector<std::string> codes;  // two-letter country codes in upper case
};

// A code of the promo table: what it grants and until when it may be redeemed.
struct PromoCodeRow {
  std::string code;
  config::PackFormats loot;
  std::optional<generic::DateTime> ends;  // none for a code that never ends
};

// The game's balance data as the client reads it, loaded once from the content's tables: the server
// charges and checks with the same config objects and formulas as the game.
class GameData {
 public:
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // The data of the settings' tables (deciphered with the content key when there is one), loaded on
  // first use and shared afterwards; throws std::runtime_error when the tables do not load. The tables
  // that only the server reads (the promo codes) come from `serverFolder`, none taking `folder`.
  static std::shared_ptr<const GameData> Load(const std::filesystem::path& folder,
                                              const std::optional<std::vector<std::uint8_t>>& key,
                                              const std::filesystem::path& serverFolder = {});
  // Where the settings' tables are: the plain tables folder holds them all; packed content is handed
  // out to every client, so the tables only the server reads lie beside it, in "server_tables", and
  // the content keeps their header alone.
  struct Folders {
    std::filesystem::path game;
    std::filesystem::path server;
  };
  static Folders FoldersOf(const ServerSettings& settings);
  static const GameData& Of(const RouteContext& context);

  const config::IHeroesConfig& Heroes() const { return *_heroes; }
  const config::IGlobalConfig& Global() const { return *_global; }
  const config::IArtifactsConfig& Artifacts() const { return *_artifacts; }
  const config::ILootConfig& Loot() const { return *_loot; }
  const config::IBankConfig& Bank() const { return *_bank; }
  // The clicker's offers: what each costs in bottles or an advert, and at which levels it is made.
  const config::IOffersConfig& Offers() const { return *_offers; }
  const config::ICraftConfig& Craft() const { return *_craft; }
  const config::IActiveAbilitiesConfig& Abilities() const { return *_abilities; }
  const config::IHeroAbilitiesConfig& HeroAbilities() const { return *_heroAbilities; }
  const config::ITalentsConfig& Talents() const { return *_talents; }
  const config::ILevelsConfig& Levels() const { return *_levels; }
  const config::ILevelRewardsConfig& LevelRewards() const { return *_levelRewards; }
  const config::IMissionsConfig& Missions() const { return *_missions; }
  // The caves, and the world map's events that lead into them, as the settings file lists them.
  const config::ICavesConfig& Caves() const { return *_caves; }
  const std::vector<model::WorldMapEventEntry>& WorldMapEvents() const;
  const config::IRecycleConfig& Recycles() const { return *_recycles; }
  // The daily tasks, their point steps and the newbie list.
  const config::IQuestsConfig& Quests() const { return *_quests; }
  // The achievements, their statistics' chains and badges.
  const config::IAchievementsConfig& Achievements() const { return *_achievements; }
  // The login calendar's days in the rewards table's order: each reward's id and the pack it gives.
  const std::vector<std::pair<std::int32_t, std::int32_t>>& DayRewards() const { return _dayRewards; }
  // The server constants, among them the price of founding a clan.
  const config::INetworkingConfig& Networking() const { return *_networking; }
  // The clan science trees, their sciences and the prices of refreshing and skipping.
  const config::ISciencesConfig& Sciences() const { return *_sciences; }
  // The realm titles that kings award; null when the content has none.
  const config::ITitlesConfig* Titles() const { return _titles; }
  // The autochess heroes and round creatures; null when the content has none.
  const config::IChessConfig* Chess() const { return _chess; }
  // The cards, abilities and alliances every card battle of the server is fought with.
  const battle::BattleCatalogue& Battles() const { return *_battles; }
  const config::IBattlerConfig& Battler() const { return *_battler; }
  // The weekly ratings, their rewards and which rating runs in which week.
  const config::IWeeklyRatingsConfig& WeeklyRatings() const { return *_weeklyRatings; }
  // The PvP constants, opponents' names and flags, and the PvP items and expendables.
  const config::IPVPConfig& PVP() const { return *_pvp; }
  const config::IPVPItemsConfig& PVPItems() const { return *_pvpItems; }
  const config::IDailyBossesConfig& DailyBosses() const { return *_dailyBosses; }
  const config::IRatingBossConfig& RatingBosses() const { return *_ratingBosses; }
  // The clan arena's rounds, leagues, chests and the prices of lifting its lock.
  const config::IClanArenaConfig& ClanArena() const { return *_clanArena; }
  const config::IScreeningGroupsConfig& ScreeningGroups() const { return *_screeningGroups; }
  // The rarity and stars tables that scale a card's stats.
  const config::IBattlerUIConfig& BattlerUI() const { return *_battlerUi; }
  // The weekly boss sieges, the royal hunt's lair bosses and the weekly labyrinths.
  const config::IBossSiegeConfig& BossSieges() const { return *_bossSieges; }
  const config::ILairSiegeConfig& LairSieges() const { return *_lairSieges; }
  const config::ILabyrinthConfig& Labyrinths() const { return *_labyrinths; }
  // The royal hunt's lairs, their levels, upgrade prices and switches.
  const config::IRoyalHuntConfig& RoyalHunt() const { return *_royalHunt; }
  // The marketplace's rules and its tradeable items.
  const config::IMarketConfig& Market() const { return *_market; }
  const std::vector<RecipeRow>& Recipes() const { return _recipes; }
  const RecipeRow* Recipe(std::int32_t id) const;
  // The realm table's first row: the home realm of a store that has recorded none yet. A content
  // without a realm table has one realm of its own, which is every store's home. Which realm a store
  // serves as home is the store's (`realm::ServedRealms`), never the table's order.
  const RealmRow& FirstRealm() const { return _firstGroup.home; }
  bool HasRealmTable() const { return _hasRealmTable; }
  // The realms served with the table's realm of that id as home; none when the table has no such
  // realm. Without a realm table, the one realm of the content's own, whatever the id.
  const RealmGroup* RealmsHomedAt(std::int32_t home) const;
  // What the world settles from these data and a world's seed alone (its bots' names), made by `make`
  // on the first request of that seed and kept with the data for every later one.
  template <class T, class Make>
  std::shared_ptr<const T> OfWorldSeed(std::uint64_t seed, Make make) const {
    std::lock_guard guard(_seedsLock);
    auto& slot = _seeds[{seed, std::type_index(typeid(T))}];
    if (!slot) slot = std::shared_ptr<const T>(make());
    return std::static_pointer_cast<const T>(slot);
  }
  // The player icons that a player may pick (hidden ones left out), in file order.
  const std::vector<std::string>& AvatarIds() const { return _avatars; }
  const std::vector<FlagGroup>& FlagGroups() const { return _flagGroups; }
  // The promo code written exactly as `code`; none when the table has no such code.
  const PromoCodeRow* PromoCode(std::string_view code) const;
  // The flag of a locale such as "fi_FI" or "fi" by its country code; empty when the table has none.
  std::string FlagOfLocale(std::string_view locale) const;

 private:
  GameData();

  struct Owned;
  std::unique_ptr<Owned> _owned;
  const config::IHeroesConfig* _heroes = nullptr;
  const config::IGlobalConfig* _global = nullptr;
  const config::IArtifactsConfig* _artifacts = nullptr;
  const config::ILootConfig* _loot = nullptr;
  const config::IBankConfig* _bank = nullptr;
  const config::IOffersConfig* _offers = nullptr;
  const config::ICraftConfig* _craft = nullptr;
  const config::IActiveAbilitiesConfig* _abilities = nullptr;
  const config::IHeroAbilitiesConfig* _heroAbilities = nullptr;
  const config::ITalentsConfig* _talents = nullptr;
  const config::ILevelsConfig* _levels = nullptr;
  const config::ILevelRewardsConfig* _levelRewards = nullptr;
  const config::IMissionsConfig* _missions = nullptr;
  const config::ICavesConfig* _caves = nullptr;
  const config::IRecycleConfig* _recycles = nullptr;
  const config::IQuestsConfig* _quests = nullptr;
  const config::IAchievementsConfig* _achievements = nullptr;
  const config::INetworkingConfig* _networking = nullptr;
  const config::ISciencesConfig* _sciences = nullptr;
  const config::ITitlesConfig* _titles = nullptr;
  const config::IChessConfig* _chess = nullptr;
  std::unique_ptr<const battle::BattleCatalogue> _battles;
  const config::IBattlerConfig* _battler = nullptr;
  const config::IWeeklyRatingsConfig* _weeklyRatings = nullptr;
  const config::IPVPConfig* _pvp = nullptr;
  const config::IPVPItemsConfig* _pvpItems = nullptr;
  const config::IDailyBossesConfig* _dailyBosses = nullptr;
  const config::IRatingBossConfig* _ratingBosses = nullptr;
  const config::IClanArenaConfig* _clanArena = nullptr;
  const config::IScreeningGroupsConfig* _screeningGroups = nullptr;
  const config::IBattlerUIConfig* _battlerUi = nullptr;
  const config::IBossSiegeConfig* _bossSieges = nullptr;
  const config::ILairSiegeConfig* _lairSieges = nullptr;
  const config::ILabyrinthConfig* _labyrinths = nullptr;
  const config::IRoyalHuntConfig* _royalHunt = nullptr;
  const config::IMarketConfig* _market = nullptr;
  std::vector<RecipeRow> _recipes;
  std::vector<std::pair<std::int32_t, std::int32_t>> _dayRewards;
  bool _hasRealmTable = false;
  std::vector<RealmRow> _realmTable;  // every row, in table order
  RealmGroup _firstGroup{RealmRow{}, {RealmRow{}}};
  // The groups of other homes than the first row, made on first use.
  mutable std::mutex _groupsLock;
  mutable std::map<std::int32_t, std::unique_ptr<const RealmGroup>> _groups;
  // What `OfWorldSeed` made, by seed and kind.
  mutable std::mutex _seedsLock;
  mutable std::map<std::pair<std::uint64_t, std::type_index>, std::shared_ptr<const void>> _seeds;
  std::vector<std::string> _avatars;
  std::vector<FlagGroup> _flagGroups;
  std::vector<PromoCodeRow> _promoCodes;
};

}  // namespace orvik::local_server::game
