#pragma once

#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class IScreenManager;

// A button that opens a view, or goes back to the previous one, while the component is enabled.
class OpenViewOnClick final : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Open();
  static void Describe(platform::Fields<OpenViewOnClick>& f);

 private:
  ViewType _viewTypeToOpen = ViewType::Undefined;
  bool _openPreviousInstead = false;
  bool _dontPushHistory = false;
  generic::Ref<platform::Button> _button;
};

// Opens a view on a click of the primary pointer button; subclasses open it differently in Action.
class OpenViewOnPointerClick : public platform::Component, public platform::IPointerClickHandler {
 public:
  void OnPointerClick(platform::PointerEventData& data) override;
  IScreenManager* Manager() const;
  ViewType ViewTypeToOpen() const { return _viewTypeToOpen; }
  static void Describe(platform::Fields<OpenViewOnPointerClick>& f);

 protected:
  virtual void Action();

  ViewType _viewTypeToOpen = ViewType::Undefined;
};

// A tab of the portrait bank: it stores which of the bank's pages to show, then opens the bank.
class BankToggle final : public OpenViewOnPointerClick {
 public:
  model::VerticalBankTab BankTab() const { return _bankTab; }
  static void Describe(platform::Fields<BankToggle>& f);

 protected:
  void Action() override;

 private:
  model::VerticalBankTab _bankTab = model::VerticalBankTab::Default;
};

}  // namespace orvik::ui
