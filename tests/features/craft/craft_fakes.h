// Small stand-ins for the craft tests: loot held by id, with what was issued recorded.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"

namespace orvik::features::craft::testing {

// The loot type is ignored and the id alone picks the amount, so a test must not use one id for
// two kinds of loot.
class FakeLoot final : public model::ILootHelper, public model::ILootController {
 public:
  std::map<std::int32_t, std::int64_t> held;
  std::vector<config::LootData> issued;

  // Takes the full count or nothing. An id never set starts at 0, so spending any positive amount
  // of it fails, though the lookup leaves a zero entry behind.
  bool Spend(config::LootType, generic::Quad count, std::int32_t lootId) override {
    auto amount = static_cast<std::int64_t>(count);
    if (held[lootId] < amount) return false;
    held[lootId] -= amount;
    return true;
  }
  generic::Quad Count(config::LootType, std::int32_t lootId, model::LootStorageType) const override {
    auto it = held.find(lootId);
    return generic::Quad(it == held.end() ? 0 : it->second);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}

  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    // Keeps only the latest issue, and adds nothing to held. The returned collection is empty, so
    // tests look at issued instead.
    issued.assign(loot.begin(), loot.end());
    return model::IssuedLootCollection({}, source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection({}, source);
  }

  std::function<std::int64_t(std::int32_t)> Owned() const {
    // The function reads the live amounts at each call and holds a plain pointer to this fake, so
    // it must not outlive it.
    return [this](std::int32_t id) { return static_cast<std::int64_t>(Count({}, id, {})); };
  }
};

}  // namespace orvik::features::craft::testing
