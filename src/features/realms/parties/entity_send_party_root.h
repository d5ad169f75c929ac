// The send-party panel of the realm's entity screens: the party's slots over the cards that may join
// (the player's own, or on a second tab the clan's army camp), the add-card details with their count,
// the mount in stock and the send button with its cost. It holds no rules: its mediator gives it the
// cards and states and answers its events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/battler/parties/battler_party_selector.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/battler_party_card_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::battler {
class BattlerAddCardPanel;
class BattlerCardsPanel;
}  // namespace orvik::features::battler

namespace orvik::features::realms {

// The title and slider of one card's add-card panel.
struct SendPartyAddCardData {
  std::string Title;
  battler::BattlerSliderLimit Limits;
};

class EntitySendPartyUIRoot final : public platform::Component {
 public:
  static constexpr const char* TitleKey = "CLAN_MINE_SENDSQUAD_HEADER";
  static constexpr const char* PartyHintKey = "BATTLER_PARTY_INFO";
  static constexpr const char* TowerHintKey = "BATTLER_TOWER_INFO";

  using Card = std::optional<model::BattlerPartyCardData>;

  generic::Ref<platform::Node> _root;
  generic::Ref<battler::BattlerCardsPanel> _partyPanel;
  generic::Ref<battler::BattlerAddCardPanel> _addCardPanel;
  generic::Ref<platform::Node> _blocker;
  generic::Ref<platform::Button> _ownTab;
  generic::Ref<platform::Button> _sharedTab;
  bool _shared = false;

  generic::Enevt<> Back, Send, LootHintHide;
  generic::Enevt<std::int32_t> LootHintShow;
  generic::Enevt<model::BattlerHeroUIInfo, std::int64_t> AddCard;
  generic::Enevt<std::int32_t> RemoveCard;
  generic::Enevt<bool> ToggledShared;

  // The mediator's answers; an empty slot answers nothing.
  std::function<std::vector<Card>()> SelectedCards;
  std::function<std::vector<model::BattlerPartyCardData>(bool)> AvailableCards;
  std::function<SendPartyAddCardData(const model::BattlerHeroUIInfo&)> CalculateAddCardData;
  std::function<std::pair<bool, std::string>()> PartySendState;
  std::function<std::pair<std::int64_t, std::string>()> SendLootCount;

  void Show();
  void Hide();
  void ToggleShared(bool showTabs, bool shared);
  // Redraws from the mediator's answers, from the start of the lists unless `savePosition`.
  void UpdateParty(bool savePosition);
  void SetBlocker(bool on);
  bool IsActive() const;
  bool Blocked() const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<EntitySendPartyUIRoot>& f);

 private:
  void OnCardClicked(model::BattlerHeroUIInfo info);
  void OnSelectedClicked(std::int32_t slot);
  void OnAddApply(std::int64_t count);
  void OnAddClose();
  void OnRuneClicked(std::int32_t index, std::int32_t lootId);
  void OnApply();
  void OnCancel() { Back.Dispatch(); }
  void OnOwnTab() { ToggledShared.Dispatch(false); }
  void OnSharedTab() { ToggledShared.Dispatch(true); }
  void Wire(bool listen);
  void LayApplyPlate(const std::string& price);

  std::optional<model::BattlerHeroUIInfo> _adding;
  // The send button's own plate and colour, as authored, kept while a price in bottles takes theirs.
  std::optional<std::pair<std::string, platform::Color>> _applyPlate;
};

}  // namespace orvik::features::realms
