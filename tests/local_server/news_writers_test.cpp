// The clan chat's news kinds that the game decodes and the letter kinds its mail knows, read from the
// game's own code, against the server's list of the kinds it writes (`world::kNewsKinds`, which every
// card and letter stored is checked against) and the writers' table of docs/chat.md: each kind is
// written by the server, or the table says why it is not written here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "local_server/game/chat/chat_routes.h"
#include "local_server/server/database.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/news_kinds.h"
#include "model/mail/letters.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

std::filesystem::path Source() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root != nullptr ? root : ".");
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The line kinds the game's chat decodes, by their wire names.
std::set<std::string> ChatKinds() {
  const std::string text = Read(Source() / "src" / "features" / "chat" / "chat_message_decoding.cpp");
  const std::regex kind(R"re(\{"([a-z_]+)",\s*ChatMessageType::)re");
  std::set<std::string> kinds;
  for (std::sregex_iterator it(text.begin(), text.end(), kind), end; it != end; ++it) kinds.insert((*it)[1]);
  return kinds;
}

std::set<std::string> LetterKinds() {
  std::set<std::string> kinds;
  for (const auto& key : model::OfflineMailHelper::TypeKeys) kinds.emplace(key.name);
  return kinds;
}

// The table's rows of kinds not written here, by the table ("chat" or "letter") and the kind.
std::set<std::pair<std::string, std::string>> Unwritten() {
  const std::string text = Read(Source() / "docs" / "chat.md");
  const std::regex row(R"re(\n\| (chat|letter) \| "([a-z_]+)" \| not written here: [^|\n]+\|)re");
  std::set<std::pair<std::string, std::string>> rows;
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it)
    rows.emplace((*it)[1], (*it)[2]);
  return rows;
}

TEST(NewsWritersTest, EveryKindTheGameDecodesHasItsWriterOrTheTableSaysWhyNot) {
  const auto unwritten = Unwritten();
  const std::set<std::string> chat = ChatKinds();
  const std::set<std::string> letters = LetterKinds();
  ASSERT_GE(chat.size(), 30u) << "the game's chat kinds were not found";
  ASSERT_EQ(letters.size(), model::OfflineMailHelper::TypeKeys.size());
  const std::map<std::string, world::NewsTable> tables{{"chat", world::NewsTable::Chat},
                                                       {"letter", world::NewsTable::Letter}};
  for (const auto& [table, kinds] :
       {std::pair{std::string("chat"), chat}, std::pair{std::string("letter"), letters}})
    for (const std::string& kind : kinds) {
      const bool written = world::IsWrittenKind(tables.at(table), kind);
      const bool excused = unwritten.contains({table, kind});
      EXPECT_TRUE(written || excused) << table << " kind \"" << kind
                                      << "\" has no writer on the server and no row of docs/chat.md says why";
      EXPECT_FALSE(written && excused)
          << table << " kind \"" << kind << "\" is written, but docs/chat.md says it is not";
    }
  // The server writes nothing that the game would drop.
  for (const world::NewsKind& row : world::kNewsKinds) {
    const bool chatRow = row.table == world::NewsTable::Chat;
    EXPECT_TRUE((chatRow ? chat : letters).contains(std::string(row.kind)))
        << (chatRow ? "chat" : "letter") << " kind \"" << row.kind
        << "\" is written but the game does not decode it";
  }
  for (const auto& [table, kind] : unwritten)
    EXPECT_TRUE((table == "chat" ? chat : letters).contains(kind))
        << "docs/chat.md names " << kind << ", which the game does not decode";
}
}  // namespace
}  // namespace orvik::local_server::testing

namespace orvik::local_server::testing {
namespace {

using NewsStoreTest = PlayTest;

// A card or a letter of a kind the server's list does not name is the caller's fault and stores nothing.
TEST_F(NewsStoreTest, AKindTheListDoesNotNameIsRefusedAndStoresNothing) {
  RouteContext context = Direct();
  world::Letter letter;
  letter.type = "hero_guilded";
  EXPECT_THROW(world::PostLetter(context, _player.account, letter), std::invalid_argument);
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), 0u);
  generic::Json card = generic::Json::MakeObject();
  card.Set("type", "joinedchat");
  EXPECT_THROW(game::chat::StoreCard(context, "CL-none", _player.account, card), std::invalid_argument);
  EXPECT_THROW(game::chat::StoreCard(context, "CL-none", _player.account, generic::Json::MakeObject()),
               std::invalid_argument);
  auto rows = context.db.Prepare("SELECT COUNT(*) FROM chat_messages");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.Int(0), 0);
}

}  // namespace
}  // namespace orvik::local_server::testing
