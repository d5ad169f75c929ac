/*
 * Loads the chronicle of a castle page by page and turns it into rows of a loaded list.
 * ShowHistory and RequestLogs both start PageRequest, which waits for the reply, merges it into
 * the log held for that castle and hands the list a row for every record in that log.
 * CastleHistoryInfo fixes each row's kind when it is built, and CastleOwnerHistoryUIItem draws it
 * and keeps its timer going. Please must first be called with `initialize` true, because without
 * the View it stores no page is started.
 */
#include "features/realms/castles/castle_history.h"

#include <set>
#include <utility>
#include <vector>

#include "features/realms/castles/castles_view.h"
#include "features/realms/requests/realm_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "localization/localization.h"
#include "model/players/profile_helper.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/models/date_utils.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::realms {

using generic::DateTime;
using platform::SetText;

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

ui::LoadedUIList* ListOf(CastlesView* view) {
  CastlesUIHistoryRoot* root = view ? view->_historyRoot.Get() : nullptr;
  return root ? root->List() : nullptr;
}

}  // namespace

CastleHistoryInfo::CastleHistoryInfo(std::optional<model::CastleHistoryData> data,
                                     std::shared_ptr<const model::IAvatar> avatar, DateTime currentTime)
    : Data(std::move(data)), Avatar(std::move(avatar)) {
  // Without a hold or a holder the row keeps EmptyType.
  if (!Data || !Data->Player) return;
  // A finished hold is measured to its end, so its kind stays the same whenever the row is built.
  // A running one is measured to `currentTime`: at 47 hours (1.96 days) the row is small, and it
  // stays small until a later page builds a new row; at exactly 48 hours it is full.
  const DateTime end = Data->Finished.value_or(currentTime);
  _type = (end - Data->Captured).TotalDays() >= 2.0 ? FullType : SmallType;
}

std::int32_t CastleOwnerHistoryUIItem::GetPrefabType() const {
  if (_cellIdentifier == "date") return ui::PrefabDateIndex;
  if (_cellIdentifier == "time") return ui::PrefabFreshnessIndex;
  if (_cellIdentifier == "empty") return CastleHistoryInfo::EmptyType;
  if (_cellIdentifier == "small") return CastleHistoryInfo::SmallType;
  return CastleHistoryInfo::FullType;
}

// The height comes from the item's own rectangle, so the data plays no part; an item without a
// rectangle counts as 0.
float CastleOwnerHistoryUIItem::GetHeight(const ui::ILoadedUIData&) const {
  auto* rect = platform::RectTransform::Find(OwnerNode());
  return rect != nullptr ? rect->Size().y : 0;
}

void CastleOwnerHistoryUIItem::SetData(const std::shared_ptr<ui::ILoadedUIData>& data, DateTime currentTime) {
  // The list's clock is a moment; a running hold follows the online clock that moves on with the game.
  _currentTime = [currentTime] { return currentTime; };
  // While the list has no clock function, the fixed moment stays and a running hold's time is
  // written just once.
  if (ui::LoadedUIList* list = OwnerNode().GetComponentInParent<ui::LoadedUIList>();
      list && list->TimeFunction)
    _currentTime = list->TimeFunction;
  // MinValue lets the next UpdateTimer write at once. Clearing the id and the action keeps a click
  // from opening the profile of the holder shown before.
  _lastUpdate = DateTime::MinValue();
  _id.reset();
  _action = nullptr;
  if (!data) {
    SetText(_timeText, "");
    return;
  }
  switch (data->GetPrefabType()) {
    case CastleHistoryInfo::FullType:
    case CastleHistoryInfo::SmallType: {
      auto* row = dynamic_cast<const CastleHistoryInfo*>(data.get());
      if (row == nullptr || !row->Data) return;
      const model::CastleHistoryData& hold = *row->Data;
      Setup(hold.Player.value_or(model::PlayerBaseData{}), hold.Clan, row->Avatar.get(), hold.Captured,
            hold.Finished);
      // Must follow Setup, which stores the capture and finish times the timer reads.
      UpdateTimer();
      if (hold.Player) _id = hold.Player->ID;
      // A small row keeps its holder's id but gets no action, so a click on it does nothing.
      if (data->GetPrefabType() == CastleHistoryInfo::FullType) _action = row->ShowPlayer;
      break;
    }
    case ui::PrefabDateIndex:
      SetText(_timeText, ui::date_utils::FormatLocalDate(data->GetSortOrder()));
      break;
    case ui::PrefabFreshnessIndex:
      if (auto* fresh = dynamic_cast<const ui::FreshnessLoadedData*>(data.get()))
        SetText(_timeText,
                Texts().GetOrKey(ui::date_utils::GetFreshnessLocalizationKey(fresh->GetFreshness())));
      break;
    default:
      break;
  }
}

void CastleOwnerHistoryUIItem::Setup(const model::PlayerBaseData& player, const model::ClanBaseData& clan,
                                     const model::IAvatar* avatar, DateTime captured,
                                     std::optional<DateTime> finished) {
  // The logo is initialized once per item, ahead of its first UpdateLogo, however often the item
  // gets new data.
  if (!_initialized) {
    _initialized = true;
    if (auto* logo = _clanLogo.Get()) logo->Initialize();
  }
  _captured = captured;
  _finished = finished;
  if (auto* portrait = _portrait.Get()) portrait->Setup(avatar, true, false);
  std::string name = ui::UIHelper::FormattedPlayerName(player.Name, player.PlayerType);
  if (!generic::IsBlank(clan.Prefix))
    name = ui::UIHelper::AppendFormattedClanPrefix(name, ui::UIHelper::Literal(clan.Prefix));
  SetText(_playerName, name);
  if (auto* logo = _clanLogo.Get()) logo->UpdateLogo(clan.Logo, clan.Privacy);
  // The item's own kind picks the text: a full row gives the local capture date, a small one names
  // the holder, with a separate key while the hold still runs.
  if (GetPrefabType() == CastleHistoryInfo::FullType)
    SetText(_capturedText, Texts().Format(_capturedKey, {ui::date_utils::FormatLocalDate(captured)}));
  else
    SetText(_capturedText, Texts().Format(finished ? _smallKey : _smallActiveKey, {name}));
}

void CastleOwnerHistoryUIItem::UpdateTimer() {
  const std::int32_t type = GetPrefabType();
  // Update comes here every frame, also before SetData has given the item a clock and for rows
  // that show no hold.
  if (!_currentTime || !_timeText.Get() ||
      (type != CastleHistoryInfo::FullType && type != CastleHistoryInfo::SmallType))
    return;
  const DateTime end = _finished.value_or(_currentTime());
  // A running hold written at 12:00:00 sets _lastUpdate to 12:00:01 and is written again on the
  // first frame past that. A finished hold's end never moves, so it stays below its own end plus
  // one second and is written once.
  if (end <= _lastUpdate) return;
  _lastUpdate = end + generic::TimeSpan::FromSeconds(1);
  // A capture time later than the clock shows as zero rather than a negative time.
  const double seconds = end > _captured ? (end - _captured).TotalSeconds() : 0.0;
  SetText(_timeText,
          ui::UIHelper::FormatTimer(seconds, 2, [](std::string_view key) { return Texts().Get(key); }));
}

void CastleOwnerHistoryUIItem::Awake() {
  platform::WireClick(_mainButton, true, this, &CastleOwnerHistoryUIItem::OnMainClick);
}

void CastleOwnerHistoryUIItem::Update(const platform::FrameTime&) { UpdateTimer(); }

void CastleOwnerHistoryUIItem::OnMainClick() {
  if (_action && _id) _action(*_id);
}

void CastleOwnerHistoryUIItem::Describe(platform::Fields<CastleOwnerHistoryUIItem>& f) {
  using I = CastleOwnerHistoryUIItem;
  // Only the identifier is required, as it decides the item's kind. A row may lack the other
  // parts, which is why the portrait and the logo are checked before use.
  f.Required("_cellIdentifier", &I::_cellIdentifier)
      .Optional("_portrait", &I::_portrait)
      .Optional("_playerName", &I::_playerName)
      .Optional("_timeText", &I::_timeText)
      .Optional("_capturedText", &I::_capturedText)
      .Optional("_clanLogo", &I::_clanLogo)
      .Optional("_mainButton", &I::_mainButton);
}

CastleHistoryMediator::~CastleHistoryMediator() { Logs.clear(); }

std::shared_ptr<model::CastleHistoryLog> CastleHistoryMediator::Log(const model::MissionId& id) const {
  for (const auto& [held, log] : Logs)
    if (held == id) return log;
  return nullptr;
}

// Called with true to connect the view and with false to let it go, using the same handlers both
// times so that each subscription is taken back.
void CastleHistoryMediator::Please(CastlesView* view, bool initialize) {
  if (initialize) View = view;
  if (ui::LoadedUIList* list = ListOf(view)) {
    list->LogsRequested.Please(initialize, this, &CastleHistoryMediator::RequestLogs);
    if (initialize) {
      model::IDateTimeProvider* clock = DateTimeProvider;
      list->TimeFunction = [clock] { return clock ? clock->GetOnlineSyncTime() : DateTime::MinValue(); };
    } else {
      list->TimeFunction = nullptr;
    }
  }
  if (view != nullptr) {
    view->OnShowHistory.Please(initialize, this, &CastleHistoryMediator::ShowHistory);
    if (CastlesUIHistoryRoot* root = view->_historyRoot.Get())
      root->OnBackClick.Please(initialize, this, &CastleHistoryMediator::OnBackClick);
  }
  if (!initialize) {
    // The list is reached through View, so it has to be cleared before View is set to null. A page
    // still waiting for its reply finds the null View and stops there.
    if (ui::LoadedUIList* list = ListOf(View)) list->Clear();
    View = nullptr;
  }
}

void CastleHistoryMediator::ShowHistory(model::MissionId id) {
  if (View == nullptr) return;
  // Rows of another castle are removed before the new one is loaded; asking again for the same
  // castle keeps its rows in place.
  if (!(id == EntityID)) {
    if (ui::LoadedUIList* list = ListOf(View)) list->Clear();
    EntityID = std::move(id);
  }
  StartPage(0, false);
}

// The list's reference time is ignored: the page is asked for by the id of the held log's first
// record, or by 0 when nothing is held.
void CastleHistoryMediator::RequestLogs(DateTime) {
  if (View == nullptr) return;
  std::int32_t reference = 0;
  if (auto log = Log(EntityID))
    if (const model::CastleHistoryData* first = log->First()) reference = first->Id;
  StartPage(reference, true);
}

void CastleHistoryMediator::OnBackClick() {
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = nullptr;
}

// A blank id returns before anything is hidden, so the castles screen stays open.
void CastleHistoryMediator::ShowPlayerAction(const std::string& id) {
  if (generic::IsBlank(id)) return;
  ScreenManager->HideView(model::ViewType::Castles);
  ScreenManager->ClearHistory(model::ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(model::ViewType::ClanPlayerProfileView, id, true, true);
}

// Removes the rows only. The records in Logs stay, and the next page that lands for the castle
// hands them to the list again.
void CastleHistoryMediator::ClearLogs() {
  if (ui::LoadedUIList* list = ListOf(View)) list->Clear();
}

void CastleHistoryMediator::StartPage(std::int32_t referenceId, bool pause) {
  // An older page still running is left to land; only the newest is held and can be stopped.
  _routine = RoutineExecutor->StartRoutine(PageRequest(referenceId, pause));
}

generic::Steps CastleHistoryMediator::PageRequest(std::int32_t referenceId, bool pause) {
  // The mediator can be gone when the routine resumes, so this reference is checked after each
  // wait before a member is touched.
  generic::Ref<CastleHistoryMediator> self(this);
  const double started = generic::RoutineClock().UnscaledTime();
  // Copied because ShowHistory may change EntityID during the wait; the reply is still filed under
  // the castle it was asked for.
  const model::MissionId id = EntityID;
  auto task = Requests->GetCastleHistory(id, RequestCount, referenceId);
  // The player asked for the page: a refusal is told and the history keeps what it had.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self) co_return;
  // With the view gone the reply is dropped and not merged into the log.
  if (View == nullptr) {
    _routine = nullptr;
    co_return;
  }
  const bool good = task->Success() && task->Result && *task->Result;
  std::shared_ptr<model::CastleHistoryLog> held = Log(id);
  // The first page's log becomes the held one. If that request fails, a log parsed from empty JSON
  // is held instead, so the list still gets its rows below and later pages have a log to merge
  // into.
  if (!held) {
    held =
        good ? *task->Result
             : std::make_shared<model::CastleHistoryLog>(model::CastleHistoryLog::Parse(id, generic::Json()));
    Logs.emplace_back(id, held);
  } else if (good) {
    const model::CastleHistoryLog& page = **task->Result;
    std::vector<model::CastleHistoryData> records;
    for (const auto& [time, record] : page) records.push_back(record);
    held->Merge(records);
  }
  if (pause)
    while (generic::RoutineClock().UnscaledTime() - started < ScrollPauseSeconds) {
      co_yield generic::NextFrame();
      if (!self) co_return;
    }
  // Checked again, since the view may have been let go during the pause.
  if (View != nullptr) {
    View->Switch(CastlesState::History, 0);
    const std::shared_ptr<model::CastleHistoryLog>& log = held;
    // The set names each avatar once, however many holds its player has.
    std::set<std::string> names;
    for (const auto& [time, record] : *log)
      if (record.Player) names.insert(record.Player->Avatar);
    const auto avatars =
        ProfileHelper->AvatarInfos(std::vector<std::string>(names.begin(), names.end()), true, true);
    // One moment serves all rows, so running holds are measured alike.
    const DateTime now = DateTimeProvider->GetOnlineSyncTime();
    if (ui::LoadedUIList* list = ListOf(View)) {
      std::vector<ui::LoadedUIList::Row> rows;
      // Goes through the whole held log, not just the new page, so records already shown are
      // handed to the list again as fresh rows.
      for (const auto& [time, record] : *log) {
        std::shared_ptr<const model::IAvatar> avatar;
        if (record.Player)
          if (auto found = avatars.find(record.Player->Avatar); found != avatars.end())
            avatar = found->second;
        auto row = std::make_shared<CastleHistoryInfo>(record, std::move(avatar), now);
        // The row may outlive the mediator; a click then does nothing.
        row->ShowPlayer = [self](const std::string& player) {
          if (auto* mediator = self.Get()) mediator->ShowPlayerAction(player);
        };
        rows.push_back(std::move(row));
      }
      // The empty row appears only when neither the log nor the list has a record. The spinner row
      // follows in every case and is the last one added.
      if (rows.empty() && !list->HoldsRecords()) rows.push_back(std::make_shared<ui::EmptyLoadedData>());
      rows.push_back(list->CreateSpinnerData());
      list->Add(rows);
    }
  }
  _routine = nullptr;
}

}  // namespace orvik::features::realms
