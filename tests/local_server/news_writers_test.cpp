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
#include <vector>

#include "generic/enums/enums.h"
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

// The table's rows of kinds written, by the table and the kind: the tests each row names.
std::map<std::pair<std::string, std::string>, std::vector<std::string>> WrittenRows() {
  const std::string text = Read(Source() / "docs" / "chat.md");
  const std::regex row(
      R"re(\n\| (chat|letter) \| ("[a-z_]+"(?:, "[a-z_]+")*) \| ([^|\n]+) \| ([^|\n]+) \|)re");
  const std::regex quoted(R"re("([a-z_]+)")re");
  const std::regex named(R"re(`(\w+\.\w+)`)re");
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> rows;
  for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it) {
    const std::string kinds = (*it)[2], writer = (*it)[3], tests = (*it)[4];
    if (writer.starts_with("not written here")) continue;
    std::vector<std::string> names;
    for (std::sregex_iterator t(tests.begin(), tests.end(), named); t != end; ++t) names.push_back((*t)[1]);
    for (std::sregex_iterator k(kinds.begin(), kinds.end(), quoted); k != end; ++k)
      rows[{(*it)[1], (*k)[1]}] = names;
  }
  return rows;
}

// Every test of this program, as `Suite.Case`.
std::set<std::string> TestsOfThisProgram() {
  std::set<std::string> names;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j)
      names.insert(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
  }
  return names;
}

// The text of the server's test file that defines each test, by `Suite.Case`.
std::map<std::string, std::string> TestFiles() {
  std::map<std::string, std::string> files;
  const std::regex test(R"re(\bTEST(?:_F|_P)?\((\w+),\s*(\w+)\))re");
  for (const auto& file :
       std::filesystem::recursive_directory_iterator(Source() / "tests" / "local_server")) {
    if (file.path().extension() != ".cpp") continue;
    const std::string text = Read(file.path());
    for (std::sregex_iterator it(text.begin(), text.end(), test), end; it != end; ++it)
      files[std::string((*it)[1]) + "." + std::string((*it)[2])] = text;
  }
  return files;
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

// Each kind the server writes names, in its row of docs/chat.md, a test of the server's that drives its
// writer, in a file that reads the kind; and each kind a row says is written is one the server writes.
TEST(NewsWritersTest, EveryKindWrittenNamesTheTestThatDrivesItsWriter) {
  const auto rows = WrittenRows();
  const std::set<std::string> tests = TestsOfThisProgram();
  const std::map<std::string, std::string> files = TestFiles();
  std::map<std::string, std::string> mailTypes;
  for (const auto& key : model::OfflineMailHelper::TypeKeys)
    mailTypes[std::string(key.name)] = "MailType::" + std::string(generic::EnumName(key.type));
  for (const world::NewsKind& written : world::kNewsKinds) {
    const std::string table = written.table == world::NewsTable::Chat ? "chat" : "letter";
    const std::string kind(written.kind);
    const auto row = rows.find({table, kind});
    if (row == rows.end() || row->second.empty()) {
      ADD_FAILURE() << table << " kind \"" << kind << "\" has no row of docs/chat.md naming its test";
      continue;
    }
    bool read = false;
    for (const std::string& name : row->second) {
      EXPECT_TRUE(tests.contains(name))
          << "docs/chat.md names " << name << ", which is no test of the server's";
      const auto file = files.find(name);
      if (file == files.end()) continue;
      read = read || file->second.find('"' + kind + '"') != std::string::npos ||
             file->second.find('%' + kind + '%') != std::string::npos ||
             (table == "letter" && file->second.find(mailTypes[kind]) != std::string::npos);
    }
    EXPECT_TRUE(read) << table << " kind \"" << kind << "\": no test docs/chat.md names reads it";
  }
  for (const auto& [key, names] : rows)
    EXPECT_TRUE(world::IsWrittenKind(key.first == "chat" ? world::NewsTable::Chat : world::NewsTable::Letter,
                                     key.second))
        << "docs/chat.md says the server writes " << key.first << " kind \"" << key.second
        << "\", and it does not";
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
