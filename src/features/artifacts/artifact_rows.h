// The rows of the artifacts screen: headers, one row an owned artifact, the reset row, and the
// upgrade step the player chose, kept between sessions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "model/artifacts/artifact_info.h"

namespace orvik::config {
class IArtifactsConfig;
}

namespace orvik::model {
class IArtifactsProfile;
}

namespace orvik::platform {
class Preferences;
}

namespace orvik::features::artifacts {

ORVIK_ENUM(ArtifactBankItemType, std::int32_t, Unknown = 0, Artifact = 1, NormalHeader = 2,
           ResetButtonItem = 3, HiddenHeader = 4, Separator = 5)

// The fixed height of a row of that kind, in layout units; 0 for Unknown.
float RowHeight(ArtifactBankItemType type);

struct ArtifactUIItemData {
  ArtifactBankItemType BankItemType = ArtifactBankItemType::Unknown;
  // Artifact rows only.
  std::optional<model::ArtifactInfo> Info;
  std::int64_t Price = 0;
  bool CanBeUpgraded = false;

  std::int32_t ArtifactId() const { return Info ? Info->ID : 0; }
};

// Owned artifacts by ascending id: the normal ones under their header with the reset row after them,
// a separator, then the hidden ones under theirs. No artifacts give no rows.
std::vector<ArtifactUIItemData> BuildArtifactRows(const model::IArtifactsProfile& profile,
                                                  const model::IArtifactsHelper& helper);

// Whether some artifact that is sold is not yet among the rows.
bool SomethingToBuy(const config::IArtifactsConfig& config, const std::vector<ArtifactUIItemData>& rows);

// The level shown on a row: "current/max", or the current level alone for an unbounded maximum.
std::string LevelText(std::int32_t current, std::int32_t max);

inline constexpr std::string_view kFilterPreference = "ARTIFACTS_UI_FILTER";
// The stored upgrade step; nothing stored, or a stored 0 or 1, reads as one level.
model::ArtifactCostStep ReadFilter(const platform::Preferences& preferences);
void WriteFilter(platform::Preferences& preferences, model::ArtifactCostStep step);

}  // namespace orvik::features::artifacts
