// The castles screen's send-party mediator: the panel is one of the screen's states, its back returns
// to the state before it, and a rune's tap opens the loot's hint.
#pragma once

#include <cstdint>

#include "features/realms/parties/entity_send_party_mediator.h"

namespace orvik::features::realms {

class CastlesView;

class CastleSendPartyMediator final : public EntitySendPartyMediator {
 public:
  CastlesView* MainView = nullptr;

  void Please(CastlesView* mainView, bool initialize);
  void Show(Entity entity) override;

 private:
  void Close();
  void ShowLootInfo(std::int32_t lootId);
};

}  // namespace orvik::features::realms
