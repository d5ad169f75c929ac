/*
 * Checks network tuning values, clan prices and chat restrictions, read together from the
 * constants and chat tables. A missing or unusable constant is noted in the reports and replaced
 * by a fallback while the rest is still read. A missing table is treated more strictly and makes
 * the pass throw.
 */
#include "config/networking/networking_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

FixtureTables Tables(std::string_view constants, std::string_view chats) {
  FixtureTables tables;
  tables.Add(tables::ConstantsConfigTable, "key;value\n" + std::string(constants))
      .Add(tables::ChatRestrictionsConfigTable,
           "chat;level;influence;levelus;influenceus\n" + std::string(chats));
  return tables;
}

TEST(NetworkingConfig, AMissingKeyIsReportedAndTheRestStillRead) {
  NetworkingConfig config;
  EXPECT_EQ(config.ValidationPing(), 10);
  EXPECT_EQ(config.ConnectionPing(), -1);
  std::vector<int32_t> idle;
  // The callback is set before the pass because the idle times are handed over while it runs.
  config.SetHttp2MaxIdleTime = [&](int32_t seconds) { idle.push_back(seconds); };
  testing::ConfigurePass(config,
                         Tables("create_clan_bottles_price;500\ncreate_clan_souls_price;900\nnet_timeout;5\n"
                                "net_package;20\nnet_alive;0\nnet_pong;0\nbhttp_kpl;30\nbhttp_png;45\n",
                                "Global;10;0;20;0\nlocal;5;1;6;2\nLOCAL;7;1;8;2\nelsewhere;1;1;1;1\n"));
  EXPECT_EQ(config.CreateClanBottlesPrice(), 500);
  EXPECT_EQ(config.ValidationPackage(), 20);
  EXPECT_EQ(config.ValidationPing(), 10) << "missing";
  EXPECT_EQ(config.ValidationState(), 10) << "not above 0";
  // A net_alive of 0 is reported with the same text as the absent net_ping. The net_pong of 0 adds
  // no report.
  EXPECT_EQ(config.Reports(), (std::vector<std::string>{"Constants do not contain key net_ping",
                                                        "Constants do not contain key net_alive"}));
  EXPECT_EQ(config.ConnectionPing(), 15);
  EXPECT_EQ(config.PongStatsInterval(), 600);
  EXPECT_EQ(config.NewbieRetries(), 2);
  // Both idle settings reach the same callback, bhttp_kpl first and bhttp_png second.
  EXPECT_EQ(idle, (std::vector<int32_t>{30, 45}));

  // Chat names ignore case, so LOCAL replaces local and gives (7, 1). The unknown name is dropped,
  // which leaves 2 of the 4 rows.
  const ChatRestrictions& general = config.GetChatRestrictions(0);
  EXPECT_EQ(general.size(), 2u);
  EXPECT_EQ(general.at(ChatType::Local), std::make_pair(7, 1));
  EXPECT_EQ(config.GetChatRestrictions(1).at(ChatType::Common), std::make_pair(20, 0));
  // Index 1 selects the pair from the last two columns; index 2 falls back to the very same object
  // as index 0.
  EXPECT_EQ(&config.GetChatRestrictions(2), &config.GetChatRestrictions(0));

  // A reload whose table lost a chat kind loses it too.
  testing::ConfigurePass(config, Tables("", "global;1;0;1;0\n"));
  EXPECT_EQ(config.GetChatRestrictions(0).size(), 1u);
  // The price returns to -1 instead of keeping 500 from the first pass.
  EXPECT_EQ(config.CreateClanBottlesPrice(), -1);
  EXPECT_EQ(config.Reports().size(), 6u);
}

TEST(NetworkingConfig, MissingTablesFail) {
  NetworkingConfig config;
  FixtureTables constantsOnly;
  constantsOnly.Add(tables::ConstantsConfigTable, "key;value\n");
  try {
    testing::ConfigurePass(config, constantsOnly);
    // Reached just when nothing was thrown; without it a pass that succeeds would go unnoticed.
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Can't find ChatRestrictionsConfigTable");
  }
  EXPECT_THROW(testing::ConfigurePass(config, FixtureTables()), std::runtime_error);
}

}  // namespace
}  // namespace orvik::config
