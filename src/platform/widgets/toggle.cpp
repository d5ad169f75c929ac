/*
 * Keeps an on/off state for each toggle and lets a group hold its toggles to one that is on.
 * Clicks and keys go through Flip to SetIsOn, which asks the group before switching off and tells
 * it after switching on. The group answers by calling SetIsOn(false) on the others, whose early
 * return for an unchanged state ends the exchange. A toggle takes part only while _registered is
 * set, which follows its being enabled.
 */
#include "platform/widgets/toggle.h"

#include <algorithm>

#include "platform/canvas/graphic.h"
#include "platform/scene/node.h"

namespace orvik::platform {

void Toggle::SetIsOn(bool on, bool notify) {
  if (_isOn == on) return;
  ToggleGroup* group = _group.Get();
  if (!on && group != nullptr && _registered && !group->AllowsOff(*this)) return;
  // Set before the group is told, so that listeners of the toggles it switches off already find
  // this one on. Their notifications come before this toggle's own.
  _isOn = on;
  if (on && group != nullptr && _registered) group->TurnedOn(*this, notify);
  Show();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get(); old != nullptr && _registered) old->Unregister(*this);
  _registered = false;
  _group = generic::Ref<ToggleGroup>(group);
  // An inactive toggle only remembers the group; OnEnable registers it later.
  if (group != nullptr && IsActiveAndEnabled()) {
    group->Register(*this);
    _registered = true;
    if (_isOn) group->TurnedOn(*this, true);
  }
}

void Toggle::Awake() {
  Selectable::Awake();
  Show();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = _group.Get(); group != nullptr && !_registered) {
    group->Register(*this);
    _registered = true;
    // A toggle that is already on when it joins switches the others off.
    if (_isOn) group->TurnedOn(*this, true);
  }
  Show();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = _group.Get(); group != nullptr && _registered) group->Unregister(*this);
  // Lets OnEnable join the group again; until then the group neither counts this toggle nor
  // switches it.
  _registered = false;
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = _group.Get(); group != nullptr && _registered) group->Unregister(*this);
  _registered = false;
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button == 0) Flip();
}

bool Toggle::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::Down || (key.key != keys::kReturn && key.key != ' ')) return false;
  Flip();
  return true;
}

void Toggle::Flip() {
  // The group can still refuse: pressing the only toggle that is on leaves it on unless the group
  // allows none.
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Show() {
  if (Graphic* mark = _graphic.Get()) {
    // The mark's own node is switched so that it neither draws nor takes pointers while off.
    if (&mark->OwnerNode() != &OwnerNode()) {
      mark->OwnerNode().SetActive(_isOn);
    } else {
      // Deactivating the shared node would take the toggle itself out of action, so only the
      // graphic is switched.
      mark->SetEnabled(_isOn);
    }
  }
}

void Toggle::Describe(Fields<Toggle>& f) {
  f.Optional("isOn", &Toggle::_isOn)
      .Optional("graphic", &Toggle::_graphic)
      .Optional("group", &Toggle::_group)
      .Optional("onValueChanged", &Toggle::onValueChanged);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& ref : _toggles) {
    if (Toggle* t = ref.Get(); t != nullptr && t->IsOn()) on.push_back(t);
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool allow = _allowSwitchOff;
  // Lifts the rule for the loop, since AllowsOff would otherwise refuse the last toggle that is
  // on.
  _allowSwitchOff = true;
  for (Toggle* t : ActiveToggles()) t->SetIsOn(false, notify);
  _allowSwitchOff = allow;
}

void ToggleGroup::Start() {
  // More than one toggle may have been authored on: the first keeps its state.
  auto on = ActiveToggles();
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false, true);
}

void ToggleGroup::Register(Toggle& toggle) {
  generic::Ref<Toggle> ref(&toggle);
  if (std::find(_toggles.begin(), _toggles.end(), ref) == _toggles.end()) _toggles.push_back(ref);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  generic::Ref<Toggle> ref(&toggle);
  // Drops references whose toggle is gone along with the one asked for.
  std::erase_if(_toggles, [&](const generic::Ref<Toggle>& r) { return !r || r == ref; });
}

bool ToggleGroup::AllowsOff(const Toggle& toggle) const {
  if (_allowSwitchOff) return true;
  for (const auto& ref : _toggles) {
    // Switching off is fine while another toggle stays on: with A and B on, either may go, but not
    // the one then left.
    if (Toggle* t = ref.Get(); t != nullptr && t != &toggle && t->IsOn()) return true;
  }
  return false;
}

void ToggleGroup::TurnedOn(Toggle& toggle, bool notify) {
  bool allow = _allowSwitchOff;
  _allowSwitchOff = true;
  // Works on a copy, because a listener may register or unregister toggles and so change the list
  // during the loop.
  auto toggles = _toggles;
  for (const auto& ref : toggles) {
    if (Toggle* t = ref.Get(); t != nullptr && t != &toggle) t->SetIsOn(false, notify);
  }
  _allowSwitchOff = allow;
}

void ToggleGroup::Describe(Fields<ToggleGroup>& f) {
  f.Optional("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
}

}  // namespace orvik::platform
