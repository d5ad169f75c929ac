#pragma once

#include <cstdint>

#include "config/missions/mission_entry.h"
#include "generic/numbers/quad.h"

// The fixed values that the clicker's rules and the features share: caps of amounts, counts and delays.
namespace orvik::model::constants {

// The share of the spent currency that an artifact reset gives back.
inline constexpr double ArtifactRefundModifier = 0.75;
inline constexpr std::int32_t ArtifactLevelThreshold = 10000000;
// Artifacts offered at once for gold, and for souls.
inline constexpr std::int32_t ArtifactSequenceCount = 4;
inline constexpr std::int32_t ArtifactSequenceSoulCount = 3;
// The most souls, and the most of any other counted loot, that the player can hold.
inline constexpr std::int64_t MaxSoulThreshold = 1000000000000000000;
inline constexpr std::int32_t MaxLootThreshold = 1000000000;
inline constexpr std::int32_t MaxHeroLevel = 15000;
inline constexpr std::int32_t MaxHeroShardsCount = 1000000000;
// Hero levels that earn one inactive soul.
inline constexpr std::int64_t HeroLevelsForInactiveSoul = 200;
// Heroes a mission takes.
inline constexpr std::int32_t MissionCapacity = 4;
inline constexpr std::int32_t RealmMissionId = config::MissionEntry::RealmMissionId;
// Levels with settings of their own; the levels after them repeat these.
inline constexpr std::int32_t DefinedLevelsCount = 100;
inline constexpr std::int32_t LevelsPerBlock = 5;
// Blocks beyond the reached one before the world map's clouds.
inline constexpr std::int32_t CloudsShowDistance = 25;
inline constexpr const char* NamelessLevelKey = "-";
inline constexpr std::int32_t MaxLevelThreshold = 100000;
inline constexpr std::int32_t MaxDefaultMobsCount = 10;
inline constexpr double AncientPowerBonusThreshold = 1e+50;
inline constexpr const char* DefaultConfigPath = "Config/Generated";
// Hours before the infinity gem may move to another hero.
inline constexpr std::int32_t InfinityGemChangeDelay = 24;

// The caps of gold, tap damage and damage per second.
const generic::Quad& MaxGoldThreshold();
const generic::Quad& ClickDamageThreshold();
const generic::Quad& DPSThreshold();
// The caps of an obstacle's hit points and gold: the largest amount.
const generic::Quad& ObstacleHPThreshold();
const generic::Quad& ObstacleGoldThreshold();

}  // namespace orvik::model::constants
