#include "ui/popups/bank_confirmation_popup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/loot/loot_popup_extensions.h"
#include "engine/extensions/color_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::ui {

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

std::string Localized(std::string_view key) {
  const std::string& text = Texts().Get(key);
  return text.empty() ? std::string(key) : text;
}

void SetText(const generic::Ref<platform::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

void SetActive(const generic::Ref<platform::Label>& label, bool active) {
  if (auto* l = label.Get()) l->OwnerNode().SetActive(active);
}

void SetActive(const generic::Ref<platform::Node>& node, bool active) {
  if (auto* n = node.Get()) n->SetActive(active);
}

// A price given as a double, whole and saturated into the range of a count.
generic::Quad WholeAmount(double value) {
  if (!(value > 0)) return generic::Quad(0);
  constexpr double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  return generic::Quad(static_cast<std::int64_t>(std::min(std::trunc(value), limit)));
}

// "<key> <amount><sprite>", the amount in the value colour.
std::string AmountLine(std::string_view key, generic::Quad amount, config::LootType loot,
                       platform::Color color) {
  std::string line =
      Localized(key) + " " +
      engine::color_extensions::Colorize(gui::count_extensions::LootCountString(amount, loot), color) +
      core::loot_popup::MakeTextSprite(loot);
  return localization::TagLocalization::ReplaceTags(line);
}

}  // namespace

void BankConfirmationUIPopup::ShowSoulsTransferConfirmation(std::string_view spriteName, generic::Quad cost,
                                                            generic::Quad soulsCount,
                                                            std::function<void()> actionOnConfirm) {
  SetImage(spriteName);
  SetCost(cost);
  SetActive(_incomeTextRoot, true);
  SetText(_incomeText, AmountLine(IncomeKey, soulsCount, config::LootType::Soul, _valueColor));
  SetMessages(Localized(SoulsTransferMessageKey1), Localized(SoulsTransferMessageKey2), {}, false);
  _actionOnConfirm = std::move(actionOnConfirm);
  SetBuyInteractable(soulsCount >= generic::Quad(1));
  Show();
}

void BankConfirmationUIPopup::ShowTimeWarpConfirmation(std::string_view spriteName, double cost, bool canBuy,
                                                       double value, std::function<void()> actionOnConfirm) {
  SetImage(spriteName);
  SetCost(WholeAmount(cost));
  SetActive(_incomeTextRoot, false);
  // Whole minutes, truncated; the value is saturated into a 32-bit count first.
  const double minutes = std::trunc(value / 60);
  const auto whole = static_cast<std::int32_t>(std::clamp(std::isnan(minutes) ? 0.0 : minutes,
                                                          double(std::numeric_limits<std::int32_t>::min()),
                                                          double(std::numeric_limits<std::int32_t>::max())));
  SetMessages(Localized(TimeWarpMessageKey1), Texts().Format(TimeWarpMessageKey2, {std::to_string(whole)}),
              TimeWarpDontBuyKey, !canBuy);
  _actionOnConfirm = std::move(actionOnConfirm);
  SetBuyInteractable(canBuy);
  Show();
}

void BankConfirmationUIPopup::ShowCooldownResetConfirmation(std::string_view spriteName, double cost,
                                                            bool canBuy, bool canReset,
                                                            std::function<void()> actionOnConfirm) {
  SetImage(spriteName);
  SetCost(WholeAmount(cost));
  SetActive(_incomeTextRoot, false);
  SetMessages(Localized(CooldownResetMessageKey1), Localized(CooldownResetMessageKey2),
              CooldownReductionDontBuyKey, !canReset);
  _actionOnConfirm = std::move(actionOnConfirm);
  SetBuyInteractable(canBuy && canReset);
  Show();
}

void BankConfirmationUIPopup::Show() {
  SetActive(_content, true);
  PopupShown.Dispatch();
}

void BankConfirmationUIPopup::Hide() {
  _actionOnConfirm = nullptr;
  SetActive(_content, false);
  PopupClosed.Dispatch();
}

bool BankConfirmationUIPopup::IsShown() const {
  auto* content = _content.Get();
  return content != nullptr && content->ActiveSelf();
}

bool BankConfirmationUIPopup::BuyInteractable() const {
  auto* button = _buyButton.Get();
  return button != nullptr && button->Interactable();
}

bool BankConfirmationUIPopup::RefusalShown() const {
  auto* refusal = _messageText3.Get();
  return refusal != nullptr && refusal->OwnerNode().ActiveSelf();
}

void BankConfirmationUIPopup::OnBuyClick() {
  // A button that is not interactable raises nothing; the check keeps a stray call from buying.
  if (!BuyInteractable()) return;
  std::function<void()> action = std::move(_actionOnConfirm);
  if (action) action();
  Hide();
}

void BankConfirmationUIPopup::SetImage(std::string_view spriteName) {
  if (auto* image = _image.Get()) image->SetSpriteName(std::string(spriteName));
}

void BankConfirmationUIPopup::SetMessages(std::string message1, std::string message2,
                                          std::string_view refusalKey, bool refused) {
  SetText(_messageText1, std::move(message1));
  SetText(_messageText2, std::move(message2));
  SetActive(_messageText3, refused);
  if (refused) SetText(_messageText3, Localized(refusalKey));
}

void BankConfirmationUIPopup::SetCost(generic::Quad cost) {
  SetText(_costText, AmountLine(CostKey, cost, config::LootType::Bottle, _valueColor));
}

void BankConfirmationUIPopup::SetBuyInteractable(bool interactable) {
  if (auto* button = _buyButton.Get()) button->SetInteractable(interactable);
}

void BankConfirmationUIPopup::Describe(platform::Fields<BankConfirmationUIPopup>& f) {
  f.Optional("_image", &BankConfirmationUIPopup::_image)
      .Optional("_messageText1", &BankConfirmationUIPopup::_messageText1)
      .Optional("_messageText2", &BankConfirmationUIPopup::_messageText2)
      .Optional("_messageText3", &BankConfirmationUIPopup::_messageText3)
      .Optional("valueColor", &BankConfirmationUIPopup::_valueColor)
      .Optional("_costText", &BankConfirmationUIPopup::_costText)
      .Optional("_incomeText", &BankConfirmationUIPopup::_incomeText)
      .Optional("_incomeTextRoot", &BankConfirmationUIPopup::_incomeTextRoot)
      .Required("_content", &BankConfirmationUIPopup::_content)
      .Optional("_buyButton", &BankConfirmationUIPopup::_buyButton)
      .Optional("_cancelButton", &BankConfirmationUIPopup::_cancelButton)
      .Method("OnBuyClick", &BankConfirmationUIPopup::OnBuyClick)
      .Method("OnCancelClick", &BankConfirmationUIPopup::OnCancelClick);
}

}  // namespace orvik::ui
