/*
 * Draws the altar's recycle popup and its parts, and turns clicks on candidates into a choice that
 * is handed to the opener's callback. OnShow copies the candidates, Refresh filters them by mode
 * into _datas, and RedrawCells binds them to pooled cells. The choice lives in _slotStates as
 * entry ids, with 0 for a free slot; cells, reward and send button are worked out from it again
 * after a change. Sending takes two steps: OnSend opens the confirmation, and OnConfirmed calls
 * the callback. Slots must be emptied before Refresh, because the redraw and the reward read them.
 */
#include "features/heroes/recycling/recycle_popup.h"

#include <algorithm>

#include "engine/preferences/cached_preferences.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_slot_items.h"
#include "features/heroes/hero_texts.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::heroes {

using model::HeroRecycleUIItemData;
using model::RecycleType;
using platform::SetActive;
using platform::SetText;
using platform::WireClick;

namespace {

constexpr const char* kShardSprite = "currency_shards";

}  // namespace

// --- candidate cell

void RecycleHeroItem::SetData(const HeroRecycleUIItemData& data, bool selected) {
  // Kept before the null check, so Data() returns the latest entry even when the cell has no item
  // to draw it on.
  _data = data;
  auto* item = _item.Get();
  if (item == nullptr) return;
  // None is drawn like a hero: such a candidate stays visible in the list, although
  // OnIdleHeroClick refuses to select it.
  const bool heroLike = data.Type == RecycleType::None || data.Type == RecycleType::Hero;
  if (heroLike) {
    item->SetVisible(true);
    item->SetEmpty(false);
    item->SetPortraitData(data.Hero.data.HeroId, data.Hero.data.Frame);
    if (auto* portrait = item->_portrait.Get()) {
      // Cells are reused for other candidates, so the marks left by the previous one are cleared
      // before a new one is set.
      portrait->SetOnMission("");
      portrait->SetDisabled(false);
      // One mark at most is shown, in this order: selected, shared, dead, busy. A hero that is
      // both dead and busy is drawn disabled, without the mission icon.
      if (selected) {
        portrait->SetAvatar(std::string(recycleIcon));
      } else if (data.Hero.isShared) {
        portrait->SetOnMission("hero_shared_icon");
      } else if (data.Hero.isDead) {
        portrait->SetDisabled(true);
      } else if (data.Hero.isBusy) {
        portrait->SetOnMission("mission_wip");
      }
    }
    // Greys out a None entry that has none of the three marks. When one of them applies, the mark
    // already tells why the hero can't be picked.
    item->SetDesaturated(data.Type == RecycleType::None && !data.Hero.isShared && !data.Hero.isDead &&
                         !data.Hero.isBusy);
  } else if (data.Type == RecycleType::Shard) {
    item->SetVisible(true);
    item->SetEmpty(false);
    item->SetShardData(kShardSprite, 0, 0);
    item->SetDesaturated(false);
  } else {
    // Any other type hides the item and drops the selection, so SetSelected below can't highlight
    // a hidden cell.
    item->SetVisible(false);
    selected = false;
  }
  item->SetSelected(selected);
  // The counter depends on the stock and not on the type, so a hero's cell shows it too. With
  // Amount 3 and Size 10 a Hero entry reads 3/10 with the 3 in red; a Shard entry has its amount
  // in green.
  const bool counted = data.Shards.Amount > 0;
  SetActive(_shardCounterRoot, counted);
  if (counted) {
    SetText(
        _shardCounterText,
        texts::Format("<color={0}>{1}</color>/{2}", data.Type == RecycleType::Shard ? "#00FF00" : "#FF0000",
                      std::to_string(data.Shards.Amount), std::to_string(data.Shards.Size)));
  }
}

void RecycleHeroItem::Describe(platform::Fields<RecycleHeroItem>& f) {
  f.Required("_item", &RecycleHeroItem::_item)
      .Optional("_shardCounterRoot", &RecycleHeroItem::_shardCounterRoot)
      .Optional("_shardCounterText", &RecycleHeroItem::_shardCounterText);
}

// --- confirmation

void RecycleConfirmationPopup::Awake() {
  WireClick(_okButton, true, this, &RecycleConfirmationPopup::Ok);
  WireClick(_backButton, true, this, &RecycleConfirmationPopup::Back);
}

// Undoes Awake with the same buttons, object and methods, so that the buttons keep no handler on a
// destroyed popup.
void RecycleConfirmationPopup::OnDestroy() {
  WireClick(_okButton, false, this, &RecycleConfirmationPopup::Ok);
  WireClick(_backButton, false, this, &RecycleConfirmationPopup::Back);
}

void RecycleConfirmationPopup::Show() { OwnerNode().SetActive(true); }
void RecycleConfirmationPopup::Hide() { OwnerNode().SetActive(false); }

// Fills the portraits by position: entry i goes to cell i, and cells past the end of the list are
// hidden. The gild total covers the whole list, including entries that have no cell to stand in.
void RecycleConfirmationPopup::SetPortraitData(const std::vector<HeroRecycleUIItemData>& datas) {
  std::int64_t gilds = 0;
  for (const auto& entry : datas) {
    // Shard entries add nothing here. Heroes with 2 and 3 gilds and one shard set give 5.
    if (entry.Type == RecycleType::Hero) gilds += entry.Hero.gilds;
  }
  for (std::size_t i = 0; i < _portraits.size(); ++i) {
    auto* cell = _portraits[i].Get();
    if (cell == nullptr) continue;
    const bool shown = i < datas.size();
    cell->SetVisible(shown);
    if (!shown) continue;
    const auto& entry = datas[i];
    cell->SetSelected(false);
    cell->SetEmpty(false);
    if (entry.Type == RecycleType::Shard) {
      // Here the size and the count of the sets are passed along, whereas the popup's slots pass
      // zeros for both.
      cell->SetShardData(kShardSprite, entry.Shards.Size, entry.Shards.Count());
    } else {
      cell->SetPortraitData(entry.Hero.data.HeroId, entry.Hero.data.Frame);
    }
  }
  // With no gilds to lose the whole line is hidden, and its text is left as it was.
  SetActive(_gildPointsRoot, gilds >= 1);
  if (gilds >= 1) {
    SetText(_gildPointsText,
            texts::Format(texts::Get(gildPointsKey, "You lose {0} gild points"), std::to_string(gilds)) +
                " " + texts::WithTags("@guild@"));
  }
}

void RecycleConfirmationPopup::Describe(platform::Fields<RecycleConfirmationPopup>& f) {
  f.Optional("_portraits", &RecycleConfirmationPopup::_portraits)
      .Optional("_gildPointsRoot", &RecycleConfirmationPopup::_gildPointsRoot)
      .Optional("_gildPointsText", &RecycleConfirmationPopup::_gildPointsText)
      .Optional("_okButton", &RecycleConfirmationPopup::_okButton)
      .Optional("_backButton", &RecycleConfirmationPopup::_backButton);
}

// --- closed altar

void RecycleDisabledPopup::Awake() { WireClick(_okButton, true, this, &RecycleDisabledPopup::Ok); }
void RecycleDisabledPopup::OnDestroy() { WireClick(_okButton, false, this, &RecycleDisabledPopup::Ok); }

// Fills both texts before the node is made active. With CurrentLevel 12 and AltarMapLevel 30 the
// fallback progress line reads "Your progress: 12/30".
void RecycleDisabledPopup::Show(const RecycleUIPopupArgs& args) {
  SetText(_infoText, texts::Format(texts::Get(ClosedInfoKey, "The altar opens at level {0}."),
                                   std::to_string(args.AltarMapLevel)));
  SetText(_progressText,
          texts::Format(texts::Get(ClosedProgressKey, "Your progress: {0}/{1}"),
                        std::to_string(args.CurrentLevel), std::to_string(args.AltarMapLevel)));
  OwnerNode().SetActive(true);
}

void RecycleDisabledPopup::Hide() { OwnerNode().SetActive(false); }

void RecycleDisabledPopup::Describe(platform::Fields<RecycleDisabledPopup>& f) {
  f.Optional("_infoText", &RecycleDisabledPopup::_infoText)
      .Optional("_progressText", &RecycleDisabledPopup::_progressText)
      .Optional("_okButton", &RecycleDisabledPopup::_okButton);
}

// --- the popup

void RecycleUIPopup::Init() {
  // OnShow calls Init on every showing, so this flag keeps the handlers from being added a second
  // time.
  if (_wired) return;
  _wired = true;
  WireClick(_closeButton, true, this, &RecycleUIPopup::OnClosePressed);
  WireClick(_infoButton, true, this, &RecycleUIPopup::OnInfoPressed);
  WireClick(_sendButton, true, this, &RecycleUIPopup::OnSend);
  WireClick(_modeToggle, true, this, &RecycleUIPopup::OnModeChanged);
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    if (auto* slot = _slots[i].Get()) {
      // Numbers each slot by its place in _slots, which OnSlotClick takes as the place in
      // _slotStates.
      slot->Index = static_cast<std::int32_t>(i);
      slot->OnClick.Please(true, this, &RecycleUIPopup::OnSlotClick);
    }
  }
  if (auto* confirmation = _confirmationPopup.Get()) {
    // Going back from the confirmation hides just that panel and keeps the choice, while the
    // closed altar's button below closes the whole popup.
    confirmation->OnCloseClick.Please(true, this, &RecycleUIPopup::OnConfirmBack);
    confirmation->OnOkClick.Please(true, this, &RecycleUIPopup::OnConfirmed);
    confirmation->Hide();
  }
  if (auto* disabled = _disabledPopup.Get()) {
    disabled->OnOkClick.Please(true, this, &RecycleUIPopup::OnClosePressed);
    disabled->Hide();
  }
}

void RecycleUIPopup::OnDestroy() {
  WireClick(_closeButton, false, this, &RecycleUIPopup::OnClosePressed);
  WireClick(_infoButton, false, this, &RecycleUIPopup::OnInfoPressed);
  WireClick(_sendButton, false, this, &RecycleUIPopup::OnSend);
  WireClick(_modeToggle, false, this, &RecycleUIPopup::OnModeChanged);
}

// Read from the preferences on each call, so the mode outlives the popup. A missing key counts as
// 0, which shows heroes and shards together.
bool RecycleUIPopup::ShardsOnly() const {
  return engine::PlayerPrefsWithCache::Shared().GetInt(ModeKey, 0) == 1;
}

void RecycleUIPopup::SetShardsOnly(bool value) {
  engine::PlayerPrefsWithCache::Shared().SetInt(ModeKey, value ? 1 : 0);
}

void RecycleUIPopup::OnShow(std::shared_ptr<RecycleUIPopupArgs> args) {
  Init();
  if (!args) return;
  // A closed altar returns before any candidates or callbacks are stored; just the notice is
  // shown.
  if (args->Closed) {
    ShowContent(false);
    if (auto* confirmation = _confirmationPopup.Get()) confirmation->Hide();
    if (auto* disabled = _disabledPopup.Get()) disabled->Show(*args);
    return;
  }
  ShowContent(true);
  if (auto* disabled = _disabledPopup.Get()) disabled->Hide();
  if (auto* confirmation = _confirmationPopup.Get()) confirmation->Hide();
  _acceptClicked = args->AcceptClicked;
  _infoClicked = args->InfoClicked;
  _originalDatas = args->HeroesData;
  // The slots are cleared first, since Refresh marks the selected cells and counts the reward from
  // them. Ids from an earlier showing would otherwise still count as chosen.
  EmptySlots();
  Refresh();
  // Comes after Refresh has filled the grid. Each mode has its own remembered position, which
  // starts at 1.
  if (auto* scroller = _scroller.Get()) scroller->SetNormalizedPosition({0, _positions[ShardsOnly()]});
}

void RecycleUIPopup::OnClose() {
  ShowContent(false);
  if (auto* disabled = _disabledPopup.Get()) disabled->Hide();
  if (auto* confirmation = _confirmationPopup.Get()) confirmation->Hide();
  // Dropping the callbacks releases whatever they captured, here the command that opened the
  // popup. OnSend and OnConfirmed do nothing while there is no accept callback.
  _acceptClicked = nullptr;
  _infoClicked = nullptr;
}

void RecycleUIPopup::Close() {
  // Saves the scroll position under the current mode before the base class closes the popup, so
  // that the next showing can return to it.
  if (auto* scroller = _scroller.Get()) _positions[ShardsOnly()] = scroller->NormalizedPosition().y;
  ui::PopupOf<RecycleUIPopupArgs>::Close();
}

void RecycleUIPopup::EmptySlots() {
  _slotStates.fill(0);
  for (auto& slot : _slots) {
    if (auto* cell = slot.Get()) {
      cell->SetSelected(false);
      cell->SetVisible(false);
    }
  }
}

// Rebuilds _datas from the untouched _originalDatas, so switching back to the full mode brings the
// heroes back. Pointers got from Find before this call are no longer valid after it.
void RecycleUIPopup::Refresh() {
  _datas.clear();
  const bool shardsOnly = ShardsOnly();
  for (const auto& entry : _originalDatas) {
    if (!shardsOnly || entry.Type == RecycleType::Shard) _datas.push_back(entry);
  }
  // The caption names the mode in force, not the one a click would switch to.
  platform::SetCaption(
      _modeToggle, shardsOnly
                       ? texts::WithTags(texts::Get("POPUP_RECYCLE_MODE_SHARDS", "@shard@ Shard sets only"))
                       : texts::Get("POPUP_RECYCLE_MODE_ALL", "All heroes and shards"));
  RedrawCells();
  if (platform::Label* none = _noCandidatesText.Get()) none->OwnerNode().SetActive(_datas.empty());
  if (_datas.empty())
    platform::SetText(_noCandidatesText,
                      shardsOnly
                          ? texts::Get("POPUP_RECYCLE_NONE_SHARDS", "No shard set is complete yet.")
                          : texts::Get("POPUP_RECYCLE_NONE", "No hero or shard set can be given up yet."));
  UpdateReward();
  UpdateSendButton();
}

void RecycleUIPopup::RedrawCells() {
  auto* grid = _grid.Get();
  // The pool of cells grows to the number of candidates and never shrinks; surplus cells are
  // hidden below. The click handler is attached once, when the cell is made.
  while (grid && _cellPrefab && _cells.size() < _datas.size()) {
    auto* cell = _cellPrefab.Instantiate(grid).GetComponent<RecycleHeroItem>();
    // Without this exit a template lacking the component would keep the loop running for ever, as
    // _cells would not grow.
    if (cell == nullptr) break;
    if (auto* item = cell->Item()) item->OnClick.Please(true, this, &RecycleUIPopup::OnCellClicked);
    _cells.emplace_back(cell);
  }
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    auto* cell = _cells[i].Get();
    if (cell == nullptr) continue;
    const bool shown = i < _datas.size();
    cell->OwnerNode().SetActive(shown);
    if (!shown) continue;
    // Renumbered on each redraw, because OnCellClicked looks the index up in the current _datas.
    if (auto* item = cell->Item()) item->Index = static_cast<std::int32_t>(i);
    cell->SetData(_datas[i], IsSelected(_datas[i].Index()));
  }
}

RecycleHeroItem* RecycleUIPopup::Cell(std::size_t index) const {
  return index < _cells.size() ? _cells[index].Get() : nullptr;
}

void RecycleUIPopup::OnCellClicked(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _datas.size()) return;
  OnIdleHeroClick(_datas[static_cast<std::size_t>(index)].Index());
}

bool RecycleUIPopup::IsSelected(std::int32_t heroId) const {
  // The lower bound matters: free slots hold 0, so an id of 0 would otherwise be found in one of
  // them.
  return heroId >= 1 && std::ranges::find(_slotStates, heroId) != _slotStates.end();
}

const HeroRecycleUIItemData* RecycleUIPopup::Find(std::int32_t heroId) const {
  auto found = std::ranges::find_if(_datas, [heroId](const auto& entry) { return entry.Index() == heroId; });
  return found == _datas.end() ? nullptr : &*found;
}

// Toggles a candidate: a chosen one leaves its slot, another takes the first free slot, and with
// four taken the click is ignored. From slots {5, 0, 9, 0} a click on 9 gives {5, 0, 0, 0}, and a
// following click on 7 gives {5, 7, 0, 0}.
void RecycleUIPopup::OnIdleHeroClick(std::int32_t heroId) {
  if (auto held = std::ranges::find(_slotStates, heroId); heroId >= 1 && held != _slotStates.end()) {
    OnSlotClick(static_cast<std::int32_t>(held - _slotStates.begin()));
    return;
  }
  auto empty = std::ranges::find_if(_slotStates, [](std::int32_t state) { return state < 1; });
  if (empty == _slotStates.end()) return;
  const auto* entry = Find(heroId);
  // An id that the current mode filters out, or a None entry, can't take a slot.
  if (entry == nullptr || entry->Type == RecycleType::None) return;
  SelectSlot(static_cast<std::size_t>(empty - _slotStates.begin()), entry);
  UpdateSendButton();
  UpdateReward();
  RedrawCells();
}

// Frees the slot and redraws, so the candidate's cell loses its mark. The other slots keep their
// places, and freeing an empty slot changes nothing.
void RecycleUIPopup::OnSlotClick(std::int32_t slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= SlotCount) return;
  SelectSlot(static_cast<std::size_t>(slot), nullptr);
  UpdateSendButton();
  UpdateReward();
  RedrawCells();
}

void RecycleUIPopup::SelectSlot(std::size_t slot, const HeroRecycleUIItemData* entry) {
  // The state is written before the widget is looked up, so the choice holds even when the layout
  // has no cell for this slot. A null entry frees the slot.
  _slotStates[slot] = entry ? entry->Index() : 0;
  auto* cell = slot < _slots.size() ? _slots[slot].Get() : nullptr;
  if (cell == nullptr) return;
  cell->SetSelected(_slotStates[slot] >= 1);
  bool shown = false;
  if (entry && entry->Type == RecycleType::Hero) {
    cell->SetEmpty(false);
    cell->SetPortraitData(entry->Hero.data.HeroId, entry->Hero.data.Frame);
    shown = true;
  } else if (entry && entry->Type == RecycleType::Shard) {
    cell->SetEmpty(false);
    cell->SetShardData(kShardSprite, 0, 0);
    shown = true;
  }
  cell->SetVisible(shown);
}

// Adds up the packs of the chosen entries found in _datas. Slots {7, 0, 12, 0} worth 2 and 3 packs
// give 5. The sum is kept in 64 bits and capped at INT32_MAX, so it can't wrap.
std::int32_t RecycleUIPopup::RewardCount() const {
  std::int64_t total = 0;
  for (std::int32_t state : _slotStates) {
    if (state < 1) continue;
    if (const auto* entry = Find(state)) total += entry->PacksCount;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

void RecycleUIPopup::UpdateReward() { SetText(_packsCount, std::to_string(RewardCount())); }

void RecycleUIPopup::UpdateSendButton() {
  const bool any = std::ranges::any_of(_slotStates, [](std::int32_t state) { return state >= 1; });
  if (auto* button = _sendButton.Get()) button->SetInteractable(any);
}

void RecycleUIPopup::OnModeChanged() {
  // Must run before the mode is flipped, as the position belongs to the mode being left.
  if (auto* scroller = _scroller.Get()) _positions[ShardsOnly()] = scroller->NormalizedPosition().y;
  SetShardsOnly(!ShardsOnly());
  // Heroes chosen in the full mode are missing from the shard list, so the choice is dropped
  // rather than kept with ids that Find can't resolve.
  EmptySlots();
  Refresh();
  if (auto* scroller = _scroller.Get()) scroller->SetNormalizedPosition({0, _positions[ShardsOnly()]});
}

void RecycleUIPopup::OnInfoPressed() {
  if (_infoClicked) _infoClicked();
}

// Copies the chosen entries in the order of the candidates, not of the slots: slots {9, 5, 0, 0}
// over candidates 5, 7, 9 give 5, then 9. Being copies, they don't depend on _datas afterwards.
std::vector<HeroRecycleUIItemData> ChosenOf(
    const std::vector<HeroRecycleUIItemData>& datas,
    const std::array<std::int32_t, RecycleUIPopup::SlotCount>& slots) {
  std::vector<HeroRecycleUIItemData> chosen;
  for (const auto& entry : datas) {
    if (entry.Index() >= 1 && std::ranges::find(slots, entry.Index()) != slots.end()) chosen.push_back(entry);
  }
  return chosen;
}

// Sends nothing yet: it fills and opens the confirmation, and OnConfirmed does the rest.
void RecycleUIPopup::OnSend() {
  if (!_acceptClicked) return;
  auto chosen = ChosenOf(_datas, _slotStates);
  if (chosen.empty()) return;
  if (auto* confirmation = _confirmationPopup.Get()) {
    confirmation->SetPortraitData(chosen);
    confirmation->Show();
  }
}

void RecycleUIPopup::OnConfirmBack() {
  if (auto* confirmation = _confirmationPopup.Get()) confirmation->Hide();
}

void RecycleUIPopup::OnConfirmed() {
  if (!_acceptClicked) return;
  // The choice is gathered again from the slots instead of being kept from OnSend, so the slots
  // remain its one source.
  auto chosen = ChosenOf(_datas, _slotStates);
  if (chosen.empty()) return;
  // The opener closes and reopens the popup once the server has answered.
  auto accept = _acceptClicked;
  // Calls the local copy, because closing the popup resets _acceptClicked in OnClose, which would
  // destroy the function while it is still running.
  accept(chosen);
}

void RecycleUIPopup::Describe(platform::Fields<RecycleUIPopup>& f) {
  f.Optional("_packsCount", &RecycleUIPopup::_packsCount)
      .Optional("_slots", &RecycleUIPopup::_slots)
      .Optional("_grid", &RecycleUIPopup::_grid)
      .Optional("_scroller", &RecycleUIPopup::_scroller)
      .Optional("_noCandidatesText", &RecycleUIPopup::_noCandidatesText)
      .Required("_cellPrefab", &RecycleUIPopup::_cellPrefab)
      .Optional("_sendButton", &RecycleUIPopup::_sendButton)
      .Optional("_closeButton", &RecycleUIPopup::_closeButton)
      .Optional("_infoButton", &RecycleUIPopup::_infoButton)
      .Optional("_modeToggle", &RecycleUIPopup::_modeToggle)
      .Optional("_disabledPopup", &RecycleUIPopup::_disabledPopup)
      .Optional("_confirmationPopup", &RecycleUIPopup::_confirmationPopup);
}

}  // namespace orvik::features::heroes
