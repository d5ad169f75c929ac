/*
 * Shows one mission in one of three layouts, chosen by its state: picking heroes, heroes away with
 * a countdown, or heroes back with a reward to claim. OnShow resets the callbacks, fills the
 * layout and starts the per-frame countdown; clicks then change the picked heroes or call back to
 * whoever opened the popup. The array of picked ids is the source of truth, with 0 for an empty
 * slot, and the slot widgets mirror it. Picks stay packed to the left, and sending needs all four.
 * Widgets and picker items are kept and reused when the popup is shown again.
 */
#include "features/world_map/missions/mission_popup.h"

#include <algorithm>
#include <stdexcept>

#include "config/heroes/hero_entries.h"
#include "config/missions/mission_entry.h"
#include "core/loot/loot_popup_extensions.h"
#include "features/heroes/hero_slot_items.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/height_to_content.h"

namespace orvik::features::world_map {

using config::MissionCompletionState;
using heroes::MissionHeroItem;
using platform::SetActive;
using platform::SetText;

namespace {

// The room the picker's panel leaves at the screen's top and foot.
constexpr float PickerScreenMargin = 20.0F;

const std::string& Text(std::string_view key) { return localization::Localization::Shared().Get(key); }

void ShowPortrait(MissionHeroItem& item, std::int32_t heroId, const model::HeroFrameData& frame) {
  item.SetPortraitData(heroId, frame);
  // Index holds the hero's id, not a position. Emptied items get 0, which the click handlers
  // ignore.
  item.Index = heroId;
}

}  // namespace

// OnShow calls this too, so the popup is wired however it is first opened; the flag turns later
// calls into no-ops and keeps handlers from being attached twice.
void MissionUIPopup::Init() {
  if (_wired) return;
  _wired = true;
  platform::WireClick(_sendButton, true, this, &MissionUIPopup::OnSend);
  platform::WireClick(_claimButton, true, this, &MissionUIPopup::OnClaim);
  platform::WireClick(_backButton, true, this, &MissionUIPopup::OnBack);
  platform::WireClick(_backButton2, true, this, &MissionUIPopup::OnBack);
  for (std::size_t i = 0; i < SlotsCount; ++i) {
    if (MissionHeroItem* slot = Slot(i)) slot->OnClick.Please(true, this, &MissionUIPopup::OnSlotClick);
  }
  // The template item is the first of the picker's items; more are cloned from it.
  if (auto* grid = _grid.Get(); grid && _idleItems.empty()) {
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
      if (auto* item = grid->Child(i).GetComponent<MissionHeroItem>()) {
        item->OnClick.Please(true, this, &MissionUIPopup::OnIdleHeroClick);
        _idleItems.push_back(item);
      }
    }
  }
}

// Returns null for an index above 3 and for a slot that the template leaves unset, so callers
// check the result.
MissionHeroItem* MissionUIPopup::Slot(std::size_t index) const {
  switch (index) {
    case 0:
      return _slot0.Get();
    case 1:
      return _slot1.Get();
    case 2:
      return _slot2.Get();
    case 3:
      return _slot3.Get();
    default:
      return nullptr;
  }
}

std::string RewardSprite(const model::IMissionData& mission) {
  const auto& entry = mission.ConfigEntry();
  // Both a missing entry and an empty icon name lead to the green shard.
  if (!entry || entry->RewardIcon.empty())
    return core::loot_popup::MakeTextSprite(config::LootType::GreenShard);
  return "<sprite=\"" + entry->RewardIcon + "\" index=0>";
}

void MissionUIPopup::OnShow(std::shared_ptr<MissionUIPopupArgs> args) {
  Init();
  // Checked before the old mission is replaced, so a bad call leaves the displayed one in place.
  if (!args || !args->Info) throw std::invalid_argument("The mission popup needs a mission");
  _info = args->Info;
  const MissionCompletionState state = _info->State();
  SetActive(_idleRoot, state == MissionCompletionState::Idle);
  SetActive(_inProgressRoot, state == MissionCompletionState::InProgress);
  SetActive(_finishedRoot, state == MissionCompletionState::Finished);
  if (platform::Node* panel = _panel.Get()) {
    // For the picker this is only a starting height; FollowLayout then fits it to the heroes.
    platform::RectTransform::Of(*panel).SetSizeWithCurrentAnchors(
        platform::RectAxis::Vertical, state == MissionCompletionState::Idle ? _idleHeight : _shortHeight);
  }
  SetText(_title, Text(_info->NameID()));
  SetText(_description, Text(_info->DescriptionID()));
  const std::string duration = gui::timer_extensions::FormatTimer(_info->TotalTime(), true, true);
  SetText(_time, Text("POPUP_MISSION_TIME") + " " + ui::UIHelper::AddColor(duration, _valueColor));
  SetText(_reward,
          Text("POPUP_MISSION_REWARD") + " " +
              ui::UIHelper::AddColor(generic::BigNumber::Grouped(static_cast<double>(_info->RewardValue())),
                                     _valueColor) +
              RewardSprite(*_info));
  // Cleared before the state's own callbacks are set, so that nothing from the mission shown
  // earlier can fire. After a finished mine is shown, for instance, only the claim callback is
  // filled, and OnSend returns at once.
  _onSelected = {};
  _onClaimReward = {};
  _onTimerExpired = {};
  _timerFunc = {};
  switch (state) {
    case MissionCompletionState::Finished:
      _onClaimReward = args->OnClaimReward;
      FillSlots(*args);
      SetText(_finishedReward, generic::BigNumber::ShortenToString(_info->RewardValue()));
      SetText(_finishedRewardIcon, RewardSprite(*_info));
      break;
    case MissionCompletionState::InProgress:
      _timerFunc = args->TimerFunc;
      _onTimerExpired = args->OnTimerExpired;
      FillSlots(*args);
      // Writes the time left at once, so the label does not show old text until the first Update.
      Countdown();
      break;
    case MissionCompletionState::Idle:
      _onSelected = args->OnSelected;
      SetIdle(*args);
      break;
    default:
      throw std::invalid_argument("The mission popup shows no mission in that state");
  }
  _countdownEnabled = true;
  ShowContent(true);
}

void MissionUIPopup::OnClose() { _countdownEnabled = false; }

// Shows the heroes on the mission and leaves the picked ids alone. Places without a hero become
// empty, and heroes beyond the fourth are not shown.
void MissionUIPopup::FillSlots(const MissionUIPopupArgs& args) {
  for (std::size_t i = 0; i < SlotsCount; ++i) {
    MissionHeroItem* slot = Slot(i);
    if (!slot) continue;
    slot->SetDesaturated(false);
    slot->SetSelected(false);
    slot->SetVisible(true);
    if (i < args.HeroesData.size() && args.HeroesData[i].first) {
      slot->SetEmpty(false);
      ShowPortrait(*slot, args.HeroesData[i].first->ID, args.HeroesData[i].second);
    } else {
      slot->SetEmpty(true);
      slot->Index = 0;
    }
  }
}

// Starts with no picks and hands the candidates to the pooled items in the order given. The pool
// only grows: with 6 items and 10 candidates, 4 are cloned; with 3 candidates afterwards, the
// other 7 are hidden, not destroyed.
void MissionUIPopup::SetIdle(const MissionUIPopupArgs& args) {
  _slots.fill(0);
  for (std::size_t i = 0; i < SlotsCount; ++i) {
    if (MissionHeroItem* slot = Slot(i)) {
      slot->SetEmpty(true);
      slot->SetSelected(false);
      slot->Index = 0;
    }
  }
  // The pool's size before growth is kept for the scroll decision at the end.
  const std::size_t before = _idleItems.size();
  auto* grid = _grid.Get();
  while (grid && _heroItem && _idleItems.size() < args.HeroesData.size()) {
    auto* item = _heroItem.Instantiate(grid).GetComponent<MissionHeroItem>();
    // Without this exit, a template that lacks the component would keep the loop running, as the
    // pool would never grow.
    if (!item) break;
    item->OnClick.Please(true, this, &MissionUIPopup::OnIdleHeroClick);
    _idleItems.push_back(item);
  }
  // Items are handed out again for each showing, so old entries would point to items that now show
  // another hero.
  _itemsByHero.clear();
  _heroesById.clear();
  for (std::size_t i = 0; i < _idleItems.size(); ++i) {
    MissionHeroItem* item = _idleItems[i];
    if (i < args.HeroesData.size() && args.HeroesData[i].first) {
      const std::int32_t id = args.HeroesData[i].first->ID;
      item->SetDesaturated(false);
      item->SetVisible(true);
      item->SetEmpty(false);
      item->SetSelected(false);
      ShowPortrait(*item, id, args.HeroesData[i].second);
      _itemsByHero[id] = item;
      _heroesById[id] = args.HeroesData[i];
    } else {
      item->Index = 0;
      item->SetVisible(false);
    }
  }
  const auto difference =
      static_cast<std::ptrdiff_t>(before) - static_cast<std::ptrdiff_t>(args.HeroesData.size());
  // The scroll position is kept for small changes and reset to 1 for larger ones. A pool of 12 and
  // 9 candidates differ by 3 and keep it; 12 and 6 differ by 6 and reset it.
  if ((difference > 4 || difference < -4) && _scroll) _scroll->SetVerticalNormalizedPosition(1);
  UpdateSendButton();
}

// The id is stored even when the slot widget or the hero's data is missing, so the pick counts for
// sending regardless of what can be drawn.
void MissionUIPopup::PutInSlot(std::size_t index, std::int32_t heroId) {
  _slots[index] = heroId;
  MissionHeroItem* slot = Slot(index);
  auto hero = _heroesById.find(heroId);
  if (!slot || hero == _heroesById.end()) return;
  slot->SetEmpty(false);
  slot->SetSelected(true);
  slot->SetVisible(true);
  ShowPortrait(*slot, heroId, hero->second.second);
}

void MissionUIPopup::ClearSlot(std::size_t index) {
  _slots[index] = 0;
  if (MissionHeroItem* slot = Slot(index)) {
    slot->SetSelected(false);
    slot->SetEmpty(true);
    slot->Index = 0;
  }
}

void MissionUIPopup::OnIdleHeroClick(std::int32_t heroId) {
  // An id of 0 has to stop here: the search below would match it with an empty slot and treat it
  // as a picked hero.
  if (heroId < 1) return;
  if (std::find(_slots.begin(), _slots.end(), heroId) != _slots.end()) {
    // A second click on a picked hero takes the hero back out.
    OnSlotClick(heroId);
    return;
  }
  auto empty = std::find(_slots.begin(), _slots.end(), 0);
  // With all four slots taken, a further hero is ignored and replaces no one.
  if (empty == _slots.end()) return;
  // The first 0 found is the leftmost gap, which keeps the picks packed in the order of the
  // clicks.
  PutInSlot(static_cast<std::size_t>(empty - _slots.begin()), heroId);
  if (auto item = _itemsByHero.find(heroId); item != _itemsByHero.end()) {
    item->second->SetSelected(true);
    item->second->SetDesaturated(true);
  }
  UpdateSendButton();
}

void MissionUIPopup::OnSlotClick(std::int32_t heroId) {
  // The slots are wired in all states, but only the picker may change them; when heroes are away
  // or back, a click does nothing.
  if (!_info || _info->State() != MissionCompletionState::Idle || heroId <= 0) return;
  auto found = std::find(_slots.begin(), _slots.end(), heroId);
  if (found == _slots.end()) return;
  ClearSlot(static_cast<std::size_t>(found - _slots.begin()));
  if (auto item = _itemsByHero.find(heroId); item != _itemsByHero.end()) {
    item->second->SetSelected(false);
    item->second->SetDesaturated(false);
  }
  // The heroes after the gap move one slot to the left, keeping their order.
  for (std::size_t i = 1; i < SlotsCount; ++i) {
    // With picks 5, 3, 7, 9 and a click on 3, the slots become 5, 0, 7, 9; then 7 moves to the
    // second slot and 9 to the third, giving 5, 7, 9, 0. One pass is enough because a removal
    // opens one gap and each move passes it to the right.
    if (_slots[i] == 0 || _slots[i - 1] != 0) continue;
    // The id is read before ClearSlot sets that slot to 0.
    const std::int32_t moved = _slots[i];
    ClearSlot(i);
    PutInSlot(i - 1, moved);
  }
  UpdateSendButton();
}

bool MissionUIPopup::SendInteractable() const {
  return std::none_of(_slots.begin(), _slots.end(), [](std::int32_t id) { return id == 0; });
}

void MissionUIPopup::UpdateSendButton() {
  if (auto* send = _sendButton.Get()) send->SetInteractable(SendInteractable());
}

void MissionUIPopup::OnSend() {
  // The conditions are checked again here, so a click cannot send an incomplete group even if the
  // button's state is out of date.
  if (!_onSelected || !_info || !SendInteractable()) return;
  // The popup closes only when the callback returns true; on false it stays open with the picks
  // unchanged.
  if (_onSelected(_info->ID(), std::vector<std::int32_t>(_slots.begin(), _slots.end()))) Close();
}

void MissionUIPopup::OnClaim() {
  if (!_onClaimReward || !_info) return;
  if (_onClaimReward(_info->ID())) Close();
}

// Runs from OnShow and then from Update. The remaining seconds are asked for anew each time
// instead of being counted down here, so slow or skipped frames cause no drift.
void MissionUIPopup::Countdown() {
  if (!_info || _info->State() != MissionCompletionState::InProgress || !_timerFunc) return;
  const double seconds = _timerFunc(_info->ID());
  // Both 0 and the -1 for a missing finish time fall through to the expiry below.
  if (seconds > 0) {
    SetText(_countdown, gui::timer_extensions::FormatTimer(seconds, true, false));
    return;
  }
  // The callback and the id are copied before closing, and the callback runs last. If it opens
  // this popup again, OnShow replaces both members, and the copies keep the running call valid.
  auto expired = _onTimerExpired;
  auto id = _info->ID();
  Close();
  if (expired) expired(id);
}

void MissionUIPopup::Update(const platform::FrameTime&) {
  if (!_countdownEnabled) return;
  auto* content = _content.Get();
  // While the content is hidden the countdown rests, so a mission that runs out in that time is
  // reported once the content is active again.
  if (content && !content->ActiveInHierarchy()) return;
  Countdown();
}

void MissionUIPopup::FollowLayout() {
  // The picker's panel ends under its heroes, where a few of them stood over an empty lower half.
  platform::Node* panel = _panel.Get();
  platform::Node* grid = _grid.Get();
  platform::Node* idle = _idleRoot.Get();
  // Fits only while the picker is active; for heroes away or back, the short height set in OnShow
  // stays.
  if (panel == nullptr || grid == nullptr || grid->Parent() == nullptr || idle == nullptr ||
      !idle->ActiveInHierarchy())
    return;
  // The minimum height keeps room for one line of heroes, and the margin keeps the panel off the
  // screen's edges.
  ui::HeightToContent::Fit(*panel, *grid->Parent(), *grid, _idleMinHeight, PickerScreenMargin);
}

// Links template field names to members. All are optional, which is why the methods check their
// references before use. The hero item's name has no leading underscore, unlike the others.
void MissionUIPopup::Describe(platform::Fields<MissionUIPopup>& f) {
  using P = MissionUIPopup;
  f.Optional("_title", &P::_title)
      .Optional("_description", &P::_description)
      .Optional("_time", &P::_time)
      .Optional("_reward", &P::_reward)
      .Optional("_countdown", &P::_countdown)
      .Optional("_finishedReward", &P::_finishedReward)
      .Optional("_finishedRewardIcon", &P::_finishedRewardIcon)
      .Optional("_panel", &P::_panel)
      .Optional("_idleRoot", &P::_idleRoot)
      .Optional("_inProgressRoot", &P::_inProgressRoot)
      .Optional("_finishedRoot", &P::_finishedRoot)
      .Optional("_grid", &P::_grid)
      .Optional("_scroll", &P::_scroll)
      .Optional("_slot0", &P::_slot0)
      .Optional("_slot1", &P::_slot1)
      .Optional("_slot2", &P::_slot2)
      .Optional("_slot3", &P::_slot3)
      .Optional("heroItem", &P::_heroItem)
      .Optional("_sendButton", &P::_sendButton)
      .Optional("_backButton", &P::_backButton)
      .Optional("_backButton2", &P::_backButton2)
      .Optional("_claimButton", &P::_claimButton)
      .Optional("_valueColor", &P::_valueColor)
      .Optional("_idleHeight", &P::_idleHeight)
      .Optional("_shortHeight", &P::_shortHeight)
      .Optional("_idleMinHeight", &P::_idleMinHeight);
}

}  // namespace orvik::features::world_map
