#include "ui/hud/hud_offers_subview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "config/offers/offer_entry.h"
#include "generic/routines/wait.h"
#include "generic/time/clock.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {

namespace {

bool IsBonus(const model::OfferInfo& info) {
  return info.Entry && (info.Entry->Type == config::OfferType::DpsBonus ||
                        info.Entry->Type == config::OfferType::GoldBonus);
}

void SetActive(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

}  // namespace

void OfferButtonSlot::Describe(platform::Fields<OfferButtonSlot>& f) {
  f.Required("_root", &OfferButtonSlot::_root)
      .Optional("_button", &OfferButtonSlot::_button)
      .Optional("_image", &OfferButtonSlot::_image);
}

void HudOffersUISubview::SetNeeded(generic::IRoutineExecutor* routines, const generic::IClock* clock) {
  _routines = routines;
  _clock = clock;
}

platform::Node* HudOffersUISubview::LootTarget() const { return _lootTarget.Get(); }

bool HudOffersUISubview::Shown(const generic::Ref<platform::Node>& node) {
  auto* n = node.Get();
  return n && n->ActiveSelf();
}
bool HudOffersUISubview::LootButtonShown() const { return Shown(_lootRoot); }
bool HudOffersUISubview::ServerOffersShown() const { return Shown(_serverOffersRoot); }
bool HudOffersUISubview::UnseenShown() const { return Shown(_unseenNotification); }
bool HudOffersUISubview::UpdateShown() const { return Shown(_updRoot); }
bool HudOffersUISubview::LinkShown() const { return Shown(_linkRoot); }

void HudOffersUISubview::Awake() {
  for (std::size_t i = 0; i < _offers.size(); ++i) {
    FillSlot(_offers[i], nullptr);
    if (auto* button = _offers[i]._button.Get())
      button->onClick.Listeners.Please(true, generic::Handler<>::Closure(this, [this, i] {
                                         if (_offers[i].Id >= 0) OfferButtonClicked.Dispatch(_offers[i].Id);
                                       }));
  }
  if (auto* button = _updBtn.Get())
    button->onClick.Listeners.Please(true, this, &HudOffersUISubview::OnUpdateClick);
  if (auto* button = _linkBtn.Get())
    button->onClick.Listeners.Please(true, this, &HudOffersUISubview::OnLinkClick);
}

void HudOffersUISubview::FillSlot(OfferButtonSlot& slot, const model::OfferInfo* info) {
  slot.Id = info && info->Entry ? info->Entry->ID : -1;
  if (auto* button = slot._button.Get()) button->SetInteractable(slot.Id >= 0);
  if (auto* image = slot._image.Get(); image && info && info->Entry)
    image->SetSpriteName(info->Entry->OfferIcon);
  SetActive(slot._root, slot.Id >= 0);
}

generic::Steps HudOffersUISubview::ShowOffersRoutine(std::vector<model::OfferInfo> infos) {
  if (_offers.empty() || !_updRoot || !_lootRoot || !_serverOffersRoot) co_return;
  _updating = true;
  // At most one bonus offer and one bank offer are made at once: the bonus takes the first slot.
  std::stable_partition(infos.begin(), infos.end(), IsBonus);
  std::size_t slots = _offers.size();
  // With the loot, the server's offers and the update all shown, the last slot keeps what it had.
  if (LootButtonShown() && ServerOffersShown() && UpdateShown()) --slots;
  for (std::size_t i = 0; i < slots; ++i) {
    const model::OfferInfo* info = i < infos.size() ? &infos[i] : nullptr;
    if ((info && info->Entry ? info->Entry->ID : -1) != _offers[i].Id) FillSlot(_offers[i], info);
  }
  co_yield generic::NextFrame();
  _updating = false;
}

generic::Steps HudOffersUISubview::HideAll() {
  if (_offers.empty()) co_return;
  while (_updating) co_yield generic::NextFrame();
  _updating = true;
  for (OfferButtonSlot& slot : _offers) FillSlot(slot, nullptr);
  co_yield generic::NextFrame();
  _updating = false;
}

void HudOffersUISubview::ToggleLootButton(bool isEnabled) {
  const bool wasShown = LootButtonShown();
  SetActive(_lootRoot, isEnabled);
  if (!isEnabled) {
    _lootPhase = -1;
    return;
  }
  // A button that has finished appearing pulses when asked again; a new one pops in after a breath.
  _lootWait = wasShown && _lootPhase < 0 ? 1.4F : 0.5F;
  _lootPhase = 0;
  if (!wasShown)
    if (auto* group = _lootCanvasGroup.Get()) group->SetAlpha(0);
}

void HudOffersUISubview::ToggleUpdateBtn(bool active) { SetActive(_updRoot, active); }
void HudOffersUISubview::ToggleLinkBtn(bool value) { SetActive(_linkRoot, value); }
void HudOffersUISubview::SetUnseenNotification(bool hasUnseen) { SetActive(_unseenNotification, hasUnseen); }

void HudOffersUISubview::SetServerOffersState(bool hasOffers, generic::DateTime nearestEndingOfferTime,
                                              bool canClaim) {
  _serverOfferTime = nearestEndingOfferTime;
  if (hasOffers)
    if (auto* image = _serverOfferImg.Get())
      image->SetSpriteName(std::string(canClaim ? ClaimSprite : OffersSprite));
  SetActive(_serverOffersRoot, hasOffers);
  UpdateTimer();
}

void HudOffersUISubview::UpdateTimer() {
  auto* label = _serverOfferTimer.Get();
  if (!label) return;
  const generic::DateTime now = _clock ? _clock->UtcNow() : generic::DateTime::MinValue();
  if (_serverOfferTime < now || _serverOfferTime == generic::DateTime::MinValue()) {
    label->SetEnabled(false);
    return;
  }
  label->SetEnabled(true);
  const double seconds = (_serverOfferTime - now).TotalSeconds();
  std::string text = UIHelper::FormatTimer(seconds, 3, &Localized);
  if (text.size() > 11) text = UIHelper::FormatTimer(seconds, 2, &Localized);
  if (text != _timerText) {
    _timerText = text;
    label->SetText(text);
  }
}

void HudOffersUISubview::AnimateLoot(float dt) {
  if (_lootPhase < 0) return;
  if (_lootWait > 0) {
    _lootWait -= dt;
    return;
  }
  _lootPhase += dt * 3.8F;
  auto* icon = _lootIconRoot.Get();
  auto* group = _lootCanvasGroup.Get();
  if (_lootPhase >= 3) {
    _lootPhase = -1;
    if (icon) icon->SetLocalScale({1, 1, 1});
    if (group) group->SetAlpha(1);
    return;
  }
  const float p = _lootPhase;
  const float wobble = (3 - p) * std::sin(std::numbers::pi_v<float> * p);
  if (group && group->Alpha() < 1) group->SetAlpha(std::min(1.0F, 2 * p));
  const float b = std::min(p, 1.0F) + wobble * 0.15F;
  if (icon) icon->SetLocalScale({b * b, b * b, 1});
}

void HudOffersUISubview::Update(const platform::FrameTime& time) {
  AnimateLoot(static_cast<float>(time.delta));
  if (ServerOffersShown()) UpdateTimer();
}

void HudOffersUISubview::Describe(platform::Fields<HudOffersUISubview>& f) {
  f.Optional("_updRoot", &HudOffersUISubview::_updRoot)
      .Optional("_updBtn", &HudOffersUISubview::_updBtn)
      .Optional("_linkRoot", &HudOffersUISubview::_linkRoot)
      .Optional("_linkBtn", &HudOffersUISubview::_linkBtn)
      .Optional("_lootRoot", &HudOffersUISubview::_lootRoot)
      .Optional("_lootTarget", &HudOffersUISubview::_lootTarget)
      .Optional("_lootCanvasGroup", &HudOffersUISubview::_lootCanvasGroup)
      .Optional("_lootIconRoot", &HudOffersUISubview::_lootIconRoot)
      .Optional("_serverOffersRoot", &HudOffersUISubview::_serverOffersRoot)
      .Optional("_serverOfferTimer", &HudOffersUISubview::_serverOfferTimer)
      .Optional("_serverOfferImg", &HudOffersUISubview::_serverOfferImg)
      .Optional("_unseenNotification", &HudOffersUISubview::_unseenNotification)
      .Optional("_offers", &HudOffersUISubview::_offers)
      .Method("OnLootButtonClick", &HudOffersUISubview::OnLootButtonClick)
      .Method("OnOffersBtnClick", &HudOffersUISubview::OnOffersBtnClick);
}

}  // namespace orvik::ui
