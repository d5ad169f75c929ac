/*
 * Shows the player's numbers, the round timer, the ready and skip controls and, in a second class,
 * the bottom buttons. Values go straight to labels, images and nodes through helpers that skip
 * empty references; clicks go the other way, through callbacks that may be unset. The timer and
 * the skip control each have a Toggle method that switches at once, and Show and Hide routines
 * that play a curve around it. `_timerShown` tells HideTimer whether there is anything to hide.
 */
#include "features/autochess/hud/chess_top_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

void Write(const generic::Ref<platform::Label>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

void Fill(const generic::Ref<platform::CanvasImage>& image, float amount) {
  if (auto* i = image.Get()) i->SetFillAmount(amount);
}

void Show(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

generic::Steps Play(generic::Ref<ui::CurveAnimation> curve, bool back) {
  if (auto* c = curve.Get()) co_yield c->PlayRoutine({}, back, {});
}

}  // namespace

void ChessUITopPanel::SetCoins(std::int32_t value) { Write(_coins, fmt::format("{}", value)); }
void ChessUITopPanel::SetHealth(std::int32_t value) { Write(_health, fmt::format("{}", value)); }

// `current` and `next` are the experience totals at the two ends of the level. The bar shows the
// part between them while the text shows the totals: experience 14, current 10 and next 20 fill 4
// / 10 = 0.4 and read "14 / 20".
void ChessUITopPanel::SetLevel(std::int32_t level, std::int32_t experience, std::int32_t next,
                               std::int32_t current) {
  Write(_level, fmt::format("{}", level));
  // A `next` below 1 marks the last level: the bar is full and the experience text is blank.
  const bool last = next < 1;
  float fill = 1;
  if (!last) {
    const float span = static_cast<float>(next - current);
    // Equal bounds would divide by zero, so they count as a full bar.
    fill = span != 0 ? static_cast<float>(experience - current) / span : 1.0F;
  }
  Fill(_levelPrgress, fill);
  Write(_exp, last ? std::string() : fmt::format("{} / {}", experience, next));
}

void ChessUITopPanel::SetRound(std::int32_t value) {
  Write(_round, localization::Localization::Shared().Format("CHESS_ROUND", {fmt::format("{}", value)}));
}

void ChessUITopPanel::SetTimer(float fraction, std::int32_t seconds) {
  // Testing for above zero turns a NaN into 0 along with the negatives; there is no upper limit
  // here.
  const float fill = fraction > 0 ? fraction : 0.0F;
  for (const auto* image : {&_leftTimer, &_leftGlow, &_rightTimer, &_rightGlow}) Fill(*image, fill);
  Write(_timer, fmt::format("{}", std::max(seconds, 0)));
}

void ChessUITopPanel::ToggleTimer(bool value) {
  _timerShown = value;
  Show(_timerRoot, value);
}

generic::Steps ChessUITopPanel::ShowTimer(float delay) {
  // The root goes on before the delay, so the timer is already there while its curve waits.
  ToggleTimer(true);
  if (delay > 0) co_yield generic::Wait::Seconds(delay);
  co_yield Play(_timerCurve, false);
}

generic::Steps ChessUITopPanel::HideTimer(float delay) {
  if (!_timerShown) co_return;
  // Dropped before the waits, so a second call in the meantime leaves at the check above instead
  // of playing the curve twice. The root itself stays on until the curve has run back.
  _timerShown = false;
  if (delay > 0) co_yield generic::Wait::Seconds(delay);
  co_yield Play(_timerCurve, true);
  ToggleTimer(false);
}

void ChessUITopPanel::ToggleReadyBtn(bool visible, bool active) {
  if (auto* button = _readyButton.Get()) button->OwnerNode().SetActive(visible);
  // The clock follows `active` even when the button is hidden, so it has to be set ahead of the
  // early return.
  Show(_clockRoot, active);
  if (!visible) return;
  if (auto* button = _readyButton.Get()) button->SetInteractable(active);
  if (auto* checked = _readyBtnChecked.Get()) {
    // Visible but not active is the checked state: the mark takes the place of the icon and the
    // button cannot be pressed. Each call in this state plays the mark's curve again.
    checked->SetActive(!active);
    if (!active) {
      if (auto* curve = checked->GetComponent<ui::CurveAnimation>()) curve->Play({});
    }
  }
  Show(_readyBtnIcon, active);
}

// The ask part and the button part exclude each other, whatever `enabled` says.
void ChessUITopPanel::ToggleSkip(bool enabled, bool showAsk) {
  if (auto* button = _skipButton.Get()) button->SetInteractable(enabled);
  Show(_skipAskRoot, showAsk);
  Show(_skipButtonRoot, !showAsk);
  Show(_skipRoot, enabled);
}

generic::Steps ChessUITopPanel::ShowSkip(bool showAsk) {
  ToggleSkip(true, showAsk);
  co_yield Play(_skipCurve, false);
}

generic::Steps ChessUITopPanel::HideSkip() {
  const platform::Node* root = _skipRoot.Get();
  // Looks at the whole hierarchy, so under a hidden parent nothing is played and the skip control
  // keeps its state.
  if (root == nullptr || !root->ActiveInHierarchy()) co_return;
  co_yield Play(_skipCurve, true);
  // Comes after the curve because it switches the root off, which would cut the closing animation
  // short. The ask part is left selected, but ShowSkip makes that choice anew.
  ToggleSkip(false, true);
}

void ChessUITopPanel::SetSkipText(std::string text) { Write(_skipAskText, std::move(text)); }

void ChessUITopPanel::OnReadyClicked() {
  if (OnReadyClick) OnReadyClick();
}
void ChessUITopPanel::OnSkipClicked() {
  if (OnSkipClick) OnSkipClick();
}
void ChessUITopPanel::OnAskClicked() {
  if (OnAskClick) OnAskClick();
}

// The exposed names OnReadyClick, OnSkipClick and OnAskClick lead to the methods ending in
// Clicked, because the shorter names belong to the callback members.
void ChessUITopPanel::Describe(platform::Fields<ChessUITopPanel>& f) {
  using Self = ChessUITopPanel;
  f.Optional("_coins", &Self::_coins)
      .Optional("_health", &Self::_health)
      .Optional("_level", &Self::_level)
      .Optional("_levelPrgress", &Self::_levelPrgress)
      .Optional("_exp", &Self::_exp)
      .Optional("_round", &Self::_round)
      .Optional("_leftTimer", &Self::_leftTimer)
      .Optional("_leftGlow", &Self::_leftGlow)
      .Optional("_rightTimer", &Self::_rightTimer)
      .Optional("_rightGlow", &Self::_rightGlow)
      .Optional("_timerRoot", &Self::_timerRoot)
      .Optional("_timerCurve", &Self::_timerCurve)
      .Optional("_clockRoot", &Self::_clockRoot)
      .Optional("_timer", &Self::_timer)
      .Optional("_readyButton", &Self::_readyButton)
      .Optional("_readyBtnChecked", &Self::_readyBtnChecked)
      .Optional("_readyBtnIcon", &Self::_readyBtnIcon)
      .Optional("_skipRoot", &Self::_skipRoot)
      .Optional("_skipCurve", &Self::_skipCurve)
      .Optional("_skipAskRoot", &Self::_skipAskRoot)
      .Optional("_skipAskText", &Self::_skipAskText)
      .Optional("_skipButtonRoot", &Self::_skipButtonRoot)
      .Optional("_skipButton", &Self::_skipButton)
      .Optional("_askButton", &Self::_askButton)
      .Method("OnReadyClick", &Self::OnReadyClicked)
      .Method("OnSkipClick", &Self::OnSkipClicked)
      .Method("OnAskClick", &Self::OnAskClicked);
}

// ---------------------------------------------------------------------------------------------------

void ChessBottomButtons::ToggleSell(bool enabled, std::int32_t price) {
  Show(_sellEnabledRoot, enabled);
  Show(_sellDisabledRoot, !enabled);
  // Disabling also clears the hover mark, which would otherwise stay lit over a disabled button;
  // enabling leaves it to ToggleSellHover. The price is written in both states.
  if (!enabled) Show(_sellHoverRoot, false);
  Write(_sellPrice, fmt::format("{}", price));
}

void ChessBottomButtons::ToggleSellHover(bool value) { Show(_sellHoverRoot, value); }
void ChessBottomButtons::ToggleShopGlow(bool value) { Show(_shopGlowRoot, value); }
void ChessBottomButtons::ToggleUsersGlow(bool value) { Show(_usersGlowRoot, value); }
void ChessBottomButtons::ToggleInventoryGlow(bool value) { Show(_inventoryGlowRoot, value); }
// Neither this nor ToggleSpectate touches the other's root, so changing from one to the other
// takes both calls.
void ChessBottomButtons::ToggleOwn(bool value) { Show(_ownRoot, value); }
void ChessBottomButtons::ToggleSpectate(bool value) { Show(_spectateRoot, value); }
void ChessBottomButtons::SetHint(std::string text) { Write(_hintText, std::move(text)); }

namespace {
void Raise(const std::function<void()>& callback) {
  if (callback) callback();
}
}  // namespace

void ChessBottomButtons::OnShopClick() { Raise(ShopClicked); }
void ChessBottomButtons::OnSellClick() { Raise(SellClicked); }
// Only reports the pointer; the hover mark changes through ToggleSellHover, so the listener can
// decide whether to light it.
void ChessBottomButtons::OnSellEnter() { Raise(SellEnter); }
void ChessBottomButtons::OnSellExit() { Raise(SellExit); }
void ChessBottomButtons::OnUsersClick() { Raise(UsersClicked); }
void ChessBottomButtons::OnRightPanelButtonClick() { Raise(RightPanelButtonClicked); }
void ChessBottomButtons::OnSpectateExitClick() { Raise(SpectateExitClicked); }

void ChessBottomButtons::Describe(platform::Fields<ChessBottomButtons>& f) {
  using Self = ChessBottomButtons;
  f.Optional("_ownRoot", &Self::_ownRoot)
      .Optional("_sellButton", &Self::_sellButton)
      .Optional("_sellPrice", &Self::_sellPrice)
      .Optional("_sellEnabledRoot", &Self::_sellEnabledRoot)
      .Optional("_sellDisabledRoot", &Self::_sellDisabledRoot)
      .Optional("_sellHoverRoot", &Self::_sellHoverRoot)
      .Optional("_shopGlowRoot", &Self::_shopGlowRoot)
      .Optional("_usersGlowRoot", &Self::_usersGlowRoot)
      .Optional("_inventoryGlowRoot", &Self::_inventoryGlowRoot)
      .Optional("_spectateRoot", &Self::_spectateRoot)
      .Optional("_hintText", &Self::_hintText)
      .Method("OnShopClick", &Self::OnShopClick)
      .Method("OnSellClick", &Self::OnSellClick)
      .Method("OnSellEnter", &Self::OnSellEnter)
      .Method("OnSellExit", &Self::OnSellExit)
      .Method("OnUsersClick", &Self::OnUsersClick)
      .Method("OnRightPanelButtonClick", &Self::OnRightPanelButtonClick)
      .Method("OnSpectateExitClick", &Self::OnSpectateExitClick);
}

}  // namespace orvik::features::autochess
