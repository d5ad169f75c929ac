// The royal hunt screen's party mediators: the send-party panel is one of the screen's states whose
// back returns to the state before it, and a lair's defenders are listed with the lair's own tree
// first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/realms/parties/entity_parties_mediator.h"
#include "features/realms/parties/entity_send_party_mediator.h"

namespace orvik::config {
class IRoyalHuntConfig;
}

namespace orvik::features::sieges {

class RoyalHuntView;

class LairSendPartyMediator final : public realms::EntitySendPartyMediator {
 public:
  RoyalHuntView* MainView = nullptr;

  void Please(RoyalHuntView* mainView, bool subscribe);
  void Show(Entity entity) override;

 private:
  void Close();
  void ShowLootInfo(std::int32_t lootId);
};

class LairPartiesMediator final : public realms::EntityPartiesMediator {
 public:
  DEPENDENCY(config::IRoyalHuntConfig, RoyalHuntConfig);

 protected:
  void Setup(std::vector<battler::EntityPartyData> rows, bool allies, const std::string& userId) override;
};

}  // namespace orvik::features::sieges
