/*
 * Checks the chat locales table by itself and then the config that joins it with the realm table.
 * A chat is chosen in two steps: the locale picks the first chat that lists it, and the realm must
 * then offer that chat by name. Each configure pass replaces the data of the one before, unless it
 * fails.
 */
#include "config/chats/chats_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/validation_exception.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// Takes rows without headers. The last cell of a realm row names chats from the first table,
// separated by commas.
FixtureTables Tables(std::string_view locales, std::string_view realms) {
  FixtureTables tables;
  tables.Add(tables::ChatLocalesConfigTable, "chat;locales;flag\n" + std::string(locales))
      .Add(tables::RealmConfigTable, "id;chatprefix;customchats\n" + std::string(realms));
  return tables;
}

TEST(ChatLocalesTable, ReadsUpperCasedLocaleSetsInRowOrderAndRefusesBlankCells) {
  auto table = tables::ChatLocalesConfigTable.make(tables::ChatLocalesConfigTable);
  // The cell "en, de ,FR" has uneven blanks and mixed case on purpose: it must be trimmed and
  // upper-cased into EN, DE and FR.
  table->LoadData(generic::CsvUtils::LoadTable("chat;locales;flag\nwest;en, de ,FR;f1\neast;ru;f2\n", false),
                  {"constants.chat_locales.csv"});
  // The table is driven by hand here, so the rows have to be processed before LocalChats is read.
  table->Process();
  const auto& chats = static_cast<const ChatLocalesConfigTable&>(*table).LocalChats();
  ASSERT_EQ(chats.size(), 2u);
  EXPECT_EQ(chats[0].ChatName, "west");
  EXPECT_EQ(chats[0].Locales, (std::unordered_set<std::string>{"EN", "DE", "FR"}));
  EXPECT_EQ(chats[1].Flag, "f2");
  EXPECT_TRUE(table->Validate());

  auto blank = tables::ChatLocalesConfigTable.make(tables::ChatLocalesConfigTable);
  blank->LoadData(generic::CsvUtils::LoadTable("chat;locales;flag\nwest;en;\n", false), {"c.csv"});
  try {
    // Validate throws here instead of returning false, and the exception carries the place: first
    // data row, third column, which is the flag.
    blank->Validate();
    FAIL() << "an empty flag passed";
  } catch (const ConfigValidationException& error) {
    EXPECT_EQ(error.Row(), 0);
    EXPECT_EQ(error.Column(), 2);
  }
}

TEST(ChatsConfig, OnlyTheFirstChatListingTheLocaleIsOffered) {
  ChatsConfig config;
  // The realms write the chat names in lower case and the locales table in upper case. They still
  // match, and the choice returned has the spelling of the locales table.
  testing::ConfigurePass(config,
                         Tables("NORTH;en,de;f_n\nSOUTH;de;f_s\n", "1;r1_;south\n2;r2_;north,south\n"));
  // Realm 1 offers only the second chat that lists DE, so DE finds nothing there.
  EXPECT_EQ(config.TrySelectLocalChat(1, "de"), LocalChatChoice());
  EXPECT_EQ(config.TrySelectLocalChat(2, "de"), LocalChatChoice("NORTH", "f_n"));
  EXPECT_EQ(config.TrySelectLocalChat(2, "En"), LocalChatChoice("NORTH", "f_n"));
  EXPECT_EQ(config.TrySelectLocalChat(2, "fr"), LocalChatChoice());
  // A realm that is not in the table gives an empty choice, and an empty prefix below, without an
  // error.
  EXPECT_EQ(config.TrySelectLocalChat(9, "en"), LocalChatChoice());
  EXPECT_EQ(config.GetRealmChatPrefix(2), "r2_");
  EXPECT_EQ(config.GetRealmChatPrefix(9), "");

  // A reload keeps nothing of the realms before it.
  testing::ConfigurePass(config, Tables("NORTH;en;f_n\n", "3;r3_;north\n"));
  EXPECT_EQ(config.GetRealmChatPrefix(2), "");
  EXPECT_EQ(config.TrySelectLocalChat(3, "EN"), LocalChatChoice("NORTH", "f_n"));
}

TEST(ChatsConfig, AMissingTableFailsAndLeavesThePreviousDataInForce) {
  ChatsConfig config;
  testing::ConfigurePass(config, Tables("NORTH;en;f_n\n", "1;r1_;north\n"));
  FixtureTables localesOnly;
  // The locales table is present but has no rows. Were it taken over before the missing realm
  // table is noticed, the last check would no longer find NORTH.
  localesOnly.Add(tables::ChatLocalesConfigTable, "chat;locales;flag\n");
  EXPECT_THROW(testing::ConfigurePass(config, localesOnly), std::runtime_error);
  EXPECT_EQ(config.GetRealmChatPrefix(1), "r1_");
  EXPECT_EQ(config.TrySelectLocalChat(1, "en"), LocalChatChoice("NORTH", "f_n"));
}

}  // namespace
}  // namespace orvik::config
