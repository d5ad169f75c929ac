/*
 * Checks how boss ids past the end of the table are served from a repeating cycle. A lookup folds
 * the id onto a row, copies that boss under the requested id with hit points worked out from the
 * id, and keeps the copy for later calls. Ids that lead to no boss give null and a report. A new
 * pass replaces the rows and drops the copies.
 */
#include "config/levels/daily_bosses_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kHeader = "id;settingid;bossid;iconid;hp;armor;power;ishidden;isenabled\n";

// One cycle of bosses, 3890 to 4300, each with its id as its boss, all enabled but 4000 and 4310.
FixtureTables Cycle() {
  std::string text(kHeader);
  // Ids go up in tens, so 3890 to 4300 makes 42 bosses, the modulus used in the expected values
  // below. The disabled row 4310 lies just past the cycle and must not stop that id from folding.
  for (int id = 3890; id <= 4310; id += 10) {
    const bool enabled = id != 4000 && id != 4310;
    text += std::to_string(id) + ";2;" + std::to_string(id) + ";b;1e3;5;7;0;" + (enabled ? "1" : "0") + "\n";
  }
  FixtureTables tables;
  tables.Add(tables::DailyBossesConfigTable, text);
  return tables;
}

class DailyBosses : public ::testing::Test {
 protected:
  DailyBosses() {
    // The report hook is set before the pass, so messages from configuring would be recorded too.
    config.OnReport = [this](std::string_view text) { reports.emplace_back(text); };
    testing::ConfigurePass(config, Cycle());
  }
  DailyBossesConfig config;
  std::vector<std::string> reports;
};

TEST_F(DailyBosses, IdsBeyondTheTableRepeatTheCycleWithStrongerHitPoints) {
  const auto first = config.GetEntry(3900);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->BossHP, generic::Quad::Parse("1e3"));
  EXPECT_TRUE(first->IsEnabled);

  const struct {
    int32_t id, boss;
    const char* hp;
  } cases[] = {{4310, 3890, "2.5E+415"},
               {4320, 3900, "2.5E+416"},
               {100170, 3890 + 10 * (9628 % 42), "2.5E+10000"},
               {100160, 3890 + 10 * (9627 % 42), "2.5E+10000"}};
  for (const auto& c : cases) {
    const auto entry = config.GetEntry(c.id);
    ASSERT_TRUE(entry) << c.id;
    EXPECT_EQ(entry->ID, c.id);
    EXPECT_EQ(entry->BossID, c.boss) << c.id;
    EXPECT_EQ(entry->BossHP, generic::Quad::Parse(c.hp)) << c.id;
    EXPECT_EQ(entry->BossArmor, 5);
    EXPECT_EQ(entry->SettingID, 2);
    EXPECT_FALSE(entry->IsEnabled);
  }
  // A second call returns the same object, so the copy is made once.
  EXPECT_EQ(config.GetEntry(4320), config.GetEntry(4320));
  EXPECT_TRUE(reports.empty());
}

TEST_F(DailyBosses, BadIdsAreReportedAndGiveNothing) {
  // These ids are refused before any lookup: they are not positive or not a multiple of ten. A
  // well-formed id that finds no enabled row gets the other message.
  for (int32_t id : {0, -10, 3895}) EXPECT_EQ(config.GetEntry(id), nullptr) << id;
  // 4000 is disabled and is its own cycle position, as is any id below the cycle.
  EXPECT_EQ(config.GetEntry(4000), nullptr);
  EXPECT_EQ(config.GetEntry(3880), nullptr);
  EXPECT_EQ(reports, (std::vector<std::string>{"Strange config id : 0", "Strange config id : -10",
                                               "Strange config id : 3895", "Wrong config id : 4000",
                                               "Wrong config id : 3880"}));
  // A reload forgets the bosses made on demand and the rows it lost.
  const auto made = config.GetEntry(4320);
  FixtureTables one;
  one.Add(tables::DailyBossesConfigTable, std::string(kHeader) + "3900;1;9;b;5;0;0;0;1\n");
  testing::ConfigurePass(config, one);
  EXPECT_EQ(config.GetEntry(3890), nullptr);
  // Id 4320 still folds onto 3900, whose row now names boss 9, so the copy made before the reload
  // may not be returned.
  EXPECT_EQ(config.GetEntry(4320)->BossID, 9);
  EXPECT_NE(config.GetEntry(4320), made);
}

TEST(DailyBossEntry, ReadsColumnsByNameAndHitPointsBeyondTheDoubleRange) {
  const ColumnRule declared[] = {{"id", {}},     {"settingid", {}}, {"bossid", {}},
                                 {"iconid", {}}, {"hp", {}},        {"armor", {}},
                                 {"power", {}},  {"ishidden", {}},  {"isenabled", {}}};
  // The cells follow this header, not the declared order, and the columns it leaves out are
  // allowed to be missing.
  const std::vector<std::string> header = {"hp", "id", "isenabled", "iconid"};
  const auto entry = DailyBossEntry::ParseFromTable(CsvRow{"2.5E+415", "40", "2", "skull"}, header, declared);
  EXPECT_EQ(entry->ID, 40);
  EXPECT_EQ(entry->IconID, "skull");
  // The flag holds 2, which does not count as enabled.
  EXPECT_FALSE(entry->IsEnabled);
  EXPECT_EQ(entry->BossHP, generic::Quad::Parse("2.5E+415"));
  // A double ends near 1.8e308, so hit points of this size would overflow if they passed through
  // one.
  EXPECT_GT(entry->BossHP, generic::Quad::Parse("1e308"));
  EXPECT_ANY_THROW(DailyBossEntry::ParseFromTable(CsvRow{"x", "40", "1", "s"}, header, declared));
}

}  // namespace
}  // namespace orvik::config
