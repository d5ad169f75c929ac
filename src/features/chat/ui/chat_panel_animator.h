// The slide of a chat panel in and out: it follows whether the panel should show, a fifth of a
// second for the whole way, and switches the panel off once it is out of sight.
#pragma once

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Animation;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::chat {

class ChatPanelAnimator final : public platform::Component {
 public:
  // The share of the way covered in a second.
  static constexpr float PanelSpeed = 5;

  // Raised once the panel is out of sight; its subscribers are dropped then.
  generic::Enevt<> OnHidden;
  // Raised when the panel starts to slide out; its subscribers are dropped then.
  generic::Enevt<> OnHideStarted;
  // Whether the panel should show; the owner sets it before switching the panel on.
  bool IsActive = false;
  // Wired in the layout: the panel the clip poses, and the animation that holds the slide clip, which
  // is sampled rather than played.
  generic::Ref<platform::Node> _panelRoot;
  generic::Ref<platform::Animation> _animator;

  // 0 out of sight, 1 in full view.
  float NormalizedPanelPosition() const { return _position; }
  void Hide();

  void LateUpdate(const platform::FrameTime& time) override;
  void OnDisable() override;
  static void Describe(platform::Fields<ChatPanelAnimator>& f);

 private:
  // Poses the panel at the position: the slide clip runs from shown at its start to hidden at its end.
  void Pose();

  float _position = 0;
};

}  // namespace orvik::features::chat
