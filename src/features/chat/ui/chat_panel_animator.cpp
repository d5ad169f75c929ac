/*
 * LateUpdate moves the position towards the end that IsActive names, and Pose samples the slide
 * clip there. Hide only raises its event and turns the target round; the node goes inactive in the
 * LateUpdate that finds the position at 0. OnDisable then rewinds, so the next show starts from
 * hidden.
 */
#include "features/chat/ui/chat_panel_animator.h"

#include <algorithm>

#include "platform/animation/clip.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::chat {

void ChatPanelAnimator::Hide() {
  OnHideStarted.Execute();
  IsActive = false;
}

void ChatPanelAnimator::LateUpdate(const platform::FrameTime& time) {
  // The panel moves at the same pace whatever speed the battle behind it plays at.
  const float step = PanelSpeed * static_cast<float>(time.unscaledDelta);
  const float target = IsActive ? 1.0F : 0.0F;
  const float moved =
      _position < target ? std::min(target, _position + step) : std::max(target, _position - step);
  if (moved != _position) {
    _position = moved;
    Pose();
  }
  // This holds for a panel switched on with IsActive still false too, which is why the flag has to
  // be set first.
  if (_position <= 0) {
    OnHidden.Execute();
    OwnerNode().SetActive(false);
  }
}

void ChatPanelAnimator::OnDisable() {
  OnHidden.Dispose();
  _position = 0;
  Pose();
}

void ChatPanelAnimator::Pose() {
  platform::Animation* animation = _animator.Get();
  platform::Node* root = _panelRoot.Get();
  if (animation == nullptr || root == nullptr) return;
  animation->SetEnabled(false);
  const std::string& name = animation->clips.empty() ? animation->clip : animation->clips.front();
  // The clip runs against the position: 0.25 samples it at three quarters of its length.
  if (auto clip = platform::AnimationClip::Find(name)) clip->Sample(*root, (1 - _position) * clip->Length());
}

void ChatPanelAnimator::Describe(platform::Fields<ChatPanelAnimator>& f) {
  f.Optional("_panelRoot", &ChatPanelAnimator::_panelRoot)
      .Optional("_animator", &ChatPanelAnimator::_animator);
}

}  // namespace orvik::features::chat
