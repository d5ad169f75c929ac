/*
 * Gives a button press feedback by tweening its target's scale, and fills and shows a two-answer
 * popup. State changes reach OnStateChanged, which starts a tween whose steps come back through
 * OnAnimateScale. The popup drops its old answers whenever SetData runs.
 */
#include "ui/hud/hud_animated_button.h"

#include <cmath>

#include "platform/animation/tween.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void HudAnimatedButton::Init() {
  if (!_go) _go = generic::Ref<platform::Node>(&OwnerNode());
}

void HudAnimatedButton::OnAnimateScale(float val) {
  if (auto* target = _animateTarget.Get()) target->SetLocalScale({val, val, 1});
}

void HudAnimatedButton::OnStateChanged(platform::SelectionState state) {
  // The first transition only reports the state the button was made in.
  if (!_skip) {
    _skip = true;
    return;
  }
  platform::Node* target = _animateTarget.Get();
  if (!target) return;
  Init();
  // Only Pressed shrinks the target, to 0.9; the other states lead back to 1.
  const float to = state == platform::SelectionState::Pressed ? PressedScale : 1.0F;
  const float from = target->LocalScale().x;
  if (std::abs(from - to) <= 0.01F) return;
  // The tween below carries this button as its target, so Kill finds a running one and two tweens
  // never set the scale against each other.
  platform::Tweens::Kill(this);
  platform::Tweens::Value(from, to, Duration, [self = generic::Ref<HudAnimatedButton>(this)](float val) {
    if (auto* button = self.Get()) button->OnAnimateScale(val);
  })->SetTarget(generic::Ref<generic::Tracked>(this));
}

void HudAnimatedButton::Describe(platform::Fields<HudAnimatedButton>& f) {
  f.Optional("_animateTarget", &HudAnimatedButton::_animateTarget);
}

void ChatConfirmPopup::SetData(const std::string& title, const std::string& text,
                               std::function<void()> accept, std::function<void()> decline) {
  // Old listeners go first, so reusing the popup cannot run an earlier caller's answer. An empty
  // action leaves the button with no listener.
  auto rebind = [](const generic::Ref<platform::Button>& button, std::function<void()> action) {
    auto* b = button.Get();
    if (!b) return;
    b->onClick.Listeners.Free();
    if (action) b->onClick.Listeners.Subscribe(generic::Handler<>::Closure(std::move(action)));
  };
  rebind(_yesBtn, std::move(accept));
  rebind(_noBtn, std::move(decline));
  if (auto* label = _title.Get()) label->SetText(title);
  if (auto* label = _text.Get()) label->SetText(text);
}

void ChatConfirmPopup::ToggleVisibility(bool show) {
  // Fills _go when the popup is toggled before Awake has set it.
  if (!_go) _go = generic::Ref<platform::Node>(&OwnerNode());
  if (auto* go = _go.Get()) go->SetActive(show);
}

void ChatConfirmPopup::Describe(platform::Fields<ChatConfirmPopup>& f) {
  f.Optional("_title", &ChatConfirmPopup::_title)
      .Optional("_text", &ChatConfirmPopup::_text)
      .Optional("_yesBtn", &ChatConfirmPopup::_yesBtn)
      .Optional("_noBtn", &ChatConfirmPopup::_noBtn);
}

}  // namespace orvik::ui
