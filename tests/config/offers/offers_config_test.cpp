/*
 * Checks that offers are read from their table into a list and a lookup by id, with three tuning
 * numbers taken from the constants table. Disabled offers are left out of both. A bad tuning
 * number is reported and becomes -1, whereas a missing table makes the pass throw and keeps the
 * earlier values.
 */
#include "config/offers/offers_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

FixtureTables Offers(std::string_view rows, std::string_view constants) {
  FixtureTables tables;
  tables
      .Add(
          tables::OffersConfigTable,
          "id;type;value;minlevel;maxlevel;price;adsprice;isenabled;getkey;gotkey;offericon;bonusicon;nameid;"
          "descriptionid\n" +
              std::string(rows))
      .Add(tables::ConstantsConfigTable, "key;value\n" + std::string(constants));
  return tables;
}

constexpr std::string_view kConstants =
    "offer_mobs_item_count;50\noffer_mobs_dps_count;100\noffer_bonus_time;1800\n";

TEST(OffersConfig, KeepsEnabledOffersInTableOrderAndTheLaterOfARepeatedId) {
  OffersConfig config;
  // Offer 7 is repeated with a different type, value and maximum level, so the checks can tell
  // which row was kept. Offer 2 has a dash as its value, which reads as 0.
  testing::ConfigurePass(config, Offers("7;2;3;10;-1;20;1;1;G;T;o;b;N;D\n"
                                        "2;60;-;1;50;0;0;1;G;T;o;b;N;D\n"
                                        "5;3;2;1;50;0;0;0;G;T;o;b;N;D\n"
                                        "7;3;4;10;99;20;1;1;G;T;o;b;N;D\n",
                                        kConstants));
  std::vector<int32_t> ids;
  for (const auto& offer : config.Offers()) ids.push_back(offer->ID);
  // The later row for 7 takes over the place of the first one, so 7 still comes before 2. Offer 5
  // is disabled and absent.
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 2}));
  EXPECT_EQ(config[7]->Type, OfferType::GoldBonus);
  EXPECT_EQ(config[7]->MaxLevel, 99);
  EXPECT_EQ(config[2]->Value, 0);
  EXPECT_EQ(config[2]->Type, OfferType::CooldownsReset);
  EXPECT_EQ(config[5], nullptr);
  EXPECT_EQ(config[9], nullptr);
  EXPECT_EQ(config.OfferBankItemCount(), 50);
  EXPECT_EQ(config.OfferBonusMaxTime(), 1800);
  EXPECT_TRUE(config.Reports().empty());

  testing::ConfigurePass(config, Offers("3;2;3;10;-1;20;1;1;G;T;o;b;N;D\n", kConstants));
  // A maximum level of -1 in the table means the offer has no upper limit.
  EXPECT_EQ(config[3]->MaxLevel, OfferEntry::kNoMaxLevel);
  EXPECT_EQ(config[7], nullptr);
}

TEST(OffersConfig, ABadTuningNumberIsReportedAndTheOthersStillRead) {
  OffersConfig config;
  // The 0 and the x are refused alike and reported with the wording used for an absent key, while
  // the 100 between them is still read.
  testing::ConfigurePass(
      config, Offers("", "offer_mobs_item_count;0\noffer_mobs_dps_count;100\noffer_bonus_time;x\n"));
  EXPECT_EQ(config.OfferBankItemCount(), -1);
  EXPECT_EQ(config.OfferDPSCount(), 100);
  EXPECT_EQ(config.OfferBonusMaxTime(), -1);
  EXPECT_EQ(config.Reports(), (std::vector<std::string>{"Constants do not contain key offer_mobs_item_count",
                                                        "Constants do not contain key offer_bonus_time"}));
  // The constants table is absent here, so the pass throws, and the 100 read before must survive.
  FixtureTables offersOnly;
  offersOnly.Add(tables::OffersConfigTable, "id;type\n");
  EXPECT_ANY_THROW(testing::ConfigurePass(config, offersOnly));
  EXPECT_EQ(config.OfferDPSCount(), 100);
}

}  // namespace
}  // namespace orvik::config
