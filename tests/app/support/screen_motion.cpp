#include "app/support/screen_motion.h"

#include <memory>

#include "engine/rendering/game_camera.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/canvas/canvas.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "ui/screens/screen_fade.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::app::testing {

namespace {

// Whether an animator plays a state once (a card turning, a banner sliding in) and has yet to reach its
// end, or blends from one state into another. The fight that goes on behind every screen never rests:
// its monsters, struck, striking and falling, and the camera's shake at a blow, are left out.
bool Playing(const platform::Animator& animator, const platform::AnimatorController* monster,
             const platform::AnimatorController* shake) {
  // One not yet started plays nothing yet; reading its state would start it.
  if (!animator.Started() || !animator.IsActiveAndEnabled() || animator.Speed() == 0) return false;
  const platform::AnimatorController* controller = animator.Controller();
  if (controller == nullptr || controller == monster || controller == shake) return false;
  const platform::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
  return animator.IsInTransition(0) || (!info.loop && info.length > 0 && info.normalizedTime < 1);
}

}  // namespace

std::string ScreenMotion::Moving(std::uint64_t frame) {
  if (_read && _readAt == frame) return _moving;
  // Groups read at the frame before are compared; any others are read afresh.
  const bool following = _read && _readAt + 1 == frame;
  std::unordered_map<std::uint64_t, float> alphas;
  alphas.reserve(_alphas.size());
  std::unordered_map<std::uint64_t, glm::vec3> scales;
  scales.reserve(_scales.size());
  std::string moving;
  const auto monster = platform::AnimatorController::Find("monster");
  const auto shake = platform::AnimatorController::Find("camera_shake");
  _world.ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
    for (const platform::CanvasGroup* group : node.GetComponents<platform::CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      const float alpha = group->Alpha();
      alphas.emplace(node.Id(), alpha);
      if (!moving.empty()) continue;
      const auto before = _alphas.find(node.Id());
      if (!following || before == _alphas.end()) {
        // Nothing to compare with: a group that can be mid-fade waits for the next frame's reading.
        if (alpha > 0 && alpha < 1)
          moving = "the light of " + node.Path() + ", first seen at " + std::to_string(alpha);
      } else if (before->second != alpha) {
        moving = "the light of " + node.Path() + " going from " + std::to_string(before->second) + " to " +
                 std::to_string(alpha);
      }
    }
    // A group that pops in at full light is on its way while its size still changes: its letters are
    // read at the size they come to.
    if (!node.GetComponents<platform::CanvasGroup>().empty()) {
      const glm::vec3 scale = node.LocalScale();
      scales.emplace(node.Id(), scale);
      const auto before = _scales.find(node.Id());
      if (moving.empty() && following && before != _scales.end() && before->second != scale)
        moving = "the size of " + node.Path() + " going from " + std::to_string(before->second.x) + " to " +
                 std::to_string(scale.x);
    }
    if (!moving.empty()) return;
    if (const auto* fade = node.GetComponent<ui::ScreenFade>();
        fade != nullptr && fade->IsActiveAndEnabled()) {
      if (fade->IsFading()) {
        moving = "a fade of the screens";
        return;
      }
      for (const ui::ScreenFade::Fade& layer : fade->Fades()) {
        const platform::CanvasGroup* group = layer.group.Get();
        if (group != nullptr && group->OwnerNode().ActiveInHierarchy() && group->Alpha() > 0) {
          moving = "the screens' fade layer " + group->OwnerNode().Path() + " darkening the screen";
          return;
        }
      }
    }
    for (const ui::CurveAnimation* curve : node.GetComponents<ui::CurveAnimation>()) {
      if (curve->Playing()) {
        moving = "the curves of " + node.Path();
        return;
      }
    }
    for (const platform::Animator* animator : node.GetComponents<platform::Animator>()) {
      if (Playing(*animator, monster.get(), shake.get())) {
        moving = "the animation of " + node.Path();
        return;
      }
    }
  });
  _alphas.swap(alphas);
  _scales.swap(scales);
  // The side panels slide by moving the room they leave the game's camera, frame by frame. Read after
  // frames unread, room that changed meanwhile may still be on its way: it waits for the next frame's
  // reading, as a group half clear does. Taken for at rest, the heroes panel was pictured half folded
  // under a right panel opened a few frames before.
  const glm::vec3 offsets{engine::BaseGameCamera::LeftOffset, engine::BaseGameCamera::RightOffset,
                          engine::BaseGameCamera::TopOffset};
  if (moving.empty() && _read && offsets != _offsets)
    moving = following ? "the side panels sliding" : "the side panels, moved since the last reading";
  _offsets = offsets;
  _readAt = frame;
  _read = true;
  if (moving.empty() && platform::TweenRunner::Shared().AnyEnding()) moving = "a tween";
  _moving = moving;
  return moving;
}

}  // namespace orvik::app::testing
