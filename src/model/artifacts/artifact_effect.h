// What an owned artifact does to the game: an effect made for one level, applied and taken off by the
// artifacts profile, and the factory that makes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orvik::config {
enum class ArtifactEffectType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

class IArtifactEffect {
 public:
  virtual ~IArtifactEffect() = default;
  virtual config::ArtifactEffectType Type() const = 0;
  // The name of the modifier the effect writes: "artifact_{id}_{class}".
  virtual std::string Key() const = 0;
  virtual bool IsIdle() const = 0;
  virtual bool NeedRecalculateHeroStats() const = 0;
  virtual void Apply() = 0;
  virtual void Remove() = 0;
};

// What an idle effect adds: it switches itself on and off by how long the player has not tapped.
class IIdleArtifactEffect {
 public:
  virtual ~IIdleArtifactEffect() = default;
  virtual void ToggleEffectIfIdle(float timeIdle) = 0;
};

class IArtifactEffectsFactory {
 public:
  virtual ~IArtifactEffectsFactory() = default;
  // The effect of an artifact at a level; none for an unknown artifact or an effect type without one.
  virtual std::shared_ptr<IArtifactEffect> GetEffect(std::int32_t artifactId, std::int32_t artifactLevel) = 0;
};

}  // namespace orvik::model
