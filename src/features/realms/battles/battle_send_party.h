// The send-party panel inside a live realm battle: the realm's send-party panel for reinforcements,
// with a loot hint of its own and a message line, since the game's screens and popups are hidden
// while a battle is shown.
#pragma once

#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
struct FrameTime;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class LootHintComponent;
}  // namespace orvik::ui

namespace orvik::features::realms {

class CastleMessageRoot;
class EntitySendPartyUIRoot;

class BattleSendParty final : public platform::LayoutFollower {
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
  // The panel's scale over the battle's overlay: the game's screens' scale over the overlay's.
  float ScreensScale() const { return _screensScale; }

  void Awake() override;
  void OnEnable() override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  static void Describe(platform::Fields<BattleSendParty>& f);

 private:
  // The panels are authored in the units of the game's screens, while the battle's overlay scales
  // to a reference of its own: the panel takes the screens' scale and, at that scale, still covers
  // the overlay, so that it is drawn at the size it has over an outpost.
  void MatchTheScreens();
  float _screensScale = 1;
};

}  // namespace orvik::features::realms
