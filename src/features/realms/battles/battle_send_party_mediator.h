// The send-party mediator of a live realm battle: it drives the battle's own send-party panel, which
// closes back onto the battle, hints a rune's loot inside the panel and shows its messages on the
// panel's message line.
#pragma once

#include <cstdint>
#include <string>

#include "features/realms/parties/entity_send_party_mediator.h"

namespace orvik::features::realms {

class BattleSendParty;

class BattleSendPartyMediator final : public EntitySendPartyMediator {
 public:
  BattleSendParty* MainView = nullptr;

  // Binds the mediator to the battle's panel, or with `subscribe` false lets it go.
  void Please(BattleSendParty* view, bool subscribe);
  void Show(Entity entity) override;
  void ShowMessagePopup(const std::string& message) override;

 private:
  void Close();
  void ShowLootHint(std::int32_t lootId);
  void HideLootHint();
};

}  // namespace orvik::features::realms
