/*
 * Turns siege records into list rows and answers the taps on them. The mediator fetches records in
 * a routine, wraps each in a row whose actions lead back to the mediator, raises ActivateView and
 * adds the rows to the list, with a spinner row last. The list's LogsRequested event starts the
 * same routine for an older page. A cell filled from a row keeps closures that hold it, so a tap
 * goes from cell to row to mediator. The mediator needs Please with true before ShowHistory, which
 * does nothing without a view.
 */
#include "features/realms/history/entity_battles_history.h"

#include <utility>

#include "engine/extensions/color_extensions.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "platform/canvas/graphic.h"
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
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::realms {

using generic::DateTime;
using platform::SetText;

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

std::string White(const std::string& text) { return "<color=white>" + text + "</color>"; }

std::string ClanName(const model::ClanBaseData& clan) {
  return White(ui::UIHelper::FormattedClanName(&clan, false));
}

void ShowLogo(ui::ClanLogoImage* logo, const model::ClanBaseData* clan) {
  if (logo == nullptr) return;
  logo->UpdateLogo(clan ? clan->Logo : std::nullopt, clan ? std::optional(clan->Privacy) : std::nullopt);
}

}  // namespace

// ----- the row -----

const model::ClanBaseData* EntityBattleHistoryInfo::MainClan() const {
  // The pointer reaches into Data, so it is good only while the row lives and its Data stays
  // unchanged.
  if (!Data.BestAttackers.empty()) return &Data.BestAttackers.front();
  return Data.Attacker ? &*Data.Attacker : nullptr;
}

void EntityBattleHistoryInfo::ShowBattle() const {
  if (ShowBattleAction) ShowBattleAction(Data.State.Id, Data.State.BtlState);
}

void EntityBattleHistoryInfo::ShowClan() const {
  if (!ShowClanAction) return;
  const model::ClanBaseData* clan = MainClan();
  ShowClanAction(clan ? std::optional(clan->ID) : std::nullopt);
}

// Index 0 is the clan MainClan gives, so the extra clan buttons pass 1 and up. With three best
// attackers, 2 opens the third, while 3 passes on no clan, which the mediator's ShowClan ignores.
void EntityBattleHistoryInfo::ShowClan(std::int32_t index) const {
  if (!ShowClanAction) return;
  if (index >= 0 && static_cast<std::size_t>(index) < Data.BestAttackers.size())
    ShowClanAction(Data.BestAttackers[static_cast<std::size_t>(index)].ID);
  else
    ShowClanAction(std::nullopt);
}

// ----- the panel -----

bool EntityBattlesUIHistoryRoot::IsShown() const {
  const platform::Node* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}

void EntityBattlesUIHistoryRoot::Show(const model::MissionId& missionId) {
  platform::SetActive(_root, true);
  // An entity of none of these four kinds gets an empty text, so the description of the one shown
  // before does not stay.
  const char* key = missionId.IsClanMine()         ? ClanMineKey
                    : missionId.IsAvanpost()       ? AvanpostKey
                    : missionId.IsMainDarkCastle() ? MainCastleKey
                    : missionId.IsLair()           ? LairKey
                                                   : nullptr;
  SetText(_description, key ? Texts().GetOrKey(key) : std::string());
}

void EntityBattlesUIHistoryRoot::Hide() { platform::SetActive(_root, false); }

void EntityBattlesUIHistoryRoot::Awake() {
  platform::WireClick(_backButton, true, this, &EntityBattlesUIHistoryRoot::Back);
}

void EntityBattlesUIHistoryRoot::Describe(platform::Fields<EntityBattlesUIHistoryRoot>& f) {
  using R = EntityBattlesUIHistoryRoot;
  f.Optional("_root", &R::_root)
      .Optional("_list", &R::_list)
      .Optional("_description", &R::_description)
      .Optional("_backButton", &R::_backButton);
}

// ----- the row's cell -----

std::int32_t EntityBattlesHistoryUIItem::GetPrefabType() const {
  // The two fixed identifiers win over the clan buttons. The other cells differ only by whether
  // the prefab has such buttons, and give the same two numbers as
  // EntityBattleHistoryInfo::GetPrefabType.
  if (_cellIdentifier == "date") return ui::PrefabDateIndex;
  if (_cellIdentifier == "time") return ui::PrefabFreshnessIndex;
  return _clans.empty() ? EntityBattleHistoryInfo::SingleType : EntityBattleHistoryInfo::ManyType;
}

// The height is that of the cell's own rectangle, whatever the data, so a long description does
// not make a row taller.
float EntityBattlesHistoryUIItem::GetHeight(const ui::ILoadedUIData&) const {
  auto* rect = platform::RectTransform::Find(OwnerNode());
  return rect != nullptr ? rect->Size().y : 0;
}

void EntityBattlesHistoryUIItem::SetData(const std::shared_ptr<ui::ILoadedUIData>& data, DateTime) {
  // The actions are dropped before anything else, so a cell reused for a date, for null data or
  // for an unknown type keeps no tap of the siege it showed before.
  _showBattle = nullptr;
  _showClan = nullptr;
  _showBestClan = nullptr;
  if (!data) {
    SetText(_timers, "");
    return;
  }
  switch (data->GetPrefabType()) {
    case ui::PrefabDateIndex:
      SetText(_timers, ui::date_utils::FormatLocalDate(data->GetSortOrder()));
      break;
    case ui::PrefabFreshnessIndex:
      // The type number alone does not prove the class, so the cast is checked, and a mismatch
      // empties the text instead of leaving the old one.
      if (auto* fresh = dynamic_cast<const ui::FreshnessLoadedData*>(data.get()))
        SetText(_timers,
                Texts().GetOrKey(ui::date_utils::GetFreshnessLocalizationKey(fresh->GetFreshness())));
      else
        SetText(_timers, "");
      break;
    case EntityBattleHistoryInfo::SingleType:
    case EntityBattleHistoryInfo::ManyType:
      if (auto row = std::dynamic_pointer_cast<const EntityBattleHistoryInfo>(data)) {
        Fill(*row);
        // Each closure shares ownership of the row, so the row stays alive as long as the cell can
        // call it.
        _showBattle = [row] { row->ShowBattle(); };
        _showClan = [row] { row->ShowClan(); };
        _showBestClan = [row](std::int32_t index) { row->ShowClan(index); };
      }
      break;
    default:
      break;
  }
}

void EntityBattlesHistoryUIItem::Fill(const EntityBattleHistoryInfo& row) {
  // Fill runs for each siege the cell is given, but the logos are initialized only on the first,
  // before ShowLogo uses them.
  if (!_initialized) {
    _initialized = true;
    if (ui::ClanLogoImage* logo = _clanLogo.Get()) logo->Initialize();
    for (auto& logo : _logos)
      if (ui::ClanLogoImage* image = logo.Get()) image->Initialize();
  }
  const model::EntityBattleHistoryData& siege = row.Data;
  const model::ClanBaseData* main = row.MainClan();
  ShowLogo(_clanLogo.Get(), main);
  // Button i stands for best attacker i + 1, because attacker 0 has the main logo. With three
  // buttons and three attackers, buttons 0 and 1 show attackers 1 and 2, and button 2 is hidden
  // since 3 < 3 fails. Adding on the left avoids size() - 1, which would wrap around for an empty
  // list.
  for (std::size_t i = 0; i < _clans.size(); ++i) {
    const bool shown = i + 1 < siege.BestAttackers.size();
    platform::SetActive(_clans[i], shown);
    if (shown && i < _logos.size()) ShowLogo(_logos[i].Get(), &siege.BestAttackers[i + 1]);
  }

  std::string description;
  // All best attackers are named here, also those for whom the cell has no button. A cell without
  // clan buttons names the main clan alone.
  if (siege.BestAttackers.size() > 1 && !_clans.empty()) {
    std::string names;
    for (const model::ClanBaseData& clan : siege.BestAttackers) {
      if (!names.empty()) names += ", ";
      names += ClanName(clan);
    }
    description = Texts().Format(siege.Success ? LairWinKey : LairDefeatKey, {names});
  } else if (main != nullptr) {
    // The attack texts are for members of the main clan; everyone else reads the defence texts.
    // The blank test keeps a player without a clan from matching a record whose clan id is blank
    // too.
    const bool ours = !generic::IsBlank(row.SelfClanId) && row.SelfClanId == main->ID;
    const char* key = ours ? (siege.Success ? AttackWinKey : AttackDefeatKey)
                           : (siege.Success ? DefenceWinKey : DefenceDefeatKey);
    description = Texts().Format(key, {ClanName(*main)});
  }
  SetText(_description, description);

  // Until the game can show a realm battle, only an expired one answers a tap.
  platform::SetActive(_replayButton, row.CanReplay || siege.State.BtlState == model::BattleProgress::Expired);

  if (platform::Graphic* image = _coloredImage.Get())
    image->SetColor(engine::ColorConverter::FromLinear(siege.Success ? _goodColor : _badColor, false));

  const std::string hex = generic::color_utils::ColorToHex(_valColor);
  auto value = [&hex](const std::string& text) { return "<color=#" + hex + ">" + text + "</color>"; };
  // A finish that is not later than the creation gives a length of zero, not a negative one.
  const double seconds =
      siege.FinishedTime > siege.CreatedTime ? (siege.FinishedTime - siege.CreatedTime).TotalSeconds() : 0.0;
  const std::string duration =
      ui::UIHelper::FormatTimer(seconds, 2, [](std::string_view key) { return Texts().Get(key); });
  SetText(_timers, Texts().GetOrKey(RoundsKey) + " " + value(std::to_string(siege.State.Steps)) + " " +
                       Texts().GetOrKey(TimeKey) + " " + value(duration));
}

void EntityBattlesHistoryUIItem::Awake() {
  platform::WireClick(_replayButton, true, this, &EntityBattlesHistoryUIItem::OnReplay);
  platform::WireClick(_clanButton, true, this, &EntityBattlesHistoryUIItem::OnClan);
  for (std::size_t i = 0; i < _clans.size(); ++i)
    if (platform::Button* button = _clans[i].Get()) {
      // The same shift as in Fill: button 0 opens best attacker 1. The number is captured by value
      // because the loop's counter is gone when the click comes.
      const std::int32_t index = static_cast<std::int32_t>(i) + 1;
      button->onClick.Listeners.Please(
          true, generic::Handler<>::Closure(this, [this, index] { OnBestClan(index); }));
    }
}

void EntityBattlesHistoryUIItem::OnDisable() {
  // A recycled row does nothing until it is filled again.
  _showBattle = nullptr;
  _showClan = nullptr;
}

void EntityBattlesHistoryUIItem::OnReplay() {
  if (_showBattle) _showBattle();
}

void EntityBattlesHistoryUIItem::OnClan() {
  if (_showClan) _showClan();
}

void EntityBattlesHistoryUIItem::OnBestClan(std::int32_t index) {
  if (_showBestClan) _showBestClan(index);
}

void EntityBattlesHistoryUIItem::Describe(platform::Fields<EntityBattlesHistoryUIItem>& f) {
  using I = EntityBattlesHistoryUIItem;
  f.Required("_cellIdentifier", &I::_cellIdentifier)
      .Optional("_coloredImage", &I::_coloredImage)
      .Optional("_replayButton", &I::_replayButton)
      .Optional("_clanButton", &I::_clanButton)
      .Optional("_clanLogo", &I::_clanLogo)
      .Optional("_description", &I::_description)
      .Optional("_timers", &I::_timers)
      .Optional("_clans", &I::_clans)
      .Optional("_logos", &I::_logos)
      .Optional("_goodColor", &I::_goodColor)
      .Optional("_badColor", &I::_badColor)
      .Optional("_valColor", &I::_valColor);
}

// ----- the mediator -----

EntityBattlesHistoryMediator::~EntityBattlesHistoryMediator() = default;

// With true the view is stored first and then wired. With false `view` is not read: the stored one
// is unwired, and View is cleared last because the unwiring goes through it. Call it with false
// before handing in another view, or the old one stays wired.
void EntityBattlesHistoryMediator::Please(EntityBattlesUIHistoryRoot* view, bool subscribe) {
  if (subscribe) View = view;
  if (EntityBattlesUIHistoryRoot* root = View) {
    if (ui::LoadedUIList* list = root->List()) {
      list->LogsRequested.Please(subscribe, this, &EntityBattlesHistoryMediator::RequestLogs);
      if (subscribe) {
        // The function captures the clock and not the mediator. A null clock gives MinValue.
        model::IDateTimeProvider* clock = DateTimeProvider;
        list->TimeFunction = [clock] { return clock ? clock->GetOnlineSyncTime() : DateTime::MinValue(); };
      } else {
        list->TimeFunction = nullptr;
        list->Clear();
      }
    }
    root->OnBackClick.Please(subscribe, this, &EntityBattlesHistoryMediator::OnBackClick);
  }
  if (!subscribe) View = nullptr;
}

void EntityBattlesHistoryMediator::ShowHistory(model::MissionId missionId) {
  if (View == nullptr) return;
  // Another entity empties the list first, so its sieges do not mix with those of the last one.
  // Opening the same entity again keeps the rows already loaded and asks for new logs.
  if (!(missionId == EntityID)) {
    if (ui::LoadedUIList* list = View->List()) list->Clear();
    EntityID = std::move(missionId);
  }
  _routine = RoutineExecutor->StartRoutine(History(true));
}

// The list's reference time is not used: the controller gets only the entity and the flag for
// older logs.
void EntityBattlesHistoryMediator::RequestLogs(DateTime) {
  if (View == nullptr) return;
  _routine = RoutineExecutor->StartRoutine(History(false));
}

void EntityBattlesHistoryMediator::OnBackClick() {
  // Stopping the last started routine keeps an answer still on its way from raising ActivateView
  // after the player went back.
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = nullptr;
}

generic::Steps EntityBattlesHistoryMediator::History(bool newLogs) {
  // The mediator or its view may be gone after any yield, so both are tested again before they are
  // used.
  generic::Ref<EntityBattlesHistoryMediator> self(this);
  const double started = generic::RoutineClock().UnscaledTime();
  // A copy, since ShowHistory may change EntityID during the wait; the request and the lair flag
  // below then speak of the same entity.
  const model::MissionId id = EntityID;
  std::vector<model::EntityBattleHistoryData> records;
  // A null log adds nothing, so it ends up like an empty page.
  auto keep = [&records](const model::EntityBattleLog* log) {
    if (log)
      for (const auto& [time, record] : *log) records.push_back(record);
  };
  co_yield RealmEntitiesController->RequestLogs(id, newLogs, keep);
  if (!self || View == nullptr || View->List() == nullptr) co_return;
  // The pause counts from before the request: an answer after 0.3 seconds waits another 0.7, and
  // one after 1.4 does not wait. Unscaled time keeps the game's time scale out of it. New logs
  // show without a pause.
  if (!newLogs)
    while (generic::RoutineClock().UnscaledTime() - started < ScrollPauseSeconds) {
      co_yield generic::NextFrame();
      if (!self || View == nullptr) co_return;
    }
  if (View == nullptr) co_return;
  // Raised for every page that gets this far, even an empty one, and before the rows are added.
  // Its listeners may take the view away, hence the test that follows.
  ActivateView.Dispatch();
  if (View == nullptr) co_return;
  const std::string selfClan = UserProfile->ClanId().value_or(std::string());
  const bool lair = id.IsLair();
  std::vector<ui::LoadedUIList::Row> rows;
  for (model::EntityBattleHistoryData& record : records) {
    auto row = std::make_shared<EntityBattleHistoryInfo>(std::move(record), selfClan, lair);
    // Fixed when the row is made: a WatchBattle handed in later changes only the rows made after
    // it.
    row->CanReplay = static_cast<bool>(WatchBattle);
    // A row may outlive the mediator; the reference then gives null and the tap does nothing.
    row->ShowBattleAction = [self](const std::string& battle, model::BattleProgress state) {
      if (auto* mediator = self.Get()) mediator->ShowBattle(battle, state);
    };
    row->ShowClanAction = [self](const std::optional<std::string>& clan) {
      if (auto* mediator = self.Get()) mediator->ShowClan(clan);
    };
    rows.push_back(std::move(row));
  }
  if (ui::LoadedUIList* list = View->List()) {
    // The placeholder for an empty history goes in only when the list holds no records yet. An
    // empty older page adds just the spinner.
    if (rows.empty() && !list->HoldsRecords()) rows.push_back(std::make_shared<ui::EmptyLoadedData>());
    rows.push_back(list->CreateSpinnerData());
    list->Add(rows);
  }
}

battler::RealmBattleData EntityBattlesHistoryMediator::BattleData(const std::string& battleId) const {
  battler::RealmBattleData data;
  data.BattleId = battleId;
  data.EntityId = EntityID;
  // An entity that is not found gives realm -1. A lair with its addition gives the realm named
  // there, and anything else the player's own.
  model::RealmEntityDataList::Entity entity = RealmEntitiesController->Search(EntityID);
  if (!entity)
    data.RealmId = -1;
  else if (EntityID.IsLair() && entity->LairAddition)
    data.RealmId = entity->LairAddition->RealmId;
  else
    data.RealmId = UserProfile->RealmId();
  const std::optional<std::string> clan = UserProfile->ClanId();
  // The player defends only when his clan owns the entity. If A owns it, a player of A is set as
  // defender and one of B as attacker; a player without a clan becomes an attacker with an empty
  // id.
  const bool defends =
      entity && entity->OwnerId && !generic::IsBlank(*entity->OwnerId) && clan && *entity->OwnerId == *clan;
  if (defends)
    data.DefendersId = clan;
  else
    data.AttackersId = clan.value_or(std::string());
  return data;
}

void EntityBattlesHistoryMediator::ShowBattle(const std::string& battleId, model::BattleProgress state) {
  if (generic::IsBlank(battleId)) return;
  // Tested before WatchBattle, so an expired battle gets its message even when no replay can be
  // opened.
  if (state == model::BattleProgress::Expired) {
    ShowMessagePopup(Localization->Get(UnavailableKey));
    return;
  }
  if (WatchBattle) WatchBattle(BattleData(battleId), 1);
}

void EntityBattlesHistoryMediator::ShowMessagePopup(const std::string& message) {
  PopupManager->ShowPopup<ui::InfoPopup>(
      std::make_shared<ui::InfoPopupArgs>(message, std::function<void()>{}));
}

void EntityBattlesHistoryMediator::ShowClan(const std::optional<std::string>& clanId) {
  // Leaving before any screen is hidden means a tap on a row without a clan changes nothing.
  if (!clanId || generic::IsBlank(*clanId)) return;
  using model::ViewType;
  // Whichever of the three entity screens is open is hidden before the profile opens.
  for (ViewType screen : {ViewType::RoyalHunt, ViewType::Castles, ViewType::ClanMine})
    if (ScreenManager->ViewActive(screen)) ScreenManager->HideView(screen);
  ScreenManager->OpenPanelByView(ViewType::ClanProfileView, *clanId, true, true);
}

}  // namespace orvik::features::realms
