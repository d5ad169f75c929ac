#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class CanvasGroup;
class CanvasImage;
class Graphic;
class Node;
class RectTransform;
class Toggle;
}  // namespace orvik::platform

namespace orvik::gui {

// Something on a toggle's node that shows the toggle's state.
class IToggleSwitcher {
 public:
  virtual ~IToggleSwitcher() = default;
  virtual void OnValueChanged(bool value) = 0;
};

// Sets toggles from code without their change events, and still brings their switchers up to date.
namespace ToggleExtensions {
// With a value, sets the toggle silently and tells every switcher of its node, in component order;
// gives the toggle's state either way.
bool IsOn(platform::Toggle& toggle, std::optional<bool> value = std::nullopt);
inline bool On(platform::Toggle& toggle) { return IsOn(toggle, true); }
inline bool Off(platform::Toggle& toggle) { return IsOn(toggle, false); }
}  // namespace ToggleExtensions

// The part every toggle switcher shares: its toggle (the node's own when unset) and the listener.
class ToggleSwitcherBase : public platform::Component, public IToggleSwitcher {
 public:
  generic::Ref<platform::Toggle> _toggle;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  platform::Toggle* FindToggle();
  // Whether the current state is shown at once when enabled.
  virtual bool ApplyOnEnable() const { return true; }
};

// Tints its elements by the toggle's state, at once or cross-faded.
class ToggleColorSwitcher final : public ToggleSwitcherBase {
 public:
  std::vector<generic::Ref<platform::Graphic>> _elements;
  platform::Color _colorOn = platform::colors::White;
  platform::Color _colorOff{200.0F / 255, 200.0F / 255, 200.0F / 255, 1};
  float _crossFadeDuration = 0.1F;
  bool _crossFade = false;
  void OnValueChanged(bool value) override;
  static void Describe(platform::Fields<ToggleColorSwitcher>& f);
};

// Shows one of two sprites on its image by the toggle's state.
class ToggleImageSwitcher final : public ToggleSwitcherBase {
 public:
  generic::Ref<platform::CanvasImage> _targetImage;
  std::string _spriteOnEnabled, _spriteOnDisabled;
  bool _setNativeSize = false;
  void OnValueChanged(bool value) override;
  static void Describe(platform::Fields<ToggleImageSwitcher>& f);
};

// Scales its elements by the toggle's state; z stays 1.
class ToggleScaleSwitcher final : public ToggleSwitcherBase {
 public:
  std::vector<generic::Ref<platform::Node>> _elements;
  float _scaleOn = 1.0F;
  float _scaleOff = 0.87F;
  void OnValueChanged(bool value) override;
  static void Describe(platform::Fields<ToggleScaleSwitcher>& f);
};

// Colours a text by the toggle's state and interactable flag, from the next change on.
class ToggleTextSwitcher final : public ToggleSwitcherBase {
 public:
  generic::Ref<platform::Graphic> _targetText;
  platform::Color _colorOnEnabled = platform::colors::White;
  platform::Color _colorOnDisabled = platform::colors::White;
  platform::Color _colorOnNonInteractable = platform::colors::White;
  void OnValueChanged(bool value) override;
  static void Describe(platform::Fields<ToggleTextSwitcher>& f);

 protected:
  bool ApplyOnEnable() const override { return false; }
};

// Shows one list of objects and hides another while the toggle is on, and the reverse while it is
// off, by their canvas groups when asked to. It follows only the toggle's change events.
class ObjectToggle final : public platform::Component {
 public:
  std::vector<generic::Ref<platform::Node>> _activate, _deactivate;
  bool _useCanvasGroup = false;
  generic::Ref<platform::Toggle> _toggle;
  std::vector<generic::Ref<platform::CanvasGroup>> _activateCanvasGroups, _deactivateCanvasGroups;
  bool _groupsFound = false;

  void FindObjects();
  void OnValueChanged(bool value);

  void Awake() override { FindObjects(); }
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::Fields<ObjectToggle>& f);
};

// Shows its objects in one orientation of the game's layout and hides them in the other.
class OrientationComponent final : public platform::Component {
 public:
  bool _invert = false;
  bool _portrait = false;
  bool _landscape = false;
  std::vector<generic::Ref<platform::Node>> _objects;

  void Toggle();
  void Start() override { Toggle(); }
  void OnEnable() override { Toggle(); }
  static void Describe(platform::Fields<OrientationComponent>& f);
};

}  // namespace orvik::gui
