/*
 * Turns the packaged JSON list of quality levels into engine data, all or nothing.
 * LoadQualityLevels fetches the text and ParseQualityLevels reads it level by level through the
 * helpers above it. Each helper is handed the place it reads from and throws a LevelError naming
 * that place, which ParseQualityLevels turns into a failed Outcome.
 */
#include "app/quality/quality_levels.h"

#include <string>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "platform/assets/packaged_resources.h"

namespace orvik::app {

namespace {

constexpr const char* FilePath = "Configs/quality_levels.json";
// The order must match the slots in PerFamily, which pairs the two by index.
constexpr const char* Families[] = {"desktop", "web", "android", "ios"};

// Not derived from std::exception, so that ParseQualityLevels can tell it apart: its message
// already names the file, while other exceptions get the name put in front.
struct LevelError {
  std::string message;
};

// The result refers into the parsed document and is valid only as long as that is. A null value is
// refused, so no family silently falls back to a default.
const generic::Json& Family(const generic::Json& byFamily, const char* family, const std::string& where) {
  const generic::Json& value = byFamily[family];
  if (value.IsNull()) throw LevelError{where + ": no value for " + family};
  return value;
}

std::int32_t Int(const generic::Json& value, const std::string& where) {
  if (const std::int64_t* number = value.IfInt()) return static_cast<std::int32_t>(*number);
  throw LevelError{where + ": not a whole number"};
}

engine::TargetRateSelector Rate(const generic::Json& value, const std::string& where) {
  engine::TargetRateSelector rate;
  const std::string* type = value["type"].IfString();
  auto parsed = type ? generic::TryParseEnum<engine::TargetRateType>(*type) : std::nullopt;
  if (!parsed) throw LevelError{where + ": the rate's type is none of Unlimited, Value, Divided"};
  rate.Type = *parsed;
  // An unlimited rate has no number to read, and one given in the content is ignored. The other
  // types fail without a whole number.
  if (rate.Type != engine::TargetRateType::Unlimited) rate.Value = Int(value["value"], where + ".value");
  // Optional: when it is absent or not a boolean, the selector keeps its own default.
  if (const bool* vsync = value["vsync"].IfBool()) rate.VSync = *vsync;
  return rate;
}

template <class T, class Read>
engine::PlatformQualitySelector<T> PerFamily(const generic::Json& byFamily, const std::string& where,
                                             Read read) {
  engine::PlatformQualitySelector<T> selector;
  T* slots[] = {&selector.Desktop, &selector.Web, &selector.Android, &selector.Ios};
  // For i = 2 this reads "android" into selector.Android. A text there in the second level's
  // densities fails with "Configs/quality_levels.json: level 1.dpi.android: not a whole number",
  // as levels are counted from 0.
  for (int i = 0; i < 4; ++i)
    *slots[i] = read(Family(byFamily, Families[i], where), where + "." + Families[i]);
  return selector;
}

engine::QualityLevelData ReadLevel(const generic::Json& entry, std::size_t index) {
  std::string where = std::string(FilePath) + ": level " + std::to_string(index);
  engine::QualityLevelData level;
  const std::string* title = entry["title"].IfString();
  const std::string* name = entry["level"].IfString();
  const std::string* preset = entry["preset"].IfString();
  if (!title || !name || !preset) throw LevelError{where + ": needs a title, a level and a preset"};
  auto parsed = generic::TryParseEnum<engine::QualitySettingLevel>(*name);
  // None is a valid name of the enum and would parse, but it stands for having no level, so
  // content may not use it.
  if (!parsed || *parsed == engine::QualitySettingLevel::None)
    throw LevelError{where + ": the level is none of Low, Normal, High"};
  level.Title = *title;
  level.Level = *parsed;
  level.PlinthSettingTitle = *preset;
  level.ResolutionScalingDpi = PerFamily<std::int32_t>(entry["dpi"], where + ".dpi", Int);
  level.ScreenTargetRate = PerFamily<engine::TargetRateSelector>(entry["rate"], where + ".rate", Rate);
  return level;
}

}  // namespace

platform::Outcome<std::vector<engine::QualityLevelData>> ParseQualityLevels(std::string_view json) {
  try {
    generic::Json root = generic::ParseJson(json);
    const generic::Json& levels = root["levels"];
    if (!levels.IsArray() || levels.Size() == 0)
      return platform::Error{std::string(FilePath) + ": no list of levels"};
    std::vector<engine::QualityLevelData> read;
    // The first bad level throws out of the loop, so a partly read list is never returned.
    for (std::size_t i = 0; i < levels.Size(); ++i) read.push_back(ReadLevel(levels[i], i));
    return read;
  } catch (const LevelError& error) {
    return platform::Error{error.message};
  } catch (const std::exception& error) {
    return platform::Error{std::string(FilePath) + ": " + error.what()};
  }
}

platform::Outcome<std::vector<engine::QualityLevelData>> LoadQualityLevels() {
  auto text = platform::PackagedResources::LoadText(FilePath);
  if (!text) return platform::Error{text.ErrorText()};
  return ParseQualityLevels(*text);
}

}  // namespace orvik::app
