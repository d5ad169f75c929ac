// The autochess lobby's mediator: keeps the player's queue token in step with the game server, runs the
// matchmaking wait (a random match, continuing one, creating or joining a private room, its owner's
// start), watches another player's match, and hands the match to the match client.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/autochess/lobby/chess_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/networking/chess_queue_records.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBattlerBonusesConfig;
class IChessConfig;
class IRealmsConfig;
struct ChessSeasonEntry;
}  // namespace orvik::config
namespace orvik::framework {
class ICommandRunner;
class IFactoryContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IDecksProfile;
class ILootProfile;
class IProfileHelper;
class IRatingsHelper;
class IUserProfile;
class NetworkingException;
struct RatingData;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net
namespace orvik::ui {
class BackKeyTable;
class IPopupManager;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::autochess {

class ChessDecksMediator;
class ChessRatingsPanel;
class IChessBattleController;
class IChessRequestService;

class IChessUIMediator {
 public:
  virtual ~IChessUIMediator() = default;
  // The back key while the lobby is open.
  virtual void ExitView() = 0;
};

class ChessUIMediator final : public ui::BaseMediator<ChessUIView>, public IChessUIMediator {
 public:
  DEPENDENCY(config::IChessConfig, ChessConfig);
  DEPENDENCY(config::IBattlerBonusesConfig, BattlerBonusesConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IRatingsHelper, RatingsHelper);
  DEPENDENCY(model::ILootProfile, LootProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(ui::BackKeyTable, BackKeys);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IChessRequestService, ChessRequests);
  DEPENDENCY(IChessBattleController, Match);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);

  // The least length of a key the player types.
  static constexpr std::size_t KeySize = 6;

  ChessUIMediator();
  ~ChessUIMediator() override;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void ExitView() override;
  void OnInjected() override;

  void Please(bool subscribe);
  void Toggle(bool value);
  void ResetToken();
  void StopWaitPlay();

  const std::optional<model::ChessQueueToken>& CurrentToken() const { return _currentToken; }
  bool HasToken() const { return _currentToken.has_value(); }
  const std::string& NewGameVersionLabel() const { return _newGameVersionLabel; }
  ChessDecksMediator& Decks() { return *_decks; }
  // The row of the player's own standing in the ratings list, separators counted; 0 without one.
  std::int32_t OwnRatingsIndex() const { return _ownIndex; }
  const std::optional<std::int32_t>& SelectedSeason() const { return _selectedSeason; }
  // Whether the bonuses button shows the alliances (else the items); it starts on the items.
  bool BonusesSwitch() const { return _bonusesSwitch; }

  // The season standings (the ratings panel).
  void OnRatingsClick();
  void OnRatingsBackClick();
  void OnRewardsClick();
  void OnRewardsBackClick();
  void OnSomePeriodClick(bool onNextWeek);
  void StopUpdateRatings();

 private:
  void UpdatePanel();
  generic::Steps UpdatePanelRoutine();
  void UpdateRoom(bool reset);
  generic::Steps UpdateRoomRoutine();

  void OnPlayButtonClick();
  void OnContinueButtonClick();
  void OnPlayOwnButtonClick();
  void OnOwnStartButtonClick();
  void OnOwnJoinButtonClick();
  void OnHideOwnClick();
  void OnCancelButtonClick();
  void OnBeginPlayClick();
  void OnBackButtonClick();
  void OnUpdateClick();
  void OnButtonAction(ChessUIButton button);
  void OnContinueChessPlay() { _continuePlay = true; }
  // The lobby's pages on the match: the bonus items or the alliances, the items' catalogue, and the
  // levels of an alliance tapped in its catalogue.
  void ShowBonuses();
  void ShowItems();
  void OnAlliancesItemClick(std::int32_t groupId);
  // Closes the first page that is open, the rules before the season's notes before the catalogues.
  bool HidePages();

  void RestartWait(bool own, std::optional<std::string> key);
  generic::Steps WaitPlay(bool own, std::optional<std::string> key);
  generic::Steps StopWaitRoutine(std::string token);
  generic::Steps BeginPlayRoutine(std::string token);
  generic::Steps WatchUserRoutine(std::string room, std::string user);
  void CancelWaitPlay();
  void ShowWaitingPlayers(const std::string& player);
  bool IsOwner(const model::ChessQueueToken& token, const std::string& player) const;
  void ProceedToGame(const model::ChessQueueToken& token, const std::string& user);
  void OnWatchUserClick(std::string room, std::string user);
  void OnRequestTokenError(const model::NetworkingException& failure, bool withKey);
  void OnError(const model::NetworkingException& failure);
  void StopOrTell(const model::NetworkingException& failure);
  void ShowInfo(const std::string& key);
  std::shared_ptr<net::RequestTask> CheckToken(const std::string& id, bool filtered);

  ChessRatingsPanel* Ratings() const;
  void PleaseRatings(bool subscribe);
  void RestartRatingsRoutine();
  // The period the ratings panel shows: the current one, or the one before it.
  std::int32_t ShownRatingsPeriod() const;
  void OnRewardClick(std::int32_t id);
  void OnUserClick(bool isClan, std::string id);
  // Reads the standings of the period shown; `asked` where the player asked for them.
  generic::Steps UpdateRatings(bool asked);
  generic::Steps UpdateRatingsRoutine();
  void UpdateRatingsPanel(const model::RatingData& data);

  std::unique_ptr<ChessDecksMediator> _decks;
  std::optional<model::ChessQueueToken> _currentToken;
  std::shared_ptr<generic::IRoutine> _routine;
  std::shared_ptr<generic::IRoutine> _roomRoutine;
  std::shared_ptr<generic::IRoutine> _ratingsRoutine;
  std::optional<std::int32_t> _selectedSeason;
  bool _isPrevRatingsPeriod = false;
  std::int32_t _ownIndex = 0;
  std::shared_ptr<const config::ChessSeasonEntry> _currentSeason;
  std::int32_t _currentPeriod = 0;
  bool _cancelClicked = false;
  bool _startClicked = false;
  bool _continuePlay = false;
  bool _bonusesSwitch = false;
  std::string _newGameVersionLabel;
};

}  // namespace orvik::features::autochess
