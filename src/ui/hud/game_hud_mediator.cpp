/*
 * Keeps the fight's HUD in step with the game: model events come in through notifiers and go out
 * as calls on the view, while the view's clicks and taps go back as calls on controllers or as UI
 * events. Initialize makes the subscriptions and starts the frame routines, and Remove undoes both
 * before it lets the view go. A clicker level, a rating boss and a PvP fight each have their own
 * start handler, and all three share OnObstacleInitialized. The current element, the stored boss
 * time and the left panel's position are kept between events, since later updates depend on them.
 */
#include "ui/hud/game_hud_mediator.h"

#include "ui/hud/damage_fields.h"
#include "ui/hud/left_buttons.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "config/constants/global_config.h"
#include "config/pvp/pvp_items_config.h"
#include "config/realms/realms_config.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/rendering/game_camera.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/time/clock.h"
#include "model/abilities/abilities.h"
#include "model/events/abilities_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/events/offers_events.h"
#include "model/events/pvp_events.h"
#include "model/events/rating_events.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/mode_controllers.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_models.h"
#include "model/offers/offers_helper.h"
#include "model/offers/server_offers_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/expendables.h"
#include "model/settings/game_settings.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "model/world_map/world_map_ui.h"
#include "platform/canvas/canvas.h"
#include "platform/scene/node.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/hud/hud_offers_subview.h"
#include "ui/hud/hud_widgets.h"
#include "ui/hud/info_panel_view.h"
#include "ui/scene/fx_manager.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui {

using generic::Quad;
using model::GameMode;

void GameHUDMediator::Initialize(const std::vector<std::any>& initParams) {
  // Without a view nothing below runs, so no subscription or routine is left behind by a failed
  // start.
  if (!InitializeView(initParams)) return;
  // The offers' ends are the server's times: their countdown runs on the time the game keeps of the
  // server, as the offers' own cells count theirs, and on the device's clock only before it is known.
  if (auto* offers = View->HudOffers())
    offers->SetNeeded(RoutineExecutor.Get(), [device = Clock.Get(), synced = DateTimeProvider.Get()] {
      if (synced != nullptr && synced->Initialized()) return synced->OnlineSyncTime();
      return device != nullptr ? device->UtcNow() : generic::DateTime::MinValue();
    });
  Please(true);
  PleaseView(true);
  PleaseNavigation(true);
  int perSecond = GlobalConfig->MaxTapsPerSecond();
  // The limit in taps per second becomes the gap between two taps: 20 per second gives 0.05 s. A
  // limit of zero or less gives a gap of 0 and avoids the division.
  _tapsThrottler = std::make_unique<generic::EventThrottler<generic::Pair<float>>>(
      perSecond > 0 ? 1.0F / static_cast<float>(perSecond) : 0.0F);
  _tapsThrottler->Dispatched.Add(this, &GameHUDMediator::OnThrottledTap);
  // UpdateThrottler loops for as long as the throttler exists, so the throttler has to be made
  // before its routine starts.
  generic::RoutineExtensions::Restart(*RoutineExecutor, UpdateThrottler(), _tapsRoutine);
  if (engine::OR::Landscape()) {
    // The flag makes the first pass lay out the panel and the camera even when nothing has moved
    // yet. In portrait this routine is not started, so the camera offsets are not written from
    // here.
    _needUpdateLeftPanel = true;
    generic::RoutineExtensions::Restart(*RoutineExecutor, UpdateLeftPanel(), _leftPanelRoutine);
  }
  SetUpdLinkState();
  UpdateChessIndicator();
  UpdateLootButton();
  if (auto* offers = View->HudOffers()) FXManager->SetLootTrailTarget(offers->LootTarget());
  OnOffersChanged(ServerOffers->GetOffers());
  // The preview is made once and outlives Remove, which merely deactivates it. A later Initialize
  // finds it here, skips the creation and activates it again below.
  if (!_chatPreview && ChatPreviews) {
    _chatPreview = ChatPreviews->CreateChatPreview();
    if (_chatPreview) {
      _chatPreview->SetPreviewEnabled(true);
      _chatPreview->SetPreview(View->ChatPreviewStrip(), [this] { OnChatButtonClick(); });
    }
  }
  if (_chatPreview) _chatPreview->ActivatePreview();
}

void GameHUDMediator::Remove() {
  if (_chatPreview) _chatPreview->DeactivatePreview();
  // Dropping the throttler also ends the UpdateThrottler loop by its own condition, and
  // OnViewTapped ignores a tap that still arrives.
  _tapsThrottler.reset();
  Please(false);
  PleaseNavigation(false);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _tapsRoutine);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _leftPanelRoutine);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _linkRoutine);
  // The view's events are unhooked while the view can still be reached; after RemoveView both
  // Please and PleaseView would find no view and skip them.
  PleaseView(false);
  RemoveView();
}

// One list serves both directions: the flag decides whether each line adds or drops its handler.
// An event added here is therefore released by Remove as well, with no second list to keep in
// step.
void GameHUDMediator::Please(bool subscribe) {
  using model::ClickerEvents;
  using model::GameplayEvents;
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &GameHUDMediator::OnGameStopped);
  GlobalNotifier->Please<model::GlobalEvents::ClickerHide>(subscribe, this, &GameHUDMediator::OnClickerHide);
  GlobalNotifier->Please<model::GlobalEvents::ClickerShow>(subscribe, this, &GameHUDMediator::OnClickerShow);
  ClickerNotifier->Please<ClickerEvents::ClickerLevelInitialized>(
      subscribe, this, &GameHUDMediator::OnClickerLevelInitialized);
  ClickerNotifier->Please<ClickerEvents::ClickerObjectiveCompleted>(subscribe, this,
                                                                    &GameHUDMediator::OnObjectiveComplete);
  ClickerNotifier->Please<ClickerEvents::ClickerObjectiveUpdated>(subscribe, this,
                                                                  &GameHUDMediator::OnLevelObjectiveUpdated);
  ClickerNotifier->Please<ClickerEvents::ClickerCompletionTimerUpdated>(
      subscribe, this, &GameHUDMediator::OnClickerCompletionTimerUpdated);
  ClickerNotifier->Please<ClickerEvents::SwitchedToBossLevel>(subscribe, this,
                                                              &GameHUDMediator::OnSwitchedToBossLevel);
  ClickerNotifier->Please<ClickerEvents::RestartedBossLevel>(subscribe, this,
                                                             &GameHUDMediator::OnRestartedBossLevel);
  using model::PVPEvents;
  OffersNotifier->Please<model::OffersEvents::DPSBonusChangedState>(subscribe, this,
                                                                    &GameHUDMediator::OnDPSBonusChangedState);
  RatingNotifier->Please<model::RatingEvents::RatingBossFightInitialized>(
      subscribe, this, &GameHUDMediator::OnRatingBossInitialized);
  PVPNotifier->Please<PVPEvents::PVPTimerUpdated>(subscribe, this, &GameHUDMediator::OnPVPTimerUpdated);
  PVPNotifier->Please<PVPEvents::PVPExpendableTimerUpdated>(subscribe, this,
                                                            &GameHUDMediator::OnPVPExpendableTimerUpdated);
  PVPNotifier->Please<PVPEvents::PVPInitialized>(subscribe, this, &GameHUDMediator::OnPVPInitialized);
  PVPNotifier->Please<PVPEvents::PVPAbilityProc>(subscribe, this, &GameHUDMediator::OnVersusAbilityProc);
  PVPNotifier->Please<PVPEvents::PVPAbilityStop>(subscribe, this, &GameHUDMediator::OnPVPAbilityStop);
  PVPNotifier->Please<PVPEvents::VersusAbilityFinished>(subscribe, this,
                                                        &GameHUDMediator::OnVersusAbilityFinished);
  GameplayNotifier->Please<GameplayEvents::ObstacleHealthChanged>(subscribe, this,
                                                                  &GameHUDMediator::OnObstacleHealthChanged);
  GameplayNotifier->Please<GameplayEvents::ObstacleChanged>(subscribe, this,
                                                            &GameHUDMediator::OnObstacleChanged);
  GameplayNotifier->Please<GameplayEvents::ObstacleTapped>(subscribe, this,
                                                           &GameHUDMediator::OnObstacleTapped);
  GameplayNotifier->Please<GameplayEvents::StatChanged>(subscribe, this, &GameHUDMediator::OnStatChanged);
  AbilitiesNotifier->Please<model::AbilitiesEvents::AbilityUpdated>(subscribe, this,
                                                                    &GameHUDMediator::OnAbilityUpdated);
  SettingsNotifier->Please<model::SettingsEvents::NumbersFormatChanged>(
      subscribe, this, &GameHUDMediator::OnNumbersFormatsChanged);
  // The view may be missing, and then its own events are skipped while the notifiers above are
  // still handled.
  if (auto* view = View.Get()) {
    if (auto* buttons = view->LeftHudButtons()) {
      buttons->ShortcutClicked.Please(subscribe, this, &GameHUDMediator::OnShortcutClicked);
      buttons->ListToggled.Please(subscribe, this, &GameHUDMediator::OnLeftButtonsListToggled);
    }
    view->BeatBossButtonClicked.Please(subscribe, this, &GameHUDMediator::OnBeatBossButtonClick);
    view->NextLevelButtonClicked.Please(subscribe, this, &GameHUDMediator::OnNextLevelButtonClick);
    view->ExpendableButtonClicked.Please(subscribe, this, &GameHUDMediator::OnExpendableButtonClick);
  }
}

void GameHUDMediator::PleaseView(bool subscribe) {
  GameHUDView* view = View.Get();
  if (!view) return;
  // The old handlers are dropped before new ones are added, so calling this twice with true still
  // leaves a single subscription and one tap is not reported twice.
  view->Tapped.Please(false, this, &GameHUDMediator::OnViewTapped);
  view->SurrenderButtonClicked.Please(false, this, &GameHUDMediator::OnSurrenderButtonClicked);
  if (!subscribe) return;
  view->Tapped.Please(true, this, &GameHUDMediator::OnViewTapped);
  view->SurrenderButtonClicked.Please(true, this, &GameHUDMediator::OnSurrenderButtonClicked);
}

void GameHUDMediator::OnLanguageUpdated(std::string language) {
  BaseMediator::OnLanguageUpdated(std::move(language));
  if (auto* view = View.Get()) view->UpdateTexts();
  if (_chatPreview) _chatPreview->Refresh(model::ChatUpdate::Unimplemented);
}

void GameHUDMediator::ToggleChatPreview(bool enable) {
  if (!_chatPreview) return;
  if (enable)
    _chatPreview->ActivatePreview();
  else
    _chatPreview->DeactivatePreview();
}

void GameHUDMediator::ToggleMobInfo(bool on) {
  if (auto* view = View.Get()) view->ToggleMobInfo(on);
}

void GameHUDMediator::HideAnimations() {
  if (auto* view = View.Get()) view->HideAnimations();
}

generic::Steps GameHUDMediator::ShowPVPMessage() {
  if (!View.Get()) co_return;
  View->ShowPVPMessage();
  // The banner stands as long as the boss's, and a second more.
  co_yield generic::Wait::Seconds(BannerSeconds + 1.0);
  // The view is fetched again after the wait, because the HUD may have been removed while the
  // banner stood.
  if (auto* view = View.Get()) view->HideAnimations();
}

ShortcutButtonState GameHUDMediator::GetShortcutButtonState(ShortcutButtonType type) const {
  auto* view = View.Get();
  return view ? view->GetShortcutButtonState(type) : ShortcutButtonState::Undefined;
}

ShortcutStates GameHUDMediator::Shortcuts() const { return ShortcutsHelper->Recalculate(); }

void GameHUDMediator::OnShortcutClicked(ShortcutButtonType type) { ShortcutsHelper->Click(type); }

void GameHUDMediator::OnLeftButtonsListToggled(bool value) {
  // The shortcuts are worked out before the event goes out, so its listeners meet the buttons in
  // their new state.
  ShortcutsHelper->UpdateShortcuts();
  UINotifier->Notify<model::UIEvents::LeftButtonsListToggled>(value);
}

void GameHUDMediator::OnGameStopped(model::StopArgs) {
  ToggleMobInfo(false);
  if (_chatPreview) _chatPreview->DeactivatePreview();
}
void GameHUDMediator::OnClickerHide() {
  if (auto* view = View.Get()) view->ToggleButton(false);
}
void GameHUDMediator::OnClickerShow() {
  if (auto* view = View.Get()) view->ToggleButton(true);
}

void GameHUDMediator::OnClickerLevelInitialized(
    std::shared_ptr<const model::ClickerLevelInitializedEventArgs> event) {
  GameHUDView* view = View.Get();
  if (!view || !event) return;
  const model::ClickerLevelInitializedEventArgs& args = *event;
  GameMode mode = GameplayController->CurrentMode();
  // The view is put into the clicker state whatever the current mode is; the mode itself matters
  // here just for the daily boss flag.
  view->SwitchState(GameMode::Clicker, Shortcuts(), mode == GameMode::DailyBoss, false);
  // A missing obstacle wins over the objective: a timed level without an obstacle shows the empty
  // bar, not the boss bar.
  HudBarMode barMode = !args.Obstacle                                            ? HudBarMode::NoMobs
                       : args.ObjectiveType == config::LevelObjectiveType::Timer ? HudBarMode::Boss
                                                                                 : HudBarMode::NormalMob;
  OnObstacleInitialized(args.Level, args.LevelName, args.Obstacle, args.WeakElement, barMode);
  UpdateChessIndicator();
  view->SetObstacleName(args.Obstacle && args.Obstacle->Name() ? *args.Obstacle->Name() : std::string());
  UpdateLevelButtons(args.Obstacle);
  view->SetProgressInfoState(!args.ObjectiveDone);
  RestartOffersUpdate();
  // A finished level has its progress row hidden, so the icon, the timer and the counter are left
  // as they were.
  if (args.ObjectiveDone) return;
  // A custom level timer takes precedence over both the boss timer and the mob counter.
  // OnLevelObjectiveUpdated tests the same condition, so the two must change together or one would
  // overwrite the other's display.
  if (GameplayParams->CustomLevelProgressTimer() > 0) {
    view->SetProgressIcon(ProgressIconType::Timer);
    view->SetCompletionTimer(GameplayParams->CustomLevelProgressTimer());
  } else if (args.ObjectiveType == config::LevelObjectiveType::Timer) {
    view->SetProgressIcon(ProgressIconType::Boss);
    // The full length is stored because later objective updates bring just the time left. With a
    // boss time of 30 and a progress of 12 the view gets 12 of 30, here and in each later update.
    _storedBossTimer = static_cast<float>(GameplayParams->BossTimer());
    view->SetTimer(args.ObjectiveProgress, _storedBossTimer);
  } else {
    view->SetProgressIcon(ProgressIconType::Mob);
    view->SetCounter(static_cast<std::int64_t>(args.ObjectiveProgress),
                     static_cast<std::int64_t>(args.LevelTarget));
  }
}

// A rating boss uses the same shared start as a level, then adds what a versus fight needs: the
// expendables, the dodge chance and a full timer. The next-level and beat-boss buttons are
// switched off, as the clicker's progress has no part in it.
void GameHUDMediator::OnRatingBossInitialized(
    std::shared_ptr<const model::RatingBossFightInitializedEventArgs> args) {
  GameHUDView* view = View.Get();
  if (!view || !args) return;
  view->SwitchState(GameplayController->CurrentMode(), Shortcuts(), false, false);
  OnObstacleInitialized(args->Level, args->LevelName, args->Obstacle, args->WeakElement(), HudBarMode::Boss);
  UpdateExpendablesPanel();
  UpdateChessIndicator();
  const model::VersusObstacle* boss = args->Obstacle;
  view->SetObstacleName(boss && boss->Name() ? *boss->Name() : std::string());
  view->SwitchMode(HudBarMode::Boss);
  view->SetProgressInfoState(true);
  view->SetProgressIcon(ProgressIconType::Boss);
  view->UpdateNextLevelAndBossButtons(false, false);
  view->SetObstacleDodge(boss ? boss->DodgeChance() : 0);
  // The fight starts with all its time left, so the same number is both the remaining time and the
  // maximum; OnPVPTimerUpdated moves the first one from then on.
  view->SetTimer(args->Timer, args->Timer);
}

void GameHUDMediator::OnPVPInitialized(std::shared_ptr<const model::PVPInitializedEventArgs> args) {
  GameHUDView* view = View.Get();
  if (!view || !args) return;
  view->SwitchState(GameplayController->CurrentMode(), Shortcuts(), false, false);
  OnObstacleInitialized(args->Level, args->LevelName, args->Obstacle, args->WeakElement(), HudBarMode::Boss);
  UpdateExpendablesPanel();
  UpdateChessIndicator();
  const model::PVPObstacle* rival = args->Obstacle;
  view->SetProgressInfoState(true);
  view->SetProgressIcon(ProgressIconType::Boss);
  view->UpdateNextLevelAndBossButtons(false, false);
  view->SetPVPOpponentName(rival && rival->Name() ? *rival->Name() : std::string());
  // This must follow OnObstacleInitialized, which has just shown the rival's own weak element; in
  // the other order that element would stay on screen.
  view->SetWeakElement(config::Element::Neutral);
  // Some realms keep their players' places to themselves.
  const bool showFlag = RealmsConfig->GetConfig(UserProfile->RealmId()).ShowLocation;
  // The view gets no flag at all, rather than an empty one, when the realm hides locations or
  // there is no rival.
  view->SetFlag(showFlag && rival ? std::optional<std::string>(rival->Flag()) : std::nullopt);
  view->SetObstacleDodge(rival ? rival->DodgeChance() : 0);
  view->SetTimer(args->Timer, args->Timer);
}

// The common start of every kind of fight. It wipes what the previous one left on the HUD, such as
// banners, effect marks and old timers, and then writes the level, the bar mode and the obstacle's
// values. Callers add their own details afterwards, so whatever they set replaces what is set
// here.
void GameHUDMediator::OnObstacleInitialized(std::int32_t level, const std::optional<std::string>& levelName,
                                            const model::IObstacle* obstacle, config::Element weakElement,
                                            HudBarMode barMode) {
  GameHUDView* view = View.Get();
  if (!view) return;
  view->HideAnimations();
  view->ToggleMobInfo(true);
  // The first part of the result is the offer's id, and 0 means that no bonus runs; the offer's
  // details are looked up just for a real id.
  const std::int32_t bonus = OffersHelper->GetCurrentBonus(config::OfferType::DpsBonus).first;
  view->SetDPSBonusState(bonus != 0, bonus != 0 ? OffersHelper->GetInfo(bonus) : nullptr);
  if (auto* effects = view->PvpEffects()) {
    // An effect that was still on when the last fight ended would otherwise stay lit over the new
    // obstacle.
    for (auto type : {model::PVPAbilityProcType::Regen, model::PVPAbilityProcType::Armor,
                      model::PVPAbilityProcType::Dodge})
      effects->TogglePVPEffect(type, false);
  }
  // AbilityUpdated reports one ability at a time and just when it changes, so a new fight fills
  // the whole grid once from the current state. An ability without info is passed over.
  if (auto* timers = view->AbilityTimers()) {
    for (model::IActiveAbility* ability : AbilitiesController->Abilities())
      if (auto info = AbilitiesUIMediator->GetAbilityInfo(ability->Type())) timers->OnAbilityUpdated(*info);
  }
  view->SetLevel(level, levelName.value_or(std::string()));
  view->SwitchMode(barMode);
  view->SetWeakElement(weakElement);
  // With no obstacle, armor and health are written as zero, which clears the numbers of the one
  // before.
  view->SetObstacleArmor(obstacle ? obstacle->Armor() : 0, obstacle ? obstacle->MaxArmor() : 0);
  view->SetObstacleHealth(obstacle ? obstacle->Health() : Quad::Zero,
                          obstacle ? obstacle->MaxHealth() : Quad::Zero);
}

void GameHUDMediator::OnObjectiveComplete(config::LevelObjectiveType /*type*/) {
  if (auto* view = View.Get()) view->SetProgressInfoState(false);
}

void GameHUDMediator::OnLevelObjectiveUpdated(model::ClickerObjectiveUpdatedEventArgs args) {
  GameHUDView* view = View.Get();
  if (!view || GameplayParams->CustomLevelProgressTimer() > 0) return;
  if (args.ObjectiveType == config::LevelObjectiveType::Timer) {
    // A level whose row was hidden gets it back once time is running. A progress of zero does not
    // bring the row back, though the timer itself is still updated.
    if (_storedBossTimer > 0 && args.Progress > 0) view->SetProgressInfoState(true);
    view->SetTimer(args.Progress, _storedBossTimer);
  } else {
    // Progress arrives as a fractional type and is cut to whole mobs for the counter.
    view->SetCounter(static_cast<std::int64_t>(args.Progress), static_cast<std::int64_t>(args.Target));
  }
}

void GameHUDMediator::OnPVPTimerUpdated(double time, double maxTime) {
  // The last tick may overshoot the end: a time of -0.2 is shown as 0.
  if (auto* view = View.Get()) view->SetTimer(std::max(time, 0.0), maxTime);
}

void GameHUDMediator::OnVersusAbilityProc(model::PVPAbilityProcArgs args) {
  GameHUDView* view = View.Get();
  if (!view) return;
  if (auto* effects = view->PvpEffects()) effects->TogglePVPEffect(args.ProcType, true);
  // The mark on the HUD follows every proc, while the scene effect plays just when the event asks
  // for it.
  if (args.PlayFx()) FXManager->PlayPvpEffect(args.ProcType);
  OnVersusAbilityChanged(args);
}

void GameHUDMediator::OnVersusAbilityFinished(model::VersusAbilityFinishedArgs args) {
  GameHUDView* view = View.Get();
  if (!view) return;
  if (auto* effects = view->PvpEffects()) effects->TogglePVPEffect(args.ProcType, false);
  FXManager->StopPvpEffects();
  OnVersusAbilityChanged(args);
}

void GameHUDMediator::OnVersusAbilityChanged(const model::PVPAbilityProcArgs& args) {
  // The chance is kept between 0 and 1, so a value of 1.3 shows as certain. Other effects leave
  // the dodge display alone, but the expendables are refreshed for all of them.
  if (args.ProcType == model::PVPAbilityProcType::Dodge)
    if (auto* view = View.Get()) view->SetObstacleDodge(std::clamp(args.Value, 0.0, 1.0));
  UpdateExpendablesPanel();
}

void GameHUDMediator::OnPVPAbilityStop() { UpdateExpendablesPanel(); }

void GameHUDMediator::UpdateExpendablesPanel() {
  GameHUDView* view = View.Get();
  if (!view) return;
  // The buttons are read afresh from the controller, one for each configured expendable; empty
  // entries in the list are skipped.
  for (const auto& entry : PVPItemsConfig->Expendables()) {
    if (!entry) continue;
    const config::PVPExpendableType type = entry->EffectType;
    view->UpdateExpendableButton(type, ExpandableController->IsExpendableEnabled(type),
                                 ExpandableController->ExpendableCount(type),
                                 ExpandableController->GetExpendableTimer(type));
  }
}

void GameHUDMediator::OnPVPExpendableTimerUpdated(config::PVPExpendableType type, double fraction) {
  // The event already carries the timer's fraction, so it is used directly and just this one
  // button is redrawn, which suits an update that may come often.
  if (auto* view = View.Get())
    view->UpdateExpendableButton(type, ExpandableController->IsExpendableEnabled(type),
                                 ExpandableController->ExpendableCount(type), fraction);
}

void GameHUDMediator::OnExpendableButtonClick(config::PVPExpendableType type) {
  // A press is dropped while gameplay is disabled, so nothing is spent then. After a use the whole
  // panel is refreshed to show the new counts.
  if (!GameplayController->Enabled()) return;
  ExpandableController->UseExpendable(type);
  UpdateExpendablesPanel();
}

void GameHUDMediator::OnDPSBonusChangedState(bool enabled, std::int32_t offerId) {
  GameHUDView* view = View.Get();
  if (!view) return;
  // Ids below 1 stand for no offer and are not looked up; the view then gets the state without any
  // details.
  view->SetDPSBonusState(enabled, offerId >= 1 ? OffersHelper->GetInfo(offerId) : nullptr);
}

void GameHUDMediator::OnClickerCompletionTimerUpdated(float seconds) {
  GameHUDView* view = View.Get();
  if (!view) return;
  // Time above zero brings a hidden row back; at zero the text is updated but the row's visibility
  // is left alone.
  if (seconds > 0) view->SetProgressInfoState(true);
  view->SetCompletionTimer(seconds);
}

generic::Steps GameHUDMediator::BossMessage() {
  if (auto* view = View.Get()) view->ShowBossMessage();
  co_yield generic::Wait::Seconds(BannerSeconds);
  if (auto* view = View.Get()) view->HideAnimations();
}

void GameHUDMediator::OnSwitchedToBossLevel() {
  // The routine is restarted on its own handle, so a second switch to a boss begins the banner's
  // time anew.
  generic::RoutineExtensions::Restart(*RoutineExecutor, BossMessage(), _bossMessageRoutine);
}

void GameHUDMediator::OnRestartedBossLevel() {
  generic::RoutineExtensions::Restart(*RoutineExecutor, WaitAndShowBossMessage(), _bossRestartRoutine);
}

generic::Steps GameHUDMediator::WaitAndShowBossMessage() {
  // A banner begun by OnSwitchedToBossLevel ends with HideAnimations. Left running, it would hide
  // the new banner before its time.
  generic::RoutineExtensions::Stop(*RoutineExecutor, _bossMessageRoutine);
  GameplayController->ToggleInteraction(false, this);
  // The banner and the configured delay are waited for together, with interaction held off until
  // the wait ends. Both toggles pass this mediator as the holder, so they form a pair: leaving the
  // second out would keep the game from answering.
  co_yield generic::Wait::All(BossMessage(),
                              generic::Wait::Seconds(GlobalConfig->BossLevelInteractionDelay()));
  GameplayController->ToggleInteraction(true, this);
}

void GameHUDMediator::OnObstacleHealthChanged(model::ObstacleHealthArmorChangedEventArgs args) {
  GameHUDView* view = View.Get();
  if (!view) return;
  view->SetObstacleHealth(args.CurrentHealth, args.MaxHealth);
  view->SetObstacleArmor(args.CurrentArmor, args.MaxArmor);
}

void GameHUDMediator::OnObstacleChanged(model::IObstacle* obstacle) {
  GameHUDView* view = View.Get();
  if (!view) return;
  // An obstacle of unknown element is treated like none at all: the bar empties and the element
  // falls back to neutral, so no element of the last obstacle lingers.
  if (obstacle && obstacle->WeakElement() != config::Element::Unknown) {
    _currentElement = obstacle->WeakElement();
    view->SetObstacleName(obstacle->Name().value_or(std::string()));
    view->SetWeakElement(_currentElement);
    if (GameplayController->CurrentMode() == GameMode::Clicker && GameplayController->IsBossLevel()) {
      int level = obstacle->Level();
      int max = ProgressProfile->CurrentMaxLevel();
      // On a boss level the boss bar shows for a level beyond the reached maximum, or for the
      // maximum itself while the mob number is negative. With a maximum of 50, level 51 is a boss,
      // level 50 is one at mob number -1 but not at 3, and level 49 shows the normal bar.
      bool boss = level > max || (level == max && ProgressProfile->CurrentMobNumber() < 0);
      view->SwitchMode(boss ? HudBarMode::Boss : HudBarMode::NormalMob);
    }
  } else {
    view->SwitchMode(HudBarMode::NoMobs);
    _currentElement = config::Element::Neutral;
  }
  // The element has to be settled above before the icons and both damages are read, as they are
  // shown for that element. OnStatChanged later filters by the same field, so a stale value would
  // let the wrong element's damage through.
  view->SwitchIcons(_currentElement);
  view->SetClickDamage(ClickerStats->Stats().GetStatValue(config::StatType::ClickDamage, _currentElement));
  view->SetDPS(ClickerStats->Stats().GetStatValue(config::StatType::DPS, _currentElement));
  UpdateLevelButtons(obstacle);
}

bool GameHUDMediator::ReadyForNextLevelButton(const model::IObstacle* obstacle) const {
  if (!obstacle) return false;
  // The button belongs to the main clicker without a custom map level, and is pointless once
  // auto-advance already moves the player on.
  if (GameplayController->CurrentMode() != GameMode::Clicker ||
      GameplayParams->CustomLevelMapEntryID() != 0 || GameSettings->AutoAdvanceIsOn())
    return false;
  int level = obstacle->Level();
  int max = ProgressProfile->CurrentMaxLevel();
  // With a maximum of 50, level 48 gets the button and level 52 does not. At level 50 itself the
  // helper decides whether level 51 may be entered.
  if (level != max) return level < max;
  return GameplayHelper->CanSwitchToMainCaveLevel(level + 1);
}

bool GameHUDMediator::ShouldShowBeatBossButton() const {
  switch (GameplayController->CurrentMode()) {
    case GameMode::Clicker:
      return ClickerController->CanBeatBoss();
    case GameMode::Custom:
      // The custom controller is asked just when it is also a clicker controller; any other kind
      // has no boss to beat and gets no button.
      if (auto* custom = dynamic_cast<model::IClickerController*>(CustomGameController.Get()))
        return custom->CanBeatBoss();
      return false;
    default:
      return false;
  }
}

void GameHUDMediator::UpdateLevelButtons(const model::IObstacle* obstacle) {
  if (auto* view = View.Get())
    view->UpdateNextLevelAndBossButtons(ReadyForNextLevelButton(obstacle), ShouldShowBeatBossButton());
}

void GameHUDMediator::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  GameHUDView* view = View.Get();
  // Misses are dropped along with incomplete events, so they cause no damage animation.
  if (!view || !args || !args->Obstacle || args->Type == model::TapType::Miss) return;
  const model::IObstacle& obstacle = *args->Obstacle;
  // The view gets the health after the hit, the maximum and the health before it. A hit of 30 on
  // an obstacle at 80 of 100 is passed as 50, 100 and 80.
  view->ShowDamageAnimation(obstacle.Health() - args->Damage, obstacle.MaxHealth(), obstacle.Health(),
                            args->Type == model::TapType::Crit);
}

void GameHUDMediator::OnStatChanged(model::StatChangedEventArgs args) {
  // The current element decides which per-second and per-tap damages reach the view, so it has to
  // be the one the HUD shows.
  if (GameHUDView* view = View.Get()) ShowDamageStat(*view, args, _currentElement);
}

void GameHUDMediator::OnAbilityUpdated(config::AbilityType type) {
  GameHUDView* view = View.Get();
  if (!view || !view->AbilityTimers()) return;
  // An ability the mediator has no info for leaves its timer as it is.
  if (auto info = AbilitiesUIMediator->GetAbilityInfo(type)) view->AbilityTimers()->OnAbilityUpdated(*info);
}

void GameHUDMediator::OnNumbersFormatsChanged(bool /*value*/) {
  GameHUDView* view = View.Get();
  if (!view) return;
  // The numbers themselves have not changed, so the view redraws those it holds in the new format;
  // the event's value is not needed.
  view->UpdateHealthValue();
  view->UpdateDpsValue();
  view->UpdateClickDamageValue();
  view->UpdatePVPDamageValue();
}

void GameHUDMediator::OnBeatBossButtonClick() {
  switch (GameplayController->CurrentMode()) {
    case GameMode::Custom:
      // A custom game jumps to its highest level through an event, whereas the main clicker turns
      // auto-advance on. In other modes the press does nothing.
      UINotifier->Notify<model::UIEvents::SwitchLevelButtonClicked>(CustomGameController->MaxLevel());
      break;
    case GameMode::Clicker:
      SettingsNotifier->Notify<model::SettingsEvents::ChangeAutoAdvance>(true);
      break;
    default:
      break;
  }
}

void GameHUDMediator::OnNextLevelButtonClick() {
  // The world-map's own levels come with the world map; the main clicker's button turns
  // auto-advance on, as the beat-boss button does.
  if (!GameplayParams->WorldMapEntry()) OnBeatBossButtonClick();
}

void GameHUDMediator::OnSurrenderButtonClicked() {
  if (GameplayController->Enabled()) GameplayController->SurrenderCurrentFight();
}

void GameHUDMediator::OnViewTapped(float x, float y) {
  // Taps go through the throttler first and reach the game from OnThrottledTap, which keeps them
  // to the configured rate.
  if (_tapsThrottler) _tapsThrottler->HandleEvent(generic::Pair<float>(x, y));
}

void GameHUDMediator::OnThrottledTap(generic::Pair<float> point) {
  UINotifier->Notify<model::UIEvents::SceneTapped>(point);
}

generic::Steps GameHUDMediator::UpdateThrottler() {
  while (_tapsThrottler) {
    // The throttler is fed scaled frame time, so the limit on taps runs with the game's clock and
    // not with real time.
    _tapsThrottler->Update(generic::RoutineClock().ScaledFrameTime());
    co_yield generic::NextFrame();
  }
}

void GameHUDMediator::GiveWayToTheRightPanel(bool rightOpen) {
  if (!ScreenManager) return;
  const model::LeftPanelState state = ScreenManager->GetLeftPanelState();
  if (rightOpen) {
    // The flag records a fold made here. A panel that was already hidden when the right one opened
    // is not marked, and so is not unfolded when the right one closes.
    _foldedForRightPanel = state == model::LeftPanelState::Visible;
    if (_foldedForRightPanel) ScreenManager->SetLeftPanelState(model::LeftPanelState::Hidden);
    return;
  }
  // Unfolded by the player meanwhile, the panel stays as it is. So it does when the right panel closed
  // for a screen that stands over the game now, a popup or a screen laid over the middle such as the
  // elite heroes or the chat: reopening the panel's screen would close the popup, or take the current
  // view from the screen over the middle and leave it standing over the fight where the back key no
  // longer reaches it. Only back at the game does the panel come back.
  if (!std::exchange(_foldedForRightPanel, false) || state != model::LeftPanelState::Hidden) return;
  const model::ViewType current = ScreenManager->CurrentView();
  if (current != model::ViewType::GameHUDView && current != model::ViewType::Undefined) return;
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
}

// Runs once a frame and carries the panel's whole path: it reads the wanted state, moves the slide
// one step and, when something changed, lays out the view and the camera. Costly work waits behind
// _needUpdateLeftPanel, which any change of screen, scale, visibility or right panel sets.
generic::Steps GameHUDMediator::UpdateLeftPanel() {
  // The side panel is authored in reference units of the HUD's canvas: its tab column, its full width
  // and the top panel above the scene.
  constexpr float TabColumn = engine::OR::ReferenceTabPanelWidth;
  constexpr float OpenPanel = engine::OR::ReferenceLeftPanelWidth;
  constexpr float TopPanel = engine::OR::ReferenceTopPanelHeight;
  // Starting from the present time makes the first frame's step zero. The unscaled clock lets the
  // panel slide while game time is slowed or stopped.
  double last = generic::RoutineClock().UnscaledTime();
  glm::vec2 screen{0, 0};
  float unit = 0;
  while (true) {
    const double now = generic::RoutineClock().UnscaledTime();
    const auto frame = static_cast<float>(now - last);
    last = now;
    const bool open = ScreenManager && ScreenManager->GetLeftPanelState() == model::LeftPanelState::Visible;
    if (_restoreLeftPanel) {
      // The request holds for a single frame: it is cleared before the test, so one that finds the
      // panel folded or another view in front is dropped and not kept for later.
      _restoreLeftPanel = false;
      if (open && ScreenManager->CurrentView() == model::ViewType::GameHUDView &&
          !ScreenManager->ViewActive(_currentLeftPanelToggle))
        ScreenManager->OpenPanelByView(_currentLeftPanelToggle, {}, true, true);
    }
    const float target = open ? 1.0F : 0.0F;
    const float previous = _leftPanelNormalizedPosition;
    // The factor 5 sets the speed: a frame of 0.02 s allows a step of 0.1, so a full slide from 0
    // to 1 takes about 0.2 s.
    _leftPanelNormalizedPosition = engine::canvas_utils::Move(previous, target, frame * 5);
    const platform::Canvas* canvas =
        View ? View->OwnerNode().GetComponentInParent<platform::Canvas>() : nullptr;
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0F;
    // Both remembered values start at zero, so the first pass counts as a change and picks up the
    // real size and scale.
    if (screen != engine::screen::Size() || scale != unit) {
      screen = engine::screen::Size();
      unit = scale;
      _needUpdateLeftPanel = true;
    }
    // With the screens all put away (a stopped game's message, a start-up) the HUD draws neither the
    // side panel nor the top bar, so the game takes the whole screen rather than leave their place black.
    const bool hudDrawn = ui::ScreenManager::IsActive() && View && View->OwnerNode().ActiveInHierarchy();
    if (hudDrawn != _hudDrawn) {
      _hudDrawn = hudDrawn;
      _needUpdateLeftPanel = true;
    }
    // A right panel stands over the scene's far side: the camera leaves it that width while it is open.
    const bool rightOpen =
        engine::OR::Landscape() && ScreenManager && ScreenManager->ViewActive(model::ViewType::RightView);
    // The call is made on the change alone, not on every frame, because GiveWayToTheRightPanel
    // records the panel's state as it was when the right one opened. A fold it makes moves the
    // slide from the next frame on.
    if (rightOpen != _rightPanelOpen) {
      _rightPanelOpen = rightOpen;
      _needUpdateLeftPanel = true;
      GiveWayToTheRightPanel(rightOpen);
    }
    if (_leftPanelNormalizedPosition != previous || _needUpdateLeftPanel) {
      GameHUDView* view = View.Get();
      // The view may answer with a position other than the one it was given, and the camera
      // follows that answer. It is clamped so that the width below stays between the tab column
      // and the full panel.
      const float shown = view != nullptr ? view->SetLeftPanelPosition(_leftPanelNormalizedPosition)
                                          : _leftPanelNormalizedPosition;
      const float opened = std::clamp(shown, 0.0F, 1.0F);
      _leftPanelShown = opened;
      engine::BaseGameCamera::TopOffset = _hudDrawn ? TopPanel * unit : 0.0F;
      // Widths are in reference units and the canvas scale turns them into pixels. Were the column
      // 100, the panel 500 and the scale 2, a half-open panel would take (100 + 0.5 * 400) * 2 =
      // 600 pixels. With the HUD not drawn the offset is 0.
      engine::BaseGameCamera::LeftOffset =
          _hudDrawn ? (TabColumn + opened * (OpenPanel - TabColumn)) * unit : 0.0F;
      engine::BaseGameCamera::RightOffset = _hudDrawn && _rightPanelOpen ? OpenPanel * unit : 0.0F;
      // The three offsets are shared statics, so the viewport is updated after all of them are
      // written.
      if (GameCamera) GameCamera->UpdateViewport();
      if (view != nullptr && ScreenManager) view->SetLeftPanelState(ScreenManager->GetLeftPanelState());
      // Folded away, the panel takes its screen with it; only the tab column stays. Folded for a right
      // panel, the screen waits out of sight: hiding it would take the right panel's place as the current
      // view, and the panel brings it back when the right one closes.
      if (_leftPanelNormalizedPosition <= 0 && ScreenManager && !_rightPanelOpen &&
          ScreenManager->GetLeftPanelState() != model::LeftPanelState::Visible &&
          ScreenManager->ViewActive(_currentLeftPanelToggle))
        ScreenManager->HideView(_currentLeftPanelToggle, true);
      _needUpdateLeftPanel = false;
    }
    // This part runs every frame, outside the change check, because the info panel may appear at a
    // moment when nothing else has changed. While that view is missing the cast gives null and its
    // settings wait.
    if (GameHUDView* view = View.Get(); view != nullptr && engine::OR::Landscape() && ScreenManager) {
      view->SetRightPanelWidth(rightOpen ? OpenPanel : 0.0F);
      // The level's row rises into the top bar beside a right panel, where the hero currencies stand.
      if (auto* info = dynamic_cast<InfoPanelView*>(ScreenManager->GetView(model::ViewType::InfoPanelView))) {
        info->SetHeroCurrenciesShown(!rightOpen);
        // A fully open panel gives no slide, a folded one the whole difference between the panel
        // and its tab column, so the currencies move along with the panel's edge.
        info->SetHeroCurrenciesSlide((1 - _leftPanelShown) * (OpenPanel - TabColumn));
      }
    }
    if (GameHUDView* view = View.Get()) {
      const float abilities = AbilitiesUIMediator ? AbilitiesUIMediator->NormalizedPanelPosition() : 0.0F;
      const float map = WorldMapUIMediator ? WorldMapUIMediator->NormalizedPanelPosition() : 0.0F;
      // Either panel pushes the bottom buttons away on its own: abilities at 0.25 with the map
      // closed leave 0.75, and one panel fully open leaves 0. A missing mediator counts as closed.
      view->SetBottomButtonsState((1 - abilities) * (1 - map));
    }
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::ui
