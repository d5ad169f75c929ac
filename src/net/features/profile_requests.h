#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "config/loot/loot_data.h"
#include "framework/events/notifier.h"
#include "generic/collections/ordered_map.h"
#include "generic/numbers/quad.h"
#include "model/achievements/achievement_stat.h"
#include "model/events/event_groups.h"
#include "model/players/player_records.h"
#include "net/requests/request_task.h"

namespace orvik::model {
class ILoginOrEditProfileController;
}

namespace orvik::net {

class IRequestController;

// Requests the player's full profile and hands the session data it carries to the models that keep it.
class INetworkingProfileRequests {
 public:
  virtual ~INetworkingProfileRequests() = default;
  virtual std::shared_ptr<HashTask<model::Player>> RequestPlayerProfile() = 0;
};

class NetworkingProfileRequests final : public INetworkingProfileRequests {
 public:
  explicit NetworkingProfileRequests(framework::INotifier<model::INetworkingEvent>& notifier)
      : _notifier(notifier) {}

  // GET "/profile": the player, and on the way its statistics, private data, influence and science.
  std::shared_ptr<HashTask<model::Player>> RequestPlayerProfile() override;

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
// What a profile sent after the editor does when the server refuses it: the refusal is told, the
// editor's last edit is taken back, and `takenBack` runs for the caller to show the profile as it was
// again; any other failure stops the game, as a request without a handler does.
void TakeBackWhenRefused(RequestTask& task, model::ILoginOrEditProfileController& editor,
                         IRequestController& controller,
                         framework::INotifier<model::INetworkingEvent>& notifier,
                         std::function<void()> takenBack);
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
std::shared_ptr<DictTask> UpdateQuests(const generic::OrderedMap<std::int32_t, std::int32_t>& localChanges);
// POST "/profile/quests/{id}/complete": the loot the quest gives, none when the reply names none.
std::shared_ptr<HashTask<std::vector<config::LootData>>> Complete(std::int32_t questId);
// Completes the daily quests for a price; with price 0 they are drawn anew.
std::shared_ptr<DictTask> SkipDailies(std::int32_t cost);
std::shared_ptr<DictTask> RegenerateDailies();

}  // namespace orvik::net::quest_requests

namespace orvik::net::achievement_requests {

// GET "/profile/achievements": the server's statistics.
std::shared_ptr<HashTask<std::vector<model::AchievementStat>>> GetAchievements();
// POST "/profile/achievements/update_many": the statistics the player has watched and the progress made;
// the answer is the server's statistics.
std::shared_ptr<HashTask<std::vector<model::AchievementStat>>> UpdateAchievements(
    const std::vector<std::int32_t>& watched,
    const std::vector<std::pair<std::int32_t, generic::Quad>>& stats);

}  // namespace orvik::net::achievement_requests
