/*
 * Runs timed material effects on a character's renderers and turns single-bone parts into loose,
 * launched bodies. GetDissolveRoots splits the renderers into those to dissolve, which suit
 * DissolveObjsRoutine, and those that can break off, which suit GetVertexPositions and AddRigid.
 * The two routines are coroutines that move a fraction from 0 to 1 by frame time and yield between
 * steps. They keep references and look each renderer up again after a yield, since it may be gone
 * by then.
 */
#include "engine/characters/character_utils.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/characters/character_animation.h"
#include "generic/random/random.h"
#include "platform/frame/frame_time.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/kept_state.h"
#include "platform/world/physics.h"
#include "platform/world/skinned_mesh.h"
#include "platform/world/world_renderable.h"

namespace orvik::engine::character_utils {
namespace {

// Without a frame no time passes, so a routine given a null `frame` stays at its current fraction.
float Delta(const platform::FrameTime* frame) { return frame ? static_cast<float>(frame->delta) : 0.0f; }

bool HasAll(const platform::Material& material, std::initializer_list<int> ids) {
  return std::all_of(ids.begin(), ids.end(), [&](int id) { return material.Has(id); });
}

}  // namespace

// The properties and roots are taken by value because the coroutine can outlive the caller's own
// objects. `frame` is only a pointer, so what it points to must last as long as the routine, and
// `s` must be above 0 for the fade to end.
generic::Steps BlinkRoutine(BlinkProps p, Renderers blinkRoots, float s, const platform::FrameTime* frame) {
  const int value = platform::Material::PropertyId(p.ValueKey);
  const int color = platform::Material::PropertyId(p.ColorKey);
  const int intensity = platform::Material::PropertyId(p.IntensityKey);
  Renderers kept;
  for (const auto& root : blinkRoots) {
    platform::WorldRenderable* renderer = root.Get();
    if (!renderer) continue;
    platform::Material& material = renderer->GetMaterial();
    // A material that lacks one of the three properties is left untouched and takes no part in the
    // fade.
    if (!HasAll(material, {value, color, intensity})) continue;
    material.Set(value, 0.0f);
    material.Set(color, p.Color);
    material.Set(intensity, p.Intensity);
    kept.push_back(root);
  }
  // The full flash stands until the next step; only then does the fade begin.
  co_yield generic::NextFrame();
  float t = 0;
  const float e = 1;
  while (true) {
    // The clamp makes the last amount exactly 0. With s = 2 and frames of 0.1 s, t goes 0.2, 0.4
    // and on to 1 while the amount falls 0.8, 0.6 and on to 0.
    t = std::min(t + Delta(frame) * s, e);
    for (const auto& root : kept) {
      if (platform::WorldRenderable* renderer = root.Get()) renderer->GetMaterial().Set(value, 1 - t / e);
    }
    if (t >= e) co_return;
    co_yield generic::NextFrame();
  }
}

Renderers ResetDissolve(const DissolveProps& p, const Renderers& dissolveRoots, bool enable) {
  std::vector<int> toggles;
  for (const std::string& key : p.ToggleKeys) toggles.push_back(platform::Material::PropertyId(key));
  const int value = platform::Material::PropertyId(p.ValueKey);
  const int color = platform::Material::PropertyId(p.ColorKey);
  const int power = platform::Material::PropertyId(p.PowerKey);
  Renderers result;
  for (const auto& root : dissolveRoots) {
    platform::WorldRenderable* renderer = root.Get();
    if (!renderer) continue;
    platform::Material& material = renderer->GetMaterial();
    // Queue, tags and keywords are applied before the property check, so a renderer that is not
    // returned may still have had them changed.
    if (p.Queue > 0) material.SetRenderQueue(p.Queue);
    for (const OverrideTag& tag : p.OverrideTags) material.SetOverrideTag(tag.Key, tag.Value);
    for (const std::string& keyword : p.Keywords) material.EnableKeyword(keyword);
    if (!HasAll(material, {value, color, power})) continue;
    for (int toggle : toggles) material.Set(toggle, 1.0f);
    material.Set(value, 0.0f);
    material.Set(color, p.Color);
    material.Set(power, p.Power);
    result.push_back(root);
  }
  // Enabling comes after the amount is back at 0, so a renderer hidden by an earlier dissolve does
  // not reappear with its old amount.
  if (enable) {
    for (const auto& root : result) root->SetEnabled(true);
  }
  return result;
}

generic::Steps DissolveObjsRoutine(DissolveProps p, Renderers dissolveRoots, float s,
                                   std::function<void()> onTime, float time, float pow,
                                   const platform::FrameTime* frame) {
  Renderers renderers = ResetDissolve(p, dissolveRoots, true);
  // With nothing to dissolve the routine ends here and `onTime` is not called.
  if (renderers.empty()) co_return;
  co_yield generic::NextFrame();
  float t = 0, previous = 0;
  const float e = 1;
  const int value = platform::Material::PropertyId(p.ValueKey);
  while (t <= e) {
    t = std::min(t + Delta(frame) * s, e);
    for (const auto& root : renderers) {
      if (platform::WorldRenderable* renderer = root.Get()) renderer->GetMaterial().Set(value, pow * t / e);
    }
    // Fires in the one step where `time` lies above the previous fraction and at or below the new
    // one. For time = 0.5 and a step from 0.4 to 0.6 it fires; in the next step previous is 0.6
    // and it cannot fire again.
    if (onTime && t >= time && time > previous) onTime();
    previous = t;
    if (t < e) {
      co_yield generic::NextFrame();
    } else {
      // Leaves without yielding, so the renderers and colliders are switched off in the same step
      // that reaches the full amount.
      break;
    }
  }
  for (const auto& root : renderers) {
    if (platform::WorldRenderable* renderer = root.Get()) {
      ToggleCollider(&renderer->OwnerNode(), false);
      renderer->SetEnabled(false);
    }
  }
}

Renderers GetDissolveRoots(const CharacterAnimationController& t, const platform::Material* material,
                           const Renderers* roots, std::vector<platform::SkinnedMeshRenderer*>* rigids) {
  Renderers candidates;
  if (roots && !roots->empty()) {
    candidates = *roots;
  } else {
    for (platform::WorldRenderable* renderer :
         t.OwnerNode().GetComponentsInChildren<platform::WorldRenderable>())
      candidates.emplace_back(renderer);
  }
  Renderers result;
  for (const auto& root : candidates) {
    platform::WorldRenderable* renderer = root.Get();
    // Inactive nodes are dropped from a given list too, not only from the character's own
    // renderers.
    if (!renderer || !renderer->OwnerNode().ActiveInHierarchy()) continue;
    auto* skinned = renderer->OwnerNode().GetComponent<platform::SkinnedMeshRenderer>();
    // A part that can break off is kept out of the result even when `rigids` is null, and it keeps
    // its own material.
    if (skinned && CheckAddRigid(skinned)) {
      if (rigids) rigids->push_back(skinned);
      continue;
    }
    if (material) renderer->SetMaterial(*material);
    result.push_back(root);
  }
  // Colliders read their nodes' placement when met, so there is no physics scene to bring up to date.
  return result;
}

bool CheckAddRigid(const platform::SkinnedMeshRenderer* t) {
  // Exactly one bone is asked for because GetRigidPos places the whole part by its first bone.
  return t && t->Enabled() && t->bones.size() == 1 && t->OwnerNode().GetComponent<platform::BoxCollider>();
}

bool ToggleCollider(platform::Node* t, bool value) {
  if (!t) return false;
  auto* collider = t->GetComponent<platform::BoxCollider>();
  if (!collider) return false;
  collider->SetEnabled(value);
  return true;
}

std::pair<glm::vec3, glm::quat> GetRigidPos(const platform::SkinnedMeshRenderer* t, glm::vec3 pos) {
  const platform::Node* bone = t && !t->bones.empty() ? t->bones.front().Get() : nullptr;
  // A part without a usable bone gets the world origin and no rotation; glm's quaternion
  // constructor takes w first.
  if (!bone) return {glm::vec3(0), glm::quat(1, 0, 0, 0)};
  glm::quat rotation = bone->Rotation();
  return {bone->Position() + rotation * pos, rotation};
}

std::vector<glm::vec3> SpreadPoints(const std::vector<glm::vec3>& vertices, int count) {
  std::vector<glm::vec3> points;
  if (vertices.empty() || count < 1) return points;
  const std::size_t n = vertices.size();
  points.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // Point k sits at k * n / count along the vertex list. With 4 vertices and 8 points, k = 1
    // gives 0.5, halfway from vertex 0 to 1, and k = 7 gives 3.5, halfway from the last vertex
    // back to the first.
    const double at = static_cast<double>(k) * static_cast<double>(n) / static_cast<double>(count);
    const std::size_t i = std::min(static_cast<std::size_t>(at), n - 1);
    const float frac = static_cast<float>(at - static_cast<double>(i));
    points.push_back(glm::mix(vertices[i], vertices[(i + 1) % n], frac));
  }
  return points;
}

std::vector<glm::vec3> GetVertexPositions(const std::vector<platform::SkinnedMeshRenderer*>& t, int count) {
  std::vector<glm::vec3> vertices;
  for (const platform::SkinnedMeshRenderer* renderer : t)
    if (renderer) {
      // The parts are joined into one list before spreading, so a part with more vertices gets a
      // larger share of the points.
      std::vector<glm::vec3> own = renderer->WorldVertices();
      vertices.insert(vertices.end(), own.begin(), own.end());
    }
  return SpreadPoints(vertices, count);
}

platform::Rigidbody& AddRigid(const platform::SkinnedMeshRenderer& t, glm::vec3 dir, platform::Node* root,
                              glm::vec3 pow, std::optional<float> w, std::optional<int> layer) {
  auto [position, rotation] = GetRigidPos(&t, glm::vec3(0));
  const platform::Node& source = t.OwnerNode();
  platform::Node& node = source.OwnerWorld().ActiveScene().CreateRoot(source.Name());
  node.SetPosition(position);
  node.SetRotation(rotation);
  node.SetLayer(layer.value_or(source.Layer()));
  auto& body = node.AddComponent<platform::Rigidbody>();
  auto& mesh = node.AddComponent<platform::SkinnedMeshRenderer>();
  mesh.mesh = t.mesh;
  mesh.size = t.size;
  mesh.center = t.center;
  mesh.color = t.color;
  mesh.sprite = t.sprite;
  mesh.SetMaterial(t.GetMaterial());

  float volume = 1;
  // The world bounds are read from the copy after its node has been placed. Without a collider the
  // volume stays 1, so `w` is then the mass itself; a box measuring 2 by 1 by 0.5 with w = 3 also
  // gives 3.
  if (const auto* box = source.GetComponent<platform::BoxCollider>()) {
    auto& copy = node.AddComponent<platform::BoxCollider>();
    copy.center = box->center;
    copy.size = box->size;
    copy.bounciness = 0.5F;
    glm::vec3 min, max;
    copy.WorldBounds(min, max);
    glm::vec3 size = max - min;
    volume = size.x * size.y * size.z;
  }
  if (w) body.mass = volume * *w;

  glm::vec3 radial(0);
  if (root) {
    glm::vec3 away = node.Position() - root->Position();
    // A part at the same place as `root` has no direction away from it; normalizing a zero vector
    // would give NaN, so the radial push stays zero.
    if (glm::length(away) > 1e-5f) radial = glm::normalize(away);
    node.SetParent(root, true);
  }
  // The random share is added to pow.z before scaling `dir`: with pow.z = 2 the push along `dir`
  // is from 2 up to 3 times its length.
  glm::vec3 force = pow.x * RandomDir(1, 1) + pow.y * radial + dir * (pow.z + Rnd());
  // An impulse changes the velocity by itself over the mass; the spin is kept as given.
  body.velocity += force / (body.mass > 0 ? body.mass : 1.0f);
  body.angularVelocity += RandomDir(1, 1);
  return body;
}

float Rnd() { return generic::random_utils::NextFloat(); }

glm::vec3 RandomDir(float up, float spd) {
  // The angle stays below one turn, and a quarter turn more is still within what the single wrap
  // in Sin handles.
  float theta = Pi2 * Rnd();
  return {Sin(theta) * spd, up, Sin(theta + Pi / 2) * spd};
}

float Sin(float x) {
  // One wrap only, so the argument must lie within three half turns of 0 on either side.
  if (x < -Pi) {
    x += Pi2;
  } else if (x > Pi) {
    x -= Pi2;
  }
  // A parabola through 0 at 0 and Pi and 1 at Pi / 2, mirrored for negative x; the next line bends
  // it closer to the sine. At Pi / 4 it gives 0.75, corrected to about 0.7078 against a true
  // 0.7071.
  float y = x >= 0 ? 1.27323954f * x - 0.405284735f * x * x : 1.27323954f * x + 0.405284735f * x * x;
  return y + 0.225f * (y * std::abs(y) - y);
}

}  // namespace orvik::engine::character_utils
