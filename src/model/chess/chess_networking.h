// The match connection as the match controller uses it: one typed event a response, raised on the
// main thread, and the send operations that turn the player's actions into commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "model/chess/chess_records.h"

namespace orvik::model::chess {

ORVIK_ENUM(ChessNetworkingState, std::int32_t, None = 0, OpeningSocket = 1, SocketOpen = 2, Error = 3)

class IChessNetworking {
 public:
  virtual ~IChessNetworking() = default;

  generic::Enevt<int, std::string> OnSocketDisconnected;
  generic::Enevt<> OnSocketError;
  generic::Enevt<int, std::string> OnSocketClosed;
  generic::Enevt<> OnChessResponse;
  generic::Enevt<ChessErrorDTO> OnChessResponseError;
  generic::Enevt<RoomSnapshot> OnChessResponseSnapshot;
  generic::Enevt<ClientStateDTO> OnResponseClientUpdated;
  generic::Enevt<BaseClientResultDTO> OnResponseBaseClientResult;
  generic::Enevt<RatingClientResultDTO> OnResponseRatingClientResult;
  generic::Enevt<ClientPositionDTO> OnClientPosition;
  generic::Enevt<ClientCardsSnapshot> OnClientCards;
  generic::Enevt<BtlWatchedDTO> OnBattleWatched;
  generic::Enevt<ReadyForBtlDto> OnReady;
  generic::Enevt<ExpCostDTO> OnExpCost;
  generic::Enevt<> OnBattleStop;
  generic::Enevt<PrepareRoundDTO> OnChessResponseRoundStart;
  generic::Enevt<CardSoldDTO> OnChessResponseCardSold;
  generic::Enevt<CardBoughtDTO> OnChessResponseCardBought;
  generic::Enevt<CardBouhtWithUpgradeDTO> OnCardBoughtWithUpgrade;
  generic::Enevt<CardMovedDTO> OnChessResponseCardMoved;
  generic::Enevt<ShopRefreshedDTO> OnChessResponseShopRefreshed;
  generic::Enevt<ExpBoughtDTO> OnChessResponseExpBought;
  generic::Enevt<ClientBonusItemsChangeDTO> OnChessResponseBonus;
  generic::Enevt<bool> OnShopLockChanged;
  generic::Enevt<std::uint8_t> OnChessResponseShopRefreshCostChanged;
  // Declared beside PricesChanged; no response raises it.
  generic::Enevt<CardPriceChangeDTO> OnCardCostChanged;
  generic::Enevt<FieldCardsCountChangeDTO> CardsCountChanged;
  generic::Enevt<ClientHealthDTO> ValueChanged;
  generic::Enevt<CardPriceChangeDTO> PricesChanged;
  generic::Enevt<ClientMoneyDTO> CoinsChanged;
  generic::Enevt<DateTime> OnResponseNextStep;
  generic::Enevt<CardUpgradeDTO> OnChessResponseCardUpgraded;
  generic::Enevt<CardChangesDTO> OnCardChanges;
  generic::Enevt<std::vector<RoundBonus>> OnBonusesToChoose;
  generic::Enevt<BattleRoundDTO> OnChessResponseBattle;
  generic::Enevt<BattleRoundResultDTO> OnChessResponseBattleResult;
  generic::Enevt<ObservableClientBtlDto> OnSpectate;
  generic::Enevt<RoomSnapshot> OnRestoreSnapshot;
  generic::Enevt<> OnProcessorStopped;
  // The round trip in seconds.
  generic::Enevt<float> OnPingResponse;

  // The reason text of the last abnormal close; empty after Connect.
  virtual const std::string& Error() const = 0;
  // Milliseconds between the last frame sent and the latest frame received.
  virtual int Ping() const = 0;
  virtual ChessNetworkingState GetState() const = 0;
  virtual void Disconnect(int code, const std::string& error) = 0;
  // Opens the socket only; the caller sends Connect once the state reads SocketOpen.
  virtual void Connect(const std::string& url) = 0;
  virtual void SendConnect(const Guid& token) = 0;
  virtual void SendWatchConnect(const Guid& own, const Guid& room, const Guid& client) = 0;
  virtual void SendLockCards() = 0;
  virtual void SendBuyCard(int index) = 0;
  virtual void SendCardMoved(int card, MoveTarget target, FieldPos position) = 0;
  virtual void SendCardSell(int card) = 0;
  virtual void SendCardsReroll() = 0;
  virtual void SendBuyExp() = 0;
  virtual void SendSelectBonus(int id, int index, int currentBonus) = 0;
  virtual void SendBattleShowing(bool value, int round, int action) = 0;
  virtual void SendUserPrepared() = 0;
  virtual void SendSpectateRequest(const Guid& clientId) = 0;
};

}  // namespace orvik::model::chess
