/*
 * Loads the screening groups table and checks the odds and ad counts of each group, the zeros
 * given for an unknown id, and that a failed pass leaves the earlier groups in place.
 */
#include "config/screening/screening_groups_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

FixtureTables Groups(std::string_view rows) {
  FixtureTables tables;
  tables.Add(
      tables::ScreeningGroupsConfigTable,
      "id;name;playertypes;artifactofferprob;novicepackofferprob;bankofferprob;bonusofferprob;adsperday\n" +
          std::string(rows));
  return tables;
}

TEST(ScreeningGroupsConfig, AnswersEachGroupsOddsAndZeroForAnUnknownOne) {
  ScreeningGroupsConfig config;
  testing::ConfigurePass(config, Groups("3;payers;4, 6;0.9;0.8;0.5;0.25;7\n1;others;;0;0;0.1;0;2\n"));
  // The DPS odds come from the bonusofferprob column, 0.25 for group 3.
  EXPECT_FLOAT_EQ(config.GetDPSOfferProb(3), 0.25f);
  EXPECT_FLOAT_EQ(config.GetBankOfferProb(3), 0.5f);
  EXPECT_EQ(config.GetAdsPerDay(3), 7);
  // The types "4, 6" are read as numbers, blanks allowed; an empty cell gives an empty list.
  EXPECT_EQ(
      config.Groups().at(3),
      std::make_pair(std::string("payers"), std::vector<PlayerType>{PlayerType::Minnow, PlayerType::Whale}));
  EXPECT_TRUE(config.Groups().at(1).second.empty());
  EXPECT_EQ(config.GetBankOfferProb(9), 0.0f);
  EXPECT_EQ(config.GetDPSOfferProb(9), 0.0f);
  EXPECT_EQ(config.GetAdsPerDay(9), 0);
}

TEST(ScreeningGroupsConfig, RepeatedIdsAndShortRowsFailAndKeepThePreviousData) {
  ScreeningGroupsConfig config;
  testing::ConfigurePass(config, Groups("3;a;;0;0;0.5;0.25;7\n"));
  // The second text lacks its last cell, and such a short row fails the whole pass.
  for (const char* rows : {"4;a;;0;0;0;0;1\n4;b;;0;0;0;0;1\n", "4;a;;0;0;0;0\n"}) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Groups(rows))) << rows;
    EXPECT_EQ(config.GetAdsPerDay(3), 7) << rows;
    EXPECT_EQ(config.GetAdsPerDay(4), 0) << rows;
  }
}

}  // namespace
}  // namespace orvik::config
