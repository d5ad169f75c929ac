// The client side of one autochess match: it connects to the match server, keeps the room
// snapshot as the client's whole model of the match, applies every server message to it, drives
// the board and the match HUD, turns the player's taps into commands and leaves the match.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle_engine/round_result.h"
#include "features/autochess/controller/chess_battle_controller_interface.h"
#include "features/autochess/controller/chess_play_set.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/scene/board_geometry.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/battler/card_data.h"
#include "model/chess/chess_records.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/networking/chess_queue_records.h"
#include "ui/battler/bonus_data.h"

namespace orvik::config {
class IBattlerBonusesConfig;
class IBattlerConfig;
class IChessConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::framework {
class ICommandRunner;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IAvatar;
class IBattlerClickerUIFormer;
class IHeroFrameRegistry;
class IProfileHelper;
class NetworkingException;
namespace chess {
class IChessNetworking;
}
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class BackKeyTable;
}

namespace orvik::features::autochess {

class IChessSceneController;
class IChessHud;

using model::chess::ClientSnapshot;
using model::chess::Guid;
using model::chess::RoomSnapshot;

// The preference that makes a shop tap open the card's hint instead of buying.
inline constexpr const char* ShopHintKey = "CHESS_SHOW_SHOP_HINT";

class ChessBattleController final : public IChessBattleController,
                                    public framework::IDependent,
                                    public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IChessConfig, ChessConfig);
  DEPENDENCY(config::IBattlerBonusesConfig, BattlerBonusesConfig);
  DEPENDENCY(model::chess::IChessNetworking, ChessNetworking);
  DEPENDENCY(IChessSceneController, ChessSceneController);
  DEPENDENCY(IChessHud, ChessHud);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(ui::BackKeyTable, BackKeys);

  // The back key in a running match asks to leave it, before any screen's own back key, however the
  // match was begun.
  void OnInjected() override;

  // Seconds.
  static constexpr float WatchPeriod = 5.5F;
  static constexpr float SkipPeriod = 15.0F;
  static constexpr float SkipWaitPeriod = 10.9F;
  static constexpr float SkipBtnPeriod = 5.0F;
  static constexpr float SyncPeriod = 5.0F;
  static constexpr float ConnectWaitPeriod = 12.0F;
  static constexpr float ReconnectWaitPeriod = 3.0F;
  static constexpr float TimerShowDelay = 4.4F;
  // The server's clock runs this far ahead of the snapshot that carried it.
  static constexpr double ClockLead = 0.23;
  // Frames in which a card released just off the sell area is still sold.
  static constexpr std::int32_t SellGraceFrames = 10;
  // The first deck of the battle board from view 0, the second from this one.
  static constexpr std::int32_t SecondDeckView = 24;

  // Plays one round of a battle log on the board from content `startIndex`, telling the index of each
  // content it starts and ending early once asked to skip; by default the board's own card actions
  // (`BattleRoundRoutine`).
  using RoundPlayer =
      std::function<generic::Steps(battle_engine::RoundResult round, std::int32_t startIndex,
                                   std::function<void(std::int32_t)> onContent, std::function<bool()> skip)>;
  RoundPlayer PlayRound;

  ChessBattleController();
  ~ChessBattleController() override;

  // The match log: the "chess" file log when the game was started with its switch, else nothing; a
  // test hands its own sink.
  using MatchLogSink = std::function<void(std::string_view)>;
  void SetMatchLog(MatchLogSink sink) { _log = std::move(sink); }
  void Log(std::string_view text) const;

  void Connect(const model::ChessConnectData& data, const Guid& playerId, const std::string& url) override;
  bool ExitView() override;
  bool Connected() const override { return _connected; }
  void Exit(bool showChessPanel) override;

  // ---- The match's state, for the HUD, the board and tests ----
  const std::optional<RoomSnapshot>& CurrentSnapshot() const { return _currentShapshot; }
  const ClientSnapshot* GetSnapshot(const Guid& id) const;
  const ClientSnapshot* GetOwnSnapshot() const { return GetSnapshot(_ownUID); }
  const ClientSnapshot* GetCurrentSnapshot() const { return GetSnapshot(_currentUID); }
  const model::PlayerBattleData* GetUser(const std::string& id) const;
  // The portrait of a participant's avatar value, resolved once a match; none for a blank value or
  // without the profile helper.
  std::shared_ptr<const model::IAvatar> AvatarOf(const std::string& avatar) const;
  const Guid& OwnId() const { return _ownUID; }
  const Guid& CurrentId() const { return _currentUID; }
  bool OwnBoard() const { return _currentUID == _ownUID; }
  bool PrepareToExit() const { return _prepareToExit; }
  std::int32_t Connections() const { return _connections; }
  // The ticket the match was entered with; none when watching.
  const std::optional<model::ChessQueueToken>& Token() const { return _token; }
  bool ShowShopHint() const { return _showShopHint; }
  bool ExpPending() const { return _expPending; }
  bool RerollPending() const { return _rerollPending; }
  // Lets the experience and reroll buttons go again, as a full snapshot does.
  void ResetPending() {
    _expPending = false;
    _rerollPending = false;
  }
  // The away prompt's text with the whole seconds left.
  std::string GetSkipText(double seconds) const;
  bool Ready() const { return _ready; }
  bool IsAway() const { return _isAway; }
  std::int32_t RoundActions() const { return _roundActions; }
  std::int32_t SelectedBonusIndex() const { return _selectedBonusIndex; }
  std::int32_t SelectedRarityId() const { return _selectedRarityId; }
  const std::optional<std::vector<model::chess::RoundBonus>>& RoundBonuses() const { return _roundBonus; }
  // A round's opening is playing: its income panel and then the bonuses it offers, which cover the
  // board and the shop until one is chosen.
  bool RoundOpening() const;
  // The alliances of the two sides of the battle being played.
  const std::vector<ui::BonusData>& AttackerBonusDatas() const { return _attackerBonusDatas; }
  const std::vector<ui::BonusData>& DefenderBonusDatas() const { return _defenderBonusDatas; }
  const std::optional<model::chess::BattleRoundResultDTO>& RoundResult() const { return _roundResult; }
  const std::optional<Guid>& PairOpponentId() const { return _pairOpponentId; }
  const std::optional<Guid>& WaitSpectate() const { return _waitSpectate; }
  const std::map<Guid, std::pair<std::int16_t, std::int16_t>>& ClientResults() const {
    return _clientResults;
  }
  bool ResultShown() const { return _resultShown; }
  bool BattlePlaying() const;
  bool SkipAllowed() const { return _skipAllowed; }

  // The server's time: the last snapshot's plus the steady time since it came; the smallest
  // date-time before any snapshot.
  generic::DateTime GetTime() const;
  void SyncDate(generic::DateTime serverTime);

  // The waiting list after a battle and the players list.
  std::vector<ChessWaitUserData> GetWaitUsers() const;
  std::pair<std::int32_t, std::vector<ChessUserData>> GetUsers() const;
  // The shop's slots as the HUD shows them.
  std::vector<ChessShopData> GetShopDatas(const ClientSnapshot& client) const;
  ChessCardData GetCardData(const model::chess::ChessCard& card) const;
  ChessCardData GetCardDataBase(const model::chess::ChessCardBase& card) const;
  bool CanBuy(std::int32_t index) const;
  std::int32_t ShopPrice(std::int32_t index) const;

  // ---- Server messages ----
  void OnSocketDisconnected(std::int32_t code, const std::string& error);
  void OnSocketError() {}
  void OnSocketClosed(std::int32_t code, const std::string& error);
  void OnChessResponse() {}
  void OnChessResponseError(const model::chess::ChessErrorDTO& error);
  void OnChessResponseSnapshot(const RoomSnapshot& snapshot);
  void OnRestoreSnapshot(const RoomSnapshot& snapshot);
  void OnChessResponseClientUpdated(const model::chess::ClientStateDTO& dto);
  void OnClientPosition(const model::chess::ClientPositionDTO& dto);
  void OnValueChanged(const model::chess::ClientHealthDTO& dto);
  void OnBattleWatched(const model::chess::BtlWatchedDTO& dto);
  void OnReady(const model::chess::ReadyForBtlDto& dto);
  void OnResponseNextStep(const generic::DateTime& time);
  void OnClientCards(const model::chess::ClientCardsSnapshot& cards);
  void OnChessCardBought(const model::chess::CardBoughtDTO& dto);
  void OnChessCardBoughtWithUpgrade(const model::chess::CardBouhtWithUpgradeDTO& dto);
  void OnChessCardSold(const model::chess::CardSoldDTO& dto);
  void OnChessCardMoved(const model::chess::CardMovedDTO& dto);
  void OnChessResponseCardUpgraded(const model::chess::CardUpgradeDTO& dto);
  void OnChessResponseCardChanges(const model::chess::CardChangesDTO& dto);
  void OnChessExpBought(const model::chess::ExpBoughtDTO& dto);
  void OnExpCost(const model::chess::ExpCostDTO& dto);
  void OnCardsCountChanged(const model::chess::FieldCardsCountChangeDTO& dto);
  void OnChessShopRefreshed(const model::chess::ShopRefreshedDTO& dto);
  void OnChessResponseShopRefreshCostChanged(std::uint8_t value);
  void OnChessResponseShopLockChanged(bool value);
  void PricesChanged(const model::chess::CardPriceChangeDTO& dto);
  void CoinsChanged(const model::chess::ClientMoneyDTO& dto);
  void OnChessResponseRoundStart(const model::chess::PrepareRoundDTO& dto);
  void OnChessResponseBattle(const model::chess::BattleRoundDTO& dto);
  void OnChessResponseBattleResult(const model::chess::BattleRoundResultDTO& dto);
  void OnBattleStop() { SkipBattle(); }
  void OnBonusesToChoose(const std::vector<model::chess::RoundBonus>& bonuses);
  void OnChessResponseBonus(const model::chess::ClientBonusItemsChangeDTO& dto);
  void OnSpectate(const model::chess::ObservableClientBtlDto& dto);
  void OnChessResponseBaseClientResult(const model::chess::BaseClientResultDTO& dto);
  void OnChessResponseRatingClientResult(const model::chess::RatingClientResultDTO& dto);
  void OnProcessorStopped();
  void OnPingResponse(float seconds);

  // ---- The player's input ----
  void OnReadyClick();
  void OnUsersClick();
  void OnShopCardClick(std::int32_t index);
  void OnShopHintClick(std::int32_t index);
  void OnCardHint(std::int32_t index);
  void OnCardPosition(std::int32_t id, model::chess::MoveTarget target, BoardCell cell);
  void OnSellClick();
  void OnSellEnter();
  void OnSellExit();
  void OnShopClick();
  void OnExpClick();
  void OnRerollClick();
  void OnShopLockClick();
  void OnToggleShopHintClick();
  void OnSkipClick();
  void OnAskSkipClick();
  void OnBonusCardClick(std::int32_t row);
  void OnBonusAbilityClick(std::int32_t row);
  void OnRightPanelButtonClick();
  void OnRightPanelClick();
  void OnInventoryAlliancesClick();
  void OnInventoryRulesClick();
  void OnInventoryItemsClick();
  void OnInventoryItemClick(std::int32_t item);
  void OnInventoryAllianceClick(std::int32_t group);
  void OnSpectateUserClick(std::string id);
  void OnSpectateExitClick();
  void OnExitClick(bool results);
  void ShowUserResults();

  // Once a frame while the board is on.
  void OnSceneProcess();

 private:
  IChessHud* UI() const;
  void Subscribe();
  void CountAction();
  void ShowConnect();
  generic::Steps ConnectingRoutine(bool spectator);
  generic::Steps ConnectRoutine();
  void OnConnected();
  void Reconnect(std::shared_ptr<const model::NetworkingException> error);
  generic::Steps ReconnectRoutine(std::shared_ptr<const model::NetworkingException> error);
  void PrepareExitChess();
  void ErrorExit(const std::string& text);
  void ShowMessage(std::string titleKey, std::string textKey, std::string literal,
                   std::function<void()> onClose);
  void OnGameStopped(const model::StopArgs& args);
  void OnNetworkingError(const std::shared_ptr<const model::NetworkingException>& error);
  void StopRoutine(std::shared_ptr<generic::IRoutine>& routine);

  // Snapshots and state.
  ClientSnapshot* MutableSnapshot(const Guid& id);
  void SetState(bool applySnapshotState);
  void SetOwnState();
  void UpdateClientsState();
  void UpdateTimer();
  void StartWait();
  void HideWait();
  void UpdateUsersPanel();
  bool IsCurrent(const Guid& id) const { return id == _currentUID; }

  // Cards and the shop.
  void UpdateOwnParty(const ClientSnapshot& client);
  void UpdateOwnReserve(const ClientSnapshot& client);
  void LayOutBoard(const ClientSnapshot& client);
  void UpdateCardsShake(const ClientSnapshot& client);
  void UpdateShopDatas(bool hideHint);
  void UpdateExpButtons(const ClientSnapshot& client);
  void SetClientMoney(ClientSnapshot& client, std::int32_t value);
  void SetOwnMoney(std::int32_t value);
  void SetOwnExp(const ClientSnapshot& client);
  void BuyCard(std::int32_t index);
  bool RemoveCard(std::int32_t id, ClientSnapshot& client);
  void RemoveCards(ClientSnapshot& client, const std::vector<std::int16_t>& ids);
  void ReplaceCard(const model::chess::ChessCard& card, ClientSnapshot& client);
  void MoveCards(ClientSnapshot& client, const std::vector<model::chess::MoveCardDTO>& moves,
                 bool applyToScene, bool instant);
  void ToggleSellHover(bool value);
  void UpdateSelection();
  void PlayBuySound();

  // Rounds and battles.
  generic::Steps ShowRoundRoutine();
  generic::Steps RoundPresentation();
  generic::Steps BattleRoutine(std::vector<battle_engine::RoundResult> rounds,
                               model::chess::BattleRoundBtlBasePart base);
  generic::Steps BattleResultRoutine(std::vector<battle_engine::RoundResult> rounds, std::int32_t startRound,
                                     std::int32_t startIndex);
  generic::Steps SkipRoutine();
  void SkipBattle();
  void PrepareBattle();
  void ShowDecks(const generic::Json& decks);
  void ShowDecks(const std::vector<model::CardSnapshot>& first,
                 const std::vector<model::CardSnapshot>& second);
  void AddBattleCards(const std::vector<model::CardSnapshot>& snapshots, std::size_t first);
  generic::Steps PlayBoardRound(battle_engine::RoundResult round, std::int32_t startIndex,
                                std::function<void(std::int32_t)> onContent, std::function<bool()> skip);
  // One round of the log played by the board's card actions, those that may side by side in parallel.
  generic::Steps BattleRoundRoutine(battle_engine::RoundResult round, std::int32_t startIndex,
                                    std::function<void(std::int32_t)> onContent, std::function<bool()> skip);
  // One ability result of the card at `source`: joined to the play set or played after it.
  generic::Steps PlayCardAction(std::shared_ptr<ChessPlaySet> set, battle_engine::AbilityResultPtr result,
                                std::int32_t source);
  // Plays the set out first when the card at `cardId` is not on the field yet: only an action still
  // waiting in the set brings it there.
  generic::Steps PlayPrevIfAffected(std::shared_ptr<ChessPlaySet> set, std::int32_t cardId);
  // Starts the action beside the set's when the two may play side by side, else after the set.
  generic::Steps AddOrPlayPrev(std::shared_ptr<ChessPlaySet> set, std::shared_ptr<generic::IRoutine> action,
                               ChessPlayStep step);
  std::pair<ChessSide, ChessSide> SetRoundUsers(std::int32_t round,
                                                const model::chess::BattleRoundBtlBasePart& base);
  // Empties both players' names on the board.
  void ClearRoundUsers();
  void ShowBattleResult(const model::chess::BattleRoundBtlBasePart& base, const std::string& title);

  // Alliances and bonuses.
 public:
  // The alliance groups that the client's field, reserve and unlocking items make progress in.
  std::vector<ChessAllianceProgress> GetPrepareAlliances(const ClientSnapshot& client) const;
  // The first group of the hero, with its progress once the hero is bought; none for a hero in no group.
  std::optional<ChessAllianceProgress> GetShopAlliance(const ClientSnapshot& client, std::int32_t hero) const;

 private:
  void UpdatePrepareAlliances();
  // Opens the alliance group menu on `group`, or, for group 0, on the first group that holds the
  // bonus `alliance`.
  void ShowAlliancesInfo(std::int32_t alliance, std::int32_t group);
  void HideAlliances();
  // The battle's alliance lists: refilled from a log's bonus data and shown on both sides' strips
  // (and in the menu of both sides while it is open), or emptied.
  void UpdateAlliancesDatas(const std::vector<battle_engine::BonusData>& datas);
  void ClearAlliances();
  void TogglePortraitAlliances(bool value);
  void HideBattleAlliances();
  void ShowAlliancesMenu();
  // A bonus of a battle's list opens the levels of its group.
  void OnBattleAllianceClick(std::int32_t bonus) { ShowAlliancesInfo(bonus, 0); }
  // Refills the right panel with the own client's alliances and items, while it is open.
  void SetInventoryData();
  generic::Steps ShowStartBonusesRoutine(std::int32_t selected);
  generic::Steps ShowBonusesRoutine(std::int32_t selected);
  generic::Steps ShowRoundBonus(model::chess::RoundBonus bonus, std::int32_t selected);
  void SetBonusType(const model::chess::RoundBonus& bonus);
  bool StillPreparing() const;

  // Spectating and results.
  generic::Steps SpectateRoutine(Guid client);
  generic::Steps SpectatedBattleRoutine(model::chess::ObservableClientBtlDto dto);
  void ExitSpectate();
  generic::Steps ExitSpectateRoutine();
  void ShowResults(const Guid& client, bool isRating, std::int32_t place, model::chess::FinishReason reason,
                   std::int32_t score);

  bool _initialized = false;
  bool _connected = false;
  std::int32_t _connections = 0;
  bool _prepareToExit = false;
  // The notice of a match that ended on the server's side stands; closing it leaves the match.
  bool _exitNotice = false;
  bool _reconnected = false;
  model::chess::RoomState _currentState = model::chess::RoomState::WaitFilling;
  std::optional<RoomSnapshot> _currentShapshot;
  std::map<Guid, std::pair<std::int16_t, std::int16_t>> _clientResults;
  std::optional<std::string> _opponentId;
  std::optional<Guid> _pairOpponentId;
  std::map<Guid, bool> _clientsActive;
  std::string _url;
  std::optional<model::ChessQueueToken> _token;
  model::ChessConnectData _data;
  std::vector<model::PlayerBattleData> _users;
  mutable std::map<std::string, std::shared_ptr<const model::IAvatar>> _avatars;
  std::optional<model::chess::BattleRoundResultDTO> _roundResult;
  model::chess::BattleRoundBtlBasePart _ownBattleBaseData;
  std::optional<std::pair<std::vector<model::CardSnapshot>, std::vector<model::CardSnapshot>>>
      _ownBattleCardsSnapshot;
  std::optional<std::vector<model::chess::RoundBonus>> _roundBonus;
  std::vector<ui::BonusData> _attackerBonusDatas;
  std::vector<ui::BonusData> _defenderBonusDatas;
  std::int32_t _coins = 0;
  std::int32_t _currentBattleRound = 0;
  std::int32_t _currentBattleAction = 0;
  MatchLogSink _log;
  Guid _ownUID;
  Guid _currentUID;
  battle_engine::FieldPos _newCardPos{2, 2};
  bool _isAway = false;
  std::int32_t _roundActions = 0;
  bool _skipClicked = false;
  bool _askSkipClicked = false;
  bool _skipAllowed = false;
  bool _ready = false;
  bool _showShopHint = true;
  bool _expPending = false;
  bool _rerollPending = false;
  bool _sellHover = false;
  std::int32_t _justSellExit = 0;
  std::int32_t _sellCard = 0;
  std::int32_t _selectedBonusIndex = 0;
  std::int32_t _selectedRarityId = 0;
  std::int32_t _previousSelection = 0;
  bool _isShowingSpectate = false;
  bool _isExitingSpectate = false;
  bool _resultShown = false;
  std::optional<Guid> _waitSpectate;
  std::optional<std::pair<generic::DateTime, double>> _dateSync;
  std::int32_t _rarityLimit = 0;
  std::shared_ptr<generic::IRoutine> _showResultsRoutine;
  std::shared_ptr<generic::IRoutine> _routine;
  std::shared_ptr<generic::IRoutine> _connectRoutine;
  std::shared_ptr<generic::IRoutine> _reconnectRoutine;
  std::shared_ptr<generic::IRoutine> _showRoundRoutine;
  std::shared_ptr<generic::IRoutine> _bonusRoutine;
};

}  // namespace orvik::features::autochess
