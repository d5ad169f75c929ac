// Reads arbitrary bytes as JSON: nothing may crash, and written text reads back to the same text.
// Objects also go through the typed reads and a record, which must fail only with JsonError.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "generic/json/json.h"
#include "generic/json/reads.h"
#include "generic/numbers/quad.h"
#include "generic/records/fields.h"

namespace {

struct Sample {
  std::int32_t id = 0;
  std::string name;
  std::vector<double> values;
  orvik::generic::Quad amount;

  ORVIK_FIELDS(Sample, {"id", &Sample::id, Required}, {"name", &Sample::name}, {"values", &Sample::values},
               {"amount", &Sample::amount})
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvik::generic;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Json value;
  try {
    value = ParseJson(text, {.maxDepth = 64, .lowerCaseKeys = size % 3 == 0});
  } catch (const JsonError&) {
    return 0;
  }
  for (bool escape : {true, false}) {
    // Malformed UTF-8 is written as U+FFFD and non-finite doubles as null, so the text is stable only
    // from the first writing on.
    std::string first = WriteJson(value, {.escapeUnicode = escape});
    std::string second = WriteJson(ParseJson(first, {.maxDepth = 64}), {.escapeUnicode = escape});
    std::string third = WriteJson(ParseJson(second, {.maxDepth = 64}), {.escapeUnicode = escape});
    if (second != third) std::abort();
  }
  if (value.IsObject()) {
    try {
      (void)ReadStrict<std::int32_t>(value, "id");
    } catch (const JsonError&) {
    }
    (void)ReadOrZero(value, "id", 1);
    (void)ReadOr(value, "name", "none");
    try {
      (void)ReadOr(value, "id", std::int64_t{0});
      (void)ReadRecord<Sample>(value);
    } catch (const JsonError&) {
    }
  }
  return 0;
}
