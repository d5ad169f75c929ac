/*
 * Runs the configuration loader on the content folder and on copies of it with single files
 * replaced, then checks parsing, validation and cross checks. Loading comes first and publishes
 * the config only on success; validating cells and comparing tables with each other are later,
 * separate steps that report through a callback. A missing or blank file makes the load return
 * false, values that cannot be run on make it throw, and a badly written cell may load and be
 * caught only by validation. The last tests call the list parsers and the name check directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "config/tables/validation_exception.h"
#include "idle_builder/config/parse_utils.h"
#include "region_fixture.h"

namespace orvik::idle_builder::testing {
namespace {

using Files = std::map<std::string, std::string, std::less<>>;

// The content's files, with some replaced.
RhConfigSource Patched(Files patches) {
  RhConfigSource folder = RhConfigSource::Folder(ContentFolder());
  // The folder and the patches are captured by value, so the returned source stays usable after
  // this function's locals are gone.
  return {[folder, patches](std::string_view name) -> std::optional<std::string> {
            auto patched = patches.find(name);
            // A patch stands in for the whole file, header included; it is not merged with the
            // folder's text.
            if (patched != patches.end()) return patched->second;
            return folder.Read(name);
          },
          {}};
}

TEST(ConfigLoading, TheContentRegionLoadsAndValidates) {
  RhConfig config;
  RhConfigLoader loader;
  ASSERT_TRUE(loader.Load(config, RhConfigSource::Folder(ContentFolder())));
  std::vector<std::string> problems;
  EXPECT_TRUE(
      loader.ValidateAll(config, [&problems](const std::string& message) { problems.push_back(message); }));
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();

  EXPECT_EQ(config.ConstsTbl().GameTimeScale, 60.0);
  EXPECT_EQ(config.Region(1).BuildingLevels.size(), 6u);
  // The outer list has one entry for each of the town hall's two levels, and the inner list holds
  // that level's production ids: 10 at level 1, 11 at level 2.
  EXPECT_EQ(config.Building(TownHall).Productions, (std::vector<std::vector<std::int64_t>>{{10}, {11}}));
  // Step 1 of the town hall: the lumber camp's level, then the time, then the wood.
  EXPECT_EQ(config.Building(TownHall).LvlUpgradeRequirements[1],
            (RhRequirementList{{RhRequirementType::BuildingLevel, LumberCamp, 2},
                               {RhRequirementType::Time, 0, 120},
                               {RhRequirementType::Loot, Wood, 40}}));
  EXPECT_TRUE(config.Building(Eatery).LvlUpgradeRequirements[0].empty());
  EXPECT_EQ(config.FurnitureConfig(300).E10Bonuses,
            (std::vector<RhFurnitureE10Bonus>{{RhFurnitureE10BonusType::Modifier, 20},
                                              {RhFurnitureE10BonusType::Slot, 1}}));
  // A step as high as 99 still gets a requirement list and not an error.
  EXPECT_EQ(config.FurnitureConfig(300).GetUpgradeRequirements(99),
            (RhRequirementList{{RhRequirementType::Loot, Wood, 3}}));
  EXPECT_EQ(config.SlotRule(1).SlotUnlockHeroLvl, (std::vector<std::int16_t>{0, 0, 5}));
  EXPECT_EQ(config.Production(30).Type, RhProductionType::Base);
  EXPECT_EQ(config.WeatherTbl().WeatherConfByGroup.Find("north")->BaseWeather->Id, 1);
  // The ramp's parameters pass through single precision.
  EXPECT_EQ(config.CalcRule(1).GetModifierValue(3), static_cast<double>(1.15f));
}

TEST(ConfigLoading, AMissingOrBlankFilePublishesNothing) {
  for (const char* text : {"", "  \n"}) {
    RhConfig config;
    RhConfigLoader loader;
    auto source = Patched({});
    // The reader is copied out first, because the new lambda replaces source.Read and would call
    // itself if it went through the source.
    auto read = source.Read;
    source.Read = [read, text](std::string_view name) -> std::optional<std::string> {
      // The first character decides: a text without one is reported as a missing file, the other
      // is handed over as the file's content.
      if (name == "sub_game_idle_builder.slots.csv")
        return *text ? std::optional<std::string>(text) : std::nullopt;
      return read(name);
    };
    EXPECT_FALSE(loader.Load(config, source));
    EXPECT_EQ(loader.Errors().size(), 1u);
    EXPECT_FALSE(config.IsPublished());
    // The cross check accepts a config that was never published, as well as a null callback, and
    // finds nothing to object to.
    EXPECT_TRUE(RhConfigLoader::CrossValidateData(config, nullptr));
  }
}

TEST(ConfigLoading, DataTheCoreCannotRunOnIsALoadError) {
  struct Case {
    const char* file;
    const char* text;
  };
  // These files can be read, but their values cannot work, so the load throws where a missing file
  // only makes it return false. In both situations the config stays unpublished.
  for (Case bad : {
           Case{"sub_game_idle_builder.consts.csv", "key;value\ngametime_scale;0\n"},
           Case{"sub_game_idle_builder.production.csv",
                "id;type;loot;time;result\n10;Center;2:2;0;1:2\n11;Center;2:3;4;1:3\n20;House;;0;7:40\n30;"
                "Base;;10;2:3\n"
                "31;Base;;8;2:3\n40;Eatery;5:1;60;7:10\n50;Kitchen;2:1;20;5:1\n60;Hunting;;0;6:2\n"},
           // Two levels, but the build times name only one.
           Case{"sub_game_idle_builder.building.csv",
                "id;levels;upgradespack;productions;needbuilding;buildtime;needfurn1\n1;2;101;\"10;11\";\"0:"
                "0;0:0\";0;\"0;0\"\n"},
       }) {
    RhConfig config;
    RhConfigLoader loader;
    EXPECT_THROW(loader.Load(config, Patched({{bad.file, bad.text}})), std::invalid_argument) << bad.file;
    EXPECT_FALSE(config.IsPublished());
  }
}

TEST(ConfigLoading, ValidationStopsAtTheFirstBadCellOfEachTable) {
  RhConfig config;
  RhConfigLoader loader;
  // The load accepts both weather rows, so the error below can only come from validation, which
  // runs on what the loader has read.
  ASSERT_TRUE(loader.Load(config, Patched({{"sub_game_idle_builder.weather.csv",
                                            "id;group;type;chancechange;temperature;movekoef;duration\n"
                                            "1;north;Quiet;-1;0;1;0\n2;north;1;0.3;-4;0.8;3\n"}})));
  std::vector<std::string> problems;
  EXPECT_FALSE(loader.ValidateData([&problems](const std::string& message) { problems.push_back(message); }));
  // One bad cell gives two messages, first the reason and then the place. Column C is the type,
  // and with the header counted as row 1, row 3 is the entry with id 2, whose type is the number 1
  // where the row above has a name.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("Can't validate as Enum"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("cell [3, C]"), std::string::npos) << problems[1];
}

TEST(ConfigLoading, AHouseWithTooManyPlacesFailsTheCrossCheck) {
  RhConfig config;
  RhConfigLoader loader;
  // The S entries of furniture 200 add 1 + 2 = 3 slots and the -1 between them adds none. With the
  // 2 default slots that makes 5, one more than the 4 allowed.
  ASSERT_TRUE(loader.Load(config, Patched({{"sub_game_idle_builder.furniture.csv",
                                            "id;levels;bonustype;upgraderule;upgradespack;bonuse10\n"
                                            "200;30;time;1;200;S:1,-1,S:2\n300;20;loot;1;300;M:20,S:1\n"}})));
  std::vector<std::string> problems;
  EXPECT_FALSE(
      RhConfigLoader::CrossValidateData(config, [&](const std::string& m) { problems.push_back(m); }));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "[CrossValidation] Building 2: furniture E10 slot bonuses (3) + default slots (2) = 5 exceeds "
            "MaxWorkersPerHouse (4)");
}

TEST(ConfigLoading, ListCells) {
  using Pairs = std::vector<std::pair<std::int64_t, std::int32_t>>;
  // Entries are split at commas and trimmed. An entry without a count gets -1, so 7 becomes {7,
  // -1}, while an entry of -1 becomes {-1, 0}. With the flag set, as in the next check, that last
  // entry is dropped.
  EXPECT_EQ(ParseUtils::ParseSemicolonLongIntPairList("5:2, 7 ,-1", false),
            (Pairs{{5, 2}, {7, -1}, {-1, 0}}));
  EXPECT_EQ(ParseUtils::ParseSemicolonLongIntPairList("5:2, 7 ,-1", true), (Pairs{{5, 2}, {7, -1}}));
  // Semicolons separate the inner lists, and the empty stretch between two of them adds no list.
  EXPECT_EQ(ParseUtils::ParseSemicolonLongIntPairListOfLists("1:2,3:4;;5:6"),
            (std::vector<Pairs>{{{1, 2}, {3, 4}}, {{5, 6}}}));
  EXPECT_TRUE(ParseUtils::ParseSemicolonLongIntPairListOfLists("   ").empty());
  EXPECT_TRUE(ValidateUtils::SemicolonLongIntPairList("", true, false));
  EXPECT_FALSE(ValidateUtils::SemicolonLongIntPairList("-1", false, false));
  // Validation is stricter than parsing: the 3 has no count, which the parser above would fill in
  // with -1, but here it is refused.
  EXPECT_FALSE(ValidateUtils::SemicolonLongIntPairList("1:2,3", false, false));
  EXPECT_FALSE(ValidateUtils::SemicolonLongIntPairList("1:x", false, false));
  EXPECT_TRUE(ValidateUtils::SemicolonLongListOfLists("1,2;3"));
  EXPECT_FALSE(ValidateUtils::SemicolonLongListOfLists("1,a;3"));
  // Separators alone do not count as a list.
  EXPECT_FALSE(ValidateUtils::SemicolonLongListOfLists(";;"));
}

TEST(ConfigLoading, SourcesOfTheConfiguration) {
  // A source needs the folder prefix and a known table name or a localization file. Case is
  // ignored.
  EXPECT_TRUE(RhConfigNames::IsValidSource("rimehollow/sub_game_idle_builder.region.csv"));
  EXPECT_TRUE(RhConfigNames::IsValidSource("RIMEHOLLOW/SUB_GAME_IDLE_BUILDER.REGION.CSV"));
  EXPECT_TRUE(RhConfigNames::IsValidSource("rimehollow/localization.en.bin"));
  EXPECT_FALSE(RhConfigNames::IsValidSource("sub_game_idle_builder.region.csv"));
  EXPECT_FALSE(RhConfigNames::IsValidSource("rimehollow/settings.json"));
  // The folder and the extension are right, but the table name is not a known one.
  EXPECT_FALSE(RhConfigNames::IsValidSource("rimehollow/other.csv"));
  EXPECT_EQ(RhConfigNames::Names().size(), 10u);
}

}  // namespace
}  // namespace orvik::idle_builder::testing
