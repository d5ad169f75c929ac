/*
 * Builds the tasks of the daily boss, all through the helper Task, so they share the POST method
 * and one parser. The fight and purchase requests name the boss in a "config_id" set by
 * WithConfig, and the record parsed from the reply reaches the caller as the task's result.
 */
#include "net/features/daily_boss_requests.h"

namespace orvik::net::daily_boss_requests {

using generic::Json;

namespace {

std::shared_ptr<HashTask<model::DailyBossData>> Task(const char* path, Json params) {
  return std::make_shared<HashTask<model::DailyBossData>>(
      HttpMethod::POST, path, std::move(params), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<model::DailyBossData> {
        // The record is the reply itself and not a value under one of its keys, so the whole
        // object is passed.
        return model::DailyBossData::Parse(&reply);
      });
}

Json WithConfig(std::int32_t configId) {
  Json params = Json::MakeObject();
  params.Set("config_id", configId);
  return params;
}

}  // namespace

std::shared_ptr<HashTask<model::DailyBossData>> GetDailyBoss() { return Task("daily_boss/track", Json()); }

std::shared_ptr<HashTask<model::DailyBossData>> StartFightWithDailyBoss(std::int32_t configId) {
  return Task("daily_boss/start", WithConfig(configId));
}

std::shared_ptr<HashTask<model::DailyBossData>> WinFightWithDailyBoss(std::int32_t configId) {
  return Task("daily_boss/win", WithConfig(configId));
}

std::shared_ptr<HashTask<model::DailyBossData>> LoseFightWithDailyBoss(
    std::int32_t configId, const std::vector<std::int32_t>& killedHeroes) {
  // WithConfig returns a new object, so the loss list is added to this request's parameters alone.
  Json params = WithConfig(configId);
  Json lost = Json::MakeArray();
  for (std::int32_t id : killedHeroes) lost.Push(id);
  params.Set("heroes_loss", std::move(lost));
  return Task("daily_boss/lose", std::move(params));
}

std::shared_ptr<HashTask<model::DailyBossData>> PurchaseDailyBoss(std::int32_t configId) {
  auto task = Task("daily_boss/purchase", WithConfig(configId));
  task->Sync = RequestSync::Mails;
  return task;
}

}  // namespace orvik::net::daily_boss_requests
