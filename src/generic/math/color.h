// Colours with four channels in [0, 1], and their hexadecimal text as config cells write them.
#pragma once

#include <string>
#include <string_view>

namespace orvik::generic {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  bool operator==(const Color&) const = default;
};

namespace color_utils {

// "RRGGBBAA" in upper-case digits, no prefix: opaque red is "FF0000FF".
std::string ColorToHex(const Color& color);
// "RRGGBB" or "RRGGBBAA", either case, blanks tolerated inside a pair; alpha is 1 when the text
// is shorter or its alpha pair is not hexadecimal. Throws FormatError for a text shorter than six
// characters or a colour pair that is not hexadecimal (a "#" prefix included).
Color HexToColor(std::string_view hex);

}  // namespace color_utils
}  // namespace orvik::generic
