#include "localization/locale_provider.h"

#include <cstdlib>

#include "engine/text/invariant_case.h"

namespace orvik::localization {
namespace {

// The system's value without its encoding or modifier ("ru_RU.UTF-8@euro" gives "ru_RU").
std::string StripEncoding(std::string_view value) {
  std::size_t cut = value.find_first_of(".@");
  return std::string(value.substr(0, cut));
}

}  // namespace

LocaleProvider::LocaleProvider(std::string_view systemLocale) {
  std::string raw = StripEncoding(engine::TrimText(systemLocale));
  if (raw.empty() || raw == "C" || raw == "POSIX") {
    _locale = DefaultLocale;
    _language = std::string(DefaultLanguage);
    _culture = "en";
    return;
  }
  _locale = ProcessLocaleString(raw, true);
  std::string culture = ProcessLocaleString(_locale, false);
  _culture = CheckWrongCulture(culture) ? "en" : culture;
  _language = NormalizeLanguageFromLocale(_locale);
}

LocaleProvider& LocaleProvider::Shared() {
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
  if (prefix == "pt" && engine::ToLowerInvariant(locale) == "pt_br") return std::string("Brazil");
  return std::nullopt;
}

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
  std::string lower = engine::ToLowerInvariant(cultureName);
  // By name: Thai "th", Arabic "ar", Persian "fa" and the English names that contain the words.
  std::string language = lower.substr(0, lower.find('-'));
  if (language == "th" || language == "ar" || language == "fa") return true;
  for (const char* word : {"thai", "arab", "pers"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace orvik::localization
