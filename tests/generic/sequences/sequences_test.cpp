/*
 * Pins the results of the sequence helpers on small literal inputs, above all at the edges: empty
 * input, ties, duplicates and unequal lengths. Each test builds its own data; the random test also
 * sets the seed in random_utils, which outlives it. Failures are told apart by exception type:
 * InvalidOperationError where the input has no answer to give, ArgumentError for a repeated key.
 */
#include "generic/sequences/sequences.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace orvik::generic {
namespace {

// Two fields, so that elements with equal values still differ by name and show which one of a tie
// was picked. The defaulted comparison lets a result be held against Named{}, whose members are
// zero.
struct Named {
  char name;
  int value;
  bool operator==(const Named&) const = default;
};

TEST(Sequences, ExtremesKeepTheEarliest) {
  std::vector<Named> items{{'a', 3}, {'b', 5}, {'c', 5}};
  // 'b' and 'c' tie at 5 and the earlier one is expected, so an equal element must not replace the
  // best found so far.
  EXPECT_EQ(MaxBy(items, &Named::value).name, 'b');
  EXPECT_EQ(MinBy(std::vector<Named>{{'a', 1}, {'b', 1}}, &Named::value).name, 'a');
  std::vector<Named> empty;
  EXPECT_EQ(MaxBy(empty, &Named::value, true), Named{});
  EXPECT_THROW(MaxBy(empty, &Named::value), InvalidOperationError);
  EXPECT_THROW(MinBy(empty, &Named::value), InvalidOperationError);
  // std::greater turns the order round, so the "maximum" is the smallest value, 3, held by 'a'.
  EXPECT_EQ(MaxBy(items, &Named::value, false, std::greater<>()).name, 'a');
}

TEST(Sequences, Checks) {
  EXPECT_TRUE(None(std::vector<int>{}));
  EXPECT_TRUE(None(std::vector<int>{1, 3}, [](int v) { return v % 2 == 0; }));
  EXPECT_TRUE(AggregateBools(std::vector<bool>{true}));
  EXPECT_FALSE(AggregateBools(std::vector<bool>{true, false, true}));
  EXPECT_THROW(AggregateBools(std::vector<bool>{}), InvalidOperationError);
  EXPECT_TRUE(CheckEquality(std::vector<int>{}, std::vector<int>{}));
  EXPECT_FALSE(CheckEquality(std::vector<int>{1, 2}, std::vector<int>{2, 1}));
  EXPECT_TRUE(CheckEqualityUnordered(std::vector<char>{'a', 'b'}, std::vector<char>{'b', 'a'}));
  // Both sides have three letters drawn from the same two, but 'a' is doubled on one and 'b' on
  // the other. Comparing lengths and membership would call them equal; occurrences have to be
  // counted.
  EXPECT_FALSE(CheckEqualityUnordered(std::vector<char>{'a', 'a', 'b'}, std::vector<char>{'a', 'b', 'b'}));
  EXPECT_FALSE(CheckEqualityUnordered(std::vector<char>{'a', 'b'}, std::vector<char>{'a', 'c'}));
  EXPECT_FALSE(CheckEqualityUnordered(std::vector<char>{'a'}, std::vector<char>{'a', 'a'}));
}

// The virtual destructor makes the type polymorphic, which a dynamic_cast down from Base requires.
struct Base {
  virtual ~Base() = default;
};
struct Text : Base {};
struct Number : Base {};

TEST(Sequences, FirstOfType) {
  auto text = std::make_shared<Text>();
  // The search has to step over a null pointer and an element of another type before it reaches
  // the match.
  std::vector<std::shared_ptr<Base>> items{nullptr, std::make_shared<Number>(), text};
  EXPECT_EQ(FirstOfType<Text>(items), text.get());
  std::vector<std::shared_ptr<Base>> numbers{std::make_shared<Number>()};
  EXPECT_THROW(FirstOfType<Text>(numbers), InvalidOperationError);
}

TEST(Sequences, ActionRunsOnEveryPass) {
  std::vector<int> items{1, 2};
  int calls = 0;
  auto view = Action(items, [&calls](int) { ++calls; });
  for (int v : view) (void)v;
  for (int v : view) (void)v;
  // Two passes over two elements make four calls. Running the action once per element, whatever
  // the number of passes, would leave 2.
  EXPECT_EQ(calls, 4);
}

TEST(Sequences, Producers) {
  EXPECT_EQ(Batches(std::vector<int>{1, 2, 3, 4, 5}, 2),
            (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
  EXPECT_EQ(Batches(std::vector<int>{1, 2}, 0).size(), 2u);
  EXPECT_TRUE(Batches(std::vector<int>{}, 2).empty());
  std::vector<std::string> first{"a1", "b1", "a2", "c1"};
  std::vector<std::string> second{"b9"};
  auto letter = [](const std::string& s) { return s[0]; };
  // "b1" goes because its key occurs in the second list. "a2" goes because "a1" already used the
  // key 'a', so the result is also distinct by key.
  EXPECT_EQ(ExceptBy(first, second, letter, letter), (std::vector<std::string>{"a1", "c1"}));
  EXPECT_EQ(
      Zip(std::vector<int>{1, 2, 3}, std::string("xy"), [](int n, char c) { return std::to_string(n) + c; }),
      (std::vector<std::string>{"1x", "2y"}));
  std::vector<char> letters{'a', 'b', 'a'};
  // Every call gives the same items.
  EXPECT_EQ(DistinctBy(letters, [](char c) { return c; }), (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(DistinctBy(letters, [](char c) { return c; }), (std::vector<char>{'a', 'b'}));
  random_utils::SetSeed(4);
  auto picked = RandomElements(std::vector<int>{1, 2, 3}, 5);
  // Asking for 5 of 3 elements gives each one once, without repeats. The multiset comparison
  // leaves their order open.
  EXPECT_EQ(std::multiset<int>(picked.begin(), picked.end()), (std::multiset<int>{1, 2, 3}));
  EXPECT_TRUE(RandomElements(std::vector<int>{1, 2, 3}, 0).empty());
  // Elements are picked by position, not by value: both sevens must come back though they are
  // equal.
  EXPECT_EQ(RandomElements(std::vector<int>{7, 7}, 2), (std::vector<int>{7, 7}));
  // A pick that ignored the predicate would still hit 2 about one time in three, so a single try
  // proves little; twenty make a lucky pass very unlikely.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(RandomElement(std::vector<int>{1, 2, 3}, [](int v) { return v == 2; }), 2);
}

TEST(Sequences, MapsSortsAndTexts) {
  std::map<int, char> dict{{1, 'a'}, {2, 'b'}};
  // Merge changes its first argument and returns a reference to it. Key 2 is in both maps and the
  // second one wins, turning 'b' into 'c'.
  std::map<int, char>& same = Merge(dict, std::map<int, char>{{2, 'c'}, {3, 'd'}});
  EXPECT_EQ(&same, &dict);
  EXPECT_EQ(dict, (std::map<int, char>{{1, 'a'}, {2, 'c'}, {3, 'd'}}));
  std::vector<std::pair<int, int>> pairs{{1, 1}, {1, 2}};
  // A repeated key is an error here, whereas Merge overwrites.
  EXPECT_THROW((ToDictionary<std::map<int, int>>(pairs)), ArgumentError);
  std::vector<std::string> words{"apple", "avocado", "banana"};
  // The callbacks give the key, the value of one element and the way to combine two values:
  // "apple" starts 'a' at 1 and "avocado" makes it 1 + 1 = 2.
  auto counts = AggregateToDictionary(
      words, [](const std::string& w) { return w[0]; }, [](const std::string&) { return 1; },
      [](int a, int b) { return a + b; });
  EXPECT_EQ(counts['a'], 2);
  EXPECT_EQ(counts['b'], 1);
  std::vector<int> source{3, 1, 2};
  EXPECT_EQ(Sort(source), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(source, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(ShowAsString(std::vector<int>{1, 2, 3}), "[1,2,3]");
  EXPECT_EQ(ShowAsString(std::vector<int>{}), "[]");
  EXPECT_EQ(ShowAsString(std::vector<int>{1, 2}, ";", "", ""), "1;2");
  EXPECT_EQ(ShowAsString(std::vector<int>{}, ";", "", ""), "[]");
  // Pointers print as the value they point to, and a null one leaves nothing after the colon.
  std::map<std::string, std::shared_ptr<int>> objects{{"a", std::make_shared<int>(1)}, {"b", nullptr}};
  EXPECT_EQ(ShowMapAsString(objects), "{{a:1},{b:}}");
  EXPECT_EQ(ShowMapAsString(std::map<std::string, int>{}), "{}");
}

}  // namespace
}  // namespace orvik::generic
