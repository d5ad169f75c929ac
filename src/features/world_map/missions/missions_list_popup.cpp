/*
 * Turns the popup's arguments into sorted rows and shows them through a recycling list that asks
 * for cells as it needs them. OnShow stores the callbacks and the clock, builds the rows, reloads
 * the list and starts a routine for the countdowns. CellAt fills a cell and adds it to the visible
 * set, the routine walks that set, and CellHidden takes the cell out again. Taps travel the other
 * way: a row hands its mission or clan id to the stored callback, and what follows is decided by
 * whoever opened the popup. Because cells are reused, a row's SetData must overwrite whatever the
 * previous row left behind.
 */
#include "features/world_map/missions/missions_list_popup.h"

#include <algorithm>

#include "config/heroes/hero_entries.h"
#include "config/missions/mission_entry.h"
#include "features/heroes/hero_slot_items.h"
#include "features/world_map/missions/mission_popup.h"
#include "generic/enums/enums.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/routine.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "generic/time/calendar.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/realm/realm_entity_extensions.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::world_map {

using config::MissionCompletionState;
using platform::SetActive;
using platform::SetText;

namespace {

// Seconds between two passes over the countdowns, so a shown time trails the clock by about half a
// second at most.
constexpr double kTimersPeriod = 0.5;

const std::string& Text(std::string_view key) { return localization::Localization::Shared().Get(key); }

}  // namespace

MissionType MissionArgs::Type() const {
  // The empty clan row is recognised by its missing mission, and CellAt relies on this Undefined
  // to choose the template for it.
  if (!MissionInfo) return MissionType::Undefined;
  return MissionInfo->ID().IsRealmMission() ? MissionType::ClanMine : MissionType::Mine;
}

// --- a mine's row

void MineListItem::Awake() {
  // Both buttons share one handler, which passes on the id alone. Whether the tap means sending or
  // claiming is for the callback to tell from the mission's state.
  platform::WireClick(_sendButton, true, this, &MineListItem::Clicked);
  platform::WireClick(_claimButton, true, this, &MineListItem::Clicked);
}

void MineListItem::Clicked() {
  if (_mission && _onButton) _onButton(_mission->ID());
}

// The clan callback is left unnamed because a mine's row has no clan to open.
void MineListItem::SetData(const MissionArgs& args, std::function<void(const model::MissionId&)> onButton,
                           std::function<void(const std::string&)>) {
  _mission = args.MissionInfo;
  _onButton = std::move(onButton);
  if (!_mission) return;
  SetText(_name, Text(_mission->NameID()));
  SetText(_level,
          _mission->ConfigEntry() ? std::to_string(_mission->ConfigEntry()->UnlockLevel) : std::string());
  SetText(_reward, generic::BigNumber::ShortenToString(_mission->RewardValue()));
  SetText(_rewardIcon, RewardSprite(*_mission));
  SetText(_totalTime, gui::timer_extensions::FormatTimer(_mission->TotalTime(), true, true));
  // Heroes fill the slots from the left. With two heroes, slots 0 and 1 get portraits while 2 and
  // 3 are emptied and their Index set to 0, so no hero of the cell's former row stays behind. A
  // slot the layout lacks is passed over.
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
  // A pair whose hero is null does not count as away, which matches the slots above: they show
  // such a pair as empty.
  const bool anyAway =
      std::ranges::any_of(args.HeroesData, [](const auto& hero) { return hero.first != nullptr; });
  SetActive(_minePicture, !anyAway);
  const MissionCompletionState state = _mission->State();
  // At most one of the three parts shows. In the Unknown state all three are hidden.
  SetActive(_idleRoot, state == MissionCompletionState::Idle);
  SetActive(_inProgressRoot, state == MissionCompletionState::InProgress);
  SetActive(_finishedRoot, state == MissionCompletionState::Finished);
}

// The state is the one taken when the row was filled. A countdown that runs out therefore stays at
// zero, and the finished part appears only after the row gets new data.
void MineListItem::UpdateTimer(const generic::DateTime& now) {
  if (!_mission || _mission->State() != MissionCompletionState::InProgress) return;
  const auto& finish = _mission->ExpiredAt();
  if (!finish) {
    // A missing finish time goes to the formatter as -1, which the branch below cannot produce
    // because it stops at 0.
    SetTimer(-1);
    return;
  }
  const double left = (*finish - now).TotalSeconds();
  // A finish 30 seconds in the past gives -30 and is shown as 0.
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
      .Optional("_rewardIcon", &R::_rewardIcon)
      .Optional("_timer", &R::_timer)
      .Optional("_slot0", &R::_slot0)
      .Optional("_slot1", &R::_slot1)
      .Optional("_slot2", &R::_slot2)
      .Optional("_slot3", &R::_slot3)
      .Optional("_idleRoot", &R::_idleRoot)
      .Optional("_minePicture", &R::_minePicture)
      .Optional("_inProgressRoot", &R::_inProgressRoot)
      .Optional("_finishedRoot", &R::_finishedRoot)
      .Optional("_sendButton", &R::_sendButton)
      .Optional("_claimButton", &R::_claimButton);
}

// --- a mine of the clan

void ClanMineListItem::ClanObject::Initialize(std::function<void(const std::string&)> onClanClick) {
  // The callback is replaced on each call, while the wiring below the guard runs once, so repeated
  // calls do not wire the button again.
  _onClanClick = std::move(onClanClick);
  if (_initialized) return;
  _initialized = true;
  if (ui::ClanLogoImage* logo = _logo.Get()) logo->Initialize();
  platform::WireClick(_button, true, this, &ClanObject::Clicked);
  // An empty label is what the starting _rewardCount of -1 stands for, so the text and the
  // remembered count agree from the beginning.
  SetText(_reward, "");
}

void ClanMineListItem::ClanObject::SetupData(const model::RealmSide* side, bool owner, bool known,
                                             std::optional<std::int64_t> reward) {
  // Points into the side's own data, so it serves only during this call. What a later tap needs is
  // copied into _clanId.
  const model::ClanBaseData* clan = side != nullptr && side->Data ? &*side->Data : nullptr;
  SetText(_name, known && clan ? ui::UIHelper::FormattedClanName(clan, false) : std::string());
  // -1 stands for no reward to show. A reward of 0 is a real value and is written out as 0.
  const std::int64_t count = reward && known ? *reward : -1;
  const std::string language = localization::Localization::Shared().CurrentLanguage();
  // The text depends on the count and the language, so it is rebuilt only when one of them
  // changes. A second 250 in the same language skips the formatting and tag replacement, while a
  // switch of language renews the text although the count is the same.
  if (count != _rewardCount || language != _language) {
    _rewardCount = count;
    _language = language;
    SetText(_reward,
            count < 0 ? std::string()
                      : localization::TagLocalization::ReplaceTags(
                            localization::Localization::Shared().Format(RewardKey, {std::to_string(count)})));
  }
  if (ui::ClanLogoImage* logo = _logo.Get())
    logo->UpdateLogo(clan ? clan->Logo : std::nullopt, clan ? std::optional(clan->Privacy) : std::nullopt);
  for (const auto& node : _ownerElements) SetActive(node, owner);
  for (const auto& node : _knownElements) SetActive(node, known);
  for (const auto& node : _unknownElements) SetActive(node, !known);
  // Cleared when the side is unknown or has no clan data, so a tap on a reused cell cannot open
  // the clan it showed before.
  _clanId = known && clan ? std::optional(clan->ID) : std::nullopt;
}

void ClanMineListItem::ClanObject::Clicked() {
  if (_clanId && _onClanClick) _onClanClick(*_clanId);
}

void ClanMineListItem::ClanObject::Describe(platform::Fields<ClanObject>& f) {
  using P = ClanObject;
  f.Optional("_name", &P::_name)
      .Optional("_reward", &P::_reward)
      .Optional("_logo", &P::_logo)
      .Optional("_ownerElements", &P::_ownerElements)
      .Optional("_knownElements", &P::_knownElements)
      .Optional("_unknownElements", &P::_unknownElements)
      .Optional("_button", &P::_button);
}

void ClanMineListItem::Awake() {
  // The blocks hold a call to ClanClicked and not the popup's callback itself. _onClan is read at
  // the moment of the tap, so SetData can replace it without touching the blocks.
  for (ClanObject* block : {_ownClan.Get(), _opponentClan.Get()})
    if (block != nullptr) block->Initialize([this](const std::string& clan) { ClanClicked(clan); });
  platform::WireClick(_infoButton, true, this, &ClanMineListItem::InfoClicked);
}

void ClanMineListItem::InfoClicked() {
  if (_mission && _onButton) _onButton(_mission->ID());
}

void ClanMineListItem::ClanClicked(const std::string& clanId) {
  // A blank id is dropped here, so the popup's callback gets only ids with something in them.
  if (!generic::IsBlank(clanId) && _onClan) _onClan(clanId);
}

void ClanMineListItem::SetData(const MissionArgs& args, std::function<void(const model::MissionId&)> onButton,
                               std::function<void(const std::string&)> onClan) {
  namespace sides = model::RealmEntityDataExtensions;
  _onButton = std::move(onButton);
  _onClan = std::move(onClan);
  _mission = args.MissionInfo;
  _entity = args.ClanMineData;
  // Looked up once per filling, so the ticks need no search for the text. SetTimer puts it before
  // the time, which is one reason SetData has to run before UpdateTimer.
  _timerPrefix = Text(TimerKey);
  const model::RealmEntityData* entity = _entity.get();
  if (entity == nullptr) return;
  const model::RealmSide* own = sides::AllySide(entity, args.SelfClanId);
  const model::RealmSide* opponent = sides::EnemySide(entity, args.SelfClanId);
  // Finds a side's share by its clan id. With shares of 30 for clan A and 0 for clan B, A shows 30
  // and B shows 0, while a clan that is not in the list gets no value and an empty label.
  auto reward = [&args](const model::RealmSide* side) -> std::optional<std::int64_t> {
    const std::optional<std::string> id = side != nullptr ? side->ID() : std::nullopt;
    if (!id || generic::IsBlank(*id)) return std::nullopt;
    for (const auto& [clan, count] : args.ClanMineRewards)
      if (clan == *id) return count;
    return std::nullopt;
  };
  // A side that is missing has no id, so it holds a mine that nobody owns.
  auto owner = [entity](const model::RealmSide* side) {
    const std::optional<std::string> id = side != nullptr ? side->ID() : std::nullopt;
    return id == entity->OwnerId;
  };
  // Both sides are passed as known, so on this row the elements for an unknown side stay hidden.
  if (ClanObject* block = _ownClan.Get()) block->SetupData(own, owner(own), true, reward(own));
  if (ClanObject* block = _opponentClan.Get())
    block->SetupData(opponent, owner(opponent), true, reward(opponent));
  if (entity->Id.IsClanMine()) {
    SetText(_title, Text(TitleKey));
  } else {
    // Another kind of entity gets a plain label: the name of its type, a bar and the first four
    // characters of its guid.
    SetText(_title,
            std::string(generic::EnumName(entity->Id.EntityType)) + "|" + entity->Id.Guid().substr(0, 4));
  }
}

void ClanMineListItem::UpdateTimer(const generic::DateTime& now) {
  const model::RealmEntityData* entity = _entity.get();
  if (entity == nullptr) return;
  // An entity that is not a clan mine has no countdown here. The constant 60 keeps the time and
  // the info button in view, since SetTimer hides the button at zero or below.
  if (!entity->Id.IsClanMine()) return SetTimer(60);
  std::optional<generic::DateTime> finish;
  // The end is read from the entity, not from the mission's own ExpiredAt, and stays empty when
  // the entity has no clan mine data.
  if (entity->ClanMineAddition) finish = entity->ClanMineAddition->FinishTime;
  SetTimer(generic::calendar::SecondsUntilExpired(now, finish));
}

// Both branches set the button's visibility, because a reused cell may arrive with it hidden by a
// mine that had ended.
void ClanMineListItem::SetTimer(double seconds) {
  if (seconds <= 0) {
    SetText(_timer, "");
    if (platform::Button* info = _infoButton.Get()) info->OwnerNode().SetActive(false);
    return;
  }
  SetText(_timer, _timerPrefix + " " + gui::timer_extensions::FormatTimer(seconds, true, false));
  if (platform::Button* info = _infoButton.Get()) info->OwnerNode().SetActive(true);
}

void ClanMineListItem::Describe(platform::Fields<ClanMineListItem>& f) {
  using P = ClanMineListItem;
  f.Optional("_timer", &P::_timer)
      .Optional("_title", &P::_title)
      .Optional("_ownClan", &P::_ownClan)
      .Optional("_opponentClan", &P::_opponentClan)
      .Optional("_infoButton", &P::_infoButton);
}

// --- the clan's mines before they have come

void ClanMineEmptyListItem::SetData(const MissionArgs& args, std::function<void(const model::MissionId&)>,
                                    std::function<void(const std::string&)>) {
  // The mark and its line go together, and the line about no mines is their opposite, so the row
  // always says one of the two.
  SetActive(_spinner, args.Spinner);
  SetActive(_asking, args.Spinner);
  SetActive(_noMines, !args.Spinner);
}

void ClanMineEmptyListItem::Update(const platform::FrameTime& time) {
  platform::Node* mark = _spinner.Get();
  // Nothing turns while the mark is hidden, which is the case when the row says that no mines have
  // come.
  if (mark == nullptr || !mark->ActiveSelf()) return;
  const glm::vec3 angles = mark->LocalEulerAngles();
  // 240 degrees a second make a full turn in 1.5 seconds, and a frame of 0.05 seconds turns the
  // mark by 12 degrees. Unscaled time keeps it moving when the game's time is slowed or stopped.
  mark->SetLocalEulerAngles({angles.x, angles.y, angles.z - 240.0F * static_cast<float>(time.unscaledDelta)});
}

void ClanMineEmptyListItem::Describe(platform::Fields<ClanMineEmptyListItem>& f) {
  f.Optional("_spinner", &ClanMineEmptyListItem::_spinner)
      .Optional("_asking", &ClanMineEmptyListItem::_asking)
      .Optional("_noMines", &ClanMineEmptyListItem::_noMines);
}

// --- the list

void MissionListUIPopup::Init() {
  // OnShow calls this as well, so it can run many times for one popup. The flag keeps the buttons
  // from being wired again.
  if (_wired) return;
  _wired = true;
  platform::WireClick(_backButton, true, this, &MissionListUIPopup::OnBack);
  platform::WireClick(_sendButton, true, this, &MissionListUIPopup::OnSend);
  platform::WireClick(_lootButton, true, this, &MissionListUIPopup::OnLoot);
  if (auto* list = _list.Get()) list->SetSource(this);
}

void MissionListUIPopup::OnShow(std::shared_ptr<MissionsListUIPopupArgs> args) {
  // Has to come before the reload below, because it makes this popup the source that the list
  // reads its rows from.
  Init();
  if (!args) return;
  _clock = args->CurrentTime;
  _onButton = args->OnActionButtonClicked;
  _onClan = args->OnClanButtonClicked;
  _onSend = args->OnAutoSendMines;
  _onLoot = args->OnAutoLootMines;
  auto button = [](const generic::Ref<platform::Button>& ref, const std::optional<bool>& state) {
    if (auto* button = ref.Get()) {
      // A button without a value is hidden and also made inactive. One with false stays in view
      // but cannot be pressed.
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
    // The mark turns while ClanMinesRequested is false. Once it is true and there is still no clan
    // mine, the row says that none has come.
    empty.Spinner = !args->ClanMinesRequested;
    _rows.push_back(std::move(empty));
  }
  // A copy is sorted, so the caller's arguments keep their order.
  std::vector<MissionArgs> rows = args->MissionsArgs;
  auto unlock = [](const MissionArgs& row) {
    return row.MissionInfo && row.MissionInfo->ConfigEntry() ? row.MissionInfo->ConfigEntry()->UnlockLevel
                                                             : 0;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&unlock](const MissionArgs& a, const MissionArgs& b) { return unlock(a) > unlock(b); });
  _rows.insert(_rows.end(), rows.begin(), rows.end());
  // The rows must be complete by now, since the list takes its count, heights and cells from
  // _rows.
  if (auto* list = _list.Get()) list->ReloadData(list->ActiveCellCount() > 0);
  // A second show without a close would otherwise leave two routines updating the same rows.
  if (_timersRoutine) StopRoutine(_timersRoutine);
  _timersRoutine = StartRoutine(TimersRoutine());
  ShowContent(true);
}

// _visible holds plain pointers to cells this popup does not own. The routine that walks them is
// stopped first, then the set is emptied, so nothing reaches a cell after closing.
void MissionListUIPopup::OnClose() {
  if (_timersRoutine) StopRoutine(_timersRoutine);
  _timersRoutine.reset();
  _visible.clear();
}

// Has no end of its own and runs until OnShow or OnClose stops it. The first update comes before
// the first wait. Without a clock the latest possible time is used, so a mine's countdown reads 0
// instead of a wrong time.
generic::Steps MissionListUIPopup::TimersRoutine() {
  while (true) {
    UpdateTimers(_clock ? _clock() : generic::DateTime::MaxValue());
    co_yield generic::Wait::Seconds(kTimersPeriod);
  }
}

void MissionListUIPopup::UpdateTimers(const generic::DateTime& now) {
  // Rows scrolled out of view are not updated. They get the right time in CellAt when they come
  // back.
  for (MissionListBaseItem* item : _visible) item->UpdateTimer(now);
}

int MissionListUIPopup::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_rows.size()); }

float MissionListUIPopup::CellSize(platform::RecyclingList& list, int index) {
  // Across the wide screen the rows stand two a line, the list asks for a line's height, and the clan's
  // mine is laid out in a mine's height beside the mine of its line.
  if (list.Columns() > 1) return _itemHeight;
  // An index out of range gets the ordinary height here, whereas CellAt throws for it. In a single
  // column with the default heights, one clan mine and three mines take 340 + 3 * 170 = 850.
  if (index < 0 || static_cast<std::size_t>(index) >= _rows.size()) return _itemHeight;
  return _rows[static_cast<std::size_t>(index)].Type() == MissionType::ClanMine ? _bigItemHeight
                                                                                : _itemHeight;
}

platform::RecyclingCell& MissionListUIPopup::CellAt(platform::RecyclingList& list, int index) {
  const MissionArgs& row = _rows.at(static_cast<std::size_t>(index));
  // The mine's template is the fallback, so a clan mine uses it too when the popup has no template
  // of its own for clan mines.
  const platform::TemplateRef* cellTemplate = &_mineItem;
  if (row.Type() == MissionType::Undefined) cellTemplate = &_emptyItem;
  if (row.Type() == MissionType::ClanMine && _clanMineItem) cellTemplate = &_clanMineItem;
  platform::RecyclingCell& cell = list.TakeCell(*cellTemplate);
  if (auto* item = dynamic_cast<MissionListBaseItem*>(&cell)) {
    // The data goes in first, because UpdateTimer reads the mission or entity stored by it.
    // Updating at once keeps a reused cell from showing its former row's time until the next tick.
    item->SetData(row, _onButton, _onClan);
    item->UpdateTimer(_clock ? _clock() : generic::DateTime::MaxValue());
    // A set, so a cell that is taken again while still listed is updated once per tick.
    _visible.insert(item);
  }
  return cell;
}

void MissionListUIPopup::CellHidden(platform::RecyclingList&, platform::RecyclingCell& cell) {
  // The counterpart of the insert in CellAt. Without it the routine would go on updating a cell
  // that has left the view, through a pointer that may no longer be valid.
  if (auto* item = dynamic_cast<MissionListBaseItem*>(&cell)) _visible.erase(item);
}

void MissionListUIPopup::OnSend() {
  // Calling an empty std::function throws, so a popup opened without this action must ignore the
  // tap.
  if (_onSend) _onSend();
}

void MissionListUIPopup::OnLoot() {
  if (_onLoot) _onLoot();
}

void MissionListUIPopup::Describe(platform::Fields<MissionListUIPopup>& f) {
  using P = MissionListUIPopup;
  // The three template names lack the leading underscore that their members carry, so they cannot
  // be derived from the member names like the others.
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
