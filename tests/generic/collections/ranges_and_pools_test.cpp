#include <gtest/gtest.h>

#include "generic/collections/pools.h"
#include "generic/collections/ranges.h"
#include "generic/debug/errors.h"

namespace orvik::generic {
namespace {

TEST(Range, ParsesEveryForm) {
  for (const char* text : {"(3;7)", "3;7", "3-7", "(7-3)", "7;3", "((3;7)"}) {
    Range range = Range::Parse(text);
    EXPECT_EQ(range, Range(3, 7)) << text;
  }
  Range five = Range::Parse("5");
  EXPECT_EQ(five.RandomValue(), 5);
  EXPECT_EQ(Range::Parse("(-5;-3)"), Range(-5, -3));
  EXPECT_EQ(Range(-5, -3).ToString(), "-5--3");
  EXPECT_THROW(Range::Parse("-5--3"), FormatError);
  EXPECT_THROW(Range::Parse("5-"), FormatError);
  EXPECT_THROW(Range::Parse(""), FormatError);
  Range range(3, 7);
  EXPECT_TRUE(range.Contains(3));
  EXPECT_TRUE(range.Contains(7));
  EXPECT_FALSE(range.Contains(8));
  Random r(1);
  for (int i = 0; i < 50; ++i) {
    int32_t v = range.RandomValue(r);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
  }
}

TEST(FloatRange, ParsesAndClamps) {
  FloatRange range = FloatRange::Parse("(2.5;0,5)");
  EXPECT_EQ(range.Lower(), 0.5f);
  EXPECT_EQ(range.Upper(), 2.5f);
  EXPECT_EQ(range.Middle(), 1.5f);
  EXPECT_EQ(range.Distance(), 2.0f);
  EXPECT_EQ(FloatRange::Parse("(-1.5;2)"), FloatRange(-1.5f, 2));
  EXPECT_EQ(FloatRange::Parse("3"), FloatRange(3, 3));
  EXPECT_THROW(FloatRange::Parse("1.5"), FormatError);
  FloatRange swapped(2, 1);
  EXPECT_EQ(swapped.Lower(), 1);
  EXPECT_EQ(swapped.Clamp(5), 2);
  EXPECT_EQ(swapped.Clamp(0), 1);
  EXPECT_FALSE(swapped.ContainsExcludeUpper(2));
  EXPECT_TRUE(swapped.Contains(2));
  EXPECT_TRUE(FloatRange(0, 1).Intersect(FloatRange(1, 2)));
  EXPECT_EQ(FloatRange(0.5f, 2).ToString(), "(0.5;2)");
  EXPECT_EQ(FloatRange::Parse(FloatRange(0.5f, 2).ToString()), FloatRange(0.5f, 2));
  EXPECT_EQ(FloatRange(1.9f, 3.2f).HashCode(), static_cast<size_t>(1 ^ 3));
}

struct Pooled : IObjectPoolBehaviour {
  std::vector<std::string>* log = nullptr;
  void OnPop() override { log->push_back("own pop"); }
  void OnPush() override { log->push_back("own push"); }
};

TEST(ObjectPool, GrowsByDoubling) {
  ObjectPool<int> pool;
  EXPECT_EQ(pool.CountAll(), 10);
  EXPECT_EQ(pool.CountActive(), 0);
  for (int i = 0; i < 11; ++i) pool.Pop();
  EXPECT_EQ(pool.CountAll(), 20);
  EXPECT_EQ(pool.CountInactive(), 9);
  pool.Push(1);
  pool.Push(2);
  EXPECT_EQ(pool.Pop(), 2);
  EXPECT_EQ(pool.Pop(), 1);

  ObjectPool<int> empty(0);
  empty.Pop();
  EXPECT_EQ(empty.CountAll(), 1);
}

TEST(ObjectPool, CallbacksRunBeforeTheObjectsOwnHooks) {
  std::vector<std::string> log;
  ObjectPool<std::unique_ptr<Pooled>> pool(
      1, [&](std::unique_ptr<Pooled>&) { log.push_back("pop"); },
      [&](std::unique_ptr<Pooled>&) { log.push_back("push"); },
      [&] {
        auto object = std::make_unique<Pooled>();
        object->log = &log;
        return object;
      });
  auto object = pool.Pop();
  pool.Push(std::move(object));
  EXPECT_EQ(log, (std::vector<std::string>{"pop", "own pop", "push", "own push"}));
}

TEST(CollectionPool, GivesBackEmptyCollections) {
  std::vector<int> list = ListPool<int>::Pop();
  list.assign({1, 2, 3});
  const int* storage = list.data();
  ListPool<int>::Push(std::move(list));
  std::vector<int> again = ListPool<int>::Pop();
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(again.data(), storage);
  EXPECT_EQ(CombineHashCodes(1, 0), 33);
  EXPECT_EQ(CombineHashCodes(1, 33), 0);
  EXPECT_EQ(CombineHashCodes(0, 77), 77);
}

}  // namespace
}  // namespace orvik::generic
