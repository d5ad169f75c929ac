// The castles screen: a state machine over its panels (the overview, one castle, the rules, the
// siege history, the parties and send-party panels, the shield and pretender popups), with the data
// requests its mediator fills and the events it raises.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/missions/mission_id.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class Button;
}  // namespace orvik::platform

namespace orvik::features::realms {

struct CastlesStatePair {
  CastlesState state = CastlesState::Main;
  std::int32_t parameter = 0;
  friend bool operator==(const CastlesStatePair&, const CastlesStatePair&) = default;
};

class CastlesView final : public ui::InteractableView {
 public:
  using Entity = std::shared_ptr<const model::RealmEntityData>;

  generic::Ref<CastlesUIMainRoot> _mainRoot;
  generic::Ref<CastlesUIRulesRoot> _rulesRoot;
  generic::Ref<CastlesUIHistoryRoot> _historyRoot;
  generic::Ref<EntityBattlesUIHistoryRoot> _battlesRoot;
  generic::Ref<CastlesUICastleRoot> _castleRoot;
  generic::Ref<CastlesUIShieldPopup> _shieldPopup;
  generic::Ref<CastlesUIPretendentPopup> _pretendentPopup;
  generic::Ref<EntitySendPartyUIRoot> _sendPartyRoot;
  generic::Ref<EntityPartiesUIRoot> _partiesRoot;
  // The dimmed game behind the panels: a tap there closes the screen.
  generic::Ref<platform::Button> _backdrop;

  CastlesStatePair CurrentState;
  CastlesStatePair PreviousState;
  // The screen was opened on the overview, so leaving a castle goes back to it.
  bool Mode = false;

  // The mediator's answers; an empty slot answers nothing.
  std::function<std::optional<std::vector<CastleUIItemData>>()> RequestDatas;
  std::function<Entity(std::int32_t)> RequestCastle;
  std::function<std::optional<model::ClanMember>(std::int32_t)> RequestLeader;
  std::function<std::shared_ptr<const AvatarList>(std::int32_t)> RequestPlayers;
  std::function<std::string()> RequestSelfClanId;
  std::function<bool(std::int32_t)> RequestMarkerState;
  std::function<std::optional<generic::DateTime>()> RequestShieldState;
  std::function<std::int32_t()> RequestRounds;
  std::function<bool()> SendBlocked;
  std::function<generic::DateTime()> Timer;

  generic::Enevt<> OnClose;
  generic::Enevt<std::int32_t> OnSendParty;
  generic::Enevt<std::int32_t, bool> OnShowParties;
  generic::Enevt<std::int32_t> OnShowBattle;
  generic::Enevt<std::int32_t> OnShowPlayer;
  generic::Enevt<std::string> OnClanClick;
  generic::Enevt<model::MissionId> OnShowHistory;
  generic::Enevt<std::int32_t> OnShowBattles;

  // The shield rows (the overview's, then the popup's) and the pretender rows (the popup's, then the
  // overview's).
  std::vector<CastlesUIShieldRoot*> Shields() const;
  std::vector<CastlesUIPretendentRoot*> Pretendents() const;

  void Switch(CastlesState state, std::int32_t parameter);
  // Shows the current state again, keeping the previous one.
  void UpdateData();
  void Hide();

  void Awake() override;
  static void Describe(platform::Fields<CastlesView>& f);

 private:
  void OnCastleClicked(std::int32_t index);
  void OnHistoryClicked();
  void OnRulesClicked() { Switch(CastlesState::Rules, CurrentState.parameter); }
  void OnCastleBack();
  void OnRulesBack();
  void OnHistoryBack() { Switch(CastlesState::Main, 0); }
  void OnBattlesBack() { Switch(PreviousState.state, PreviousState.parameter); }
  void OnCloseClicked() { OnClose.Dispatch(); }
  void OnEntityClanClicked(std::string id, std::optional<bool> ally);
  void OnSendClicked() { OnSendParty.Dispatch(CurrentState.parameter); }
  void OnPartiesClicked(bool ally) { OnShowParties.Dispatch(CurrentState.parameter, ally); }
  void OnBattleClicked() { OnShowBattle.Dispatch(CurrentState.parameter); }
  void OnPlayerClicked(std::int32_t index) { OnShowPlayer.Dispatch(index); }
  void OnLogClicked() { OnShowBattles.Dispatch(CurrentState.parameter); }
};

}  // namespace orvik::features::realms
