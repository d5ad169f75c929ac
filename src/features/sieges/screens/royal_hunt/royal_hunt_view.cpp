/*
 * Drives the royal hunt screen as a state machine over its panels. Awake wires clicks and buttons:
 * some go straight to Switch, the rest leave as the view's own events for a listener to answer.
 * Switch hides the other panels, has ShowState pull data through the Request slots and fill the
 * wanted panel, and records the new state and param only if that succeeded. Several back buttons
 * find their lair in PreviousState, so the two state pairs must move together. Initialize has to
 * run before panels that count down are shown, since they take their clock from it.
 */
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"

#include "config/royal_hunt/lair_entries.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "gui/widgets/action_button.h"
#include "model/realm/realm_entities.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::features::sieges {

using platform::SetActive;

// Each ref is tested before it is wired, because all but _mainRoot are bound as optional; a layout
// without a panel or button simply has no subscription for it.
void RoyalHuntView::Awake() {
  if (auto* main = _mainRoot.Get()) {
    main->OnCloseClick.Subscribe(generic::Enevt<>::Callback::Closure(this, [this] { OnClose.Dispatch(); }));
    main->OnRulesClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Rules, CurrentState.param); }));
    main->OnLairClick.Subscribe(generic::Enevt<std::int32_t>::Callback::Closure(
        this, [this](std::int32_t index) { Switch(State::Lair, index); }));
  }
  if (auto* rules = _rulesRoot.Get())
    rules->OnRulesBack.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Main, 0); }));
  if (auto* lair = _lairRoot.Get()) {
    lair->OnBackClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Main, 0); }));
    lair->OnClanClick.Subscribe(generic::Enevt<std::string, std::optional<bool>>::Callback::Closure(
        this, [this](std::string id, std::optional<bool> ally) { OnClan.Dispatch(std::move(id), ally); }));
    // The lair index is read from CurrentState when the click arrives, not when the closure is
    // made, so one subscription serves whichever lair is on show.
    lair->OnPartySendClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { OnSendParty.Dispatch(CurrentState.param); }));
    lair->OnPartiesClick.Subscribe(generic::Enevt<bool>::Callback::Closure(
        this, [this](bool ally) { OnShowParties.Dispatch(CurrentState.param, ally); }));
    lair->OnBattleClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { OnShowBattle.Dispatch(CurrentState.param); }));
    lair->OnLogClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { OnShowBattles.Dispatch(CurrentState.param); }));
  }
  // Opened from lair 3, the battles panel has PreviousState (Lair, 3), so its back button shows
  // lair 3 again. The bosses and rewards panels go back the same way, which holds as long as they
  // are entered from a lair.
  if (auto* battles = _battlesRoot.Get())
    battles->OnBackClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Lair, PreviousState.param); }));
  if (auto* bosses = _bossesRoot.Get())
    bosses->OnBack.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Lair, PreviousState.param); }));
  if (auto* rewards = _rewardsRoot.Get())
    rewards->OnBack.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Lair, PreviousState.param); }));
  if (auto* button = _bossesButton.Get())
    button->Subscribe(generic::Handler<>::Closure(this, [this] { OnBosses.Dispatch(); }));
  if (auto* button = _economyButton.Get())
    button->Subscribe(generic::Handler<>::Closure(this, [this] { OnEconomy.Dispatch(); }));
  // Rewards needs no event: the view switches by itself and keeps the lair index as the param.
  if (auto* button = _rewardsButton.Get())
    button->Subscribe(
        generic::Handler<>::Closure(this, [this] { Switch(State::Rewards, CurrentState.param); }));
  if (auto* button = _destroyButton.Get())
    button->Subscribe(generic::Handler<>::Closure(this, [this] { OnDestroy.Dispatch(); }));
  if (auto* button = _historyButton.Get())
    button->Subscribe(generic::Handler<>::Closure(this, [this] { OnHistory.Dispatch(); }));
  // Going back to Economy makes History the previous state, and Economy's own back button then
  // takes its lair from History's param. History must therefore be entered with the lair index,
  // not 0.
  if (auto* history = _historyRoot.Get())
    history->OnBackClick.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Economy, PreviousState.param); }));
  if (auto* economy = _economyRoot.Get())
    economy->OnBack.Subscribe(
        generic::Enevt<>::Callback::Closure(this, [this] { Switch(State::Lair, PreviousState.param); }));
}

// The lair panel is missing here because it receives Timer through its ShowArgs each time it is
// shown.
void RoyalHuntView::Initialize(std::function<generic::DateTime()> timer) {
  Timer = timer;
  if (auto* main = _mainRoot.Get()) main->Timer = timer;
  if (auto* bosses = _bossesRoot.Get()) bosses->Timer = timer;
}

// The panel of the given state is left alone, so showing the same state again refreshes it without
// hiding it first.
void RoyalHuntView::HideAllBut(State state) {
  if (state != State::Main)
    if (auto* main = _mainRoot.Get()) main->Hide();
  if (state != State::Rules)
    if (auto* rules = _rulesRoot.Get()) rules->Hide();
  if (state != State::Lair)
    if (auto* lair = _lairRoot.Get()) lair->Hide();
  // The sending and parties panels are hidden only if they are up, so their Hide does not run on
  // every switch.
  if (state != State::SendParty)
    if (auto* send = _sendPartyRoot.Get(); send && send->IsActive()) send->Hide();
  if (state != State::Parties)
    if (auto* parties = _partiesRoot.Get(); parties && parties->IsShown()) parties->Hide();
  if (state != State::Battles)
    if (auto* battles = _battlesRoot.Get()) battles->Hide();
  if (state != State::Economy)
    if (auto* economy = _economyRoot.Get()) economy->Hide();
  if (state != State::Bosses)
    if (auto* bosses = _bossesRoot.Get()) bosses->Hide();
  if (state != State::Rewards)
    if (auto* rewards = _rewardsRoot.Get()) rewards->Hide();
  if (state != State::History)
    if (auto* history = _historyRoot.Get()) history->Hide();
}

// Fills and shows the panel of one state. False means the panel or the data it depends on was not
// there, and Switch then leaves both state pairs as they were.
bool RoyalHuntView::ShowState(State state, std::int32_t param) {
  switch (state) {
    case State::Main: {
      std::optional<RoyalHuntMainRoot::Data> data = RequestMainData ? RequestMainData() : std::nullopt;
      auto* main = _mainRoot.Get();
      if (!data || !main) return false;
      main->Show(std::move(*data));
      return true;
    }
    case State::Lair: {
      // An unset slot counts as no data. The entity inside the answer is tested as well, since the
      // answer can be present while its Data pointer is null.
      std::optional<LairViewData> data = RequestLairData ? RequestLairData(param) : std::nullopt;
      auto* lair = _lairRoot.Get();
      if (!data || !data->Data || !lair) return false;
      realms::CastlesUICastleRoot::ShowArgs args;
      args.data = data->Data;
      args.selfClanId = RequestSelfClanId ? RequestSelfClanId() : std::string();
      args.blocked = !data->Enabled;
      args.shield = data->BattleTime;
      args.timer = Timer;
      args.level = data->Level;
      args.lairEntry = data->Entry;
      args.defenderPower = data->TreePower;
      lair->Show(std::move(args));
      // Without a marker slot the log marker is off.
      lair->SetupLogMarker(RequestMarkerState && RequestMarkerState(param));
      // Unset block states come out as four false values, so both blocks are hidden and both
      // buttons are disabled.
      const BlockStates blocks = RequestBlockStates ? RequestBlockStates(param) : BlockStates{};
      SetActive(_economyBlock, blocks[0]);
      // The destruction block also needs the economy block's flag: {true, false, true, false}
      // shows both blocks with the bosses and destroy buttons disabled, while {false, true, true,
      // true} shows neither block.
      SetActive(_destroyBlock, blocks[0] && blocks[2]);
      if (auto* button = _destroyButton.Get()) button->SetInteractable(blocks[3]);
      if (auto* button = _bossesButton.Get()) button->SetInteractable(blocks[1]);
      return true;
    }
    case State::Rules: {
      auto* rules = _rulesRoot.Get();
      if (!rules) return false;
      rules->ShowLairRules(RequestRounds ? RequestRounds() : 0);
      return true;
    }
    case State::Battles: {
      std::optional<LairViewData> data = RequestLairData ? RequestLairData(param) : std::nullopt;
      auto* battles = _battlesRoot.Get();
      if (!data || !data->Data || !battles) return false;
      // The history is looked up by the entity's Id; the param is only the lair's index and serves
      // to find that entity.
      battles->Show(data->Data->Id);
      return true;
    }
    case State::Parties: {
      auto* parties = _partiesRoot.Get();
      if (!parties) return false;
      parties->Show();
      return true;
    }
    case State::SendParty:
      // Its mediator fills and shows the panel once the state is in place.
      return _sendPartyRoot.Get() != nullptr;
    case State::Rewards: {
      // The lair whose rewards are asked for is the one shown before the switch.
      std::optional<RoyalHuntRewardsRoot::Data> data =
          RequestRewardsData ? RequestRewardsData(CurrentState.param) : std::nullopt;
      if (auto* rewards = _rewardsRoot.Get(); rewards && data) rewards->Show(*data);
      return true;
    }
    case State::Bosses: {
      auto* bosses = _bossesRoot.Get();
      if (!bosses) return false;
      bosses->Show();
      return true;
    }
    case State::Economy: {
      std::optional<RoyalHuntEconomyRoot::Data> data =
          RequestEconomyData ? RequestEconomyData(param) : std::nullopt;
      auto* economy = _economyRoot.Get();
      if (!data || !economy) return false;
      economy->Show(*data);
      return true;
    }
    case State::History: {
      auto* history = _historyRoot.Get();
      if (!history) return false;
      history->Show();
      return true;
    }
    default:
      return false;
  }
}

// The single way from one state to another. ShowState must run before the pairs change, because
// the rewards request still reads the outgoing CurrentState.
void RoyalHuntView::Switch(State state, std::int32_t param) {
  HideAllBut(state);
  if (!ShowState(state, param)) return;
  const StatePair next{state, param};
  // Showing the same pair twice must not shift it into PreviousState, or a back button would lead
  // to the panel it is on. From (Lair, 2) to (Battles, 2) the previous pair is (Lair, 2), and a
  // repeated (Battles, 2) leaves it so.
  if (next != CurrentState) {
    PreviousState = CurrentState;
    CurrentState = next;
  }
}

// Steps back to the previous pair and switches forward again. With (Rewards, 3) over (Lair, 3),
// CurrentState is (Lair, 3) during the switch, so the rewards are asked for lair 3 and both pairs
// end as they began.
void RoyalHuntView::UpdateData() {
  const StatePair current = CurrentState;
  CurrentState = PreviousState;
  Switch(current.state, current.param);
}

void RoyalHuntView::Hide() {
  // The screen's every panel goes; none is the state it hides for.
  HideAllBut(static_cast<State>(0xff));
  // Both pairs return to (Main, 0), so nothing of the last visit is left for a back button to
  // read.
  CurrentState = PreviousState = StatePair{};
}

// Field names here are the binding keys and have to match the members they point to; a new panel
// also needs its line in HideAllBut and its case in ShowState.
void RoyalHuntView::Describe(platform::Fields<RoyalHuntView>& f) {
  f.Required("_mainRoot", &RoyalHuntView::_mainRoot)
      .Optional("_lairRoot", &RoyalHuntView::_lairRoot)
      .Optional("_bossesRoot", &RoyalHuntView::_bossesRoot)
      .Optional("_economyRoot", &RoyalHuntView::_economyRoot)
      .Optional("_bossesButton", &RoyalHuntView::_bossesButton)
      .Optional("_economyButton", &RoyalHuntView::_economyButton)
      .Optional("_historyRoot", &RoyalHuntView::_historyRoot)
      .Optional("_historyButton", &RoyalHuntView::_historyButton)
      .Optional("_economyBlock", &RoyalHuntView::_economyBlock)
      .Optional("_rewardsRoot", &RoyalHuntView::_rewardsRoot)
      .Optional("_rulesRoot", &RoyalHuntView::_rulesRoot)
      .Optional("_battlesRoot", &RoyalHuntView::_battlesRoot)
      .Optional("_partiesRoot", &RoyalHuntView::_partiesRoot)
      .Optional("_sendPartyRoot", &RoyalHuntView::_sendPartyRoot)
      .Optional("_rewardsButton", &RoyalHuntView::_rewardsButton)
      .Optional("_destroyButton", &RoyalHuntView::_destroyButton)
      .Optional("_destroyBlock", &RoyalHuntView::_destroyBlock);
}

}  // namespace orvik::features::sieges
