/*
 * Opens and closes the send-party panel over a battle and keeps it at the scale of the game's
 * screens. Show and Hide switch the whole node together with the send-party root, and both leave
 * the hint closed. The layout is matched when the node is enabled and again on each FollowLayout,
 * because either canvas may change its scale or size in between.
 */
#include "features/realms/battles/battle_send_party.h"

#include "features/realms/castles/castles_panels.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/popups/loot_hint_component.h"
#include "ui/screens/screen_manager.h"

namespace orvik::features::realms {

namespace {

void ShowHint(ui::LootHintComponent* hint, bool active) {
  if (hint != nullptr) hint->OwnerNode().SetActive(active);
}

}  // namespace

void BattleSendParty::Show() {
  OwnerNode().SetActive(true);
  if (EntitySendPartyUIRoot* panel = SendParty()) panel->Show();
  ShowHint(LootHint(), false);
}

void BattleSendParty::Hide() {
  OwnerNode().SetActive(false);
  if (EntitySendPartyUIRoot* panel = SendParty()) panel->Hide();
  ShowHint(LootHint(), false);
  HideMessage();
}

void BattleSendParty::Toggle(bool active) { OwnerNode().SetActive(active); }

void BattleSendParty::ToggleSendParty(bool active) {
  if (EntitySendPartyUIRoot* panel = SendParty()) {
    if (active) {
      panel->Show();
    } else {
      panel->Hide();
    }
  }
}

void BattleSendParty::HideLoot() {
  // The hint is shown with the root blocked, so closing it has to lift the blocker too, or the
  // panel would take no more taps.
  if (EntitySendPartyUIRoot* panel = SendParty()) panel->SetBlocker(false);
  ShowHint(LootHint(), false);
}

void BattleSendParty::HideMessage() {
  if (CastleMessageRoot* message = Message()) message->Hide();
}

bool BattleSendParty::IsActive() const { return OwnerNode().ActiveInHierarchy(); }

void BattleSendParty::Awake() {
  if (ui::LootHintComponent* hint = LootHint()) hint->OnClose.Please(true, this, &BattleSendParty::HideLoot);
}

void BattleSendParty::OnEnable() {
  platform::LayoutFollower::OnEnable();
  MatchTheScreens();
}
void BattleSendParty::FollowLayout() { MatchTheScreens(); }

void BattleSendParty::MatchTheScreens() {
  ui::ScreenManager* manager = ui::ScreenManager::Instance();
  const platform::Canvas* screens =
      manager != nullptr ? manager->OwnerNode().GetComponent<platform::Canvas>() : nullptr;
  const platform::Canvas* overlay = OwnerNode().GetComponentInParent<platform::Canvas>();
  platform::Node* parent = OwnerNode().Parent();
  if (screens == nullptr || overlay == nullptr || parent == nullptr) return;
  const float own = overlay->ScaleFactor();
  // The node already inherits the overlay's scale, so only the ratio is applied: screens at 3 over
  // an overlay at 1.5 give 2. An overlay scale of 0 gives 0, and the next line leaves the layout
  // alone.
  const float scale = own > 0 ? screens->ScaleFactor() / own : 0;
  if (!(scale > 0)) return;
  platform::RectTransform& rect = platform::RectTransform::Of(OwnerNode());
  const glm::vec2 room = platform::RectTransform::Of(*parent).Size();
  // With stretched anchors the size is the parent's plus this delta. At scale 2 a parent 1000 wide
  // gives -500, so the rect is 500 wide and covers 1000 once scaled.
  const glm::vec2 delta = room * (1 / scale - 1);
  // Both values are compared, since the parent may change size at the same scale. An unchanged
  // layout is not written again each frame.
  if (scale == _screensScale && rect.SizeDelta() == delta) return;
  _screensScale = scale;
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5F, 0.5F});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta(delta);
  OwnerNode().SetLocalScale({scale, scale, 1});
}

void BattleSendParty::Describe(platform::Fields<BattleSendParty>& f) {
  f.Required("_sendParty", &BattleSendParty::_sendParty)
      .Optional("_lootHint", &BattleSendParty::_lootHint)
      .Optional("_message", &BattleSendParty::_message);
}

}  // namespace orvik::features::realms
