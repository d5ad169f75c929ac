/*
 * Describes the running device and chooses its settings in two stages. The constructor guesses
 * them from the screen size, then Instance lets the first matching row of a semicolon-separated
 * table overwrite the settings it has columns for. If the table cannot be loaded or no row
 * matches, the guesses stay in force. The shared device and its identifier are computed on first
 * use and kept in function-local statics.
 */
#include "engine/device/device_database.h"

#include <algorithm>
#include <regex>

#include "engine/text/invariant_case.h"
#include "generic/text/parsing.h"
#include "platform/assets/packaged_resources.h"
#include "platform/storage/digest.h"
#include "platform/system/device_info.h"
#include "platform/system/log.h"
#include "platform/system/outcome.h"

namespace orvik::engine {

Device::Device(std::string modelName, int screenWidth, int screenHeight)
    : ModelName(std::move(modelName)), _screenWidth(screenWidth), _screenHeight(screenHeight) {
  AutoDetectCapabilities();
}

Device& Device::Instance() {
  // The initializer runs once, on the first call, and the language makes concurrent first callers
  // wait for it.
  static Device device = [] {
    platform::DeviceFacts facts = platform::Device::Facts();
    Device made(facts.model, facts.screen.width, facts.screen.height);
    made.TryLoadFromDeviceDatabase();
    return made;
  }();
  return device;
}

void Device::AutoDetectCapabilities() {
  OS = OperatingSystem::Android;
  Settings.qualityProfile = "Good";
  int shorter = std::min(_screenWidth, _screenHeight);
  // The shorter side decides, so rotation does not matter: 1080x2400 gives SHD, 720x1280 gives HD
  // and 320x480 gives SD.
  Settings.screenResolution = shorter >= 1080  ? ScreenResolution::SHD
                              : shorter >= 480 ? ScreenResolution::HD
                                               : ScreenResolution::SD;
  Settings.shadowsType = ShadowsType::Rendered;
  Settings.targetFPS = 60;
}

std::function<std::string()> Device::SecureAndroidId;

namespace {
std::optional<std::string>& CachedIdentifier() {
  static std::optional<std::string> identifier;
  return identifier;
}
}  // namespace

std::string Device::IdentifierFromAndroidId(std::string_view androidId) {
  std::string hex = platform::Md5Hex(platform::AsBytes(androidId));
  // Leading zeros bring a short digest up to the fixed 32 digits.
  if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
  return hex;
}

std::string Device::DeviceUniqueIdentifier() {
  std::optional<std::string>& cached = CachedIdentifier();
  if (!cached) {
    // The hook is consulted only while nothing is cached, so it must be set before the first
    // successful call to have an effect.
    cached = SecureAndroidId ? IdentifierFromAndroidId(SecureAndroidId())
                             : platform::Device::Facts().uniqueIdentifier;
  }
  return *cached;
}

std::vector<std::string> Device::SplitAndTrimLine(std::string_view line) {
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    // Empty cells are kept so that positions still line up with the header: "a;;b" gives three
    // fields and "a;" gives two.
    std::size_t end = line.find(';', start);
    fields.emplace_back(
        TrimText(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}

std::string Device::FindValue(std::string_view key, const std::vector<std::string>& keys,
                              const std::vector<std::string>& values) {
  auto found = std::find(keys.begin(), keys.end(), key);
  if (found == keys.end()) return {};
  auto index = static_cast<std::size_t>(found - keys.begin());
  // A row may be shorter than the header; its absent cells read as empty.
  return index < values.size() ? values[index] : std::string();
}

bool Device::TryLoadFromDeviceDatabase() {
  platform::Outcome<std::string> text = platform::PackagedResources::LoadText(DefaultDeviceDatabasePath);
  if (!text) return false;
  return LoadFromDatabaseText(*text);
}

namespace {

template <class E>
E EnumCell(const std::string& cell) {
  // A cell may hold the enumerator's name or its number. Anything else, an empty cell included,
  // becomes the value 0.
  if (auto named = generic::TryParseEnum<E>(cell, true)) return *named;
  if (auto number = generic::try_parse::ToInt(cell)) return static_cast<E>(*number);
  return E{};
}

}  // namespace

bool Device::LoadFromDatabaseText(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Either character ends a line, so a CR LF pair leaves an empty line in between, which the row
    // loop skips.
    std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  if (lines.empty()) return false;
  std::vector<std::string> keys = SplitAndTrimLine(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields = SplitAndTrimLine(lines[i]);
    if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) continue;
    // The cell is a regular expression, not a literal name: "ab-1.*" accepts the model "AB-123".
    std::string pattern = "^" + FindValue("ModelName", keys, fields) + "$";
    bool matches = false;
    try {
      matches = std::regex_search(ModelName, std::regex(pattern, std::regex::icase | std::regex::ECMAScript));
    } catch (const std::regex_error&) {
      // A malformed pattern costs only its own row; matches stays false and the search goes on.
      platform::LogError("[Device] Bad model pattern in the device database: " + pattern);
    }
    if (!matches) continue;
    // Columns are found by header name, so their order is free. A setting without a column keeps
    // its guessed value, while an empty cell does overwrite it.
    for (std::size_t k = 0; k < keys.size() && k < fields.size(); ++k) {
      const std::string& cell = fields[k];
      if (keys[k] == "ScreenResolution") {
        Settings.screenResolution = EnumCell<ScreenResolution>(cell);
      } else if (keys[k] == "ShadowsType") {
        Settings.shadowsType = EnumCell<ShadowsType>(cell);
      } else if (keys[k] == "QualityProfile") {
        Settings.qualityProfile = cell;
      } else if (keys[k] == "TargetFPS") {
        Settings.targetFPS = generic::try_parse::ToInt(cell).value_or(0);
      }
    }
    // The first match ends the search, so specific patterns must stand above general ones.
    return true;
  }
  return false;
}

}  // namespace orvik::engine
