/*
 * Answers questions about the game's languages from two constant tables, one with titles and
 * locale codes, the other a shorter list of known names. The maps are built from the first table
 * on first use and shared from then on. Title lookup ignores letter case, while the known-language
 * test compares exactly.
 */
#include "engine/language/language_utils.h"

#include <algorithm>
#include <array>

#include "engine/text/invariant_case.h"

namespace orvik::engine {
namespace {

struct Row {
  const char* name;
  const char* title;
  const char* code;
};

// Names must be lower case, because GetLanguageTitle lower-cases its argument before looking it
// up.
constexpr Row kRows[] = {
    {"english", "English", "en"}, {"russian", "Русский", "ru"},      {"french", "Français", "fr"},
    {"german", "Deutsch", "de"},  {"japanese", "日本語", "ja"},      {"chinese", "中文", "zh"},
    {"korean", "한국어", "ko"},   {"spanish", "Español", "es"},      {"italian", "Italiano", "it"},
    {"finnish", "Suomi", "fi"},   {"portuguese", "Português", "pt"}, {"swedish", "Svenska", "sv"},
    {"polish", "Polski", "pl"},   {"brazil", "Brasil", "pt_BR"},
};

// Chinese, finnish, portuguese and swedish have a row above but are absent here, so they have a
// title and yet are not known. The array size must match the list: a spare element would be an
// empty name, and "" would then count as known.
constexpr std::array<std::string_view, 10> kKnown = {"english", "russian", "french",  "german", "japanese",
                                                     "italian", "korean",  "spanish", "polish", "brazil"};

}  // namespace

const generic::OrderedMap<std::string, std::string>& LanguageUtils::LocalizedLanguageTitles() {
  // A function-local static is initialised once, even with concurrent first calls, so the returned
  // reference stays valid.
  static const auto titles = [] {
    generic::OrderedMap<std::string, std::string> map;
    for (const Row& row : kRows) map.Set(row.name, row.title);
    return map;
  }();
  return titles;
}

const generic::OrderedMap<std::string, std::string>& LanguageUtils::LocalesToLangs() {
  static const auto codes = [] {
    generic::OrderedMap<std::string, std::string> map;
    for (const Row& row : kRows) map.Set(row.name, row.code);
    return map;
  }();
  return codes;
}

std::span<const std::string_view> LanguageUtils::KnownLanguages() { return kKnown; }

bool LanguageUtils::IsKnownLanguage(std::string_view language) {
  return std::find(kKnown.begin(), kKnown.end(), language) != kKnown.end();
}

std::string LanguageUtils::GetLanguageTitle(std::string_view language) {
  const std::string* title = LocalizedLanguageTitles().Find(ToLowerInvariant(language));
  return title ? *title : std::string();
}

}  // namespace orvik::engine
