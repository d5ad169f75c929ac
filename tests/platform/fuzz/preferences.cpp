// Reads arbitrary text as a preferences file; what it keeps must survive writing and reading back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik::platform;
  Preferences first("unused");
  (void)first.ReadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed");
  std::string text = first.ToText();
  Preferences second("unused");
  if (!second.ReadText(text, "written")) std::abort();
  if (second.ToText() != text) std::abort();
  return 0;
}
