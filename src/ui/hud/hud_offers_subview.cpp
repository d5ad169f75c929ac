/*
 * Drives the HUD's offer column: it slides offer buttons in and out of slots and animates the loot
 * and server-offers buttons. ShowOffersRoutine and HideAll are frame-by-frame routines that mark
 * their work with _updating and run one part per slot or button. Each part ends in
 * TranslateAndDeactivate, where a button's interactable flag tells a slide whether it is still
 * wanted and InTransition keeps a second slide waiting. The two pops run from Update instead, as
 * phases from 0 to 3. Awake must come first, since it builds the entries the routines work on.
 */
#include "ui/hud/hud_offers_subview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "config/offers/offer_entry.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {

namespace {

// An offer without an entry counts as no bonus and so sorts behind the bonus offers.
bool IsBonus(const model::OfferInfo& info) {
  return info.Entry && (info.Entry->Type == config::OfferType::DpsBonus ||
                        info.Entry->Type == config::OfferType::GoldBonus);
}

void SetActive(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

// A key without a text is shown as itself, so a missing translation stays visible instead of
// leaving a blank.
std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

}  // namespace

std::string_view HudOffersUISubview::CaptionKey(config::OfferType type) {
  switch (type) {
    case config::OfferType::DpsBonus:
      return "HUD_OFFER_DAMAGE";
    case config::OfferType::GoldBonus:
      return "HUD_OFFER_GOLD";
    case config::OfferType::MultiplyOfflineGold:
      return "HUD_OFFER_OFFLINE";
    case config::OfferType::TimeWarp:
      return "HUD_OFFER_WARP";
    case config::OfferType::CooldownsReset:
      return "HUD_OFFER_COOLDOWNS";
    case config::OfferType::GoldPack:
      return "HUD_OFFER_GOLD_PACK";
    default:
      return "HUD_OFFER";
  }
}

// Without a button an entry can never be enabled, and a slide into view then stops on its first
// step.
bool OfferButtonEntry::Enabled() const { return Button && Button->Interactable(); }

void OfferButtonEntry::SetEnabled(bool value) {
  if (auto* button = Button.Get()) button->SetInteractable(value);
}

void OfferButtonPair::Describe(platform::Fields<OfferButtonPair>& f) {
  f.Required("_root", &OfferButtonPair::_root)
      .Required("_entry0", &OfferButtonPair::_entry0)
      .Required("_entry1", &OfferButtonPair::_entry1)
      .Optional("_button0", &OfferButtonPair::_button0)
      .Optional("_button1", &OfferButtonPair::_button1)
      .Optional("_image0", &OfferButtonPair::_image0)
      .Optional("_image1", &OfferButtonPair::_image1)
      .Optional("_caption0", &OfferButtonPair::_caption0)
      .Optional("_caption1", &OfferButtonPair::_caption1);
}

void HudOffersUISubview::SetNeeded(generic::IRoutineExecutor* routines,
                                   std::function<generic::DateTime()> now) {
  _routines = routines;
  _now = std::move(now);
}

platform::Node* HudOffersUISubview::LootTarget() const { return _lootTarget.Get(); }

// Reads the node's own flag, so a button still counts as shown while a parent is hidden.
// SubviewActive asks about the whole hierarchy instead.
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
  for (OfferButtonPair& slot : _offers) {
    // The template fills the flat fields; the routines use only these entries built from them.
    // Every slot starts empty, with both buttons disabled and parked.
    slot.Entry0 = {slot._entry0, slot._button0, slot._image0, slot._caption0};
    slot.Entry1 = {slot._entry1, slot._button1, slot._image1, slot._caption1};
    for (OfferButtonEntry* entry : slot.Entries()) {
      if (auto* button = entry->Button.Get()) button->onClick.Listeners.Dispose();
      entry->SetEnabled(false);
      PlaceOut(*entry);
    }
  }
  if (auto* button = _updBtn.Get())
    button->onClick.Listeners.Please(true, this, &HudOffersUISubview::OnUpdateClick);
  if (auto* button = _linkBtn.Get())
    button->onClick.Listeners.Please(true, this, &HudOffersUISubview::OnLinkClick);
}

bool HudOffersUISubview::SubviewActive() const { return OwnerNode().ActiveInHierarchy(); }

// Parks a button one width to the right of its place, keeping y: a 300 wide button goes to x =
// 300. It also hides the node and ends the transition, so a caller that wants the button visible
// must activate it afterwards.
void HudOffersUISubview::PlaceOut(OfferButtonEntry& entry) {
  if (auto* root = entry.Root.Get()) {
    auto& rect = platform::RectTransform::Of(*root);
    rect.SetAnchoredPosition({rect.Size().x, rect.AnchoredPosition().y});
    root->SetActive(false);
  }
  entry.InTransition = false;
}

// 0 is the resting place in the slot, but also the answer for a slot out of range or a missing
// root.
float HudOffersUISubview::EntryX(std::size_t slot, int entry) const {
  if (slot >= _offers.size()) return 0;
  const auto& root = entry == 0 ? _offers[slot].Entry0.Root : _offers[slot].Entry1.Root;
  return root ? platform::RectTransform::Of(*root).AnchoredPosition().x : 0;
}

std::string HudOffersUISubview::EntryCaption(std::size_t slot, int entry) const {
  if (slot >= _offers.size()) return {};
  const OfferButtonEntry& e = entry == 0 ? _offers[slot].Entry0 : _offers[slot].Entry1;
  const platform::Label* caption = e.Caption.Get();
  return caption != nullptr ? std::string(caption->Text()) : std::string();
}

// A button sliding out is already disabled and counts as not shown, while one sliding in counts
// from its start.
bool HudOffersUISubview::EntryShown(std::size_t slot, int entry) const {
  if (slot >= _offers.size()) return false;
  const OfferButtonEntry& e = entry == 0 ? _offers[slot].Entry0 : _offers[slot].Entry1;
  return Shown(e.Root) && e.Enabled();
}

generic::Steps HudOffersUISubview::ShowOffersRoutine(std::vector<model::OfferInfo> infos) {
  if (_offers.empty() || !_updRoot || !_lootRoot || !_serverOffersRoot) co_return;
  _updating = true;
  // At most one bonus offer and one bank offer are made at once: the bonus takes the first slot.
  std::stable_partition(infos.begin(), infos.end(), IsBonus);
  std::size_t slots = _offers.size();
  // With the loot, the server's offers and the update all shown, the last slot keeps what it had.
  if (LootButtonShown() && ServerOffersShown() && UpdateShown()) --slots;
  std::vector<generic::EnumeratorPtr> parts;
  // The slots change side by side. With three slots and two offers, slots 0 and 1 are shown and
  // slot 2 is emptied; offers beyond the last usable slot are dropped.
  for (std::size_t i = 0; i < slots; ++i)
    parts.push_back(generic::MakeEnumerator(i < infos.size() ? ShowOfferImpl(infos[i], i) : HideOffer(i)));
  co_yield generic::Wait::All(std::move(parts));
  _updating = false;
}

generic::Steps HudOffersUISubview::ShowOfferImpl(model::OfferInfo info, std::size_t index) {
  if (index >= _offers.size()) co_return;
  OfferButtonPair& slot = _offers[index];
  const std::int32_t id = info.Entry ? info.Entry->ID : -1;
  // An offer already in its slot is left alone, so repeating the same list causes no movement. An
  // info without an entry has id -1 and matches an empty slot.
  if (slot.Id() == id) co_return;
  slot.Info = info;
  OfferButtonEntry* toFill = nullptr;
  OfferButtonEntry* toClear = nullptr;
  // A button that is enabled and at rest holds the old offer, so the new one goes on its partner.
  // If Entry0 rests with offer 7 and offer 9 arrives, Entry1 is filled and Entry0 cleared.
  if (slot.Entry0.Enabled() && !slot.Entry0.InTransition) {
    toFill = &slot.Entry1;
    toClear = &slot.Entry0;
  } else if (slot.Entry1.Enabled() && !slot.Entry1.InTransition) {
    toFill = &slot.Entry0;
    toClear = &slot.Entry1;
  } else {
    // Neither button is at rest in view, so there is nothing to clear; Entry0 is taken unless a
    // slide still holds it.
    toFill = slot.Entry0.InTransition ? &slot.Entry1 : &slot.Entry0;
  }
  if (auto* image = toFill->Image.Get(); image && info.Entry) image->SetSpriteName(info.Entry->OfferIcon);
  if (auto* caption = toFill->Caption.Get(); caption && info.Entry)
    caption->SetText(Localized(CaptionKey(info.Entry->Type)));
  if (auto* button = toFill->Button.Get()) {
    // The button is reused between offers; without this a click would also report the previous
    // offer's id.
    button->onClick.Listeners.Dispose();
    button->onClick.Listeners.Please(
        true, generic::Handler<>::Closure(this, [this, id] { OfferButtonClicked.Dispatch(id); }));
  }
  // Must precede the slide, which gives up as soon as the enabled flag differs from what it was
  // started for.
  toFill->SetEnabled(true);
  if (auto* root = toFill->Root.Get(); root != nullptr && !root->ActiveSelf()) {
    // A button out of sight waits beyond the slot's edge, whatever size the layout has given it since.
    PlaceOut(*toFill);
    root->SetActive(true);
  }
  if (SubviewActive()) {
    co_yield ChangeButtons(toClear, toFill);
  } else {
    // Nobody can see the column here, so HideEntry parks the old button at once and the new one is
    // put straight in its place.
    if (toClear != nullptr) co_yield HideEntry(toClear);
    if (auto* root = toFill->Root.Get()) {
      auto& rect = platform::RectTransform::Of(*root);
      rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
    }
    toFill->InTransition = false;
  }
}

generic::Steps HudOffersUISubview::ChangeButtons(OfferButtonEntry* toClear, OfferButtonEntry* toFill) {
  // The old button's slide out is yielded before the new one's slide in begins.
  if (toClear != nullptr) co_yield HideEntry(toClear);
  co_yield TranslateAndDeactivate(toFill, 0, EntryShowSpeed, true);
}

generic::Steps HudOffersUISubview::HideEntry(OfferButtonEntry* entry) {
  // The leaving button stops answering clicks before it moves. Disabling it also makes a slide in
  // that is still running stop and release InTransition.
  if (auto* button = entry->Button.Get()) button->onClick.Listeners.Dispose();
  entry->SetEnabled(false);
  auto* root = entry->Root.Get();
  if (SubviewActive() && root != nullptr) {
    co_yield TranslateAndDeactivate(entry, platform::RectTransform::Of(*root).Size().x, EntryHideSpeed,
                                    false);
  } else {
    PlaceOut(*entry);
  }
}

// The index must be below _offers.size(); it is not checked here. Only enabled buttons are hidden,
// as a disabled one is already out or on its way.
generic::Steps HudOffersUISubview::HideOffer(std::size_t index) {
  OfferButtonPair& slot = _offers[index];
  slot.Info.reset();
  std::vector<generic::EnumeratorPtr> parts;
  for (OfferButtonEntry* entry : {&slot.Entry1, &slot.Entry0})
    if (entry->Enabled()) parts.push_back(generic::MakeEnumerator(HideEntry(entry)));
  if (!parts.empty()) co_yield generic::Wait::All(std::move(parts));
}

// Moves a button along x to the target, one step a frame, and deactivates it at the end of a hide.
// It first waits for an earlier slide to let go, and every way out of the loop clears
// InTransition, or the next slide would wait for good.
generic::Steps HudOffersUISubview::TranslateAndDeactivate(OfferButtonEntry* entry, float target, float speed,
                                                          bool shouldBeEnabled) {
  while (entry->InTransition) co_yield generic::NextFrame();
  entry->InTransition = true;
  entry->TargetX = target;
  entry->ShouldBeEnabled = shouldBeEnabled;
  while (true) {
    auto* root = entry->Root.Get();
    // Another change took the button over: leave it where it stands.
    if (root == nullptr || entry->Enabled() != shouldBeEnabled) {
      entry->InTransition = false;
      co_return;
    }
    const float step = generic::RoutineClock().ScaledFrameTime() * speed;
    auto& rect = platform::RectTransform::Of(*root);
    glm::vec2 position = rect.AnchoredPosition();
    const float distance = target - position.x;
    // Snaps to the target once a step would reach or pass it, so the button cannot swing around
    // it. Hiding at 600 with frames of 1/60 s moves 10 units a frame, about 30 frames for a width
    // of 300.
    if (std::abs(distance) <= step) {
      rect.SetAnchoredPosition({target, position.y});
      if (!shouldBeEnabled) root->SetActive(false);
      entry->InTransition = false;
      co_return;
    }
    position.x += distance > 0 ? step : -step;
    rect.SetAnchoredPosition(position);
    co_yield generic::NextFrame();
  }
}

generic::Steps HudOffersUISubview::HideAll() {
  if (_offers.empty()) co_return;
  while (_updating) co_yield generic::NextFrame();
  // Claimed only after the wait above, so a running show finishes before its slots are emptied.
  _updating = true;
  std::vector<generic::EnumeratorPtr> parts;
  for (OfferButtonPair& slot : _offers) {
    slot.Info.reset();
    for (OfferButtonEntry* entry : slot.Entries()) {
      if (auto* button = entry->Button.Get()) button->onClick.Listeners.Dispose();
      const bool wasShown = Shown(entry->Root);
      // Disabled whether shown or not, because the slide out below expects a disabled button.
      // Buttons that are out of sight are parked without a slide.
      entry->SetEnabled(false);
      if (SubviewActive() && wasShown && entry->Root)
        parts.push_back(generic::MakeEnumerator(TranslateAndDeactivate(
            entry, platform::RectTransform::Of(*entry->Root).Size().x, EntryHideSpeed, false)));
      else
        PlaceOut(*entry);
    }
  }
  if (!parts.empty()) co_yield generic::Wait::All(std::move(parts));
  _updating = false;
}

void HudOffersUISubview::ToggleLootButton(bool isEnabled) {
  const bool wasShown = LootButtonShown();
  SetActive(_lootRoot, isEnabled);
  if (!isEnabled) {
    // Stops a running pop, so that Update leaves the hidden button alone.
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
  // The sprite changes only while there are offers, so a button on its way out keeps its last
  // look.
  if (hasOffers)
    if (auto* image = _serverOfferImg.Get())
      image->SetSpriteName(std::string(canClaim ? ClaimSprite : OffersSprite));
  if (hasOffers != _serverOffersShowing) SwitchServerOffers(hasOffers);
  UpdateTimer();
}

void HudOffersUISubview::SwitchServerOffers(bool show) {
  if (_serverOffersShowing == show) return;
  _serverOffersShowing = show;
  if (!_serverOffersRoot) return;
  if (show) SetActive(_serverOffersRoot, true);
  // Each switch starts its run from the beginning, transparent for a show and opaque for a hide,
  // even if the opposite run was under way.
  if (auto* group = _serverOffersCanvasGroup.Get()) group->SetAlpha(show ? 0 : 1);
  _serverOffersPhase = 0;
  // Out of sight there is nothing to watch: the button takes its end state at once.
  if (!SubviewActive()) AnimateServerOffers(3);
}

void HudOffersUISubview::AnimateServerOffers(float dt) {
  if (_serverOffersPhase < 0) return;
  auto* root = _serverOffersRoot.Get();
  auto* group = _serverOffersCanvasGroup.Get();
  if (_serverOffersPhase >= 3) {
    _serverOffersPhase = -1;
    if (group) group->SetAlpha(_serverOffersShowing ? 1 : 0);
    if (root) root->SetLocalScale(_serverOffersShowing ? glm::vec3{1, 1, 1} : glm::vec3{0, 0, 0});
    if (!_serverOffersShowing) SetActive(_serverOffersRoot, false);
    return;
  }
  // The phase covers 0 to 3 in about 0.8 s. It is capped at 3 so that a long frame still draws the
  // curve's end; the next call takes the branch above and sets the resting state.
  _serverOffersPhase = std::min(3.0F, _serverOffersPhase + dt * 3.8F);
  const float p = _serverOffersPhase;
  if (_serverOffersShowing) {
    // A damped wobble around a quick rise: b is 0.875 at p = 0.5, 1 at 1, 0.775 at 1.5, 1.075 at
    // 2.5 and 1 again at 3. The scale is its square.
    const float b = std::min(p, 1.0F) + (3 - p) * std::sin(std::numbers::pi_v<float> * p) * 0.15F;
    if (group) group->SetAlpha(std::clamp(2 * p, 0.0F, 1.0F));
    if (root) root->SetLocalScale({b * b, b * b, 1});
  } else {
    // The button swells as it fades away.
    const float c = std::max(p, 0.0F);
    // Opaque up to p = 1, half gone at 1.25 and invisible from 1.5 on.
    if (group) group->SetAlpha(std::clamp(3 - 2 * p, 0.0F, 1.0F));
    if (root) root->SetLocalScale({c * c, c * c, 1});
  }
}

void HudOffersUISubview::UpdateTimer() {
  auto* label = _serverOfferTimer.Get();
  if (!label) return;
  const generic::DateTime now = _now ? _now() : generic::DateTime::MinValue();
  // MinValue stands for no end time; like an end already past, it hides the countdown.
  if (_serverOfferTime < now || _serverOfferTime == generic::DateTime::MinValue()) {
    label->SetEnabled(false);
    return;
  }
  label->SetEnabled(true);
  const double seconds = (_serverOfferTime - now).TotalSeconds();
  std::string text = UIHelper::FormatTimer(seconds, 3, &Localized);
  // The limit counts bytes, not letters. A text over 11 is formatted again with 2 in place of 3.
  if (text.size() > 11) text = UIHelper::FormatTimer(seconds, 2, &Localized);
  // This runs every frame while the button shows, so the label is touched only when its text
  // changes.
  if (text != _timerText) {
    _timerText = text;
    label->SetText(text);
  }
}

void HudOffersUISubview::AnimateLoot(float dt) {
  if (_lootPhase < 0) return;
  // The wait uses up whole frames; the pop starts on the first frame after it has run out.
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
  // Only a button not yet opaque fades in, so a repeated pulse changes the icon's size without
  // making it blink.
  if (group && group->Alpha() < 1) group->SetAlpha(std::min(1.0F, 2 * p));
  const float b = std::min(p, 1.0F) + wobble * 0.15F;
  if (icon) icon->SetLocalScale({b * b, b * b, 1});
}

void HudOffersUISubview::Update(const platform::FrameTime& time) {
  AnimateLoot(static_cast<float>(time.delta));
  AnimateServerOffers(static_cast<float>(time.delta));
  if (ServerOffersShown()) UpdateTimer();
}

// The loot and server-offers clicks are exposed by method name here, while Awake subscribes the
// update and link clicks in code. The fields are optional, hence the null checks throughout.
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
      .Optional("_serverOffersCanvasGroup", &HudOffersUISubview::_serverOffersCanvasGroup)
      .Optional("_serverOfferTimer", &HudOffersUISubview::_serverOfferTimer)
      .Optional("_serverOfferImg", &HudOffersUISubview::_serverOfferImg)
      .Optional("_unseenNotification", &HudOffersUISubview::_unseenNotification)
      .Optional("_offers", &HudOffersUISubview::_offers)
      .Method("OnLootButtonClick", &HudOffersUISubview::OnLootButtonClick)
      .Method("OnOffersBtnClick", &HudOffersUISubview::OnOffersBtnClick);
}

}  // namespace orvik::ui
