/*
 * Builds the quest requests as unsent tasks: each function picks the HTTP method and path, fills a
 * JSON body where one is needed and sets the Sync flags, leaving the sending to the caller. Only
 * the claim of a single quest parses its answer into loot; the others return the plain dictionary
 * task.
 */
#include "features/quests/quest_requests.h"

#include <string>

#include "config/loot/loot_json.h"
#include "model/quests/quest_data.h"
#include "net/requests/request_builder.h"

namespace orvik::features::quests::requests {

using generic::Json;
using net::RequestSync;

std::shared_ptr<net::DictTask> GetQuests() {
  auto task = std::make_shared<net::DictTask>(model::HttpMethod::GET, "/profile/quests");
  task->Sync = RequestSync::Mobs;
  return task;
}

std::shared_ptr<net::DictTask> UpdateQuests(const generic::OrderedMap<std::int32_t, std::int32_t>& progress) {
  // Ids and values share one flat array, so each pair must be pushed together: progress {7: 3, 9:
  // 12} goes out as [7, 3, 9, 12].
  Json datas = Json::MakeArray();
  for (const auto& [configId, value] : progress) {
    datas.Push(configId);
    datas.Push(value);
  }
  Json params;
  params.Set("datas", std::move(datas));
  auto task = std::make_shared<net::DictTask>(model::HttpMethod::POST, "/profile/quests/update_many",
                                              std::move(params));
  task->Sync = RequestSync::Mobs;
  return task;
}

std::shared_ptr<net::HashTask<std::vector<config::LootData>>> Complete(std::int32_t configId) {
  auto task = std::make_shared<net::HashTask<std::vector<config::LootData>>>(
      model::HttpMethod::POST, net::RequestPath("/profile/quests/{}/complete", {std::to_string(configId)}),
      Json(), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const Json& reply) { return config::loot_json::ParseReplyLoot(reply["loot"]); });
  task->Sync = RequestSync::Quests;
  return task;
}

std::shared_ptr<net::DictTask> SkipDailies(std::int32_t cost) {
  Json params;
  params.Set("cost", cost);
  // Uses the same path as Complete, with the fixed id of the daily record and a "cost" in the
  // body.
  auto task = std::make_shared<net::DictTask>(
      model::HttpMethod::POST,
      net::RequestPath("/profile/quests/{}/complete", {std::to_string(model::QuestData::EverydayConfigId)}),
      std::move(params));
  task->Sync = RequestSync::Mails | RequestSync::Quests;
  return task;
}

// The body still carries "cost", with the value 0.
std::shared_ptr<net::DictTask> RegenerateDailies() { return SkipDailies(0); }

}  // namespace orvik::features::quests::requests
