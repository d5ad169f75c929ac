/*
 * Checks free functions over vectors, lists and maps: shuffling, sorting, chunking, removing,
 * searching and taking entries out. Some return a new collection and leave their argument alone,
 * such as RemoveAt, while others change it in place, such as FastRemoveAt, Replace and Fetch, so
 * the tests look at both the result and what is left. Bad positions and missing keys end in an
 * exception or a fallback value, depending on the function.
 */
#include "generic/collections/collection_extensions.h"

#include <map>
#include <set>
#include <unordered_map>

#include <gtest/gtest.h>

namespace orvik::generic {
namespace {

TEST(CollectionExtensions, ShufflesKeepTheItems) {
  Random r(5);
  std::vector<int> items{1, 2, 3, 4, 5, 6};
  Shuffle(items, r);
  // A multiset ignores order but counts repeats, so this holds for any permutation and fails on a
  // lost or doubled item.
  EXPECT_EQ(std::multiset<int>(items.begin(), items.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6}));
  std::vector<int> one{9};
  Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
  std::vector<int> ranged{1, 2, 3, 4, 5, 6};
  // The end is exclusive: only indexes 2 and 3 may move, and index 4 keeps its 5.
  Shuffle(ranged, 2, 4);
  EXPECT_EQ(ranged[0], 1);
  EXPECT_EQ(ranged[1], 2);
  EXPECT_EQ(ranged[4], 5);
  std::vector<int> empty;
  // A range outside an empty vector is accepted and does nothing.
  Shuffle(empty, 1, 3);
  EXPECT_TRUE(empty.empty());
}

TEST(CollectionExtensions, OrderAndChunks) {
  std::vector<std::pair<int, char>> records{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  // The comparison returns a signed number, not a bool. Records with equal keys keep their order,
  // so b stays before d and a before c.
  StableSort(records, [](const auto& a, const auto& b) { return a.first - b.first; });
  EXPECT_EQ(records, (std::vector<std::pair<int, char>>{{1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));
  auto chunks = Chunk(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 3);
  // Ten items by three give 3 + 3 + 3 + 1; nine give three full chunks with no empty one after
  // them.
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[3], std::vector<int>{10});
  EXPECT_EQ(Chunk(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}, 3).size(), 3u);
  EXPECT_THROW(Chunk(std::vector<int>{1}, 0), ArgumentError);
  EXPECT_EQ(TakeOrDefault(std::vector<int>{1}, -1, 7), 7);
  EXPECT_EQ(TakeOrDefault(std::vector<int>{1}, 1, 7), 7);
  EXPECT_EQ(TakeOrDefault(std::vector<int>{1}, 0, 7), 1);
}

TEST(CollectionExtensions, RemovalAtAnIndexIsChecked) {
  std::vector<char> items{'a', 'b', 'c'};
  EXPECT_EQ(RemoveAt(items, 0), (std::vector<char>{'b', 'c'}));
  EXPECT_EQ(items, (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_THROW(RemoveAt(items, 5), std::out_of_range);
  EXPECT_THROW(RemoveAt(items, -1), std::out_of_range);
  EXPECT_THROW(RemoveAt(std::vector<char>{}, 0), std::out_of_range);
  std::vector<char> list{'a', 'b', 'c', 'd'};
  // The last item fills the gap instead of the rest moving down, so d takes the place of b and the
  // order changes.
  FastRemoveAt(list, 1);
  EXPECT_EQ(list, (std::vector<char>{'a', 'd', 'c'}));
  FastRemoveAt(list, 2);
  EXPECT_EQ(list, (std::vector<char>{'a', 'd'}));
  // An absent item is ignored, unlike a bad index.
  FastRemove(list, 'z');
  EXPECT_EQ(list.size(), 2u);
  EXPECT_THROW(FastRemoveAt(list, 2), std::out_of_range);
}

TEST(CollectionExtensions, SearchesAndDrains) {
  // The wanted items are matched in order in one forward walk. After 2 is found at index 3 no 5
  // follows, so the second call gives only that index.
  EXPECT_EQ(IndexesOf(std::vector<int>{5, 1, 5, 2}, std::vector<int>{5, 2}), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(IndexesOf(std::vector<int>{5, 1, 5, 2}, std::vector<int>{2, 5}), (std::vector<int32_t>{3}));
  std::vector<int> repeated{1, 7, 1, 1};
  // The last argument limits the replacements, so the third 1 stays; the result is the number
  // made.
  EXPECT_EQ(Replace(repeated, 1, 0, 2), 2);
  EXPECT_EQ(repeated, (std::vector<int>{0, 7, 0, 1}));
  std::vector<int> numbers{1, 2, 3, 4};
  EXPECT_EQ(Fetch(numbers, [](int v) { return v % 2 == 0; }), (std::vector<int>{2, 4}));
  EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
  std::list<int> linked{1, 2, 3, 4};
  EXPECT_EQ(Fetch(linked, [](int v) { return v > 2; }), (std::vector<int>{3, 4}));
  EXPECT_EQ(linked, (std::list<int>{1, 2}));
  EXPECT_TRUE(CompareWith(std::vector<int>{}, std::vector<int>{}, std::equal_to<>()));
  EXPECT_FALSE(CompareWith(std::vector<int>{1}, std::vector<int>{1, 2}, std::equal_to<>()));
}

TEST(CollectionExtensions, Maps) {
  std::map<int, char> map{{1, 'a'}, {2, 'b'}, {3, 'b'}};
  // Keys 2 and 3 both hold 'b'; the first in map order is returned.
  EXPECT_EQ(GetKeyByValue(map, 'b'), 2);
  EXPECT_THROW(GetKeyByValue(map, 'z'), KeyNotFoundError);
  EXPECT_EQ(FetchKey(map, 1), 'a');
  EXPECT_THROW(FetchKey(map, 1), KeyNotFoundError);
  EXPECT_EQ(FetchOrDefault(map, 9, 'x'), 'x');
  // This call removes its entry as well. With 1 and 2 taken, only key 3 is left.
  EXPECT_EQ(FetchOrDefault(map, 2), 'b');
  EXPECT_EQ(map.size(), 1u);

  std::map<int, std::set<int>> sets;
  ModifyOrAdd(sets, 1, 5);
  // The set drops the repeated 5 while the vector below appends it: the container's own rule
  // decides.
  ModifyOrAdd(sets, 1, 5);
  EXPECT_EQ(sets[1].size(), 1u);
  std::map<int, std::vector<int>> lists;
  ModifyOrAdd(lists, 1, 5);
  ModifyOrAdd(lists, 1, 5);
  EXPECT_EQ(lists[1].size(), 2u);

  std::unordered_map<int, int32_t> sums;
  SumOrAdd(sums, 1, 4);
  // The sum wraps round: 4 + INT32_MAX gives INT32_MIN + 3.
  SumOrAdd(sums, 1, INT32_MAX);
  EXPECT_EQ(sums[1], INT32_MIN + 3);
  std::map<int, double> doubles;
  SumOrAdd(doubles, 1, 0.5);
  SumOrAdd(doubles, 1, 0.25);
  EXPECT_EQ(doubles[1], 0.75);

  EXPECT_EQ(ShowPairsAsString(std::map<int, std::string>{}), "[]");
  EXPECT_EQ(ShowPairsAsString(std::map<int, std::string>{{1, "a"}, {2, "b"}}), "[('1', 'a'), ('2', 'b')]");
}

}  // namespace
}  // namespace orvik::generic

namespace orvik::generic {
namespace {

TEST(CollectionExtensions, TryFetch) {
  std::map<int, char> map{{1, 'a'}};
  // A hit removes the entry, and a missing key gives an empty result instead of an exception.
  EXPECT_EQ(TryFetch(map, 1), 'a');
  EXPECT_FALSE(TryFetch(map, 1));
  EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace orvik::generic
