// The level and obstacle parameters of the map being played: each has a default, which a world-map
// event's entry may redefine while its levels are played.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orvik::config {
class IGlobalConfig;
}  // namespace orvik::config

namespace orvik::model {

class IWorldMapEventEntry;

// One parameter: its default, or the value an entry redefined it to.
template <class T>
class CustomParam {
 public:
  explicit CustomParam(T defaultValue = T{}) : _default(std::move(defaultValue)) {}

  bool IsRedefined() const { return _isRedefined; }
  const T& Value() const { return _isRedefined ? _redefined : _default; }
  void Redefine(T value) {
    _redefined = std::move(value);
    _isRedefined = true;
  }
  void Reset() {
    _isRedefined = false;
    _redefined = T{};
  }

 private:
  bool _isRedefined = false;
  T _default;
  T _redefined{};
};

// The map parameters; without a config the mobs-per-level and levels-per-boss defaults are 0.
class MapParams {
 public:
  explicit MapParams(const config::IGlobalConfig* globalConfig = nullptr);

  // Redefines every parameter from the entry; none returns all to their defaults.
  void Set(const IWorldMapEventEntry* entry);
  void Reset();

  CustomParam<std::int32_t> LevelId;
  CustomParam<std::int32_t> LevelOffset;
  CustomParam<double> MobsHPModAdditive;
  CustomParam<double> MobsHPModMultiplicative{1.0};
  CustomParam<double> MobsGoldRewardAdditive;
  CustomParam<double> MobsGoldRewardMultiplicative{1.0};
  CustomParam<double> BossHPMultiplier{1.0};
  CustomParam<std::int32_t> MaxLevels;
  CustomParam<std::int32_t> MobsForNextLevel;
  CustomParam<std::int32_t> LevelsPerBoss;
  CustomParam<bool> InfiniteFarmAllowed{true};
  CustomParam<std::optional<std::vector<std::int32_t>>> NormalMobs;
  CustomParam<std::optional<std::vector<std::int32_t>>> Bosses;
  CustomParam<bool> PrimalMobsEnabled{true};
  CustomParam<std::optional<std::vector<std::int32_t>>> PrimalMobs;
  CustomParam<bool> ChestsEnabled{true};
  CustomParam<std::optional<std::vector<std::int32_t>>> Chests;
  // A world-map event type.
  CustomParam<std::int32_t> Type;
};

}  // namespace orvik::model
