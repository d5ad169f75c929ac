#pragma once

#include <string>
#include <string_view>

#include "generic/routines/steps.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip.h"
#include "platform/scene/node.h"

namespace orvik::engine {

// Small helpers on scene nodes.
namespace transform_extensions {

void SetLocalX(platform::Node& node, float x);
void SetLocalY(platform::Node& node, float y);
void SetLocalZ(platform::Node& node, float z);
void SetWorldX(platform::Node& node, float x);
void SetWorldY(platform::Node& node, float y);
void SetWorldZ(platform::Node& node, float z);
void SetWorldXYZ(platform::Node& node, float x, float y, float z);
// Unit scale, zero position, no rotation.
void Reset(platform::Node& node);
// Under `parent` keeping the local placement.
void Reparent(platform::Node& child, platform::Node* parent);
// The last match over the children (and their subtrees when `recursively`); inactive ones skipped
// with `onlyActive`.
platform::Node* SearchThroughChildrenWithTag(const platform::Node& parent, std::string_view tag,
                                             bool recursively, bool onlyActive);
platform::Node* FindChildByName(const platform::Node& node, std::string_view name);
// The names from below `startingPoint` (or the top) down to the target, joined by "/".
std::string GetScenePathForObject(const platform::Node& target,
                                  const platform::Node* startingPoint = nullptr);
// The first node from `node` up that is not active by itself; none when all are.
platform::Node* SearchInactiveParent(platform::Node& node);

// Runs `action` on the component T of each child in order, depth first with `recursively`; true when
// it ran at least once.
template <class T, class F>
bool ForeachChildren(const platform::Node* node, F&& action, bool recursively) {
  if (!node) return false;
  bool ran = false;
  for (std::size_t i = 0; i < node->ChildCount(); ++i) {
    platform::Node& child = node->Child(i);
    if (T* component = child.GetComponent<T>()) {
      action(*component);
      ran = true;
    }
    if (recursively) ran = ForeachChildren<T>(&child, action, true) || ran;
  }
  return ran;
}

template <class T>
T* FindComponentInParents(platform::Node& node, bool getFirst) {
  T* found = nullptr;
  for (platform::Node* n = &node; n; n = n->Parent()) {
    if (T* here = n->GetComponent<T>()) {
      if (getFirst) return here;
      found = here;
    }
  }
  return found;
}

}  // namespace transform_extensions

// Posing and playing the named clips of a clip player. A clip the player does not hold throws
// std::runtime_error naming the clip and the player's path.
namespace animation_extensions {
void Sample(platform::Animation& animation, std::string_view clip, float time);
void SampleNormalized(platform::Animation& animation, std::string_view clip, float normalizedTime);
void Play(platform::Animation& animation, std::string_view clip, float speed, float startTime);
}  // namespace animation_extensions

namespace animator_extensions {
// False during a transition; otherwise whether the layer plays the named state.
bool IsInState(const platform::Animator& animator, std::string_view stateName, int layer = 0);
// Ends on the first frame step at which the animator is in the state.
generic::Steps WaitUntilStateIsReached(generic::Ref<platform::Animator> animator, std::string stateName,
                                       int layer);
}  // namespace animator_extensions

}  // namespace orvik::engine
