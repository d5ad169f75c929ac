// What the artifacts screen shows of one artifact: its texts, level, whether it can be bought or
// upgraded, and the levels and price of every upgrade step; and the service that builds it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "model/formulas/artifact_price_helper.h"

#include "config/loot/loot_base.h"

namespace orvik::config {
enum class ArtifactEffectType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

// The levels one upgrade step buys and what they cost.
struct ArtifactStepCost {
  std::int32_t Levels = 0;
  std::int64_t Cost = 0;
  friend bool operator==(const ArtifactStepCost&, const ArtifactStepCost&) = default;
};

// A snapshot, built anew whenever the screen refreshes.
struct ArtifactInfo {
  std::int32_t ID = 0;
  std::string NameID;
  std::string DescriptionID;
  std::string IconID;
  std::string BackgroundID;
  config::ArtifactEffectType EffectType{};
  // 0 while the artifact is not owned.
  std::int32_t CurrentLevel = 0;
  std::int32_t MaxLevel = 0;
  bool CanBePurchased = false;
  bool CanBeUpgraded = false;
  // Hidden artifacts are never sold and never refunded.
  bool IsHidden = false;
  std::map<ArtifactCostStep, ArtifactStepCost> Costs;
  // The loot entry of the paying currency; none when the config names an unknown loot id.
  std::shared_ptr<const config::ILootBaseEntry> Currency;

  // A step that was never stored reads as no levels for nothing.
  ArtifactStepCost Cost(ArtifactCostStep step) const {
    auto found = Costs.find(step);
    return found == Costs.end() ? ArtifactStepCost{} : found->second;
  }
  // The screen lists artifacts by id, highest first.
  friend bool operator<(const ArtifactInfo& a, const ArtifactInfo& b) { return a.ID > b.ID; }
};

class IArtifactsHelper {
 public:
  virtual ~IArtifactsHelper() = default;
  virtual bool CanArtifactBeBoughtOrUpgraded(const ArtifactInfo& info, ArtifactCostStep step) const = 0;
  // Unknown ids are described by the stand-in entry.
  virtual ArtifactInfo GetArtifactInfo(std::int32_t configId) const = 0;
};

}  // namespace orvik::model
