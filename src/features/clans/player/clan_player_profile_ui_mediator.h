// Drives a player's profile: what the viewer may see and do to the shown player by realm, clan and
// rank, and the actions: a letter, blocking, kicking or leaving, a new rank with the clan's admin limit,
// the battle log, a training battle, the player's clan.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/clans/player/clan_player_profile_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/players/player_records.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IAchievementsConfig;
class IBankConfig;
class IBattlerConfig;
class IChessConfig;
class IHeroesConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IClanProfile;
class IHeroFrameRegistry;
class ITitlesController;
class IDateTimeProvider;
class ILoginOrEditProfileController;
struct INetworkingEvent;
class ILootDescriber;
class IProfileHelper;
class IProgressProfile;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::clans {

class INetworkingClanRequests;

class ClanPlayerProfileUIMediator final
    : public ui::NetworkingMediator<ClanPlayerProfileUIView, std::shared_ptr<model::Player>> {
 public:
  static constexpr int ClanAdminLimit = 3;
  static constexpr const char* AdminLimitKey = "CLAN_PLAYER_PROFILE_ADMIN_LIMIT";

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UiNotifier);
  DEPENDENCY(framework::INotifier<model::IPlayerBlockingEvent>, BlockNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(config::IAchievementsConfig, AchievementsConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IChessConfig, ChessConfig);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(INetworkingClanRequests, ClanRequests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ITitlesController, TitlesController);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(model::ILoginOrEditProfileController, LoginOrEditProfileController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  bool IsOwnRealm() const;
  bool CanShowOnline() const;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void RefreshView();

  void OnButtonClicked(ClanPlayerProfileUIButton button);
  // The own profile was edited: shown again and sent to the server.
  void OnEditHeroPopupClosed();
  // The shown profile takes the player's own name, picture and flag.
  void ShowOwnProfile();
  void OnLootRewardClick(std::int32_t id);
  void OnBadgeClick(std::int32_t id);
  void OnViewClan(std::string clanId);
  void OnPlayerBlockingChanged(std::string playerId, bool blocked);
  void OnMaxReachedLevelChanged(std::int32_t level);

  generic::Steps SendLeaveOrKickClanRequestImpl();
  generic::Steps SendChangePlayerClanRankRequestImpl(model::ClanRank role);

 private:
  void Please(bool subscribe);
  void AddBestHeroes(const model::Player& player, ClanPlayerProfileData& data) const;
  void AddChess(const model::Player& player, ClanPlayerProfileData& data) const;
  void OnBlockPlayer();
  void OnPromoteButtonClick();
};

}  // namespace orvik::features::clans
