/*
 * Binds the left frame to its mediator and turns its clans button on at each successful opening; a
 * frame laid out without that button opens all the same.
 */
#include "ui/screens/left_panel.h"

#include "framework/container/container.h"
#include "gui/widgets/action_button.h"
#include "platform/templates/fields.h"
#include "ui/screens/view_mediators.h"

namespace orvik::ui {

bool LeftPanelView::ClansButtonIsInteractable() const { return _clansButton && _clansButton->Interactable(); }

void LeftPanelView::SetClansButtonIsInteractable(bool value) {
  if (_clansButton) _clansButton->SetInteractable(value);
}

void LeftPanelView::Describe(platform::Fields<LeftPanelView>& f) {
  f.Optional("_clansButton", &LeftPanelView::_clansButton);
}

void LeftPanelMediator::Initialize(const std::vector<std::any>& initParams) {
  // The button is touched only once InitializeView has returned true.
  if (!InitializeView(initParams)) return;
  View->SetClansButtonIsInteractable(true);
}

void LeftPanelMediator::Remove() { RemoveView(); }

void InstallLeftPanel(framework::Container& container, ViewMediatorMap& map) {
  container.RegisterSingleton<ILeftPanelMediator, LeftPanelMediator>();
  // The row is keyed by the interface registered just above, not by the concrete mediator.
  map.Add<ILeftPanelMediator>(model::ViewType::LeftView);
}

}  // namespace orvik::ui
