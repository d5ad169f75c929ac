/*
 * Gives views a one-time initialization and a switch that keeps the node and the active flag in
 * step.
 */
#include "ui/screens/base_view.h"

#include "platform/templates/fields.h"

namespace orvik::ui {

bool BaseView::Initialize() {
  if (_initialized) return false;
  _initialized = true;
  OnInitialize();
  return true;
}

void BaseView::Toggle(bool isActive) {
  OwnerNode().SetActive(isActive);
  _isActive = isActive;
  // Before Initialize, the node and flag change but the hook is not called.
  if (_initialized) OnToggle(isActive);
}

void BaseView::Describe(platform::Fields<BaseView>& f) {
  f.Optional("viewType", &BaseView::_viewType).Optional("viewPosition", &BaseView::_viewPosition);
}

void InteractableView::OnToggle(bool isActive) { OwnerNode().SetActive(isActive); }

}  // namespace orvik::ui
