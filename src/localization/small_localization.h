#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvik::engine {
class PlayerPrefsWithCache;
}

namespace orvik::localization {

// Finds a built-in text asset by path; none when there is none.
using TextAssetSource = std::function<std::optional<std::string>(std::string_view path)>;
// The scenes' asset storages, then the packaged resources of the application.
TextAssetSource PackagedTextSource();

// The small built-in table of the texts needed before the language files exist: loader, update and
// ban popups, the onboarding dialogue.
class SmallLocalization {
 public:
  static constexpr std::string_view PathRes = "Configs/Localization/small_localization";
  static constexpr std::string_view SaveKey = "SMALL_LOCALIZATION_LANGUAGE";
  static constexpr std::string_view Default = "english";

  SmallLocalization(TextAssetSource source, engine::PlayerPrefsWithCache& preferences,
                    std::string deviceLanguage);
  static SmallLocalization& Shared();

  // The text, or the key itself when the table lacks it; loads first when needed.
  std::string Get(std::string_view key);
  bool Contains(std::string_view key);
  void Load();
  // CSV unless the file name ends with "json"; false leaves the texts as they were.
  bool Load(std::string_view language, std::optional<std::string_view> fileName);
  std::string GetLanguage() const;
  bool IsLoaded() const { return _loaded; }

  // The table parsers, for one language.
  static std::optional<std::unordered_map<std::string, std::string>> ParseCsv(std::string_view text,
                                                                              std::string_view language);
  static std::optional<std::unordered_map<std::string, std::string>> ParseJson(std::string_view text,
                                                                               std::string_view language);

 private:
  TextAssetSource _source;
  engine::PlayerPrefsWithCache& _preferences;
  std::string _deviceLanguage;
  std::unordered_map<std::string, std::string> _data;
  bool _loaded = false;
};

// The nicknames that players may not take.
class NicksConfig {
 public:
  static constexpr std::string_view Path = "disabled_nicks";

  explicit NicksConfig(TextAssetSource source) : _source(std::move(source)) {}
  static NicksConfig& Shared();

  // Read on first need; a missing or malformed list is tried again next time.
  const std::vector<std::string>& GetDisabledNicks();
  bool IsNickDisabled(std::string_view nick);

 private:
  TextAssetSource _source;
  std::vector<std::string> _disabledNicks;
};

}  // namespace orvik::localization
