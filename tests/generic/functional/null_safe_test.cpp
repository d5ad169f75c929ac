/*
 * Checks helpers that let code step through pointers, containers and maps that may be null, along
 * with argument checks and wrappers that turn exceptions into results. A null input mostly skips
 * the callback and gives a null or the fallback, whereas a null found inside a container is kept
 * as a real value.
 */
#include "generic/functional/null_safe.h"

#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace orvik::generic {
namespace {

// The virtual destructor makes the type polymorphic, so a Base pointer carries the run-time type
// that tells Derived from Other in the ToType checks.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

TEST(NullSafe, ObjectSteps) {
  std::shared_ptr<int> missing;
  auto present = std::make_shared<int>(4);
  int calls = 0;
  maybe_objects::Do(missing, [&](const auto&) { ++calls; });
  maybe_objects::Do(present, [&](const auto&) { ++calls; });
  EXPECT_EQ(calls, 1);
  auto fallback = std::make_shared<int>(0);
  // A missing pointer goes straight to the fallback. The predicate would count and answer true, so
  // the unchanged count of 1 proves that it was not asked.
  EXPECT_EQ(maybe_objects::If(missing, [&](const auto&) { return ++calls, true; }, fallback), fallback);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(maybe_objects::If(present, [](const auto& p) { return *p > 9; }, fallback), fallback);
  // A null returned by the callback is passed on as it is; the fallback does not replace it.
  EXPECT_EQ(
      maybe_objects::Return(present, [](const auto&) { return std::shared_ptr<int>(); }, fallback), nullptr);
  EXPECT_EQ(maybe_objects::Recover(present, [&] { return ++calls, fallback; }), present);
  EXPECT_EQ(calls, 1);
  Derived derived;
  Other other;
  EXPECT_EQ(maybe_objects::ToType<Derived>(static_cast<Base*>(&derived), nullptr), &derived);
  EXPECT_EQ(maybe_objects::ToType<Derived>(static_cast<Base*>(&other), nullptr), nullptr);
}

TEST(NullSafe, RangesAndMaps) {
  auto items = std::make_shared<std::vector<int>>(std::vector<int>{5, 6, 7});
  std::vector<int> positions;
  maybe_ranges::ForEach(items, [&](int, int32_t i) { positions.push_back(i); });
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2}));
  std::shared_ptr<std::vector<int>> none;
  EXPECT_EQ(maybe_ranges::ForEach(none, [](int) { FAIL(); }), nullptr);
  EXPECT_EQ(maybe_ranges::ByIndex(items, 1), 6);
  // An index just past the end gives a zero value, but a negative index or a null container
  // throws.
  EXPECT_EQ(maybe_ranges::ByIndex(items, 3), 0);
  EXPECT_THROW(maybe_ranges::ByIndex(none, 0), ArgumentError);
  EXPECT_THROW(maybe_ranges::ByIndex(items, -1), std::out_of_range);

  auto map = std::make_shared<std::map<int, std::shared_ptr<int>>>();
  (*map)[1] = nullptr;
  auto fallback = std::make_shared<int>(9);
  // Key 1 exists with a null value, and the entry wins over the fallback. A missing key or a null
  // map takes the fallback instead.
  EXPECT_EQ(maybe_maps::ByKey(map, 1, fallback), nullptr);
  EXPECT_EQ(maybe_maps::ByKey(map, 2, fallback), fallback);
  std::shared_ptr<std::map<int, std::shared_ptr<int>>> noMap;
  EXPECT_EQ(maybe_maps::ByKey(noMap, 1, fallback), fallback);
  EXPECT_EQ(maybe_maps::ByKeyOrDefault(map, 2), nullptr);
}

TEST(NullSafe, ChecksAndGuards) {
  EXPECT_EQ(argument_check::Check(
                5, [](int v) { return v > 0; }, [](int) { return std::runtime_error("neg"); }),
            5);
  EXPECT_THROW(argument_check::Check(
                   -5, [](int v) { return v > 0; }, [](int) { return std::runtime_error("neg"); }),
               std::runtime_error);
  std::shared_ptr<int> missing;
  EXPECT_THROW(argument_check::CheckNull(missing, std::invalid_argument("x")), std::invalid_argument);
  // Error gives false and Warning gives back its last argument, so a caller can report and return
  // in one statement.
  EXPECT_FALSE(argument_check::Error("owner", "bad"));
  EXPECT_EQ(argument_check::Warning("owner", "odd", 7), 7);
  std::string seen;
  EXPECT_FALSE(
      Try([] { throw std::runtime_error("boom"); }, [&](const std::exception& e) { seen = e.what(); }));
  EXPECT_EQ(seen, "boom");
  EXPECT_TRUE(Try([] {}));
  // The exception is swallowed and the result is a zero value, which a caller cannot tell from a
  // function that returned 0.
  EXPECT_EQ(TryFunc([]() -> int { throw std::runtime_error("x"); }), 0);
  EXPECT_EQ(TryFunc([] { return 3; }), 3);
}

}  // namespace
}  // namespace orvik::generic
