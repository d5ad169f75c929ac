/*
 * Runs the attack panel of one siege: it loads and refreshes the siege, draws it with its
 * attackers, and starts attacks, replays and chat shares. The shown siege's id and its held data
 * are separate state: an id without data means the panel is still loading, and a cleared id turns
 * late replies and redraws into no-ops. The refresh loop lives from subscribing to unsubscribing,
 * and opening a siege only wakes it early. An attack takes a lock that stops both refreshing and
 * further attacks until its result, its failure or the closing of the panel releases it. A view
 * must be attached before a siege can be shown.
 */
#include "features/sieges/screens/siege_attack_mediator.h"

#include <fmt/format.h>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/realms/realms_config.h"
#include "config/sieges/boss_siege_config.h"
#include "engine/rendering/game_camera.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/sieges/commands/siege_battle_commands.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_decks_mediator.h"
#include "features/sieges/screens/siege_list_mediator.h"
#include "features/sieges/screens/siege_ratings_mediator.h"
#include "features/sieges/screens/siege_restoring_mediator.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/battler/decks_profile.h"
#include "model/battler/siege_data.h"
#include "model/chat/chat_controller.h"
#include "model/events/siege_events.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::sieges {

using generic::RoutineExtensions;

SiegeAttackMediator::SiegeAttackMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}

SiegeAttackMediator::~SiegeAttackMediator() = default;

// Without localization the key itself comes back, so a label or popup still gets some text.
std::string SiegeAttackMediator::Text(std::string_view key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

// The outcome of an attack arrives through this event and not from the attack command. Without it
// the watch on the command could only release the lock, and the siege in the result would never
// reach the panel.
void SiegeAttackMediator::PleaseEvents(bool subscribe) {
  if (SiegeNotifier)
    SiegeNotifier->Please<model::SiegeResponseEvents::AttackSiegeResult>(
        subscribe, this, &SiegeAttackMediator::OnSiegeAttackReceived);
}

std::shared_ptr<net::HashTask<SiegeAttackMediator::SiegePtr>> SiegeAttackMediator::GetSiege(
    const std::string& siegeId) {
  return Requests->GetSiege(siegeId);
}

std::shared_ptr<framework::BaseCommand> SiegeAttackMediator::SwitchToAttack(bool isPowerAttack) {
  auto command = std::make_shared<SwitchToSiegeAttackCommand>();
  CommandRunner->ExecuteCommand<std::string, bool>(*command, _siegeId, isPowerAttack);
  return command;
}

const model::BattlerDeckParties* SiegeAttackMediator::GetParties() const {
  return DecksProfile ? &DecksProfile->SiegeDecks().Parties : nullptr;
}

// The fallback of -1 is out of range on purpose for IsDeckValid, which then rejects the deck.
std::int32_t SiegeAttackMediator::GetCurrentIndex() const {
  return DecksProfile ? DecksProfile->SiegeIndex() : -1;
}

// An unknown config entry gives a default BossData, whose Id of 0 is what UpdateView tests before
// it draws.
SiegeAttackMediator::BossData SiegeAttackMediator::GetBossData(std::int32_t configId) const {
  auto entry = SiegeConfig ? SiegeConfig->GetBossEntry(configId) : nullptr;
  if (!entry) return {};
  // The values are matched by position, so their order must follow the members of BossData.
  return {entry->ID, entry->BossId, entry->BossName, entry->Points, entry->Players};
}

void SiegeAttackMediator::Replay(const std::string& attackId) {
  auto command = std::make_shared<SwitchToSiegeReplayCommand>();
  CommandRunner->ExecuteCommand<std::string>(*command, attackId);
}

void SiegeAttackMediator::Share(const std::string& siegeId) {
  if (ChatController) ChatController->SendBossSiege(siegeId);
}

// The decks mediator's own size wins, so that the check before an attack agrees with the deck the
// player fills; the config limit is used only when there is no such mediator.
std::int32_t SiegeAttackMediator::DeckSize() const {
  SiegeDecksMediator* decks = BaseMediator ? BaseMediator->DecksMediator() : nullptr;
  return decks ? decks->DeckSize() : config::BossSiegeConfig::PartyLimit;
}

bool SiegeAttackMediator::IsBattlerShown() const {
  return BattlerSceneController && BattlerSceneController->IsShown();
}

model::HeroFrameData SiegeAttackMediator::GetBossFrameData(const config::BattlerHeroEntry& entry) const {
  if (!HeroFrameRegistry) return {};
  return HeroFrameRegistry
      ->GetFrameSpriteData(entry.InitialRarity, 0, false, 0, model::EliteData{}, entry.CustomFrame)
      .value_or(model::HeroFrameData{});
}

// Attaches or detaches the panel. A null view leaves the earlier one in place until its widget's
// clicks are unsubscribed, and only then clears it; clearing it first would leave those handlers
// bound.
void SiegeAttackMediator::Please(ISiegeUIView* view, bool subscribe) {
  if (view) View = view;
  PleaseEvents(subscribe);
  if (View)
    if (auto* widget = View->AttackWidget()) {
      widget->NormalAttackClicked.Please(subscribe, this, &SiegeAttackMediator::OnNormalAttackClick);
      widget->PowerAttackClicked.Please(subscribe, this, &SiegeAttackMediator::OnPowerAttackClick);
      widget->ReturnBackClicked.Please(subscribe, this, &SiegeAttackMediator::OnHideAttackClick);
      widget->ReplayButtonClicked.Please(subscribe, this, &SiegeAttackMediator::OnReplayClick);
      widget->ChatButtonClicked.Please(subscribe, this, &SiegeAttackMediator::OnChatClick);
    }
  if (!view) View = nullptr;
  // The old loop is stopped in both directions, so subscribing twice does not leave two loops
  // fetching the same siege.
  RoutineExtensions::Stop(*RoutineExecutor, _refreshRoutine);
  if (subscribe) {
    _refreshRoutine = RoutineExecutor->StartRoutine(RefreshRoutine());
  } else {
    // A stopped show routine never reaches its own line that hides the spinner, so the spinner has
    // to be released here.
    if (RoutineExtensions::IsWorking(_showRoutine.get())) {
      RoutineExtensions::Stop(*RoutineExecutor, _showRoutine);
      if (Spinner) Spinner->Toggle(false, this);
    }
    _siegeId.clear();
    _data.reset();
    _forceUpdateSiege = false;
    _updateLocked = false;
  }
}

void SiegeAttackMediator::Setup(SiegePtr data) {
  if (!_data) _data = std::move(data);
}

// Does nothing while a siege is already open, so changing to another one needs Hide first. Data
// handed over by Setup for the same id is drawn at once; otherwise the show routine waits for the
// refresh loop to bring it.
void SiegeAttackMediator::Show(const std::string& siegeId) {
  if (!View || !_siegeId.empty() || siegeId.empty()) return;
  _siegeId = siegeId;
  if (_data && _data->Id == siegeId) {
    if (BaseMediator) {
      if (auto* decks = BaseMediator->DecksMediator()) decks->Hide();
      if (auto* list = BaseMediator->ListMediator()) list->Hide();
    }
    UpdateView(true);
    return;
  }
  RoutineExtensions::Restart(*RoutineExecutor, ShowRoutine(), _showRoutine);
}

generic::Steps SiegeAttackMediator::ShowRoutine() {
  if (Spinner) Spinner->Toggle(true, this);
  // Ends the refresh loop's wait early, so the first fetch need not sit out the 10 s period.
  _forceUpdateSiege = true;
  // The refresh fetches the siege meanwhile. A siege that never comes (gone, or the server out of
  // reach) ends the wait after a while and leaves the player on the list.
  co_yield generic::Wait::Timeout(ShowWaitSeconds, [this] {
    return !View || _siegeId.empty() || _data || (OnlineController && !OnlineController->Connected());
  });
  // The spinner goes off before any of the exits below, so none of them can leave it on.
  if (Spinner) Spinner->Toggle(false, this);
  if (!View || _siegeId.empty()) co_return;
  SiegeListMediator* list = BaseMediator ? BaseMediator->ListMediator() : nullptr;
  if (_data) {
    if (auto* decks = BaseMediator ? BaseMediator->DecksMediator() : nullptr) decks->Hide();
    if (list) list->Hide();
    co_return;
  }
  // Clearing the id marks the panel as not shown; otherwise the next Show would return at its
  // first check.
  _siegeId.clear();
  // Back to where the panel was opened from: the list, or the labyrinth's map.
  OnHideAttackClick();
}

// The cleared id makes UpdateView and the refresh skip their work, the dropped data lets Setup
// accept a new siege, and the released lock keeps an unanswered attack from blocking the next
// siege opened.
void SiegeAttackMediator::Hide() {
  if (!View) return;
  _siegeId.clear();
  _data.reset();
  if (auto* widget = View->AttackWidget()) widget->Hide();
  _updateLocked = false;
}

generic::Steps SiegeAttackMediator::RefreshRoutine() {
  while (true) {
    // Wakes after 10 s, or sooner when a fetch is forced.
    co_yield generic::Wait::Timeout(SiegeAttackUpdatePeriod, [this] { return _forceUpdateSiege; });
    const bool wasForced = _forceUpdateSiege;
    // Cleared before the checks below, so a skipped pass waits out the next period instead of
    // ending its wait at once.
    _forceUpdateSiege = false;
    if (!View) break;
    const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
    // A finished siege is not fetched again: with the held id equal to the shown one and CurrentHp
    // at 0, or its time passed, the check below skips the request. Missing data or data of another
    // id is still fetched.
    const bool alive = _data && _data->CurrentHp >= 1 && _data->Time > now;
    if (_siegeId.empty() || IsBattlerShown() || _updateLocked ||
        (OnlineController && !OnlineController->Connected()) || !(!_data || _data->Id != _siegeId || alive))
      continue;
    auto task = GetSiege(_siegeId);
    if (!task) continue;
    net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Queued);
    while (!task->IsDone) co_yield generic::NextFrame();
    // The view may have been detached and the panel closed while the request ran, so both are
    // checked again before the reply is used.
    if (!View) break;
    if (task->Success() && task->Result && *task->Result && !_siegeId.empty()) {
      UpdateSiegeData(*task->Result);
      // Only a forced pass, the one that opens a siege, resets the scroll; periodic passes leave
      // the player's place in the list.
      UpdateView(wasForced);
    }
  }
  _refreshRoutine.reset();
}

// Takes a siege only if it is the shown one and newer than the data held. With a held TimeStamp of
// 100, a reply of 90 or 100 is dropped and 101 replaces it, so a slow refresh cannot undo the
// state an attack brought.
void SiegeAttackMediator::UpdateSiegeData(SiegePtr siege) {
  if (!siege || siege->Id != _siegeId) return;
  if (!_data || siege->TimeStamp > _data->TimeStamp) _data = std::move(siege);
}

// Redraws the whole panel from the held data. Every lookup that can fail comes before the widget
// is shown, so a siege with an unknown boss or hero leaves the widget as it was.
void SiegeAttackMediator::UpdateView(bool resetScroll) {
  if (!View || _siegeId.empty() || !_data) return;
  SiegesAttackWidget* widget = View->AttackWidget();
  if (!widget) return;
  const BossData boss = GetBossData(_data->ConfigId);
  if (boss.Id == 0) return;
  auto hero = BattlerConfig ? BattlerConfig->GetHeroEntry(boss.BossId) : nullptr;
  if (!hero) return;
  SiegeRatingsMediator* ratings = BaseMediator ? BaseMediator->RatingsMediator() : nullptr;
  const bool showLocation =
      RealmsConfig && UserProfile && RealmsConfig->GetConfig(UserProfile->RealmId()).ShowLocation;
  widget->Show();
  // Rows are appended below, so without this each redraw would repeat the attackers.
  widget->ClearAttackRating();
  if (ratings) {
    // Avatars are collected once for all rows and handed to each.
    const auto avatars = ratings->GetAvatars(_data->Players);
    const std::int64_t hp = hero->HitPoints;
    for (const model::RatingItem& row : _data->Players) {
      // A boss without hit points in its entry shows 0 % rather than dividing by zero.
      const double percent = hp > 0 ? static_cast<double>(row.Score) / static_cast<double>(hp) * 100.0 : 0.0;
      // The row's share of the boss's full hit points is captured here: a score of 250 against
      // 1000 gives 25.00. Without localization only the grouped score is shown.
      auto text = [this, percent](std::int64_t score) {
        return Localization ? Localization->Format("BOSS_SIEGE_ATTACK_RATING_SCORE",
                                                   {generic::BigNumber::Grouped(static_cast<double>(score)),
                                                    fmt::format("{:.2f}", percent)})
                            : generic::BigNumber::Grouped(static_cast<double>(score));
      };
      widget->AddAttackRatingData(ratings->GetRatingData(row, showLocation, &avatars, text));
    }
  }
  widget->SetAttackData(Text(boss.BossName), _data->CurrentHp, hero->HitPoints, boss.Points, hero->Icon,
                        hero->Avatar, GetBossFrameData(*hero), _data->PlayersCount, boss.Players,
                        resetScroll);
  // The neighbouring panels are brought up to date with each redraw, since they have no part in
  // the refresh loop here.
  if (SiegeRestoringMediator* restoring = BaseMediator ? BaseMediator->RestoringMediator() : nullptr) {
    restoring->UpdateAttackWidget();
    restoring->UpdateRestoreWidget();
  }
  if (SiegeDecksMediator* decks = BaseMediator ? BaseMediator->DecksMediator() : nullptr)
    decks->UpdateDeckIndex();
}

// A deck is valid only when its countable cards equal the deck size exactly. With a size of 4,
// three good cards and one with Count 0 make 3, and the deck is rejected.
bool SiegeAttackMediator::IsDeckValid() const {
  const model::BattlerDeckParties* parties = GetParties();
  const std::int32_t index = GetCurrentIndex();
  if (!parties || index < 0 || index >= static_cast<std::int32_t>(parties->size())) return false;
  const model::BattlerDeckParty& stored = (*parties)[static_cast<std::size_t>(index)];
  // The party is counted after FixParty has adjusted it, so the stored deck may hold cards that do
  // not count here.
  const model::BattlerDeckParty party =
      BattlerPartySelector ? BattlerPartySelector->FixParty(stored) : stored;
  // With no selector there is no upper limit, and a card needs only a Count of at least 1.
  const std::int32_t limit = BattlerPartySelector ? BattlerPartySelector->UnitsLimit() : INT32_MAX;
  std::int32_t cards = 0;
  for (const auto& card : party.Cards)
    if (card && card->Count >= 1 && card->Count <= limit) ++cards;
  return cards == DeckSize();
}

void SiegeAttackMediator::Attack(bool isPowerAttack) {
  // The hook runs for each click, even when the attack is then turned down.
  NotifyAttack(isPowerAttack);
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  // A siege that was beaten or ran out since the last draw is redrawn instead of attacked.
  if (_siegeId.empty() || !_data || _data->CurrentHp <= 0 || _data->Time <= now) {
    UpdateView(false);
    return;
  }
  if (IsDeckValid()) {
    StartAttack(isPowerAttack);
    return;
  }
  SiegeDecksMediator* decks = BaseMediator ? BaseMediator->DecksMediator() : nullptr;
  if (!decks) return;
  // Without a full deck the decks open first; leaving them comes back here and attacks once the
  // deck is full.
  SiegePtr siege = _data;
  // The mediator may be gone by the time the decks are left, so the callback holds a tracked
  // reference and tests it. The siege is captured separately because the panel's own id and data
  // may have been cleared meanwhile.
  generic::Ref<SiegeAttackMediator> self(this);
  decks->Show([self, decks, siege, isPowerAttack] {
    auto* attack = self.Get();
    decks->Hide();
    if (!attack || !siege) return;
    // The id is restored first, because UpdateSiegeData drops a siege whose id is not the shown
    // one.
    attack->_siegeId = siege->Id;
    attack->UpdateSiegeData(siege);
    attack->UpdateView(false);
    if (attack->IsDeckValid()) attack->StartAttack(isPowerAttack);
  });
}

// The lock makes a second click do nothing while an attack is under way.
void SiegeAttackMediator::StartAttack(bool isPowerAttack) {
  if (!View || _updateLocked) return;
  _updateLocked = true;
  // Reset before the command runs, so that an answer arriving during the call is not wiped out.
  _resultReceived = false;
  std::shared_ptr<framework::BaseCommand> command = SwitchToAttack(isPowerAttack);
  RoutineExecutor->StartRoutine(WatchAttackRoutine(command));
}

// Holds the command weakly: a shared pointer here would keep it alive, and the loop could then
// never see it end.
generic::Steps SiegeAttackMediator::WatchAttackRoutine(std::weak_ptr<framework::BaseCommand> command) {
  // A command that ends without an answer (the request failed) releases the lock, so that the
  // buttons and the refresh work again.
  while (!command.expired() && !_resultReceived) co_yield generic::NextFrame();
  if (!_resultReceived) _updateLocked = false;
}

// Any answer, refused or not, stops the watch from releasing the lock; from here on this handler
// or AfterAttackRoutine does it.
void SiegeAttackMediator::OnSiegeAttackReceived(AttackPtr attack, std::int32_t code) {
  _resultReceived = true;
  if (code != 200) {
    if (attack && attack->SiegeData) UpdateSiegeData(attack->SiegeData);
    // A refused attack changes nothing: the panel may attack and refresh again at once.
    _updateLocked = false;
    UpdateView(false);
    return;
  }
  if (attack && attack->SiegeData) {
    // The lock stays on past this point, until the battle is on screen.
    RoutineExecutor->StartRoutine(AfterAttackRoutine(attack->SiegeData));
  } else {
    _updateLocked = false;
  }
}

// Holds the result back until the battle scene is shown and the camera is no longer toggled, so
// the panel does not give away the new hit points beforehand. A detached view ends the wait as
// well, and the lock is released either way.
generic::Steps SiegeAttackMediator::AfterAttackRoutine(SiegePtr siege) {
  while (View && (!IsBattlerShown() || (GameCamera && GameCamera->Toggled()))) co_yield generic::NextFrame();
  _updateLocked = false;
  if (View && !_siegeId.empty()) {
    UpdateSiegeData(std::move(siege));
    UpdateView(false);
  }
}

void SiegeAttackMediator::OnReplayClick() {
  if (!_data || _data->BestSiegeId.empty()) return;
  Replay(_data->BestSiegeId);
}

// Stays silent without a clan or for a siege already shared. A clan newbie gets a popup, and the
// siege is not marked, so it can still be shared later.
void SiegeAttackMediator::OnChatClick() {
  if (!View || _siegeId.empty() || _joinFilter.contains(_siegeId) || !UserProfile) return;
  const std::optional<std::string> clan = UserProfile->ClanId();
  if (!clan || clan->empty()) return;
  if (UserProfile->ClanData().ClanNewbie) {
    if (!PopupManager) return;
    auto args = std::make_shared<ui::InfoPopupArgs>();
    args->Title = Text("BOSS_SIEGE_NOVICE_SHARE_TITLE");
    args->Info = Text("BOSS_SIEGE_NOVICE_SHARE_TEXT");
    PopupManager->ShowPopup<ui::InfoPopup>(args);
    return;
  }
  // Marked before sending, so a second tap does not post the siege again.
  _joinFilter.insert(_siegeId);
  Share(_siegeId);
}

// Only asks the list to show; the panel's own id, data and lock are not touched here.
void SiegeAttackMediator::OnHideAttackClick() {
  if (!View || !BaseMediator) return;
  if (auto* list = BaseMediator->ListMediator()) list->Show();
}

}  // namespace orvik::features::sieges
