#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/session/clicker_session_data.h"
#include "net/sync/validation_task.h"

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {
class NetworkingParams;
struct WarpData;
}  // namespace orvik::model

namespace orvik::net {

class IRequestController;
class IValidationHost;

// Turns a session reply into the game's state, keeps the offline gold, and builds the progress packages.
class IClickerSessionController {
 public:
  virtual ~IClickerSessionController() = default;
  // The save of the session held; none outside the time between a reply and its application.
  virtual const model::GameSave* GameSave() const = 0;
  virtual const model::GoldData& OfflineGold() const = 0;
  virtual void SetOfflineGold(const model::GoldData& gold) = 0;
  // Raises the session's records in their fixed order, then drops the session.
  virtual void ApplySessionData() = 0;
  // One package of progress events, with its headers, reply handling and server-time reading.
  virtual std::shared_ptr<ValidationTask> SessionValidation(std::vector<ValidationEvent> events) = 0;
  virtual model::PaymentType BasePaymentType() const = 0;
};

// What the session reads of the account and tells the analytics.
class IClickerSessionHost {
 public:
  virtual ~IClickerSessionHost() = default;
  // The backend account was created by this start.
  virtual bool AccountJustCreated() const = 0;
  virtual void SetAnalyticsGroup(const std::string& group, const std::string& value) = 0;
};

// The notifiers the session's records go out through.
struct SessionNotifiers {
  framework::INotifier<model::INetworkingEvent>& Networking;
  framework::INotifier<model::IServerOfferEvent>& ServerOffers;
  framework::INotifier<model::IPVPItemsEvent>& PvpItems;
  framework::INotifier<model::IPVPEvent>& Pvp;
  framework::INotifier<model::IQuestEvent>& Quests;
};

class ClickerSessionController final : public IClickerSessionController, public generic::Tracked {
 public:
  ClickerSessionController(SessionNotifiers notifiers, IRequestController& requests, IValidationHost& clocks,
                           model::NetworkingParams& params, IClickerSessionHost* host = nullptr);
  ~ClickerSessionController() override;

  const model::GameSave* GameSave() const override;
  const model::GoldData& OfflineGold() const override { return _offlineGold; }
  void SetOfflineGold(const model::GoldData& gold) override { _offlineGold = gold; }
  void ApplySessionData() override;
  std::shared_ptr<ValidationTask> SessionValidation(std::vector<ValidationEvent> events) override;
  model::PaymentType BasePaymentType() const override;

  // Subscribes to the session reply and to time warps; the constructor subscribes, the destructor leaves.
  void Please(bool subscribe);
  // Parses a session reply and announces the player's records at once. A reply that cannot start a
  // session leaves nothing held.
  void OnSessionDataReceived(generic::Json reply);
  // The package reply's account data, payment type and online counts.
  std::optional<generic::Json> OnValidationReply(const generic::Json& reply);

 private:
  void OnTimeWarped(std::shared_ptr<const model::WarpData> warp);

  SessionNotifiers _notifiers;
  IRequestController& _requests;
  IValidationHost& _clocks;
  model::NetworkingParams& _params;
  IClickerSessionHost* _host;
  std::unique_ptr<model::ClickerSessionData> _session;
  std::optional<generic::Json> _reply;
  model::GoldData _offlineGold;
};

}  // namespace orvik::net
