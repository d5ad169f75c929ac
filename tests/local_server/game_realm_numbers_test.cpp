// A realm's castles and mines are numbered from the realm's own id, not from its place in the realm
// table: a realm added to the table before another leaves every other realm's castles and mines, and
// gets ids of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "local_server/game/realm/realm_store.h"

namespace orvik::local_server::testing {
namespace {

class RealmNumbersTest : public GameServerTest {
 protected:
  RealmNumbersTest() { _tables = Tables("first", {1, 3}); }
  ~RealmNumbersTest() override {
    for (const char* name : {"first", "second"}) std::filesystem::remove_all(Folder(name));
  }

  std::filesystem::path TablesFolder() const override { return _tables; }

  static std::filesystem::path Folder(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("gloomdelver-realm-tables-" + std::to_string(::getpid()) + "-" + name);
  }

  // The shipped tables with a realm table of these realms, each but the first written as the shipped
  // second realm under its own id.
  static std::filesystem::path Tables(const std::string& name, const std::vector<int>& realms) {
    const std::filesystem::path folder = Folder(name);
    std::filesystem::remove_all(folder);
    std::filesystem::copy(ShippedTables(), folder, std::filesystem::copy_options::recursive);
    std::ifstream shipped(ShippedTables() / "realms.main.csv");
    std::string header, first, second;
    std::getline(shipped, header);
    std::getline(shipped, first);
    std::getline(shipped, second);
    std::ofstream table(folder / "realms.main.csv", std::ios::trunc);
    table << header << "\n" << first << "\n";
    for (std::size_t i = 1; i < realms.size(); ++i)
      table << realms[i] << second.substr(second.find(';')) << "\n";
    return folder;
  }

  // A realm's castles and today's mines: id, number and first holder of each.
  std::vector<std::string> Held(std::int32_t realm) {
    RouteContext context = Direct();
    std::vector<std::string> held;
    for (const auto& entity : game::realm::Entities(context, realm))
      held.push_back(entity.id + " " + std::to_string(entity.number) + " " + entity.owner);
    for (const auto& mine : game::realm::Mines(context, realm))
      held.push_back(mine.id + " " + std::to_string(mine.number) + " " + mine.owner);
    return held;
  }

  std::filesystem::path _tables;
};

TEST_F(RealmNumbersTest, ARealmAddedBeforeAnotherLeavesEveryOtherRealmsCastlesAndMines) {
  const std::vector<std::string> home = Held(1), third = Held(3);
  ASSERT_EQ(third.size(), 4u + 6u) << "a main castle, three outposts and the day's six mines";

  // Realm 100 lies past the realms whose castles and mines the first ids' range holds.
  _tables = Tables("second", {1, 2, 3, 100});
  RestartServer();
  EXPECT_EQ(Held(1), home);
  const std::vector<std::string> second = Held(2);
  EXPECT_EQ(Held(3), third) << "the realm after the one added keeps its castles and mines";
  ASSERT_EQ(second.size(), third.size());
  std::set<std::string> ids;
  for (const auto* realm : {&home, &second, &third})
    for (const std::string& held : *realm) ids.insert(held.substr(0, held.find(' ')));
  EXPECT_EQ(ids.size(), home.size() + second.size() + third.size())
      << "each castle and mine an id of its own";
}

}  // namespace
}  // namespace orvik::local_server::testing
