/*
 * Checks map types that add a rule to plain lookup. AutoDictionary makes and stores a missing
 * value when it is read, the multi-value maps keep a list for each key, and the views answer from
 * maps owned elsewhere. The tests of the alternative and read-only views change the data after
 * making the view, to show that it reads the live map; that map must therefore outlive the view.
 */
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>

#include "generic/collections/auto_dictionary.h"
#include "generic/collections/dictionary_views.h"
#include "generic/collections/multi_value_dictionary.h"

namespace orvik::generic {
namespace {

TEST(AutoDictionary, ReadsMakeAndStoreValues) {
  AutoDictionary<int, int> tally;
  tally[3] += 2;
  tally[3] += 5;
  EXPECT_EQ(tally[3], 7);
  EXPECT_FALSE(tally.ContainsKey(4));
  EXPECT_EQ(tally.Count(), 1);
  // TryGetValue stores the default it returns, so the count goes from 1 to 2, while ContainsKey
  // above added nothing.
  EXPECT_EQ(tally.TryGetValue(4), 0);
  EXPECT_EQ(tally.Count(), 2);
  auto snapshot = tally.Normalize();
  tally[9];
  // Normalize gave a separate copy, so key 9, stored by the bare read above, is not in it.
  EXPECT_FALSE(snapshot.contains(9));
  EXPECT_THROW(tally.Add(3, 1), ArgumentError);

  std::vector<int> asked;
  // The factory receives the key and its result is kept, so two reads of 21 ask for it once.
  AutoDictionary<int, std::string> named([&asked](const int& key) {
    asked.push_back(key);
    return std::to_string(key * 2);
  });
  EXPECT_EQ(named[21], "42");
  EXPECT_EQ(named[21], "42");
  EXPECT_EQ(asked, std::vector<int>{21});

  // The default pointer is handed out as it is: new keys share one int, and a write through key 1
  // shows under key 2.
  auto shared = std::make_shared<int>(1);
  AutoDictionary<int, std::shared_ptr<int>> same(shared);
  *same[1] = 5;
  EXPECT_EQ(*same[2], 5);

  AutoDictionary<int, int> failing([]() -> int { throw std::runtime_error("no"); });
  // A factory that throws must leave no entry behind.
  EXPECT_THROW(failing[1], std::runtime_error);
  EXPECT_EQ(failing.Count(), 0);
}

TEST(AlternativeDictionary, LooksUnderAlternativesOnce) {
  std::unordered_map<std::string, int> data{{"a", 1}};
  auto table = std::make_shared<AlternativeMap<std::string>>();
  // Each pair names a key and the one to look up in its place: b to a, c to b, x to y.
  table->Map("b", "a").Map("c", "b").Map("x", "y");
  AlternativeDictionary<std::unordered_map<std::string, int>> view(data, table);
  EXPECT_EQ(view.At("b"), 1);
  EXPECT_TRUE(view.ContainsKey("b"));
  EXPECT_FALSE(view.ContainsKey("c"));  // alternatives do not chain
  EXPECT_FALSE(view.ContainsKey("x"));
  EXPECT_EQ(view.Count(), 1);
  // Keys lists b too, because its alternative a is in the data, although Count covers the data
  // alone.
  EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(view.Contains("b", 1));
  EXPECT_FALSE(view.Contains("b", 2));
  EXPECT_THROW(view.At("z"), KeyNotFoundError);
  data["b"] = 7;  // a key of the data wins over its alternative
  EXPECT_EQ(view.At("b"), 7);
  view.Map("b", "q");
  EXPECT_EQ(view.At("b"), 7);
}

TEST(ConnectedDictionary, FirstWins) {
  std::map<std::string, int> first{{"a", 1}};
  std::map<std::string, int> second{{"a", 2}, {"b", 3}};
  ConnectedDictionary view(first, second);
  EXPECT_EQ(view.At("a"), 1);
  EXPECT_EQ(view.At("b"), 3);
  EXPECT_EQ(view.Count(), 2);
  EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
  // Values walks both maps and so includes the hidden 2, while Count, Keys and ForEach take the
  // shared key a once.
  EXPECT_EQ(view.Values(), (std::vector<int>{1, 2, 3}));
  std::vector<std::pair<std::string, int>> pairs;
  view.ForEach([&](const std::string& k, int v) { pairs.emplace_back(k, v); });
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 3}}));
  EXPECT_FALSE(view.ContainsKey("z"));
  EXPECT_THROW(view.At("z"), KeyNotFoundError);
}

TEST(ReadOnlyDictionary, ShowsTheOwnersChanges) {
  std::unordered_map<int, int> data;
  auto view = ToReadOnlyDictionary(data);
  EXPECT_EQ(view.Count(), 0);
  data[1] = 2;
  EXPECT_EQ(view.At(1), 2);
  EXPECT_EQ(*view.TryGetValue(1), 2);
  data.erase(1);
  EXPECT_FALSE(view.ContainsKey(1));
}

TEST(MultiValueDictionary, FetchingRemoves) {
  MultiValueDictionary<int, char> map;
  map.Add(5, 'a');
  map.Add(5, 'b');
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.FetchFirst(5), 'a');
  EXPECT_EQ(map.FetchFirst(5), 'b');
  // The key goes together with its last value.
  EXPECT_FALSE(map.contains(5));
  map.Add(5, 'c');
  EXPECT_EQ(map.FetchAll(5), std::vector<char>{'c'});
  try {
    map.FetchAll(5);
    FAIL();
  } catch (const KeyNotFoundError& error) {
    EXPECT_STREQ(error.what(), "The key '5' was not present");
  }
  // The bare index stores key 6 with an empty list. FetchFirst then fails with out_of_range, not
  // KeyNotFoundError, and leaves the key in place.
  map[6];
  EXPECT_THROW(map.FetchFirst(6), std::out_of_range);
  EXPECT_TRUE(map.contains(6));
}

TEST(SortedMultiValueDictionary, WalksInKeyOrder) {
  SortedMultiValueDictionary<int, char> map;
  map.Add(3, 'x');
  map.AddList(1, {'y', 'z'});
  map.Add(2, 'w');
  // Extends the list of key 1, so v comes after y and z; within a key the walk keeps the order of
  // adding.
  map.AddList(1, {'v'});
  EXPECT_EQ(map.Enumerate(),
            (std::vector<std::pair<int, char>>{{1, 'y'}, {1, 'z'}, {1, 'v'}, {2, 'w'}, {3, 'x'}}));
}

}  // namespace
}  // namespace orvik::generic
