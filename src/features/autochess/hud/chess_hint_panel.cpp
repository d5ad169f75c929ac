/*
 * Fills and opens the hint from data handed in, and passes its taps back through two stored
 * callbacks. Show sets the card, the labels and the alliance callback; SetBuy then decides whether
 * this opening has a buy button, and UpdateBuy refreshes that button while the hint is open.
 * Presses reach the private click methods, which run whatever callback is stored at that moment.
 * Hide drops the buy callback, so each shop offer needs its own SetBuy.
 */
#include "features/autochess/hud/chess_hint_panel.h"

#include <algorithm>
#include <string>

#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "model/battler/battler_hero_ui_info.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

void ChessHintPanel::Awake() {
  // The closures hold a Ref and look the panel up at each press, so a press that finds no panel
  // does nothing.
  generic::Ref<ChessHintPanel> self(this);
  if (auto* buy = _hintButtonBuy.Get())
    buy->onClick.Listeners.Subscribe(generic::Handler<>::Closure([self] {
      if (auto* panel = self.Get()) panel->OnBuyClick();
    }));
  if (auto* close = _closeButton.Get())
    close->onClick.Listeners.Subscribe(generic::Handler<>::Closure([self] {
      if (auto* panel = self.Get()) panel->Hide();
    }));
}

// Leaves the buy button and its callback as they are, so a caller that opens the hint for a card
// that is not for sale also calls SetBuy, with an empty callback, to hide the button.
void ChessHintPanel::Show(const std::string& title, const model::BattlerHeroUIInfo* info, std::int32_t gild,
                          std::int32_t gildLimit, const std::string& rarity, std::int32_t price,
                          platform::Color tierColor, std::function<void(std::int32_t)> onAlliance) {
  if (auto* root = _root.Get()) root->SetActive(true);
  _onAlliance = std::move(onAlliance);
  if (auto* hint = _hint.Get()) {
    hint->SetData(info, 1, "");
    // A match card is one card with no runes: no count to choose, no sockets.
    if (platform::Node* slider = hint->SliderRoot()) slider->SetActive(false);
    if (heroes::HeroRuneListPanel* runes = hint->Runes()) runes->Toggle(false);
    // One subscription however often the hint opens.
    if (!_subscribed) {
      _subscribed = true;
      generic::Ref<ChessHintPanel> self(this);
      hint->OnBonusGroupClick.Subscribe(generic::Handler<std::int32_t>::Closure([self](std::int32_t group) {
        if (auto* panel = self.Get()) panel->OnAllianceClick(group);
      }));
    }
  }
  SetText(_title, title);
  if (auto* label = _title.Get()) label->SetColor(tierColor);
  if (auto* row = _gildRoot.Get()) row->SetActive(gildLimit > 0);
  // With 12 points and a limit of 10 the label reads "10 / 10"; with a limit of 0 the old text
  // stays, as its row is hidden.
  if (gildLimit > 0)
    SetText(_gild, generic::BigNumber::Grouped(std::min(gild, gildLimit)) + " / " +
                       generic::BigNumber::Grouped(gildLimit));
  SetPrice(price);
  SetText(_rarity, rarity);
  if (auto* animation = _showAnimation.Get()) animation->Play(nullptr);
}

void ChessHintPanel::SetBuy(bool canBuy, std::int32_t price, std::function<void()> onBuy) {
  _onBuy = std::move(onBuy);
  if (auto* buy = _hintButtonBuy.Get()) {
    buy->OwnerNode().SetActive(static_cast<bool>(_onBuy));
    buy->SetInteractable(canBuy);
  }
  SetText(_hintButtonPriceText, generic::BigNumber::Grouped(price));
}

void ChessHintPanel::SetPrice(std::int32_t price) { SetText(_price, generic::BigNumber::Grouped(price)); }

void ChessHintPanel::UpdateBuy(bool canBuy, std::int32_t price) {
  if (auto* buy = _hintButtonBuy.Get()) buy->SetInteractable(canBuy);
  SetPrice(price);
  SetText(_hintButtonPriceText, generic::BigNumber::Grouped(price));
}

void ChessHintPanel::Hide() {
  if (auto* hint = _hint.Get()) hint->SetData(nullptr, 1, "");
  if (auto* root = _root.Get()) root->SetActive(false);
  _onBuy = nullptr;
}

bool ChessHintPanel::Shown() const { return _root && _root->ActiveSelf(); }

// Hide sets _onBuy to null, so the local copy is what keeps the running closure and its captures
// alive when the callback hides the panel.
void ChessHintPanel::OnBuyClick() {
  // The buy closes the hint, so the callback is taken first.
  if (auto buy = _onBuy) buy();
}

// Reads the callback at the time of the tap, which is how the single subscription made in Show
// serves the latest opening's callback.
void ChessHintPanel::OnAllianceClick(std::int32_t group) {
  if (_onAlliance) _onAlliance(group);
}

void ChessHintPanel::Describe(platform::Fields<ChessHintPanel>& f) {
  using Self = ChessHintPanel;
  f.Optional("_root", &Self::_root)
      .Optional("_hint", &Self::_hint)
      .Optional("_gildRoot", &Self::_gildRoot)
      .Optional("_gild", &Self::_gild)
      .Optional("_rarity", &Self::_rarity)
      .Optional("_title", &Self::_title)
      .Optional("_price", &Self::_price)
      .Optional("_showAnimation", &Self::_showAnimation)
      .Optional("_hintButtonBuy", &Self::_hintButtonBuy)
      .Optional("_hintButtonPriceText", &Self::_hintButtonPriceText)
      .Optional("_closeButton", &Self::_closeButton);
}

}  // namespace orvik::features::autochess
