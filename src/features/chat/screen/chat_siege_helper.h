// Joins a boss siege or a royal hunt's lair siege that a chat line shares, and remembers the sieges it
// learnt are over, so that their cards show them ended and a tap asks the server no more.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IDateTimeProvider;
struct SiegeFullData;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::features::sieges {
class IBossSiegeUIMediator;
class ILairSiegeUIMediator;
class INetworkingLairSiegeRequests;
class INetworkingSiegeRequests;
}  // namespace orvik::features::sieges

namespace orvik::features::chat {

class ChatSiegeHelper final : public framework::IDependent, public generic::Tracked {
 public:
  ORVIK_MEMBER_ENUM(JoinResult, std::int32_t, SUCCESS = 0, EMPTY_DECK = 1, USER_OVERFLOW = 2,
                    SIEGE_OVERFLOW = 3, VALIDATION_ERROR = 4, SIEGE_FINISHED = 5)
  using Result = std::function<void(JoinResult)>;

  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(sieges::INetworkingSiegeRequests, SiegeRequests);
  DEPENDENCY(sieges::INetworkingLairSiegeRequests, LairRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(sieges::IBossSiegeUIMediator, BossSiegeUIMediator);
  DEPENDENCY(sieges::ILairSiegeUIMediator, LairSiegeUIMediator);

  // The sieges learnt to be over, each under the earliest time there is.
  std::map<std::string, generic::DateTime> BossSieges;
  std::map<std::string, generic::DateTime> LairSieges;

  void TryJoinBossSiege(const std::string& siegeId, Result result) {
    TryJoinSiegeImpl(siegeId, true, std::move(result));
  }
  void TryJoinLairSiege(const std::string& siegeId, Result result) {
    TryJoinSiegeImpl(siegeId, false, std::move(result));
  }
  // Only the latest attempt is answered, and once.
  void TryJoinSiegeImpl(const std::string& siegeId, bool bossSiege, Result result);
  bool KnownOver(const std::string& siegeId, bool bossSiege) const;

 private:
  generic::Steps JoinRoutine(std::string siegeId, bool bossSiege);
  void OnSiegeJoined(std::shared_ptr<const model::SiegeFullData> siege, std::int32_t code, bool bossSiege);
  void MarkOver(const std::string& siegeId, bool bossSiege);
  void Report(JoinResult result);

  Result _callback;
  std::optional<std::string> _requestedSiege;
};

}  // namespace orvik::features::chat
