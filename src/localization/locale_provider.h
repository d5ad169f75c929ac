#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::localization {

// The device's locale, the game language it means, and the culture that dates and numbers are
// formatted with; read once and kept for the process.
class LocaleProvider {
 public:
  static constexpr std::string_view DefaultLocale = "en";
  static constexpr std::string_view DefaultLanguage = "English";

  // What a provider falls back to when the device gives nothing usable.
  struct Defaults {
    std::string locale;
    std::string language;
    std::string culture;
  };

  // A provider over a locale as the system gives it ("ru_RU.UTF-8", "en-US"); empty for the defaults.
  // The process's culture comes first; without one, the culture of the system's language
  // (an English language name such as "German", or empty when it is unknown).
  explicit LocaleProvider(std::string_view systemLocale, std::string_view systemLanguage = {});
  // The device's provider, from the locale variables of the process.
  static LocaleProvider& Shared();

  // Language "_" REGION, such as en_US.
  const std::string& GetLocale() const { return _locale; }
  const std::string& GetLocaleExceptEn() const { return _locale; }
  // The game language of the locale ("Russian"), "English" when it has none.
  std::string GetLocalizationLanguage() const;
  std::string GetSmallLocalizationLanguage() const { return GetLocalizationLanguage(); }
  // The culture's name ("ru-RU"); "en" for cultures never used for formatting.
  const std::string& GetLanguageCulture() const { return _culture; }

  // The culture named by the process's locale ("ru-RU"); none when it names none.
  static std::optional<std::string> GetCultureLocale(std::string_view systemLocale);
  // The first known culture whose English name is the system's language ("German" gives "de"); none
  // when the language is unknown.
  static std::optional<std::string> GetApplicationLocale(std::string_view systemLanguage);
  // The culture to format with: "en" for none, for an unknown one and for one never used for
  // formatting, else the culture itself.
  static std::string NormalizeCulture(const std::optional<std::string>& culture);
  static Defaults FallbackToDefault();

  static std::optional<std::string> NormalizeLanguageFromLocale(std::string_view locale);
  static std::string ProcessLocaleString(std::string_view locale, bool lower);
  // Thai, Arabic and Persian cultures, by name or English name, are not used for formatting.
  static bool CheckWrongCulture(std::string_view cultureName);

 private:
  std::string _locale;
  std::optional<std::string> _language;
  std::string _culture;
};

}  // namespace orvik::localization
