/*
 * Fills and shows one reusable confirmation panel for three purchases: a souls transfer, a time
 * warp and a cooldown reset. The entry points share one path: write the picture, cost, income and
 * messages, store the caller's action, set whether buying is allowed, then call Show. Because the
 * panel is reused, an entry point has to set all of these parts again, or something from the
 * previous question would remain. The stored action waits until OnOkClick runs it or Hide drops
 * it.
 */
#include "ui/popups/bank_confirmation_popup.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/loot/loot_popup_extensions.h"
#include "engine/extensions/color_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_texts.h"

namespace orvik::ui {

using config::LootType;
using generic::Quad;
namespace texts = popup_texts;

namespace {

// A text of the game with its first argument put in; the text as it stands when it takes none.
std::string WithArgument(std::string_view key, std::int32_t value) {
  const std::string text = texts::Localized(key);
  try {
    // The text is known only at run time, so fmt::runtime skips the compile-time format check and
    // a malformed text throws format_error instead. fmt ignores a surplus argument: with 5, "Skip
    // {} min" becomes "Skip 5 min", while "Skip ahead" stays as it is.
    return fmt::format(fmt::runtime(text), value);
  } catch (const fmt::format_error&) {
    return text;
  }
}

// Converts seconds to minutes and cuts the fraction toward zero: 150 gives 2.5 and so 2, -90 gives
// -1. Casting a double outside the int32 range is undefined behaviour, so the value is clamped
// before the cast.
std::int32_t WholeMinutes(double seconds) {
  const double minutes = seconds / 60;
  // The negated comparison also catches NaN, which fails any ordering test; it yields the minimum
  // here and never reaches the cast.
  if (!(minutes > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (!(minutes < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(minutes);
}

}  // namespace

void BankConfirmationUIPopup::ShowSoulsTransferConfirmation(const std::string& spriteName, const Quad& cost,
                                                            const Quad& soulsCount,
                                                            std::function<void()> actionOnConfirm) {
  if (auto* image = _image.Get()) image->SetSpriteName(spriteName);
  SetCost(cost);
  SetIncome(true, soulsCount);
  SetMessages(SoulsTransferMessageKey1, texts::Localized(SoulsTransferMessageKey2), {}, false);
  _actionOnConfirm = std::move(actionOnConfirm);
  // At least one whole soul must come out of the transfer: 0.5 leaves the button disabled, 1
  // enables it.
  SetBuyable(soulsCount >= Quad(1));
  Show();
}

void BankConfirmationUIPopup::ShowTimeWarpConfirmation(const std::string& spriteName, double cost,
                                                       bool canBuy, double value,
                                                       std::function<void()> actionOnConfirm) {
  if (auto* image = _image.Get()) image->SetSpriteName(spriteName);
  SetCost(Quad(cost));
  SetIncome(false);
  // canBuy decides two things together: when it is false the third line appears and the button
  // below is disabled. A value of 5400 seconds puts 90 into the second line.
  SetMessages(TimeWarpMessageKey1, WithArgument(TimeWarpMessageKey2, WholeMinutes(value)), TimeWarpDontBuyKey,
              !canBuy);
  _actionOnConfirm = std::move(actionOnConfirm);
  SetBuyable(canBuy);
  Show();
}

void BankConfirmationUIPopup::ShowCooldownResetConfirmation(const std::string& spriteName, double cost,
                                                            bool canBuy, bool canReset,
                                                            std::function<void()> actionOnConfirm) {
  if (auto* image = _image.Get()) image->SetSpriteName(spriteName);
  SetCost(Quad(cost));
  SetIncome(false);
  // The third line depends on canReset alone, while the button needs both canBuy and canReset.
  SetMessages(CooldownResetMessageKey1, texts::Localized(CooldownResetMessageKey2),
              CooldownReductionDontBuyKey, !canReset);
  _actionOnConfirm = std::move(actionOnConfirm);
  SetBuyable(canBuy && canReset);
  Show();
}

void BankConfirmationUIPopup::SetCost(const Quad& cost) {
  platform::SetText(_costText,
                    texts::Localized(CostKey) + " " +
                        engine::color_extensions::Colorize(
                            gui::count_extensions::LootCountString(cost, LootType::Bottle), _valueColor) +
                        core::loot_popup::MakeTextSprite(LootType::Bottle));
}

// When hidden, the label keeps its old text under the inactive root; the next call with shown set
// writes it anew. The default for souls serves the callers that hide the line.
void BankConfirmationUIPopup::SetIncome(bool shown, const Quad& souls) {
  platform::SetActive(_incomeTextRoot, shown);
  if (!shown) return;
  platform::SetText(_incomeText,
                    texts::Localized(IncomeKey) + " " +
                        engine::color_extensions::Colorize(
                            gui::count_extensions::LootCountString(souls, LootType::Soul), _valueColor) +
                        core::loot_popup::MakeTextSprite(LootType::Soul));
}

void BankConfirmationUIPopup::SetMessages(std::string_view first, std::string second, std::string_view third,
                                          bool thirdShown) {
  platform::SetText(_messageText1, texts::Localized(first));
  platform::SetText(_messageText2, second);
  // The label's own node is switched, so an unused third line is inactive rather than blank, and
  // its key is looked up only when shown.
  if (auto* label = _messageText3.Get()) {
    label->OwnerNode().SetActive(thirdShown);
    if (thirdShown) label->SetText(texts::Localized(third));
  }
}

void BankConfirmationUIPopup::SetBuyable(bool buyable) {
  if (auto* button = _buyButton.Get()) button->SetInteractable(buyable);
}

// The content is activated before the event goes out, so a PopupShown listener that asks IsShown
// already gets true.
void BankConfirmationUIPopup::Show() {
  platform::SetActive(_content, true);
  PopupShown.Dispatch();
}

// The action is dropped before PopupClosed goes out, so a listener that opens the panel again from
// that event keeps the new action it stores.
void BankConfirmationUIPopup::Hide() {
  _actionOnConfirm = nullptr;
  platform::SetActive(_content, false);
  PopupClosed.Dispatch();
}

bool BankConfirmationUIPopup::IsShown() const {
  auto* content = _content.Get();
  return content != nullptr && content->ActiveSelf();
}

bool BankConfirmationUIPopup::BuyEnabled() const {
  auto* button = _buyButton.Get();
  return button != nullptr && button->Interactable();
}

void BankConfirmationUIPopup::OnOkClick() {
  // Moving the action out lets it run from a local, so it stays alive even if it calls Hide
  // itself. Hide afterwards sets the member to null, as a moved-from std::function has an
  // unspecified value.
  if (auto action = std::move(_actionOnConfirm)) action();
  Hide();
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
      .Optional("_content", &BankConfirmationUIPopup::_content)
      .Optional("_buyButton", &BankConfirmationUIPopup::_buyButton)
      .Optional("_cancelButton", &BankConfirmationUIPopup::_cancelButton)
      .Method("OnOkClick", &BankConfirmationUIPopup::OnOkClick)
      .Method("OnCancelClick", &BankConfirmationUIPopup::OnCancelClick);
}

}  // namespace orvik::ui
