#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"
#include "generic/json/json.h"

namespace orvik::engine {

ORVIK_ENUM(Project, std::int32_t, None = 0, Clicker = 2)

// The build's store identifiers, links, tokens and ad unit ids, handed over by the entry point.
struct ProjectRuntimeSettings {
  std::string iosApplicationId, webApplicationLink, webDevApplicationLink;
  std::string adjustGoogleToken, adjustHuaweiToken, adjustIosToken;
  std::string appsFlyerDeveloperKey, amplitudeReleaseApiKey, amplitudeDevelopApiKey;
  std::string rewardedAdAndroidUnitId, rewardedAdIosUnitId;

  // Makes these the settings of the process.
  void Resolve() const;
  // Throws std::logic_error "[ProjectRuntimeSettings] Settings not resolved" before Resolve.
  static const ProjectRuntimeSettings& Instance();
};

namespace project_utils {
inline Project GetProject() { return Project::Clicker; }
// Formatting never depends on the machine's language: the process's locale becomes the classic one.
void SetStaticParams();
}  // namespace project_utils

// A text file read as a JSON object; none for another kind of value or broken text.
std::optional<generic::Json> TextAssetDictionary(std::string_view text);

// The system-on-chip name of the quality table: the model when known, else the hardware when known
// and not "qcom", else the board; lower case, empty when none is known.
std::string GetPossibleSoc(std::optional<std::string> soc, std::optional<std::string> hardware,
                           std::optional<std::string> board);

}  // namespace orvik::engine
