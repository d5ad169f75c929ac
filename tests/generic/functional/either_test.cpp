#include "generic/functional/either.h"

#include <memory>

#include <gtest/gtest.h>

#include "generic/functional/either_helpers.h"

namespace orvik::generic {
namespace {

using Result = Either<int, std::string>;
using Text = std::shared_ptr<std::string>;

template <typename F>
std::string ParamNameOf(F&& call) {
  try {
    call();
  } catch (const ArgumentError& error) {
    return error.ParamName();
  }
  return "(none)";
}

TEST(Either, DefaultIsTheExceptionSide) {
  Either<int, Text> empty;
  EXPECT_FALSE(empty.HasValue());
  EXPECT_EQ(empty.ValueOr(4), 4);
  EXPECT_EQ(empty.ToString(), "Right<null>");
  EXPECT_EQ(empty.HashCode(), 0u);
  EXPECT_EQ(empty, (Either<int, Text>::Right(nullptr)));
}

TEST(Either, SidesDecideEquality) {
  Either<Text, Text> left = Either<Text, Text>::Left(nullptr);
  EXPECT_TRUE(left.HasValue());
  EXPECT_EQ(left.ToString(), "Left<null>");
  EXPECT_EQ(left.HashCode(), 1u);
  EXPECT_TRUE(left.WithoutException().HasValue());
  // The same stored content on different sides is not equal.
  EXPECT_NE(left, (Either<Text, Text>::Right(nullptr)));
  EXPECT_EQ(Result::Right("x"), Result::Right("x"));
  EXPECT_EQ(Result::Left(3).ToString(), "Left<3>");
  EXPECT_EQ(Result::Right("bad").ToString(), "Right<bad>");
}

TEST(Either, TransformationsVisitOneSide) {
  int calls = 0;
  auto twice = [&](int v) { return ++calls, v * 2; };
  EXPECT_EQ(Result::Left(2).Map(twice), Result::Left(4));
  EXPECT_EQ(Result::Right("e").Map(twice), Result::Right("e"));
  EXPECT_EQ(Result::Right("e").FlatMap([&](int v) { return ++calls, Result::Left(v); }), Result::Right("e"));
  EXPECT_EQ(Result::Left(2).MapException([&](const std::string& e) { return ++calls, e.size(); }),
            (Either<int, size_t>::Left(2)));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Result::Right("e").MapException([](const std::string& e) { return e + "!"; }),
            Result::Right("e!"));
  EXPECT_TRUE(Result::Left(1).Map([](int) { return Text(); }).HasValue());
  EXPECT_EQ(Result::Right("oops").Or([](const std::string& e) { return static_cast<int>(e.size()); }),
            Result::Left(4));
  EXPECT_EQ(Result::Right("oops").ValueOr([] { return 7; }), 7);
  EXPECT_EQ(Result::Right("a").Else([](const std::string& e) { return Result::Right(e + "b"); }),
            Result::Right("ab"));
  EXPECT_EQ(Result::Left(1).Match([](int v) { return v; }, [](const std::string&) { return -1; }), 1);
}

TEST(Either, FlatMapOverAnOptional) {
  int made = 0;
  auto factory = [&] { return ++made, std::string("made"); };
  auto none = [](int) { return Nothing<int>(); };
  EXPECT_EQ(Result::Left(1).FlatMap(none, std::string("given")), Result::Right("given"));
  EXPECT_EQ(Result::Left(1).FlatMap(none, factory), Result::Right("made"));
  EXPECT_EQ(Result::Left(1).FlatMap([](int v) { return Just(v + 1); }, factory), Result::Left(2));
  EXPECT_EQ(Result::Right("held").FlatMap(none, factory), Result::Right("held"));
  EXPECT_EQ(made, 1);
}

TEST(Either, MissingCallbacksAreRejected) {
  std::function<int()> noFactory;
  std::function<Result()> noOptionFactory;
  std::function<int(int)> noMapping;
  std::function<void(int)> noLeft;
  std::function<void(const std::string&)> noRight;
  std::function<std::string()> noExceptionFactory;
  EXPECT_EQ(ParamNameOf([&] { Result::Left(1).ValueOr(noFactory); }), "alternativeFactory");
  EXPECT_EQ(ParamNameOf([&] { Result::Left(1).Else(noOptionFactory); }), "alternativeOptionFactory");
  EXPECT_EQ(ParamNameOf([&] { Result::Left(1).Match(noLeft, noRight); }), "left");
  EXPECT_EQ(ParamNameOf([&] { Result::Left(1).Match([](int) {}, noRight); }), "right");
  EXPECT_EQ(ParamNameOf([&] { Result::Right("e").Map(noMapping); }), "mapping");
  EXPECT_EQ(ParamNameOf([&] { Result::Left(1).FlatMap([](int v) { return Just(v); }, noExceptionFactory); }),
            "exceptionFactory");
  EXPECT_EQ(ParamNameOf([&] { (void)ToEitherNotNull<std::string>(1, noExceptionFactory); }),
            "exceptionFactory");
  EXPECT_EQ(ParamNameOf([&] { (void)Select(Result::Left(1), noMapping); }), "selector");
}

TEST(EitherHelpers, Lifting) {
  int made = 0;
  auto factory = [&] { return ++made, std::string("f"); };
  auto positive = [](int v) { return v > 0; };
  EXPECT_EQ(LeftWhen<std::string>(1, positive, factory), Result::Left(1));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(RightWhen<std::string>(1, positive, factory), Result::Right("f"));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(LeftWhen<std::string>(-1, positive, std::string("neg")), Result::Right("neg"));
  EXPECT_FALSE((ToEitherNotNull<std::string>(Text(), std::string("null")).HasValue()));
  EXPECT_TRUE((ToEither<std::string>(std::optional<int>(0), std::string("none")).HasValue()));
  EXPECT_FALSE((ToEither<std::string>(std::optional<int>(), std::string("none")).HasValue()));
  EXPECT_EQ(ValueOrException(Either<int, int>::Right(5)), 5);
  EXPECT_EQ(ToRight(1.5, std::string("x")), (Either<double, std::string>::Right("x")));
  using Nested = Either<Result, std::string>;
  EXPECT_EQ(Flatten(Nested::Left(Result::Right("inner"))), Result::Right("inner"));
  EXPECT_EQ(Flatten(Nested::Right("outer")), Result::Right("outer"));
}

}  // namespace
}  // namespace orvik::generic
