// Requests of the artifacts: buying, batched upgrades, the offered list and its reroll, and the reset;
// each returns its task unsent, with the sync flags its action needs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/json/json.h"
#include "model/artifacts/artifact_data.h"
#include "model/artifacts/artifact_upgrade_data.h"
#include "net/requests/request_task.h"

namespace orvik::model {
class IArtifactsProfile;
}

namespace orvik::net::artifact_requests {

// The offered list of a reply: "artifacts" (ids) and "can_reroll" (false when missing), handed to the
// profile; none when the reply has no "artifacts".
std::optional<std::vector<std::int32_t>> ParseSequence(const generic::Json& reply,
                                                       model::IArtifactsProfile* profile);
// The reply's "artifact" when it is the artifact asked for; none otherwise.
std::optional<model::ArtifactData> ParseArtifact(const generic::Json& reply, std::int32_t configId);

// POST "profile/artifacts/{id}": the reply's artifact must be the one bought; its offered list, when it
// carries one, goes to the profile.
std::shared_ptr<HashTask<model::ArtifactData>> Buy(std::int32_t configId, model::IArtifactsProfile* profile);
// POST "profile/artifacts/{id}/upgrade" with {"cost", "level", "times"}; the mob count artifacts also
// wait for the pending mob kills.
std::shared_ptr<HashTask<model::ArtifactData>> Upgrade(const model::ArtifactUpgradeData& upgrade, bool mobs);
// PUT "profile/artifacts/reroll": a new offered list.
std::shared_ptr<HashTask<std::vector<std::int32_t>>> Reroll(model::IArtifactsProfile* profile);
// GET "profile/artifacts/reroll": the current offered list.
std::shared_ptr<HashTask<std::vector<std::int32_t>>> RequestSequence(model::IArtifactsProfile* profile);
// DELETE "profile/artifacts": the refund comes back as "loot", which the reply must carry.
std::shared_ptr<HashTask<std::vector<config::LootData>>> Reset();

}  // namespace orvik::net::artifact_requests
