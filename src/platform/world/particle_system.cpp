/*
 * Simulates short-lived particles on the CPU and draws them as one mesh of quads. Update feeds
 * frame time to Step, which emits through Emit and Spawn, then ages, moves and removes particles;
 * Append turns the survivors into vertices. Three flags steer this: _playing while there is
 * anything to step, _emitting while new particles may be born, and _paused to hold everything
 * still. Play must come before Step has any effect.
 */
#include "platform/world/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/canvas/canvas_resources.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

namespace {
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The longest frame stepped in one go; a bigger step is cut, so that bursts and deaths keep order.
constexpr float kMaxStep = 0.1F;
}  // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
  f.Optional("sprite", &ParticleSystem::_spriteName)
      .Optional("duration", &ParticleSystem::duration)
      .Optional("loop", &ParticleSystem::loop)
      .Optional("playOnAwake", &ParticleSystem::playOnAwake)
      .Optional("unscaledTime", &ParticleSystem::useUnscaledTime)
      .Optional("startDelay", &ParticleSystem::startDelay)
      .Optional("lifetime", &ParticleSystem::startLifetime)
      .Optional("speed", &ParticleSystem::startSpeed)
      .Optional("size", &ParticleSystem::startSize)
      .Optional("rotation", &ParticleSystem::startRotation)
      .Optional("spin", &ParticleSystem::spin)
      .Optional("color", &ParticleSystem::startColor)
      .Optional("endColor", &ParticleSystem::endColor)
      .Optional("gravity", &ParticleSystem::gravity)
      .Optional("drag", &ParticleSystem::drag)
      .Optional("rate", &ParticleSystem::emissionRate)
      .Optional("bursts", &ParticleSystem::bursts)
      .Optional("maxParticles", &ParticleSystem::maxParticles)
      .Optional("shape", &ParticleSystem::shape)
      .Optional("radius", &ParticleSystem::shapeRadius)
      .Optional("angle", &ParticleSystem::shapeAngle)
      .Optional("box", &ParticleSystem::boxSize)
      .Optional("space", &ParticleSystem::space)
      .Optional("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Optional("seed", &ParticleSystem::randomSeed);
}

void ParticleSystem::Awake() {
  WorldRenderable::Awake();
  // Step walks the bursts with a single cursor, so they have to be in order of time (x); a late
  // one placed first would hold back those behind it.
  std::stable_sort(bursts.begin(), bursts.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
}

void ParticleSystem::OnEnable() {
  WorldRenderable::OnEnable();
  if (playOnAwake && !_playing) Play();
}

float ParticleSystem::Between(glm::vec2 range) {
  std::uniform_real_distribution<float> unit(0.0F, 1.0F);
  return range.x + (range.y - range.x) * unit(_random);
}

// A paused system resumes where it was, and one that is still emitting ignores the call. After
// Stop without clearing, the clock and delay start anew while the old particles live on.
void ParticleSystem::Play() {
  if (_playing && _paused) {
    _paused = false;
    return;
  }
  if (_playing && _emitting) return;
  _playing = true;
  _paused = false;
  _emitting = true;
  _time = 0;
  _emitDebt = 0;
  _nextBurst = 0;
  _delayLeft = std::max(startDelay, 0.0F);
  // A fixed seed replays the same random sequence on each start; 0 asks the system for a new one.
  _random.seed(randomSeed != 0 ? randomSeed : std::random_device{}());
}

// Without `clear`, the living particles finish their lives and Step then ends the playing state.
void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  _paused = false;
  if (clear) {
    _particles.clear();
    _playing = false;
  }
}

void ParticleSystem::Simulate(float seconds, bool restart) {
  if (restart) {
    _particles.clear();
    // Makes Play take its full restart instead of resuming or returning early.
    _playing = false;
    Play();
  }
  // Step refuses to run while paused, so the pause is lifted for this one call and put back. It is
  // read after the restart, which itself ends a pause.
  bool paused = _paused;
  _paused = false;
  Step(seconds);
  _paused = paused;
}

void ParticleSystem::Emit(int count) {
  // Particles beyond maxParticles are dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Particle p;
  constexpr float degrees = std::numbers::pi_v<float> / 180;
  std::uniform_real_distribution<float> unit(0.0F, 1.0F);
  float turn = unit(_random) * 2 * std::numbers::pi_v<float>;
  glm::vec3 direction{0, 1, 0};
  switch (shape) {
    case ParticleShape::Point:
    case ParticleShape::Sphere: {
      // An evenly drawn z with an even turn spreads directions evenly over the sphere, without
      // crowding at the poles.
      float z = unit(_random) * 2 - 1;
      float r = std::sqrt(std::max(0.0F, 1 - z * z));
      direction = {r * std::cos(turn), r * std::sin(turn), z};
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
      // of 0.125 lands at half the radius. A Point starts at the origin.
      p.position =
          direction * (shape == ParticleShape::Sphere ? shapeRadius * std::cbrt(unit(_random)) : 0.0F);
      break;
    }
    case ParticleShape::Cone: {
      // The cone opens around +y and shapeAngle is measured from that axis, so 30 makes a cone 60
      // degrees wide.
      float tilt = unit(_random) * shapeAngle * degrees;
      direction = {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
      // The square root spreads births evenly over the disc: 0.25 lands at half the radius.
      // Sharing `turn` with the direction makes particles lean outwards from where they start.
      float r = shapeRadius * std::sqrt(unit(_random));
      p.position = {r * std::cos(turn), 0, r * std::sin(turn)};
      break;
    }
    case ParticleShape::Box:
      p.position = {(unit(_random) - 0.5F) * boxSize.x, (unit(_random) - 0.5F) * boxSize.y,
                    (unit(_random) - 0.5F) * boxSize.z};
      break;
  }
  p.velocity = direction * Between(startSpeed);
  // World particles are converted once at birth, so later movement of the node leaves them behind.
  // The 0 in the velocity's fourth component keeps the node's position out of it.
  if (space == ParticleSpace::World) {
    const glm::mat4& m = OwnerNode().LocalToWorld();
    p.position = glm::vec3(m * glm::vec4(p.position, 1));
    p.velocity = glm::vec3(m * glm::vec4(p.velocity, 0));
  }
  // Age is divided by lifetime later, so it must not be zero.
  p.lifetime = std::max(Between(startLifetime), 1e-3F);
  p.size = Between(startSize);
  p.rotation = Between(startRotation);
  p.spin = Between(spin);
  p.color = startColor;
  _particles.push_back(p);
}

void ParticleSystem::Step(float seconds) {
  // Written as a negation so that a NaN is turned away along with zero and negative times.
  if (!_playing || _paused || !(seconds > 0)) return;
  // A step of 0.25 runs as 0.1, 0.1 and about 0.05.
  while (seconds > kMaxStep) {
    Step(kMaxStep);
    seconds -= kMaxStep;
    if (!_playing) return;
  }
  float step = seconds;
  if (_emitting && _delayLeft > 0) {
    _delayLeft -= step;
    // Only the time left over after the delay counts for emission: with 0.05 to wait, a step of
    // 0.08 emits for 0.03.
    step = std::max(-_delayLeft, 0.0F);
    if (_delayLeft < 0) _delayLeft = 0;
  }
  if (_emitting && _delayLeft <= 0) {
    // The lower limit also guarantees that the loop below moves forward when duration is zero.
    float length = std::max(duration, 1e-3F);
    float from = _time;
    float to = _time + step;
    // Bursts whose time this step passes, pass after pass for a looping system.
    while (true) {
      float end = std::min(to, length);
      // The small tolerance absorbs rounding at step boundaries; a burst lying on one still fires
      // once per pass, because the cursor has moved beyond it.
      while (_nextBurst < bursts.size() && bursts[_nextBurst].x < end + 1e-6F &&
             bursts[_nextBurst].x >= from - 1e-6F) {
        Emit(static_cast<int>(bursts[_nextBurst].y));
        ++_nextBurst;
      }
      // Fractions of a particle carry over. At a rate of 10 and steps of 0.016 the debt grows by
      // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
      _emitDebt += emissionRate * (end - from);
      int whole = static_cast<int>(_emitDebt + 1e-4F);  // sums of small steps fall just short
      if (whole > 0) {
        Emit(whole);
        _emitDebt -= static_cast<float>(whole);
      }
      if (to < length) {
        _time = to;
        break;
      }
      if (!loop) {
        _time = length;
        _emitting = false;
        break;
      }
      // Carries the rest into the next pass: with a duration of 1, a step from 0.95 to 1.05 covers
      // 0.95 to 1 first, then 0 to 0.05.
      to -= length;
      from = 0;
      _nextBurst = 0;
    }
  }
  // Age and move what lives, the newly born included, then let the dead go in one pass that keeps
  // birth order.
  float keep = drag > 0 ? std::max(0.0F, 1 - drag * seconds) : 1.0F;
  for (Particle& p : _particles) {
    p.age += seconds;
    // Velocity changes before position, so gravity already acts in this step. It pulls along y of
    // the particle's own space, which for Local is the node's y axis.
    p.velocity.y -= gravity * seconds;
    // A drag of 2 over 0.1 seconds keeps 0.8 of the velocity; `keep` stops at 0, so strong drag
    // never reverses it.
    p.velocity *= keep;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
    // Mixed from the two end colours each time, not from the last result, so no error builds up.
    p.color = Mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0F, 1.0F));
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  // Stays playing until the last particle is gone, even after emission ends.
  if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Update(const FrameTime& time) {
  Step(static_cast<float>(useUnscaledTime ? time.unscaledDelta : time.delta));
}

void ParticleSystem::Append(DrawList& list, double seconds) {
  if (_particles.empty()) return;
  if (!_looked) {
    // The sprite is looked up once, at the first draw with particles; a name that was not found is
    // not tried again.
    _looked = true;
    if (!_spriteName.empty()) _sprite = CanvasResources::Shared().FindSprite(_spriteName);
  }
  Rect uv = _sprite != nullptr ? _sprite->uv : Rect{0, 0, 1, 1};
  Texture* texture = _sprite != nullptr ? _sprite->texture : nullptr;
  const glm::mat4& m = OwnerNode().LocalToWorld();
  VertexEffect effect = GetMaterial().EffectAt(seconds);
  BlendMode blend = GetMaterial().Blend();
  constexpr float degrees = std::numbers::pi_v<float> / 180;
  Mesh mesh;
  mesh.vertices.reserve(_particles.size() * 4);
  mesh.indices.reserve(_particles.size() * 6);
  for (const Particle& p : _particles) {
    // Local particles are placed by the node's current matrix at each draw, so they move along
    // with it.
    glm::vec3 centre = space == ParticleSpace::Local ? glm::vec3(m * glm::vec4(p.position, 1)) : p.position;
    float size = p.size;
    if (!sizeOverLifetime.Empty()) size *= sizeOverLifetime.Evaluate(p.age / p.lifetime);
    float half = size * 0.5F;
    // Already scaled by half the size, c and s give the quad's half-axes in the world's xy plane.
    // Size 2 at 0 degrees gives right (1, 0) and up (0, 1); at 90 degrees right becomes (0, 1).
    // The node's own rotation and scale do not affect them.
    float c = std::cos(p.rotation * degrees) * half;
    float s = std::sin(p.rotation * degrees) * half;
    glm::vec3 right{c, s, 0};
    glm::vec3 up{-s, c, 0};
    Vertex v;
    v.color = TintedColor(p.color);
    v.effect = effect;
    Vertex bl = v, br = v, tr = v, tl = v;
    bl.position = centre - right - up;
    bl.uv = {uv.x, uv.y};
    br.position = centre + right - up;
    br.uv = {uv.x + uv.width, uv.y};
    tr.position = centre + right + up;
    tr.uv = {uv.x + uv.width, uv.y + uv.height};
    tl.position = centre - right + up;
    tl.uv = {uv.x, uv.y + uv.height};
    mesh.AddQuad(bl, br, tr, tl);
  }
  list.AddMesh(texture, blend, mesh);
}

}  // namespace orvik::platform
