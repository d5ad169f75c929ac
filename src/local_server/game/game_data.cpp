/*
 * Loads the game's config tables into one shared, read-only object for each set of folders and
 * content key, and answers lookups from it. `Load` registers the config objects in a container,
 * loads the raw tables, copies out those that the config objects pass over, runs the configure
 * pass and then keeps pointers to the finished configs. The order matters, because the pass drops
 * the raw tables. Requests come in through `Of`, which keeps the last result per thread and
 * otherwise goes to the cache in `Load`. After loading, only the lazily built realm groups still
 * change, under their own lock.
 */
#include "local_server/game/game_data.h"

#include "config/arena/clan_arena_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_items_config.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/achievements/achievements_config.h"
#include "config/artifacts/artifacts_config.h"
#include "config/bank/bank_config.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_ui_config.h"
#include "config/caves/caves_config.h"
#include "config/chess/chess_config.h"
#include "config/configure/clicker_configs.h"
#include "config/configure/configure_order.h"
#include "config/configure/feature_configs.h"
#include "config/configure/game_initializer.h"
#include "config/constants/global_config.h"
#include "config/craft/craft_config.h"
#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/daily_bosses_config.h"
#include "config/levels/level_rewards_config.h"
#include "config/levels/levels_config.h"
#include "config/loading/config_provider.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_format.h"
#include "config/loot/recycle_config.h"
#include "config/market/marketplace_config.h"
#include "config/missions/missions_config.h"
#include "config/networking/networking_config.h"
#include "config/offers/offers_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_items_config.h"
#include "config/quests/quests_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/science/sciences_config.h"
#include "config/screening/screening_groups_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/talents/talents_config.h"
#include "config/titles/titles_config.h"
#include "framework/container/container.h"
#include "generic/csv/csv.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/text/parsing.h"
#include "generic/text/scrambler.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/server/route_table.h"
#include "model/world_map/world_map_settings.h"

namespace orvik::local_server::game {

namespace {

// The realms served with `home` as the home realm: it first, then every other enabled realm of its group
// in table order.
RealmGroup GroupHomedAt(const std::vector<RealmRow>& table, const RealmRow& home) {
  // The home realm goes in before any test, so it is served even when its own row is not enabled.
  RealmGroup group{home, {home}};
  // The home row is told apart by its address, not its id, so `home` must be an element of `table`
  // itself; a copy would put the home realm in the group twice.
  for (const RealmRow& realm : table)
    if (&realm != &home && realm.enabled && realm.group == home.group) group.realms.push_back(realm);
  return group;
}

// Config objects of features the server does not read yet: the pass needs every step filled.
struct NoData {};
// Stands in for a configure step that nothing else registered: its `Configure` is a coroutine that
// finishes at once and ignores the tables.
class UnusedConfig final : public config::StagedConfigurable<NoData> {
 public:
  generic::Steps Configure(bool, config::ConfigTables) override { co_return; }
};

// The world map's events as the settings file lists them: the server reads the caves' timers and
// prices from them, and places no one on the map.
class ServerWorldMap final : public config::IWorldMapConfigure {
 public:
  // Returns false when the settings do not parse, and then leaves `events` as it was.
  bool ConfigureFromSettings(std::string_view json) override {
    std::optional<model::WorldMapSettings> settings = model::WorldMapSettings::Load(json);
    if (!settings) return false;
    events = std::move(settings->Entries);
    return true;
  }
  std::vector<model::WorldMapEventEntry> events;
};

// Drives a stepwise coroutine to completion before returning, so `Load` can rely on its results in
// the very next statement.
void RunToEnd(generic::Steps steps) {
  generic::Routine routine(std::move(steps));
  generic::RoutineExecute::RunToEnd(routine);
}

// Matches the header exactly, case included, and takes the first of two equal names. A missing
// column gives -1, which `Cell` reads as an empty cell, so the readers below need no check of
// their own unless absence has a meaning.
int Column(const config::ConfigTable& table, std::string_view name) {
  auto header = table.Header();
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Gives an empty view for a missing column and for a row shorter than the header. The view points
// into the row and must not outlive it.
std::string_view Cell(const generic::CsvRow& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return {};
  return row[static_cast<std::size_t>(column)];
}

// "100:5,101:1": loot ids with their counts.
std::vector<RecipeItem> ParseIngredients(std::string_view text) {
  std::vector<RecipeItem> items;
  while (!text.empty()) {
    // With no comma left, `find` gives npos and `substr(0, npos)` takes the whole rest; `text` is
    // then emptied below, which ends the loop.
    std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    std::size_t colon = part.find(':');
    if (colon == std::string_view::npos) continue;
    auto id = generic::try_parse::ToInt(part.substr(0, colon));
    auto count = generic::try_parse::ToLong(part.substr(colon + 1));
    // An entry counts only when both numbers parse and the count is above zero: "100:5,101:0,x:2"
    // yields just loot 100 with count 5.
    if (id && count && *count > 0) items.push_back({*id, *count});
  }
  return items;
}

// Turns the recipes table into rows in table order; a missing table gives an empty list rather
// than an error.
std::vector<RecipeRow> ReadRecipes(const config::ConfigTable* table) {
  std::vector<RecipeRow> recipes;
  if (table == nullptr) return recipes;
  int id = Column(*table, "id"), ingredients = Column(*table, "ingredients"),
      result = Column(*table, "result"), base = Column(*table, "basechance"),
      max = Column(*table, "maxchance"), enabled = Column(*table, "isenabled");
  for (const generic::CsvRow& row : table->Rows()) {
    // Without an "isenabled" column every row counts as enabled; with one, only the exact text "1"
    // does, so an empty cell disables its row.
    if (enabled >= 0 && Cell(row, enabled) != "1") continue;
    auto recipeId = generic::try_parse::ToInt(Cell(row, id));
    if (!recipeId) continue;
    RecipeRow recipe;
    recipe.id = *recipeId;
    recipe.ingredients = ParseIngredients(Cell(row, ingredients));
    // Only the first entry of the result list is used. When it is a pack, or the list does not
    // parse, `result` keeps its default while the recipe itself is still read.
    if (auto formats = config::LootFormat::ParseListFromString(Cell(row, result));
        formats && !formats->empty()) {
      const config::LootFormat& first = formats->front();
      if (!first.IsPack) recipe.result = {first.ID, first.Count};
    }
    recipe.baseChance = generic::try_parse::ToFloat(Cell(row, base)).value_or(0);
    // A maximum that does not parse falls back to the base chance, so a base of 0.25 with an
    // unreadable maximum gives 0.25 for both.
    recipe.maxChance = generic::try_parse::ToFloat(Cell(row, max)).value_or(recipe.baseChance);
    // A recipe left with no valid ingredient is dropped, so none in the list can be had for
    // nothing.
    if (!recipe.ingredients.empty()) recipes.push_back(std::move(recipe));
  }
  return recipes;
}

// Splits at commas, trims spaces around each item and drops blank ones: " FI, ,SE" gives "FI" and
// "SE". Positions in the result therefore count only the items kept.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) items.emplace_back(part);
  }
  return items;
}

// The cast to unsigned char is needed because `toupper` is undefined for negative values, which a
// plain char outside ASCII can have.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Pairs each enabled row's id with its pack id, in table order. Rows where either number does not
// parse are skipped, and repeated ids are kept.
std::vector<std::pair<std::int32_t, std::int32_t>> ReadDayRewards(const config::ConfigTable* table) {
  std::vector<std::pair<std::int32_t, std::int32_t>> days;
  if (table == nullptr) return days;
  int id = Column(*table, "id"), pack = Column(*table, "packid"), enabled = Column(*table, "isenabled");
  for (const generic::CsvRow& row : table->Rows()) {
    if (enabled >= 0 && Cell(row, enabled) != "1") continue;
    auto rewardId = generic::try_parse::ToInt(Cell(row, id));
    auto packId = generic::try_parse::ToInt(Cell(row, pack));
    if (rewardId && packId) days.emplace_back(*rewardId, *packId);
  }
  return days;
}

// Lists the ids of the avatars that are not hidden. Only "1" hides one, so a table without a
// "hidden" column shows them all.
std::vector<std::string> ReadAvatars(const config::ConfigTable* table) {
  std::vector<std::string> avatars;
  if (table == nullptr) return avatars;
  int id = Column(*table, "id"), hidden = Column(*table, "hidden");
  for (const generic::CsvRow& row : table->Rows()) {
    std::string_view cell = Cell(row, id);
    if (!cell.empty() && Cell(row, hidden) != "1") avatars.emplace_back(cell);
  }
  return avatars;
}

// Reads the flags with the country codes they belong to; `FlagOfLocale` later pairs the two lists
// by position.
std::vector<FlagGroup> ReadFlagGroups(const config::ConfigTable* table) {
  std::vector<FlagGroup> groups;
  if (table == nullptr) return groups;
  int group = Column(*table, "group"), flags = Column(*table, "flags"),
      codes = Column(*table, "countrycodes");
  for (const generic::CsvRow& row : table->Rows()) {
    FlagGroup read{std::string(Cell(row, group)), SplitList(Cell(row, flags)), SplitList(Cell(row, codes))};
    // Codes are stored in upper case because `FlagOfLocale` raises the locale's country the same
    // way and then compares exactly.
    for (auto& code : read.codes) code = Upper(code);
    // A group without flags must not get in: `FlagOfLocale` computes `flags.size() - 1`, which
    // would wrap around for an empty list.
    if (!read.flags.empty()) groups.push_back(std::move(read));
  }
  return groups;
}

// The promo table is the server's alone: the game never loads it, so it is read here as it lies in
// the server's tables, deciphered with the content key when there is one. Nothing when it is missing.
generic::CsvTable ReadServerTable(const config::ConfigProvider& provider,
                                  const std::optional<std::vector<std::uint8_t>>& key,
                                  std::string_view file) {
  // A missing file is not an error: the empty table returned for it makes `ReadPromoCodes` give no
  // codes. A file that is there but does not decipher throws, which stops the whole load instead
  // of passing for an empty table.
  std::optional<std::string> text = provider.LoadStringFromFile(config::ConfigType::CSV, file);
  if (!text) return {};
  // Without a content key the file is taken to be plain CSV text.
  if (!key) return generic::CsvUtils::LoadTable(*text, false);
  std::optional<std::vector<std::uint8_t>> bytes = generic::scrambler::DecryptStringToBytes(*text, *key);
  if (!bytes) throw std::runtime_error("The server's table " + std::string(file) + " does not decipher");
  generic::CsvTable table = generic::CsvUtils::LoadTable(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), false);
  std::fill(bytes->begin(), bytes->end(), std::uint8_t{0});
  return table;
}

// The codes of the promo table, each with its loot ("L:id:count" entries, or packs) and an optional end
// in ISO form; a row whose code is blank, whose loot does not parse or whose end is not a date is left
// out, so that a mistyped row never grants anything.
std::vector<PromoCodeRow> ReadPromoCodes(const generic::CsvTable& table) {
  // The empty table is turned away first, since the header is read from `table[0]` below.
  std::vector<PromoCodeRow> codes;
  if (table.empty()) return codes;
  // Finds a column whatever the case of its header. Only the header's letters are lowered, so the
  // names passed in must be lower case already.
  auto column = [&](std::string_view name) {
    for (std::size_t i = 0; i < table[0].size(); ++i)
      if (std::ranges::equal(table[0][i], name,
                             [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
        return static_cast<int>(i);
    return -1;
  };
  int id = column("id"), value = column("value"), ends = column("ends");
  // Starts at 1 because this raw table still has its header as row 0, unlike the `Rows()` of the
  // config tables above.
  for (std::size_t r = 1; r < table.size(); ++r) {
    const generic::CsvRow& row = table[r];
    std::string_view code = Cell(row, id);
    // A missing "id" or "value" column reads as empty cells; an empty code skips its row at the
    // test below.
    auto loot = config::LootFormat::ParseListFromString(Cell(row, value));
    if (code.empty() || !loot || loot->empty()) continue;
    PromoCodeRow read{std::string(code), config::PackFormats::Fixed(*loot), std::nullopt};
    // An empty end leaves `ends` unset, meaning the code has no end date; a filled one must parse,
    // or the row is skipped.
    if (std::string_view end = Cell(row, ends); !end.empty()) {
      read.ends = generic::DateTime::TryParse(end);
      if (!read.ends) continue;
    }
    codes.push_back(std::move(read));
  }
  return codes;
}

}  // namespace

// Holds what the config pointers in `GameData` refer to. Members are destroyed in reverse order,
// so the initializer goes before the container it points to, and the container before the objects
// registered in it; keep that order when adding members. The stubs sit behind unique_ptr so that
// their addresses stay the same while the vector grows.
struct GameData::Owned {
  std::vector<std::unique_ptr<UnusedConfig>> unused;
  ServerWorldMap worldMap;
  framework::Container container;
  config::GameInitializer initializer{&container};
};

// The constructor and the destructor are defined here, where `Owned` is complete, as a unique_ptr
// to it needs for deletion.
GameData::GameData() : _owned(std::make_unique<Owned>()) {}
GameData::~GameData() = default;

// An explicit tables folder serves for both the game's and the server's tables. Otherwise the
// game's lie inside the content folder and the server's beside it.
GameData::Folders GameData::FoldersOf(const ServerSettings& settings) {
  if (!settings.tablesFolder.empty()) return {settings.tablesFolder, settings.tablesFolder};
  std::filesystem::path content = settings.contentFolder;
  // A trailing slash leaves the path without a file name, and its parent is then the same folder.
  // Stripping it first makes "data/content/" give "data/server_tables"; without this the server's
  // tables would be looked for in "data/content/server_tables".
  if (!content.has_filename()) content = content.parent_path();
  return {content / "gloomdelver", content.parent_path() / "server_tables"};
}

// Throws when tables do not load, a realm id is invalid or the configure pass reports an error.
// Nothing is cached then, so the next call tries again from the start.
std::shared_ptr<const GameData> GameData::Load(const std::filesystem::path& folder,
                                               const std::optional<std::vector<std::uint8_t>>& key,
                                               const std::filesystem::path& serverFolder) {
  // Loading every table takes a while, and tests start many servers over the same data.
  // The loaded data holds tracked objects, so the table of tracked objects must outlive the cache:
  // making one first constructs that table before the cache, and so destroys it after.
  static const bool trackedFirst = [] {
    config::GameInitializer first;
    return true;
  }();
  (void)trackedFirst;
  static std::mutex lock;
  static std::map<std::tuple<std::string, std::string, std::optional<std::vector<std::uint8_t>>>,
                  std::shared_ptr<const GameData>>
      loaded;
  // Held for the whole load: threads that ask for the same tables at once wait and then share one
  // result, but a load of other tables waits as well.
  std::lock_guard guard(lock);
  // The default is resolved before the cache key is made, so leaving out the server folder and
  // naming the game folder for it find the same entry.
  const std::filesystem::path& serverTables = serverFolder.empty() ? folder : serverFolder;
  auto cacheKey = std::make_tuple(folder.string(), serverTables.string(), key);
  if (auto found = loaded.find(cacheKey); found != loaded.end()) return found->second;

  std::shared_ptr<GameData> data(new GameData());
  Owned& owned = *data->_owned;
  owned.initializer.RegisterMainConfig(key);
  config::AddClickerConfigs(owned.initializer);
  // The mobs, loot and heroes configs are resolved as arguments here, so the calls above must have
  // registered them by now.
  config::AddFeatureConfigs(owned.initializer, owned.container.TryResolve<config::IMobsConfig>(),
                            owned.container.TryResolve<config::ILootConfig>(),
                            owned.container.TryResolve<config::IHeroesConfig>());
  // Fills the steps that still have no config object. This has to follow the registrations above,
  // since it tells an unfilled step by the container finding nothing under its key.
  for (const config::ConfigureStep& step : config::ConfigureOrder()) {
    if (owned.container.TryResolve<config::IConfigurable>(step.key) == nullptr) {
      owned.unused.push_back(std::make_unique<UnusedConfig>());
      owned.container.RegisterInstance<config::IConfigurable>(*owned.unused.back(), step.key);
    }
  }
  owned.container.RegisterInstance<config::IWorldMapConfigure>(owned.worldMap);
  config::ConfigProvider provider(folder.string());
  // Loading reports a failure through the callback, not by a result, so an empty text afterwards
  // means that it succeeded.
  std::string notLoaded;
  RunToEnd(
      owned.initializer.LoadMainConfig(&provider, [&](const std::string& text) { notLoaded = text; }, false));
  if (!notLoaded.empty()) throw std::runtime_error("The game data did not load: " + notLoaded);
  // What the config objects pass over is read before the pass drops the tables.
  auto* source = owned.container.TryResolve<config::ICommonTblConfig>();
  data->_recipes = ReadRecipes(source->GetTable(config::tables::RecipesConfigTable));
  // The realm table is optional. Without it `_hasRealmTable` stays unset, and `RealmsHomedAt`
  // answers with `_firstGroup` for every home.
  if (const auto* realms = source->GetTable(config::tables::RealmConfigTable)) {
    auto all = realms->GetAll();
    auto row = [](const config::RealmConfig& realm) {
      RealmRow made{
          realm.Id,         realm.NameKey,
          realm.Group,      realm.Offset,
          realm.ChatPrefix, std::vector<std::string>(realm.CustomChats.begin(), realm.CustomChats.end()),
          realm.ChatsRule};
      std::ranges::sort(made.customChats);
      made.marketEnabled = realm.MarketEnabled;
      made.royalHuntSince = realm.RoyalHuntSince;
      made.enabled = realm.Enabled;
      return made;
    };
    for (const config::RealmConfig& realm : all) data->_realmTable.push_back(row(realm));
    // The game reads a realm id of 0 as none, and the realm tables keep the home realm's rows under it;
    // a realm whose id is not above it could be neither told apart nor addressed.
    for (const RealmRow& realm : data->_realmTable)
      if (realm.id < 1)
        throw std::runtime_error("The realm table's realm " + std::to_string(realm.id) +
                                 " cannot be served: a realm's id is 1 or more");
    if (!data->_realmTable.empty()) {
      data->_hasRealmTable = true;
      // The first row in table order is the default home realm, so reordering the table changes
      // which group `_firstGroup` is.
      data->_firstGroup = GroupHomedAt(data->_realmTable, data->_realmTable.front());
    }
  }
  data->_dayRewards = ReadDayRewards(source->GetTable(config::tables::DailyBonusesRewardsConfigTable));
  data->_avatars = ReadAvatars(source->GetTable(config::tables::NickIconsConfigTable));
  data->_flagGroups = ReadFlagGroups(source->GetTable(config::tables::PVPFlagsConfigTable));
  // Read through a provider of its own on the server's folder, so the codes need not lie among the
  // game's tables.
  data->_promoCodes = ReadPromoCodes(ReadServerTable(config::ConfigProvider(serverTables.string()), key,
                                                     config::tables::PromoCodesConfigTable.files));
  // Everything read from `source` has to be copied by this point; a new raw table reader belongs
  // above this call.
  RunToEnd(owned.initializer.Configure(false, false, true));
  if (owned.initializer.Error())
    throw std::runtime_error("The game data did not configure: " + *owned.initializer.Error());
  // These pointers are borrowed: the objects belong to the set-up kept in `_owned`, so they hold
  // as long as this `GameData` does and must not be deleted. They are taken after the pass, when
  // the configs are filled.
  data->_heroes = owned.container.TryResolve<config::IHeroesConfig>();
  data->_global = owned.container.TryResolve<config::IGlobalConfig>();
  data->_artifacts = owned.container.TryResolve<config::IArtifactsConfig>();
  data->_loot = owned.container.TryResolve<config::ILootConfig>();
  data->_bank = owned.container.TryResolve<config::IBankConfig>();
  data->_offers = owned.container.TryResolve<config::IOffersConfig>();
  data->_craft = owned.container.TryResolve<config::ICraftConfig>();
  data->_abilities = owned.container.TryResolve<config::IActiveAbilitiesConfig>();
  data->_heroAbilities = owned.container.TryResolve<config::IHeroAbilitiesConfig>();
  data->_talents = owned.container.TryResolve<config::ITalentsConfig>();
  data->_levels = owned.container.TryResolve<config::ILevelsConfig>();
  data->_levelRewards = owned.container.TryResolve<config::ILevelRewardsConfig>();
  data->_missions = owned.container.TryResolve<config::IMissionsConfig>();
  data->_caves = owned.container.TryResolve<config::ICavesConfig>();
  data->_recycles = owned.container.TryResolve<config::IRecycleConfig>();
  data->_quests = owned.container.TryResolve<config::IQuestsConfig>();
  data->_achievements = owned.container.TryResolve<config::IAchievementsConfig>();
  data->_networking = owned.container.TryResolve<config::INetworkingConfig>();
  data->_sciences = owned.container.TryResolve<config::ISciencesConfig>();
  data->_titles = owned.container.TryResolve<config::ITitlesConfig>();
  data->_chess = owned.container.TryResolve<config::IChessConfig>();
  // A hero card fights with what its talents and blessing add, as the game's card shows it.
  const model::card_stats::GrowthTables growth{
      .talents = data->_global->TalentsDisabled() ? nullptr : data->_talents,
      .blessings = data->_global->CapsDisabled() ? nullptr : &data->_heroes->Caps()};
  // Uses `_global`, `_talents` and `_heroes`, so it must stay after their assignments. A growth
  // part that the global table disables is handed over as null. The battler and its UI config are
  // dereferenced and so must be registered.
  data->_battles = battle::BattleCatalogue::FromConfigs(
      *owned.container.TryResolve<config::IBattlerConfig>(),
      *owned.container.TryResolve<config::IBattlerUIConfig>(),
      owned.container.TryResolve<config::IBattlerBonusesConfig>(), growth);
  data->_battler = owned.container.TryResolve<config::IBattlerConfig>();
  data->_battlerUi = owned.container.TryResolve<config::IBattlerUIConfig>();
  data->_weeklyRatings = owned.container.TryResolve<config::IWeeklyRatingsConfig>();
  data->_bossSieges = owned.container.TryResolve<config::IBossSiegeConfig>();
  data->_lairSieges = owned.container.TryResolve<config::ILairSiegeConfig>();
  data->_labyrinths = owned.container.TryResolve<config::ILabyrinthConfig>();
  data->_royalHunt = owned.container.TryResolve<config::IRoyalHuntConfig>();
  data->_market = owned.container.TryResolve<config::IMarketConfig>();
  data->_pvp = owned.container.TryResolve<config::IPVPConfig>();
  data->_pvpItems = owned.container.TryResolve<config::IPVPItemsConfig>();
  data->_dailyBosses = owned.container.TryResolve<config::IDailyBossesConfig>();
  data->_ratingBosses = owned.container.TryResolve<config::IRatingBossConfig>();
  data->_clanArena = owned.container.TryResolve<config::IClanArenaConfig>();
  data->_screeningGroups = owned.container.TryResolve<config::IScreeningGroupsConfig>();
  // Stored only once complete, so other threads never find partly filled data in the cache.
  loaded.emplace(cacheKey, data);
  return data;
}

// The list belongs to this object, so the reference is valid as long as the data is.
const std::vector<model::WorldMapEventEntry>& GameData::WorldMapEvents() const {
  return _owned->worldMap.events;
}

const GameData& GameData::Of(const RouteContext& context) {
  // Each thread keeps the data it last looked up, so that requests running at once do not queue for
  // the cache's lock several times a request; the loaded data is held by the process, so the
  // reference outlives the request.
  struct Last {
    std::string tables;
    std::filesystem::path content;
    std::optional<std::vector<std::uint8_t>> key;
    std::shared_ptr<const GameData> data;
  };
  // Empty at a thread's first call, which the test of `last.data` below catches.
  thread_local Last last;
  const ServerSettings& settings = context.settings;
  // The content folder is compared only when no tables folder is set, because `FoldersOf` ignores
  // it otherwise. The key is always compared, since the same folder under another key is another
  // cache entry.
  if (last.data && last.tables == settings.tablesFolder.native() && last.key == settings.contentKey &&
      (!settings.tablesFolder.empty() || last.content == settings.contentFolder))
    return *last.data;
  const Folders folders = FoldersOf(settings);
  auto data = Load(folders.game, settings.contentKey, folders.server);
  // Replaces the thread's single entry, so a thread that alternates between two settings goes
  // through the cache's lock each time.
  last = Last{settings.tablesFolder.native(), settings.contentFolder, settings.contentKey, data};
  return *data;
}

const RealmRow* RealmGroup::Find(std::int32_t id) const {
  // Null means that the realm is outside this group, which includes realms of the same group that
  // are not enabled, apart from the home realm.
  for (const RealmRow& realm : realms)
    if (realm.id == id) return &realm;
  return nullptr;
}

const RealmGroup* GameData::RealmsHomedAt(std::int32_t home) const {
  // Answers the usual case without the lock, which is possible because `_firstGroup` does not
  // change after loading.
  if (!_hasRealmTable || home == _firstGroup.home.id) return &_firstGroup;
  // Groups for other homes are built on first request, even though the method is const, so both
  // the search and the insertion need the lock.
  std::lock_guard guard(_groupsLock);
  if (auto found = _groups.find(home); found != _groups.end()) return found->second.get();
  const auto row = std::ranges::find(_realmTable, home, &RealmRow::id);
  // An unknown home gives null and is not remembered, so made-up ids do not grow the map.
  if (row == _realmTable.end()) return nullptr;
  // Each group sits behind a unique_ptr, so the pointer returned stays valid after the lock is
  // released and as more groups are added.
  return _groups.emplace(home, std::make_unique<const RealmGroup>(GroupHomedAt(_realmTable, *row)))
      .first->second.get();
}

const PromoCodeRow* GameData::PromoCode(std::string_view code) const {
  // Compares exactly, case included, and the first of two rows with the same code wins. The end
  // date is not looked at here: a code past its end is still returned, and the caller has to check
  // `ends`.
  for (const PromoCodeRow& row : _promoCodes)
    if (row.code == code) return &row;
  return nullptr;
}

std::string GameData::FlagOfLocale(std::string_view locale) const {
  // "fi_FI" names its country after the separator, "fi" only its language, taken as the country.
  std::size_t separator = locale.find_first_of("_-");
  // Both forms end up in upper case, "fi_FI" and "fi" alike as "FI", to match the codes that
  // `ReadFlagGroups` stored.
  std::string code =
      Upper(std::string(separator == std::string_view::npos ? locale : locale.substr(separator + 1)));
  for (const FlagGroup& group : _flagGroups) {
    for (std::size_t i = 0; i < group.codes.size(); ++i) {
      // Code and flag pair up by position, and codes beyond the last flag share it: with two flags
      // and three codes, the third code has i = 2, and min(2, 1) gives the second flag.
      if (group.codes[i] == code) return group.flags[std::min(i, group.flags.size() - 1)];
    }
  }
  // An empty string tells the caller that no group lists the country.
  return {};
}

const RecipeRow* GameData::Recipe(std::int32_t id) const {
  // Finds only what `ReadRecipes` kept, so a disabled recipe or one without valid ingredients
  // gives null just as an unknown id does.
  for (const RecipeRow& recipe : _recipes) {
    if (recipe.id == id) return &recipe;
  }
  return nullptr;
}

}  // namespace orvik::local_server::game
