/*
 * Builds the tasks that read and change the player's profile, quests and achievements, and the
 * parsers that turn their replies into records. Parameters are packed into a Json body when the
 * task is made; a parser runs only once a reply is there. The full profile's parser also hands
 * parts of the reply to the session models through the notifier, before the task has its result.
 * Quest tasks and the account's deletion carry sync flags for the pending progress they depend on.
 */
#include "net/features/profile_requests.h"

#include <string>

#include "config/loot/loot_json.h"
#include "generic/json/reads.h"
#include "model/clans/user_science.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/login_or_edit_profile_controller.h"
#include "net/requests/refusal.h"

namespace orvik::net {

using model::NetworkingSessionEvents;
using model::Player;

std::shared_ptr<HashTask<Player>> NetworkingProfileRequests::RequestPlayerProfile() {
  // The parser holds the notifier, which outlives every request.
  auto* notifier = &_notifier;
  return std::make_shared<HashTask<Player>>(
      HttpMethod::GET, "/profile", generic::Json(), std::vector<CustomHeader>{},
      [notifier](RequestTask&, const generic::Json& reply) {
        // Player and private data are read from the root of the reply, the other records from keys
        // of their own. Find gives null for a missing key, so those parsers have to accept a null
        // pointer.
        Player player = Player::Parse(reply);
        auto statistics = model::PlayerServerStatistics::Parse(reply.Find("stats"));
        auto privateData = model::PlayerPrivateData::Parse(&reply);
        notifier->Notify<NetworkingSessionEvents::ApplySessionData<Player>>(player);
        notifier->Notify<NetworkingSessionEvents::ApplySessionData<model::PlayerServerStatistics>>(
            statistics);
        notifier->Notify<NetworkingSessionEvents::ApplySessionData<model::PlayerPrivateData>>(privateData);
        auto science = model::UserScience::ParseScience(reply.Find("science"));
        auto influence = model::UserInfluence::ParseInfluence(reply.Find("influence"));
        // Influence is told before science, although science is parsed first; listeners get the
        // five records in the order player, statistics, private data, influence, science.
        notifier->Notify<NetworkingSessionEvents::ApplySessionData<model::UserInfluence>>(influence);
        notifier->Notify<NetworkingSessionEvents::ApplySessionData<model::UserScience>>(science);
        // The move has to stay last, since the first notification still reads the player.
        return std::optional<Player>(std::move(player));
      });
}

namespace profile_requests {

std::shared_ptr<RequestTask> SendUpdateProfile(const std::optional<std::string>& name,
                                               std::string_view avatar, std::string_view location) {
  generic::Json params;
  // A name that is not given is still sent, as an explicit null, so the key is always in the body.
  params.Set("name", name ? generic::Json(*name) : generic::Json());
  // Only the length is checked: "USA" goes out as it is, while "US" or an empty location becomes
  // "WOR".
  params.Set("country", location.size() == 3 ? location : std::string_view("WOR"));
  params.Set("avatar_url", avatar);
  return std::make_shared<RequestTask>(HttpMethod::PUT, "/profile", std::move(params));
}

void TakeBackWhenRefused(RequestTask& task, model::ILoginOrEditProfileController& editor,
                         IRequestController& controller,
                         framework::INotifier<model::INetworkingEvent>& notifier,
                         std::function<void()> takenBack) {
  // The handler keeps plain pointers to the editor and the notifier, so both must outlive the
  // task; `takenBack` is copied and may be empty.
  task.AddErrorHandler(RequestTask::ErrorHandler::Closure(
      [editor = &editor, notifier = &notifier, takenBack](const model::NetworkingException& error) {
        // Failures the game does not go on from leave the edit in place; GoOnWhenRefused below
        // deals with them.
        if (!GoesOnFrom(error)) return;
        // The edit is taken back before the event and the callback, so that whoever redraws on
        // them reads the restored profile.
        editor->TakeBackLastEdit();
        // What shows the player's own name and picture takes them again.
        notifier->Notify<model::NetworkingEvents::ProfileUpdated>();
        if (takenBack) takenBack();
      }));
  GoOnWhenRefused(task, controller, notifier);
}

std::shared_ptr<HashTask<Player>> RequestUserProfile(std::string_view id) {
  return std::make_shared<HashTask<Player>>(
      HttpMethod::GET, RequestPath("/users/{}", {id}), generic::Json(), std::vector<CustomHeader>{},
      [](RequestTask&, const generic::Json& reply) { return std::optional<Player>(Player::Parse(reply)); });
}

std::shared_ptr<HashTask<std::pair<Player, std::int32_t>>> GetAccountBestProfile(const ostrel::Guid& id) {
  using Result = std::pair<Player, std::int32_t>;
  return std::make_shared<HashTask<Result>>(
      HttpMethod::GET, RequestPath("/accounts/{}", {id.ToString()}), generic::Json(),
      std::vector<CustomHeader>{}, [](RequestTask&, const generic::Json& reply) -> std::optional<Result> {
        const generic::Json* best = reply.Find("best_profile");
        // A missing "best_profile" and one that is not an object, such as null, both count as an
        // account without a profile.
        if (!best || !best->IsObject()) return std::nullopt;
        // Without "total_profiles" the count is 1, because the best profile just found is itself
        // one.
        return Result(Player::Parse(*best), generic::ReadOr(reply, "total_profiles", std::int32_t{1}));
      });
}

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

std::shared_ptr<DictTask> UpdateQuests(const generic::OrderedMap<std::int32_t, std::int32_t>& localChanges) {
  // The list is flat, so each id must be pushed right before its progress: changes 5 to 10 and 8
  // to 3 give [5,10,8,3]. Without changes an empty array is sent.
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
  // The dailies use the same route as Complete with the fixed id "1". What differs is the "cost"
  // in the body and the added Mails flag, so Complete(1) is no substitute for this call.
  auto task = std::make_shared<DictTask>(HttpMethod::POST, RequestPath("/profile/quests/{}/complete", {"1"}),
                                         std::move(params));
  task->Sync = RequestSync::Mails | RequestSync::Quests;
  return task;
}

std::shared_ptr<DictTask> RegenerateDailies() { return SkipDailies(0); }

std::shared_ptr<HashTask<std::vector<config::LootData>>> Complete(std::int32_t questId) {
  auto task = std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::POST, RequestPath("/profile/quests/{}/complete", {std::to_string(questId)}),
      generic::Json(), std::vector<CustomHeader>{}, [](RequestTask&, const generic::Json& reply) {
        const generic::Json* loot = reply.Find("loot");
        // Loot that is missing, not an array or not parsable ends as an empty list, so the task
        // has a result in each of these cases.
        return std::optional(
            config::loot_json::ParseList(loot && loot->IsArray() ? *loot : generic::Json::MakeArray(), false)
                .value_or(std::vector<config::LootData>()));
      });
  task->Sync = RequestSync::Quests;
  return task;
}

}  // namespace quest_requests

namespace achievement_requests {

namespace {

// Shared by reading and updating, since both replies hold the statistics under "achievements".
std::optional<std::vector<model::AchievementStat>> ParseStats(RequestTask&, const generic::Json& reply) {
  return model::AchievementStat::Parse(reply["achievements"]);
}

}  // namespace

std::shared_ptr<HashTask<std::vector<model::AchievementStat>>> GetAchievements() {
  return std::make_shared<HashTask<std::vector<model::AchievementStat>>>(
      HttpMethod::GET, "/profile/achievements", generic::Json(), std::vector<CustomHeader>{}, ParseStats);
}

std::shared_ptr<HashTask<std::vector<model::AchievementStat>>> UpdateAchievements(
    const std::vector<std::int32_t>& watched,
    const std::vector<std::pair<std::int32_t, generic::Quad>>& stats) {
  generic::Json body = generic::Json::MakeObject();
  // Indexing by the id creates its entry on first use, and the loop below adds to the same entry.
  // An id 4 that is both watched and progressed becomes {"4":{"w":1,"p":[bits,exponent]}}.
  for (std::int32_t id : watched) body[std::to_string(id)].Set("w", 1);
  for (const auto& [id, progress] : stats) {
    // The progress is sent as two numbers, bits first and exponent second; the order is part of
    // the format.
    auto [bits, exponent] = generic::SerializeQuad(progress);
    generic::Json pair = generic::Json::MakeArray();
    pair.Push(bits);
    pair.Push(exponent);
    body[std::to_string(id)].Set("p", std::move(pair));
  }
  generic::Json params;
  params.Set("stats", std::move(body));
  return std::make_shared<HashTask<std::vector<model::AchievementStat>>>(
      HttpMethod::POST, "/profile/achievements/update_many", std::move(params), std::vector<CustomHeader>{},
      ParseStats);
}

}  // namespace achievement_requests
}  // namespace orvik::net
