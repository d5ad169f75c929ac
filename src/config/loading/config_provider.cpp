/*
 * Reads the catalogued files of one folder into a map from path to text and answers GetConfig from
 * that map alone, so LoadLocal has to run first. Both build their keys with GetPath, which is what
 * makes a stored text findable. The name on disk may differ from the key in letter case; Locate
 * bridges that with an index of the folder that LoadLocal rebuilds before it reads any file.
 */
#include "config/loading/config_provider.h"

#include <iterator>
#include <system_error>

#include "config/tables/cell_text.h"
#include "generic/text/span_split.h"
#include "platform/storage/atomic_file.h"

namespace orvik::config {

std::string ConfigProvider::NameToPath(std::string_view configPath, ConfigType type,
                                       std::string_view filename) {
  // The type is checked but does not enter the path, so a CSV and a JSON file of the same name
  // would share one key.
  if (!generic::IsNamedEnumValue(type))
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type')");
  std::string path = (std::filesystem::path(configPath) / filename).generic_string();
  // On platforms where "\" is an ordinary character, generic_string leaves it in place, hence this
  // pass.
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string ConfigProvider::GetPath(ConfigType type, std::string_view filename) const {
  return NameToPath(_configPath, type, filename);
}

// The pointer leads into the map and is good until the next LoadLocal or Cleanup.
const std::string* ConfigProvider::GetConfig(ConfigType type, std::string_view filename, bool maybe,
                                             std::string* error) const {
  auto found = _configs.find(GetPath(type, filename));
  if (found != _configs.end()) return &found->second;
  if (error != nullptr) {
    *error =
        maybe ? std::string()
              : "Config " + std::string(filename) + " of " + generic::EnumToString(type) + " is not loaded";
  }
  return nullptr;
}

std::filesystem::path ConfigProvider::Locate(const std::string& path) const {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) return path;
  // Only the file name is compared, so "loot.csv" finds "Loot.csv" in the folder. Without a match
  // the path is returned unchanged and the read fails in the ordinary way.
  auto found = _onDisk.find(cell_text::Lower(std::filesystem::path(path).filename().string()));
  return found != _onDisk.end() ? found->second : std::filesystem::path(path);
}

std::optional<std::string> ConfigProvider::LoadStringFromFile(const std::string& path) const {
  platform::Outcome<std::string> text = platform::ReadTextFile(Locate(path), MaxFileBytes);
  if (!text) return std::nullopt;
  std::string contents = std::move(text.Value());
  // A UTF-8 byte order mark would otherwise become part of the first cell.
  if (contents.starts_with("\xEF\xBB\xBF")) contents.erase(0, 3);
  return contents;
}

std::optional<std::string> ConfigProvider::LoadStringFromFile(ConfigType type, std::string_view name) const {
  return LoadStringFromFile(GetPath(type, name));
}

std::optional<std::string> ConfigProvider::LoadStringFromResources(ConfigType type,
                                                                   std::string_view name) const {
  if (_packaged == nullptr) return std::nullopt;
  std::unique_ptr<std::istream> stream = _packaged->TryOpenFile(GetPath(type, name));
  if (!stream) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>()};
  if (cell_text::IsBlank(text)) return std::nullopt;
  return text;
}

generic::Steps ConfigProvider::LoadLocal(const ConfigNames* names, std::vector<std::string>* errors) {
  _configs.clear();
  _onDisk.clear();
  std::error_code failure;
  // A folder that cannot be opened leaves the index empty without throwing; the required files
  // then report themselves below.
  for (std::filesystem::directory_iterator entry(_configPath, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    _onDisk.emplace(cell_text::Lower(entry->path().filename().string()), entry->path());
  }
  int stored = 0;
  for (ConfigType type : {ConfigType::CSV, ConfigType::XML, ConfigType::JSON}) {
    std::optional<std::vector<std::string>> listed = names->Names(type);
    if (!listed) continue;
    for (const std::string& text : *listed) {
      for (std::string_view piece : generic::Split(text, '|')) {
        const bool optional = piece.starts_with('~');
        while (piece.starts_with('~')) piece.remove_prefix(1);
        const std::string path = GetPath(type, piece);
        std::optional<std::string> contents = LoadStringFromFile(path);
        if (!contents || contents->empty()) {
          if (!optional) {
            errors->push_back("Config is not loaded: name=" + std::string(piece) +
                              " type=" + generic::EnumToString(type) + " cpath=" + _configPath);
          }
          continue;
        }
        _configs[path] = std::move(*contents);
        // Only stored files count, so the breaks fall after the 20th, the 40th and so on.
        if (++stored % FilesPerFrame == 0) co_yield generic::NextFrame();
      }
    }
  }
}

}  // namespace orvik::config
