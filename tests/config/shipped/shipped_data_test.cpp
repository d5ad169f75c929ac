// The game's own tables under content/: every one loads, passes its checks and configures.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/artifacts/artifact_entries.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_item_info.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_ui_config.h"
#include "config/chess/chess_config.h"
#include "config/configure/clicker_configs.h"
#include "config/configure/configure_order.h"
#include "config/configure/feature_configs.h"
#include "config/configure/game_initializer.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/enumerations/enum_rules.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_rewards_config.h"
#include "config/loading/clicker_config.h"
#include "config/loading/config_provider.h"
#include "config/loot/loot_config.h"
#include "config/missions/missions_config.h"
#include "config/networking/networking_config.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/lair_siege_config.h"
#include "framework/container/container.h"
#include "generic/json/json.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/time/date_time.h"

namespace orvik::config {
namespace {

// A copy of the shipped tables, since a loader deletes a local file that it refuses.
class ShippedCopy {
 public:
  ShippedCopy()
      : _path(std::filesystem::temp_directory_path() / ("orvik_shipped_" + std::to_string(::getpid()))) {
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    if (root == nullptr) throw std::runtime_error("ORVIK_SOURCE_DIR is not set");
    std::filesystem::remove_all(_path);
    std::filesystem::copy(std::filesystem::path(root) / "content" / "tables", _path);
    WriteSchedules(root);
  }
  ~ShippedCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  std::string Path() const { return _path.string(); }

 private:
  // Lays the long tables that the packing step writes with its script over the copy, as the content
  // server gets them.
  void WriteSchedules(const std::filesystem::path& root) const {
    std::string python = "python3";
    std::string script = (root / "tools" / "pack" / "schedules.py").string();
    std::string content = (root / "content").string();
    std::string output = _path.string();
    char* arguments[] = {python.data(), script.data(), content.data(), output.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, python.c_str(), nullptr, nullptr, arguments, environ) != 0)
      throw std::runtime_error("cannot start the schedules script");
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw std::runtime_error("the schedules script failed");
  }

  std::filesystem::path _path;
};

// Stands in for a config object whose feature is not built yet, so that the pass reaches every
// object that is.
struct NoData {};
class NotBuiltYet final : public StagedConfigurable<NoData> {
 public:
  generic::Steps Configure(bool, ConfigTables) override { co_return; }
};

// Stands in for the world map until it is built: it takes any settings that parse as an object.
class WorldMapStandIn final : public IWorldMapConfigure {
 public:
  bool ConfigureFromSettings(std::string_view json) override { return !json.empty() && json.front() == '{'; }
};

void RunToEnd(generic::Steps steps) {
  generic::Routine routine(std::move(steps));
  generic::RoutineExecute::RunToEnd(routine);
}

TEST(ShippedData, EveryTableLoadsAndPassesItsChecks) {
  ShippedCopy shipped;
  ConfigProvider provider(shipped.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  for (const std::string& error : loader.Errors()) ADD_FAILURE() << error;
  std::vector<std::string> failures;
  EXPECT_TRUE(loader.ValidateAll([&](const std::string& text) { failures.push_back(text); }));
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

TEST(ShippedData, ConfiguresEveryObject) {
  // Declared before the container, which releases them as it closes.
  std::vector<std::unique_ptr<NotBuiltYet>> standIns;
  WorldMapStandIn worldMap;
  framework::Container container;
  GameInitializer initializer(&container);
  initializer.RegisterMainConfig();
  AddClickerConfigs(initializer);
  AddFeatureConfigs(initializer, container.TryResolve<IMobsConfig>(), container.TryResolve<ILootConfig>(),
                    container.TryResolve<IHeroesConfig>());
  for (const ConfigureStep& step : ConfigureOrder()) {
    if (container.TryResolve<IConfigurable>(step.key) == nullptr) {
      standIns.push_back(std::make_unique<NotBuiltYet>());
      container.RegisterInstance<IConfigurable>(*standIns.back(), step.key);
    }
  }
  container.RegisterInstance<IWorldMapConfigure>(worldMap);
  ShippedCopy shipped;
  ConfigProvider provider(shipped.Path());
  std::string notLoaded;
  RunToEnd(initializer.LoadMainConfig(&provider, [&](const std::string& text) { notLoaded = text; }, false));
  ASSERT_EQ(notLoaded, "");
  RunToEnd(initializer.Configure(false, false, true));
  EXPECT_EQ(initializer.Error(), std::nullopt);
  EXPECT_TRUE(initializer.Configured());
  // Every constant is present and readable: nothing was reported.
  auto* global = dynamic_cast<GlobalConfig*>(container.TryResolve<IGlobalConfig>());
  auto* networking = dynamic_cast<NetworkingConfig*>(container.TryResolve<INetworkingConfig>());
  ASSERT_NE(global, nullptr);
  ASSERT_NE(networking, nullptr);
  EXPECT_EQ(global->Reports(), std::vector<std::string>{});
  EXPECT_EQ(networking->Reports(), std::vector<std::string>{});
  // The rules that the first heroes play have data to play with.
  EXPECT_FALSE(container.TryResolve<ILootConfig>()->GetLootForRandomCraft().empty());
  EXPECT_GT(container.TryResolve<IHeroesConfig>()->MaxHeroBlessing(), 0);
  EXPECT_FALSE(container.TryResolve<IInfinityGemConfig>()->GetAllTotemConfs().empty());
  EXPECT_NE(container.TryResolve<IHeroAbilitiesConfig>()->GetActiveAbility(4), AbilityType::Undefined);
  // The missions pay green shards, and their markers show the reward's small icon.
  const auto* missions = container.TryResolve<IMissionsConfig>();
  ASSERT_NE(missions, nullptr);
  EXPECT_EQ(missions->ClanMineTotalReward().Id(),
            (*container.TryResolve<ILootConfig>())[LootType::GreenShard]);
  for (int32_t id : {1, 2, 3}) EXPECT_EQ(missions->GetEntry(id)->RewardIcon, "loot_30") << "mission " << id;
  // The bank's lots know their loot and price, a hero lot its hero's loot.
  const auto* bank = container.TryResolve<IBankConfig>();
  ASSERT_FALSE(bank->Entries().empty());
  for (const auto& lot : bank->Entries()) {
    EXPECT_NE(lot->LootPrice, nullptr) << "bank lot " << lot->Id;
    if (lot->BankItemType == BankItemType::Packs)
      EXPECT_FALSE(lot->LootFromPack.empty()) << "bank lot " << lot->Id;
  }
  EXPECT_TRUE(bank_entry_extensions::IsHero(*bank->GetEntry(7)));
  EXPECT_EQ(bank->FindEntryByProductID("gloomdelver.vip_1")->VipLevel, 1);
  EXPECT_NE(bank->GetVipAccountEntry(1), nullptr);
  // A lair gives its level's reward and guarding card, and opens its bosses as it grows.
  const auto* hunt = container.TryResolve<IRoyalHuntConfig>();
  EXPECT_EQ(hunt->MaxLevel(), 5);
  EXPECT_EQ(hunt->Level2Tree(1, 5), 1001);
  EXPECT_EQ(hunt->Level2Reward(2, 3).Count(), 1U);
  const auto* lairBosses = container.TryResolve<ILairSiegeConfig>();
  EXPECT_EQ(lairBosses->Level2BossCount(1, 2), 2);
  EXPECT_EQ(lairBosses->Level2BossCount(2, 5), 3);
  EXPECT_EQ(lairBosses->Boss2Setting(4), LairType::Undead);
  EXPECT_EQ(lairBosses->GetBossNext(1, 1)->ID, 2);
  // The week's boss siege, its bosses and the hours at which its big bosses rise.
  const auto* sieges = container.TryResolve<IBossSiegeConfig>();
  const auto siege = sieges->GetSiegeEntry(sieges->GetSiegeId(501, 2));
  ASSERT_NE(siege, nullptr);
  EXPECT_EQ(siege->NameID, "SIEGE_1");
  EXPECT_EQ(sieges->GetBossEntry(3)->BossType, 2);
  EXPECT_EQ(sieges->GetGenerationEntry(1)->Hours, (std::vector<int32_t>{8, 9, 10, 20, 21, 22}));
  EXPECT_TRUE(sieges->Elites().contains(1004));
  // The week's labyrinth, its bosses and its save points.
  const auto* labyrinths = container.TryResolve<ILabyrinthConfig>();
  const auto labyrinth = labyrinths->GetSiegeEntry(labyrinths->GetSiegeId(501, 3));
  ASSERT_NE(labyrinth, nullptr);
  EXPECT_EQ(labyrinth->NameID, "LAB_2");
  EXPECT_EQ(labyrinths->GetBossEntry(3)->BossId, 5012);
  EXPECT_EQ(labyrinths->CalculateSaveData(12, 0),
            (LabyrinthSaveData{.NextSaveLevel = 15, .SaveLevel = 10, .SavePrice = 25, .PriceToPay = 25}));
  // The card screens find their classes and races, and a rune-carrying rarity scales its cards.
  const auto* cards = container.TryResolve<IBattlerUIConfig>();
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->ClassesConfig().Get(static_cast<int32_t>(battle_engine::Klass::Warrior))->NameKey,
            std::set<std::string>{"BB_CLASS_WARRIOR"});
  EXPECT_NE(cards->RacesConfig().Get(static_cast<int32_t>(battle_engine::Race::Human)), nullptr);
  EXPECT_GT(cards->RarityConfig().Get(container.TryResolve<IBattlerConfig>()->RuneRarityId())->Multiplier, 1);
  EXPECT_GT(cards->StarsConfig().Get(5)->Multiplier, cards->StarsConfig().Get(0)->Multiplier);
  // A hero card is linked to the clicker hero whose item grants it and shows that hero's name.
  const auto* battler = container.TryResolve<IBattlerConfig>();
  const auto card = battler->FindByHeroId(20);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->NameID, "HERO_20");
  EXPECT_EQ(battler->FindByBattlerId(card->ID)->ID, 20);
  // Every league week of the shipped years, to the last of the ten, rewards five or six bands of
  // places in every league, and each band's reward holds its chest, as the league's rules promise.
  ASSERT_GE(battler->GetAllLeagues().size(), 5U);
  const ILootConfig& lootItems = *container.TryResolve<ILootConfig>();
  for (std::int32_t week : {500, 560, 1021})
    for (const auto& league : battler->GetAllLeagues()) {
      const auto rewards = battler->GetRewards(week, league->ID);
      ASSERT_TRUE(rewards.has_value()) << week << " " << league->ID;
      EXPECT_GE(rewards->size(), 5U);
      EXPECT_LE(rewards->size(), 6U);
      for (const auto& reward : *rewards)
        EXPECT_TRUE(std::ranges::any_of(reward->Packs,
                                        [&](const PackFormat& element) {
                                          auto entry = lootItems[element.LootFormat.ID];
                                          return entry && entry->Type() == LootType::Chest;
                                        }))
            << week << " " << league->ID << " " << reward->ID;
    }
  // Autochess finds the season of a day in the shipped years and the rank of a score.
  const auto* chess = container.TryResolve<IChessConfig>();
  const auto period = chess->GetPeriod(generic::DateTime(2027, 5, 1));
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->Period, 6);
  EXPECT_NE(chess->GetSeason(period->SeasonId), nullptr);
  EXPECT_EQ(chess->GetPlaceRewards(period->SeasonId).size(), 2U);
  EXPECT_EQ(chess->GetRank(150)->NameID, "CHESS_RANK_2");
  // The seasons run as long as the weekly schedules (ten years from their first week): past the last
  // period the last one would stay current, its end gone by, so the lobby's season and its rewards
  // would stop turning while the ratings and the league still have their weeks.
  for (const auto day :
       {generic::DateTime(2029, 1, 1), generic::DateTime(2033, 8, 15), generic::DateTime(2036, 3, 29)}) {
    const auto held = chess->GetPeriod(day);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->Start <= day && day <= held->End) << day.ToString() << " falls in no season";
  }
}

// The loaded shipped tables, for following the references between them.
class ShippedTables : public ::testing::Test {
 protected:
  ShippedTables() : provider(shipped.Path()) {
    RunToEnd(loader.Load(&provider, false));
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    std::ifstream texts(std::filesystem::path(root) / "content" / "texts" / "english.csv");
    std::string line;
    while (std::getline(texts, line)) {
      if (const size_t semicolon = line.find(';'); semicolon != std::string::npos) {
        keys.insert(line.substr(0, semicolon));
        english[line.substr(0, semicolon)] = line.substr(semicolon + 1);
      }
    }
  }

  const ConfigTable& Table(const TableDefinition& kind) {
    const ConfigTable* table = loader.GetTable(kind);
    if (table == nullptr) throw std::runtime_error("not loaded: " + std::string(kind.name));
    return *table;
  }
  static int Column(const ConfigTable& table, std::string_view name) {
    for (size_t i = 0; i < table.Header().size(); ++i) {
      if (table.Header()[i] == name) return static_cast<int>(i);
    }
    throw std::runtime_error("no column " + std::string(name));
  }
  std::set<int64_t> Ids(const TableDefinition& kind, std::string_view column = "id") {
    const ConfigTable& table = Table(kind);
    const int at = Column(table, column);
    std::set<int64_t> ids;
    for (const CsvRow& row : table.Rows()) ids.insert(std::stoll(row[at]));
    return ids;
  }
  // Every cell of the column, each split into its references by `split`, must name one of `ids`.
  template <class Split>
  void ExpectEach(const TableDefinition& kind, std::string_view column, const std::set<int64_t>& ids,
                  Split split) {
    const ConfigTable& table = Table(kind);
    const int at = Column(table, column);
    for (size_t r = 0; r < table.Rows().size(); ++r) {
      for (int64_t id : split(table.Rows()[r][at])) {
        EXPECT_TRUE(ids.contains(id))
            << kind.name << " row " << r + 1 << " column '" << column << "' names " << id;
      }
    }
  }

  ShippedCopy shipped;
  ConfigProvider provider;
  ClickerConfig loader;
  std::set<std::string> keys;
  std::map<std::string, std::string> english;
};

std::vector<std::string> Pieces(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream stream{std::string(text)};
  while (std::getline(stream, piece, separator)) pieces.push_back(piece);
  return pieces;
}
// "3,4,5" names 3, 4 and 5.
std::vector<int64_t> List(std::string_view cell) {
  std::vector<int64_t> ids;
  for (const std::string& piece : Pieces(cell, ',')) ids.push_back(std::stoll(piece));
  return ids;
}
// "7" names 7.
std::vector<int64_t> One(std::string_view cell) { return {std::stoll(std::string(cell))}; }
// "7" names 7, and an empty cell nothing.
std::vector<int64_t> OneOrNone(std::string_view cell) {
  return cell.empty() ? std::vector<int64_t>{} : One(cell);
}
// "id:amount,..." names every id, and "level:id,..." every second number.
std::vector<int64_t> Firsts(std::string_view cell) {
  std::vector<int64_t> ids;
  for (const std::string& piece : Pieces(cell, ',')) ids.push_back(std::stoll(Pieces(piece, ':')[0]));
  return ids;
}
std::vector<int64_t> Seconds(std::string_view cell) {
  std::vector<int64_t> ids;
  for (const std::string& piece : Pieces(cell, ',')) ids.push_back(std::stoll(Pieces(piece, ':')[1]));
  return ids;
}
// A loot list names loot items ("L:id:amount") and packs ("id:amount").
std::vector<int64_t> LootItems(std::string_view cell) {
  std::vector<int64_t> ids;
  for (const std::string& piece : Pieces(cell, ',')) {
    if (piece.starts_with("L:")) ids.push_back(std::stoll(Pieces(piece, ':')[1]));
  }
  return ids;
}
std::vector<int64_t> Packs(std::string_view cell) {
  std::vector<int64_t> ids;
  for (const std::string& piece : Pieces(cell, ',')) {
    if (!piece.starts_with("L:")) ids.push_back(std::stoll(Pieces(piece, ':')[0]));
  }
  return ids;
}

TEST_F(ShippedTables, EveryIdThatATableNamesExists) {
  using namespace tables;
  const std::set<int64_t> mobs = Ids(MobsConfigTable);
  ExpectEach(LevelsConfigTable, "mobs", mobs, List);
  ExpectEach(LevelsConfigTable, "bosses", mobs, One);
  ExpectEach(LevelsConfigTable, "primalmob", mobs, One);
  ExpectEach(CavesConfigTable, "mob", mobs, One);
  ExpectEach(HeroesConfigTable, "abilities", Ids(HeroAbilitiesConfigTable), Seconds);
  ExpectEach(HeroesConfigTable, "initialrarity", Ids(HeroRarityConfigTable), One);
  ExpectEach(HeroesConfigTable, "starspackid", Ids(HeroStarsUpgradeConfigTable, "starspackid"), List);

  std::set<int64_t> loot = Ids(LootConfigTable);
  for (int64_t id : Ids(ChestConfigTable)) loot.insert(id);
  // An in-app ticket is a loot item of its own table.
  for (int64_t id : Ids(InappTicketsTable)) loot.insert(id);
  const std::set<int64_t> packs = Ids(LootPacksConfigTable);
  ExpectEach(ArtifactsConfigTable, "lootid", loot, One);
  // A hero without shards or a loot form of its own names 0.
  std::set<int64_t> lootOrNone = loot;
  lootOrNone.insert(0);
  ExpectEach(HeroesConfigTable, "shardlootid", lootOrNone, One);
  ExpectEach(HeroesConfigTable, "herolootid", lootOrNone, One);
  ExpectEach(LootContentConfigTable, "value", loot, Firsts);
  ExpectEach(LootPacksConfigTable, "contents", Ids(LootContentConfigTable), Firsts);
  for (const auto& [kind, column] :
       {std::pair{&ChestConfigTable, "content"}, std::pair{&LevelRewardsConfigTable, "pack_id"},
        std::pair{&RecipesConfigTable, "result"}, std::pair{&QuestsConfigTable, "loot"},
        std::pair{&QuestScoresConfigTable, "loot"}}) {
    ExpectEach(*kind, column, loot, LootItems);
    ExpectEach(*kind, column, packs, Packs);
  }
  ExpectEach(RecipesConfigTable, "ingredients", loot, Firsts);
  ExpectEach(CavesConfigTable, "loot", loot, LootItems);
  ExpectEach(CatalystsConfigTable, "id", loot, One);
  ExpectEach(MarketplaceMainConfigTable, "itemid", loot, One);
  ExpectEach(MissionsConfigTable, "reward", loot, One);
  ExpectEach(BadgesConfigTable, "achievementid", Ids(AchievementsConfigTable), One);
  ExpectEach(tables::InfinityGemConfigTable, "id", Ids(HeroesConfigTable), One);
  ExpectEach(BattlerRunesConfigTable, "lootid", loot, One);
  // The card battler: cards granted by items, their abilities, the leagues' chests and the week's rewards.
  ExpectEach(BattlerHeroesConfigTable, "lootid", loot, OneOrNone);
  ExpectEach(BattlerHeroesConfigTable, "battlerabilities", Ids(BattlerHeroAbilsConfigTable), List);
  ExpectEach(BattlerHeroesConfigTable, "initialrarity", Ids(tables::BattlerHeroRarityConfigTable), One);
  ExpectEach(BattlerLeaguesConfigTable, "chestperwin", Ids(BattlerChestsConfigTable), List);
  ExpectEach(BattlerChestsConfigTable, "packs", loot, LootItems);
  ExpectEach(BattlerPlaceRewardsConfigTable, "loot", loot, LootItems);
  for (const char* league : {"10", "20", "30", "40", "50"})
    ExpectEach(BattlerWeeksConfigTable, league, Ids(BattlerPlaceRewardsConfigTable), List);
  // The generated schedules: a boss for every day, and a rating for every week.
  ExpectEach(DailyBossesConfigTable, "bossid", mobs, One);
  ExpectEach(WeeklyRatingsWeeksConfigTable, "ratingid", Ids(WeeklyRatingsConfigTable), One);
  const std::set<int64_t> placeRewards = Ids(WeeklyRatingsPlaceRewardsConfigTable);
  const std::set<int64_t> scoreRewards = Ids(WeeklyRatingsScoreRewardsConfigTable);
  for (const char* column : {"placerewards", "clanplacerewards", "clanmemberplacerewards"})
    ExpectEach(WeeklyRatingsConfigTable, column, placeRewards, List);
  for (const char* column : {"scorerewards", "clanscorerewards", "clanmemberscorerewards"})
    ExpectEach(WeeklyRatingsConfigTable, column, scoreRewards, List);
  ExpectEach(WeeklyRatingsPlaceRewardsConfigTable, "loot", loot, LootItems);
  ExpectEach(WeeklyRatingsScoreRewardsConfigTable, "loot", loot, LootItems);
  // Autochess: its heroes and creatures are cards, and its seasons name their rewards.
  const std::set<int64_t> cards = Ids(BattlerHeroesConfigTable);
  ExpectEach(ChessHeroesConfigTable, "battler_hero_id", cards, One);
  ExpectEach(ChessCreaturesConfigTable, "configid", cards, One);
  ExpectEach(ChessSeasonsConfigTable, "placerewards", Ids(ChessPlaceRewardsConfigTable), List);
  ExpectEach(ChessSeasonsConfigTable, "scorerewards", Ids(ChessScoreRewardsConfigTable), List);
  ExpectEach(ChessPeriodsConfigTable, "seasonid", Ids(ChessSeasonsConfigTable), One);
  ExpectEach(ChessPlaceRewardsConfigTable, "loot", loot, LootItems);
  ExpectEach(ChessScoreRewardsConfigTable, "loot", loot, LootItems);
  ExpectEach(BankConfigTable, "screeninggroups", Ids(ScreeningGroupsConfigTable), List);
  // The royal hunt: each lair's bosses, rewards and guarding trees by level, the bosses and trees
  // being cards.
  ExpectEach(LairsConfigTable, "bossesid", Ids(LairSiegeBossesConfigTable), List);
  ExpectEach(LairsConfigTable, "rewardsid", Ids(LairsRewardsConfigTable), List);
  ExpectEach(LairsConfigTable, "treesid", Ids(LairsTreesConfigTable), List);
  ExpectEach(LairSiegeBossesConfigTable, "heroid", cards, One);
  ExpectEach(LairsTreesConfigTable, "heroid", cards, One);
  ExpectEach(LairsRewardsConfigTable, "loot", loot, LootItems);
  ExpectEach(LairSiegeScoreRewardsConfigTable, "loot", loot, LootItems);
  // The boss sieges: their rewards, bosses and elite cards, and the siege of each week.
  // A siege's player, clan and clan-member rewards share one place table and one score table.
  const std::set<int64_t> siegePlaces = Ids(BossSiegePlaceRewardsConfigTable);
  const std::set<int64_t> siegeScores = Ids(BossSiegeScoreRewardsConfigTable);
  for (const char* column : {"placerewards", "clanplacerewards", "clanmemberplacerewards"})
    ExpectEach(BossSiegeConfigTable, column, siegePlaces, List);
  for (const char* column : {"scorerewards", "clanscorerewards", "clanmemberscorerewards"})
    ExpectEach(BossSiegeConfigTable, column, siegeScores, List);
  ExpectEach(BossSiegePlaceRewardsConfigTable, "loot", loot, LootItems);
  ExpectEach(BossSiegeScoreRewardsConfigTable, "loot", loot, LootItems);
  const std::set<int64_t> siegeBosses = Ids(BossSiegeBossesConfigTable);
  ExpectEach(BossSiegeConfigTable, "bigbossesid", siegeBosses, List);
  ExpectEach(BossSiegeConfigTable, "clanbossesid", siegeBosses, List);
  for (const char* column : {"eliteslow", "elitesavg", "eliteshigh"})
    ExpectEach(BossSiegeConfigTable, column, cards, List);
  ExpectEach(BossSiegeBossesConfigTable, "heroid", cards, One);
  ExpectEach(BossSiegeWeeksConfigTable, "siegeid", Ids(BossSiegeConfigTable), One);
  // The labyrinths: their rewards, the heroes that open them, their elite and boss cards, and the
  // labyrinth of each week.
  const std::set<int64_t> labyrinthRewards = Ids(LabyrinthScoreRewardsConfigTable);
  ExpectEach(LabyrinthConfigTable, "scorerewards", labyrinthRewards, List);
  ExpectEach(LabyrinthConfigTable, "secretrewards", labyrinthRewards, List);
  ExpectEach(LabyrinthConfigTable, "unlockheroes", Ids(HeroesConfigTable), List);
  ExpectEach(LabyrinthConfigTable, "elites", cards, List);
  ExpectEach(LabyrinthBossesConfigTable, "heroid", cards, One);
  ExpectEach(LabyrinthScoreRewardsConfigTable, "loot", loot, LootItems);
  ExpectEach(LabyrinthWeeksConfigTable, "labid", Ids(LabyrinthConfigTable), One);

  // What a lot gives depends on its kind: the loot of a pack, or a VIP level.
  const ConfigTable& lots = Table(BankConfigTable);
  const int type = Column(lots, "resulttype"), value = Column(lots, "resultvalue");
  const std::set<int64_t> vipLevels = Ids(VipAccountConfigTable);
  for (size_t r = 0; r < lots.Rows().size(); ++r) {
    const CsvRow& row = lots.Rows()[r];
    if (row[type] == "13") {
      for (int64_t id : LootItems(row[value]))
        EXPECT_TRUE(loot.contains(id)) << "bank lot row " << r + 1 << " gives " << id;
      for (int64_t id : Packs(row[value]))
        EXPECT_TRUE(packs.contains(id)) << "bank lot row " << r + 1 << " gives pack " << id;
    } else if (row[type] == "7") {
      EXPECT_TRUE(vipLevels.contains(std::stoll(row[value]))) << "bank lot row " << r + 1;
    }
  }
}

// The caves of the map are fought with their own monsters only: an event without them stands
// empty when entered, and nothing can be tapped.
TEST_F(ShippedTables, EveryCaveOfTheMapNamesMonstersThatExist) {
  const std::set<int64_t> mobs = Ids(tables::MobsConfigTable);
  std::ifstream file(std::filesystem::path(std::getenv("ORVIK_SOURCE_DIR")) / "content" / "tables" /
                     "worldmapsettings.json");
  const generic::Json settings =
      generic::ParseJson(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  int caves = 0;
  for (const generic::Json& event : settings["Entries"].AsArray()) {
    const int64_t type = event["Type"].AsInt();
    if (type != static_cast<int64_t>(WorldMapEventType::WithEvents) &&
        type != static_cast<int64_t>(WorldMapEventType::Infinity))
      continue;
    ++caves;
    for (const char* list : {"NormalMobs", "Bosses"}) {
      ASSERT_TRUE(event.Contains(list) && !event[list].AsArray().empty())
          << "event " << event["ID"].AsInt() << " names no " << list;
      for (const generic::Json& mob : event[list].AsArray())
        EXPECT_TRUE(mobs.contains(mob.AsInt()))
            << "event " << event["ID"].AsInt() << " names mob " << mob.AsInt();
    }
  }
  EXPECT_GT(caves, 0);
}

// The tutorial's level-pack stages wait on two events of the map: the first leads a player of level 16
// to the packs while event 8 is not finished, the second a player of levels 42 to 50 once event 16 is.
// Both are caves of the first pack that open before their stage's levels, so that the first stage
// meets its cave open and a player can have finished the second's when its stage comes.
TEST_F(ShippedTables, TheTutorialsEventsAreCavesOfTheFirstPackOpenBeforeTheirStages) {
  std::ifstream file(std::filesystem::path(std::getenv("ORVIK_SOURCE_DIR")) / "content" / "tables" /
                     "worldmapsettings.json");
  const generic::Json settings =
      generic::ParseJson(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  const struct {
    int64_t event;
    int64_t firstLevel;  // the lowest level at which the stage runs
  } stages[] = {{8, 16}, {16, 42}};
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.event);
    const auto& entries = settings["Entries"].AsArray();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const generic::Json& e) { return e["ID"].AsInt() == stage.event; });
    ASSERT_NE(found, entries.end());
    const generic::Json& event = *found;
    EXPECT_EQ(event["Type"].AsInt(), static_cast<int64_t>(WorldMapEventType::WithEvents));
    ASSERT_TRUE(event.Contains("LevelPack"));
    EXPECT_EQ(event["LevelPack"].AsInt(), 1) << "a cave of the first pack";
    ASSERT_TRUE(event.Contains("UnlockConditions") && !event["UnlockConditions"].AsArray().empty());
    for (const char* list : {"UnlockConditions", "ShowConditions"}) {
      if (!event.Contains(list)) continue;
      for (const generic::Json& condition : event[list].AsArray()) {
        EXPECT_EQ(condition["ConditionType"].AsInt(), 2) << "opened by a level completed";
        EXPECT_LT(condition["Value"].AsInt(), stage.firstLevel) << "open before the stage's levels";
      }
    }
  }
}

TEST_F(ShippedTables, EveryPriceNamesACurrencyThatExists) {
  using namespace tables;
  // The loot type of every item, so that a price paid "in" a material or a chest is caught too.
  std::map<int64_t, LootType> types;
  const ConfigTable& items = Table(LootConfigTable);
  const int id = Column(items, "id"), type = Column(items, "type");
  for (const CsvRow& row : items.Rows())
    types[std::stoll(row[id])] = static_cast<LootType>(std::stoi(row[type]));
  std::set<int64_t> currencies;
  for (const auto& [item, kind] : types) {
    if (LootExtensions::IsCurrency(kind)) currencies.insert(item);
  }
  ExpectEach(HeroRarityConfigTable, "currency", currencies, One);
  ExpectEach(ArtifactsConfigTable, "currency", currencies, One);
  // The bank also sells for real money.
  std::set<int64_t> currenciesOrCash = currencies;
  currenciesOrCash.insert(BankEntry::CashCurrency);
  ExpectEach(BankConfigTable, "currency", currenciesOrCash, One);
  ExpectEach(HeroBlessingConfigTable, "loot", currencies, LootItems);
  // Star upgrades take items: each place names an item, or 0 when it is empty.
  std::set<int64_t> itemsOrNone;
  for (const auto& [item, kind] : types) itemsOrNone.insert(item);
  itemsOrNone.insert(0);
  for (const char* place : {"helm", "armor", "weapon", "boots", "amulet1", "amulet2"}) {
    ExpectEach(HeroStarsUpgradeConfigTable, place, itemsOrNone, One);
  }
}

TEST_F(ShippedTables, EveryTextKeyHasAnEnglishText) {
  for (const auto& table : loader.Tables()) {
    for (size_t c = 0; c < table->Header().size(); ++c) {
      const std::string& column = table->Header()[c];
      if (column != "nameid" && column != "descrid" && column != "bossname" && column != "currencyinfo")
        continue;
      for (size_t r = 0; r < table->Rows().size(); ++r) {
        const std::string& key = table->Rows()[r][c];
        EXPECT_TRUE(key.empty() || keys.contains(key)) << table->Definition().name << " row " << r + 1
                                                       << " column '" << column << "' names text " << key;
      }
    }
  }
}

// A hero is called by one name: his description and his abilities name him as his title does, never by
// another hero's name. The main hero is titled with the player's own name, so his texts speak to the
// player and name no hero at all.
TEST_F(ShippedTables, EveryHerosTextsNameHimAsHisTitleDoes) {
  const ConfigTable& heroes = Table(tables::HeroesConfigTable);
  const ConfigTable& abilities = Table(tables::HeroAbilitiesConfigTable);
  auto text = [&](const std::string& key) { return english.contains(key) ? english.at(key) : std::string(); };
  std::map<std::string, std::pair<std::string, std::string>> abilityTexts;  // id: name, description
  for (const CsvRow& row : abilities.Rows())
    abilityTexts[row[Column(abilities, "id")]] = {text(row[Column(abilities, "nameid")]),
                                                  text(row[Column(abilities, "descrid")])};
  auto firstWord = [](const std::string& name) { return name.substr(0, name.find(' ')); };
  auto withoutThe = [](const std::string& name) { return name.starts_with("The ") ? name.substr(4) : name; };
  auto contains = [](const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("\\b" + word + "\\b"));
  };
  // Every hero's name, and the words by which an ability may call him: his whole name or his first one.
  std::map<std::string, std::string> names;  // hero id: name
  for (const CsvRow& row : heroes.Rows())
    names[row[Column(heroes, "id")]] = text(row[Column(heroes, "nameid")]);
  for (const CsvRow& row : heroes.Rows()) {
    const std::string id = row[Column(heroes, "id")];
    const std::string& name = names[id];
    const bool main = id == "1";
    std::vector<std::pair<std::string, std::string>> own;  // what his texts say, and where
    own.emplace_back(text(row[Column(heroes, "descrid")]), "description");
    for (int64_t ability : Seconds(row[Column(heroes, "abilities")])) {
      own.emplace_back(abilityTexts[std::to_string(ability)].first, "ability " + std::to_string(ability));
      own.emplace_back(abilityTexts[std::to_string(ability)].second,
                       "ability " + std::to_string(ability) + "'s description");
    }
    if (!main) EXPECT_TRUE(contains(own.front().first, name)) << name << ": " << own.front().first;
    for (const auto& [said, where] : own) {
      for (const auto& [otherId, other] : names) {
        // Another hero's name, or the main hero's own, which his title never shows.
        if (otherId == id && !main) continue;
        for (const std::string& word : {withoutThe(other), firstWord(other)})
          EXPECT_FALSE(word != "The" && !(!main && contains(name, word)) && contains(said, word))
              << name << "'s " << where << " \"" << said << "\" names " << other;
      }
      if (main) continue;
      // "X's Grit" and "X fights harder" call him by his whole name or his first word.
      static const std::regex possessive(R"re(^(.+)'s )re");
      static const std::regex fights(R"re(^(.+) fights )re");
      std::smatch match;
      if (std::regex_search(said, match, fights)) EXPECT_EQ(match[1], name) << where;
      if (std::regex_search(said, match, possessive) && contains(name, match[1].str()))
        EXPECT_TRUE(match[1] == withoutThe(name) || match[1] == firstWord(name)) << where << ": " << said;
    }
  }
}

// A currency, a feature or a place goes by one name in every text: the bottles are "Bottles" as their
// loot's name says, never "magic bottles" in a few texts; the autochess and the marketplace are called so
// by their shortcuts and the clan's ratings as by their screens' titles, where "Chess" and "Market" stood
// beside "Autochess" and "The marketplace"; the Dark Castle is written as its name, where one letter's
// title read "The dark castle".
TEST_F(ShippedTables, EachCurrencyAndFeatureGoesByOneNameInTheTexts) {
  ASSERT_EQ(english.at("LOOT_10"), "Bottles");
  ASSERT_EQ(english.at("CHESS_LOBBY_TITLE"), "Autochess");
  ASSERT_EQ(english.at("TRADE_TITLE"), "The marketplace");
  ASSERT_EQ(english.at("CASTLE_MAIN_NAME"), "Dark Castle");
  struct Second {
    const char* pattern;
    const char* one;
    bool anyCase;
  };
  const Second second[] = {{R"re(\bmagic bottles?\b)re", "bottles", true},
                           {R"re(^Chess$)re", "Autochess", true},
                           {R"re(^Market$)re", "Marketplace", true},
                           {R"re(\b[Dd]ark [Cc]astle)re", "Dark Castle", false}};
  for (const auto& [pattern, one, anyCase] : second) {
    const std::regex other(pattern,
                           anyCase ? std::regex::ECMAScript | std::regex::icase : std::regex::ECMAScript);
    for (const auto& [key, text] : english)
      for (auto it = std::sregex_iterator(text.begin(), text.end(), other); it != std::sregex_iterator();
           ++it)
        if (anyCase || it->str() != one)
          ADD_FAILURE() << key << " \"" << text << "\" where its one name is \"" << one << "\"";
  }
}

// Each clan science is pictured by a picture of its own, drawn for the sciences, where most stood under
// an ability's icon, the souls' currency or the talents' crown, the same picture as the thing they
// were drawn for.
TEST_F(ShippedTables, EachClanScienceHasAPictureOfItsOwn) {
  const ConfigTable& sciences = Table(tables::ClanScienceConfigTable);
  const int icon = Column(sciences, "iconid"), id = Column(sciences, "id");
  std::map<std::string, std::string> pictured;
  for (const CsvRow& row : sciences.Rows()) {
    const std::string picture(row[icon]);
    EXPECT_TRUE(picture.starts_with("science_")) << "science " << row[id] << " is pictured by " << picture;
    const auto [at, first] = pictured.emplace(picture, std::string(row[id]));
    EXPECT_TRUE(first) << "sciences " << at->second << " and " << row[id] << " share " << picture;
  }
}

// A clan rank goes by its one name in every text: the clan letter's filters name the ranks they pick
// as the members' rows and the rank chooser call them, in the plural, where "Deputies" and "Captains"
// stood over members shown as officers and elders.
TEST_F(ShippedTables, TheClanLettersFiltersNameTheRanksAsTheMembersRowsDo) {
  const std::pair<const char*, const char*> filters[] = {{"CLAN_MAIL_FILTER_DEPUTY", "CLAN_ROLE_ADMIN"},
                                                         {"CLAN_MAIL_FILTER_CAPTAIN", "CLAN_ROLE_ELDER"},
                                                         {"CLAN_MAIL_FILTER_WARRIOR", "CLAN_ROLE_WARRIOR"},
                                                         {"CLAN_MAIL_FILTER_MEMBER", "CLAN_ROLE_MEMBER"}};
  for (const auto& [filter, rank] : filters)
    EXPECT_EQ(english.at(filter), english.at(rank) + "s")
        << filter << " picks the " << english.at(rank) << "s";
}

// The lost connection's popup names its texts in code: a key with no text leaves its caption empty.
TEST_F(ShippedTables, TheConnectionPopupsTextsAreThere) {
  for (const char* key :
       {"POPUP_ERROR_TITLE", "POPUP_NO_SERVER_CONNECTION", "POPUP_ANOTHER_DEVICE", "RECONNECT"})
    EXPECT_TRUE(keys.contains(key)) << key;
}

// The names a file gives its entries: every `<Kind name="...">` in it.
std::set<std::string> NamesIn(const std::filesystem::path& file) {
  std::ifstream stream(file);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  static const std::regex entry(R"re(<[A-Za-z]+\s+name="([^"]+)")re");
  std::set<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

TEST_F(ShippedTables, EverySpriteAndTemplateThatATableNamesExists) {
  // The sprite lookup finds a table's icon, frame, backdrop, marker or chat flag among the theme's drawn
  // sprites and the named art and glyphs of the icon list; "name?1.5" is that sprite scaled.
  const std::filesystem::path content = std::filesystem::path(std::getenv("ORVIK_SOURCE_DIR")) / "content";
  std::set<std::string> sprites = NamesIn(content / "theme" / "sprites.xml");
  sprites.merge(NamesIn(content / "theme" / "icon_sprites.xml"));
  static const std::set<std::string_view> spriteColumns = {"iconid",
                                                           "smalliconid",
                                                           "previewiconid",
                                                           "previewsprite",
                                                           "icon",
                                                           "entericon",
                                                           "exiticon",
                                                           "currencyicon",
                                                           "buttonicon",
                                                           "nobilityicon",
                                                           "offericon",
                                                           "bonusicon",
                                                           "backgroundid",
                                                           "frameid",
                                                           "customframe",
                                                           "idlemarkerspritename",
                                                           "inprogressmarkerspritename",
                                                           "finishedmarkerspritename",
                                                           "flag"};
  for (const auto& table : loader.Tables()) {
    // The rarity's frame is the portrait frame's number, not a sprite.
    if (&table->Definition() == &tables::HeroRarityConfigTable) continue;
    for (size_t c = 0; c < table->Header().size(); ++c) {
      const std::string& column = table->Header()[c];
      if (!spriteColumns.contains(column)) continue;
      for (size_t r = 0; r < table->Rows().size(); ++r) {
        const std::string& cell = table->Rows()[r][c];
        const std::string name = cell.substr(0, cell.find('?'));
        EXPECT_TRUE(name.empty() || sprites.contains(name))
            << table->Definition().name << " row " << r + 1 << " column '" << column << "' names sprite "
            << cell;
      }
    }
  }

  // A labyrinth's points show one fixed icon.
  EXPECT_TRUE(sprites.contains(LabyrinthEntry().CurrencyIcon())) << LabyrinthEntry().CurrencyIcon();

  // A monster's model is a scene template of the same name that the clicker scene lists among its
  // models ("scene/models/mob_101; scene/models/mob_102; ...").
  std::ifstream scene(content / "scene" / "clicker.xml");
  const std::string clicker{std::istreambuf_iterator<char>(scene), std::istreambuf_iterator<char>()};
  std::set<std::string> listed;
  static const std::regex model(R"re(scene/models/([A-Za-z0-9_]+))re");
  for (std::sregex_iterator it(clicker.begin(), clicker.end(), model), end; it != end; ++it)
    listed.insert((*it)[1]);
  const ConfigTable& mobs = Table(tables::MobsConfigTable);
  const int column = Column(mobs, "modelid");
  for (size_t r = 0; r < mobs.Rows().size(); ++r) {
    const std::string& name = mobs.Rows()[r][column];
    const std::filesystem::path file = content / "scene" / "models" / (name + ".xml");
    EXPECT_TRUE(std::filesystem::exists(file) && NamesIn(file).contains(name))
        << "MobsConfigTable row " << r + 1 << " column 'modelid' names template " << name;
    EXPECT_TRUE(listed.contains(name))
        << "MobsConfigTable row " << r + 1 << ": the clicker scene does not list " << name;
  }
}

// A boss is told by its picture: no two of the levels' and the daily bosses, the lairs', the sieges', the
// labyrinth's and the weekly rating's bosses show the same one, and none shows a common monster's.
TEST_F(ShippedTables, EveryBossShowsAPictureOfItsOwn) {
  const std::filesystem::path content = std::filesystem::path(std::getenv("ORVIK_SOURCE_DIR")) / "content";
  // A model shows the sprite of its body.
  const auto modelPicture = [&](const std::string& model) {
    std::ifstream stream(content / "scene" / "models" / (model + ".xml"));
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    static const std::regex body(R"re(name="Body"[^>]*>\s*<SpriteRenderer sprite="([^"]+)")re");
    std::smatch match;
    return std::regex_search(text, match, body) ? match[1].str() : std::string();
  };
  const ConfigTable& mobs = Table(tables::MobsConfigTable);
  std::map<int64_t, std::pair<std::string, std::string>> mobPicture;  // id: name and picture
  for (const auto& row : mobs.Rows())
    mobPicture[std::stoll(row[Column(mobs, "id")])] = {row[Column(mobs, "nameid")],
                                                       modelPicture(row[Column(mobs, "modelid")])};
  std::map<std::string, std::set<std::string>> wearers;  // picture: the bosses that show it
  std::set<std::string> common;
  const auto mob = [&](const std::string& id) -> const std::pair<std::string, std::string>& {
    const auto found = mobPicture.find(std::stoll(id));
    if (found == mobPicture.end()) throw std::runtime_error("no monster " + id);
    return found->second;
  };
  const ConfigTable& levels = Table(tables::LevelsConfigTable);
  for (const auto& row : levels.Rows()) {
    wearers[mob(row[Column(levels, "bosses")]).second].insert(mob(row[Column(levels, "bosses")]).first);
    std::stringstream list(row[Column(levels, "mobs")]);
    for (std::string id; std::getline(list, id, ',');) common.insert(mob(id).second);
  }
  const ConfigTable& daily = Table(tables::DailyBossesConfigTable);
  for (const auto& row : daily.Rows())
    wearers[mob(row[Column(daily, "bossid")]).second].insert(mob(row[Column(daily, "bossid")]).first);
  const ConfigTable& rating = Table(tables::RatingBossConfigTable);
  for (const auto& row : rating.Rows()) {
    const auto& [name, picture] = mob(row[Column(rating, "mobid")]);
    wearers[picture].insert(name);
    wearers[row[Column(rating, "iconid")]].insert(name);
  }
  const ConfigTable& heroes = Table(tables::BattlerHeroesConfigTable);
  std::map<std::string, std::string> heroIcon;
  for (const auto& row : heroes.Rows()) heroIcon[row[Column(heroes, "id")]] = row[Column(heroes, "iconid")];
  for (const TableDefinition* kind :
       {&tables::LairSiegeBossesConfigTable, &tables::BossSiegeBossesConfigTable,
        &tables::LabyrinthBossesConfigTable}) {
    const ConfigTable& bosses = Table(*kind);
    for (const auto& row : bosses.Rows())
      wearers[heroIcon.at(row[Column(bosses, "heroid")])].insert(row[Column(bosses, "bossname")]);
  }
  EXPECT_GT(wearers.size(), 20u) << "the bosses of every kind are found";
  for (const auto& [picture, names] : wearers) {
    std::string list;
    for (const auto& name : names) list += " " + name;
    EXPECT_EQ(names.size(), 1u) << picture << " is shown by" << list;
    EXPECT_FALSE(common.contains(picture)) << picture << " is a common monster's and shown by" << list;
    EXPECT_FALSE(picture.empty()) << "shown by" << list;
  }
}

// The wide bank's grid shows a lot's picture under its wide name ("<icon>_landscape"), and a VIP lot,
// whose cell gives no amount, is told from a pack by its picture alone: the VIP levels and their lots
// show a picture that no loot item shows.
TEST_F(ShippedTables, EveryShownLotHasItsWidePictureAndTheVipLotsAPictureOfTheirOwn) {
  using namespace tables;
  const std::filesystem::path content = std::filesystem::path(std::getenv("ORVIK_SOURCE_DIR")) / "content";
  const std::set<std::string> sprites = NamesIn(content / "theme" / "icon_sprites.xml");
  const ConfigTable& items = Table(LootConfigTable);
  std::set<std::string> itemPictures;
  for (const char* column : {"smalliconid", "iconid", "previewiconid"}) {
    const int at = Column(items, column);
    for (const CsvRow& row : items.Rows()) itemPictures.insert(row[at]);
  }

  const ConfigTable& lots = Table(BankConfigTable);
  const int icon = Column(lots, "iconid"), type = Column(lots, "resulttype"),
            hidden = Column(lots, "ishidden");
  for (size_t r = 0; r < lots.Rows().size(); ++r) {
    const CsvRow& row = lots.Rows()[r];
    if (row[hidden] == "0") {
      EXPECT_TRUE(sprites.contains(row[icon] + "_landscape"))
          << "bank lot row " << r + 1 << ": " << row[icon];
    }
    if (row[type] == "7") {
      EXPECT_FALSE(itemPictures.contains(row[icon]))
          << "VIP lot row " << r + 1 << " shows an item: " << row[icon];
    }
  }
  const ConfigTable& levels = Table(VipAccountConfigTable);
  const int levelIcon = Column(levels, "iconid");
  for (size_t r = 0; r < levels.Rows().size(); ++r) {
    EXPECT_FALSE(itemPictures.contains(levels.Rows()[r][levelIcon]))
        << "VIP level row " << r + 1 << " shows an item: " << levels.Rows()[r][levelIcon];
  }
}

TEST_F(ShippedTables, TheCodesFixedIdsAreThere) {
  using namespace tables;
  const std::set<int64_t> loot = Ids(LootConfigTable);
  for (int64_t id : {0, 10, 30, 45, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 65, 66, 67, 76, 77, 78}) {
    EXPECT_TRUE(loot.contains(id)) << "loot " << id;
  }
  const std::set<int64_t> heroes = Ids(HeroesConfigTable);
  for (int64_t id : {1, 19, 35, 38}) EXPECT_TRUE(heroes.contains(id)) << "hero " << id;
  EXPECT_TRUE(Ids(HeroAbilitiesConfigTable).contains(20000));
  const ConfigTable& artifacts = Table(ArtifactsConfigTable);
  const int id = Column(artifacts, "id"), lot = Column(artifacts, "lootid");
  std::map<std::string, std::string> lots;
  for (const CsvRow& row : artifacts.Rows()) lots[row[id]] = row[lot];
  EXPECT_TRUE(lots.contains("20000"));
  EXPECT_EQ(lots["30001"], "1800000");
}

// A hero price reduction is a share of the price per level: at its top level it still leaves a price,
// so the heroes never all cost the one coin that a price is never less than.
TEST_F(ShippedTables, EveryHeroPriceReductionLeavesAPriceAtItsTopLevel) {
  using namespace tables;
  const ConfigTable& artifacts = Table(ArtifactsConfigTable);
  const int id = Column(artifacts, "id"), type = Column(artifacts, "effecttype"),
            value = Column(artifacts, "effectvalue"), top = Column(artifacts, "maxlevel");
  int reductions = 0;
  for (const CsvRow& row : artifacts.Rows()) {
    if (std::stoi(row[type]) != static_cast<int>(ArtifactEffectType::HeroesPriceReduction)) continue;
    ++reductions;
    const double share = std::stod(row[value]) * std::stoi(row[top]);
    EXPECT_GT(share, 0.0) << "artifact " << row[id];
    EXPECT_LE(share, 0.5) << "artifact " << row[id] << " takes " << share << " of every price";
  }
  EXPECT_GT(reductions, 0);
}

// A hero's next star asks for items the game gives: each place of a star's row names nothing or a
// material that a monster drops or a shipped loot content yields, no item twice in one row (one of
// each is handed in), and each star of a pack asks for at least as many items as the one before it.
TEST_F(ShippedTables, EachStarAsksForMaterialsThePlayerCanComeBy) {
  using namespace tables;
  const ConfigTable& loot = Table(LootConfigTable);
  const int lootId = Column(loot, "id"), lootType = Column(loot, "type"), rarity = Column(loot, "rarityid");
  std::set<int64_t> given;
  const ConfigTable& contents = Table(LootContentConfigTable);
  for (const CsvRow& row : contents.Rows())
    for (int64_t id : Firsts(row[Column(contents, "value")])) given.insert(id);
  std::set<int64_t> materials;
  for (const CsvRow& row : loot.Rows()) {
    if (std::stoi(row[lootType]) != static_cast<int>(LootType::Trash)) continue;
    const int64_t id = std::stoll(row[lootId]);
    // The monsters drop the random-craft materials.
    if (given.contains(id) || (!row[rarity].empty() && std::stoi(row[rarity]) == 10)) materials.insert(id);
  }
  const ConfigTable& stars = Table(HeroStarsUpgradeConfigTable);
  const int pack = Column(stars, "starspackid"), level = Column(stars, "evolvelvl");
  std::map<int64_t, std::map<int64_t, size_t>> asked;  // pack -> level -> items asked
  for (const CsvRow& row : stars.Rows()) {
    std::set<int64_t> items;
    for (const char* slot : {"helm", "armor", "weapon", "boots", "amulet1", "amulet2"}) {
      const int64_t id = std::stoll(row[Column(stars, slot)]);
      if (id < 1) continue;
      EXPECT_TRUE(materials.contains(id)) << "star " << row[level] << " asks for " << id << " in " << slot;
      EXPECT_TRUE(items.insert(id).second) << "star " << row[level] << " asks for " << id << " twice";
    }
    asked[std::stoll(row[pack])][std::stoll(row[level])] = items.size();
  }
  for (int64_t id : Ids(HeroesConfigTable, "starspackid")) EXPECT_TRUE(asked.contains(id)) << id;
  for (const auto& [id, levels] : asked) {
    size_t before = 1;
    for (const auto& [star, count] : levels) {
      EXPECT_GE(count, before) << "pack " << id << " star " << star << " asks for " << count << " items";
      before = count;
    }
  }
}

// Each PvP expendable is a thing the player can hold and use: an expendable loot item of its own that a
// recipe crafts, called by the loot item's name, with a button of its own on the fight's panel in both
// layouts (a type without one could be held but never used) and a cooldown; a bomb takes a part of the
// opponent's health and a damage tonic raises the damage.
TEST_F(ShippedTables, EachExpendableIsALootItemOfItsOwnThatTheFightsPanelUses) {
  using namespace tables;
  const ConfigTable& loot = Table(LootConfigTable);
  std::map<int64_t, std::pair<int, std::string>> items;  // loot id -> type, name
  for (const CsvRow& row : loot.Rows())
    items[std::stoll(row[Column(loot, "id")])] = {std::stoi(row[Column(loot, "type")]),
                                                  row[Column(loot, "nameid")]};
  std::set<int64_t> crafted;
  const ConfigTable& recipes = Table(RecipesConfigTable);
  for (const CsvRow& row : recipes.Rows())
    for (int64_t id : LootItems(row[Column(recipes, "result")])) crafted.insert(id);
  std::vector<std::string> panels;
  for (const char* file : {"game_hud_view.xml", "game_hud_view_portrait.xml"}) {
    std::ifstream in(std::filesystem::path(std::getenv("ORVIK_SOURCE_DIR")) / "content" / "hud" / file);
    panels.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    EXPECT_FALSE(panels.back().empty()) << file;
  }
  const std::map<int, std::string> typeNames{{1, "DPCMultiplier"}, {2, "Bomb"},    {3, "Autocast"},
                                             {4, "Antiskill"},     {5, "AddTime"}, {6, "Peace"}};
  const ConfigTable& expendables = Table(PVPItemsExpendablesConfigTable);
  ASSERT_FALSE(expendables.Rows().empty()) << "the fights offer expendables";
  std::set<int> types;
  std::set<int64_t> lootIds;
  for (const CsvRow& row : expendables.Rows()) {
    const std::string what = "expendable " + row[Column(expendables, "id")];
    const int64_t lootId = std::stoll(row[Column(expendables, "lootid")]);
    const int type = std::stoi(row[Column(expendables, "effecttype")]);
    const double value = std::stod(row[Column(expendables, "effectvalue")]);
    EXPECT_TRUE(types.insert(type).second) << what << ": a second row of effect type " << type;
    EXPECT_TRUE(lootIds.insert(lootId).second) << what << ": a second row of loot " << lootId;
    const auto item = items.find(lootId);
    ASSERT_NE(item, items.end()) << what << " names loot " << lootId;
    EXPECT_EQ(item->second.first, static_cast<int>(LootType::Expendable)) << what << " names loot " << lootId;
    EXPECT_EQ(english[row[Column(expendables, "nameid")]], english[item->second.second])
        << what << " goes by its loot item's name";
    EXPECT_TRUE(crafted.contains(lootId)) << what << ": no recipe crafts loot " << lootId;
    EXPECT_GT(std::stod(row[Column(expendables, "timer")]), 0) << what << " cools down";
    ASSERT_TRUE(typeNames.contains(type)) << what << " has effect type " << type;
    for (const std::string& panel : panels)
      EXPECT_NE(panel.find("_type=\"" + typeNames.at(type) + "\""), std::string::npos)
          << what << ": the fight's panel has no button for " << typeNames.at(type);
    if (type == 1) EXPECT_GT(value, 1) << what << " raises the damage";
    if (type == 2) EXPECT_TRUE(value > 0 && value < 1) << what << " takes a part of the health";
  }
}

TEST(ShippedData, ADamagedCellIsReportedWithItsTableRowAndColumn) {
  ShippedCopy shipped;
  const std::filesystem::path mobs = std::filesystem::path(shipped.Path()) / "mobs.mobs.csv";
  std::vector<std::string> lines;
  {
    std::ifstream in(mobs);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  // The third monster's armour (the tenth column) becomes text.
  std::vector<std::string> cells = Pieces(lines[3], ';');
  cells[9] = "thick";
  std::string damaged;
  for (size_t i = 0; i < cells.size(); ++i) damaged += (i == 0 ? "" : ";") + cells[i];
  lines[3] = damaged;
  {
    std::ofstream out(mobs, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
  }
  ConfigProvider provider(shipped.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  std::vector<std::string> failures;
  EXPECT_FALSE(loader.ValidateAll([&](const std::string& text) { failures.push_back(text); }));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("mobs.mobs.csv"), std::string::npos) << failures[0];
  EXPECT_NE(failures[0].find("col 'armor' cell [4, J] value 'thick'"), std::string::npos) << failures[0];
}

}  // namespace
}  // namespace orvik::config
