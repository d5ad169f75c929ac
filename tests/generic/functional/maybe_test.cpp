/*
 * Checks an optional value type together with the free functions that lift plain values, map
 * entries and ranges into it. The tests keep apart holding nothing and holding a null pointer, a
 * zero or a false, which still count as values. Callbacks bump a captured counter where it matters
 * that they ran or stayed unused. A refused callback is identified by the parameter name that the
 * thrown ArgumentError carries.
 */
#include "generic/functional/maybe.h"

#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "generic/functional/either.h"
#include "generic/functional/maybe_helpers.h"

namespace orvik::generic {
namespace {

using Text = std::shared_ptr<std::string>;

// Runs the call and hands back the parameter name from an ArgumentError, or "(none)" if the call
// returns normally. An exception of another type passes through and fails the calling test.
template <typename F>
std::string ParamNameOf(F&& call) {
  try {
    call();
  } catch (const ArgumentError& error) {
    return error.ParamName();
  }
  return "(none)";
}

TEST(Maybe, DefaultIsNothing) {
  Maybe<int> empty;
  EXPECT_FALSE(empty.HasValue());
  EXPECT_EQ(empty, Nothing<int>());
  EXPECT_EQ(empty.ToString(), "Nothing");
  EXPECT_EQ(empty.HashCode(), 0u);
  EXPECT_EQ(empty.ValueOrDefault(), 0);
}

TEST(Maybe, AJustOfAMissingReferenceIsStillAJust) {
  Maybe<Text> missing = Just(Text());
  EXPECT_TRUE(missing.HasValue());
  // The held null comes back instead of "x": the choice depends on HasValue, not on whether the
  // pointer is set.
  EXPECT_EQ(missing.ValueOr(std::make_shared<std::string>("x")), nullptr);
  EXPECT_EQ(missing.ToString(), "Just<null>");
  // A held null hashes to 1, which keeps it apart from the 0 of an empty Maybe.
  EXPECT_EQ(missing.HashCode(), 1u);
  EXPECT_FALSE(missing.NotNull().HasValue());
  // A mapping that returns null still gives a Just, and so does a null alternative in Or. Dropping
  // nulls takes an explicit NotNull.
  EXPECT_TRUE(Just(5).Map([](int) { return Text(); }).HasValue());
  EXPECT_TRUE(Nothing<Text>().Or(Text()).HasValue());
}

TEST(Maybe, EqualityHashAndText) {
  // The two hashes collide although the values differ, so code that keys on a Maybe must rely on
  // equality as well.
  EXPECT_EQ(Just(false).HashCode(), Nothing<bool>().HashCode());
  EXPECT_NE(Just(false), Nothing<bool>());
  EXPECT_EQ(Just(3), Just(3));
  EXPECT_NE(Just(3), Just(4));
  EXPECT_EQ(Just(5).ToString(), "Just<5>");
  EXPECT_EQ(Just(true).ToString(), "Just<True>");
  EXPECT_EQ(Just(std::string("a")).ToString(), "Just<a>");
  EXPECT_EQ(std::hash<Maybe<int>>{}(Just(7)), std::hash<int>{}(7));
}

TEST(Maybe, CallbacksRunOnlyOnTheirSide) {
  int calls = 0;
  auto count = [&calls](int v) {
    ++calls;
    return v > 0;
  };
  EXPECT_FALSE(Nothing<int>().Filter(count).HasValue());
  EXPECT_FALSE(Nothing<int>().Map(count).HasValue());
  EXPECT_FALSE(Nothing<int>()
                   .FlatMap([&](int) {
                     ++calls;
                     return Just(1);
                   })
                   .HasValue());
  EXPECT_TRUE(Just(1)
                  .WithException([&] {
                    ++calls;
                    return std::string("no");
                  })
                  .HasValue());
  // Covers the calls above on the side that has no use for its callback. It has to stand before
  // the Filter on Just(-1) below, which does run count and would raise the counter.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Just(4).Match([](int v) { return v * 2; }, [] { return -1; }), 8);
  EXPECT_EQ(Nothing<int>().Match([](int v) { return v * 2; }, [] { return -1; }), -1);
  EXPECT_EQ(Nothing<int>().ValueOr([] { return 9; }), 9);
  EXPECT_EQ(Nothing<int>().Else([] { return Just(2); }), Just(2));
  EXPECT_EQ(Just(1).Else(Just(2)), Just(1));
  EXPECT_FALSE(Just(-1).Filter(count).HasValue());
  EXPECT_FALSE(Just(1).Filter(false).HasValue());
}

TEST(Maybe, MissingCallbacksAreRejectedBeforeAnyWork) {
  std::function<int()> noFactory;
  std::function<Maybe<int>()> noOptionFactory;
  std::function<int(int)> noMapping;
  std::function<void()> noNothing;
  std::function<void(int)> noJust;
  // The value is present, so the factory would not be needed, yet it is refused. A missing
  // callback therefore shows up whichever side the value is on.
  EXPECT_EQ(ParamNameOf([&] { Just(1).ValueOr(noFactory); }), "alternativeFactory");
  EXPECT_EQ(ParamNameOf([&] { Just(1).Or(noFactory); }), "alternativeFactory");
  EXPECT_EQ(ParamNameOf([&] { Just(1).Else(noOptionFactory); }), "alternativeOptionFactory");
  // With both callbacks empty the first parameter is the one reported. The next line supplies a
  // valid first callback to reach the check of the second.
  EXPECT_EQ(ParamNameOf([&] { Just(1).Match(noJust, noNothing); }), "just");
  EXPECT_EQ(ParamNameOf([&] { Just(1).Match([](int) {}, noNothing); }), "nothing");
  EXPECT_EQ(ParamNameOf([&] { Nothing<int>().Map(noMapping); }), "mapping");
  EXPECT_EQ(ParamNameOf([&] { Select(Just(1), noMapping); }), "selector");
}

TEST(Maybe, ConvertsToAndFromTheTwoSidedResult) {
  // Left carries the success and Right the error. FlatMap keeps a Left and drops a Right: 3 gives
  // Left(3) and then Just(3), while -3 gives Right("negative") and then nothing, losing the text.
  auto parse = [](int v) {
    return v > 0 ? Either<int, std::string>::Left(v) : Either<int, std::string>::Right("negative");
  };
  EXPECT_EQ(Just(3).FlatMap(parse), Just(3));
  EXPECT_FALSE(Just(-3).FlatMap(parse).HasValue());
  Either<int, std::string> failed = Nothing<int>().WithException(std::string("none"));
  // The extra parentheses keep the comma in the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ(failed, (Either<int, std::string>::Right("none")));
  EXPECT_EQ(Just(2).WithException(std::string("none")), (Either<int, std::string>::Left(2)));
}

TEST(MaybeHelpers, LiftingValues) {
  int calls = 0;
  auto positive = [&calls](int v) {
    ++calls;
    return v > 0;
  };
  EXPECT_EQ(JustWhen(2, positive), Just(2));
  EXPECT_EQ(NothingWhen(2, positive), Nothing<int>());
  EXPECT_EQ(NothingWhen(-2, positive), Just(-2));
  // Three lifts, three calls: each one asks its predicate exactly once.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(ToJust(Text()).HasValue());
  EXPECT_FALSE(ToMaybeNotNull(Text()).HasValue());
  EXPECT_TRUE(ToMaybeNotNull(0).HasValue());
  EXPECT_FALSE(ToMaybe(std::optional<int>()).HasValue());
  EXPECT_FALSE(Flatten(Just(Nothing<int>())).HasValue());
  EXPECT_EQ(Flatten(Just(Just(1))), Just(1));
}

TEST(MaybeHelpers, MapsAndRanges) {
  // The key "gone" exists with a null value, so looking it up gives a Just holding null, unlike
  // the absent key "other".
  std::map<std::string, Text> map{{"gone", nullptr}};
  EXPECT_TRUE(LookUp(map, "gone").HasValue());
  EXPECT_FALSE(LookUp(map, "other").HasValue());

  std::vector<Text> items{nullptr, std::make_shared<std::string>("b")};
  EXPECT_TRUE(FirstOrNothing(items).HasValue());
  EXPECT_FALSE(FirstOrNothing(std::vector<int>{}).HasValue());
  int seen = 0;
  // The comma operator counts the element and then answers false, so the search has to visit all
  // three elements before it gives up.
  EXPECT_FALSE(FirstOrNothing(std::vector<int>{1, 2, 3}, [&](int) { return ++seen, false; }).HasValue());
  EXPECT_EQ(seen, 3);

  std::vector<Maybe<int>> options{Just(1), Nothing<int>(), Just(-2), Just(3)};
  std::vector<Maybe<int>> justs;
  for (const Maybe<int>& m : FilterNothings(options)) justs.push_back(m);
  EXPECT_EQ(justs, (std::vector<Maybe<int>>{Just(1), Just(-2), Just(3)}));
  std::vector<Maybe<int>> positive;
  for (const Maybe<int>& m : Where(options, [](int v) { return v > 0; })) positive.push_back(m);
  EXPECT_EQ(positive, (std::vector<Maybe<int>>{Just(1), Just(3)}));
  std::vector<Maybe<int>> doubled;
  // Select keeps one result per input, so the nothing stays in second place. Where, above, drops
  // both the nothing and the -2 that fails its predicate.
  for (const Maybe<int>& m : Select(options, [](int v) { return v * 2; })) doubled.push_back(m);
  EXPECT_EQ(doubled, (std::vector<Maybe<int>>{Just(2), Nothing<int>(), Just(-4), Just(6)}));
}

}  // namespace
}  // namespace orvik::generic
