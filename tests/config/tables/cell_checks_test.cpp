/*
 * Checks the cell validators against texts they must accept and texts they must refuse. The first
 * test walks a table of cases through the common TextValidator type, with small wrappers fixing
 * the separators and flags of validators that take more than the text. The second covers the
 * unique forms, which also need a set owned by the caller.
 */
#include "config/tables/cell_checks.h"

#include <gtest/gtest.h>

namespace orvik::config {
namespace {

ORVIK_ENUM(Ritual, int32_t, None = 0, DarkRitual = 7)

struct Case {
  const char* name;
  TextValidator validator;
  std::vector<std::string> accepted;
  std::vector<std::string> refused;
};

// Passes as soon as one piece is an integer, so "1,x" is accepted and "x,y" refused. IntList below
// demands that of every piece and also splits at spaces.
bool IntArray(std::string_view value) { return ValidateIntArray(value, ','); }
bool IntList(std::string_view value) { return ValidateIntList(value, false); }
// A lone -1 is accepted as a whole entry although "1" is refused for its missing second number.
bool PairList(std::string_view value) {
  return ValidatePairList(value, ',', ':', ValidateInt, ValidatePositiveInt, false, true);
}
bool NestedList(std::string_view value) { return ValidateNestedList(value, ';', ',', ValidateInt, false); }

TEST(CellChecks, Validators) {
  // The refused 2147483648 is one above the 32-bit maximum. Enum takes names, exact or in snake
  // case, and refuses numbers; EnumFromInt does the reverse and refuses undeclared values such as
  // 3.
  const Case cases[] = {
      {"String", ValidateString, {" ", "a"}, {""}},
      {"ID", ValidateID, {"hero_1.a-b"}, {"a b", ""}},
      {"Int", ValidateInt, {" -5 ", "+3"}, {"", "1.0", "2147483648", "x"}},
      {"PositiveInt", ValidatePositiveInt, {"0", "7"}, {"-1", ""}},
      {"IntOrEmpty", ValidateIntOrEmpty, {"", "  ", "3"}, {"x"}},
      {"BinaryInt", ValidateBinaryInt, {"0", "1"}, {"2", "-1", ""}},
      {"BinaryIntOrEmpty", ValidateBinaryIntOrEmpty, {"", "1"}, {"2"}},
      {"Float", ValidateFloat, {"0,5", "1.5e3", "-2"}, {"", "a"}},
      {"PositiveFloat", ValidatePositiveFloat, {"0.1"}, {"0", "0.0", "-1"}},
      {"Bool", ValidateBool, {" TRUE ", "false"}, {"1", ""}},
      {"IntArray", IntArray, {"1,x", "x,,3"}, {"x,y", ""}},
      {"IntList", IntList, {"1 2,3"}, {"1,x", ""}},
      {"PairList", PairList, {"1:2, 3:4", " -1 "}, {"1:2:3", "1:-2", "1", ""}},
      {"NestedList", NestedList, {"1,2;3"}, {"1;;x", ";,;", ""}},
      {"KeyValueList", ValidateKeyValueList, {"a=1, b = 2", ""}, {"a", "a b=1"}},
      {"Filename", ValidateFilename, {"my file-1.png"}, {"a.jpeg", "../x.png"}},
      {"Enum", ValidateEnum<Ritual>, {"DarkRitual", "dark_ritual"}, {"darkritual", "7", ""}},
      {"EnumFromInt", ValidateEnumFromInt<Ritual>, {"7", "0"}, {"DarkRitual", "3"}},
      {"Range", ValidateRange, {"(3;7)", "3-7", "5"}, {"1-2-3", "x"}},
      {"Date", ValidateDate, {"45000.5"}, {"0", "x"}},
  };
  for (const Case& check : cases) {
    for (const std::string& text : check.accepted)
      EXPECT_TRUE(check.validator(text)) << check.name << " '" << text << "'";
    for (const std::string& text : check.refused)
      EXPECT_FALSE(check.validator(text)) << check.name << " '" << text << "'";
  }
}

TEST(CellChecks, UniqueFormsRememberWhatTheySaw) {
  std::unordered_set<std::string> texts;
  EXPECT_TRUE(ValidateUniqueID("Key", texts));
  // Texts are compared without regard to case, so "key" repeats "Key".
  EXPECT_FALSE(ValidateUniqueID("key", texts));
  std::unordered_set<int32_t> numbers;
  EXPECT_TRUE(ValidateUniqueInt("5", numbers));
  // Numbers are compared after parsing, so the leading space does not make a new value.
  EXPECT_FALSE(ValidateUniqueInt(" 5", numbers));
  EXPECT_FALSE(ValidateUniqueInt("x", numbers));
}

}  // namespace
}  // namespace orvik::config
