/*
 * Runs GameInitializer through whole load and configure passes over a content folder and checks
 * the order of calls, what each object serves afterwards, and the error text. The fixture
 * registers one recording object for each step of ConfigureOrder, and they all write to one shared
 * journal. Tables must be loaded before Configure runs, and a reload calls CleanUpMainConfig
 * before the next Load. The failure tests break a configure, a link, a table or the world map, and
 * then look at which data is still being served.
 */
#include "config/configure/game_initializer.h"

#include <gtest/gtest.h>

#include "config/definitions/table_kinds.h"
#include "config/support/content_folder.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::config {
namespace {

using testing::ContentFolder;

// A config object of no feature: it keeps the first cell of its first table, and counts its calls.
struct Seen {
  std::string firstCell;
};

// Configure writes to Building() while FirstCell() reads Live(), so a test can tell data that was
// merely built from data that was put in force.
class RecordingConfig final : public StagedConfigurable<Seen> {
 public:
  explicit RecordingConfig(std::vector<std::string>* journal, std::string key)
      : _journal(journal), _key(std::move(key)) {}

  generic::Steps Configure(bool, ConfigTables tables) override {
    // Journaled before the yield and the possible throw, so a configure that fails still leaves
    // its entry.
    _journal->push_back("configure " + _key);
    co_yield generic::NextFrame();
    if (failConfigure) throw std::runtime_error("boom");
    const ConfigTable* first = tables.front();
    // A table with a header and no rows yields an empty string instead of a read of cell 0,0. The
    // tables themselves must number at least one, since front() is taken unconditionally.
    Building().firstCell = first->RowsCount() > 0 ? first->GetString(0, 0) : "";
    // Set directly on the object and not staged, so a failed pass does not roll it back.
    tableCount = tables.size();
  }
  void ResolveCrossDependencies() override {
    _journal->push_back("resolve " + _key);
    if (failResolve) throw std::runtime_error("tangled");
  }
  const std::string& FirstCell() const { return Live().firstCell; }

  // Both switches are read when the call runs, so a test can make one pass fail and let the next
  // succeed on the same object.
  bool failConfigure = false;
  bool failResolve = false;
  size_t tableCount = 0;

 private:
  // Borrowed from the fixture, and shared by all recording objects so that their calls interleave
  // in one list.
  std::vector<std::string>* _journal;
  std::string _key;
};

class WorldMap final : public IWorldMapConfigure {
 public:
  bool ConfigureFromSettings(std::string_view json) override {
    // The view is copied into a string, so the text can still be compared after the pass has
    // ended.
    settings = json;
    return accept;
  }
  bool accept = true;
  std::string settings;
};

// The columns that every class and race row has.
constexpr std::string_view kTraits =
    "id;nameid;israge;isinconspicuous;isstrong;isguildbreaker;isdefender;isdebuffimmune;isbuffimmune;"
    "isdevourimmune;isburnimmune;iscorruptionimmune;isshapeshiftimmune;isdecayimmune";

class ConfigurePass : public ::testing::Test {
 protected:
  ConfigurePass() : folder("pass") {
    // FillAll comes first as the general content, and the writes after it replace the tables that
    // need other columns. The general row "1;first" is why an untouched table gives "1" as its
    // first cell.
    folder.FillAll("id;value\n1;first\n")
        .Write("constants.dps_mult.csv", "starting_level;level_mult;dps_mult\n1;1;1\n")
        .Write("infinity_gem.main.csv", "hero;bonus;icon;color;name\n1;2;a;b;c\n")
        .Write("locale_tags.tags.csv", "text;tag\n{p1};BattlerAbilParam1\n")
        .Write("constants.constants.csv", "key;value\nspeed;1\n")
        .Write("constants.global.csv", "key;value\nlimit;2\n")
        .Write("constants.pvp.csv", "key;value\narena;3\n")
        .Write("bb_battler_heroes.class.csv",
               std::string(kTraits) + ";mainparam\n10;A;0;0;0;0;0;0;0;0;0;0;0;0;ATK\n")
        .Write("bb_battler_heroes.race.csv", std::string(kTraits) + "\n10;B;0;0;0;0;0;0;0;0;0;0;0;0\n")
        .Write("bb_battler_heroes.rarity.csv", "id;value\n0;1\n")
        .Write("bb_battler_heroes.stars.csv", "id;value\n0;1\n");
    initializer.Initialize(&container);
    initializer.RegisterMainConfig();
    for (const ConfigureStep& step : ConfigureOrder()) {
      // The step's key is also the object's journal name, which lets a test derive the expected
      // entries from ConfigureOrder. The map only borrows the objects.
      configs[std::string(step.key)] =
          &initializer.AddConfig<IConfigurable, RecordingConfig>(step.key, &journal, std::string(step.key));
    }
    container.RegisterInstance<IWorldMapConfigure>(worldMap);
  }

  static void RunToEnd(generic::Steps steps) {
    generic::Routine routine(std::move(steps));
    generic::RoutineExecute::RunToEnd(routine);
  }

  void Load() {
    provider = std::make_unique<ConfigProvider>(folder.Path());
    std::string failures;
    // The routine is drained before this statement ends, so the callback's reference to the local
    // string holds for as long as it is used.
    RunToEnd(
        initializer.LoadMainConfig(provider.get(), [&](const std::string& text) { failures = text; }, false));
    // A failed ASSERT returns from Load only; the calling test records the failure but carries on.
    ASSERT_EQ(failures, "");
  }

  size_t Count(std::string_view entry) const { return std::count(journal.begin(), journal.end(), entry); }

  ContentFolder folder;
  framework::Container container;
  GameInitializer initializer;
  WorldMap worldMap;
  std::unique_ptr<ConfigProvider> provider;
  std::vector<std::string> journal;
  std::map<std::string, RecordingConfig*> configs;
};

TEST_F(ConfigurePass, ConfiguresEveryObjectInOrderThenLinksThem) {
  Load();
  RunToEnd(initializer.Configure(true, false, false));
  EXPECT_EQ(initializer.Error(), std::nullopt);
  EXPECT_TRUE(initializer.Configured());
  const auto order = ConfigureOrder();
  // With n steps, entries 0 to n-1 are the configures and n to 2n-1 the resolves, so entries i and
  // n+i belong to the same step. No link may run before the last configure.
  ASSERT_EQ(journal.size(), 2 * order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(journal[i], "configure " + std::string(order[i].key));
    EXPECT_EQ(journal[order.size() + i], "resolve " + std::string(order[i].key));
  }
  EXPECT_EQ(configs["IHeroesConfig"]->tableCount, 7u);
  EXPECT_EQ(configs["IMobsConfig"]->FirstCell(), "1");
  EXPECT_EQ(worldMap.settings, "{}");

  // Configured once, a pass without alwaysUpdate does nothing.
  journal.clear();
  RunToEnd(initializer.Configure(true, false, false));
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(initializer.Configured());
}

TEST_F(ConfigurePass, AFailedReloadLeavesThePreviousDataAndASucceedingOneNone) {
  Load();
  RunToEnd(initializer.Configure(false, false, true));
  ASSERT_TRUE(initializer.Configured());

  // Both tables change, so after the failed pass a new value in either object ("2" or "7") would
  // show that part of the reload had leaked out.
  folder.Write("mobs.mobs.csv", "id;value\n2;second\n").Write("heroes.heroes.csv", "id;value\n7;x\n");
  initializer.CleanUpMainConfig();
  Load();
  configs["ILootConfig"]->failConfigure = true;
  RunToEnd(initializer.Configure(false, true, true));
  EXPECT_EQ(initializer.Error(), "Failed to configure ILootConfig with error: boom");
  // The old data is still served, yet the initializer no longer counts as configured.
  EXPECT_FALSE(initializer.Configured());
  EXPECT_EQ(configs["IMobsConfig"]->FirstCell(), "1");
  EXPECT_EQ(configs["IHeroesConfig"]->FirstCell(), "1");

  configs["ILootConfig"]->failConfigure = false;
  // The retry needs no new Load, because the tables read before the failed pass are still there.
  RunToEnd(initializer.Configure(false, true, true));
  EXPECT_EQ(initializer.Error(), std::nullopt);
  EXPECT_EQ(configs["IMobsConfig"]->FirstCell(), "2");
  EXPECT_EQ(configs["IHeroesConfig"]->FirstCell(), "7");
}

TEST_F(ConfigurePass, ALinkThatFailsRestoresEveryObject) {
  Load();
  RunToEnd(initializer.Configure(false, false, true));
  folder.Write("mobs.mobs.csv", "id;value\n2;second\n");
  initializer.CleanUpMainConfig();
  Load();
  // Linking starts after every object has built its new data, so this failure has to undo a
  // complete set: mobs goes back from "2" to "1".
  configs["IChessConfig"]->failResolve = true;
  RunToEnd(initializer.Configure(false, true, true));
  // A link failure names the object's own type, while a configure failure names the key it was
  // registered under.
  EXPECT_EQ(initializer.Error(),
            "Failed to resolve cross dependencies for RecordingConfig with error: tangled");
  EXPECT_EQ(configs["IMobsConfig"]->FirstCell(), "1");
}

TEST_F(ConfigurePass, ARetryAfterAnAbandonedPassDuplicatesNothing) {
  Load();
  configs["IMobsConfig"]->failConfigure = true;
  // The start-up task stops stepping as soon as an error shows.
  generic::Routine abandoned(initializer.Configure(true, false, false));
  // The error is tested before each step, so the routine is left unfinished and still alive while
  // the retry runs.
  while (!initializer.Error() && abandoned.MoveNext()) {
  }
  ASSERT_EQ(initializer.Error(), "Failed to configure IMobsConfig with error: boom");
  EXPECT_EQ(initializer.Configs().size(), 2u);

  configs["IMobsConfig"]->failConfigure = false;
  // Cleared so that the counts below cover the retry alone; an object left listed by the abandoned
  // pass would be resolved twice.
  journal.clear();
  RunToEnd(initializer.Configure(true, false, false));
  EXPECT_TRUE(initializer.Configured());
  for (const ConfigureStep& step : ConfigureOrder()) EXPECT_EQ(Count("resolve " + std::string(step.key)), 1u);
}

TEST_F(ConfigurePass, MissingTablesObjectsAndWorldMapAreErrors) {
  folder.Write("achievements.new.csv", "other;header\n1;2\n");
  provider = std::make_unique<ConfigProvider>(folder.Path());
  // Loading accepts a null report callback even though one table has the wrong header; the fault
  // surfaces in Configure.
  RunToEnd(initializer.LoadMainConfig(provider.get(), nullptr, false));
  RunToEnd(initializer.Configure(false, false, true));
  EXPECT_EQ(initializer.Error(), "Null table ':' for config IAchievementsConfig");
  EXPECT_EQ(Count("configure IAchievementsConfig"), 0u);
  // One missing table cancels the link phase for all objects, including those whose tables were
  // present.
  EXPECT_EQ(Count("resolve IHeroesConfig"), 0u);

  // A correct header without rows counts as a present table, so this pass gets as far as the world
  // map.
  folder.Write("achievements.new.csv", "id;value\n");
  initializer.CleanUpMainConfig();
  Load();
  worldMap.accept = false;
  RunToEnd(initializer.Configure(false, false, true));
  EXPECT_EQ(initializer.Error(), "Null world settings json");
  // Settings that the world map refuses are deleted from the folder, which is why the file is
  // written again before the next load.
  EXPECT_FALSE(folder.Exists("worldmapsettings.json"));

  folder.Write("worldmapsettings.json", "{}");
  initializer.CleanUpMainConfig();
  Load();
  // Declared before the initializer that points to it, so it is destroyed after it.
  framework::Container bare;
  GameInitializer lone(&bare);
  RunToEnd(lone.Configure(false, false, true));
  EXPECT_EQ(lone.Error(), "Clicker Config not found");
  lone.RegisterMainConfig();
  RunToEnd(lone.Configure(false, false, true));
  // Every step still runs, and the last failure is the one reported.
  EXPECT_EQ(lone.Error(), "Type IBattlerConfig not found");
}

}  // namespace
}  // namespace orvik::config
