#pragma once

#include <functional>

#include "generic/lifetime/ref.h"
#include "platform/widgets/button.h"

namespace orvik::platform {
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// A HUD button whose press feedback is a quick shrink of its target instead of a tint or a sprite.
class HudAnimatedButton : public platform::Button {
 public:
  static constexpr float PressedScale = 0.9F;
  static constexpr float Duration = 0.07F;

  void Init();
  void OnAnimateScale(float val);
  static void Describe(platform::Fields<HudAnimatedButton>& f);

 protected:
  void OnStateChanged(platform::SelectionState state) override;

 private:
  generic::Ref<platform::Node> _animateTarget;
  generic::Ref<platform::Node> _go;
  bool _skip = false;
};

// The small yes/no box of the chat screens; the caller gives its texts and both answers.
class ChatConfirmPopup : public platform::Component {
 public:
  void SetData(const std::string& title, const std::string& text, std::function<void()> accept,
               std::function<void()> decline);
  void ToggleVisibility(bool show);
  void Awake() override { _go = generic::Ref<platform::Node>(&OwnerNode()); }
  static void Describe(platform::Fields<ChatConfirmPopup>& f);

 private:
  generic::Ref<platform::Label> _title, _text;
  generic::Ref<platform::Button> _yesBtn, _noBtn;
  generic::Ref<platform::Node> _go;
};

}  // namespace orvik::ui
