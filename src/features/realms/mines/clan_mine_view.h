// The clan mine screen: the mine's panel with the player's expected reward and the time until the
// mine closes, and from it the mine's siege history, its parties and the send-party panel; the
// mediator fills the data requests and answers the events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/loot/loot_data.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/castles/castles_view.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Label;
}  // namespace orvik::platform

namespace orvik::features::realms {

class ClanMineView final : public ui::InteractableView {
 public:
  using Entity = std::shared_ptr<const model::RealmEntityData>;

  static constexpr const char* _rewardKey = "CLAN_MINE_YOUR_REWARD_TEXT";

  generic::Ref<CastlesUICastleRoot> _clanMineRoot;
  generic::Ref<EntityBattlesUIHistoryRoot> _battlesRoot;
  generic::Ref<EntityPartiesUIRoot> _partiesRoot;
  generic::Ref<EntitySendPartyUIRoot> _sendPartyRoot;
  generic::Ref<platform::Label> _timerExpired;
  generic::Ref<platform::Label> _allyReward;

  CastlesStatePair CurrentState;
  CastlesStatePair PreviousState;

  // The mediator's answers; an empty slot answers nothing.
  std::function<generic::DateTime()> Timer;
  std::function<Entity(std::int32_t)> RequestMine;
  std::function<std::string()> RequestSelfClanId;
  std::function<bool(std::int32_t)> RequestMarkerState;
  std::function<std::optional<config::LootData>(std::int32_t)> RequestReward;
  std::function<bool()> SendBlocked;

  generic::Enevt<> OnClose;
  generic::Enevt<std::int32_t> OnSendParty;
  generic::Enevt<std::int32_t, bool> OnShowParties;
  generic::Enevt<std::int32_t> OnShowBattle;
  generic::Enevt<std::int32_t> OnShowPlayer;
  generic::Enevt<std::string> OnClanClick;
  generic::Enevt<std::int32_t> OnShowBattles;

  void Switch(CastlesState state, std::int32_t parameter);
  // Shows the current state again, keeping the previous one.
  void UpdateData();
  void Hide();
  // The time left on the mine's panel; an expired mine closes the screen.
  void UpdateTimer();

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ClanMineView>& f);

 private:
  void UpdateReward();
  void OnBackClicked() { OnClose.Dispatch(); }
  void OnSendClicked() { OnSendParty.Dispatch(CurrentState.parameter); }
  void OnPartiesClicked(bool ally) { OnShowParties.Dispatch(CurrentState.parameter, ally); }
  void OnBattleClicked() { OnShowBattle.Dispatch(CurrentState.parameter); }
  void OnPlayerClicked(std::int32_t index) { OnShowPlayer.Dispatch(index); }
  void OnLogClicked() { OnShowBattles.Dispatch(CurrentState.parameter); }
  void OnEntityClanClicked(std::string id, std::optional<bool> ally);
  void OnBattlesBack() { Switch(PreviousState.state, PreviousState.parameter); }
};

}  // namespace orvik::features::realms
