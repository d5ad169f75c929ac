// Rewarded adverts for the clicker offers and the clan science: starts the advert network once the
// player has signed in, keeps one advert loaded with a growing pause after failures, blocks the game
// while one shows and gives it back when the advert ends or the network stays silent, counts the
// watched adverts and tells the requester that its advert paid out. `DummyAdsController` stands in
// where the platform has no adverts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/ads_events.h"
#include "model/events/event_groups.h"
#include "model/offers/ads_controller.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IAdMediation;
class IDateTimeProvider;
class IGameplayController;
class OffersProfile;
}  // namespace orvik::model

namespace orvik::net {
class ICommonSessionController;
}

namespace orvik::ui {
class IPopupManager;
class IScreenFade;
}  // namespace orvik::ui

namespace orvik::features::offers {

class AdsController final : public model::IAdsController,
                            public framework::IDependent,
                            public generic::Tracked {
 public:
  // How long a shown advert may keep the game blocked with no word from the network, in seconds of
  // the game in front.
  static constexpr float SilenceLimit = 13.0F;
  // A first session loads its first advert only after the player has settled in.
  static constexpr float FirstSessionPreloadDelay = 60.0F;
  static constexpr int MaxBackOffPower = 6;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IAdsEvent>, AdsNotifier);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(model::OffersProfile, OffersProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  DEPENDENCY(model::IAdMediation, AdMediation);

  ~AdsController() override;
  void OnInjected() override { Please(true); }
  void OnDispose() override;

  bool ShowingAd() const override { return _showingAd; }
  generic::Enevt<std::int32_t, bool>& AdWatched() override { return _adWatched; }
  bool IsAdAvailable(bool tryPreload) override;
  void ShowAd(bool isLimitedAd, std::int32_t watchingForLotId, bool watchingForScienceUpgrade) override;

  // Blocks the game for an advert (false) or gives it back (true); nothing when it already is so.
  void SwitchAdShowing(bool enableGameplay);
  // Loads the next advert after `forcedDelay` seconds, or after the pause the failures so far call for.
  void PreloadAd(float forcedDelay);
  // The rewarded unit of the build's settings.
  static std::string RewardedAdUnitId();

  bool SessionStarted() const { return _sessionStarted; }
  std::int32_t LoadAdRetries() const { return _loadAdRetries; }

 private:
  void Please(bool subscribe);
  void PleaseSdk(bool subscribe);
  void OnAuthenticated();
  void OnPaused(bool);
  void OnResumed();
  void OnSdkInitialized();
  void OnLoaded(std::string);
  void OnLoadFailed(std::string);
  void OnDisplayFailed(std::string);
  void OnHidden(std::string);
  void OnRewardReceived(std::string);
  void OnAdWatched();
  void ShowNotAvailable();
  void UnblockIfShowing();
  generic::Steps Initialize();
  generic::Steps LoadAfter(float delay);
  generic::Steps SkipSilence();

  bool _sessionStarted = false;
  bool _sdkSubscribed = false;
  bool _showingAd = false;
  bool _isLimitedAd = false;
  std::int32_t _watchingForLotId = 0;
  bool _watchingForScienceUpgrade = false;
  std::int32_t _loadAdRetries = 0;
  generic::Enevt<std::int32_t, bool> _adWatched;
  std::shared_ptr<generic::IRoutine> _initRoutine;
  std::shared_ptr<generic::IRoutine> _adPreloadRoutine;
  std::shared_ptr<generic::IRoutine> _gameBlockSkipperRoutine;
};

// Where the platform has no adverts: none is ever ready, none is shown and none pays out.
class DummyAdsController final : public model::IAdsController {
 public:
  bool ShowingAd() const override { return false; }
  generic::Enevt<std::int32_t, bool>& AdWatched() override { return _adWatched; }
  bool IsAdAvailable(bool) override { return false; }
  void ShowAd(bool, std::int32_t, bool) override {}

 private:
  generic::Enevt<std::int32_t, bool> _adWatched;
};

}  // namespace orvik::features::offers
