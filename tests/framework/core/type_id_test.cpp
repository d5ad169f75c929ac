/*
 * Type identifiers are checked for their full and short names and for equality, using types that
 * are declared but not defined.
 */
#include "framework/core/type_id.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace orvik::framework {
namespace {

class Incomplete;
template <class T>
class Box;

TEST(TypeIdTest, NamesComeFromTheCxxTypesEvenWhenIncomplete) {
  struct Case {
    TypeId id;
    std::string_view full;
    std::string_view shortName;
  };
  // The short name drops the namespace in front of the type itself. Template arguments keep
  // theirs, so Box shortens while Incomplete inside it stays qualified.
  for (const Case& test : {
           Case{TypeId::Of<Incomplete>(), "orvik::framework::(anonymous namespace)::Incomplete",
                "Incomplete"},
           Case{TypeId::Of<Box<Incomplete>>(),
                "orvik::framework::(anonymous namespace)::Box<orvik::framework::(anonymous "
                "namespace)::Incomplete>",
                "Box<orvik::framework::(anonymous namespace)::Incomplete>"},
           Case{TypeId::Of<int[3]>(), "int[3]", "int[3]"},
       }) {
    EXPECT_EQ(test.id.FullName(), test.full);
    EXPECT_EQ(test.id.ShortName(), test.shortName);
  }
  EXPECT_EQ(TypeId::Of<Incomplete>(), TypeId::Of<Incomplete>());
  EXPECT_NE(TypeId::Of<Incomplete>(), TypeId::Of<Box<Incomplete>>());
}

}  // namespace
}  // namespace orvik::framework
