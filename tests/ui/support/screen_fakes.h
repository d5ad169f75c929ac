// A screen manager that opens nothing and remembers what it was asked: the panels and popups opened,
// the views hidden, the left panel's state, and how often a view was looked up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui::testing {

class RecordingScreens : public IScreenManager {
 public:
  bool IsInLevelTransition() const override { return false; }
  void SetIsInLevelTransition(bool) override {}
  model::LeftPanelState GetLeftPanelState() const override { return leftPanel; }
  void SetLeftPanelState(model::LeftPanelState state) override { leftPanel = state; }
  model::ViewType CurrentView() const override { return current; }
  model::ViewType PrevView() const override { return model::ViewType::Undefined; }
  model::ViewType LastClosedView() const override { return model::ViewType::Undefined; }
  const std::string& LastClosedViewParam() const override { return none; }
  generic::Steps Initialize() override { co_return; }
  void LoadFonts() override {}
  void TurnOnInteraction() override {}
  void OpenPanelByView(model::ViewType type, std::string, bool, bool) override { opened.push_back(type); }
  void RemoveFromHistory(model::ViewType) override {}
  void ClearHistory(model::ViewType) override {}
  model::ViewPosition GetViewPosition(model::ViewType) const override { return {}; }
  BaseView* GetView(model::ViewType) override {
    ++viewAsked;
    return nullptr;
  }
  bool ViewActive(model::ViewType type) const override { return active == type; }
  bool ViewInitialized(model::ViewType) const override { return false; }
  void HideView(model::ViewType type, bool) override { hidden.push_back(type); }
  void OpenPreviousView() override {}
  void ShowPopup(model::ViewType type) override { popups.push_back(type); }
  void HideActiveViews() override {}
  void InitView(model::ViewType) override {}

  model::LeftPanelState leftPanel = model::LeftPanelState::Hidden;
  model::ViewType current = model::ViewType::Undefined;
  // The one view that reports itself active, if any.
  std::optional<model::ViewType> active;
  std::vector<model::ViewType> opened, popups, hidden;
  int viewAsked = 0;
  std::string none;
};

}  // namespace orvik::ui::testing
