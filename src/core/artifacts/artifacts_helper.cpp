/*
 * Joins an artifact's config entry with the player's level and loot to fill one ArtifactInfo.
 * GetArtifactInfo decides whether the artifact can be bought or upgraded and prices each step
 * accordingly, and CanArtifactBeBoughtOrUpgraded later compares such a price with what the player
 * holds. Nothing is cached or changed, so an info goes stale once the level or loot changes.
 */
#include "core/artifacts/artifacts_helper.h"

#include <algorithm>

#include "config/artifacts/artifacts_config.h"
#include "config/loot/loot_config.h"
#include "generic/numbers/quad_math.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/loot/loot_helper.h"

namespace orvik::core {

using model::ArtifactCostStep;
using model::ArtifactInfo;
using model::ArtifactStepCost;

ArtifactInfo ArtifactsHelper::GetArtifactInfo(std::int32_t configId) const {
  const model::ArtifactData* owned = ArtifactsProfile->Item(configId);
  const model::ArtifactData data = owned ? *owned : model::ArtifactData{configId};
  auto found = ArtifactsConfig->GetArtifactEntry(configId);
  // An unknown id falls back to the mock entry, so the caller still gets a filled info.
  const config::ArtifactEntry& entry = found ? *found : config::ArtifactEntry::Mock();

  ArtifactInfo info;
  info.ID = configId;
  info.NameID = entry.NameID;
  info.DescriptionID = entry.DescriptionID;
  info.IconID = entry.IconID;
  info.BackgroundID = entry.BackgroundID;
  info.EffectType = entry.EffectType;
  info.MaxLevel = entry.MaxLevel;
  info.IsHidden = entry.IsHidden;
  info.CurrentLevel = data.Level;
  info.Currency = (*LootConfig)[entry.Currency];
  // A hidden artifact is never for sale but can be upgraded even from level 0. At MaxLevel an
  // owned artifact is neither, and no costs are filled in.
  info.CanBePurchased = !info.IsHidden && info.CurrentLevel < 1;
  info.CanBeUpgraded = (info.IsHidden || info.CurrentLevel > 0) && info.CurrentLevel < info.MaxLevel;

  if (info.CanBePurchased) {
    const std::int64_t price = model::artifact_price::GetCostForNextArtifact(
        *ArtifactsConfig, ArtifactsProfile->Artifacts(), entry.Currency);
    for (ArtifactCostStep step : generic::EnumValues<ArtifactCostStep>()) {
      // A purchase is always one level, so every step shows the same price.
      if (step != ArtifactCostStep::Undefined) info.Costs[step] = {1, price};
    }
  } else if (info.CanBeUpgraded) {
    for (ArtifactCostStep step : generic::EnumValues<ArtifactCostStep>()) {
      if (step == ArtifactCostStep::Undefined) continue;
      // Apart from Maximum, a step's enum value is itself the number of levels to add.
      info.Costs[step] = step == ArtifactCostStep::Maximum
                             ? CappedMaximum(info)
                             : CappedUpgrade(info, static_cast<std::int32_t>(step));
    }
  }
  return info;
}

// Adds in 64 bits so a large step cannot overflow, then stops at MaxLevel: level 95 with a step of
// 10 and a maximum of 100 gives 5 levels and their price.
ArtifactStepCost ArtifactsHelper::CappedUpgrade(const ArtifactInfo& info, std::int32_t step) const {
  const std::int32_t target = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{info.CurrentLevel} + step, info.MaxLevel));
  return {target - info.CurrentLevel,
          model::artifact_price::GetCostForUpgrade(*ArtifactsConfig, info.ID, info.CurrentLevel, target)};
}

ArtifactStepCost ArtifactsHelper::CappedMaximum(const ArtifactInfo& info) const {
  if (!info.Currency) return {};
  // The player's balance is the spending limit, clamped because the count can exceed 64 bits.
  const std::int64_t limit = generic::ClampToLong(
      LootHelper->Count(info.Currency->Type(), info.Currency->ID(), model::LootStorageType::Default));
  std::int32_t level = info.CurrentLevel;
  std::int64_t price =
      model::artifact_price::GetCostForMaxUpgrade(*ArtifactsConfig, info.ID, info.CurrentLevel, limit, level);
  // At level 0 with too little loot for the first level, the step still shows one level and its
  // price.
  if (level < 1) {
    level = info.CurrentLevel + 1;
    price = model::artifact_price::GetCostForUpgrade(*ArtifactsConfig, info.ID, info.CurrentLevel, level);
  }
  return {level - info.CurrentLevel, price};
}

bool ArtifactsHelper::CanArtifactBeBoughtOrUpgraded(const ArtifactInfo& info, ArtifactCostStep step) const {
  // Without a currency there is nothing to compare, and the line below would dereference it.
  if (step == ArtifactCostStep::Undefined || !info.Currency) return false;
  return model::loot_helper::Enough(*LootHelper, info.Currency->Type(), generic::Quad(info.Cost(step).Cost),
                                    info.Currency->ID());
}

}  // namespace orvik::core
