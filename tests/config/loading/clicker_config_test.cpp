/*
 * Runs whole configuration loads against a folder of generated content files and checks which
 * tables, errors and files remain afterwards. Each loader test fills the folder, changes the few
 * files it is about, wraps the folder in a ConfigProvider and drives the load to its end before
 * asking for anything. Errors gather in the loader as text, so a test tells a load that stopped
 * early from one that lost a single table by looking at both the errors and the tables. The
 * provider is also tested alone, with a fake reader of packaged files.
 */
#include "config/loading/clicker_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/support/content_folder.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/text/scrambler.h"

namespace orvik::config {
namespace {

using testing::ContentFolder;

// Load only hands back steps, so nothing can be asserted until a routine has executed them. The
// steps are taken by value and moved, as the routine becomes their owner.
void RunToEnd(generic::Steps steps) {
  generic::Routine routine(std::move(steps));
  generic::RoutineExecute::RunToEnd(routine);
}

TEST(ClickerConfig, MissingFileStopsTheLoadBeforeAnyTable) {
  ContentFolder folder("missing");
  folder.FillAll().Remove("mobs.mobs.csv");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  // One missing file gives exactly one error and leaves even the levels table unloaded, although
  // its own file was not removed.
  EXPECT_EQ(loader.Errors(), std::vector<std::string>{
                                 "Config is not loaded: name=mobs.mobs.csv type=CSV cpath=" + folder.Path()});
  EXPECT_FALSE(loader.HasTable(tables::LevelsConfigTable));
}

TEST(ClickerConfig, LoadsEveryKindAndDropsThemAtCleanup) {
  ContentFolder folder("all");
  // The three constants files have different contents on purpose: one has a header only, one has a
  // value and a row starting with '#', and one has an extra column. Only "speed" ends up in the
  // data, so the '#' row is not counted as a constant.
  folder.FillAll()
      .Write("constants.constants.csv", "key;value\n")
      .Write("constants.global.csv", "key;value\nspeed;5\n#note;\n")
      .Write("constants.pvp.csv", "key;value;extra\n");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(loader.Errors().empty()) << loader.Errors().front();
  // The count is lower than the 122 catalogued tables because a load does not produce every one of
  // them; the promo codes table is one that stays out.
  EXPECT_EQ(loader.Tables().size(), 119u);
  EXPECT_FALSE(loader.HasTable(tables::PromoCodesConfigTable));
  const ConstantsConfigTable* constants = loader.GetTable(tables::ConstantsConfigTable);
  ASSERT_NE(constants, nullptr);
  EXPECT_EQ(constants->Data()->at("speed"), "5");
  EXPECT_EQ(constants->Data()->size(), 1u);
  // The soft merge lays every file onto the union of their headers.
  EXPECT_EQ(std::vector<std::string>(constants->Header().begin(), constants->Header().end()),
            (std::vector<std::string>{"key", "value", "extra"}));

  loader.Cleanup();
  EXPECT_FALSE(loader.HasTable(tables::ConstantsConfigTable));
  EXPECT_TRUE(loader.Errors().empty());
  EXPECT_TRUE(loader.Tables().empty());
}

TEST(ClickerConfig, StrictMergeOfDifferentHeadersIsALoadError) {
  ContentFolder folder("strict");
  // This table is merged from two files, and the second one now has a column named "other". Unlike
  // the constants, its merge does not widen the header, so the whole table is refused.
  folder.FillAll().Write("achievements.new.csv", "id;other\n1;2\n");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  // The size is asserted, not just expected, because the next line indexes the first error.
  ASSERT_EQ(loader.Errors().size(), 1u);
  EXPECT_NE(loader.Errors()[0].find("into AchievementsConfigTable"), std::string::npos) << loader.Errors()[0];
  EXPECT_FALSE(loader.HasTable(tables::AchievementsConfigTable));
  // GetTableMaybe answers with an empty table where GetTable has nothing to give. It still points
  // at the definition that was asked for, compared by address, and HasRows is true even with zero
  // rows, so use RowsCount to find out whether there is data.
  const ConfigTable& empty = loader.GetTableMaybe(tables::AchievementsConfigTable);
  EXPECT_TRUE(empty.HasRows());
  EXPECT_EQ(empty.RowsCount(), 0);
  EXPECT_EQ(&empty.Definition(), &tables::AchievementsConfigTable);
}

TEST(ClickerConfig, HeaderOnlyFilesAddNoRowsToAMerge) {
  ContentFolder folder("merge");
  folder.FillAll().Write("achievements.achievements.csv", "id;value\n1;a\n2;b\n");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  const ConfigTable* table = loader.GetTable(tables::AchievementsConfigTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowsCount(), 2);
  // The readable name lists both source files even though the second added no rows, so a message
  // about the table can name every file behind it.
  EXPECT_EQ(table->ReadableName(), "achievements.achievements.csv, achievements.new.csv");
}

TEST(ClickerConfig, ProcessingFailureIsALoadErrorOfThatTable) {
  ContentFolder folder("process");
  // Both rows have hero 1 with different bonuses. The text splits into columns without trouble,
  // and the failure comes only when the table is processed, so it costs this table alone and the
  // others still load.
  folder.FillAll().Write("infinity_gem.main.csv", "hero;bonus;icon;color;name\n1;2;a;b;c\n1;3;a;b;c\n");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  ASSERT_EQ(loader.Errors().size(), 1u);
  EXPECT_NE(loader.Errors()[0].find("InfinityGemConfigTable"), std::string::npos);
  EXPECT_FALSE(loader.HasTable(tables::InfinityGemConfigTable));
  EXPECT_TRUE(loader.HasTable(tables::LocaleTagsConfigTable));
}

TEST(ClickerConfig, ScrambledTextsAreDecipheredAndBadOnesDeleted) {
  const std::vector<uint8_t> key = {7, 1, 9, 4};
  ContentFolder folder("scrambled");
  // The list is copied because the temporary ConfigNames it comes from is gone at the end of this
  // statement.
  const std::vector<std::string> files = *ConfigNames().Names(ConfigType::CSV);
  for (const std::string& file : files) {
    folder.Write(file, generic::scrambler::EncryptString("id;value\n1;2\n", key));
  }
  folder.Write("worldmapsettings.json", generic::scrambler::EncryptString("{\"a\":1}", key));
  // This must follow the loop, which writes a readable version of the same file.
  folder.Write("mobs.mobs.csv", "not base64 at all!");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader(key);
  RunToEnd(loader.Load(&provider, false));
  // The leading colons are needed: inside this namespace plain "testing" names the project's own
  // helpers, not the gmock ones. Unlike a missing file, an undecipherable one does not stop the
  // load, and the levels table below is still read.
  EXPECT_THAT(loader.Errors(), ::testing::Contains("Wrong file content for mobs.mobs.csv of CSV"));
  EXPECT_FALSE(folder.Exists("mobs.mobs.csv"));
  ASSERT_NE(loader.GetTable(tables::LevelsConfigTable), nullptr);
  EXPECT_EQ(loader.GetTable(tables::LevelsConfigTable)->GetString(0, 1), "2");

  std::string seen;
  // The callback receives a view of the deciphered text and copies it into a string, so the check
  // afterwards does not depend on how long the viewed text lives. Returning true accepts the
  // content.
  EXPECT_TRUE(loader.GetJsonConfig(WorldMapSettings, [&](std::string_view text) {
    seen = text;
    return true;
  }));
  EXPECT_EQ(seen, "{\"a\":1}");
}

TEST(ClickerConfig, JsonRefusedByItsLoaderIsDeleted) {
  ContentFolder folder("json");
  folder.FillAll();
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  // Without a callback there is nobody to refuse the text, so the call succeeds and the file
  // stays. Only the false returned below deletes it and adds an error.
  EXPECT_TRUE(loader.GetJsonConfig(WorldMapSettings, nullptr));
  EXPECT_TRUE(folder.Exists("worldmapsettings.json"));
  EXPECT_FALSE(loader.GetJsonConfig(WorldMapSettings, [](std::string_view) { return false; }));
  EXPECT_EQ(loader.Errors().back(), "Failse result worldmapsettings.json of JSON from loader");
  EXPECT_FALSE(folder.Exists("worldmapsettings.json"));
}

TEST(ClickerConfig, FilesAreFoundWhateverTheirLetterCase) {
  ContentFolder folder("case");
  // The lower-case file is removed before the other is written. In the reverse order, a file
  // system that ignores case would delete the new file.
  folder.FillAll().Remove("pvp.items.csv").Write("PVP.items.csv", "id;value\n9;x\n");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  ASSERT_TRUE(loader.Errors().empty()) << loader.Errors().front();
  EXPECT_EQ(loader.GetTable(tables::PVPItemsConfigTable)->GetString(0, 0), "9");
}

TEST(ConfigProvider, ReadsPackagedFilesAtTheSameRelativePath) {
  // Records the last path it was asked for, so the test can see how the provider builds it, and
  // answers in three ways: text, blanks only, or no stream. It is declared before the provider
  // that is given its address, and therefore outlives it.
  struct Packaged final : generic::IFileReader {
    std::string asked;
    std::unique_ptr<std::istream> OpenFile(std::string_view name) override { return TryOpenFile(name); }
    std::unique_ptr<std::istream> TryOpenFile(std::string_view name) override {
      asked = name;
      if (name.ends_with("blank.csv")) return std::make_unique<std::istringstream>("  ");
      if (!name.ends_with("mobs.mobs.csv")) return nullptr;
      return std::make_unique<std::istringstream>("id\n1\n");
    }
  } packaged;
  ConfigProvider provider("server");
  EXPECT_EQ(provider.LoadStringFromResources(ConfigType::CSV, "mobs.mobs.csv"), std::nullopt);
  provider.SetPackagedFiles(&packaged);
  EXPECT_EQ(provider.LoadStringFromResources(ConfigType::CSV, "mobs.mobs.csv"), "id\n1\n");
  EXPECT_EQ(packaged.asked, "server/mobs.mobs.csv");
  // Blank content counts as no content, the same answer as for a file that cannot be opened.
  EXPECT_EQ(provider.LoadStringFromResources(ConfigType::CSV, "blank.csv"), std::nullopt);
  EXPECT_EQ(provider.LoadStringFromResources(ConfigType::JSON, "none.json"), std::nullopt);
  EXPECT_THROW(ConfigProvider::NameToPath("a", static_cast<ConfigType>(9), "b"), std::out_of_range);
  EXPECT_EQ(ConfigProvider::NameToPath("a\\b", ConfigType::CSV, "c.csv"), "a/b/c.csv");
}

TEST(ClickerConfig, ValidateAllReportsEachFailingTableAndGoesOn) {
  ContentFolder folder("validate");
  folder.FillAll()
      .Write("death.revive.csv", "hours;cost\nx;1\n")
      .Write("heroes.stars.csv", "id;dps;sacrificepoints\n1;2;3\n");
  ConfigProvider provider(folder.Path());
  ClickerConfig loader;
  RunToEnd(loader.Load(&provider, false));
  std::vector<std::string> failures;
  EXPECT_FALSE(loader.ValidateAll([&](const std::string& text) { failures.push_back(text); }));
  // The cell is given as in a spreadsheet: the header is row 1, so the first data row is 2, and
  // the first column is A. Other tables may fail too, hence the search instead of a comparison of
  // the whole list.
  EXPECT_NE(
      std::find(
          failures.begin(), failures.end(),
          "Table death.revive.csv(ReviveConfigTable) col 'hours' cell [2, A] value 'x' : Validation failed"),
      failures.end());
  for (const std::string& failure : failures)
    EXPECT_EQ(failure.find("HeroStarsConfigTable"), std::string::npos);
}

}  // namespace
}  // namespace orvik::config
