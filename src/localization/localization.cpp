/*
 * Loads one language's texts from a scrambled file and answers lookups from them. Init stores the
 * folder and key, then tries languages in turn through SwitchLanguage, which loads a file,
 * replaces the table, saves the choice and tells the listeners. Lookups read the table alone and
 * treat a missing text as empty. The version counter rises on Init, on a successful switch and on
 * Clear, so a caller that keeps texts can compare it to learn that they are out of date.
 */
#include "localization/localization.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/language/language_utils.h"
#include "engine/text/invariant_case.h"
#include "localization/locale_provider.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/system/log.h"

namespace orvik::localization {

Localization::Localization(platform::Preferences& preferences, std::string systemLanguage)
    : _preferences(preferences), _systemLanguage(std::move(systemLanguage)) {}

Localization& Localization::Shared() {
  static Localization table(platform::Preferences::Shared(),
                            LocaleProvider::Shared().GetLocalizationLanguage());
  return table;
}

bool Localization::Init(std::optional<std::string> overrideLanguage,
                        std::optional<std::filesystem::path> path, std::optional<std::string> systemLanguage,
                        std::optional<std::vector<std::uint8_t>> key, bool silent) {
  if (!silent) {
    platform::LogInfo("Localization: System language is '" + _systemLanguage + "' + ('" +
                      systemLanguage.value_or("") + "')");
  }
  // The folder, the key and the initialized flag must be set before the first SwitchLanguage,
  // which refuses to run without the flag and loads with the other two. The flag stays set even
  // when no language loads.
  if (key) _key = std::move(*key);
  if (path) {
    std::string folder = path->string();
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    _loadPath = folder;
  }
  _initialized = true;
  ++_version;

  std::string override = overrideLanguage.value_or("");
  // The saved language is tried only when the override is blank. An override that fails goes
  // straight on to the system language.
  if (engine::IsBlankText(override)) {
    std::string saved = CurrentLanguage();
    if (!engine::IsBlankText(saved) && SwitchLanguage(saved)) return true;
  } else if (SwitchLanguage(override)) {
    if (!silent) platform::LogInfo("Specified override language is '" + override);
    return true;
  }
  // The argument wins over the language given at construction. The last resort is "english", and
  // its result is what Init returns.
  std::string system = systemLanguage.value_or("");
  if (system.empty()) system = engine::ToLowerInvariant(_systemLanguage);
  if (SwitchLanguage(system)) return true;
  if (!silent) {
    platform::LogError("Localization: Can't find localization for system language '" + system +
                       "'. Defaulting to 'english'.");
  }
  return SwitchLanguage("english");
}

// Nothing changes until the file has loaded with at least one entry, so a failed switch keeps the
// old texts, choice and version. The name is lower-cased first because it becomes part of the file
// name: "Russian" loads "localization.russian.bin".
bool Localization::SwitchLanguage(std::string_view languageName) {
  if (!CheckInitialization()) return false;
  std::string name = engine::ToLowerInvariant(languageName);
  if (!engine::LanguageUtils::IsKnownLanguage(name)) {
    platform::LogError("Localization: No localization present for language '" + name + "'.");
    return false;
  }
  std::optional<TextTable> loaded = LoadLanguage(_loadPath / FileNameOf(name), _key);
  if (!loaded || loaded->empty()) return false;
  _table = std::move(*loaded);
  SetCurrentLanguage(name);
  platform::LogInfo("Localization: Switched language to: '" + name + "'");
  // The version rises before the dispatch, so listeners already see the new number, table and
  // language.
  ++_version;
  OnLanguageUpdated.Dispatch(CurrentLanguage());
  return true;
}

std::optional<TextTable> Localization::LoadLanguage(const std::filesystem::path& path,
                                                    std::span<const std::uint8_t> key) {
  platform::LogInfo("Load language: " + path.string());
  std::error_code error;
  // The overload with an error code reports a file system failure as "does not exist" instead of
  // throwing.
  if (!std::filesystem::exists(path, error)) {
    platform::LogError("No language: " + path.string());
    return std::nullopt;
  }
  platform::Outcome<platform::Bytes> bytes = platform::ReadWholeFile(path, 64u << 20);
  if (!bytes) {
    platform::LogError("No language: " + bytes.ErrorText());
    return std::nullopt;
  }
  platform::LogInfo("Load language: " + std::to_string(bytes->size()) + " bytes");
  LanguageFileResult result = ParseLanguageFile(std::move(*bytes), key);
  // A file that can't be read is kept, but one that can't be parsed is deleted, whatever the
  // cause, so the key must be the one the file was written with.
  if (!result.table) {
    platform::LogError("Wrong language data: " + result.error + ", loaded " +
                       std::to_string(result.entriesRead));
    // The next content check downloads it again.
    std::filesystem::remove(path, error);
    return std::nullopt;
  }
  // The table is a member of a local, which a plain return would copy, so it is moved explicitly.
  return std::move(result.table);
}

// The reference points into the table or to a static empty string. Copy the text if it must
// outlive the next SwitchLanguage or Clear.
const std::string& Localization::Get(std::string_view key) const {
  static const std::string kEmpty;
  if (key.empty()) return kEmpty;
  auto found = _table.find(std::string(key));
  return found == _table.end() ? kEmpty : found->second;
}

// A key stored with an empty text also gives the key back here, whereas GetOrDefault returns that
// empty text and uses the default only for an absent key.
std::string Localization::GetOrKey(std::string_view key) const {
  const std::string& text = Get(key);
  return text.empty() ? std::string(key) : text;
}

std::string Localization::GetOrDefault(std::string_view key,
                                       std::optional<std::string_view> defaultValue) const {
  if (!defaultValue) return Get(key);
  if (!key.empty()) {
    if (auto found = _table.find(std::string(key)); found != _table.end()) return found->second;
  }
  return std::string(*defaultValue);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& parameters) const {
  const std::string& text = Get(key);
  fmt::dynamic_format_arg_store<fmt::format_context> arguments;
  // All arguments are strings, so "{0}" works but a numeric form such as "{0:d}" throws and ends
  // in the unformatted text, as does a placeholder without a parameter.
  for (const std::string& parameter : parameters) arguments.push_back(parameter);
  try {
    return fmt::vformat(text, arguments);
  } catch (const fmt::format_error& error) {
    platform::LogError("[Localization] Can't format '" + std::string(key) + "': " + error.what());
    return text;
  }
}

// A missing key adds nothing but keeps its separator: texts "a" and "b" around a missing one,
// joined with ", ", give "a, , b".
std::string Localization::Join(const std::vector<std::string>& keys, std::string_view separator) const {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) out += separator;
    out += Get(keys[i]);
  }
  return out;
}

bool Localization::CheckInitialization() const {
  if (!_initialized)
    platform::LogError("Localization hasn't been initialized yet! Please ruin Localization.Init()!");
  return _initialized;
}

bool Localization::HasKey(std::string_view key) const {
  if (!CheckInitialization()) return false;
  return _table.contains(std::string(key));
}

std::vector<std::string> Localization::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_table.size());
  for (const auto& [key, text] : _table) keys.push_back(key);
  return keys;
}

std::optional<std::string> Localization::GetLangCode(std::optional<std::string_view> language) const {
  std::string name = language ? std::string(*language) : CurrentLanguage();
  const std::string* code = engine::LanguageUtils::LocalesToLangs().Find(name);
  if (!code) return std::nullopt;
  return *code;
}

std::string Localization::CurrentLanguage() const {
  // An empty saved value is cached too, so the preference is read once until Clear drops the
  // cache.
  if (!_currentLanguage) _currentLanguage = _preferences.GetString(LocalizationLanguageKey, "");
  return *_currentLanguage;
}

void Localization::SetCurrentLanguage(std::string language) {
  // The comparison avoids rewriting the preference with the value it already holds, and must come
  // before the cache is overwritten.
  if (language != CurrentLanguage()) _preferences.SetString(LocalizationLanguageKey, language);
  _currentLanguage = std::move(language);
}

// The folder, the key and the saved preference survive, so a later Init may omit the first two.
// Listeners are not told.
void Localization::Clear() {
  _currentLanguage.reset();
  _table.clear();
  _initialized = false;
  ++_version;
}

}  // namespace orvik::localization
