// The royal hunt screen: the map of one realm's lairs and its rules, one lair's panel with its parties,
// sending, siege history, economy, bosses and rewards. It is a state machine over its panels; the mediator
// answers its data requests and its events.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "features/sieges/screens/royal_hunt/royal_hunt_widgets.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/ui/view_type.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct LairConfigEntry;
}
namespace orvik::model {
struct RealmEntityData;
}
namespace orvik::gui {
class ActionButton;
}
namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::realms {
class CastlesUICastleRoot;
class CastlesUIRulesRoot;
class EntityBattlesUIHistoryRoot;
class EntityPartiesUIRoot;
class EntitySendPartyUIRoot;
}  // namespace orvik::features::realms

namespace orvik::features::sieges {

class RoyalHuntView final : public ui::InteractableView {
 public:
  using State = model::RoyalHuntViewState;
  using Entity = std::shared_ptr<const model::RealmEntityData>;
  struct StatePair {
    State state = State::Main;
    std::int32_t param = 0;
    friend bool operator==(const StatePair&, const StatePair&) = default;
  };
  struct LairViewData {
    std::optional<generic::DateTime> BattleTime;
    Entity Data;
    std::int32_t Level = 0;
    std::shared_ptr<const config::LairConfigEntry> Entry;
    std::int64_t TreePower = 0;
    bool Enabled = false;
  };
  // The economy block, the bosses button, the destruction block and its button.
  using BlockStates = std::array<bool, 4>;

  StatePair CurrentState, PreviousState;

  // The mediator's answers; an empty slot answers nothing.
  std::function<std::optional<RoyalHuntMainRoot::Data>()> RequestMainData;
  std::function<std::optional<LairViewData>(std::int32_t)> RequestLairData;
  std::function<std::string()> RequestSelfClanId;
  std::function<bool(std::int32_t)> RequestMarkerState;
  std::function<BlockStates(std::int32_t)> RequestBlockStates;
  std::function<std::optional<RoyalHuntEconomyRoot::Data>(std::int32_t)> RequestEconomyData;
  std::function<std::optional<RoyalHuntRewardsRoot::Data>(std::int32_t)> RequestRewardsData;
  std::function<std::int32_t()> RequestRounds;
  std::function<generic::DateTime()> Timer;

  generic::Enevt<> OnClose, OnBosses, OnEconomy, OnHistory, OnDestroy;
  generic::Enevt<std::string, std::optional<bool>> OnClan;
  generic::Enevt<std::int32_t, bool> OnShowParties;
  generic::Enevt<std::int32_t> OnSendParty, OnShowBattles, OnShowBattle;

  RoyalHuntMainRoot* MainRoot() const { return _mainRoot.Get(); }
  realms::CastlesUICastleRoot* LairRoot() const { return _lairRoot.Get(); }
  RoyalHuntBossesRoot* BossesRoot() const { return _bossesRoot.Get(); }
  RoyalHuntEconomyRoot* EconomyRoot() const { return _economyRoot.Get(); }
  RoyalHuntHistoryRoot* HistoryRoot() const { return _historyRoot.Get(); }
  RoyalHuntRewardsRoot* RewardsRoot() const { return _rewardsRoot.Get(); }
  realms::CastlesUIRulesRoot* RulesRoot() const { return _rulesRoot.Get(); }
  realms::EntityBattlesUIHistoryRoot* BattlesRoot() const { return _battlesRoot.Get(); }
  realms::EntityPartiesUIRoot* PartiesRoot() const { return _partiesRoot.Get(); }
  realms::EntitySendPartyUIRoot* SendPartyRoot() const { return _sendPartyRoot.Get(); }

  // Hands the clock to the panels that count down.
  void Initialize(std::function<generic::DateTime()> timer);
  void Switch(State state, std::int32_t param);
  // Shows the current state again, keeping the previous one.
  void UpdateData();
  void Hide();

  void Awake() override;
  static void Describe(platform::Fields<RoyalHuntView>& f);

 private:
  void HideAllBut(State state);
  bool ShowState(State state, std::int32_t param);

  generic::Ref<RoyalHuntMainRoot> _mainRoot;
  generic::Ref<realms::CastlesUICastleRoot> _lairRoot;
  generic::Ref<RoyalHuntBossesRoot> _bossesRoot;
  generic::Ref<RoyalHuntEconomyRoot> _economyRoot;
  generic::Ref<RoyalHuntHistoryRoot> _historyRoot;
  generic::Ref<RoyalHuntRewardsRoot> _rewardsRoot;
  generic::Ref<realms::CastlesUIRulesRoot> _rulesRoot;
  generic::Ref<realms::EntityBattlesUIHistoryRoot> _battlesRoot;
  generic::Ref<realms::EntityPartiesUIRoot> _partiesRoot;
  generic::Ref<realms::EntitySendPartyUIRoot> _sendPartyRoot;
  generic::Ref<gui::ActionButton> _bossesButton, _economyButton, _historyButton, _rewardsButton,
      _destroyButton;
  generic::Ref<platform::Node> _economyBlock, _destroyBlock;
};

}  // namespace orvik::features::sieges
