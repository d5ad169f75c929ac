// The client end of the match connection: opens the web socket, turns the controller's actions
// into frames, keeps the connection alive with pings, and raises one event a response on the main
// thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/clock.h"
#include "model/chess/chess_networking.h"
#include "model/chess/message_pack.h"

namespace orvik::framework {
class IThreadHelper;
}
namespace orvik::generic {
class IRoutineExecutor;
class IRoutine;
}  // namespace orvik::generic
namespace orvik::platform {
class WebSocket;
}

namespace orvik::net {

class IRequestController;

class ChessNetworking final : public model::chess::IChessNetworking, public generic::Tracked {
 public:
  // `device` stamps the frames sent, for the round trip; the pings run on the frame loop's real time.
  ChessNetworking(framework::IThreadHelper& threads, generic::IRoutineExecutor& routines,
                  IRequestController& requests, const generic::IClock& device);
  ~ChessNetworking() override;

  static constexpr float PingFrequencySecs = 3.0F;
  // Seconds without a pong before the connection counts as dead; the bootstrap's
  // "chess_ping_timeout" sets it.
  static inline int PingTimeoutSecs = 5;

  const std::string& Error() const override { return _error; }
  int Ping() const override { return _ping; }
  model::chess::ChessNetworkingState GetState() const override;
  void Disconnect(int code, const std::string& error) override;
  void Connect(const std::string& url) override;
  void SendConnect(const model::chess::Guid& token) override;
  void SendWatchConnect(const model::chess::Guid& own, const model::chess::Guid& room,
                        const model::chess::Guid& client) override;
  void SendLockCards() override;
  void SendBuyCard(int index) override;
  void SendCardMoved(int card, model::chess::MoveTarget target, model::chess::FieldPos position) override;
  void SendCardSell(int card) override;
  void SendCardsReroll() override;
  void SendBuyExp() override;
  void SendSelectBonus(int id, int index, int currentBonus) override;
  void SendBattleShowing(bool value, int round, int action) override;
  void SendUserPrepared() override;
  void SendSpectateRequest(const model::chess::Guid& clientId) override;
  void StopPing();

  // One frame as the server sent it; on the main thread.
  void Parse(model::chess::ByteSpan frame);

 private:
  void Send(model::chess::ChessClientCommandType type, model::chess::ByteSpan payload = {});
  void StartPing();
  generic::Steps PingRoutine();
  void Dispatch(model::chess::ChessResponseType type, model::chess::ByteSpan payload);
  void OnClosed(int code, std::string message);
  float Now() const;

  framework::IThreadHelper& _threads;
  generic::IRoutineExecutor& _routines;
  IRequestController& _requests;
  const generic::IClock& _device;
  std::string _error;
  std::atomic<int> _ping{0};
  std::unique_ptr<platform::WebSocket> _socket;
  std::mutex _sendLock;
  generic::DateTime _sendTime;
  float _latestPingRequest = 0;
  float _latestPingResponse = 0;
  std::shared_ptr<generic::IRoutine> _pingRoutine;
  std::atomic<bool> _connected{false};
  std::uint16_t _stopReason = 0;
  // Tells the socket's handlers, which run on its own thread, that this object is gone.
  std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace orvik::net
