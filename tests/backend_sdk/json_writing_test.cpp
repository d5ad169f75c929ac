/*
 * Pins the JSON text the SDK writes and the way it reads loosely typed values back. The writing
 * tests compare exact output from JsonBuilder, LightJson and Props, including escapes, nesting and
 * the messages for misuse. The reading test runs a table of JsonUtils getters over one parsed
 * record and compares both the value and the log lines, which LogCapture collects afresh for each
 * case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_sdk/core/json_builder.h"
#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/light_json.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/props.h"

namespace ostrel {
namespace {

using orvik::generic::DateTime;
using orvik::generic::Json;
using orvik::generic::ParseJson;

// Collects what the SDK logs while it lives.
class LogCapture {
 public:
  LogCapture() {
    // Lowering the threshold to Verbose keeps messages from being filtered out before they reach
    // the sink.
    Log::SetThreshold(LogLevel::Verbose);
    Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { Log::SetSink({}); }
  std::vector<std::string> lines;
};

std::string Escaped(std::string_view text) {
  std::string out;
  return JsonBuilderHelpers::AppendEscaped(out, text);
}

TEST(JsonBuilderTest, EscapesBackslashSlashQuoteAndEveryControlCharacter) {
  EXPECT_EQ(Escaped("a\tb\"c/d"), "a\\tb\\\"c\\/d");
  EXPECT_EQ(Escaped("\\n"), "\\\\n");  // the backslash is escaped once, not again by later escapes
  EXPECT_EQ(Escaped(std::string("\x01\x0b\x1f\b\f\n\r", 7)), "\\u0001\\u000B\\u001F\\b\\f\\n\\r");
  // The explicit length matters: a plain literal would end at the zero byte and give an empty
  // text.
  EXPECT_EQ(Escaped(std::string("\0", 1)), "\\u0000");
  // Delete and the bytes of UTF-8 text lie above the control range and pass through unchanged.
  EXPECT_EQ(Escaped("\x7f\xc3\xa9 plain"), "\x7f\xc3\xa9 plain");
  std::string out = "kept";
  EXPECT_EQ(JsonBuilderHelpers::AppendEscaped(out, '"'), "kept\\\"");
}

TEST(JsonBuilderTest, WritesCompactBlocksValuesAndNesting) {
  JsonBuilder dict;
  dict.Dictionary().Value("a", 1).Value("b", "x/y").EndDictionary();
  EXPECT_EQ(dict.ToString(), R"({"a":1,"b":"x\/y"})");

  JsonBuilder list;
  list.Array()
      .Dictionary()
      .Value("a", 1)
      .EndDictionary()
      .Array()
      .EndArray()
      .Dictionary()
      .EndDictionary()
      .EndArray();
  EXPECT_EQ(list.ToString(), R"([{"a":1},[],{}])");

  JsonBuilder named;
  named.Dictionary()
      .Array("items")
      .Value(true)
      .Value(nullptr)
      .Value('q')
      .Value(std::int64_t{-5})
      .EndArray()
      .Dictionary("inner")
      .Value("when", DateHelper::FromUnixTime(0))
      .EndDictionary()
      .EndDictionary();
  EXPECT_EQ(named.ToString(), R"({"items":[true,null,"q",-5],"inner":{"when":"1970-01-01T00:00:00.000Z"}})");

  JsonBuilder twoTop;
  // Values at the top level are joined by a comma with no brackets around them, so the result is
  // not a single JSON document.
  twoTop.Value(1).Value("two");
  EXPECT_EQ(twoTop.ToString(), R"(1,"two")");

  // A parsed object or list is written member by member, in order, and every text escaped.
  Json parsed = ParseJson(R"({"z":[1,2.5,{"k":"a\"b"}],"a":false})");
  EXPECT_EQ(JsonBuilder::ToString(parsed), R"({"z":[1,2.5,{"k":"a\"b"}],"a":false})");

  JsonBuilder outer;
  // A builder given as a value is written as structure, not as quoted text, so its x\/y is not
  // escaped a second time.
  outer.Dictionary().Value("nested", dict).EndDictionary();
  EXPECT_EQ(outer.ToString(), R"({"nested":{"a":1,"b":"x\/y"}})");
}

TEST(JsonBuilderTest, PrettyOutputIndentsByTabs) {
  JsonBuilder pretty(JsonBuilder::Option::Pretty);
  pretty.Dictionary().Value("a", 1).Value("b", "x/y").EndDictionary();
  // The line breaks come after a comma and before the closing brace; the first member follows the
  // opening brace after a tab.
  EXPECT_EQ(pretty.ToString(), "{\t\"a\": 1,\n\t\"b\": \"x\\/y\"\n}");
}

TEST(JsonBuilderTest, MisuseFailsWithItsMessageAndWritesNothing) {
  // Runs one misuse on a fresh builder and returns the error's text, or a marker if nothing was
  // thrown.
  auto message = [](auto&& act) {
    JsonBuilder builder;
    try {
      act(builder);
    } catch (const JsonBuilderError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  // A builder with no open block counts as array context, so a named value is refused.
  EXPECT_EQ(message([](JsonBuilder& b) { b.Value("name", 1); }),
            "Calling Dictionary method in Array context");
  EXPECT_EQ(message([](JsonBuilder& b) { b.Dictionary().EndArray(); }),
            "Calling Array method in Dictionary context");
  EXPECT_EQ(message([](JsonBuilder& b) { b.Dictionary().Value(1); }),
            "Calling Array method in Dictionary context");
  EXPECT_EQ(message([](JsonBuilder& b) { b.EndArray(); }), "Too much ends");
  EXPECT_EQ(message([](JsonBuilder& b) { b.Array().ToString(); }), "Mismatch blocks begins/ends");
  EXPECT_EQ(message([](JsonBuilder& b) {
              // The loop opens at most 64 arrays, so the nesting error must come no later than the
              // last.
              for (int i = 0; i < 64; ++i) b.Array();
            }),
            "Too deep nesting");

  JsonBuilder builder;
  builder.Dictionary();
  EXPECT_THROW(builder.Value(2), JsonBuilderError);
  builder.EndDictionary();
  EXPECT_EQ(builder.ToString(), "{}");
}

TEST(LightJsonTest, EscapesKeysAndTextsAndAnswersNoneForAbsentInput) {
  Json pairs = Json::MakeObject();
  pairs.Set("title", "say \"hi\"\n\\");
  pairs.Set("k\"ey", std::int64_t{1234567890123});
  // 86400 seconds is one day after the epoch, hence 1970-01-02.
  pairs.Set("updated", DateHelper::StringFromDate(DateHelper::FromUnixTime(86400)));
  std::string text = LightJson::ToJson(pairs).value();
  EXPECT_EQ(text, R"({"title":"say \"hi\"\n\\","k\"ey":1234567890123,"updated":"1970-01-02T00:00:00.000Z"})");
  EXPECT_EQ(ParseJson(text), pairs);  // the text reads back as the same record

  Json values = ParseJson(R"(["a",1,null,[true]])");
  EXPECT_EQ(LightJson::ToJsonArray(values), R"(["a",1,null,[true]])");
  EXPECT_EQ(LightJson::ToJsonArray(Json::MakeArray()), "[]");
  // An absent value gives no text, whereas an empty list gives a pair of brackets.
  EXPECT_EQ(LightJson::ToJson(Json()), std::nullopt);
  EXPECT_EQ(LightJson::ToJsonArray(Json()), std::nullopt);
}

TEST(PropsTest, KeepsInsertionOrderAndRefusesARepeatedKey) {
  Props props;
  EXPECT_EQ(props.ToJson(), "{}");
  props.Put("z", 1).Put("a", "b/c");
  EXPECT_THROW(props.Put("z", 2), XelException);
  EXPECT_EQ(props.ToJson(), R"({"z":1,"a":"b\/c"})");
  const Json& data = props;
  EXPECT_EQ(data["z"], Json(1));
}

// No member has the value 0, so Weather{} for a missing key differs from both members, and the
// text 1 reads as Clear.
ORVIK_ENUM(Weather, std::uint8_t, Clear = 1, Storm = 2)

TEST(JsonUtilsTest, ReadsConvertOrLogAndGiveTheDefault) {
  // 5000000000 lies above the 32-bit limit of 2147483647, so it reads as a long and not as an int.
  Json json = ParseJson(
      R"({"sky":"Storm","text":"42","long":42,"frac":"4.2","t":"TRUE","one":"1","nul":"null","empty":"",
                           "big":5000000000,"list":[1],"obj":{"a":1},"f":"2.5","date":"2020-01-02T03:04:05.006Z"})");
  struct Case {
    const char* name;
    std::function<bool()> check;
    std::vector<std::string> logged;
  };
  // For a missing key GetLong logs and gives zero, while the optional getters give the caller's
  // default quietly. A text that does not convert is logged, and GetInt then adds a missing entry
  // line as well. GetDate logs just the parse failure, and GetEnum stays silent on a missing key.
  std::vector<Case> cases = {
      {"int from text", [&] { return JsonUtils::GetInt(json, "text") == 42; }, {}},
      {"int from number", [&] { return JsonUtils::GetInt(json, "long") == 42; }, {}},
      {"int from fraction",
       [&] { return JsonUtils::GetInt(json, "frac") == 0; },
       {"Can't parse '4.2' as int", "Missing entry: frac"}},
      {"int out of range",
       [&] { return JsonUtils::GetOptInt(json, "big", 7) == 7; },
       {"Can't parse '5000000000' as int"}},
      {"long", [&] { return JsonUtils::GetOptLong(json, "big") == 5000000000; }, {}},
      {"nullable int of null text", [&] { return !JsonUtils::GetIntNullable(json, "nul"); }, {}},
      {"bool ignores case", [&] { return JsonUtils::GetBool(json, "t"); }, {}},
      {"bool of 1", [&] { return !JsonUtils::GetOptBool(json, "one", false); }, {"Can't parse '1' as bool"}},
      {"float", [&] { return JsonUtils::GetFloat(json, "f") == 2.5f; }, {}},
      {"missing mandatory", [&] { return JsonUtils::GetLong(json, "none") == 0; }, {"Missing entry: none"}},
      {"missing optional", [&] { return JsonUtils::GetOptLong(json, "none", 9) == 9; }, {}},
      {"date",
       [&] {
         return DateHelper::StringFromDate(JsonUtils::GetDate(json, "date")) == "2020-01-02T03:04:05.006Z";
       },
       {}},
      {"nullable date of empty text",
       [&] { return !JsonUtils::GetOptDateNullable(json, "empty", DateHelper::Epoch()); },
       {}},
      {"nullable date of missing key",
       [&] {
         // A missing key takes the default, unlike the empty text above, which gives no date.
         return JsonUtils::GetOptDateNullable(json, "none", DateHelper::Epoch()) == DateHelper::Epoch();
       },
       {}},
      {"undated text",
       [&] { return JsonUtils::GetDate(json, "one") == DateTime(); },
       {"Failed to parse date '1'"}},
      {"dictionary", [&] { return JsonUtils::GetDictionary(json, "obj") != nullptr; }, {}},
      {"dictionary of a list",
       [&] { return JsonUtils::GetDictionary(json, "list") == nullptr; },
       {"Can't cast [1] to Dictionary<string, object>", "Missing entry: list"}},
      {"array", [&] { return JsonUtils::GetOptArray(json, "list") != nullptr; }, {}},
      {"enum by name", [&] { return JsonUtils::GetEnum<Weather>(json, "sky") == Weather::Storm; }, {}},
      {"enum by number", [&] { return JsonUtils::GetEnum<Weather>(json, "one") == Weather::Clear; }, {}},
      {"enum of a missing key", [&] { return JsonUtils::GetEnum<Weather>(json, "none") == Weather{}; }, {}},
      {"enum of another text",
       [&] { return JsonUtils::GetOptEnum(json, "t", Weather::Clear) == Weather::Clear; },
       {"Can't parse TRUE as Weather"}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_TRUE(c.check()) << c.name;
    EXPECT_EQ(log.lines, c.logged) << c.name;
  }
  // Unlike the getters above, a bad identifier throws instead of falling back to a default.
  EXPECT_THROW(JsonUtils::GetOptUid(json, "text"), XelException);
  // None, empty text and null in any letter case count as null; nulls is longer and does not.
  for (auto [text, expected] : std::vector<std::pair<std::optional<std::string>, bool>>{
           {std::nullopt, false}, {"", false}, {"NuLL", false}, {"nulls", true}, {"x", true}}) {
    EXPECT_EQ(JsonUtils::StringIsNotNull(text), expected) << text.value_or("(none)");
  }
}

}  // namespace
}  // namespace ostrel
