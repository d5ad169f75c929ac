// Builds what the artifacts screen shows of an artifact, with the price of every upgrade step, and
// tells whether the player can pay for a step.
#pragma once

#include "framework/container/dependent.h"
#include "model/artifacts/artifact_info.h"

namespace orvik::config {
class IArtifactsConfig;
class ILootConfig;
}  // namespace orvik::config

namespace orvik::model {
class IArtifactsProfile;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::core {

class ArtifactsHelper final : public model::IArtifactsHelper, public framework::IDependent {
 public:
  DEPENDENCY(config::IArtifactsConfig, ArtifactsConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IArtifactsProfile, ArtifactsProfile);
  DEPENDENCY(model::ILootHelper, LootHelper);

  bool CanArtifactBeBoughtOrUpgraded(const model::ArtifactInfo& info,
                                     model::ArtifactCostStep step) const override;
  model::ArtifactInfo GetArtifactInfo(std::int32_t configId) const override;

 private:
  model::ArtifactStepCost CappedUpgrade(const model::ArtifactInfo& info, std::int32_t step) const;
  model::ArtifactStepCost CappedMaximum(const model::ArtifactInfo& info) const;
};

}  // namespace orvik::core
