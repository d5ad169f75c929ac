// The send-party panel inside a live realm battle: the realm's send-party panel for reinforcements,
// with a loot hint of its own and a message line, since the game's screens and popups are hidden
// while a battle is shown.
#pragma once

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class LootHintComponent;
}  // namespace orvik::ui

namespace orvik::features::realms {

class CastleMessageRoot;
class EntitySendPartyUIRoot;

class BattleSendParty final : public platform::Component {
 public:
  generic::Ref<EntitySendPartyUIRoot> _sendParty;
  generic::Ref<ui::LootHintComponent> _lootHint;
  generic::Ref<CastleMessageRoot> _message;

  EntitySendPartyUIRoot* SendParty() const { return _sendParty.Get(); }
  ui::LootHintComponent* LootHint() const { return _lootHint.Get(); }
  CastleMessageRoot* Message() const { return _message.Get(); }

  // Opens the panel on the party's cards, with no hint shown.
  void Show();
  // Closes the panel with its hint and message.
  void Hide();
  // Switches the panel alone, or the send-party root alone.
  void Toggle(bool active);
  void ToggleSendParty(bool active);
  // Lets the send-party root take taps again and closes the hint; also when the hint closes itself.
  void HideLoot();
  void HideMessage();
  bool IsActive() const;

  void Awake() override;
  static void Describe(platform::Fields<BattleSendParty>& f);
};

}  // namespace orvik::features::realms
