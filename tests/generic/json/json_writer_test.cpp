/*
 * Checks the writer that appends JSON to a string step by step, without building a value first.
 * The reference is the text WriteJson gives for an equal value, so the two ways of writing must
 * agree on commas, escapes and number forms.
 */
#include "generic/json/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orvik::generic {
namespace {

// Members written one by one give the text of the same value built and then written.
TEST(JsonWriter, WritesWhatTheBuiltValueWrites) {
  // The line breaks between members vanish in parsing, so the layout of this literal does not
  // matter, but the order of the members does.
  const Json built = ParseJson(R"({"id":7,"big":18446744073709551615,"low":-9223372036854775808,"ratio":2.0,
      "name":"\u00E9\n\"q\"","ok":true,"no":false,"none":null,"empty":[],"blank":{},
      "rows":[{"a":[1,[2,{}],null]},[],"x"],"tail":0.25})");
  std::string text;
  JsonWriter out(text);
  out.BeginObject()
      .Member("id", 7)
      .Member("big", UINT64_MAX)
      .Member("low", INT64_MIN)
      .Member("ratio", 2.0)
      .Member("name", "\xC3\xA9\n\"q\"")
      .Member("ok", true)
      .Member("no", false)
      .Key("none")
      .Null()
      .Key("empty")
      .BeginArray()
      .EndArray()
      .Key("blank")
      .BeginObject()
      .EndObject()
      .Key("rows")
      .BeginArray()
      .Raw(R"({"a":[1,[2,{}],null]})")
      .BeginArray()
      .EndArray()
      .Value(std::string("x"))
      .EndArray()
      .Member("tail", Json(0.25))
      .EndObject();
  // Raw text goes in as given, so the fragment above is already in WriteJson's compact form. A
  // space inside it would break this comparison.
  EXPECT_EQ(text, WriteJson(built));
}

TEST(JsonWriter, KeysAndTextFollowTheWriteOptions) {
  std::string escaped, plain;
  // The writer is a temporary, gone at the end of the statement; the finished text stays in the
  // caller's string.
  JsonWriter(escaped).BeginObject().Member("\xC3\xA9", "\xF0\x9F\x98\x80").EndObject();
  JsonWriter(plain, {.escapeUnicode = false})
      .BeginArray()
      .Value("\xC3\xA9")
      .Value(Json("\xC3\xA9"))
      .EndArray();
  EXPECT_EQ(escaped, R"({"\u00E9":"\uD83D\uDE00"})");
  EXPECT_EQ(plain, "[\"\xC3\xA9\",\"\xC3\xA9\"]");
}

}  // namespace
}  // namespace orvik::generic
