/*
 * Runs TitlesConfig over a single small table and checks value parsing, id order, matching of
 * columns by name and refusal of repeated ids. Titles joins a header and rows into that table; a
 * successful ConfigurePass replaces the earlier titles and a failed one leaves them.
 */
#include "config/titles/titles_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

FixtureTables Titles(std::string_view header, std::string_view rows) {
  FixtureTables tables;
  tables.Add(tables::TitlesConfigTable, std::string(header) + "\n" + std::string(rows));
  return tables;
}

constexpr std::string_view kHeader =
    "id;nameid;disid;iconid;alignment;effect;param1;param2;param3;open;duration";

TEST(TitlesConfig, ReadsTitlesByNameInAscendingIdOrder) {
  TitlesConfig config;
  testing::ConfigurePass(
      config, Titles(kHeader, "7;N7;D7;i7;Good;SIEGES;10;-5;;2;30\n2;N2;D2;i2;bad;events;;;;0;1\n"));
  std::vector<int32_t> ids;
  for (const auto& [id, title] : config.Titles()) ids.push_back(id);
  // Row 7 comes first in the text, so this order comes from the config, not from the file.
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 7}));
  const auto title = config.GetEntry(7);
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->IsEnabled);
  EXPECT_EQ(title->NameID, "N7");
  // Enum words match whatever their case: the cells hold "Good" and "SIEGES".
  EXPECT_EQ(title->Alignment, TitleAlignment::Good);
  EXPECT_EQ(title->Effect, TitleEffect::Sieges);
  // A positive number gains a plus sign, both numbers gain a percent sign, and the blank third
  // cell becomes a bare 0.
  EXPECT_EQ(title->Params, (std::array<std::string, 3>{"+10%", "-5%", "0"}));
  EXPECT_EQ(title->LockTime, 2);
  EXPECT_EQ(title->Duration, 30);
  // Zero, negative and unknown ids all give null instead of throwing.
  EXPECT_EQ(config.GetEntry(0), nullptr);
  EXPECT_EQ(config.GetEntry(-5), nullptr);
  EXPECT_EQ(config.GetEntry(3), nullptr);

  // Columns are matched by name, whatever their order.
  testing::ConfigurePass(config, Titles("duration;id;alignment;effect\n", "5;4;neutral;special\n"));
  EXPECT_EQ(config.GetEntry(7), nullptr);
  EXPECT_EQ(config.GetEntry(4)->Duration, 5);
  EXPECT_EQ(config.GetEntry(4)->Alignment, TitleAlignment::Neutral);
  EXPECT_EQ(config.GetEntry(4)->Effect, TitleEffect::Special);
}

TEST(TitlesConfig, ARepeatedIdFailsAndKeepsThePreviousTitles) {
  TitlesConfig config;
  testing::ConfigurePass(config, Titles(kHeader, "1;N;D;i;good;events;;;;0;1\n"));
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Titles(kHeader,
                                                         "2;N;D;i;good;events;;;;0;1\n"
                                                         "2;N;D;i;good;events;;;;0;1\n")));
  // Title 1 comes from the earlier pass; even the first row with id 2 does not become visible.
  EXPECT_TRUE(config.GetEntry(1));
  EXPECT_FALSE(config.GetEntry(2));
}

}  // namespace
}  // namespace orvik::config
