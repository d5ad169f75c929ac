/*
 * Builds the POST tasks that send heroes to mines and bring them back, for one mine or for
 * several. The public functions put their ids into a Json body and choose a path, and Post joins
 * both with a sync flag. Sending out uses AllWithMaybeValidation and bringing back
 * AllWithoutValidation, in the single and the batch form alike.
 */
#include "net/features/mine_requests.h"

#include "generic/json/json.h"
#include "net/requests/request_builder.h"

namespace orvik::net::mine_requests {

using generic::Json;

namespace {

constexpr const char* Path = "/profile/mines";

Json IdList(const std::vector<std::int32_t>& ids) {
  Json list = Json::MakeArray();
  for (std::int32_t id : ids) list.Push(static_cast<std::int64_t>(id));
  return list;
}

std::shared_ptr<RequestTask> Post(std::string path, Json params, RequestSync sync) {
  auto task = std::make_shared<RequestTask>(HttpMethod::POST, std::move(path), std::move(params));
  task->Sync = sync;
  return task;
}

// The action becomes part of the template and only the id fills the placeholder: mine 3 with
// "occupy" gives "/profile/mines/3/occupy".
std::string MinePath(std::int32_t mineId, std::string_view action) {
  return RequestPath(std::string(Path) + "/{}/" + std::string(action), {std::to_string(mineId)});
}

}  // namespace

std::shared_ptr<RequestTask> Occupy(std::int32_t mineId, const std::vector<std::int32_t>& heroIds) {
  Json params = Json::MakeObject();
  params.Set("heroes", IdList(heroIds));
  return Post(MinePath(mineId, "occupy"), std::move(params), RequestSync::AllWithMaybeValidation);
}

std::shared_ptr<RequestTask> Withdraw(std::int32_t mineId) {
  return Post(MinePath(mineId, "withdraw"), Json::MakeObject(), RequestSync::AllWithoutValidation);
}

std::shared_ptr<RequestTask> OccupyMany(
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>& groups) {
  Json data = Json::MakeObject();
  for (const auto& [mine, heroes] : groups) data.Set(std::to_string(mine), IdList(heroes));
  Json params = Json::MakeObject();
  // The object is turned into text first, so "data" travels as a string, while "heroes" in Occupy
  // is a real array.
  params.Set("data", generic::WriteJson(data));
  return Post(std::string(Path) + "/occupy_many", std::move(params), RequestSync::AllWithMaybeValidation);
}

std::shared_ptr<RequestTask> WithdrawMany(const std::vector<std::int32_t>& mineIds) {
  Json params = Json::MakeObject();
  params.Set("mines", IdList(mineIds));
  return Post(std::string(Path) + "/withdraw_many", std::move(params), RequestSync::AllWithoutValidation);
}

}  // namespace orvik::net::mine_requests
