// The recall of a live realm battle's party widget: it calls the player's own party back from the
// battle, blocking the widget meanwhile, remembers the last parties recalled so that they are not
// offered again, and never recalls while a recorded battle is replayed.
#pragma once

#include <cstdint>
#include <string>

#include "features/realms/parties/entity_parties_mediator.h"
#include "generic/collections/limited.h"

namespace orvik::features::realms {

class BattlePartyWidget;

class BattleRecallPartiesMediator final : public RecallPartiesMediator {
 public:
  static constexpr std::int32_t RecalledCapacity = 10;

  BattlePartyWidget* Widget = nullptr;
  bool RecallIsLocked = true;

  void Setup(const model::MissionId& missionId, std::int32_t realmId, bool recallIsLocked);
  // False while locked, or for one of the last parties recalled.
  bool CanRecall(const std::string& partyId) const;
  const generic::LimitedQueue<std::string>& Recalled() const { return _recalled; }

 protected:
  void ToggleRecallSpinner(bool active) override;
  void OnSuccesfulRecall(const std::string& partyId) override;
  void ShowErrorMessage(const std::string& message) override;

 private:
  generic::LimitedQueue<std::string> _recalled{RecalledCapacity};
};

}  // namespace orvik::features::realms
