#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "framework/events/event.h"
#include "generic/events/event_throttler.h"
#include "generic/events/pair.h"
#include "generic/routines/steps.h"
#include "model/chat/chat_preview.h"
#include "model/events/bank_events.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/game_mode.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IGlobalConfig;
class IPVPItemsConfig;
class IRealmsConfig;
enum class PVPExpendableType : std::int32_t;
}  // namespace orvik::config
namespace orvik::engine {
class IGameCamera;
}
namespace orvik::framework {
template <class>
class INotifier;
struct IGlobalEvent;
}  // namespace orvik::framework
namespace orvik::generic {
class DateTime;
class IClock;
class IRoutineExecutor;
class IRoutine;
}  // namespace orvik::generic
namespace orvik::model {
class IAbilitiesController;
class IClickerController;
class IClickerStats;
class ICustomGameController;
class IDateTimeProvider;
class IAccountLinkHint;
class IExpandableController;
class ILootProfile;
class IMailController;
class IWorldMapUIMediator;
class INetworkingChessRequests;
class IOffersUIMediator;
class IRealServerOfferDto;
class IServerOffersController;
class NetworkingParams;
struct PlayerProfile;
struct WarpData;
class IOffersHelper;
class IUserProfile;
class IGameplayController;
class IGameplayParams;
class IGameSettings;
class IObstacle;
class IProgressProfile;
class ClickerLevelInitializedEventArgs;
class ObstacleTappedEventArgs;
class PVPInitializedEventArgs;
class RatingBossFightInitializedEventArgs;
struct ClickerObjectiveUpdatedEventArgs;
}  // namespace orvik::model

namespace orvik::ui {

class IScreenManager;
class IShortcutsHelper;
class ISpinner;
namespace scene {
class IFXManager;
}

// Follows the fight and pushes it into the game HUD: level and objective, the obstacle's name, bars
// and element, the player's damage, the PvP and rating-boss fights with their timers, abilities and
// expendables, the banners and the running abilities. It turns the HUD's presses into game actions
// and lets at most MaxTapsPerSecond taps a second reach the clicker. It also connects the HUD with the
// other screens: the bank or mail, the pending loot, the clicker and server offers, the update and
// account-link reminders and the autochess indicator.
class GameHUDMediator final : public BaseMediator<GameHUDView>, public IGameHUDMediator {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::IOffersEvent>, OffersNotifier);
  DEPENDENCY(framework::INotifier<model::IRatingEvent>, RatingNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IServerOfferEvent>, ServerOfferNotifier);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(ISpinner, Spinner);
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(model::IChatPreviewFactory, ChatPreviews);
  DEPENDENCY(model::IServerOffersController, ServerOffers);
  DEPENDENCY(model::IOffersUIMediator, OffersUIMediator);
  DEPENDENCY(model::ILootProfile, LootProfile);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::INetworkingChessRequests, NetworkingChessRequests);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);
  DEPENDENCY(model::IAccountLinkHint, AccountLinkHint);
  DEPENDENCY(generic::IClock, Clock);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(scene::IFXManager, FXManager);
  DEPENDENCY(IGameplayHelper, GameplayHelper);
  DEPENDENCY(model::IAbilitiesController, AbilitiesController);
  DEPENDENCY(model::IOffersHelper, OffersHelper);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IAbilitiesUIMediator, AbilitiesUIMediator);
  DEPENDENCY(model::IWorldMapUIMediator, WorldMapUIMediator);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(model::IExpandableController, ExpandableController);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IClickerController, ClickerController);
  DEPENDENCY(model::ICustomGameController, CustomGameController);
  DEPENDENCY(IShortcutsHelper, ShortcutsHelper);
  DEPENDENCY(engine::IGameCamera, GameCamera);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnLanguageUpdated(std::string language) override;

  void ToggleMobInfo(bool on) override;
  void ToggleChatPreview(bool enable) override;
  model::IChatPreview* ChatPreview() const { return _chatPreview.get(); }
  void HideAnimations() override;
  generic::Steps ShowPVPMessage() override;
  ShortcutButtonState GetShortcutButtonState(ShortcutButtonType type) const override;

  static constexpr std::string_view ViewedOffersPrefsKey = "s_of_v";

  // Yes, no, or no answer yet: the account-link reminder shows for an unlinked account, never to a
  // newcomer.
  std::optional<bool> IsLinkButtonVisible() const;

  // The taps throttler's count, for a look from outside.
  bool Throttling() const { return _tapsThrottler != nullptr; }

 private:
  void Please(bool subscribe);
  void PleaseView(bool subscribe);

  void OnGameStopped(model::StopArgs args);
  void OnClickerHide();
  void OnClickerShow();
  void OnClickerLevelInitialized(std::shared_ptr<const model::ClickerLevelInitializedEventArgs> event);
  void OnRatingBossInitialized(std::shared_ptr<const model::RatingBossFightInitializedEventArgs> args);
  void OnPVPInitialized(std::shared_ptr<const model::PVPInitializedEventArgs> args);
  // What the three fight starts share: the level, the bars, the bonus and the markers.
  void OnObstacleInitialized(std::int32_t level, const std::optional<std::string>& levelName,
                             const model::IObstacle* obstacle, config::Element weakElement,
                             HudBarMode barMode);
  void OnObjectiveComplete(config::LevelObjectiveType type);
  void OnLevelObjectiveUpdated(model::ClickerObjectiveUpdatedEventArgs args);
  void OnClickerCompletionTimerUpdated(float seconds);
  void OnPVPTimerUpdated(double time, double maxTime);
  void OnPVPExpendableTimerUpdated(config::PVPExpendableType type, double fraction);
  void OnVersusAbilityProc(model::PVPAbilityProcArgs args);
  void OnVersusAbilityFinished(model::VersusAbilityFinishedArgs args);
  void OnPVPAbilityStop();
  void OnVersusAbilityChanged(const model::PVPAbilityProcArgs& args);
  void UpdateExpendablesPanel();
  void OnExpendableButtonClick(config::PVPExpendableType type);
  void OnDPSBonusChangedState(bool enabled, std::int32_t offerId);
  void OnSwitchedToBossLevel();
  void OnRestartedBossLevel();
  void OnObstacleHealthChanged(model::ObstacleHealthArmorChangedEventArgs args);
  void OnObstacleChanged(model::IObstacle* obstacle);
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args);
  void OnStatChanged(model::StatChangedEventArgs args);
  void OnAbilityUpdated(config::AbilityType type);
  void OnNumbersFormatsChanged(bool value);
  void OnBeatBossButtonClick();
  void OnNextLevelButtonClick();
  void OnSurrenderButtonClicked();
  void OnViewTapped(float x, float y);
  void OnShortcutClicked(ShortcutButtonType type);
  void OnLeftButtonsListToggled(bool value);
  void OnThrottledTap(generic::Pair<float> point);

  // Navigation and offers.
  void PleaseNavigation(bool subscribe);
  void OnBankOrMailButtonClick();
  void OnLootButtonClick();
  void UpdateLootButton();
  void OnOffersBtnClick();
  void OnOfferButtonClicked(std::int32_t id);
  void OnOffersChanged(std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers);
  void OnOffersViewed(std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers);
  void SetOffersUnseenState(const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers);
  void OnViewShown();
  void OnGeneratedOffer(std::int32_t id);
  void OnOfferExpired(std::int32_t id, bool purchased);
  void OnObstacleDestroyed(model::IObstacle* obstacle);
  void OnGameModeChanged(model::GameMode mode);
  void RestartOffersUpdate();
  bool CanShowOffers() const;
  generic::Steps UpdateOffersRoutine();
  void SetUpdLinkState();
  void OnUpdateBtnClicked();
  void OnLinkBtnClick();
  generic::Steps CheckLinkState();
  void UpdateChessIndicator();
  void OnChessIndicatorClick();
  generic::Steps ConnectChessRoutine();
  void OnNewMaxLevelReached(std::int32_t level);
  void OnInAppPurchased(model::BankEvents::Product product, model::BankEvents::Purchase purchase);
  void OnTimeWarped(std::shared_ptr<const model::WarpData> warp);
  void OnAuthenticated();
  void OnChatButtonClick();
  void OnViewStartedLoading(model::ViewType type);
  void OnViewLoaded(model::ViewType type);
  void OnLandscapeTabClick(model::ViewType type);
  void OnToggleLeftPanelClick();
  void OnLeftPanelStateChanged(model::LeftPanelState state, model::LeftPanelState previous);
  void OnViewFinishedOpening(BaseView* view);

  bool ReadyForNextLevelButton(const model::IObstacle* obstacle) const;
  bool ShouldShowBeatBossButton() const;
  void UpdateLevelButtons(const model::IObstacle* obstacle);
  ShortcutStates Shortcuts() const;

  // How long a banner stands before it goes.
  static constexpr double BannerSeconds = 2.0;

  generic::Steps UpdateThrottler();
  // Landscape: slides the side panel's share of the screen towards its state and keeps the game
  // camera's view on the part of the screen that the panels leave free.
  generic::Steps UpdateLeftPanel();
  // In the wide layout the side panel folds away while a right panel stands open, so that the scene keeps
  // its room between them, and comes back once the right panel closes.
  void GiveWayToTheRightPanel(bool rightOpen);
  generic::Steps WaitAndShowBossMessage();
  generic::Steps BossMessage();

  config::Element _currentElement = config::Element::Unknown;
  std::unique_ptr<generic::EventThrottler<generic::Pair<float>>> _tapsThrottler;
  // Made once, on the first initialisation, and kept while the HUD comes and goes.
  std::unique_ptr<model::IChatPreview> _chatPreview;
  std::shared_ptr<generic::IRoutine> _tapsRoutine, _bossMessageRoutine, _bossRestartRoutine;
  std::shared_ptr<generic::IRoutine> _leftPanelRoutine, _linkRoutine, _offersRoutine;
  // Another offers update is wanted once the running one is over.
  bool _offersAgain = false;
  float _leftPanelNormalizedPosition = 0.999F;
  // How far the side panel stands open as last laid out, 0 folded to 1 open.
  float _leftPanelShown = 1.0F;
  // The screen shown in the wide layout's side panel, or last chosen for it.
  model::ViewType _currentLeftPanelToggle = model::ViewType::HeroesView;
  bool _needUpdateLeftPanel = true;
  // The HUD was opened again: once that opening has hidden the other screens, bring back the side
  // panel's screen if the panel is meant to be shown.
  bool _restoreLeftPanel = false;
  // Whether the HUD, and with it the side panel's and the top bar's place, was drawn last frame.
  bool _hudDrawn = true;
  // Whether a right panel stood open in the wide layout last frame, taking its width from the scene.
  bool _rightPanelOpen = false;
  // The side panel was folded for the right panel, not by the player: it comes back when that closes.
  bool _foldedForRightPanel = false;
  float _storedBossTimer = 1;
};

}  // namespace orvik::ui
