#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "generic/collections/ordered_map.h"

namespace orvik::engine {

// The game's languages: their names, the titles shown for them, their locale codes, and which of them
// have language files.
class LanguageUtils {
 public:
  static constexpr std::string_view English = "english";
  static constexpr std::string_view Russian = "russian";
  static constexpr std::string_view French = "french";
  static constexpr std::string_view Deutsch = "german";
  static constexpr std::string_view Japanese = "japanese";
  static constexpr std::string_view Chinese = "chinese";
  static constexpr std::string_view Korean = "korean";
  static constexpr std::string_view Spanish = "spanish";
  static constexpr std::string_view Italian = "italian";
  static constexpr std::string_view Finnish = "finnish";
  static constexpr std::string_view Portuguese = "portuguese";
  static constexpr std::string_view Swedish = "swedish";
  static constexpr std::string_view Polish = "polish";
  static constexpr std::string_view Brazil = "brazil";

  // Language name to its name in that language.
  static const generic::OrderedMap<std::string, std::string>& LocalizedLanguageTitles();
  // Language name to locale code.
  static const generic::OrderedMap<std::string, std::string>& LocalesToLangs();
  // The languages that have language files, in the order the settings list them.
  static std::span<const std::string_view> KnownLanguages();
  static bool IsKnownLanguage(std::string_view language);

  // The title of a language name in any letter case; empty when it is not listed.
  static std::string GetLanguageTitle(std::string_view language);
};

}  // namespace orvik::engine
