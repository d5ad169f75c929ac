/*
 * Turns a toggle's state, or the screen orientation, into visible changes on other objects: tint,
 * sprite, scale, text colour or visibility. The toggle switchers share a base that finds the
 * toggle, listens to it while enabled and calls the derived OnValueChanged, which does the actual
 * change. ToggleExtensions::IsOn reaches the same method directly after a silent set. ObjectToggle
 * has its own subscription and stands outside that interface, and OrientationComponent uses no
 * toggle at all but reads the orientation whenever it is asked to update.
 */
#include "gui/widgets/toggle_switchers.h"

#include "engine/orientation/orientation.h"
#include "gui/widgets/renderer_tint.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/widgets/toggle.h"

namespace orvik::gui {
namespace {

// The shared toggle field, as a member of each switcher for its field list.
template <class T>
generic::Ref<platform::Toggle> T::* ToggleField() {
  // Even written as &T::_toggle the pointer would have the base class's type, so the cast is what
  // makes it a member pointer of T.
  return static_cast<generic::Ref<platform::Toggle> T::*>(&ToggleSwitcherBase::_toggle);
}

}  // namespace

// Only switchers on the toggle's own node are told; one on another node that refers to this toggle
// is not, nor is an ObjectToggle, which is no IToggleSwitcher. They are told even when the value
// equals the current state, so OnValueChanged must bear being repeated.
bool ToggleExtensions::IsOn(platform::Toggle& toggle, std::optional<bool> value) {
  if (value.has_value()) {
    toggle.SetIsOn(*value, false);
    for (auto* switcher : toggle.OwnerNode().GetComponents<IToggleSwitcher>())
      switcher->OnValueChanged(*value);
  }
  return toggle.IsOn();
}

// Looks the toggle up on first use and keeps it; a configured toggle takes precedence over the
// node's own. The result is null when neither exists.
platform::Toggle* ToggleSwitcherBase::FindToggle() {
  if (!_toggle) _toggle = generic::Ref<platform::Toggle>(OwnerNode().GetComponent<platform::Toggle>());
  return _toggle.Get();
}

void ToggleSwitcherBase::OnEnable() {
  platform::Toggle* toggle = FindToggle();
  if (toggle == nullptr) return;
  // The member named here is virtual, so an event lands in the derived switcher's override.
  // OnDisable must pass the same object and member to undo it.
  toggle->onValueChanged.Listeners.Subscribe(this, &ToggleSwitcherBase::OnValueChanged);
  if (ApplyOnEnable()) OnValueChanged(toggle->IsOn());
}

void ToggleSwitcherBase::OnDisable() {
  // Uses the stored reference without a new lookup, so _toggle has to stay the same between
  // enabling and disabling for the listener to be removed from the right toggle.
  if (auto* toggle = _toggle.Get())
    toggle->onValueChanged.Listeners.Unsubscribe(this, &ToggleSwitcherBase::OnValueChanged);
}

void ToggleColorSwitcher::OnValueChanged(bool value) {
  platform::Color color = value ? _colorOn : _colorOff;
  for (const auto& element : _elements) {
    auto* graphic = element.Get();
    if (graphic == nullptr) continue;
    RendererTint& tint = RendererTint::Of(*graphic);
    // The state shown on enabling takes this path too, so with _crossFade set it also fades in.
    if (_crossFade) {
      tint.CrossFade(color, _crossFadeDuration);
    } else {
      tint.SetTint(color);
    }
  }
}

void ToggleColorSwitcher::Describe(platform::Fields<ToggleColorSwitcher>& f) {
  f.Optional("_toggle", ToggleField<ToggleColorSwitcher>())
      .Optional("_elements", &ToggleColorSwitcher::_elements)
      .Optional("_colorOn", &ToggleColorSwitcher::_colorOn)
      .Optional("_colorOff", &ToggleColorSwitcher::_colorOff)
      .Optional("_crossFadeDuration", &ToggleColorSwitcher::_crossFadeDuration)
      .Optional("_crossFade", &ToggleColorSwitcher::_crossFade);
}

void ToggleImageSwitcher::OnValueChanged(bool value) {
  auto* image = _targetImage.Get();
  if (image == nullptr) return;
  // Both names are required, whichever state is being shown: with one missing, the image keeps its
  // present sprite in both states.
  if (_spriteOnEnabled.empty() || _spriteOnDisabled.empty()) {
    platform::LogError("Toggle switcher: " + OwnerNode().Name() + ", _spriteOnDisabled = " +
                       _spriteOnDisabled + ", _spriteOnEnabled = " + _spriteOnEnabled);
    return;
  }
  image->SetSpriteName(value ? _spriteOnEnabled : _spriteOnDisabled);
  // Comes after the sprite change so that the size is taken from the new sprite.
  if (_setNativeSize) image->SetNativeSize();
}

void ToggleImageSwitcher::Describe(platform::Fields<ToggleImageSwitcher>& f) {
  f.Optional("_toggle", ToggleField<ToggleImageSwitcher>())
      .Optional("_targetImage", &ToggleImageSwitcher::_targetImage)
      .Optional("_spriteOnEnabled", &ToggleImageSwitcher::_spriteOnEnabled)
      .Optional("_spriteOnDisabled", &ToggleImageSwitcher::_spriteOnDisabled)
      .Optional("_setNativeSize", &ToggleImageSwitcher::_setNativeSize);
}

void ToggleScaleSwitcher::OnValueChanged(bool value) {
  float scale = value ? _scaleOn : _scaleOff;
  for (const auto& element : _elements) {
    if (auto* node = element.Get()) node->SetLocalScale({scale, scale, 1});
  }
}

void ToggleScaleSwitcher::Describe(platform::Fields<ToggleScaleSwitcher>& f) {
  f.Optional("_toggle", ToggleField<ToggleScaleSwitcher>())
      .Optional("_elements", &ToggleScaleSwitcher::_elements)
      .Optional("_scaleOn", &ToggleScaleSwitcher::_scaleOn)
      .Optional("_scaleOff", &ToggleScaleSwitcher::_scaleOff);
}

void ToggleTextSwitcher::OnValueChanged(bool value) {
  auto* text = _targetText.Get();
  platform::Toggle* toggle = FindToggle();
  if (text == nullptr) return;
  // A non-interactable toggle overrides the on and off colours alike. Without a toggle the text is
  // coloured as if it were interactable.
  if (toggle != nullptr && !toggle->Interactable()) {
    text->SetColor(_colorOnNonInteractable);
  } else {
    text->SetColor(value ? _colorOnEnabled : _colorOnDisabled);
  }
}

void ToggleTextSwitcher::Describe(platform::Fields<ToggleTextSwitcher>& f) {
  f.Optional("_toggle", ToggleField<ToggleTextSwitcher>())
      .Optional("_targetText", &ToggleTextSwitcher::_targetText)
      .Optional("_colorOnEnabled", &ToggleTextSwitcher::_colorOnEnabled)
      .Optional("_colorOnDisabled", &ToggleTextSwitcher::_colorOnDisabled)
      .Optional("_colorOnNonInteractable", &ToggleTextSwitcher::_colorOnNonInteractable);
}

// Resolves the toggle and, in canvas group mode, the groups of both lists. OnEnable does no lookup
// of its own and relies on this having run in Awake.
void ObjectToggle::FindObjects() {
  if (!_toggle) _toggle = generic::Ref<platform::Toggle>(OwnerNode().GetComponent<platform::Toggle>());
  if (!_useCanvasGroup) return;
  // A repeated call keeps the cached groups as long as the number of _activate entries is
  // unchanged.
  if (_groupsFound && _activateCanvasGroups.size() == _activate.size()) return;
  auto groupsOf = [](const std::vector<generic::Ref<platform::Node>>& nodes) {
    std::vector<generic::Ref<platform::CanvasGroup>> groups;
    for (const auto& node : nodes) {
      auto* n = node.Get();
      // A missing node or group still adds an empty entry, so that groups[i] always belongs to
      // nodes[i], as OnValueChanged expects.
      groups.emplace_back(n != nullptr ? n->GetComponent<platform::CanvasGroup>() : nullptr);
    }
    return groups;
  };
  _activateCanvasGroups = groupsOf(_activate);
  _deactivateCanvasGroups = groupsOf(_deactivate);
  _groupsFound = true;
}

void ObjectToggle::OnEnable() {
  if (auto* toggle = _toggle.Get())
    toggle->onValueChanged.Listeners.Subscribe(this, &ObjectToggle::OnValueChanged);
}

void ObjectToggle::OnDisable() {
  if (auto* toggle = _toggle.Get())
    toggle->onValueChanged.Listeners.Unsubscribe(this, &ObjectToggle::OnValueChanged);
}

// With value true, _activate is shown and then _deactivate hidden; with false the two are
// reversed. The _deactivate list is applied last, so it decides for a node that is in both.
void ObjectToggle::OnValueChanged(bool value) {
  auto apply = [this](const std::vector<generic::Ref<platform::Node>>& nodes,
                      const std::vector<generic::Ref<platform::CanvasGroup>>& groups, bool show) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      // An entry without a live group falls back to switching the node itself. Where there is a
      // group, hiding only makes it transparent and lets raycasts through, and the node stays
      // active.
      platform::CanvasGroup* group = _useCanvasGroup && i < groups.size() ? groups[i].Get() : nullptr;
      if (group != nullptr) {
        group->SetAlpha(show ? 1.0F : 0.0F);
        group->SetBlocksRaycasts(show);
      } else if (auto* node = nodes[i].Get()) {
        node->SetActive(show);
      }
    }
  };
  apply(_activate, _activateCanvasGroups, value);
  apply(_deactivate, _deactivateCanvasGroups, !value);
}

void ObjectToggle::Describe(platform::Fields<ObjectToggle>& f) {
  f.Optional("_activate", &ObjectToggle::_activate)
      .Optional("_deactivate", &ObjectToggle::_deactivate)
      .Optional("_useCanvasGroup", &ObjectToggle::_useCanvasGroup)
      .Optional("_toggle", &ObjectToggle::_toggle);
}

void OrientationComponent::Toggle() {
  if (_objects.empty()) return;
  bool portrait = engine::OR::IsPortrait(engine::OR::Orientation());
  // With only _portrait set the objects show in portrait, and _invert moves them to landscape.
  // With both flags set they show in either orientation, and with neither they are hidden in both,
  // whatever _invert says.
  bool show = _invert ? (_portrait && !portrait) || (_landscape && portrait)
                      : (_portrait && portrait) || (_landscape && !portrait);
  for (const auto& object : _objects) {
    if (auto* node = object.Get()) node->SetActive(show);
  }
}

void OrientationComponent::Describe(platform::Fields<OrientationComponent>& f) {
  f.Optional("_invert", &OrientationComponent::_invert)
      .Optional("_portrait", &OrientationComponent::_portrait)
      .Optional("_landscape", &OrientationComponent::_landscape)
      .Optional("_objects", &OrientationComponent::_objects);
}

}  // namespace orvik::gui
