// Visual effects for animated characters: a fading blink, a timed dissolve, loose parts that break
// off, and a cheap sine. Parts are flat sprites, so the broken-off bodies carry state only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"

namespace orvik::platform {
class Material;
class Node;
class Rigidbody;
class SkinnedMeshRenderer;
class WorldRenderable;
struct FrameTime;
}  // namespace orvik::platform

namespace orvik::engine {

class CharacterAnimationController;

// A blink's strength, colour and the names of the shader's amount, colour and intensity properties.
struct BlinkProps {
  float Intensity = 1;
  platform::Color Color = platform::colors::White;
  std::string ValueKey;
  std::string ColorKey;
  std::string IntensityKey;
};

// A shader tag to override on the material.
struct OverrideTag {
  std::string Key;
  std::string Value;
};

// What a dissolve switches on and the names of its amount, edge colour and edge power properties.
struct DissolveProps {
  std::vector<std::string> ToggleKeys;  // float properties set to 1
  std::vector<std::string> Keywords;
  std::vector<OverrideTag> OverrideTags;
  std::string ValueKey;
  std::string ColorKey;
  std::string PowerKey;
  std::int32_t Queue = 0;  // used only above 0
  float Power = 0;
  platform::Color Color = platform::colors::White;
};

namespace character_utils {

inline constexpr float Pi = 3.1415927f;
inline constexpr float Pi2 = 6.2831855f;

using Renderers = std::vector<generic::Ref<platform::WorldRenderable>>;

// Flashes the colour and fades it out over 1/s seconds, reading the frame's time from `frame`.
generic::Steps BlinkRoutine(BlinkProps p, Renderers blinkRoots, float s, const platform::FrameTime* frame);

// Prepares the materials for a dissolve; the renderers whose material has the amount, colour and
// power properties are returned (and enabled when `enable`).
Renderers ResetDissolve(const DissolveProps& p, const Renderers& dissolveRoots, bool enable);

// Dissolves over 1/s seconds up to the amount `pow`, calls `onTime` once when the fraction `time` is
// reached, then disables the renderers and their colliders.
generic::Steps DissolveObjsRoutine(DissolveProps p, Renderers dissolveRoots, float s,
                                   std::function<void()> onTime, float time, float pow,
                                   const platform::FrameTime* frame);

// The renderers of the character (its active ones when `roots` is empty) to dissolve; parts that can
// break off go to `rigids` instead, and `material`, when given, is given to the others.
Renderers GetDissolveRoots(const CharacterAnimationController& t, const platform::Material* material,
                           const Renderers* roots, std::vector<platform::SkinnedMeshRenderer*>* rigids);

// An enabled part with exactly one bone whose object has a collider.
bool CheckAddRigid(const platform::SkinnedMeshRenderer* t);
// Switches the node's collider; false without a node or collider.
bool ToggleCollider(platform::Node* t, bool value);
// The world place of a part's point `pos`, from its one bone; a sprite's bind pose is the identity.
std::pair<glm::vec3, glm::quat> GetRigidPos(const platform::SkinnedMeshRenderer* t, glm::vec3 pos);
// `count` points spread evenly over the vertices in their order; where there are fewer vertices than
// points, the points are taken between one vertex and the next. None without vertices or for a count
// below 1.
std::vector<glm::vec3> SpreadPoints(const std::vector<glm::vec3>& vertices, int count);
// The same over the parts' vertices in world space, as the parts stand.
std::vector<glm::vec3> GetVertexPositions(const std::vector<platform::SkinnedMeshRenderer*>& t, int count);
// A body copied from the part and launched: a random push weighted by pow.x, away from `root` by
// pow.y, along `dir` by pow.z plus a random share, and a random spin.
platform::Rigidbody& AddRigid(const platform::SkinnedMeshRenderer& t, glm::vec3 dir, platform::Node* root,
                              glm::vec3 pow, std::optional<float> w = std::nullopt,
                              std::optional<int> layer = std::nullopt);

inline float GetVectorWeight(glm::vec3 t) { return t.x * t.y * t.z; }
// A draw from [0, 1).
float Rnd();
// A random horizontal direction of length `spd` plus `up` upwards.
glm::vec3 RandomDir(float up, float spd);
// A fast approximation, within about 0.001 over one turn on either side.
float Sin(float x);
inline float Cos(float x) { return Sin(x + Pi / 2); }
inline glm::vec3 AngleVec(float angle) { return {Sin(angle), 0, Sin(angle + Pi / 2)}; }

}  // namespace character_utils

}  // namespace orvik::engine
