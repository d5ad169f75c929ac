/*
 * Covers loot amounts and their JSON forms: making and printing a LootData, reading lists of them
 * from objects, arrays and records, and writing them back as flat arrays, records or sums per id.
 * The readers skip entries they cannot use and report absence only when there is no JSON value to
 * read.
 */
#include "config/loot/loot_data.h"

#include <gtest/gtest.h>

#include "config/loot/loot_format.h"
#include "config/loot/loot_json.h"
#include "generic/json/json.h"

namespace orvik::config {
namespace {

using generic::Json;
using generic::ParseJson;
using generic::Quad;

// An absent result and an empty list both become an empty vector here, so tests that care about
// the difference check the optional itself.
std::vector<std::pair<int32_t, int64_t>> Pairs(const std::optional<std::vector<LootData>>& loot) {
  std::vector<std::pair<int32_t, int64_t>> pairs;
  if (loot) {
    for (const LootData& item : *loot) pairs.emplace_back(item.Id(), static_cast<int64_t>(item.Count()));
  }
  return pairs;
}

using P = std::vector<std::pair<int32_t, int64_t>>;

TEST(LootData, MakesAmountsAndPrintsThem) {
  // The first argument marks a pack, which is no single loot, so the result is the empty amount.
  EXPECT_EQ(LootData::Make(LootFormat(true, 5, 3, 0)), LootData::Empty());
  EXPECT_EQ(LootData::Make(LootFormat(false, 5, 3, 0)), LootData(5, Quad(3)));
  // Amounts may exceed 64 bits; printing stops at the largest signed 64-bit value.
  EXPECT_EQ(LootData(7, Quad::Parse("1E+30")).ToString(), "[7:9223372036854775807]");
  EXPECT_FALSE(LootData(7, Quad(1)) == LootData(7, Quad(2)));
}

TEST(LootJson, ObjectMembersAreIdsAndAmounts) {
  // The key "x", the fraction and the null are skipped, while the quoted "12" is read as a number.
  // The flag decides only whether id 6 with amount 0 is dropped.
  const Json dict = ParseJson(R"({"5":10,"x":3,"6":0,"7":"12","8":1.5,"9":null})");
  EXPECT_EQ(Pairs(loot_json::ParseObjDict(dict, true)), (P{{5, 10}, {7, 12}}));
  EXPECT_EQ(Pairs(loot_json::ParseObjDict(dict, false)), (P{{5, 10}, {6, 0}, {7, 12}}));
  EXPECT_FALSE(loot_json::ParseObjDict(Json(), true));
}

TEST(LootJson, ListItemsArePairsOneMemberObjectsAndRecords) {
  // A record with config_id -1 falls back to loot_id, giving 8. The text, the triple and the
  // record without an amount are skipped, and only one of the two entries of -3 survives, until
  // the flag drops everything not above zero.
  const Json list = ParseJson(
      R"([[5,10],{"6":2},{"loot_id":7,"amount":0},{"config_id":-1,"loot_id":8,"amount":1},"text",[1,2,3],)"
      R"({"config_id":5},[5,-3],{"config_id":5,"amount":-3}])");
  EXPECT_EQ(Pairs(loot_json::ParseList(list, false)), (P{{5, 10}, {6, 2}, {7, 0}, {8, 1}, {5, -3}}));
  EXPECT_EQ(Pairs(loot_json::ParseList(list, true)), (P{{5, 10}, {6, 2}, {8, 1}}));
  EXPECT_FALSE(loot_json::ParseList(Json(), true));
  // A reply gives either shape, zero amounts dropped.
  EXPECT_EQ(Pairs(loot_json::ParseReplyLoot(ParseJson(R"({"5":0,"6":4})"))), (P{{6, 4}}));
  EXPECT_EQ(Pairs(loot_json::ParseReplyLoot(ParseJson(R"([[5,0],[6,4]])"))), (P{{6, 4}}));
}

TEST(LootJson, WrittenFormsSaturateAndSum) {
  const std::vector<LootData> loot = {LootData(5, Quad(10)), LootData(6, Quad::Parse("1E+21"))};
  EXPECT_EQ(loot_json::ToFlatArray(loot), (std::vector<int64_t>{5, 10, 6, INT64_MAX}));
  EXPECT_EQ(generic::WriteJson(loot_json::ToJson(loot_json::ToJSONList(loot[0]))),
            R"([{"config_id":5,"amount":10}])");

  const std::vector<LootData> sums = {LootData(5, Quad(1)), LootData(5, Quad(2)), LootData(6, Quad(0))};
  EXPECT_EQ(loot_json::Compress(sums, false), (std::map<int32_t, int64_t>{{5, 3}, {6, 0}}));
  // The flag applies to the sums: 5 gives 1 + 2 = 3 and stays, 6 sums to 0 and goes.
  EXPECT_EQ(loot_json::Compress(sums, true), (std::map<int32_t, int64_t>{{5, 3}}));
}

}  // namespace
}  // namespace orvik::config
