#pragma once

#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/templates/scene_event.h"
#include "platform/widgets/selectable.h"

namespace orvik::platform {

class ToggleGroup;

// A switch that a click turns on and off; its mark (the `graphic`) is shown while it is on. In a
// group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public IKeyHandler {
 public:
  SceneEvent<bool> onValueChanged;

  bool IsOn() const { return _isOn; }
  // Sets the state; onValueChanged is raised only when it changed and `notify` is true.
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* Group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* group);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;
  bool OnKey(const KeyEvent& key) override;

  static void Describe(Fields<Toggle>& f);

 private:
  void Show();
  void Flip();

  bool _isOn = false;
  generic::Ref<Graphic> _graphic;
  generic::Ref<ToggleGroup> _group;
  bool _registered = false;
};

// Keeps at most one of its toggles on; with `allowSwitchOff` false, exactly one once any is on.
class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

  // The toggles that are on (at most one, unless set from code with notify off).
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff(bool notify = true);

  void Start() override;

  static void Describe(Fields<ToggleGroup>& f);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns the others off when `toggle` comes on; refuses to let the last one go off.
  bool AllowsOff(const Toggle& toggle) const;
  void TurnedOn(Toggle& toggle, bool notify);

  bool _allowSwitchOff = false;
  std::vector<generic::Ref<Toggle>> _toggles;
};

}  // namespace orvik::platform
