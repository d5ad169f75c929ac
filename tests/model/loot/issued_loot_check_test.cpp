/*
 * Checks the comparison of loot issued by the client with the loot the server reports. Both sides
 * are summed by item before they are compared, so the split into records does not matter and zero
 * amounts vanish. The text form used for diagnostics shows the same sums.
 */
#include "model/loot/issued_loot_check.h"

#include <gtest/gtest.h>

#include "model/loot/issued_loot.h"

namespace orvik::model {
namespace {

// An issue of the given (id, amount) records, in order.
IssuedLootCollection Issue(std::initializer_list<std::pair<std::int32_t, double>> records) {
  std::vector<std::optional<LootIssuedData>> issued;
  for (const auto& [id, amount] : records) {
    auto entry =
        std::make_shared<const config::ILootBaseEntry>(id, config::LootType::GreenShard, 0, false, false);
    issued.push_back(LootIssuedData(entry, Quad(amount), Quad(0), Quad(amount)));
  }
  return IssuedLootCollection(std::move(issued), LootIssueSource::Default);
}

TEST(CheckServerLoot, MatchesPerItemSumsAndIgnoresZeroAmounts) {
  struct Case {
    const char* what;
    IssuedLootCollection client;
    std::vector<config::LootData> server;
    bool matches;
  };
  // In the split case both sides come to 7 for item 3: 5 + 2 and 4 + 3. In the last case 1e30 and
  // 1e25 are both beyond the integer limit, so they clamp to one value and match.
  const Case cases[] = {
      {"both empty", Issue({}), {}, true},
      {"split on the server, summed on the client",
       Issue({{3, 5}, {3, 2}}),
       {{3, Quad(4)}, {3, Quad(3)}},
       true},
      {"zero amounts on either side", Issue({{3, 5}, {7, 0}}), {{3, Quad(5)}, {9, Quad(0)}}, true},
      {"a different sum", Issue({{3, 5}}), {{3, Quad(6)}}, false},
      {"an item the client lacks", Issue({{3, 5}}), {{3, Quad(5)}, {4, Quad(1)}}, false},
      {"an item the server lacks", Issue({{3, 5}, {4, 1}}), {{3, Quad(5)}}, false},
      {"only the client issued", Issue({{3, 5}}), {}, false},
      {"amounts saturate alike", Issue({{3, 1e30}}), {{3, Quad(1e25)}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckServerLoot(c.client, c.server), c.matches) << c.what;
}

TEST(CheckServerLoot, DiagnosticTextListsTheSummedItems) {
  // Item 3 sums to 5 + 1 = 6 and stands first because it was issued first; the items are not
  // sorted by id.
  EXPECT_EQ(ToString(Issue({{3, 5}, {2, 1}, {3, 1}})), "[Loot: \n3:6 2:1 ]");
  EXPECT_EQ(ToString(Issue({})), "[Loot: \n]");
}

}  // namespace
}  // namespace orvik::model
