#pragma once

#include <functional>
#include <string>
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

// The confirmation that a shop screen or the abilities panel carries and shows in place: a picture, up to
// three lines of message, the cost in bottles, what is received, and buy and cancel. It holds one pending
// action at a time.
class BankConfirmationUIPopup final : public platform::Component {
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

  void ShowSoulsTransferConfirmation(const std::string& spriteName, const generic::Quad& cost,
                                     const generic::Quad& soulsCount, std::function<void()> actionOnConfirm);
  // `value` is the warp's length in seconds; the message counts it in whole minutes.
  void ShowTimeWarpConfirmation(const std::string& spriteName, double cost, bool canBuy, double value,
                                std::function<void()> actionOnConfirm);
  void ShowCooldownResetConfirmation(const std::string& spriteName, double cost, bool canBuy, bool canReset,
                                     std::function<void()> actionOnConfirm);
  void Show();
  void Hide();
  bool IsShown() const;
  bool BuyEnabled() const;

  void OnOkClick();
  void OnCancelClick() { Hide(); }
  static void Describe(platform::Fields<BankConfirmationUIPopup>& f);

 private:
  void SetCost(const generic::Quad& cost);
  void SetIncome(bool shown, const generic::Quad& souls = {});
  void SetMessages(std::string_view first, std::string second, std::string_view third, bool thirdShown);
  void SetBuyable(bool buyable);

  generic::Ref<gui::ImageBind> _image;
  generic::Ref<platform::Label> _messageText1, _messageText2, _messageText3;
  generic::Ref<platform::Label> _costText, _incomeText;
  generic::Ref<platform::Node> _incomeTextRoot;
  generic::Ref<platform::Node> _content;
  generic::Ref<platform::Button> _buyButton, _cancelButton;
  platform::Color _valueColor{1.0F, 0.86F, 0.45F, 1.0F};
  std::function<void()> _actionOnConfirm;
};

}  // namespace orvik::ui
