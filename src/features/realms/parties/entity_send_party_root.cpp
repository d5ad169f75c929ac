/*
 * Draws the send-party panel from its callbacks and turns the clicks of its child panels into
 * events. UpdateParty pulls the slots, the available cards, the send state and the mount count
 * afresh on each call, so the panel keeps no copy of the party. What it does keep is the tab
 * shown, the card whose add-card details are open and the send button's first look. A click on a
 * card opens the details, and applying them raises AddCard and then redraws, so the handler has to
 * change the party before it returns.
 */
#include "features/realms/parties/entity_send_party_root.h"

#include <algorithm>

#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/price_plates.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::realms {

namespace {

std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  // A key with no text shows as the key itself, so a missing translation stays visible instead of
  // leaving a blank.
  return text.empty() ? std::string(key) : text;
}

}  // namespace

void EntitySendPartyUIRoot::Awake() { Wire(true); }

void EntitySendPartyUIRoot::OnDestroy() { Wire(false); }

// Awake and OnDestroy both run this one list, so a handler added here is also taken off again. The
// child panels hold callbacks into this object, and one left behind would outlive it.
void EntitySendPartyUIRoot::Wire(bool listen) {
  if (auto* panel = _partyPanel.Get()) {
    panel->CardClicked.Please(listen, this, &EntitySendPartyUIRoot::OnCardClicked);
    panel->SelectedCardClicked.Please(listen, this, &EntitySendPartyUIRoot::OnSelectedClicked);
    panel->CardsApplyClicked.Please(listen, this, &EntitySendPartyUIRoot::OnApply);
    panel->CardsCancelClicked.Please(listen, this, &EntitySendPartyUIRoot::OnCancel);
    panel->OwnTabClicked.Please(listen, this, &EntitySendPartyUIRoot::OnOwnTab);
    panel->SharedTabClicked.Please(listen, this, &EntitySendPartyUIRoot::OnSharedTab);
  }
  if (auto* add = _addCardPanel.Get()) {
    add->AddHeroApplyClicked.Please(listen, this, &EntitySendPartyUIRoot::OnAddApply);
    add->AddHeroCloseClicked.Please(listen, this, &EntitySendPartyUIRoot::OnAddClose);
    if (auto* runes = add->RuneList())
      runes->ItemClicked.Please(listen, this, &EntitySendPartyUIRoot::OnRuneClicked);
  }
  if (auto* panel = _partyPanel.Get()) {
    platform::WireClick(_ownTab, listen, panel, &battler::BattlerCardsPanel::OnOwnTabClick);
    platform::WireClick(_sharedTab, listen, panel, &battler::BattlerCardsPanel::OnSharedTabClick);
  }
}

void EntitySendPartyUIRoot::Show() {
  if (auto* panel = _partyPanel.Get()) panel->ShowCards();
  SetBlocker(false);
  if (auto* root = _root.Get()) root->SetActive(true);
}

// Lowering the blocker and forgetting _adding keeps an unfinished send or add from leaking into
// the next Show.
void EntitySendPartyUIRoot::Hide() {
  SetBlocker(false);
  LootHintHide.Dispatch();
  if (auto* add = _addCardPanel.Get()) add->HideAddHero();
  if (auto* panel = _partyPanel.Get()) panel->HideCards();
  if (auto* root = _root.Get()) root->SetActive(false);
  _adding.reset();
}

void EntitySendPartyUIRoot::ToggleShared(bool showTabs, bool shared) {
  // Must be set before UpdateParty, which passes _shared to AvailableCards. ToggledShared is not
  // raised here, so a handler of that event can call this method without looping.
  _shared = shared;
  UpdateParty(false);
  if (auto* panel = _partyPanel.Get()) panel->SetTabsState(showTabs, shared ? 1 : 0);
}

void EntitySendPartyUIRoot::UpdateParty(bool savePosition) {
  auto* panel = _partyPanel.Get();
  if (!panel) return;
  model::BattlerCardsPanelData data;
  if (SelectedCards) data.Selected = SelectedCards();
  if (AvailableCards) data.Cards = AvailableCards(_shared);
  // Empty slots add nothing: powers of 120 and 80 around an empty slot add 200.
  for (const Card& card : data.Selected)
    if (card) data.PartyValue += card->Power;
  const bool tower =
      std::ranges::any_of(data.Selected, [](const Card& card) { return model::IsTowerOrTree(card); });
  data.Title = Localized(TitleKey);
  data.Hint = Localized(tower ? TowerHintKey : PartyHintKey);
  // The flag is inverted on the way: the panel is told whether to reset its position, while
  // callers here say whether to keep it.
  panel->UpdateCards(data, false, !savePosition, std::nullopt);
  const auto [canSend, text] = PartySendState ? PartySendState() : std::pair<bool, std::string>{false, {}};
  panel->SetApplyButtonInteractable(canSend, true, text);
  LayApplyPlate(text);
  if (SendLootCount) {
    const auto [count, icon] = SendLootCount();
    panel->SetCurrency(std::to_string(count), icon);
  }
}

// A price with bottles in it, the revival of a fallen hero, stands on the bottles' plate as every price in
// bottles does; without them the button keeps its own.
void EntitySendPartyUIRoot::LayApplyPlate(const std::string& price) {
  auto* apply = _partyPanel ? _partyPanel->_applyButton.Get() : nullptr;
  auto* button = apply ? apply->OwnerNode().GetComponent<platform::Button>() : nullptr;
  auto* face = button ? dynamic_cast<platform::CanvasImage*>(button->TargetGraphic()) : nullptr;
  if (face == nullptr) return;
  // Taken once, before the first plate is laid. Reading it on every call would sooner or later
  // store the bottles' plate as the button's own.
  if (!_applyPlate) _applyPlate.emplace(face->SpriteName(), face->GetColor());
  const bool bottles = gui::PriceCurrency(price) == config::LootType::Bottle;
  gui::LayPricePlate(face, nullptr, bottles ? config::LootType::Bottle : config::LootType::None,
                     _applyPlate->second, _applyPlate->first);
}

void EntitySendPartyUIRoot::SetBlocker(bool on) {
  if (auto* blocker = _blocker.Get()) blocker->SetActive(on);
}

bool EntitySendPartyUIRoot::IsActive() const {
  auto* root = _root.Get();
  return root && root->ActiveInHierarchy();
}

// Asks for the blocker's own flag, not its state in the hierarchy, so a raised blocker counts even
// under a hidden parent.
bool EntitySendPartyUIRoot::Blocked() const {
  auto* blocker = _blocker.Get();
  return blocker && blocker->ActiveSelf();
}

void EntitySendPartyUIRoot::OnCardClicked(model::BattlerHeroUIInfo info) {
  auto* add = _addCardPanel.Get();
  if (!add || !CalculateAddCardData) return;
  const SendPartyAddCardData data = CalculateAddCardData(info);
  // The apply event brings only a count, so the card it belongs to is remembered here.
  _adding = info;
  add->Show(info, data.Title, data.Limits, true);
}

void EntitySendPartyUIRoot::OnSelectedClicked(std::int32_t slot) {
  RemoveCard.Dispatch(slot);
  UpdateParty(true);
}

void EntitySendPartyUIRoot::OnAddApply(std::int64_t count) {
  if (_adding) {
    // The card is moved out and _adding cleared before the event, so a handler that hides the
    // panel cannot pull the card away, and a repeated apply adds nothing.
    model::BattlerHeroUIInfo card = std::move(*_adding);
    _adding.reset();
    AddCard.Dispatch(card, count);
  }
  if (auto* add = _addCardPanel.Get()) add->HideAddHero();
  UpdateParty(true);
}

void EntitySendPartyUIRoot::OnAddClose() {
  _adding.reset();
  if (auto* add = _addCardPanel.Get()) add->HideAddHero();
}

void EntitySendPartyUIRoot::OnRuneClicked(std::int32_t, std::int32_t lootId) {
  if (lootId > 0) LootHintShow.Dispatch(lootId);
}

void EntitySendPartyUIRoot::OnApply() {
  // The blocker stops a second send until the mediator has answered this one.
  if (Blocked()) return;
  // Raised before the event because the send may be answered within Dispatch; raised afterwards,
  // it would cover the panel again with nobody left to lower it.
  SetBlocker(true);
  Send.Dispatch();
}

void EntitySendPartyUIRoot::Describe(platform::Fields<EntitySendPartyUIRoot>& f) {
  using P = EntitySendPartyUIRoot;
  f.Required("_root", &P::_root)
      .Required("_partyPanel", &P::_partyPanel)
      .Optional("_addCardPanel", &P::_addCardPanel)
      .Optional("_blocker", &P::_blocker)
      .Optional("_ownTab", &P::_ownTab)
      .Optional("_sharedTab", &P::_sharedTab);
}

}  // namespace orvik::features::realms
