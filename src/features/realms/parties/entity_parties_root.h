// The parties panel of the realm's entity screens: one side's parties at an entity, each a row with its
// owner, cards, power and arrival countdown, a recall button on the player's own allied parties, and a
// card's details read-only at a tap. It holds no rules: its mediator gives it the rows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/parties/entity_party_data.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::battler {
class BattlerAddCardPanel;
class BattlerPartyUIItem;
}  // namespace orvik::features::battler

namespace orvik::features::realms {

class EntityPartiesUIRoot final : public platform::Component {
 public:
  static constexpr const char* AllyKey = "CLAN_MINE_PARTY_HEADER_ALLY";
  static constexpr const char* EnemyKey = "CLAN_MINE_PARTY_HEADER_ENEMY";
  static constexpr const char* OwnerKey = "CLAN_MINE_PARTY_OWNER";

  generic::Ref<platform::Node> _root;
  generic::Ref<battler::BattlerAddCardPanel> _cardPanel;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _partiesRoot;
  generic::Ref<platform::Node> _scroller;
  platform::TemplateRef _itemPrefab;
  generic::Ref<gui::ActionButton> _backButton;
  // The message shown when the side has no party.
  generic::Ref<platform::Node> _empty;

  std::function<std::string(const model::BattlerHeroUIInfo&)> CardTitle;
  std::vector<generic::Ref<battler::BattlerPartyUIItem>> Items;
  std::vector<battler::EntityPartyData> Datas;

  generic::Enevt<std::string> RecallParty;
  generic::Enevt<std::int32_t> ShowRune;
  generic::Enevt<> OnClose;

  void Show();
  void Hide();
  bool IsShown() const;
  void Setup(std::vector<battler::EntityPartyData> rows, std::function<generic::DateTime()> clock, bool ally,
             const std::string& userId);
  void Remove(const std::string& partyId);
  // The row's title: a tower or tree of nobody's by its own name, else the owner and his clan's tag.
  static void UpdateTitle(const model::RealmPartyData& party, battler::BattlerPartyUIItemData& info,
                          const std::string& customTitle);

  void Awake() override;
  static void Describe(platform::Fields<EntityPartiesUIRoot>& f);

 private:
  void OnRecall(std::string partyId) { RecallParty.Dispatch(partyId); }
  void OnBack() { OnClose.Dispatch(); }
  void OnCardClick(const std::optional<model::BattlerHeroUIInfo>& info);
  void OnRuneClick(std::int32_t index, std::int32_t lootId);
  void OnCardClose();
};

}  // namespace orvik::features::realms
