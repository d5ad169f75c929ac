/*
 * Builds the tasks that buy, upgrade, list, reroll and reset artifacts, together with the parsers
 * that turn their replies into results. Replies that carry an offered list go through
 * ParseSequence, which also writes the list into the profile, so that state changes while the
 * reply is being parsed and not when the task is built. Tasks that take a profile keep the bare
 * pointer, so a profile that is not null must outlive them.
 */
#include "net/features/artifact_requests.h"

#include <string>

#include "config/loot/loot_json.h"
#include "model/artifacts/artifacts_profile.h"

namespace orvik::net::artifact_requests {

using generic::Json;
using model::ArtifactData;

// Returns none and leaves the profile alone when "artifacts" is not an array; an empty array is a
// valid list and does reach the profile.
std::optional<std::vector<std::int32_t>> ParseSequence(const Json& reply, model::IArtifactsProfile* profile) {
  const Json& list = reply["artifacts"];
  if (!list.IsArray()) return std::nullopt;
  std::vector<std::int32_t> ids;
  // Elements that are not integers are skipped, so the result can be shorter than the array: [3,
  // "x", 5] gives 3 and 5.
  for (const Json& id : list.AsArray()) {
    // Ids wrap to 32 bits as every integer of a reply does.
    if (const std::int64_t* value = id.IfInt())
      ids.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)));
  }
  const bool canReroll = reply["can_reroll"].IsBool() && reply["can_reroll"].AsBool();
  if (profile) profile->Restore(ids, canReroll);
  return ids;
}

std::optional<ArtifactData> ParseArtifact(const Json& reply, std::int32_t configId) {
  std::optional<ArtifactData> artifact = ArtifactData::Parse(reply["artifact"]);
  if (!artifact || artifact->ID != configId) return std::nullopt;
  return artifact;
}

std::shared_ptr<HashTask<ArtifactData>> Buy(std::int32_t configId, model::IArtifactsProfile* profile) {
  auto task = std::make_shared<HashTask<ArtifactData>>(
      HttpMethod::POST, RequestPath("profile/artifacts/{}", {std::to_string(configId)}), Json(),
      std::vector<CustomHeader>{}, [configId, profile](RequestTask&, const Json& reply) {
        std::optional<ArtifactData> artifact = ParseArtifact(reply, configId);
        // Runs only once the artifact matches, so a reply about another artifact leaves the
        // profile's list as it was. The return value is dropped because the purchase holds even
        // when the reply has no list.
        if (artifact) ParseSequence(reply, profile);
        return artifact;
      });
  task->Sync = RequestSync::AllWithMaybeValidation;
  return task;
}

std::shared_ptr<HashTask<ArtifactData>> Upgrade(const model::ArtifactUpgradeData& upgrade, bool mobs) {
  // Copied out so that the parser holds just the id and not a reference to upgrade, which may be
  // gone when the reply arrives.
  const std::int32_t configId = upgrade.ConfigId;
  auto task = std::make_shared<HashTask<ArtifactData>>(
      HttpMethod::POST, RequestPath("profile/artifacts/{}/upgrade", {std::to_string(configId)}),
      upgrade.Serialize(), std::vector<CustomHeader>{},
      [configId](RequestTask&, const Json& reply) { return ParseArtifact(reply, configId); });
  task->Sync = mobs ? RequestSync::Mails | RequestSync::Mobs : RequestSync::Mails;
  return task;
}

namespace {

// Reroll and RequestSequence share this path and parser; they differ in the method and in the Sync
// that Reroll adds.
std::shared_ptr<HashTask<std::vector<std::int32_t>>> SequenceTask(HttpMethod method,
                                                                  model::IArtifactsProfile* profile) {
  return std::make_shared<HashTask<std::vector<std::int32_t>>>(
      method, "profile/artifacts/reroll", Json(), std::vector<CustomHeader>{},
      [profile](RequestTask&, const Json& reply) { return ParseSequence(reply, profile); });
}

}  // namespace

std::shared_ptr<HashTask<std::vector<std::int32_t>>> Reroll(model::IArtifactsProfile* profile) {
  auto task = SequenceTask(HttpMethod::PUT, profile);
  task->Sync = RequestSync::Mails;
  return task;
}

std::shared_ptr<HashTask<std::vector<std::int32_t>>> RequestSequence(model::IArtifactsProfile* profile) {
  return SequenceTask(HttpMethod::GET, profile);
}

std::shared_ptr<HashTask<std::vector<config::LootData>>> Reset() {
  auto task = std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::DELETE, "profile/artifacts", Json(), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) { return config::loot_json::ParseObjDict(reply["loot"], false); });
  task->Sync = RequestSync::AllWithMaybeValidation;
  return task;
}

}  // namespace orvik::net::artifact_requests
