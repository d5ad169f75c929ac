#include "net/features/profile_requests.h"

#include <string>

namespace orvik::net {
namespace profile_requests {

std::shared_ptr<RequestTask> SwitchProfile(std::int32_t realmId) {
  generic::Json params;
  params.Set("active_realm_id", realmId);
  return std::make_shared<RequestTask>(HttpMethod::PUT, "/account", std::move(params));
}

std::shared_ptr<RequestTask> DeleteAccount() {
  auto task = std::make_shared<RequestTask>(HttpMethod::DELETE, "/profile");
  task->Sync = RequestSync::All;
  return task;
}

}  // namespace profile_requests

namespace quest_requests {

std::shared_ptr<DictTask> GetQuests() {
  auto task = std::make_shared<DictTask>(HttpMethod::GET, "/profile/quests");
  task->Sync = RequestSync::Mobs;
  return task;
}

std::shared_ptr<DictTask> UpdateQuests(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& localChanges) {
  generic::Json datas = generic::Json::MakeArray();
  for (const auto& [questId, progress] : localChanges) {
    datas.Push(questId);
    datas.Push(progress);
  }
  generic::Json params;
  params.Set("datas", std::move(datas));
  auto task = std::make_shared<DictTask>(HttpMethod::POST, "/profile/quests/update_many", std::move(params));
  task->Sync = RequestSync::Mobs;
  return task;
}

std::shared_ptr<DictTask> SkipDailies(std::int32_t cost) {
  generic::Json params;
  params.Set("cost", cost);
  auto task = std::make_shared<DictTask>(HttpMethod::POST, RequestPath("/profile/quests/{}/complete", {"1"}),
                                         std::move(params));
  task->Sync = RequestSync::Mails | RequestSync::Quests;
  return task;
}

std::shared_ptr<DictTask> RegenerateDailies() { return SkipDailies(0); }

}  // namespace quest_requests
}  // namespace orvik::net
