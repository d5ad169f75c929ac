/*
 * Sets single transform axes, searches node trees by tag, name or activity, and drives animators
 * and clip players by name. The clip functions share one lookup that either yields a clip or
 * throws, and its error text is built with the node path helper. Nothing is stored here: all state
 * lives in the nodes and components passed in.
 */
#include "engine/extensions/scene_extensions.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace orvik::engine {
namespace transform_extensions {

void SetLocalX(platform::Node& node, float x) {
  // Position is read and written as a whole vector, so each axis setter copies the other two back
  // unchanged.
  glm::vec3 p = node.LocalPosition();
  node.SetLocalPosition({x, p.y, p.z});
}
void SetLocalY(platform::Node& node, float y) {
  glm::vec3 p = node.LocalPosition();
  node.SetLocalPosition({p.x, y, p.z});
}
void SetLocalZ(platform::Node& node, float z) {
  glm::vec3 p = node.LocalPosition();
  node.SetLocalPosition({p.x, p.y, z});
}
void SetWorldX(platform::Node& node, float x) {
  // The world setters do the same in world space, so under a moved or turned parent the local
  // position may change on several axes.
  glm::vec3 p = node.Position();
  node.SetPosition({x, p.y, p.z});
}
void SetWorldY(platform::Node& node, float y) {
  glm::vec3 p = node.Position();
  node.SetPosition({p.x, y, p.z});
}
void SetWorldZ(platform::Node& node, float z) {
  glm::vec3 p = node.Position();
  node.SetPosition({p.x, p.y, z});
}

void SetWorldXYZ(platform::Node& node, float x, float y, float z) { node.SetPosition({x, y, z}); }

void Reset(platform::Node& node) {
  node.SetLocalScale(glm::vec3(1));
  node.SetLocalPosition(glm::vec3(0));
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  node.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void Reparent(platform::Node& child, platform::Node* parent) { child.SetParent(parent, false); }

platform::Node* SearchThroughChildrenWithTag(const platform::Node& parent, std::string_view tag,
                                             bool recursively, bool onlyActive) {
  platform::Node* result = nullptr;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    platform::Node& child = parent.Child(i);
    // An inactive child is skipped together with its whole subtree.
    if (onlyActive && !child.ActiveSelf()) continue;
    // A tagged direct child ends the loop and replaces whatever earlier subtrees gave. Without
    // one, a later subtree's result replaces an earlier one's. The parent itself is not tested.
    if (child.Tag() == tag) {
      result = &child;
      break;
    }
    if (recursively) {
      if (platform::Node* deeper = SearchThroughChildrenWithTag(child, tag, true, onlyActive))
        result = deeper;
    }
  }
  return result;
}

platform::Node* FindChildByName(const platform::Node& node, std::string_view name) {
  // Find is asked at this level before any descent, so its answer wins over deeper matches.
  if (platform::Node* direct = node.Find(name)) return direct;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (platform::Node* found = FindChildByName(node.Child(i), name)) return found;
  }
  return nullptr;
}

std::string GetScenePathForObject(const platform::Node& target, const platform::Node* startingPoint) {
  std::vector<const platform::Node*> chain;
  // Ancestors are gathered bottom up and joined in reverse. For A/B/C with A as the starting
  // point, target C gives "B/C". A starting point that is not an ancestor is never met, so the
  // path then begins at the top.
  for (const platform::Node* n = target.Parent(); n && n != startingPoint; n = n->Parent())
    chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (*it)->Name() + "/";
  return path + target.Name();
}

platform::Node* SearchInactiveParent(platform::Node& node) {
  for (platform::Node* n = &node; n; n = n->Parent()) {
    if (!n->ActiveSelf()) return n;
  }
  return nullptr;
}

}  // namespace transform_extensions

namespace animator_extensions {

bool IsInState(const platform::Animator& animator, std::string_view stateName, int layer) {
  if (animator.IsInTransition(layer)) return false;
  return animator.GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

// The name is taken by value because the coroutine reads it on later frames, after the caller's
// string may be gone.
generic::Steps WaitUntilStateIsReached(generic::Ref<platform::Animator> animator, std::string stateName,
                                       int layer) {
  // A destroyed animator ends the wait: it can never reach the state.
  while (const platform::Animator* alive = animator.Get()) {
    // Tested before the first yield, so an animator already in the state ends the wait without
    // losing a frame.
    if (IsInState(*alive, stateName, layer)) co_return;
    co_yield generic::NextFrame();
  }
}

}  // namespace animator_extensions
namespace animation_extensions {
namespace {

std::shared_ptr<const platform::AnimationClip> Held(const platform::Animation& animation,
                                                    std::string_view clip) {
  // The name must be listed on the component and also be known to the clip lookup; failing either
  // gives the same error.
  bool listed = animation.clip == clip ||
                std::find(animation.clips.begin(), animation.clips.end(), clip) != animation.clips.end();
  std::shared_ptr<const platform::AnimationClip> found =
      listed ? platform::AnimationClip::Find(clip) : nullptr;
  if (!found) {
    throw std::runtime_error("Animation '" + std::string(clip) + "' not found in '" +
                             transform_extensions::GetScenePathForObject(animation.OwnerNode()) + "'");
  }
  return found;
}

}  // namespace

void Sample(platform::Animation& animation, std::string_view clip, float time) {
  auto found = Held(animation, clip);
  found->Sample(animation.OwnerNode(), found->WrapTime(time));
}

void SampleNormalized(platform::Animation& animation, std::string_view clip, float normalizedTime) {
  auto found = Held(animation, clip);
  // The fraction becomes clip time: 0.25 of a 2 second clip samples at 0.5.
  Sample(animation, clip, normalizedTime * found->Length());
}

void Play(platform::Animation& animation, std::string_view clip, float speed, float startTime) {
  // Looked up before anything is changed, so a missing clip throws with the player's speed and
  // playback untouched.
  auto found = Held(animation, clip);
  animation.speed = speed;
  animation.Play(clip);
  // `startTime` is a fraction of the length: 0.5 on a 4 second clip starts at 2.
  animation.SetTime(startTime * found->Length());
}

}  // namespace animation_extensions

}  // namespace orvik::engine
