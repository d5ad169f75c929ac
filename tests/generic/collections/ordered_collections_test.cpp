/*
 * Checks containers in which order or position matters: a priority queue, a stack without repeats
 * and a set of merged intervals, along with integer keys packed from parts and records of three
 * items. Many tests compare the whole content as text or an array, so a wrong place shows as well
 * as a wrong item.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "generic/collections/interval_set.h"
#include "generic/collections/multikey.h"
#include "generic/collections/priority_queue.h"
#include "generic/collections/set_stack.h"
#include "generic/collections/triples.h"

namespace orvik::generic {
namespace {

TEST(PriorityQueue, EqualPrioritiesLeaveInOrder) {
  PriorityQueue<char, int> queue;
  queue.Enqueue('a', 5);
  queue.Enqueue('b', 3);
  queue.Enqueue('c', 4);
  queue.Enqueue('d', 3);
  EXPECT_EQ(queue.Peek(), 'b');
  EXPECT_EQ(queue.Dequeue(), 'b');
  // Joins behind d at priority 3, so d and e leave first, then c with 4 and a with 5: "deca".
  queue.Enqueue('e', 3);
  std::string order;
  while (queue.Count() > 0) order += queue.Dequeue();
  EXPECT_EQ(order, "deca");
  EXPECT_THROW(queue.Dequeue(), InvalidOperationError);
  EXPECT_THROW(queue.Peek(), InvalidOperationError);
  PriorityQueue<std::shared_ptr<int>, int> pointers;
  EXPECT_THROW(pointers.Enqueue(nullptr, 1), ArgumentError);
  // The comparison type decides which priority leaves first; std::greater puts the highest in
  // front.
  PriorityQueue<int, int, std::greater<int>> highest;
  for (int i : {1, 9, 4}) highest.Enqueue(i, i);
  EXPECT_EQ(highest.Dequeue(), 9);
}

TEST(SetStack, AnItemStandsOnce) {
  SetStack<char> stack;
  // The second a moves to the top instead of being added, leaving b, c, a from the bottom up.
  for (char c : {'a', 'b', 'c', 'a'}) stack.Push(c);
  EXPECT_EQ(stack.Count(), 3);
  EXPECT_EQ(stack.ToArray(), (std::vector<char>{'a', 'c', 'b'}));
  EXPECT_EQ(std::vector<char>(stack.begin(), stack.end()), (std::vector<char>{'a', 'c', 'b'}));
  // IndexOf counts from the bottom, while ToArray and iteration start at the top.
  EXPECT_EQ(stack.IndexOf('b'), 0);
  EXPECT_TRUE(stack.Remove('c'));
  EXPECT_FALSE(stack.Remove('z'));
  EXPECT_EQ(stack.Pop(), 'a');
  EXPECT_EQ(stack.Peek(), 'b');
  stack.Clear();
  EXPECT_EQ(stack.PeekOrDefault(), '\0');
  EXPECT_THROW(stack.Pop(), InvalidOperationError);
  auto fromRange = SetStack<char>::FromRange(std::string("xyx"));
  EXPECT_EQ(fromRange.ToArray(), (std::vector<char>{'x', 'y'}));
}

TEST(IntervalSet, MergesWhatTouches) {
  IntervalSet<int> set;
  set.Insert(line::OpenRight(1, 3));
  // The first interval leaves out 3 and this one holds it, so no gap remains and they merge.
  set.Insert(line::Segment(3, 5));
  EXPECT_EQ(set.ToString(), "{[1, 5]}");
  set.Insert(line::Open(5, 7));
  EXPECT_EQ(set.ToString(), "{[1, 7)}");
  EXPECT_TRUE(set.Contains(1));
  EXPECT_TRUE(set.Contains(6));
  EXPECT_FALSE(set.Contains(7));
  EXPECT_FALSE(set.Contains(0));

  IntervalSet<int> apart;
  apart.Insert(line::OpenRight(1, 2));
  // Both intervals leave out 2, so a gap of one point keeps them apart.
  apart.Insert(line::OpenLeft(2, 3));
  EXPECT_EQ(apart.ToString(), "{[1, 2), (2, 3]}");
  EXPECT_FALSE(apart.Contains(2));

  IntervalSet<int> bridged;
  bridged.Insert(line::Segment(5, 6));
  bridged.Insert(line::Segment(1, 2));
  EXPECT_EQ(bridged.ToString(), "{[1, 2], [5, 6]}");
  // Touches its neighbours at 2 and at 5, so one insert turns three intervals into one.
  bridged.Insert(line::Segment(2, 5));
  EXPECT_EQ(bridged.ToString(), "{[1, 6]}");
  EXPECT_EQ(bridged.Count(), 1);

  IntervalSet<int> lower;
  lower.Insert(line::OpenRight(1, 4));
  // Has the same lower end but leaves out 1. The included bound must win, or the set would lose 1.
  lower.Insert(line::OpenLeft(1, 2));
  EXPECT_EQ(lower.ToString(), "{[1, 4)}");

  IntervalSet<int> points;
  EXPECT_EQ(points.ToString(), "{ }");
  points.Insert(line::Point(4));
  EXPECT_TRUE(points.Contains(4));
  IntervalSet<int> nothing;
  // An open interval from 4 to 4 holds no point.
  nothing.Insert(line::Open(4, 4));
  EXPECT_FALSE(nothing.Contains(4));
}

TEST(Multikey, PartsAreAddedShifted) {
  // The parts are added, not or-ed, so a negative low part borrows from the one above: (1, -1)
  // gives 2^33 - 1.
  EXPECT_EQ(multikey::Make(0, -1), -1);
  EXPECT_EQ(multikey::Make(1, -1), (int64_t{1} << 33) - 1);
  EXPECT_EQ(multikey::Make(1, 2), (int64_t{1} << 33) + 2);
  EXPECT_EQ(multikey::Make(1, 2, 3), (int64_t{1} << 43) + (int64_t{2} << 22) + 3);
  EXPECT_EQ(multikey::Make(1, 2, 3, 4), (int64_t{1} << 49) + (int64_t{2} << 33) + (int64_t{3} << 17) + 4);
  // 2^30 shifted by 33 is 2^63, which wraps to the lowest 64-bit value.
  EXPECT_EQ(multikey::Make(1 << 30, 0), INT64_MIN);
  // A 64-bit first part counts as its high and low 32 bits, here 1 and 5.
  EXPECT_EQ(multikey::Make((int64_t{1} << 32) + 5, 7, 8), multikey::Make(1, 5, 7, 8));
}

TEST(Triples, IndexAndItems) {
  Triplus<int> triple{1, 2, 3};
  // Index and members share storage and count from 0, so Item1 is the second item.
  triple[1] = 20;
  EXPECT_EQ(triple.Item1, 20);
  EXPECT_EQ(triple[2], 3);
  // Items gives a copy, which the later write to Item1 does not reach.
  auto copy = triple.Items();
  triple.Item1 = 0;
  EXPECT_EQ(copy[1], 20);
  try {
    triple[3];
    FAIL();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Index 3 out of 0,1,2 ");
  }
  EXPECT_EQ(Triplet<int>{}.Items(), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace orvik::generic
