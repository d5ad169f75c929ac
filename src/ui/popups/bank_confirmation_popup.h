#pragma once

#include <functional>
#include <string_view>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {

// The confirmation that a screen shows over itself before a bank lot is bought for bottles: a souls
// transfer, a time warp or a cooldown reset, with its price, what it gives and why it may not be
// bought now. It keeps one pending action, which its buy button runs.
class BankConfirmationUIPopup : public platform::Component {
 public:
  static constexpr std::string_view SoulsTransferMessageKey1 = "BANK_CONFIRMATION_SOULS_TRANSFER1";
  static constexpr std::string_view SoulsTransferMessageKey2 = "BANK_CONFIRMATION_SOULS_TRANSFER2";
  static constexpr std::string_view TimeWarpMessageKey1 = "BANK_CONFIRMATION_TIME_WARP1";
  static constexpr std::string_view TimeWarpMessageKey2 = "BANK_CONFIRMATION_TIME_WARP2";
  static constexpr std::string_view TimeWarpDontBuyKey = "BANK_CONFIRMATION_TIME_WARP_DONT_BUY";
  static constexpr std::string_view CooldownResetMessageKey1 = "BANK_CONFIRMATION_COOLDOWN_RESET1";
  static constexpr std::string_view CooldownResetMessageKey2 = "BANK_CONFIRMATION_COOLDOWN_RESET2";
  static constexpr std::string_view CooldownReductionDontBuyKey = "BANK_CONFIRMATION_COOLDOWN_RESET_DONT_BUY";
  static constexpr std::string_view CostKey = "BANK_COST";
  static constexpr std::string_view IncomeKey = "BANK_WILL_RECEIVE";

  generic::Enevt<> PopupShown;
  generic::Enevt<> PopupClosed;

  void ShowSoulsTransferConfirmation(std::string_view spriteName, generic::Quad cost,
                                     generic::Quad soulsCount, std::function<void()> actionOnConfirm);
  // `value` is the warp's length in seconds; the text gives it in whole minutes.
  void ShowTimeWarpConfirmation(std::string_view spriteName, double cost, bool canBuy, double value,
                                std::function<void()> actionOnConfirm);
  void ShowCooldownResetConfirmation(std::string_view spriteName, double cost, bool canBuy, bool canReset,
                                     std::function<void()> actionOnConfirm);
  void Show();
  void Hide();
  bool IsShown() const;
  bool BuyInteractable() const;
  // The line that says why the lot cannot be bought now.
  bool RefusalShown() const;

  void OnBuyClick();
  void OnCancelClick() { Hide(); }

  static void Describe(platform::Fields<BankConfirmationUIPopup>& f);

 private:
  void SetImage(std::string_view spriteName);
  void SetMessages(std::string message1, std::string message2, std::string_view refusalKey, bool refused);
  void SetCost(generic::Quad cost);
  void SetBuyInteractable(bool interactable);

  generic::Ref<gui::ImageBind> _image;
  generic::Ref<platform::Label> _messageText1, _messageText2, _messageText3, _costText, _incomeText;
  generic::Ref<platform::Node> _incomeTextRoot, _content;
  generic::Ref<platform::Button> _buyButton, _cancelButton;
  platform::Color _valueColor{0.96F, 0.81F, 0.43F, 1};
  std::function<void()> _actionOnConfirm;
};

}  // namespace orvik::ui
