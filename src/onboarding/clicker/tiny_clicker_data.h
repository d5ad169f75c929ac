// The built-in balance of the miniature clicker: monsters, scenario levels, hero rarities, the
// artifact shop and the achievements, with the lookups and prices computed from them.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "onboarding/clicker/tiny_clicker_records.h"

namespace orvik::onboarding {

// A rarity's frame sprite index, name key and hero level limit.
struct TinyClickerRarity {
  int SpriteIndex = 0;
  std::string NameKey = "RARITY_COMMON";
  int LevelLimit = 600;
};

namespace tiny_clicker_data {

inline constexpr int BossTimer = 30;
inline constexpr int QuickBossTimer = 10;
const std::vector<int>& BossEntries();
const std::vector<int>& GoblinEntries();
// The three monsters, in id order.
const std::vector<MobData>& Mobs();

// Fills `data` for the scenario; false, with no levels, for a value outside the enumeration.
bool GetScenarioData(TinyClickerScenario scenario, TinyClickerScenarioData& data);
// The text name of a scenario, or none for one without.
std::string_view ScenarioName(TinyClickerScenario scenario);
TinyClickerRarity GetRarityData(int rarityId);
const std::vector<TinyClickerArtifact>& Artifacts();
const TinyClickerArtifact* GetArtifactData(int artifactId);
int GetArtifactUpgPrice(const TinyClickerArtifactData& data);
// Up to three ids on offer: the scripted offers first, then random ones not yet owned or offered.
std::vector<int> GetArtifactsShop(int rerolls, const std::vector<int>& current);
const std::vector<TinyClickerAchieve>& Achieve();

}  // namespace tiny_clicker_data
}  // namespace orvik::onboarding
