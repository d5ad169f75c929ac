#pragma once
// Parsers from text to the battle enumerations and flag sets, with their exact failures.

#include <string>
#include <string_view>
#include <vector>

#include "battle_engine/enums.h"

namespace orvik::battle_engine {

struct Strings {
  // An underscore before every upper-case letter after the first character, then lower case.
  static std::string ToSnakeCase(std::string_view str);
  // ASCII lower case; names are ASCII, so no locale is involved.
  static std::string ToLower(std::string_view str);
};

struct AbilityTriggers {
  static AbilityTrigger Parse(std::string_view trigger);
  static std::vector<AbilityTrigger> ParseList(std::string_view trigger);
};

struct AbilityTypes {
  static AbilityType Parse(std::string_view cardType);
  static bool TryParse(std::string_view cardType, AbilityType& res);
};

struct CardTypes {
  static CardType Parse(std::string_view cardType);
};

struct CardStatusMasks {
  static CardStatusMask Parse(std::string_view val);
  static bool TryParse(std::string_view val, CardStatusMask& mask);
};

struct Effects {
  static Effect Parse(std::string_view raceStr);
  static bool TryParse(std::string_view raceStr, Effect& res);
};

struct Klasses {
  static Klass Parse(std::string_view klassStr);
  static bool TryParse(std::string_view klassStr, Klass& res);
  static std::vector<Klass> ParseList(std::string_view str);
};

struct Races {
  static Race Parse(std::string_view raceStr);
  static bool TryParse(std::string_view raceStr, Race& res);
  static std::vector<Race> ParseList(std::string_view str);
};

struct Parse {
  // Adds the comma-separated integers of `intListStr` (white space removed) to `intList`.
  // An empty text is allowed only when `maybe` is true.
  static std::vector<int32_t>& ToIntCollection(std::vector<int32_t>& intList, std::string_view intListStr,
                                               bool maybe);
  static std::vector<int32_t> ToIntList(std::string_view intListStr, bool maybe);
};

// Parts of `text` split at any of `separators`, empty parts dropped.
std::vector<std::string_view> SplitParts(std::string_view text, std::string_view separators);

// The separators of name lists: comma, space and no-break space.
inline constexpr std::string_view kListSeparators = ",\x20\xC2\xA0";

}  // namespace orvik::battle_engine
