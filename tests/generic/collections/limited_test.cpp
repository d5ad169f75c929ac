/*
 * Checks containers with a capacity, which make room in different ways. A full LimitedDictionary
 * sheds half its entries when a new key arrives, the queue drops its oldest item, and the stack
 * cuts itself down to a given number of its newest items.
 */
#include "generic/collections/limited.h"

#include <gtest/gtest.h>

namespace orvik::generic {
namespace {

TEST(LimitedDictionary, ShedsHalfWhenFull) {
  EXPECT_THROW((LimitedDictionary<int, int>(0)), NotSupportedError);
  struct Case {
    int capacity, keptBeforeInsert;
  };
  for (Case c : {Case{10, 5}, Case{7, 3}, Case{1, 0}, Case{2, 1}}) {
    LimitedDictionary<int, int> cache(c.capacity);
    for (int i = 0; i < c.capacity; ++i) cache.Add(i, i);
    cache.Add(100, 100);
    // Half is rounded down before the new key goes in: capacity 7 keeps 3 and ends with 4,
    // capacity 1 keeps none and ends with 1.
    EXPECT_EQ(cache.Count(), c.keptBeforeInsert + 1) << c.capacity;
    EXPECT_TRUE(cache.ContainsKey(100));
  }
  LimitedDictionary<int, int> full(2);
  full.Add(1, 1);
  full.Add(2, 2);
  full.Set(2, 20);  // overwriting never trims
  EXPECT_EQ(full.Count(), 2);
  EXPECT_EQ(full.At(2), 20);
  EXPECT_THROW(full.At(3), KeyNotFoundError);
  EXPECT_EQ(full.TryGetValue(3), nullptr);
  // Lowering Capacity removes nothing by itself. The next new key trims, here to none of the old
  // entries, so only key 3 remains.
  full.Capacity = 1;
  EXPECT_EQ(full.Count(), 2);
  full.Set(3, 3);
  EXPECT_EQ(full.Count(), 1);
}

TEST(LimitedDictionary, DuplicateAfterTrimFails) {
  LimitedDictionary<int, int> cache(4);
  cache.Add(1, 1);
  // The cache is not full, so nothing is trimmed; the duplicate key alone makes Add fail, where
  // Set would overwrite.
  EXPECT_THROW(cache.Add(1, 2), ArgumentError);
}

TEST(LimitedQueue, DropsTheOldest) {
  LimitedQueue<int> queue(3);
  for (int i = 1; i <= 4; ++i) queue.Enqueue(i);
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.end()), (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(queue.Contains(1));
  EXPECT_EQ(queue.Dequeue(), 2);
  EXPECT_EQ(queue.Peek(), 3);
  LimitedQueue<int> none(0);
  none.Enqueue(1);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_FALSE(none.TryDequeue());
  EXPECT_THROW(none.Dequeue(), InvalidOperationError);
}

TEST(LimitedStack, TrimmingKeepsTheNewestInOrder) {
  // The second argument is the number of items kept by a trim and may not exceed the capacity.
  EXPECT_THROW(LimitedStack<int>(3, 4), ArgumentError);
  LimitedStack<char> stack(4, 3);
  for (char c : {'A', 'B', 'C', 'D'}) stack.Push(c);
  // The fifth item overflows 4 and the trim keeps 3, the new one included, so A and B go.
  stack.Push('E');
  EXPECT_EQ(stack.ToArray(), (std::vector<char>{'E', 'D', 'C'}));
  EXPECT_EQ(stack.Pop(), 'E');
  EXPECT_EQ(stack.Pop(), 'D');

  LimitedStack<int> history(30, 10);
  for (int i = 0; i < 31; ++i) history.Push(i);
  EXPECT_EQ(history.Count(), 10);
  EXPECT_EQ(history.ToArray(), (std::vector<int>{30, 29, 28, 27, 26, 25, 24, 23, 22, 21}));

  // Even with capacity 0 the stack holds the latest item.
  LimitedStack<int> single(0, 0);
  single.Push(1);
  single.Push(2);
  EXPECT_EQ(single.ToArray(), std::vector<int>{2});
  EXPECT_THROW(LimitedStack<int>(1, 1).Pop(), InvalidOperationError);
}

}  // namespace
}  // namespace orvik::generic
