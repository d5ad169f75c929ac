/*
 * Turns the profile's owned artifacts into the flat list of rows the screen draws, and keeps the
 * small rules for row heights, level captions and the stored upgrade step. Rows leave
 * BuildArtifactRows without a price; the mediator fills Price and CanBeUpgraded afterwards.
 * SomethingToBuy is given those same rows, so it judges ownership by what is listed and not by the
 * profile.
 */
#include "features/artifacts/artifact_rows.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/artifacts/artifacts_config.h"
#include "model/artifacts/artifacts_profile.h"
#include "platform/storage/preferences.h"

namespace orvik::features::artifacts {

float RowHeight(ArtifactBankItemType type) {
  switch (type) {
    case ArtifactBankItemType::Artifact:
      return 275;
    case ArtifactBankItemType::NormalHeader:
    case ArtifactBankItemType::HiddenHeader:
      return 75;
    case ArtifactBankItemType::ResetButtonItem:
      return 100;
    case ArtifactBankItemType::Separator:
      return 40;
    default:
      return 0;
  }
}

// Owned ids 7, 3 and 5 with 5 hidden give NormalHeader, 3, 7, ResetButtonItem, Separator,
// HiddenHeader, 5. With hidden artifacts alone there is neither a reset row nor a separator.
std::vector<ArtifactUIItemData> BuildArtifactRows(const model::IArtifactsProfile& profile,
                                                  const model::IArtifactsHelper& helper) {
  std::vector<std::int32_t> ids;
  for (const auto& owned : profile.Artifacts()) ids.push_back(owned.ID);
  std::ranges::sort(ids);
  std::vector<ArtifactUIItemData> normal;
  std::vector<ArtifactUIItemData> hidden;
  for (std::int32_t id : ids) {
    ArtifactUIItemData row{ArtifactBankItemType::Artifact, helper.GetArtifactInfo(id)};
    (row.Info->IsHidden ? hidden : normal).push_back(std::move(row));
  }
  std::vector<ArtifactUIItemData> rows;
  if (!normal.empty()) {
    rows.push_back({ArtifactBankItemType::NormalHeader});
    rows.insert(rows.end(), normal.begin(), normal.end());
    rows.push_back({ArtifactBankItemType::ResetButtonItem});
  }
  if (!normal.empty() && !hidden.empty()) rows.push_back({ArtifactBankItemType::Separator});
  if (!hidden.empty()) {
    rows.push_back({ArtifactBankItemType::HiddenHeader});
    rows.insert(rows.end(), hidden.begin(), hidden.end());
  }
  return rows;
}

bool SomethingToBuy(const config::IArtifactsConfig& config, const std::vector<ArtifactUIItemData>& rows) {
  for (const auto& entry : config.GetAllArtifacts()) {
    // A hidden artifact that is not owned must not keep the purchase button on the screen.
    if (!entry || entry->IsHidden) continue;
    bool shown = std::ranges::any_of(rows, [&entry](const ArtifactUIItemData& row) {
      return row.BankItemType == ArtifactBankItemType::Artifact && row.ArtifactId() == entry->ID;
    });
    if (!shown) return true;
  }
  return false;
}

std::string LevelText(std::int32_t current, std::int32_t max) {
  // Level 25 of 100 reads "25/100"; a maximum of 0 or of 10000000 leaves "25".
  if (max > 9999999 || max < 1) return fmt::format("{}", current);
  return fmt::format("{}/{}", current, max);
}

model::ArtifactCostStep ReadFilter(const platform::Preferences& preferences) {
  std::int32_t stored =
      preferences.GetInt(kFilterPreference, static_cast<std::int32_t>(model::ArtifactCostStep::One));
  if (stored == 0 || stored == 1) return model::ArtifactCostStep::One;
  return static_cast<model::ArtifactCostStep>(stored);
}

// The enum's number is what gets saved, so renumbering ArtifactCostStep would change the meaning
// of choices already stored.
void WriteFilter(platform::Preferences& preferences, model::ArtifactCostStep step) {
  preferences.SetInt(kFilterPreference, static_cast<std::int32_t>(step));
}

}  // namespace orvik::features::artifacts
