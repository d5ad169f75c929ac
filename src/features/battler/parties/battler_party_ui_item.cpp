/*
 * Draws one party as a row of card slots with its value, buttons and arrival countdown, and passes
 * clicks on to whoever supplied the data. SetData is the way in: it wires the buttons once, stops
 * a running countdown, fills the slots, shows or hides parts by the state flags, and then lays the
 * row out. A slot reports only its index when clicked; the row finds the card for it in the data
 * it holds. Many parts are optional in the template, so they are reached through helpers that do
 * nothing when a part is absent.
 */
#include "features/battler/parties/battler_party_ui_item.h"

#include <string_view>
#include <utility>

#include "battle_engine/card_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/heroes/hero_cells.h"
#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::battler {

namespace {

using model::BattlerPartyCardData;

// An empty text falls back to the key itself, so a gap in the translations shows up as a key and
// not as a blank label.
std::string Localized(std::string_view key) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? std::string(key) : text;
}

// Switches the whole node that owns the part, not just the component, so everything beneath it
// appears or disappears too.
template <class C>
void Show(const generic::Ref<C>& part, bool active) {
  if (auto* p = part.Get()) p->OwnerNode().SetActive(active);
}
void Show(const generic::Ref<platform::Node>& node, bool active) {
  if (auto* n = node.Get()) n->SetActive(active);
}

void SetInteractable(const generic::Ref<platform::Button>& button, bool interactable) {
  if (auto* b = button.Get()) b->SetInteractable(interactable);
}

// Gives null for an index out of range and for an empty slot alike. The pointer looks into the
// vector, so it must not be kept once the cards are replaced.
const BattlerPartyCardData* CardAt(const std::vector<std::optional<BattlerPartyCardData>>& cards,
                                   std::int32_t slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= cards.size() || !cards[slot]) return nullptr;
  return &*cards[slot];
}

// A kind the rules do not know, as a card of a newer content may carry, does not stack.
bool Stackable(battle_engine::CardType type) {
  // The range is tested on the raw number first, so the rules are asked only about values from 1
  // up to Tree.
  const auto raw = static_cast<std::int32_t>(type);
  if (raw <= 0 || raw > static_cast<std::int32_t>(battle_engine::CardType::Tree)) return false;
  return battle_engine::CardTypeRules::Stackable(type);
}

}  // namespace

void BattlerPartyUICardItem::Awake() {
  platform::WireClick(_button, true, this, &BattlerPartyUICardItem::OnButtonClick);
}

// The row fills its slots by their position in the list but looks a clicked card up by this index.
// The two must agree, or a click would open a different card from the one shown.
void BattlerPartyUICardItem::OnButtonClick() { OnClick.Dispatch(_index); }

// Slots are reused, so this must undo all that SetupEmpty may have hidden. Without a value in
// `markers` the frame is left as it is; with one, true or false, the frame is switched on.
void BattlerPartyUICardItem::Setup(const BattlerPartyCardData& card, bool hasTower,
                                   std::optional<bool> markers) {
  Show(_markerRoot, false);
  if (auto* frame = _portraitRoot.Get(); frame && markers) frame->SetEnabled(true);
  if (auto* portrait = _portrait.Get()) {
    portrait->OwnerNode().SetActive(true);
    // A card without an Entry, such as a queued one the config does not know, falls back to its
    // own icon and has no avatar.
    const std::string icon = card.Entry ? card.Entry->Icon : card.Icon;
    const std::string avatar = card.Entry ? card.Entry->Avatar : std::string();
    portrait->SetData(icon, avatar, card.Frame.value_or(model::HeroFrameData{}));
    portrait->SetDesaturated(!card.Enabled);
  }
  Show(_infoRoot, true);
  // A party with a tower or tree fights as one piece, so its cards take no turns of their own.
  if (auto* order = _orderText.Get()) {
    // The label's parent is switched rather than the label, so whatever surrounds the number goes
    // with it.
    if (auto* parent = order->OwnerNode().Parent()) parent->SetActive(!hasTower);
    if (!hasTower) order->SetText(ui::UIHelper::ToRoman(card.Order));
  }
  platform::SetText(_powerText, generic::BigNumber::Grouped(static_cast<double>(card.Power)));
  if (auto* count = _countText.Get()) {
    const bool stackable = card.Entry && Stackable(card.Entry->Type);
    // The text is set either way, but only a stackable kind shows it; a card without an Entry
    // counts as not stackable.
    count->SetEnabled(stackable);
    count->SetText(std::to_string(card.Count));
  }
}

// Counterpart of Setup for a slot with no card. When a tower holds the party, the empty frames are
// hidden as well, since nothing can stand beside it. The marker appears only when `markers` is
// present and true.
void BattlerPartyUICardItem::SetupEmpty(bool hasTower, std::optional<bool> markers) {
  Show(_portrait, false);
  if (auto* frame = _portraitRoot.Get(); frame && markers) frame->SetEnabled(!hasTower);
  Show(_infoRoot, false);
  if (auto* count = _countText.Get()) count->SetEnabled(false);
  Show(_markerRoot, markers.value_or(false));
}

// Ties the names used in the template to the members, so a name changed here must change in the
// templates too. A slot may do without _index and _markerRoot; the other parts are required.
void BattlerPartyUICardItem::Describe(platform::Fields<BattlerPartyUICardItem>& f) {
  f.Optional("_index", &BattlerPartyUICardItem::_index)
      .Required("_button", &BattlerPartyUICardItem::_button)
      .Required("_portrait", &BattlerPartyUICardItem::_portrait)
      .Required("_portraitRoot", &BattlerPartyUICardItem::_portraitRoot)
      .Optional("_markerRoot", &BattlerPartyUICardItem::_markerRoot)
      .Required("_infoRoot", &BattlerPartyUICardItem::_infoRoot)
      .Required("_orderText", &BattlerPartyUICardItem::_orderText)
      .Required("_powerText", &BattlerPartyUICardItem::_powerText)
      .Required("_countText", &BattlerPartyUICardItem::_countText);
}

void BattlerPartyUIItem::Wire() {
  // SetData calls this on each refill. Without the guard every refill would subscribe again, and
  // one click would then be reported several times.
  if (_inited) return;
  _inited = true;
  // The buttons of both sides share one handler, so a listener cannot tell which of the two was
  // pressed.
  for (const auto* button : {&_editButton, &_ownEditButton})
    platform::WireClick(*button, true, this, &BattlerPartyUIItem::OnEditClick);
  for (const auto* button : {&_editUpButton, &_ownUpButton})
    platform::WireClick(*button, true, this, &BattlerPartyUIItem::OnShuffleTopClick);
  for (const auto* button : {&_editDownButton, &_ownDownButton})
    platform::WireClick(*button, true, this, &BattlerPartyUIItem::OnShuffleBottomClick);
  platform::WireClick(_recallButton, true, this, &BattlerPartyUIItem::OnRecallClick);
  // The two slot lists need separate handlers, because a slot's index alone does not say which
  // list it belongs to.
  for (const auto& slot : _items)
    if (auto* s = slot.Get()) s->OnClick.Subscribe(this, &BattlerPartyUIItem::OnHeroClick);
  for (const auto& slot : _ownItems)
    if (auto* s = slot.Get()) s->OnClick.Subscribe(this, &BattlerPartyUIItem::OnOwnHeroClick);
}

void BattlerPartyUIItem::SetData(std::shared_ptr<BattlerPartyUIItemData> data, State state,
                                 std::optional<bool> showMarkers) {
  Wire();
  // Null data leaves the row showing what it showed before, with any countdown still running.
  if (!data) return;
  // A refill ends the countdown of what the row showed before.
  StopAllRoutines();
  // The data object is shared with the caller, and the countdown later changes it. The old object
  // is let go only after its countdown has been stopped.
  _data = std::move(data);
  FillSlots(_items, _data->Cards, showMarkers);
  // Without marker information the player's own line leaves frames and the tower description
  // alone, so it cannot overwrite what the line above has just set.
  FillSlots(_ownItems, _data->OwnCards, std::nullopt);

  Show(_editButtonRoot, Has(state, State::Edit));
  // The recall button and the timer depend on this root, so either flag shows it; the lines below
  // then choose between them.
  Show(_recallPartyRoot, Has(state, State::Recall) || Has(state, State::Time));
  Show(_recallButton, Has(state, State::Recall));
  // OnRecallClick may have locked the button, and a refill is what unlocks it.
  SetInteractable(_recallButton, true);
  Show(_timer, Has(state, State::Time));

  const bool own = Has(state, State::Own);
  Show(_ownPartyRoot, own);
  Show(_ownValue, own);
  platform::SetText(_ownValue, generic::BigNumber::Grouped(static_cast<double>(_data->OwnValue)));
  Show(_ownValueIcon, own);
  Show(_vsRoot, own);

  platform::SetText(_valueText, generic::BigNumber::Grouped(static_cast<double>(_data->Value)));
  // A row showing the player's own side always takes the valid colour, even when IsValid is false.
  if (auto* top = _top.Get()) top->SetColor(own || _data->IsValid ? _validColor : _invalidColor);
  platform::SetText(_title, _data->Title);
  for (const auto* button : {&_editDownButton, &_ownDownButton})
    SetInteractable(*button, _data->ShuffleBottomEnabled);
  for (const auto* button : {&_editUpButton, &_ownUpButton})
    SetInteractable(*button, _data->ShuffleTopEnabled);

  // Taken over on each refill, so a callback missing from the new data also clears the old one.
  _heroClicked = _data->HeroClicked;
  _ownHeroClicked = _data->OwnHeroClicked;
  _heroPlaceClicked = _data->HeroPlaceClicked;
  _shuffleBottomClicked = _data->ShuffleBottomClicked;
  _shuffleTopClicked = _data->ShuffleTopClicked;

  // Has to follow the visibility changes above, because only the children active at this moment
  // are measured.
  LayOut();
  // The countdown is started nowhere else, so a row filled while inactive needs another SetData
  // once it is visible.
  if (Has(state, State::Time) && OwnerNode().ActiveInHierarchy()) StartRoutine(Countdown());
}

void BattlerPartyUIItem::FillSlots(const std::vector<generic::Ref<BattlerPartyUICardItem>>& slots,
                                   const std::vector<std::optional<BattlerPartyCardData>>& cards,
                                   std::optional<bool> markers) {
  bool hasTower = false;
  if (markers) {
    // Needs a pass of its own before the slots are filled, because a tower in the last slot also
    // changes how the first one looks.
    for (const auto& card : cards) hasTower = hasTower || model::IsTowerOrTree(card);
    Show(_towerDescriptionRoot, hasTower);
  }
  // Runs over the slots, not the cards: cards beyond the last slot are not shown, and slots beyond
  // the last card are set up as empty. A missing slot is skipped without shifting the cards after
  // it.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    auto* slot = slots[i].Get();
    if (slot == nullptr) continue;
    const BattlerPartyCardData* card = CardAt(cards, static_cast<std::int32_t>(i));
    if (card == nullptr) {
      slot->SetupEmpty(hasTower, markers);
      continue;
    }
    slot->Setup(*card, hasTower, markers);
    // Should several cards be towers or trees, the description of the last one remains.
    if (hasTower && model::IsTowerOrTree(card))
      platform::SetText(_towerDescription, card->Info ? card->Info->Descr : std::string());
  }
}

// Makes the row as tall as its visible children together: heights of 120 and 60 with a hidden 40
// between them give 180. No spacing or padding is added. A missing or disabled layout element
// leaves the size untouched.
void BattlerPartyUIItem::LayOut() {
  auto* element = _layout.Get();
  if (element == nullptr || !element->Enabled()) return;
  platform::Node& node = element->OwnerNode();
  auto* rect = platform::RectTransform::Find(node);
  if (rect == nullptr) return;
  float height = 0;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    platform::Node& child = node.Child(i);
    if (!child.ActiveSelf()) continue;
    auto* ignorer = child.GetComponent<platform::ILayoutIgnorer>();
    if (ignorer != nullptr && ignorer->IgnoreLayout()) continue;
    if (auto* childRect = platform::RectTransform::Find(child)) height += childRect->Size().y;
  }
  // The preferred height tells the surrounding layout what to reserve at its next pass, while the
  // rectangle below is resized at once, so that SetSlotsScale and Countdown leave a row of the
  // right height behind.
  element->preferredHeight = height;
  element->SetDirty();
  rect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
  // The width simply follows the parent's; without a parent rectangle it stays as it is.
  if (auto* parent = node.Parent())
    if (auto* parentRect = platform::RectTransform::Find(*parent))
      rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, parentRect->Size().x);
}

namespace {

// The slots of a row's line: the line's one child.
platform::Node* SlotsOf(const generic::Ref<platform::Node>& line) {
  platform::Node* node = line.Get();
  return node != nullptr && node->ChildCount() > 0 ? &node->Child(0) : nullptr;
}

}  // namespace

// This is the size before scaling, which is why SetSlotsScale multiplies it by the scale itself.
glm::vec2 BattlerPartyUIItem::SlotsSize() const {
  platform::Node* slots = SlotsOf(_slotsLine);
  auto* rect = slots != nullptr ? platform::RectTransform::Find(*slots) : nullptr;
  return rect != nullptr ? rect->Size() : glm::vec2(0.0F);
}

// One axis is enough, since SetSlotsScale gives x and y the same value. Without slots the scale
// counts as 1.
float BattlerPartyUIItem::SlotsScale() const {
  platform::Node* slots = SlotsOf(_slotsLine);
  return slots != nullptr ? slots->LocalScale().x : 1.0F;
}

// What the row needs apart from the line of slots: a row of 300 with a line of 120 gives 180. A
// hidden line is not taken off, because LayOut did not add it either.
float BattlerPartyUIItem::HeightBesideSlots() const {
  auto* row = platform::RectTransform::Find(OwnerNode());
  auto* line = _slotsLine ? platform::RectTransform::Find(*_slotsLine.Get()) : nullptr;
  if (row == nullptr) return 0;
  return row->Size().y - (line != nullptr && _slotsLine->ActiveSelf() ? line->Size().y : 0.0F);
}

void BattlerPartyUIItem::SetSlotsScale(float scale) {
  platform::Node* slots = SlotsOf(_slotsLine);
  auto* line = _slotsLine ? platform::RectTransform::Find(*_slotsLine.Get()) : nullptr;
  if (slots == nullptr || line == nullptr) return;
  // The slots keep their authored rectangle and are drawn larger about its middle; the line takes the
  // height they are drawn at, so that the row lays them out whole.
  slots->SetLocalScale({scale, scale, 1});
  // Always computed from the unscaled size, so repeated calls do not build up: slots 100 high at
  // 1.5 give 150, and a later call with 1 gives 100 again. LayOut reads this height, so the line
  // must be resized before it runs.
  line->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, SlotsSize().y * scale);
  if (auto* element = _slotsLine->GetComponent<platform::LayoutElement>()) {
    element->preferredHeight = SlotsSize().y * scale;
    element->SetDirty();
  }
  LayOut();
}

generic::Steps BattlerPartyUIItem::Countdown() {
  const std::string format = Localized(ComingTimerKey);
  // Checked again after each wait, because the data may have lost its arrival time in between. The
  // current time comes from the data's Timer function; without one the loop is never entered.
  while (_data && _data->Timer && _data->ArrivesAt) {
    const double seconds = (*_data->ArrivesAt - _data->Timer()).TotalSeconds();
    if (seconds <= 0) break;
    const std::string left = ui::UIHelper::FormatTimer(seconds, 2, &Localized);
    std::string text = format;
    // Only the first placeholder is replaced, and 3 is its length. A text without a placeholder is
    // shown unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, left);
    platform::SetText(_timer, std::move(text));
    co_yield generic::Wait::Seconds(1.0);
  }
  // Reached on arrival and also when there was nothing to count, so an unusable timer line does
  // not stay on screen.
  Show(_timer, false);
  // Cleared in the shared data, so a refill with the same object finds no arrival time and ends
  // its countdown at once.
  if (_data) _data->ArrivesAt.reset();
  // The countdown's line leaves the row, which closes over it.
  LayOut();
}

// Ends the countdown with the row's visibility; enabling the row again does not restart it, only
// SetData does.
void BattlerPartyUIItem::OnDisable() { StopAllRoutines(); }

void BattlerPartyUIItem::OnEditClick() { EditClicked.Dispatch(); }

// Passes on the party's index from the data, not a slot, with -1 standing for no data.
void BattlerPartyUIItem::OnShuffleTopClick() {
  if (_shuffleTopClicked) _shuffleTopClicked(_data ? _data->Index : -1);
}

void BattlerPartyUIItem::OnShuffleBottomClick() {
  if (_shuffleBottomClicked) _shuffleBottomClicked(_data ? _data->Index : -1);
}

void BattlerPartyUIItem::OnRecallClick() {
  // Recall works by the row's own Id, which is not part of the data, so a row without one ignores
  // the click.
  if (!_data || Id.empty()) return;
  bool hasTower = false;
  for (const auto& card : _data->Cards) hasTower = hasTower || model::IsTowerOrTree(card);
  // A party of towers or trees stays where it stands, so its button may be pressed again.
  if (!hasTower) SetInteractable(_recallButton, false);
  // Sent after the button is locked, so that a listener which refills the row at once has the last
  // word and leaves the button usable.
  RecallClicked.Dispatch(Id);
}

void BattlerPartyUIItem::OnHeroClick(std::int32_t slot) {
  // Called for empty slots too and before the data is checked, so a listener can react to the
  // place itself. The card callback below needs a card in that slot.
  if (_heroPlaceClicked) _heroPlaceClicked(slot);
  if (!_data || !_heroClicked) return;
  if (const BattlerPartyCardData* card = CardAt(_data->Cards, slot)) _heroClicked(card->Info, card->Count);
}

// Unlike OnHeroClick there is no callback for the place, so clicks on empty slots of the own line
// do nothing.
void BattlerPartyUIItem::OnOwnHeroClick(std::int32_t slot) {
  if (!_data || !_ownHeroClicked) return;
  if (const BattlerPartyCardData* card = CardAt(_data->OwnCards, slot))
    _ownHeroClicked(card->Info, card->Count);
}

// The slots, the tower description, the value and the title are required. The own side, the edit
// and recall buttons and the timer are optional, so a simpler template can leave them out and
// SetData skips them.
void BattlerPartyUIItem::Describe(platform::Fields<BattlerPartyUIItem>& f) {
  f.Optional("_layout", &BattlerPartyUIItem::_layout)
      .Required("_items", &BattlerPartyUIItem::_items)
      .Optional("_slotsLine", &BattlerPartyUIItem::_slotsLine)
      .Required("_towerDescriptionRoot", &BattlerPartyUIItem::_towerDescriptionRoot)
      .Required("_towerDescription", &BattlerPartyUIItem::_towerDescription)
      .Optional("_editButtonRoot", &BattlerPartyUIItem::_editButtonRoot)
      .Optional("_editUpButton", &BattlerPartyUIItem::_editUpButton)
      .Optional("_editDownButton", &BattlerPartyUIItem::_editDownButton)
      .Optional("_editButton", &BattlerPartyUIItem::_editButton)
      .Optional("_recallPartyRoot", &BattlerPartyUIItem::_recallPartyRoot)
      .Optional("_recallButton", &BattlerPartyUIItem::_recallButton)
      .Optional("_timer", &BattlerPartyUIItem::_timer)
      .Optional("_ownPartyRoot", &BattlerPartyUIItem::_ownPartyRoot)
      .Optional("_ownItems", &BattlerPartyUIItem::_ownItems)
      .Optional("_ownEditButton", &BattlerPartyUIItem::_ownEditButton)
      .Optional("_ownDownButton", &BattlerPartyUIItem::_ownDownButton)
      .Optional("_ownUpButton", &BattlerPartyUIItem::_ownUpButton)
      .Optional("_top", &BattlerPartyUIItem::_top)
      .Required("_valueText", &BattlerPartyUIItem::_valueText)
      .Optional("_ownValue", &BattlerPartyUIItem::_ownValue)
      .Optional("_ownValueIcon", &BattlerPartyUIItem::_ownValueIcon)
      .Optional("_vsRoot", &BattlerPartyUIItem::_vsRoot)
      .Required("_title", &BattlerPartyUIItem::_title)
      .Optional("_invalidColor", &BattlerPartyUIItem::_invalidColor)
      .Optional("_validColor", &BattlerPartyUIItem::_validColor);
}

}  // namespace orvik::features::battler
