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

  // A provider over a locale as the system gives it ("ru_RU.UTF-8", "en-US"); empty for the defaults.
  explicit LocaleProvider(std::string_view systemLocale);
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

  static std::optional<std::string> NormalizeLanguageFromLocale(std::string_view locale);
  static std::string ProcessLocaleString(std::string_view locale, bool lower);
  // Thai, Arabic and Persian cultures are not used for formatting.
  static bool CheckWrongCulture(std::string_view cultureName);

 private:
  std::string _locale;
  std::optional<std::string> _language;
  std::string _culture;
};

}  // namespace orvik::localization
