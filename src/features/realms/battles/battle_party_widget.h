// The popup of one party in a live realm battle: the party's row with each card's round out of the
// party's most, a card's details and a rune's hint on a tap, a message line, and the recall button
// for the player's own party. It raises its close and recall and holds no rules.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/parties/entity_party_data.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/battler/battler_hero_ui_info.h"
#include "platform/scene/component.h"

namespace orvik::model {
struct LootHintPopupArgs;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class LootHintComponent;
}  // namespace orvik::ui
namespace orvik::features::battler {
class BattlerAddCardPanel;
class BattlerPartyUIItem;
}  // namespace orvik::features::battler

namespace orvik::features::realms {

class CastleMessageRoot;

class BattlePartyWidget final : public platform::Component {
 public:
  // The card places of a party.
  static constexpr std::size_t kPlaces = 4;
  static constexpr const char* NoRound = "-";

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Button> _closeButton;
  generic::Ref<platform::Button> _closeButton2;
  generic::Ref<battler::BattlerPartyUIItem> _party;
  std::vector<generic::Ref<platform::Node>> _rbacks;
  std::vector<generic::Ref<platform::Label>> _rtexts;
  generic::Ref<battler::BattlerAddCardPanel> _addCard;
  generic::Ref<ui::LootHintComponent> _lootHint;
  generic::Ref<CastleMessageRoot> _message;
  generic::Ref<platform::Node> _blocker;

  // Assigned by the battle client: a card's title, and a rune's hint (none when it has no description).
  std::function<std::optional<std::string>(const model::BattlerHeroUIInfo&)> RequestTitle;
  std::function<std::shared_ptr<model::LootHintPopupArgs>(std::int32_t)> RequestLoot;

  generic::Enevt<> OnClose;
  generic::Enevt<std::string> OnRecall;

  // Shows the party: `rounds` are the rounds each card (by unique id) has fought, counted from 0.
  void Show(battler::EntityPartyData edata, const std::map<std::int32_t, std::int32_t>& rounds,
            std::int32_t maxRounds, bool canRecall);
  // Closes the widget and forgets every subscriber of its close and recall.
  void Hide();
  bool Blocker() const;
  void SetBlocker(bool active);
  bool IsShown() const;
  const std::string& PartyId() const { return _partyId; }
  CastleMessageRoot* Message() const { return _message.Get(); }

  // The round text of one card place (the card of unique id `uniqueId` in the battle): "-" when it has
  // not fought or is past the most rounds, the round alone for a tower or tree, else the round out of
  // the most.
  static std::string RoundText(const std::optional<model::BattlerPartyCardData>& card, std::int32_t uniqueId,
                               const std::map<std::int32_t, std::int32_t>& rounds, std::int32_t maxRounds);

  void Awake() override;
  static void Describe(platform::Fields<BattlePartyWidget>& f);

 private:
  void OnHeroClicked(const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t count);
  void OnRuneClicked(std::int32_t index, std::int32_t lootId);
  void OnRecallClicked(std::string partyId);
  void HideLoot();
  void CloseCard();

  std::string _partyId;
  std::shared_ptr<battler::BattlerPartyUIItemData> _info;
};

}  // namespace orvik::features::realms
