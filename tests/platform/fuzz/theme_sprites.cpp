// Reads arbitrary text as the theme's sprite file: it is drawn or refused with an error naming it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/canvas/theme_sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik::platform;
  auto sprites = ParseThemeSprites(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed.xml");
  if (!sprites.Ok() && sprites.ErrorText().find("fuzzed.xml") == std::string::npos) std::abort();
  if (sprites.Ok() && !sprites.Value().atlas) std::abort();
  return 0;
}
