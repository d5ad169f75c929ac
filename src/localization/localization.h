#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "localization/language_file.h"

namespace orvik::platform {
class Preferences;
}

namespace orvik::localization {

// The game's text table: the texts of one language by upper-snake-case key, loaded from the
// language's file, with the player's choice of language remembered and announced on change.
// Main thread only.
class Localization final : public generic::Tracked {
 public:
  static constexpr std::string_view LocalizationLanguageKey = "GUI_Localization_Language";

  // A table that remembers the language in `preferences`; `systemLanguage` stands for the device's
  // language when Init is given none.
  Localization(platform::Preferences& preferences, std::string systemLanguage);
  // The game's table, over the game's preferences and the device's locale.
  static Localization& Shared();

  // Chooses the language: the override, else the saved choice, then the device's, then "english".
  // A missing argument leaves the stored folder or key as they are.
  bool Init(std::optional<std::string> overrideLanguage, std::optional<std::filesystem::path> path,
            std::optional<std::string> systemLanguage, std::optional<std::vector<std::uint8_t>> key,
            bool silent);
  bool SwitchLanguage(std::string_view languageName);
  // One language file; none when it is missing or damaged (a damaged file is deleted).
  static std::optional<TextTable> LoadLanguage(const std::filesystem::path& path,
                                               std::span<const std::uint8_t> key);
  static std::string FileNameOf(std::string_view language) {
    return "localization." + std::string(language) + ".bin";
  }

  // The text of a key; empty when absent.
  const std::string& Get(std::string_view key) const;
  std::string GetOrKey(std::string_view key) const;
  std::string GetOrDefault(std::string_view key, std::optional<std::string_view> defaultValue) const;
  // "{0}", "{1}" placeholders filled with the parameters; the text as it stands when it doesn't format.
  std::string Format(std::string_view key, const std::vector<std::string>& parameters) const;
  std::string Join(const std::vector<std::string>& keys, std::string_view separator) const;
  bool HasKey(std::string_view key) const;
  bool CheckInitialization() const;
  std::vector<std::string> Keys() const;
  // The locale code of a language name as given (not lower-cased); none for the current language.
  std::optional<std::string> GetLangCode(std::optional<std::string_view> language) const;

  std::string CurrentLanguage() const;
  void SetCurrentLanguage(std::string language);
  void Clear();

  bool IsInitialized() const { return _initialized; }
  std::int64_t InternalVersion() const { return _version; }
  const std::filesystem::path& LoadPath() const { return _loadPath; }

  // Raised after every successful switch with the new language.
  generic::Enevt<std::string> OnLanguageUpdated;

 private:
  platform::Preferences& _preferences;
  std::string _systemLanguage;
  TextTable _table;
  mutable std::optional<std::string> _currentLanguage;
  std::filesystem::path _loadPath;
  std::vector<std::uint8_t> _key;
  bool _initialized = false;
  std::int64_t _version = 0;
};

}  // namespace orvik::localization
