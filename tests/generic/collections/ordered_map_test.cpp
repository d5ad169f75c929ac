#include "generic/collections/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::generic {
namespace {

std::string Keys(const OrderedMap<std::string, int>& map) {
  std::string keys;
  for (const auto& [key, value] : map) keys += key;
  return keys;
}

// Small maps search linearly, bigger ones through the index: both must behave alike.
class OrderedMapSizes : public testing::TestWithParam<int> {};

TEST_P(OrderedMapSizes, KeepsInsertionOrderThroughSetsAndErases) {
  OrderedMap<std::string, int> map;
  std::vector<std::string> expected;
  for (int i = GetParam(); i > 0; --i) {
    map.Set("k" + std::to_string(i), i);
    expected.push_back("k" + std::to_string(i));
  }
  map.Set("k1", 100);  // an existing key keeps its place
  EXPECT_EQ(map.At(map.size() - 1).first, "k1");
  EXPECT_EQ(*map.Find(std::string_view("k1")), 100);
  EXPECT_TRUE(map.Erase("k2"));
  EXPECT_FALSE(map.Erase("k2"));
  expected.erase(expected.end() - 2);
  ASSERT_EQ(map.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(map.At(i).first, expected[i]);
    EXPECT_EQ(map.IndexOf(expected[i]), i);
  }
  // Keys added after an erase are found, and so is every key before them, through any regrowth.
  for (int i = 0; i < GetParam(); ++i) map.Set("new" + std::to_string(i), -i);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(map.IndexOf(expected[i]), i);
  EXPECT_EQ(*map.Find("new0"), 0);
  EXPECT_EQ(map.IndexOf("new" + std::to_string(GetParam() - 1)), map.size() - 1);
  OrderedMap<std::string, int> copy = map;
  EXPECT_EQ(copy, map);
  EXPECT_EQ(copy.Find("k3") != nullptr, GetParam() >= 3);
  EXPECT_EQ(copy.Find("absent"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BelowAndAboveTheIndex, OrderedMapSizes, testing::Values(3, 16, 17, 100, 5000));

// A map reserved for many keys keeps its index from the first key on; every way of adding must place
// the key in it, below the threshold of an index, past the count reserved, and reserved again later.
TEST(OrderedMap, AMapReservedForManyFindsEveryKeyHoweverItIsAdded) {
  OrderedMap<std::string, int> map;
  map.Reserve(100);
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) {
    std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0:
        map.Set(key, i);
        break;
      case 1:
        map[key] = i;
        break;
      default:
        EXPECT_TRUE(map.TryAdd(key, i));
    }
    keys.push_back(key);
    if (i == 5) map.Reserve(1000);
    ASSERT_EQ(map.IndexOf(keys.front()), 0u) << i;
    ASSERT_EQ(map.IndexOf(key), static_cast<std::size_t>(i));
  }
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(map.IndexOf(keys[i]), i);
  EXPECT_FALSE(map.TryAdd("k7", 0));
  EXPECT_EQ(map.Find("absent"), nullptr);
  EXPECT_TRUE(map.Erase("k0"));
  EXPECT_EQ(map.IndexOf("k299"), 298u);
}

TEST(OrderedMap, IndexAndTryAdd) {
  OrderedMap<std::string, int> map{{"b", 1}, {"a", 2}};
  map["c"] = 3;
  EXPECT_FALSE(map.TryAdd("a", 9));
  EXPECT_TRUE(map.TryAdd("d", 4));
  EXPECT_EQ(Keys(map), "bacd");
  EXPECT_EQ(map["a"], 2);
  map.Clear();
  EXPECT_TRUE(map.empty());
}

// A small map tells keys apart by length and first letter before comparing them: keys that share
// both, the empty key, and maps emptied, shrunk below the index, or moved from must all still find
// what they hold and nothing else.
TEST(OrderedMap, KeysAlikeAndMapsChangedInPlaceStillFindWhatTheyHold) {
  OrderedMap<std::string, int> map;
  map.Set("axc", 1);
  map.Set("ayc", 2);
  map.Set("", 3);
  EXPECT_EQ(*map.Find("axc"), 1);
  EXPECT_EQ(*map.Find("ayc"), 2);
  EXPECT_EQ(*map.Find(""), 3);
  EXPECT_EQ(map.Find("azc"), nullptr);
  map.Set("ayc", 20);
  EXPECT_EQ(Keys(map), "axcayc");

  map.Clear();
  EXPECT_EQ(map.Find("axc"), nullptr);
  map.Set("axc", 4);
  EXPECT_EQ(*map.Find("axc"), 4);

  // Past the index and back below it by erasing.
  for (int i = 0; i < 20; ++i) map.Set("k" + std::to_string(i), i);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(map.Erase("k" + std::to_string(i)));
  EXPECT_EQ(map.size(), 11u);
  EXPECT_EQ(map.Find("k3"), nullptr);
  EXPECT_EQ(*map.Find("k15"), 15);
  EXPECT_EQ(*map.Find("axc"), 4);
  map.Set("k3", 33);
  EXPECT_EQ(map.IndexOf("k3"), 11u);
  for (int i = 20; i < 40; ++i) map.Set("k" + std::to_string(i), i);
  EXPECT_EQ(*map.Find("k3"), 33);
  EXPECT_EQ(map.IndexOf("k39"), map.size() - 1);

  OrderedMap<std::string, int> moved = std::move(map);
  EXPECT_EQ(*moved.Find("k3"), 33);
  map = OrderedMap<std::string, int>();
  map.Set("k3", 5);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(*map.Find("k3"), 5);
  EXPECT_EQ(map.Find("k15"), nullptr);
}

}  // namespace
}  // namespace orvik::generic
