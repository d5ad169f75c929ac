#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/players/player_records.h"
#include "net/requests/request_task.h"

namespace orvik::net {

// Requests the player's full profile and hands the session data it carries to the models that keep it.
class NetworkingProfileRequests {
 public:
  explicit NetworkingProfileRequests(framework::INotifier<model::INetworkingEvent>& notifier)
      : _notifier(notifier) {}

  // GET "/profile": the player, and on the way its statistics, private data, influence and science.
  std::shared_ptr<HashTask<model::Player>> RequestPlayerProfile();

 private:
  framework::INotifier<model::INetworkingEvent>& _notifier;
};

}  // namespace orvik::net

// Requests of the player's own profile and quests; each returns its task unsent.
namespace orvik::net::profile_requests {

// PUT "/profile": the name (already normalized by the input rules; null when not given), the avatar, and
// the location when it is a three-letter country code, else "WOR".
std::shared_ptr<RequestTask> SendUpdateProfile(const std::optional<std::string>& name,
                                               std::string_view avatar, std::string_view location);
// GET "/users/{id}": another player's public profile.
std::shared_ptr<HashTask<model::Player>> RequestUserProfile(std::string_view id);
// GET "/accounts/{guid}": the account's best profile and how many profiles it has; no result without one.
std::shared_ptr<HashTask<std::pair<model::Player, std::int32_t>>> GetAccountBestProfile(
    const ostrel::Guid& id);

// PUT "/account": makes the profile of that realm the active one.
std::shared_ptr<RequestTask> SwitchProfile(std::int32_t realmId);
// DELETE "/profile", after every kind of pending progress has reached the server.
std::shared_ptr<RequestTask> DeleteAccount();

}  // namespace orvik::net::profile_requests

namespace orvik::net::quest_requests {

// GET "/profile/quests".
std::shared_ptr<DictTask> GetQuests();
// POST "/profile/quests/update_many" with each quest id followed by its progress, in the given order.
std::shared_ptr<DictTask> UpdateQuests(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& localChanges);
// Completes the daily quests for a price; with price 0 they are drawn anew.
std::shared_ptr<DictTask> SkipDailies(std::int32_t cost);
std::shared_ptr<DictTask> RegenerateDailies();

}  // namespace orvik::net::quest_requests
