// What the card battler's screen tests share: a player's level, no avatars, a profile request that
// answers an empty player, realms that show no location, and the league replies of the scores route.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/realms/realms_config.h"
#include "generic/json/json.h"
#include "model/players/profile_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/features/profile_requests.h"
#include "net/requests/request_task.h"

namespace orvik::features::battler::testing {

using generic::Json;

// One number stands for the reached, previous and current level alike. The setters and event hooks
// do nothing, so the level moves only when a test writes `level` itself, and no restore, warp or
// ritual can change it midway.
class Level final : public model::IProgressProfile {
 public:
  std::int32_t MaxReachedLevel() const override { return level; }
  std::int32_t PreviousMaxReachedLevel() const override { return level; }
  std::int32_t CurrentMaxLevel() const override { return level; }
  void SetCurrentMaxLevel(std::int32_t) override {}
  std::int32_t CurrentLevel() const override { return level; }
  void SetCurrentLevel(std::int32_t) override {}
  std::int32_t CurrentMobNumber() const override { return 0; }
  void SetCurrentMobNumber(std::int32_t) override {}
  void Restore(const model::GameSave*) override {}
  void OnTimeWarped(const model::WarpData&) override {}
  void OnDarkRitual(const model::DarkRitualData&) override {}
  void OnCurrentLevelCompleted(bool) override {}
  std::int32_t level = 401;
};

// Both single lookups answer null, while the batch lookup answers an empty map instead of null
// entries. A caller therefore has to cope with a missing key as well as with a null avatar.
class NoAvatars final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string&, bool) const override {
    return nullptr;
  }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return nullptr;
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(const std::vector<std::string>&,
                                                                           bool, bool) const override {
    return {};
  }
};

class ProfileRequests final : public net::INetworkingProfileRequests {
 public:
  // The parser ignores the reply's JSON and returns a filled optional with a default player, so it
  // reports success whatever body arrives. Each call makes a new task, so one request's state does
  // not leak into the next.
  std::shared_ptr<net::HashTask<model::Player>> RequestPlayerProfile() override {
    return std::make_shared<net::HashTask<model::Player>>(
        net::HttpMethod::GET, "/profile", Json(), std::vector<net::CustomHeader>{},
        [](net::RequestTask&, const Json&) { return std::optional<model::Player>(model::Player{}); });
  }
};

class Realms final : public config::IRealmsConfig {
 public:
  // Answers for whatever id it is asked, known or not, and sets only Id; the other fields keep
  // their defaults.
  config::RealmConfig GetConfig(std::int32_t realmId) const override {
    config::RealmConfig realm;
    realm.Id = realmId;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// A score row of the reply.
inline Json Score(const std::string& id, std::int32_t place, std::int32_t points, const std::string& name) {
  // The id is pasted between quotes as it is, so it must need no escaping. The name goes through
  // WriteJson, which supplies its own quotes and escapes. Mind the argument order: place comes
  // before points, though the JSON writes points first.
  return generic::ParseJson(R"({"user_id":")" + id + R"(","points":)" + std::to_string(points) +
                            R"(,"safe_points":0,"rank":)" + std::to_string(place) +
                            R"(,"user_info":{"name":)" + generic::WriteJson(Json(name)) +
                            R"(,"country":"WOR"},"deck":{"defence_power":875000000}})");
}

// Builds the reply's text for a single league, keyed by its number as a string. total_users is the
// number of rows passed in, so three scores give 3 and an empty list gives 0 with an empty array.
inline std::string Reply(std::int32_t period, std::int32_t league, const std::vector<Json>& scores) {
  Json list = Json::MakeArray();
  for (const Json& score : scores) list.Push(score);
  Json body = Json::MakeObject();
  body.Set("scores", std::move(list));
  body.Set("total_users", static_cast<std::int64_t>(scores.size()));
  Json leagues = Json::MakeObject();
  leagues.Set(std::to_string(league), std::move(body));
  Json reply = Json::MakeObject();
  reply.Set("period", period);
  reply.Set("leagues", std::move(leagues));
  // A fixed time keeps the text the same on each run.
  reply.Set("backend_time", "2026-04-01T12:00:00Z");
  return generic::WriteJson(reply);
}

}  // namespace orvik::features::battler::testing
