/*
 * Provides a small table of built-in texts and a list of refused nicknames, both read on first use
 * through a replaceable text source. The first lookup loads the table in the saved language or,
 * without one, the device's, then parses it as CSV or JSON and saves the language used. A load
 * that fails leaves the table as it was, and while nothing has loaded each lookup tries again. The
 * nickname list shares only the source with the table.
 */
#include "localization/small_localization.h"

#include "engine/assets/asset_storage.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/text/invariant_case.h"
#include "generic/csv/csv.h"
#include "generic/json/json.h"
#include "localization/language_file.h"
#include "localization/locale_provider.h"
#include "platform/assets/packaged_resources.h"
#include "platform/system/log.h"

namespace orvik::localization {

TextAssetSource PackagedTextSource() {
  return [](std::string_view path) -> std::optional<std::string> {
    // The scenes' asset storages first, by the last part of the path; then the packaged files.
    std::string_view last =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    // Asset storages are asked for the bare name, so "Configs/Localization/small_localization" is
    // looked up there as "small_localization", while the packaged files get the full path.
    if (engine::StoredAssetPtr stored = engine::AssetStorage::GetAsset(last, platform::AssetKind::Text))
      return std::string(stored->Data->Text());
    platform::Outcome<std::string> text = platform::PackagedResources::LoadText(path);
    if (!text) return std::nullopt;
    return std::move(*text);
  };
}

SmallLocalization::SmallLocalization(TextAssetSource source, engine::PlayerPrefsWithCache& preferences,
                                     std::string deviceLanguage)
    : _source(std::move(source)), _preferences(preferences), _deviceLanguage(std::move(deviceLanguage)) {}

SmallLocalization& SmallLocalization::Shared() {
  static SmallLocalization table(PackagedTextSource(), engine::PlayerPrefsWithCache::Shared(),
                                 LocaleProvider::Shared().GetSmallLocalizationLanguage());
  return table;
}

// Not const, because it may load. After a failed load the table is still empty and the key itself
// comes back.
std::string SmallLocalization::Get(std::string_view key) {
  if (!_loaded) Load();
  auto found = _data.find(std::string(key));
  return found == _data.end() ? std::string(key) : found->second;
}

bool SmallLocalization::Contains(std::string_view key) {
  if (!_loaded) Load();
  return _data.contains(std::string(key));
}

void SmallLocalization::Load() {
  if (!_loaded) Load(GetLanguage(), std::nullopt);
}

std::string SmallLocalization::GetLanguage() const {
  std::string saved = _preferences.GetString(SaveKey, "");
  return engine::IsBlankText(saved) ? _deviceLanguage : saved;
}

// Unlike the overload without arguments, this one reads the file again even when texts are loaded,
// which is how the language is changed.
bool SmallLocalization::Load(std::string_view language, std::optional<std::string_view> fileName) {
  std::string_view file = fileName.value_or(PathRes);
  std::optional<std::string> text = _source ? _source(file) : std::nullopt;
  if (!text) {
    platform::LogError("Text Asset didn't load properly! " + std::string(file));
    return false;
  }
  std::string chosen = language.empty() ? std::string(Default) : std::string(language);
  auto parsed = file.ends_with("json") ? ParseJson(*text, chosen) : ParseCsv(*text, chosen);
  if (!parsed) return false;
  _data = std::move(*parsed);
  _loaded = true;
  // The name saved is the one requested, even if the parser fell back to another language. From
  // now on GetLanguage prefers it to the device's language.
  _preferences.SetString(SaveKey, chosen);
  return true;
}

std::optional<std::unordered_map<std::string, std::string>> SmallLocalization::ParseCsv(
    std::string_view text, std::string_view language) {
  generic::CsvTable table = generic::CsvUtils::LoadTextTable(text);
  // Row 0 holds the language names and column 0 the keys, so a usable table needs at least two of
  // each.
  if (table.size() < 2 || table[0].size() < 2) return std::nullopt;
  auto columnOf = [&](std::string_view name) -> std::optional<std::size_t> {
    std::string lower = engine::ToLowerInvariant(name);
    // The search starts at 1 to skip the key column and ignores case: with the header
    // "key,English,Russian", "russian" gives column 2.
    for (std::size_t i = 1; i < table[0].size(); ++i) {
      if (engine::ToLowerInvariant(table[0][i]) == lower) return i;
    }
    return std::nullopt;
  };
  std::optional<std::size_t> column = columnOf(language);
  if (!column) column = columnOf(Default);
  if (!column) return std::nullopt;
  std::unordered_map<std::string, std::string> data;
  for (std::size_t row = 1; row < table.size(); ++row) {
    const generic::CsvRow& cells = table[row];
    // The first row with a given key wins, and rows without a key are skipped.
    if (cells.empty() || cells[0].empty() || data.contains(cells[0])) continue;
    // A row shorter than the header has no text in the missing columns.
    data.emplace(cells[0], *column < cells.size() ? UnescapeLineFeeds(cells[*column]) : std::string());
  }
  return data;
}

std::optional<std::unordered_map<std::string, std::string>> SmallLocalization::ParseJson(
    std::string_view text, std::string_view language) {
  generic::Json root;
  try {
    root = generic::ParseJson(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const generic::Json::Object* members = root.IfObject();
  if (!members || members->empty()) return std::nullopt;
  // Starting choice for when no candidate below matches: the member "en", else the first one. The
  // pointer refers into root, which must stay alive and unchanged until the texts are copied.
  const generic::Json* chosen = root.Find("en") ? root.Find("en") : &members->At(0).second;
  if (!engine::IsBlankText(language)) {
    std::string name(language);
    // Full names go before two-letter ones: "Russian" tries "Russian", "russian", "RUSSIAN", then
    // "Ru", "ru", "RU", so a file keyed by "ru" is still found.
    std::vector<std::string> candidates = {name, engine::ToLowerInvariant(name),
                                           engine::ToUpperInvariant(name)};
    if (name.size() >= 2) {
      std::string two = name.substr(0, 2);
      candidates.insert(candidates.end(),
                        {two, engine::ToLowerInvariant(two), engine::ToUpperInvariant(two)});
    }
    for (const std::string& candidate : candidates) {
      if (const generic::Json* found = root.Find(candidate)) {
        chosen = found;
        break;
      }
    }
  }
  std::unordered_map<std::string, std::string> data;
  const generic::Json::Object* pairs = chosen->IfObject();
  // A language whose value is not an object gives an empty table, which Load accepts as a success.
  if (!pairs) return data;
  for (const auto& [key, value] : *pairs) {
    // Values that are not strings are kept as their JSON text, so the number 5 becomes "5". Line
    // feeds need no unescaping here, as JSON has its own escape for them.
    data.emplace(key, value.IsString() ? value.AsString() : generic::WriteJson(value));
  }
  return data;
}

NicksConfig& NicksConfig::Shared() {
  static NicksConfig config(PackagedTextSource());
  return config;
}

const std::vector<std::string>& NicksConfig::GetDisabledNicks() {
  // An empty list doubles as the mark for "not read yet", so a file holding an empty list is read
  // again on each call.
  if (!_disabledNicks.empty() || !_source) return _disabledNicks;
  std::optional<std::string> text = _source(std::string(Path));
  // Both paths end in the same name, so the second attempt can differ only in the packaged files.
  if (!text) text = _source("Config/" + std::string(Path));
  if (!text) return _disabledNicks;
  try {
    generic::Json list = generic::ParseJson(*text);
    if (const generic::Json::Array* items = list.IfArray()) {
      for (const generic::Json& item : *items) {
        _disabledNicks.push_back(
            engine::ToLowerInvariant(item.IsString() ? item.AsString() : generic::WriteJson(item)));
      }
    }
  } catch (const std::exception&) {
  }
  return _disabledNicks;
}

// Matches the whole nickname, ignoring case and outer spaces: with "admin" in the list, " Admin "
// is refused but "admin1" is not.
bool NicksConfig::IsNickDisabled(std::string_view nick) {
  std::string wanted = engine::ToLowerInvariant(engine::TrimText(nick));
  for (const std::string& disabled : GetDisabledNicks()) {
    if (disabled == wanted) return true;
  }
  return false;
}

}  // namespace orvik::localization
