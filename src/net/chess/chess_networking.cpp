/*
 * Runs a match connection over one web socket. Connect installs handlers that run on the socket's
 * thread; they update the ping or the connected flag there and hand the frame or the close to the
 * main thread, where Parse splits a frame into responses and Dispatch unpacks each for its event.
 * In the other direction, the Send methods pack their arguments into command frames. SendConnect
 * and SendWatchConnect also start the ping routine, which measures the time since the last pong
 * and aborts through the request controller when the server stays silent too long.
 */
#include "net/chess/chess_networking.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "framework/core/thread_helper.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/chess/chess_frames.h"
#include "model/chess/chess_rules.h"
#include "model/chess/record_codec.h"
#include "model/networking/networking_exception.h"
#include "net/requests/request_controller.h"
#include "platform/http/web_socket.h"

namespace orvik::net {

using namespace model::chess;

namespace {
// What the client accepts from the match server: larger than a command, since battle logs ride in.
const MsgLimits kServerLimits{.maxDepth = 32, .maxString = 64 * 1024, .maxElements = 65536};
}  // namespace

ChessNetworking::ChessNetworking(framework::IThreadHelper& threads, generic::IRoutineExecutor& routines,
                                 IRequestController& requests, const generic::IClock& device)
    : _threads(threads), _routines(routines), _requests(requests), _device(device) {}

// The flag falls first, so that handler calls and queued main-thread work that start later return
// before they use a member. The socket is closed directly and not through Disconnect, so no event
// is raised from here.
ChessNetworking::~ChessNetworking() {
  *_alive = false;
  StopPing();
  if (_socket) _socket->Close(1000);
}

// The frame loop's real time: the wall's seconds since start in a window, the frames' where something
// else steps them, so that the pings keep pace with the loop that serves the connection.
float ChessNetworking::Now() const { return static_cast<float>(generic::RoutineClock().UnscaledTime()); }

// Without a socket the state is None even if `_error` holds text. Error therefore shows while
// OnClosed runs its events, and gives way to None once Disconnect has taken the socket.
ChessNetworkingState ChessNetworking::GetState() const {
  if (!_socket) return ChessNetworkingState::None;
  switch (_socket->GetState()) {
    case platform::WebSocket::State::Connecting:
      return ChessNetworkingState::OpeningSocket;
    case platform::WebSocket::State::Open:
      return ChessNetworkingState::SocketOpen;
    default:
      return _error.empty() ? ChessNetworkingState::None : ChessNetworkingState::Error;
  }
}

void ChessNetworking::Connect(const std::string& url) {
  _error.clear();
  // Cleared before Disconnect, which would otherwise close a leftover socket with the time-out
  // code of the previous connection.
  _stopReason = 0;
  Disconnect(0, {});
  std::weak_ptr<std::atomic<bool>> alive = _alive;
  platform::WebSocket::Handlers handlers;
  handlers.binary = [this, alive](std::vector<std::uint8_t> message) {
    auto guard = alive.lock();
    if (!guard || !*guard) return;
    {
      std::lock_guard lock(_sendLock);
      // Nothing sent on this match yet leaves the round trip unknown.
      if (_sendTime != generic::DateTime{}) {
        // The time is taken here, on arrival, so the wait for the main thread is not counted. The
        // start is the latest Send of whatever command. The clamp turns a negative span, from a
        // device clock that went back, into 0 and keeps the value within int, since casting a
        // double beyond that range is undefined.
        const double ms = (generic::DateTime(_device.UtcNow()) - _sendTime).TotalMilliseconds();
        _ping = static_cast<int>(std::clamp(ms, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
      }
    }
    // The task owns the bytes, as it runs after this handler has returned. The flag is checked
    // again because the object may be destroyed between queueing and running.
    _threads.OnMainThread([this, alive, message = std::move(message)] {
      auto held = alive.lock();
      if (held && *held) Parse(message);
    });
  };
  handlers.closed = [this, alive](int code, std::string message) {
    auto guard = alive.lock();
    if (!guard || !*guard) return;
    // Cleared at once and not in OnClosed, so that the ping routine stops at its next check even
    // if the main thread has not yet reached the close.
    _connected = false;
    _threads.OnMainThread([this, alive, code, message = std::move(message)] {
      auto held = alive.lock();
      if (held && *held) OnClosed(code, message);
    });
  };
  _socket = std::make_unique<platform::WebSocket>(url, std::move(handlers));
}

// The error text is set before OnSocketError, so listeners can read it through Error(); status
// 1006 without a message becomes "closed with status 1006". Status 1000, a normal close, raises
// OnSocketClosed without an error. Disconnect comes last, so the socket is still held while the
// listeners run.
void ChessNetworking::OnClosed(int code, std::string message) {
  if (code != 1000) {
    _error = message.empty() ? "closed with status " + std::to_string(code) : message;
    OnSocketError.Dispatch();
  }
  OnSocketClosed.Dispatch(code, message);
  Disconnect(code, message);
}

void ChessNetworking::Disconnect(int code, const std::string& error) {
  StopPing();
  // The flag is set by StartPing, so OnSocketDisconnected is raised just for a connection whose
  // pings had started, and once for it. After a close from the socket's side the handler has
  // already cleared it, and OnSocketClosed is the event that tells of the end.
  bool wasConnected = _connected.exchange(false);
  if (!_socket) return;
  // Taken out of the member before closing, so that a listener that calls Disconnect again finds
  // no socket, and one that calls Connect puts its new socket into an empty member.
  std::unique_ptr<platform::WebSocket> socket = std::move(_socket);
  // `code` goes to the listeners, not to the server: the server gets the stop reason set by the
  // ping time-out, or 1000.
  socket->Close(_stopReason != 0 ? _stopReason : 1000);
  if (wasConnected) OnSocketDisconnected.Dispatch(code, error);
}

void ChessNetworking::Send(ChessClientCommandType type, ByteSpan payload) {
  // A command given while the socket is still opening is dropped, not queued, and the caller is
  // not told; wait for SocketOpen first.
  if (!_socket || _socket->GetState() != platform::WebSocket::State::Open) return;
  ByteBuffer frame = EncodeFrame(type, payload);
  {
    // Stamped before it goes: the answer can come back on the socket's thread before Send returns.
    std::lock_guard lock(_sendLock);
    _sendTime = _device.UtcNow();
  }
  _socket->Send(frame);
}

// Stopping first keeps it to one routine at a time. The flag must be true before the routine
// starts, or its loop would end at once. Setting the response time to now gives the server the
// full time-out; a value left from an earlier match could fail the first check.
void ChessNetworking::StartPing() {
  StopPing();
  _connected = true;
  _latestPingResponse = Now();
  _pingRoutine = _routines.StartRoutine(PingRoutine());
}

void ChessNetworking::StopPing() {
  if (_pingRoutine) _routines.StopRoutine(_pingRoutine);
  _pingRoutine.reset();
}

generic::Steps ChessNetworking::PingRoutine() {
  while (_connected) {
    // The second between checks is a real one, on the clock the time-out is measured on: a frame clock
    // that lags behind while frames run slowly would space the pings further apart than the time-out,
    // and a server that answers every ping would still be taken for silent.
    co_yield generic::Wait::Seconds(1.0F, [this] { return Now(); });
    float now = Now();
    // With a time-out of 5, a silence of 5.2 seconds ends the connection and one of exactly 5 does
    // not.
    if (now - _latestPingResponse > static_cast<float>(PingTimeoutSecs)) {
      // The socket's thread may have cleared the flag since the loop's check; that close is
      // reported by OnClosed, so no time-out is raised on top.
      if (!_connected) co_return;
      // Set before Abort, so that a Disconnect made in answer closes the socket with this code.
      // The routine itself closes nothing.
      _stopReason = ChessConstants::ClientPingTimeoutStopReasonCode;
      model::NetworkingException failure(
          fmt::format("Timeout {0} of {1}", now - _latestPingResponse, PingTimeoutSecs),
          model::HttpMethod::UNKNOWN, "chess/ping/stopped", 0);
      _requests.Abort(failure, true);
      co_return;
    }
    if (now - _latestPingRequest > PingFrequencySecs) {
      // Stamped even if Send drops the ping, so the next try comes after the usual interval.
      _latestPingRequest = Now();
      Send(ChessClientCommandType::Ping);
    }
  }
}

// The routine waits a second before its first ping, so the connect command goes out ahead of it
// although the pings start first.
void ChessNetworking::SendConnect(const Guid& token) {
  StartPing();
  Send(ChessClientCommandType::Connect, ConnectPayload(token));
}

void ChessNetworking::SendWatchConnect(const Guid& own, const Guid& room, const Guid& client) {
  // The record takes room, client, own, while the parameters come as own, room, client. All are
  // Guids, so the compiler would not notice a swap.
  Send(ChessClientCommandType::SpectatorConnect, Pack(SpectatorConnectDto{room, client, own}));
  StartPing();
}

void ChessNetworking::SendLockCards() { Send(ChessClientCommandType::SwitchShopLock); }
void ChessNetworking::SendBuyCard(int index) {
  // The index travels in one byte, so it must lie in 0 to 255; 256 would go out as 0.
  Send(ChessClientCommandType::BuyCard, BuyCardPayload(static_cast<std::uint8_t>(index)));
}
void ChessNetworking::SendCardMoved(int card, MoveTarget target, FieldPos position) {
  // Card ids travel as signed 16-bit numbers here and in SendCardSell, so they must not exceed
  // 32767.
  Send(ChessClientCommandType::MoveCard,
       Pack(MoveCardDTO{static_cast<std::int16_t>(card), target, position}));
}
void ChessNetworking::SendCardSell(int card) {
  Send(ChessClientCommandType::SellCard, Pack(static_cast<std::int16_t>(card)));
}
void ChessNetworking::SendCardsReroll() { Send(ChessClientCommandType::RefreshShop); }
void ChessNetworking::SendBuyExp() { Send(ChessClientCommandType::BuyExp); }
void ChessNetworking::SendSelectBonus(int id, int index, int currentBonus) {
  // The record's order is the reverse of the parameters': current bonus, index, id. The first two
  // are cut to one byte each, while the id is passed whole.
  Send(ChessClientCommandType::ChooseBonusItem2,
       Pack(ChooseBonus2DTO{static_cast<std::uint8_t>(currentBonus), static_cast<std::uint8_t>(index), id}));
}
// The flag is sent inverted: showing a battle sends false. The round is cut to one byte, and an
// action of -1 arrives as 255, because the unsigned step drops the sign before widening.
void ChessNetworking::SendBattleShowing(bool value, int round, int action) {
  // The action travels in its low 8 bits, in the 16-bit field.
  Send(ChessClientCommandType::BtlWatchingInfo,
       Pack(BtlWatchingDTO{!value, static_cast<std::uint8_t>(round),
                           static_cast<std::int16_t>(static_cast<std::uint8_t>(action))}));
}
void ChessNetworking::SendUserPrepared() { Send(ChessClientCommandType::ReadyForBattle); }
void ChessNetworking::SendSpectateRequest(const Guid& clientId) {
  Send(ChessClientCommandType::StartSpectating, Pack(SpectateDTO{clientId, true}));
}

void ChessNetworking::Parse(ByteSpan frame) {
  if (frame.empty()) return;
  // A success frame with nothing after the header is a bare acknowledgement and raises no event,
  // not even OnChessResponse. Other types may be header only, as some responses carry no payload.
  if (frame.size() <= DataStart && frame[0] == static_cast<std::uint8_t>(ChessResponseType::Success)) return;
  if (frame.size() < DataStart) return;
  // Raised once a frame, before its contents are read, so it tells that the server spoke and not
  // that the frame was readable.
  OnChessResponse.Dispatch();
  // The length field is not read: the payload is whatever follows the header.
  try {
    ForEachResponse(static_cast<ChessResponseType>(frame[0]), frame.subspan(DataStart), kServerLimits,
                    [this](ChessResponseType type, ByteSpan payload) { Dispatch(type, payload); });
  } catch (const generic::FormatError&) {
    // A frame that does not read changes nothing.
  }
}

// Unpack runs before the event it feeds, so a payload that throws leaves that event unraised, and
// a FormatError ends in Parse. The type given to Unpack must match what the listeners of the event
// expect.
void ChessNetworking::Dispatch(ChessResponseType type, ByteSpan payload) {
  using R = ChessResponseType;
  const MsgLimits& l = kServerLimits;
  switch (type) {
    case R::ClientStateChange:
      OnResponseClientUpdated.Dispatch(Unpack<ClientStateDTO>(payload, l));
      break;
    case R::Snapshot:
      OnChessResponseSnapshot.Dispatch(Unpack<RoomSnapshot>(payload, l));
      break;
    case R::PrepareRoundStart:
      OnChessResponseRoundStart.Dispatch(Unpack<PrepareRoundDTO>(payload, l));
      break;
    case R::CardBought:
      OnChessResponseCardBought.Dispatch(Unpack<CardBoughtDTO>(payload, l));
      break;
    case R::CardBoughtWithUpgrade:
      OnCardBoughtWithUpgrade.Dispatch(Unpack<CardBouhtWithUpgradeDTO>(payload, l));
      break;
    case R::CardMove:
      OnChessResponseCardMoved.Dispatch(Unpack<CardMovedDTO>(payload, l));
      break;
    case R::CardSold:
      OnChessResponseCardSold.Dispatch(Unpack<CardSoldDTO>(payload, l));
      break;
    case R::CardUpgraded:
      OnChessResponseCardUpgraded.Dispatch(Unpack<CardUpgradeDTO>(payload, l));
      break;
    case R::ExpBought:
      OnChessResponseExpBought.Dispatch(Unpack<ExpBoughtDTO>(payload, l));
      break;
    case R::ShopRefreshed:
      OnChessResponseShopRefreshed.Dispatch(Unpack<ShopRefreshedDTO>(payload, l));
      break;
    case R::BattleRoundStart:
      OnChessResponseBattle.Dispatch(Unpack<BattleRoundDTO>(payload, l));
      break;
    case R::ClientBonusItems:
      OnChessResponseBonus.Dispatch(Unpack<ClientBonusItemsChangeDTO>(payload, l));
      break;
    case R::ClientShopLockChanged:
      OnShopLockChanged.Dispatch(Unpack<bool>(payload, l));
      break;
    case R::ClientBonusesToChoose:
      OnBonusesToChoose.Dispatch(Unpack<std::vector<RoundBonus>>(payload, l));
      break;
    case R::ClientHealthChange:
      ValueChanged.Dispatch(Unpack<ClientHealthDTO>(payload, l));
      break;
    case R::ClientMoneyChange:
      CoinsChanged.Dispatch(Unpack<ClientMoneyDTO>(payload, l));
      break;
    case R::ClientShopRefreshCostChange:
      OnChessResponseShopRefreshCostChanged.Dispatch(Unpack<std::uint8_t>(payload, l));
      break;
    case R::PricesChange:
      PricesChanged.Dispatch(Unpack<CardPriceChangeDTO>(payload, l));
      break;
    case R::FieldCardsChange:
      CardsCountChanged.Dispatch(Unpack<FieldCardsCountChangeDTO>(payload, l));
      break;
    case R::AdjustNextStepTime:
      OnResponseNextStep.Dispatch(Unpack<DateTime>(payload, l));
      break;
    case R::BattleRoundResult:
      OnChessResponseBattleResult.Dispatch(Unpack<BattleRoundResultDTO>(payload, l));
      break;
    case R::CardChanges:
      OnCardChanges.Dispatch(Unpack<CardChangesDTO>(payload, l));
      break;
    case R::ClientPositionChange:
      OnClientPosition.Dispatch(Unpack<ClientPositionDTO>(payload, l));
      break;
    case R::ClientCardsSnapshot:
      OnClientCards.Dispatch(Unpack<ClientCardsSnapshot>(payload, l));
      break;
    case R::ExpCostChanged:
      OnExpCost.Dispatch(Unpack<ExpCostDTO>(payload, l));
      break;
    case R::SpectateData:
      OnSpectate.Dispatch(Unpack<ObservableClientBtlDto>(payload, l));
      break;
    // Carries the same record as Snapshot but has its own event, so listeners can tell a restored
    // room from an ordinary snapshot.
    case R::AfterRestoreSnapshot:
      OnRestoreSnapshot.Dispatch(Unpack<RoomSnapshot>(payload, l));
      break;
    case R::ProcessorStopped:
      OnProcessorStopped.Dispatch();
      break;
    case R::ClientsWatchedBtl2:
      OnBattleWatched.Dispatch(Unpack<BtlWatchedDTO>(payload, l));
      break;
    case R::ReadyForBtlChanged:
      OnReady.Dispatch(Unpack<ReadyForBtlDto>(payload, l));
      break;
    case R::ForceStopBtlWatch:
      OnBattleStop.Dispatch();
      break;
    case R::BaseClientResults:
      OnResponseBaseClientResult.Dispatch(Unpack<BaseClientResultDTO>(payload, l));
      break;
    case R::RatingClientResults:
      OnResponseRatingClientResult.Dispatch(Unpack<RatingClientResultDTO>(payload, l));
      break;
    case R::Pong:
      // Other responses leave this time alone, so a server that sends data but no pongs still
      // times out. The span given to the event is in seconds of Now() and includes the wait for
      // the main thread, unlike Ping(): a ping at 12.0 handled at 12.25 gives 0.25.
      _latestPingResponse = Now();
      OnPingResponse.Dispatch(_latestPingResponse - _latestPingRequest);
      break;
    case R::Error:
      OnChessResponseError.Dispatch(Unpack<ChessErrorDTO>(payload, l));
      break;
    // A type without a case is passed over silently, so a new response needs its case here to be
    // heard.
    default:
      break;
  }
}

}  // namespace orvik::net
