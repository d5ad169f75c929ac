/*
 * Fills and shows the panels of the offers screen, and passes their clicks on as the view's own
 * events. SetData stores the offer, sets up the panel that fits its kind and state, and ends in
 * UpdateVisibility, which hides every panel before it turns one on. Both choose by the same tests
 * of the stored offer's kind, so a new kind needs a branch in each. The gold panel is handled
 * apart from the other four, since it is not an OfferPanel and has no buy event.
 */
#include "features/offers/offers_ui_view.h"

#include "config/enumerations/enum_rules.h"
#include "config/offers/offer_entry.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "model/offers/offers_helper.h"
#include "net/session/split.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_texts.h"

namespace orvik::features::offers {

using config::OfferType;
using ui::popup_texts::Localized;
namespace kinds = config::OfferTypeExtensions;

namespace {

// An empty reference is passed over, so a template may leave the part out.
void Show(const generic::Ref<platform::Node>& node, bool shown) {
  if (auto* n = node.Get()) n->SetActive(shown);
}

// Switches the button's whole node, so it disappears, where SetInteractable would leave it in
// sight but dead.
void Show(const generic::Ref<platform::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->OwnerNode().SetActive(shown);
}

std::string GoldAmount(const generic::Quad& gold) {
  return gui::count_extensions::LootCountString(gold, config::LootType::Gold);
}

}  // namespace

// A template without a bound root is switched by the component's own node; Shown has to look at
// the same node.
void OffersGoldPopup::Toggle(bool active) {
  if (auto* root = _root.Get()) {
    root->SetActive(active);
  } else {
    OwnerNode().SetActive(active);
  }
}

bool OffersGoldPopup::Shown() const {
  const platform::Node* root = _root.Get();
  return (root ? *root : OwnerNode()).ActiveSelf();
}

// Reads info.Entry unchecked: SetData has already turned away an offer without one.
void OffersGoldPopup::Setup(const model::OfferInfo& info, bool isComplete, bool adsAvailable) {
  const config::OfferEntry& entry = *info.Entry;
  if (auto* face = _faceIcon.Get()) face->SetSpriteName(isComplete ? FaceSprite : SmilingFaceSprite);
  platform::SetText(_messageText, Localized(isComplete ? entry.GotKey : entry.GetKey));
  // Once taken, the gold received in all: the offline gold times the offer's multiplier.
  const generic::Quad shown = isComplete ? info.GoldValue * generic::Quad(entry.Value) : info.GoldValue;
  // With 500 gold and a multiplier of 2, the panel reads 500 while offered and 1000 once taken.
  platform::SetText(_valueText, GoldAmount(shown));
  const bool canDouble = info.CanMultiplyOfflineGold && adsAvailable;
  // The icon stays on the taken panel as well, while the text and the watch button go once the
  // offer is taken.
  Show(_doubleIcon, canDouble);
  Show(_doubleTextRoot, canDouble && !isComplete);
  const bool offerAdvert = canDouble && !isComplete;
  // Either close and watch are shown, or get alone, so there is a way out in both cases: close and
  // get both dispatch OnBack.
  Show(_closeButton, offerAdvert);
  Show(_watchButton, offerAdvert);
  Show(_getButton, !offerAdvert);
}

// The mediator's refresh routine calls this again and again while the offer is up. It changes only
// whether the watch button answers; whether it is seen at all was settled in Setup.
void OffersGoldPopup::UpdateOfflineGoldButton(bool isVideoAvailable) {
  if (auto* watch = _watchButton.Get()) watch->SetInteractable(isVideoAvailable);
  Show(_spinner, !isVideoAvailable);
}

void OffersGoldPopup::Describe(platform::Fields<OffersGoldPopup>& f) {
  f.Optional("_root", &OffersGoldPopup::_root)
      .Optional("_faceIcon", &OffersGoldPopup::_faceIcon)
      .Optional("_messageText", &OffersGoldPopup::_messageText)
      .Optional("_valueText", &OffersGoldPopup::_valueText)
      .Optional("_doubleTextRoot", &OffersGoldPopup::_doubleTextRoot)
      .Optional("_doubleIcon", &OffersGoldPopup::_doubleIcon)
      .Optional("_spinner", &OffersGoldPopup::_spinner)
      .Optional("_closeButton", &OffersGoldPopup::_closeButton)
      .Optional("_watchButton", &OffersGoldPopup::_watchButton)
      .Optional("_getButton", &OffersGoldPopup::_getButton)
      .Method("OnCloseClick", &OffersGoldPopup::OnCloseClick)
      .Method("OnGetClick", &OffersGoldPopup::OnGetClick)
      .Method("OnWatchClick", &OffersGoldPopup::OnWatchClick);
}

void OffersUIView::OnInitialize() {
  if (auto* gold = _gold.Get()) {
    gold->OnBack.Subscribe(this, &OffersUIView::OnPanelBack);
    gold->OnWatch.Subscribe(this, &OffersUIView::OnPanelWatch);
  }
  for (OfferPanel* panel : Panels()) {
    if (panel == nullptr) continue;
    panel->OnBack.Subscribe(this, &OffersUIView::OnPanelBack);
    panel->OnWatch.Subscribe(this, &OffersUIView::OnPanelWatch);
    panel->OnBuy.Subscribe(this, &OffersUIView::OnPanelBuy);
  }
}

// An entry is null when its reference is empty, so callers test each one.
std::array<OfferPanel*, 4> OffersUIView::Panels() const {
  return {_bankComplete.Get(), _bank.Get(), _bonusComplete.Get(), _bonus.Get()};
}

// Called once with the offer and again with complete set when it was taken. A kind that none of
// the branches knows fills nothing and ends with every panel hidden.
void OffersUIView::SetData(std::shared_ptr<const model::OfferInfo> info, bool complete) {
  _info = std::move(info);
  _isComplete = complete;
  if (!_info || !_info->Entry) {
    HideAll();
    return;
  }
  const OfferType type = _info->Entry->Type;
  // An AdsPrice of 0 means no advert on the bonus and bank panels, even where adverts are
  // supported. The gold panel ignores this price and asks only for the support.
  const bool adsSupported = _info->Entry->AdsPrice >= 1 && net::Split::IsAdsSupported();
  if (kinds::IsBonus(type)) {
    if (complete) {
      if (auto* panel = _bonusComplete.Get()) panel->Setup(*_info);
    } else if (auto* panel = _bonus.Get()) {
      panel->Setup(*_info, adsSupported);
    }
  } else if (kinds::IsBank(type)) {
    if (complete) {
      if (auto* panel = _bankComplete.Get()) panel->Setup(*_info);
    } else if (auto* panel = _bank.Get()) {
      panel->Setup(*_info, adsSupported);
    }
  } else if (type == OfferType::MultiplyOfflineGold) {
    // Offline gold of nothing is not worth a panel.
    if (_info->GoldValue <= generic::Quad::Zero) {
      // Returns before UpdateVisibility, which goes by the kind alone and would turn the gold
      // panel on again.
      HideAll();
      return;
    }
    if (auto* gold = _gold.Get()) gold->Setup(*_info, _isComplete, net::Split::IsAdsSupported());
  }
  // Comes after the setup, so a panel is filled before it is shown.
  UpdateVisibility(complete);
}

// Fills nothing, so it is only right for a panel that SetData has already set up for this state.
void OffersUIView::UpdateVisibility(bool complete) {
  _isComplete = complete;
  HideAll();
  if (!_info || !_info->Entry) return;
  const OfferType type = _info->Entry->Type;
  if (kinds::IsBonus(type)) {
    // The two panels are different classes, so one arm is cast to their common base to give the
    // conditional a single type.
    if (OfferPanel* panel = complete ? static_cast<OfferPanel*>(_bonusComplete.Get()) : _bonus.Get())
      panel->Toggle(true);
  } else if (kinds::IsBank(type)) {
    if (OfferPanel* panel = complete ? static_cast<OfferPanel*>(_bankComplete.Get()) : _bank.Get())
      panel->Toggle(true);
  } else if (type == OfferType::MultiplyOfflineGold) {
    // One panel serves both states here; Setup has already drawn the difference.
    if (auto* gold = _gold.Get()) gold->Toggle(true);
  }
}

// Leaves the stored offer in place, so UpdateVisibility can bring its panel back.
void OffersUIView::HideAll() {
  if (auto* gold = _gold.Get()) gold->Toggle(false);
  for (OfferPanel* panel : Panels())
    if (panel != nullptr) panel->Toggle(false);
}

void OffersUIView::Describe(platform::Fields<OffersUIView>& f) {
  f.Required("_gold", &OffersUIView::_gold)
      .Required("_bankComplete", &OffersUIView::_bankComplete)
      .Required("_bank", &OffersUIView::_bank)
      .Required("_bonusComplete", &OffersUIView::_bonusComplete)
      .Required("_bonus", &OffersUIView::_bonus);
}

}  // namespace orvik::features::offers
