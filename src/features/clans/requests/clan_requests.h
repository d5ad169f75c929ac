// The game server's clan requests: a clan's profile, joining (a clan or the newbie clan), leaving and
// kicks, founding and editing, rank changes and the clan list. Joining, leaving and kicks are routines
// that send and wait and bring the player's clan up to date themselves; the rest return their task.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/players/player_records.h"
#include "model/session/session_enums.h"
#include "net/features/clan_json.h"
#include "net/requests/request_task.h"

namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class Clan;
class IClan;
class IClanProfile;
class IDateTimeProvider;
class IGameplayController;
class IUserProfile;
struct ClanBonusInfo;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::clans {

using ClanTask = net::HashTask<std::shared_ptr<model::Clan>>;
using ClanListTask = net::ArrayTask<std::vector<std::shared_ptr<model::Clan>>>;

class INetworkingClanRequests {
 public:
  virtual ~INetworkingClanRequests() = default;
  // GET "/clans/{id}", with "/?bonuses=1" when `bonus` is given; the own clan brings the player's up to date.
  virtual std::shared_ptr<ClanTask> RequestClanInfo(const std::string& clanId,
                                                    std::shared_ptr<model::ClanBonusInfo> bonus) = 0;
  virtual generic::Steps SendKickFromClanRequest(std::string playerId) = 0;
  virtual generic::Steps SendLeaveClanRequest() = 0;
  // `failTime` hears when the player may join again after a 403.
  virtual generic::Steps SendJoinClanRequest(std::string clanId,
                                             std::function<void(generic::DateTime)> failTime) = 0;
  virtual generic::Steps TryJoinNewbieClan() = 0;
  // POST "/clans" paid in the currency of `lootId`.
  virtual std::shared_ptr<ClanTask> CreateClanRequest(const model::IClan& clan, std::int32_t lootId) = 0;
  virtual std::shared_ptr<net::RequestTask> UpdateClanRequest(const model::IClan& clan) = 0;
  virtual std::shared_ptr<net::RequestTask> ChangePlayerClanRankRequest(const std::string& playerId,
                                                                        model::ClanRank newRank) = 0;
};

class NetworkingClanRequests final : public INetworkingClanRequests,
                                     public framework::IDependent,
                                     public generic::Tracked {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  static constexpr const char* ExitBattleErrorKey = "CLAN_EXIT_BATTLE_ERROR_POPUP_TEXT";
  static constexpr const char* KickBattleErrorKey = "CLAN_KICK_BATTLE_ERROR_POPUP_TEXT";
  static constexpr const char* NotInClanKey = "CLAN_PLAYER_PROFILE_POPUP_NOT_IN_CLAN";
  // A refused read of the clan's chat asks the clan's profile at most once in this long: a member sent
  // away while he plays learns it from there, and his game leaves the clan and its chat.
  static constexpr double MembershipCheckSeconds = 60;
  // A refused route of the own clan asks it at once, unless it was asked this shortly before.
  static constexpr double RefusedCheckSeconds = 5;

  void OnInjected() override;
  void OnDispose() override;

  std::shared_ptr<ClanTask> RequestClanInfo(const std::string& clanId,
                                            std::shared_ptr<model::ClanBonusInfo> bonus) override;
  generic::Steps SendKickFromClanRequest(std::string playerId) override;
  generic::Steps SendLeaveClanRequest() override;
  generic::Steps SendJoinClanRequest(std::string clanId,
                                     std::function<void(generic::DateTime)> failTime) override;
  generic::Steps TryJoinNewbieClan() override;
  std::shared_ptr<ClanTask> CreateClanRequest(const model::IClan& clan, std::int32_t lootId) override;
  std::shared_ptr<net::RequestTask> UpdateClanRequest(const model::IClan& clan) override;
  std::shared_ptr<net::RequestTask> ChangePlayerClanRankRequest(const std::string& playerId,
                                                                model::ClanRank newRank) override;
  // GET "/clans" with the search's query; the reply's clans in their order.
  static std::shared_ptr<ClanListTask> GetClanList(const net::ClansSearchQueryParams& searchParams);

  // What a failed leave (`self`) or kick does by status; true when the player counts as out of the clan.
  bool ClanLeaveExceptionHandler(bool self, const model::NetworkingException& exception);
  void ClanJoinExceptionHandler(const model::NetworkingException& exception,
                                const std::function<void(generic::DateTime)>& failTime);

 private:
  // The reply handler of joining and founding: the player's clan becomes the reply's "clan".
  std::shared_ptr<ClanTask> MembershipTask(net::HttpMethod method, std::string path, generic::Json params,
                                           model::ClanRank rank);
  void ResetClanData();
  void ShowMessage(const std::string& key);
  void Please(bool subscribe);
  void OnChatRequestFailed(model::ChatType type);
  void OnRequestRefused(std::shared_ptr<const model::NetworkingException> error);
  // A clan feature's refusal that its request took for the news of a kick, whatever its route.
  void OnClanRouteRefused(std::shared_ptr<const model::NetworkingException> error);
  // Asks the clan's profile for a refusal, unless a burst of refusals asked it a moment before.
  void CheckMembershipSoon();
  // Asks the own clan's profile, which takes the player out of a clan that no longer lists him.
  void CheckMembership();

  std::optional<generic::DateTime> _lastMembershipCheck;
};

}  // namespace orvik::features::clans
