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
  OrderedMap<std::string, int> copy = map;
  EXPECT_EQ(copy, map);
  EXPECT_EQ(copy.Find("k3") != nullptr, GetParam() >= 3);
  EXPECT_EQ(copy.Find("absent"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BelowAndAboveTheIndex, OrderedMapSizes, testing::Values(3, 16, 17, 100));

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

}  // namespace
}  // namespace orvik::generic
