/*
 * Runs a watch as two routines that talk through flags: SwitchToBattler takes steps from the
 * BattlerLogDaemon feed and hands them to the battle controller, while AutoFinishRoutine ends the
 * watch when the connection drops. The controller answers through Continue, which clears _playing
 * to let the next step in, or Finish, which sets _finished and stops the feed. Execute prepares
 * the panels and settings first, because ExecuteImpl reads them when it starts the feed and the
 * routines. The static _processing spans the whole watch, and the panels bound for it are released
 * on every way out of SwitchToBattler.
 */
#include "features/realms/battles/switch_to_realm_battle_command.h"

#include "engine/rendering/game_camera.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/battler/decks/battler_deck_helper.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/battler/realm/battle_waiting_widget.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/realms/battles/battle_party_widget.h"
#include "features/realms/battles/battle_recall_parties_mediator.h"
#include "features/realms/battles/battle_send_party.h"
#include "features/realms/battles/battle_send_party_mediator.h"
#include "features/realms/battles/battler_log_daemon.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "generic/time/calendar.h"
#include "localization/localization_interface.h"
#include "model/battler/battle_step.h"
#include "model/battler/battler_ui_former.h"
#include "model/events/settings_events.h"
#include "model/events/sound_events.h"
#include "model/loot/loot_describer.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities_controller.h"
#include "model/time/date_time_provider.h"
#include "net/session/online_controller.h"
#include "platform/scene/node.h"
#include "platform/templates/instantiate.h"
#include "ui/popups/message_popup.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/view_ref.h"

namespace orvik::features::realms {

namespace {

// Follows scene, overlay and node, and gives null as soon as one is absent; ShowWaiting and
// HideWaiting then do nothing.
battler::BattleWaitingWidget* WaitingWidget(battler::IBattlerSceneController* scene) {
  battler::BattlerUI* ui = scene != nullptr ? scene->BattlerUI() : nullptr;
  platform::Node* node = ui != nullptr ? ui->WaitingWidget() : nullptr;
  return node != nullptr ? node->GetComponent<battler::BattleWaitingWidget>() : nullptr;
}

// A realm panel of the battle in the overlay's place for it, made there from its template on first use.
template <class T>
T* PanelIn(platform::Node* place, const char* templateName, bool activeInstance) {
  if (place == nullptr) return nullptr;
  // Inactive children count too: a hidden panel would otherwise be missed and a second one made
  // beside it.
  if (auto* panel = place->GetComponentInChildren<T>(platform::Search::IncludeInactive)) return panel;
  const platform::Node* prototype = ui::ViewRef::LoadTemplate(templateName);
  if (prototype == nullptr) return nullptr;
  platform::Node& instance = platform::Instantiate(*prototype, place);
  ui::ViewRef::FillPlaceholder(instance);
  instance.SetActive(activeInstance);
  // The search includes inactive objects because the instance may just have been switched off by
  // activeInstance.
  return instance.GetComponentInChildren<T>(platform::Search::IncludeInactive);
}

battler::BattlerUI* Overlay(battler::IBattlerSceneController* scene) {
  return scene != nullptr ? scene->BattlerUI() : nullptr;
}

// Without an overlay or a place the result is null, PrepareSendParty then leaves ShowSendParty as
// it was, and a live watch with none set offers no reinforcement.
BattleSendParty* SendPartyPanel(battler::IBattlerSceneController* scene) {
  battler::BattlerUI* ui = Overlay(scene);
  return PanelIn<BattleSendParty>(ui != nullptr ? ui->SendParty() : nullptr,
                                  SwitchToRealmBattleCommand::SendPartyTemplate, false);
}

// The popup keeps its own root switched off until a party is shown.
BattlePartyWidget* PartyWidgetPanel(battler::IBattlerSceneController* scene) {
  battler::BattlerUI* ui = Overlay(scene);
  return PanelIn<BattlePartyWidget>(ui != nullptr ? ui->PartyWidget() : nullptr,
                                    SwitchToRealmBattleCommand::PartyWidgetTemplate, true);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the types
// its unique_ptr members own, and destroying those needs the full definitions.
SwitchToRealmBattleCommand::SwitchToRealmBattleCommand() = default;
SwitchToRealmBattleCommand::~SwitchToRealmBattleCommand() {
  ReleaseSendParty();
  ReleasePartyWidget();
}

void SwitchToRealmBattleCommand::PrepareSendParty() {
  // A ShowSendParty set from outside is kept. No mediator is made for it, so ReleaseSendParty
  // returns early and leaves it in place as well.
  if (ShowSendParty || FactoryContainer == nullptr) return;
  BattleSendParty* panel = SendPartyPanel(BattlerSceneController);
  if (panel == nullptr) return;
  _sendParty = std::make_unique<BattleSendPartyMediator>();
  FactoryContainer->BuildUp(*_sendParty);
  _sendParty->Please(panel, true);
  // The function holds plain pointers and does not keep the mediator alive, so it must not outlive
  // _sendParty; ReleaseSendParty clears it before the reset.
  BattleSendPartyMediator* mediator = _sendParty.get();
  battler::IBattlerSceneController* scene = BattlerSceneController;
  ShowSendParty = [mediator, scene](const model::RealmEntityDataList::Entity& entity) {
    // The overlay keeps the place switched off outside a realm battle's panel.
    battler::BattlerUI* ui = scene != nullptr ? scene->BattlerUI() : nullptr;
    if (platform::Node* place = ui != nullptr ? ui->SendParty() : nullptr) place->SetActive(true);
    mediator->Show(entity);
  };
}

// Runs at the end of the loop, from the Release guard and from the destructor. After the first
// call _sendParty is empty, so repeats do nothing.
void SwitchToRealmBattleCommand::ReleaseSendParty() {
  if (!_sendParty) return;
  // The panel is reached through MainView, so it has to be hidden before Please is given a null
  // view.
  if (BattleSendParty* panel = _sendParty->MainView) panel->Hide();
  _sendParty->Please(nullptr, false);
  ShowSendParty = nullptr;
  _sendParty.reset();
}

void SwitchToRealmBattleCommand::PreparePartyWidget() {
  // The PartyWidget and RecallOpen hooks are set on the concrete scene controller, hence the cast.
  // With another implementation, or with _recall already made, nothing is bound.
  auto* scene = dynamic_cast<battler::BattlerSceneController*>(BattlerSceneController.Get());
  if (scene == nullptr || FactoryContainer == nullptr || _recall) return;
  BattlePartyWidget* widget = PartyWidgetPanel(scene);
  if (widget == nullptr) return;
  _recall = std::make_unique<BattleRecallPartiesMediator>();
  FactoryContainer->BuildUp(*_recall);
  _recall->Widget = widget;
  model::ILootDescriber* describer = FactoryContainer->TryResolve<model::ILootDescriber>();
  model::IBattlerClickerUIFormer* former = FactoryContainer->TryResolve<model::IBattlerClickerUIFormer>();
  // The describer may be null if the container has none; the widget then gets null for the loot
  // instead of a call through a null pointer.
  widget->RequestLoot = [describer](std::int32_t lootId) {
    return describer != nullptr ? describer->Describe(lootId) : nullptr;
  };
  widget->RequestTitle = [former](const model::BattlerHeroUIInfo& info) -> std::optional<std::string> {
    if (former == nullptr) return std::nullopt;
    return former->GetCardTitle(&info);
  };
  // PanelIn can return a panel left from an earlier watch, so it is closed before the hooks below
  // can open it.
  widget->Hide();
  generic::Ref<SwitchToRealmBattleCommand> self(this);
  // A tap on a unit comes back through this hook; its result tells the scene whether a party was
  // opened.
  scene->PartyWidget = [this, self](std::int32_t unitId) { return self && ShowPartyWidget(unitId); };
  scene->RecallOpen = [this, self] { return self && _recall && !_recall->RecallIsLocked; };
}

// Clears the scene's hooks before dropping _recall and the shown step, which both hooks lead to.
// Without _recall there is nothing bound, so repeated calls return at once.
void SwitchToRealmBattleCommand::ReleasePartyWidget() {
  if (!_recall) return;
  if (BattlePartyWidget* widget = _recall->Widget) widget->Hide();
  if (auto* scene = dynamic_cast<battler::BattlerSceneController*>(BattlerSceneController.Get())) {
    scene->PartyWidget = nullptr;
    scene->RecallOpen = nullptr;
  }
  _recall.reset();
  _shownStep.reset();
}

// Finds the unit's party in the step on the field, copies it into a RealmPartyData, lets
// BattlerDeckHelper turn that into a display row and opens the popup with it. Every missing piece
// gives false before the overlay is touched.
bool SwitchToRealmBattleCommand::ShowPartyWidget(std::int32_t unitId) {
  if (unitId < 0 || !_shownStep || !_recall || _recall->Widget == nullptr || FactoryContainer == nullptr)
    return false;
  const model::PartyQueueData* party = _shownStep->SelectParty(unitId);
  if (party == nullptr || !party->Party) return false;
  auto* selector = FactoryContainer->TryResolve<battler::BattlerPartySelector>();
  auto* former = FactoryContainer->TryResolve<model::IBattlerClickerUIFormer>();
  if (selector == nullptr || former == nullptr) return false;
  model::RealmPartyData data;
  data.Id = party->Id;
  // An empty id is not copied, so the data keeps its default UserId rather than an empty string.
  if (!party->UserId.empty()) data.UserId = party->UserId;
  data.UserName = party->UserName;
  data.Prefix = party->Prefix;
  data.Privacy = party->Privacy;
  data.UserType = party->UserType;
  data.Party = *party->Party;
  battler::EntityPartyData row = battler::BattlerDeckHelper::PrepareParty(data, *selector, *former, true);
  BattlePartyWidget* widget = _recall->Widget;
  if (battler::BattlerUI* ui = Overlay(BattlerSceneController)) {
    // The skip control is off while the popup is open; OnPartyWidgetClosed turns it on again. The
    // place is switched on too, since a widget under an inactive parent would not be seen.
    ui->ToggleSkipBattle(false);
    if (platform::Node* place = ui->PartyWidget()) place->SetActive(true);
  }
  widget->OnClose.Please(true, this, &SwitchToRealmBattleCommand::OnPartyWidgetClosed);
  widget->OnRecall.Please(true, static_cast<RecallPartiesMediator*>(_recall.get()),
                          &RecallPartiesMediator::OnRecallParty);
  // The test for an empty id keeps a party without a user from matching a profile whose id is
  // empty too. CanRecall is asked for the player's own party alone.
  const bool own = UserProfile != nullptr && !party->UserId.empty() && party->UserId == UserProfile->Id();
  widget->Show(std::move(row), party->Rounds, party->RoundMax, own && _recall->CanRecall(party->Id));
  return true;
}

void SwitchToRealmBattleCommand::OnPartyWidgetClosed() {
  // Once the watch is finished the skip control stays off, as there is no battle left to skip.
  if (_finished) return;
  if (battler::BattlerUI* ui = Overlay(BattlerSceneController)) ui->ToggleSkipBattle(true);
}

void SwitchToRealmBattleCommand::Execute(battler::RealmBattleData data) {
  // Tested before any member changes, so a call during a watch leaves the step, replay flag and
  // panels of the running one alone.
  if (_processing) return;
  _isReplay = false;
  _stepSkip = -1;
  // Must come before the next statement, which reads ShowSendParty to decide whether reinforcement
  // is allowed.
  PrepareSendParty();
  _allowReinforcement = UserProfile != nullptr && !UserProfile->Account().SendSquadsDisabled &&
                        static_cast<bool>(ShowSendParty);
  ExecuteImpl(data, false);
}

void SwitchToRealmBattleCommand::Execute(battler::RealmBattleData data, std::int64_t step) {
  if (_processing) return;
  _stepSkip = step;
  _isReplay = true;
  // With this false, ExecuteImpl leaves _reinforcement empty, and SendReinforcement returns
  // without opening anything.
  _allowReinforcement = false;
  ExecuteImpl(data, false);
}

// Sets up one watch: clears the flags of the last one, starts a new feed, builds the reinforcement
// settings, binds the party popup and then starts both routines. A blank battle id returns before
// any of this.
void SwitchToRealmBattleCommand::ExecuteImpl(const battler::RealmBattleData& data, bool fromStart) {
  if (generic::IsBlank(data.BattleId)) return;
  _data = data;
  _finished = false;
  _battleNotFound = false;
  _daemon = std::make_unique<BattlerLogDaemon>(*NetworkingRealmRequests, *RequestController, *RoutineExecutor,
                                               *DateTimeProvider);
  battler::IBattlerController* controller = BattlerController;
  _daemon->AskedSnapshotReceived = [controller](BattlerLogDaemon::StepPtr step) {
    controller->TrySetWaitingSnapshot(std::move(step));
  };
  generic::Ref<SwitchToRealmBattleCommand> self(this);
  // The flag is only noted here; SwitchToBattler shows the popup at its very end, when the normal
  // screens are back.
  _daemon->ShowNotFoundPopup = [this, self] {
    if (self) _battleNotFound = true;
  };
  // The feed's callbacks and start values are all set before Start, so that it begins with them in
  // place.
  _daemon->AlwaysRequestFromStart = fromStart;
  _daemon->StartStep = _stepSkip;
  _daemon->Start(data.BattleId, data.FirstStepAt);
  // Dropped first, so that a replay or a watch without reinforcement does not keep the settings of
  // an earlier one.
  _reinforcement.reset();
  if (_allowReinforcement) {
    battler::BattlerReinforcementSettings settings;
    settings.AllowSendToAttackers = data.CanSendToAttackers;
    settings.AllowSendToDefenders = data.CanSendToDefenders;
    settings.SendToAttackersAction = [this, self] {
      if (self) SendReinforcementToAttackers();
    };
    settings.SendToDefendersAction = [this, self] {
      if (self) SendReinforcementToDefenders();
    };
    _reinforcement = std::move(settings);
  }
  PreparePartyWidget();
  // _recall exists only if PreparePartyWidget found a place for the popup, so this has to follow
  // it.
  if (_recall) _recall->Setup(data.EntityId, data.RealmId, _isReplay);
  _processing = true;
  BattlerLogDaemon* daemon = _daemon.get();
  // The snapshot function reads the feed through a plain pointer and is valid only while _daemon
  // holds that object. Finish and the end of SwitchToBattler take both functions back.
  BattlerController->SetRewindFuncs(
      [daemon](std::int64_t step) { return daemon->GetNearestStepSnapshot(step); },
      [this, self](std::int64_t step) {
        if (self) ResetToStep(step);
      });
  // Started last: SwitchToBattler uses _daemon, _data and _reinforcement without setting them up
  // itself.
  RoutineExecutor->StartRoutine(Retained(SwitchToBattler(data.BattleId)));
  RoutineExecutor->StartRoutine(Retained(AutoFinishRoutine()));
}

// Checks once a frame and stops on a lost connection or a finished watch. Finish is skipped if the
// player has already left.
generic::Steps SwitchToRealmBattleCommand::AutoFinishRoutine() {
  while (true) {
    if (OnlineController != nullptr && !OnlineController->Connected()) {
      if (!_finished) Finish();
      co_return;
    }
    if (_finished) co_return;
    co_yield generic::NextFrame();
  }
}

// Ends the watch without tearing the scene down: the stopped feed and _finished let
// SwitchToBattler out of its waits, and that routine then does the fading and the release.
void SwitchToRealmBattleCommand::Finish() {
  if (_daemon) {
    _daemon->Stop();
    _daemon->AskedSnapshotReceived = nullptr;
    _daemon->ShowNotFoundPopup = nullptr;
  }
  _finished = true;
  BattlerController->SetRewindFuncs(nullptr, nullptr);
}

void SwitchToRealmBattleCommand::ResetToStep(std::int64_t step) {
  // A stopped feed is not restarted by a late rewind; the request is dropped.
  if (_daemon && !_daemon->IsStopped()) _daemon->ResetToStep(step);
}

void SwitchToRealmBattleCommand::SendReinforcement(bool attackers) {
  if (!_data || !_reinforcement) return;
  // The side's permission is checked again here, so a call for a side that was not offered opens
  // nothing.
  if (!(attackers ? _reinforcement->AllowSendToAttackers : _reinforcement->AllowSendToDefenders)) return;
  if (RealmEntitiesController == nullptr) return;
  // The entity is looked up by id at the time of the tap, since it may have gone or become
  // irrelevant since the watch began.
  model::RealmEntityDataList::Entity entity = RealmEntitiesController->Search(_data->EntityId);
  if (!entity || entity->Irrelevant) return;
  if (ShowSendParty) ShowSendParty(entity);
}

std::optional<bool> SwitchToRealmBattleCommand::OwnSide() const {
  // A missing profile, no clan and a blank clan id all give no side. Attackers are compared first:
  // with clan "A" and attackers "A" the answer is true, whatever the defenders' id is.
  const std::optional<std::string> clan = UserProfile != nullptr ? UserProfile->ClanId() : std::nullopt;
  if (!_data || !clan || generic::IsBlank(*clan)) return std::nullopt;
  if (_data->AttackersId && *clan == *_data->AttackersId) return true;
  if (_data->DefendersId && *clan == *_data->DefendersId) return false;
  return std::nullopt;
}

// Switches screens, their raycasts and the game camera off for the battle; FromBattle undoes all
// three, so a change to one needs the same in the other.
void SwitchToRealmBattleCommand::IntoBattle() {
  ui::ScreenManager::Toggle(false);
  ui::ScreenManager::ToggleRaycast(false);
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Battler);
  Sounds->Notify<model::SoundEvents::PlayAmbient>(
      model::PlayAmbientArgs{Ambient, engine::SoundSetting::Battler, false, false});
  GameCamera->Toggle(false);
}

generic::Steps SwitchToRealmBattleCommand::FromBattle() {
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Clicker);
  BattlerController->HideBattle();
  GameCamera->Toggle(true);
  ui::ScreenManager::Toggle(true);
  Sounds->Notify<model::SoundEvents::ReturnedToMainActivity>();
  co_yield ScreenFade->FadeOutOnTopOfWindows(FadeSeconds);
  // Raycasts return after the fade has run its 0.333 seconds, so the screens take no taps while
  // they are still being uncovered.
  ui::ScreenManager::ToggleRaycast(true);
}

void SwitchToRealmBattleCommand::ShowWaiting(const model::BattleState& state) {
  battler::BattleWaitingWidget* widget = WaitingWidget(BattlerSceneController);
  if (widget == nullptr) return;
  const model::IDateTimeProvider* clock = DateTimeProvider;
  const std::optional<generic::DateTime> next = state.NextStepAt;
  // The widget gets a function, not a number, so it can count down by the synced clock. The due
  // time is captured by value and stays that of the state passed in.
  widget->Show(
      [clock, next] { return generic::calendar::SecondsUntilExpired(clock->OnlineSyncTime(), next); });
}

void SwitchToRealmBattleCommand::HideWaiting() {
  if (battler::BattleWaitingWidget* widget = WaitingWidget(BattlerSceneController)) widget->Hide();
}

generic::Steps SwitchToRealmBattleCommand::SwitchToBattler(std::string battleId) {
  // However the loop ends, a later watch may start, and the battle's own panels let go of the
  // services they hear while those still stand: a watch cut short by the game's end is stopped with
  // the routines, before the services go, while the command itself outlives them.
  struct Release {
    SwitchToRealmBattleCommand* command;
    ~Release() {
      command->ReleaseSendParty();
      command->ReleasePartyWidget();
      _processing = false;
    }
  } release{this};
  if (generic::IsBlank(battleId)) co_return;
  generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  co_yield ScreenFade->FadeInOnTopOfWindows(FadeSeconds);
  std::optional<model::BattleState> state;
  bool showed = false;
  if (BattlerSceneController != nullptr) BattlerSceneController->Initialize();
  bool waiting = false;
  while (true) {
    auto [step, stepState] = _daemon->Take();
    // Read with no yield after Take, so it belongs to that step. If the count was 2 here and a
    // rewind during the 0.2 second fade makes it 3, the step is dropped below.
    const std::uint64_t taken = _daemon->Resets();
    if (!step && !_daemon->IsStopped()) {
      co_yield generic::NextFrame();
      // The sign needs a step already shown and a state to read the due time from. If the last
      // step finished playing at 10.0 seconds, it appears on the first frame checked after 10.5.
      if (showed && !waiting && state &&
          (DateTimeProvider->OnlineSyncTime() - now).TotalSeconds() > WaitingDelaySeconds) {
        ShowWaiting(*state);
        waiting = true;
        co_yield generic::Wait::Seconds(WaitingFadeSeconds);
      }
      // Stopping the feed lets the next pass leave this branch: with no step left to take, the
      // loop breaks below.
      if (OnlineController != nullptr && !OnlineController->Connected()) _daemon->Stop();
      continue;
    }
    if (waiting && !_finished) {
      HideWaiting();
      co_yield generic::Wait::Seconds(WaitingFadeSeconds);
    }
    waiting = false;
    // The replay was sent to another step while the waiting sign faded: the step taken before is not the
    // one to show, and showing it would set the rewinder back to it.
    if (step && taken != _daemon->Resets()) continue;
    if (!step) break;
    state = stepState;
    // Set before ShowRealmBattle, because Continue clears it. Set afterwards, it would overwrite a
    // Continue called straight away and the loop would wait for one that never comes.
    _playing = true;
    // A finalized step with both decks empty has nothing to play. It clears _playing itself, so
    // the wait below falls through; a finalized step with one deck filled is still shown.
    const bool shows = (state && state->BtlState != model::BattleProgress::Finalized) ||
                       !step->FirstDeck.empty() || !step->SecondDeck.empty();
    if (shows) {
      battler::BattlerUI* ui =
          BattlerSceneController != nullptr ? BattlerSceneController->BattlerUI() : nullptr;
      if (auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr) {
        if (_daemon->LastState) rewinder->SetStepsCount(_daemon->LastState->Steps);
        rewinder->SetCurrentStep(step->Step);
      }
      generic::Ref<SwitchToRealmBattleCommand> self(this);
      // Taps on units are answered from this step, so it changes together with what the controller
      // is given.
      _shownStep = step;
      BattlerController->ShowRealmBattle(
          step, !showed, _data->EntityId, _data->RealmId, _reinforcement,
          [this, self] {
            if (self) Continue();
          },
          [this, self] {
            if (self) Finish();
          },
          _isReplay);
      if (!showed) IntoBattle();
    } else {
      _playing = false;
    }
    showed = true;
    while (_playing && !_finished) co_yield generic::NextFrame();
    // Tested before the feed's state, so a player who leaves does not get the remaining steps.
    if (_finished) break;
    if (!_daemon->IsStopped()) {
      // The waiting delay is counted from the end of a step's playback, not from when the step was
      // taken.
      now = DateTimeProvider->OnlineSyncTime();
      continue;
    }
    // Steps already fetched are still played once the feed has stopped.
    if (_daemon->LastStep && step->Step < _daemon->LastStep->Step) continue;
    // With the feed stopped at last step 12, a played step 10 goes round again for the rest, while
    // step 12 takes the feed's final state and leaves the loop.
    if (_daemon->LastStep && step->Step == _daemon->LastStep->Step) state = _daemon->LastState;
    break;
  }
  if (!_finished && _daemon->IsStopped() && showed) {
    state = _daemon->LastState;
    // The feed can stop without a finished battle. The field then stays up until the player leaves
    // or the connection drops, as there is no result to show.
    if (!state || !state->Finished()) {
      while (!_finished) co_yield generic::NextFrame();
    } else {
      Sounds->Notify<model::SoundEvents::RemoveAmbient>(std::string(Ambient));
      co_yield BattlerController->ShowRealmBattleFinished(OwnSide(), state->BtlState, _data->EntityId);
    }
  }
  _daemon->Stop();
  // The rewinder reads this command's feed: a battle that ended on its own must not leave it there.
  BattlerController->SetRewindFuncs(nullptr, nullptr);
  if (showed) co_yield BattlerController->Fade(false, FadeSeconds);
  // The panels are let go before the screens return; the Release guard then finds them already
  // empty. The guard is still needed for a routine cut short before this point.
  ReleaseSendParty();
  ReleasePartyWidget();
  co_yield FromBattle();
  // Cleared before the popup, so a new watch can be started while the message is open.
  _processing = false;
  if (_battleNotFound && PopupManager != nullptr && Localization != nullptr)
    ui::ShowMessagePopup(*PopupManager, Localization->Get(UnavailableKey));
}

void WatchRealmBattle(framework::ICommandRunner& runner, const battler::RealmBattleData& data,
                      std::optional<std::int64_t> fromStep) {
  // Tested here so that no command is built during a running watch; Execute tests it again for
  // direct callers.
  if (SwitchToRealmBattleCommand::Processing()) return;
  auto command = std::make_shared<SwitchToRealmBattleCommand>();
  if (fromStep) {
    // The command implements ICommand twice, and the type of this reference picks which Execute
    // the runner calls.
    framework::ICommand<battler::RealmBattleData, std::int64_t>& replay = *command;
    runner.ExecuteCommand(replay, data, *fromStep);
  } else {
    framework::ICommand<battler::RealmBattleData>& live = *command;
    runner.ExecuteCommand(live, data);
  }
}

}  // namespace orvik::features::realms
