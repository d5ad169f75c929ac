#include "features/world_map/missions/missions_list_popup.h"

#include <algorithm>

#include "config/heroes/hero_entries.h"
#include "config/missions/mission_entry.h"
#include "features/heroes/hero_slot_items.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::world_map {

using config::MissionCompletionState;
using platform::SetActive;
using platform::SetText;

namespace {

constexpr double kTimersPeriod = 0.5;

const std::string& Text(std::string_view key) { return localization::Localization::Shared().Get(key); }

}  // namespace

MissionType MissionArgs::Type() const {
  if (!MissionInfo) return MissionType::Undefined;
  return MissionInfo->ID().IsRealmMission() ? MissionType::ClanMine : MissionType::Mine;
}

// --- a mine's row

void MineListItem::Awake() {
  platform::WireClick(_sendButton, true, this, &MineListItem::Clicked);
  platform::WireClick(_claimButton, true, this, &MineListItem::Clicked);
}

void MineListItem::Clicked() {
  if (_mission && _onButton) _onButton(_mission->ID());
}

void MineListItem::SetData(const MissionArgs& args, std::function<void(const model::MissionId&)> onButton,
                           std::function<void(const std::string&)>) {
  _mission = args.MissionInfo;
  _onButton = std::move(onButton);
  if (!_mission) return;
  SetText(_name, Text(_mission->NameID()));
  SetText(_level,
          _mission->ConfigEntry() ? std::to_string(_mission->ConfigEntry()->UnlockLevel) : std::string());
  SetText(_reward, generic::BigNumber::ShortenToString(_mission->RewardValue()));
  SetText(_totalTime, gui::timer_extensions::FormatTimer(_mission->TotalTime(), true, true));
  heroes::MissionHeroItem* slots[] = {_slot0.Get(), _slot1.Get(), _slot2.Get(), _slot3.Get()};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!slots[i]) continue;
    slots[i]->SetSelected(false);
    slots[i]->SetDesaturated(false);
    const bool shown = i < args.HeroesData.size() && args.HeroesData[i].first;
    slots[i]->SetEmpty(!shown);
    if (shown) {
      slots[i]->SetPortraitData(args.HeroesData[i].first->ID, args.HeroesData[i].second);
      slots[i]->Index = args.HeroesData[i].first->ID;
    } else {
      slots[i]->Index = 0;
    }
  }
  const MissionCompletionState state = _mission->State();
  SetActive(_idleRoot, state == MissionCompletionState::Idle);
  SetActive(_inProgressRoot, state == MissionCompletionState::InProgress);
  SetActive(_finishedRoot, state == MissionCompletionState::Finished);
}

void MineListItem::UpdateTimer(const generic::DateTime& now) {
  if (!_mission || _mission->State() != MissionCompletionState::InProgress) return;
  const auto& finish = _mission->ExpiredAt();
  if (!finish) {
    SetTimer(-1);
    return;
  }
  const double left = (*finish - now).TotalSeconds();
  SetTimer(left > 0 ? left : 0);
}

void MineListItem::SetTimer(double seconds) {
  SetText(_timer, gui::timer_extensions::FormatTimer(seconds, true, false));
}

void MineListItem::Describe(platform::Fields<MineListItem>& f) {
  using R = MineListItem;
  f.Optional("_name", &R::_name)
      .Optional("_level", &R::_level)
      .Optional("_totalTime", &R::_totalTime)
      .Optional("_reward", &R::_reward)
      .Optional("_timer", &R::_timer)
      .Optional("_slot0", &R::_slot0)
      .Optional("_slot1", &R::_slot1)
      .Optional("_slot2", &R::_slot2)
      .Optional("_slot3", &R::_slot3)
      .Optional("_idleRoot", &R::_idleRoot)
      .Optional("_inProgressRoot", &R::_inProgressRoot)
      .Optional("_finishedRoot", &R::_finishedRoot)
      .Optional("_sendButton", &R::_sendButton)
      .Optional("_claimButton", &R::_claimButton);
}

// --- the clan's mines before they have come

void ClanMineEmptyListItem::SetData(const MissionArgs& args, std::function<void(const model::MissionId&)>,
                                    std::function<void(const std::string&)>) {
  SetActive(_spinner, args.Spinner);
}

void ClanMineEmptyListItem::Describe(platform::Fields<ClanMineEmptyListItem>& f) {
  f.Optional("_spinner", &ClanMineEmptyListItem::_spinner);
}

// --- the list

void MissionListUIPopup::Init() {
  if (_wired) return;
  _wired = true;
  platform::WireClick(_backButton, true, this, &MissionListUIPopup::OnBack);
  platform::WireClick(_sendButton, true, this, &MissionListUIPopup::OnSend);
  platform::WireClick(_lootButton, true, this, &MissionListUIPopup::OnLoot);
  if (auto* list = _list.Get()) list->SetSource(this);
}

void MissionListUIPopup::OnShow(std::shared_ptr<MissionsListUIPopupArgs> args) {
  Init();
  if (!args) return;
  _clock = args->CurrentTime;
  _onButton = args->OnActionButtonClicked;
  _onClan = args->OnClanButtonClicked;
  _onSend = args->OnAutoSendMines;
  _onLoot = args->OnAutoLootMines;
  auto button = [](const generic::Ref<platform::Button>& ref, const std::optional<bool>& state) {
    if (auto* button = ref.Get()) {
      button->OwnerNode().SetActive(state.has_value());
      button->SetInteractable(state.value_or(false));
    }
  };
  button(_sendButton, args->CanAutoSendMines);
  button(_lootButton, args->CanAutoLootMines);

  _rows.clear();
  const bool anyClanMine =
      std::any_of(args->MissionsArgs.begin(), args->MissionsArgs.end(),
                  [](const auto& row) { return row.MissionInfo && row.MissionInfo->ID().IsRealmMission(); });
  _withEmptyRow = args->RealmHasClanMine && !anyClanMine;
  if (_withEmptyRow) {
    MissionArgs empty;
    empty.Spinner = !args->ClanMinesRequested;
    _rows.push_back(std::move(empty));
  }
  std::vector<MissionArgs> rows = args->MissionsArgs;
  auto unlock = [](const MissionArgs& row) {
    return row.MissionInfo && row.MissionInfo->ConfigEntry() ? row.MissionInfo->ConfigEntry()->UnlockLevel
                                                             : 0;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&unlock](const MissionArgs& a, const MissionArgs& b) { return unlock(a) > unlock(b); });
  _rows.insert(_rows.end(), rows.begin(), rows.end());
  if (auto* list = _list.Get()) list->ReloadData(list->ActiveCellCount() > 0);
  _timersRunning = true;
  _sinceTimers = 0;
  UpdateTimers(_clock ? _clock() : generic::DateTime::MaxValue());
  ShowContent(true);
}

void MissionListUIPopup::OnClose() {
  _timersRunning = false;
  _visible.clear();
}

void MissionListUIPopup::Update(const platform::FrameTime& time) {
  if (!_timersRunning) return;
  _sinceTimers += time.unscaledDelta;
  if (_sinceTimers < kTimersPeriod) return;
  _sinceTimers = 0;
  UpdateTimers(_clock ? _clock() : generic::DateTime::MaxValue());
}

void MissionListUIPopup::UpdateTimers(const generic::DateTime& now) {
  for (MissionListBaseItem* item : _visible) item->UpdateTimer(now);
}

int MissionListUIPopup::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_rows.size()); }

float MissionListUIPopup::CellSize(platform::RecyclingList&, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _rows.size()) return _itemHeight;
  return _rows[static_cast<std::size_t>(index)].Type() == MissionType::ClanMine ? _bigItemHeight
                                                                                : _itemHeight;
}

platform::RecyclingCell& MissionListUIPopup::CellAt(platform::RecyclingList& list, int index) {
  const MissionArgs& row = _rows.at(static_cast<std::size_t>(index));
  const platform::TemplateRef* cellTemplate = &_mineItem;
  if (row.Type() == MissionType::Undefined) cellTemplate = &_emptyItem;
  // Until the realm's own row is in the game a clan mine shows as a mine's row.
  if (row.Type() == MissionType::ClanMine && _clanMineItem) cellTemplate = &_clanMineItem;
  platform::RecyclingCell& cell = list.TakeCell(*cellTemplate);
  if (auto* item = dynamic_cast<MissionListBaseItem*>(&cell)) {
    item->SetData(row, _onButton, _onClan);
    item->UpdateTimer(_clock ? _clock() : generic::DateTime::MaxValue());
    _visible.insert(item);
  }
  return cell;
}

void MissionListUIPopup::CellHidden(platform::RecyclingList&, platform::RecyclingCell& cell) {
  if (auto* item = dynamic_cast<MissionListBaseItem*>(&cell)) _visible.erase(item);
}

void MissionListUIPopup::OnSend() {
  if (_onSend) _onSend();
}

void MissionListUIPopup::OnLoot() {
  if (_onLoot) _onLoot();
}

void MissionListUIPopup::Describe(platform::Fields<MissionListUIPopup>& f) {
  using P = MissionListUIPopup;
  f.Optional("_list", &P::_list)
      .Optional("mineItem", &P::_mineItem)
      .Optional("clanMineItem", &P::_clanMineItem)
      .Optional("emptyItem", &P::_emptyItem)
      .Optional("_backButton", &P::_backButton)
      .Optional("_sendButton", &P::_sendButton)
      .Optional("_lootButton", &P::_lootButton)
      .Optional("_itemHeight", &P::_itemHeight)
      .Optional("_bigItemHeight", &P::_bigItemHeight);
}

}  // namespace orvik::features::world_map
