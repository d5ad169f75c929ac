/*
 * Turns the locale text the system gives into three matching values: a locale such as "ru_RU", a
 * game language such as "Russian" and a culture such as "ru-RU" for formatting. The constructor
 * does the work through the static helpers, and the getters hand out what it stored. The language
 * lookup reads the underscore form of the locale and the culture checks read the hyphen form, so
 * each conversion has to come before its lookup.
 */
#include "localization/locale_provider.h"

#include <cstdlib>

#include "engine/text/invariant_case.h"
#include "localization/cultures.h"

namespace orvik::localization {
namespace {

// The system's value without its encoding or modifier ("ru_RU.UTF-8@euro" gives "ru_RU").
std::string StripEncoding(std::string_view value) {
  std::size_t cut = value.find_first_of(".@");
  return std::string(value.substr(0, cut));
}

}  // namespace

// With "ru_RU.UTF-8", raw is "ru_RU" and, if the culture is known, the members become "ru_RU",
// "Russian" and "ru-RU".
LocaleProvider::LocaleProvider(std::string_view systemLocale, std::string_view systemLanguage) {
  std::string raw = StripEncoding(engine::TrimText(systemLocale));
  std::optional<std::string> culture = GetCultureLocale(systemLocale);
  if (raw.empty() || raw == "C" || raw == "POSIX") {
    // No locale of the process: the system's language may still name a culture.
    culture = GetApplicationLocale(systemLanguage);
    if (!culture) {
      Defaults defaults = FallbackToDefault();
      _locale = defaults.locale;
      _language = defaults.language;
      _culture = defaults.culture;
      return;
    }
    // From here the locale is built from the culture name, so a system language that resolves to
    // "de" gives the locale "de" and the language "German".
    raw = *culture;
  }
  _locale = ProcessLocaleString(raw, true);
  // A locale that names no culture (a script or a modifier in it) keeps its text but formats as "en".
  _culture = NormalizeCulture(culture);
  _language = NormalizeLanguageFromLocale(_locale);
}

std::optional<std::string> LocaleProvider::GetCultureLocale(std::string_view systemLocale) {
  std::string raw = StripEncoding(engine::TrimText(systemLocale));
  if (raw.empty() || raw == "C" || raw == "POSIX") return std::nullopt;
  std::string name = ProcessLocaleString(ProcessLocaleString(raw, true), false);
  if (!cultures::IsKnown(name)) return std::nullopt;
  return name;
}

std::optional<std::string> LocaleProvider::GetApplicationLocale(std::string_view systemLanguage) {
  std::string language = engine::ToLowerInvariant(engine::TrimText(systemLanguage));
  if (language.empty() || language == "unknown") return std::nullopt;
  return cultures::ByEnglishName(language);
}

// Both the culture and its specific form must pass CheckWrongCulture, yet the name returned is the
// one given, not the specific one.
std::string LocaleProvider::NormalizeCulture(const std::optional<std::string>& culture) {
  if (!culture || CheckWrongCulture(*culture)) return "en";
  std::optional<std::string> specific = cultures::Specific(*culture);
  if (!specific || CheckWrongCulture(*specific)) return "en";
  return *culture;
}

LocaleProvider::Defaults LocaleProvider::FallbackToDefault() {
  return {std::string(DefaultLocale), std::string(DefaultLanguage), "en"};
}

LocaleProvider& LocaleProvider::Shared() {
  // The first variable that is set and not empty wins, so LC_ALL set to "C" hides a LANG of
  // "ru_RU". No system language is passed here, so such a process gets the defaults.
  static LocaleProvider provider([] {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* value = std::getenv(variable); value && *value) return std::string(value);
    }
    return std::string();
  }());
  return provider;
}

std::string LocaleProvider::GetLocalizationLanguage() const {
  return _language.value_or(std::string(DefaultLanguage));
}

std::optional<std::string> LocaleProvider::NormalizeLanguageFromLocale(std::string_view locale) {
  if (locale.size() < 2) return std::nullopt;
  std::string prefix = engine::ToLowerInvariant(locale.substr(0, 2));
  static constexpr std::pair<std::string_view, std::string_view> kTable[] = {
      {"en", "English"}, {"ru", "Russian"}, {"fr", "French"}, {"de", "German"},   {"es", "Spanish"},
      {"it", "Italian"}, {"ko", "Korean"},  {"pl", "Polish"}, {"ja", "Japanese"},
  };
  for (const auto& [code, language] : kTable) {
    if (prefix == code) return std::string(language);
  }
  // Portuguese counts only with its region: "pt_BR" gives "Brazil", while "pt_PT" gives none and
  // ends as "English" in GetLocalizationLanguage. The comparison needs the underscore form.
  if (prefix == "pt" && engine::ToLowerInvariant(locale) == "pt_br") return std::string("Brazil");
  return std::nullopt;
}

// `lower` picks the separator, not the letter case: true gives underscores, false gives hyphens.
// The text after the first separator is upper-cased and the part before it keeps its case, so
// "en-us" with true becomes "en_US".
std::string LocaleProvider::ProcessLocaleString(std::string_view locale, bool lower) {
  if (locale.size() <= 1) return std::string(locale);
  std::string text(locale);
  char from = lower ? '-' : '_', separator = lower ? '_' : '-';
  for (char& c : text) {
    if (c == from) c = separator;
  }
  std::size_t at = text.find(separator);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + engine::ToUpperInvariant(text.substr(at));
}

bool LocaleProvider::CheckWrongCulture(std::string_view cultureName) {
  std::string name = engine::ToLowerInvariant(cultureName);
  std::string lower = name + " " + engine::ToLowerInvariant(cultures::EnglishName(cultureName));
  // By name: Thai "th", Arabic "ar", Persian "fa" and the English names that contain the words.
  std::string language = name.substr(0, name.find('-'));
  if (language == "th" || language == "ar" || language == "fa") return true;
  // Searching the code and the English name together also catches cultures whose language code is
  // none of the three above.
  for (const char* word : {"thai", "arab", "pers"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace orvik::localization
