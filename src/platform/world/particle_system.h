#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "platform/animation/curve.h"
#include "platform/image/sprite_atlas.h"
#include "platform/world/world_renderable.h"

namespace orvik::platform {

// Where new particles start and which way they fly: from a point in every direction, from inside a
// sphere outwards, up a cone about the node's y axis, or from a box upwards.
ORVIK_ENUM(ParticleShape, std::uint8_t, Point = 0, Sphere = 1, Cone = 2, Box = 3)
// Whether live particles follow the node or stay where they were born.
ORVIK_ENUM(ParticleSpace, std::uint8_t, Local = 0, World = 1)

// Sprite particles: emitted at a rate and in bursts over a duration, once or looping, each with a
// lifetime, speed, size, colour and spin drawn between two bounds, pulled by gravity, and faded and
// sized over its life. Stepped by the scaled or unscaled frame time, or by hand through Simulate.
class ParticleSystem final : public WorldRenderable {
 public:
  struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float spin = 0;      // degrees a second
    Color color = colors::White;
  };

  float duration = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  float startDelay = 0;
  glm::vec2 startLifetime{1, 1};  // seconds, least and most
  glm::vec2 startSpeed{1, 1};
  glm::vec2 startSize{0.2F, 0.2F};  // world units
  glm::vec2 startRotation{0, 0};
  glm::vec2 spin{0, 0};
  Color startColor = colors::White;
  Color endColor = colors::White;  // the colour at the end of life, blended from startColor
  float gravity = 0;               // world units a second, downwards
  float drag = 0;                  // the part of the speed lost a second
  float emissionRate = 10;         // a second
  std::vector<glm::vec2> bursts;   // (time, count)
  int maxParticles = 1000;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0;
  float shapeAngle = 25;  // degrees, for cones
  glm::vec3 boxSize{1, 1, 0};
  ParticleSpace space = ParticleSpace::Local;
  Curve sizeOverLifetime;        // over 0..1 of a life, times the start size; empty keeps it
  std::uint32_t randomSeed = 0;  // 0 draws a fresh seed at each play

  // The sprite of the particles by name (a plain square when none).
  void SetSpriteName(std::string name) {
    _spriteName = std::move(name);
    _sprite = nullptr;
    _looked = false;
  }
  const std::string& SpriteName() const { return _spriteName; }

  void Play();
  // Ends emission; with `clear` the live particles go too.
  void Stop(bool clear = false);
  void Pause() { _paused = true; }
  void Clear() { _particles.clear(); }
  // Steps `seconds` at once, as if they had passed; with `restart` from a fresh play.
  void Simulate(float seconds, bool restart = false);
  void Emit(int count);

  bool IsPlaying() const { return _playing && !_paused; }
  bool IsPaused() const { return _paused; }
  bool IsEmitting() const { return _emitting; }
  // Playing, or with particles still alive.
  bool IsAlive() const { return IsPlaying() && (_emitting || !_particles.empty()); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Seconds since the play began, within the current pass of the duration.
  float Time() const { return _time; }

  void Awake() override;
  void OnEnable() override;
  void Update(const FrameTime& time) override;
  void Append(DrawList& list, double seconds) override;
  static void Describe(Fields<ParticleSystem>& f);

  // Advances by `seconds` without a frame; Update calls it.
  void Step(float seconds);

 private:
  void Spawn();
  float Between(glm::vec2 range);

  std::vector<Particle> _particles;
  std::string _spriteName;
  const Sprite* _sprite = nullptr;
  bool _looked = false;
  std::mt19937 _random{1};
  float _time = 0;
  float _delayLeft = 0;
  float _emitDebt = 0;
  std::size_t _nextBurst = 0;
  bool _playing = false;
  bool _paused = false;
  bool _emitting = false;
};

}  // namespace orvik::platform
