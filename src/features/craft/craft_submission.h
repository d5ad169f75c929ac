// One craft at a time: the pot and catalyst as they were sent, kept until the server answers, so that
// the answer spends what was sent even when the player changed the pot meanwhile.
#pragma once

#include <optional>
#include <vector>

#include "config/craft/craft_entries.h"
#include "features/craft/craft_pot.h"
#include "model/loot/issued_loot.h"

namespace orvik::model {
class ILootController;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::features::craft {

struct SentCraft {
  std::vector<config::CraftLootItem> Pot;
  CatalystChoice Catalyst;
};

class CraftSubmission {
 public:
  bool Pending() const { return _sent.has_value(); }
  // Takes a copy of what is being sent; none while another craft waits for its answer, or for an empty
  // pot, so that a second press sends nothing.
  std::optional<SentCraft> Begin(const CraftPot& pot, const CatalystChoice& catalyst);
  // The craft sent, forgotten once the answer (or the failure) is handled.
  std::optional<SentCraft> Finish();

 private:
  std::optional<SentCraft> _sent;
};

// The local mirror of a craft the server decided: spends the sent pot and catalyst, each amount in
// turn, and issues what came out (none when nothing did).
std::optional<model::IssuedLootCollection> ApplyCraft(const SentCraft& sent, const config::CraftData& reply,
                                                      model::ILootHelper& helper,
                                                      model::ILootController& loot);

}  // namespace orvik::features::craft
