/*
 * Checks objects that hold one settable value. Equals compares the values alone, while
 * EqualsObject also needs the same exact class and is false for null.
 */
#include "framework/value_wrappers/value_wrapper.h"

#include <gtest/gtest.h>

#include <string>

namespace orvik::framework {
namespace {

TEST(ValueWrapperTest, FactoriesMakeANewWrapperEachTime) {
  auto first = Bool::True();
  auto second = Bool::True();
  // A shared instance would let this write change second too.
  first->Set(false);
  EXPECT_TRUE(second->Value());
  EXPECT_EQ(Int::Default()->Value(), 0);
}

TEST(ValueWrapperTest, EqualityOfValuesAndOfExactClasses) {
  auto named = Wrap(5);
  ValueWrapper<std::int32_t> plain = 5;
  static_assert(std::is_same_v<decltype(named), std::shared_ptr<Int>>);
  static_assert(std::is_same_v<decltype(Wrap(std::uint8_t{1})), std::shared_ptr<ValueWrapper<std::uint8_t>>>);
  EXPECT_TRUE(named->Equals(&plain));
  EXPECT_FALSE(named->EqualsObject(&plain));
  EXPECT_TRUE(plain.EqualsObject(&plain));
  EXPECT_FALSE(plain.EqualsObject(nullptr));
  ValueWrapper<std::string> text = std::string("a");
  // The hash follows the value, so a wrapper must not change while a hash table uses it as a key.
  const std::size_t before = text.Hash();
  text.Set("b");
  EXPECT_NE(text.Hash(), before);
}

}  // namespace
}  // namespace orvik::framework
