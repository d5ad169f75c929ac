/*
 * Drives the castles screen by showing the panel of one state and hiding the panels of the others.
 * Clicks on the panels arrive at the handlers wired in Awake, which either call Switch or raise an
 * event for the mediator. Switch asks the request slots for data, shows the panel and then records
 * the new state pair. The handlers read that pair afterwards to learn which castle is meant and
 * where back leads, so its single step of history has to stay exact.
 */
#include "features/realms/castles/castles_view.h"

#include "generic/text/string_extensions.h"
#include "model/realm/realm_entities.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::realms {

// Gathers the rows afresh on each call and leaves out those whose panel or row is unset, so the
// result holds none, one or two pointers. The pointers are borrowed from the references and are
// not owned by the caller.
std::vector<CastlesUIShieldRoot*> CastlesView::Shields() const {
  std::vector<CastlesUIShieldRoot*> rows;
  if (CastlesUIMainRoot* main = _mainRoot.Get(); main && main->Shield()) rows.push_back(main->Shield());
  if (CastlesUIShieldPopup* popup = _shieldPopup.Get(); popup && popup->_shield.Get())
    rows.push_back(popup->_shield.Get());
  return rows;
}

std::vector<CastlesUIPretendentRoot*> CastlesView::Pretendents() const {
  std::vector<CastlesUIPretendentRoot*> rows;
  if (CastlesUIPretendentPopup* popup = _pretendentPopup.Get(); popup && popup->_pretendent.Get())
    rows.push_back(popup->_pretendent.Get());
  if (CastlesUIMainRoot* main = _mainRoot.Get(); main && main->Pretendent())
    rows.push_back(main->Pretendent());
  return rows;
}

// Works in three steps: hide what does not belong to the new state, fetch data and show the new
// panel, record the pair. The recording comes last because the Rules case still needs the old
// pair.
void CastlesView::Switch(CastlesState state, std::int32_t parameter) {
  using S = CastlesState;
  // States that share a panel are tested together, so moving between them does not hide the panel
  // first.
  if (state != S::Rules && state != S::SpecialRules)
    if (auto* rules = _rulesRoot.Get()) rules->Hide();
  if (state != S::DarkCastle && state != S::Avanpost)
    if (auto* castle = _castleRoot.Get()) castle->Hide();
  if (state != S::Battles)
    if (auto* battles = _battlesRoot.Get()) battles->Hide();
  if (state != S::History)
    if (auto* history = _historyRoot.Get()) history->Hide();
  if (state != S::Main)
    if (auto* main = _mainRoot.Get()) main->Hide();
  if (state != S::Shield)
    if (auto* popup = _shieldPopup.Get()) popup->Hide();
  if (state != S::Pretendent)
    if (auto* popup = _pretendentPopup.Get()) popup->Hide();
  // This panel and the send-party panel are hidden only when they are up, so an ordinary switch
  // does not call their Hide.
  if (state != S::Parties)
    if (auto* parties = _partiesRoot.Get(); parties && parties->IsShown()) parties->Hide();
  if (state != S::SendParty)
    if (auto* send = _sendPartyRoot.Get(); send && send->IsActive()) send->Hide();

  switch (state) {
    case S::Main: {
      // An empty std::function throws when called, so each slot is tested before use and an empty
      // one counts as no answer.
      auto datas = RequestDatas ? RequestDatas() : std::nullopt;
      // Without data the call ends before the pair is recorded.
      if (!datas) return;
      if (auto* main = _mainRoot.Get()) main->Show(*datas);
      break;
    }
    case S::DarkCastle:
    case S::Avanpost: {
      Entity castle = RequestCastle ? RequestCastle(parameter) : nullptr;
      if (!castle) return;
      if (auto* root = _castleRoot.Get()) {
        CastlesUICastleRoot::ShowArgs args;
        args.data = castle;
        if (RequestLeader) args.leader = RequestLeader(parameter);
        args.selfClanId = RequestSelfClanId ? RequestSelfClanId() : std::string();
        // With no SendBlocked slot, sending counts as not blocked.
        args.blocked = SendBlocked && SendBlocked();
        args.shield = RequestShieldState ? RequestShieldState() : std::nullopt;
        if (RequestPlayers) args.players = RequestPlayers(parameter);
        args.timer = Timer;
        args.castleIndex = parameter;
        const bool marker = RequestMarkerState && RequestMarkerState(parameter);
        root->Show(std::move(args));
        root->SetupLogMarker(marker);
      }
      break;
    }
    case S::Rules:
      if (auto* rules = _rulesRoot.Get())
        rules->Show(CurrentState.state, RequestRounds ? RequestRounds() : 0);
      break;
    case S::SpecialRules:
      if (auto* rules = _rulesRoot.Get()) rules->ShowCastleRules(RequestRounds ? RequestRounds() : 0);
      break;
    case S::Shield:
      if (auto* popup = _shieldPopup.Get()) popup->Show();
      break;
    case S::Pretendent:
      if (auto* popup = _pretendentPopup.Get()) popup->Show();
      break;
    case S::Parties:
      if (auto* parties = _partiesRoot.Get()) parties->Show();
      break;
    case S::History:
      // Its mediator fills the list.
      if (auto* history = _historyRoot.Get()) history->Show();
      break;
    case S::Battles: {
      Entity castle = RequestCastle ? RequestCastle(parameter) : nullptr;
      if (!castle) return;
      // Its mediator fills the list.
      if (auto* battles = _battlesRoot.Get()) battles->Show(castle->Id);
      break;
    }
    case S::SendParty:
      // Its mediator fills and shows the panel once the state is in place.
      break;
    default:
      break;
  }
  const CastlesStatePair next{state, parameter};
  // Only a changed pair moves the history. Going {Main, 0}, {Avanpost, 2}, {Rules, 2} leaves
  // {Avanpost, 2} as the previous pair. Showing {Avanpost, 2} twice keeps {Main, 0} behind it,
  // where a plain shift would make both pairs equal.
  if (next != CurrentState) {
    PreviousState = CurrentState;
    CurrentState = next;
  }
}

// Steps back by one pair and then switches forward again. With {Rules, 2} current and {Avanpost,
// 2} previous, CurrentState becomes {Avanpost, 2} for the call, so the Rules case sees the state
// it was first opened from, and Switch then restores both pairs.
void CastlesView::UpdateData() {
  // The copy is needed because the next line overwrites CurrentState.
  const CastlesStatePair current = CurrentState;
  CurrentState = PreviousState;
  Switch(current.state, current.parameter);
}

// Hides the panels without raising OnClose and drops the history, so the next opening starts from
// {Main, 0}. Mode and the request slots keep their values.
void CastlesView::Hide() {
  if (auto* main = _mainRoot.Get()) main->Hide();
  if (auto* rules = _rulesRoot.Get()) rules->Hide();
  if (auto* history = _historyRoot.Get()) history->Hide();
  if (auto* battles = _battlesRoot.Get()) battles->Hide();
  if (auto* castle = _castleRoot.Get()) castle->Hide();
  if (auto* popup = _shieldPopup.Get()) popup->Hide();
  if (auto* popup = _pretendentPopup.Get()) popup->Hide();
  if (auto* send = _sendPartyRoot.Get()) send->Hide();
  if (auto* parties = _partiesRoot.Get()) parties->Hide();
  CurrentState = {};
  PreviousState = {};
}

void CastlesView::OnCastleClicked(std::int32_t index) {
  Switch(index == 0 ? CastlesState::DarkCastle : CastlesState::Avanpost, index);
}

// Does not switch by itself. It raises OnShowHistory with the id of castle 0, and only if that id
// is the main dark castle's. The History state begins when Switch is called for it.
void CastlesView::OnHistoryClicked() {
  Entity main = RequestCastle ? RequestCastle(0) : nullptr;
  if (main && main->Id.IsMainDarkCastle()) OnShowHistory.Dispatch(main->Id);
}

// With Mode set, back returns to the overview. Otherwise there is no overview to return to and the
// screen closes.
void CastlesView::OnCastleBack() {
  if (Mode)
    Switch(CastlesState::Main, 0);
  else
    OnClose.Dispatch();
}

void CastlesView::OnRulesBack() {
  // SpecialRules has no panel of this screen to go back to, so leaving it closes the screen.
  if (CurrentState.state == CastlesState::SpecialRules) return OnClose.Dispatch();
  Switch(PreviousState.state, PreviousState.parameter);
}

// The id that comes with the click is ignored and the clan is worked out from the castle that is
// current now.
void CastlesView::OnEntityClanClicked(std::string, std::optional<bool> ally) {
  // Only the status block's clans answer, and by side: the player's own clan, or the owner when
  // that is another clan.
  if (!ally) return;
  Entity castle = RequestCastle ? RequestCastle(CurrentState.parameter) : nullptr;
  const std::string self = RequestSelfClanId ? RequestSelfClanId() : std::string();
  if (!castle || !castle->OwnerId || generic::IsBlank(*castle->OwnerId)) return;
  // With owner A and own clan B, the ally side gives B and the other side gives A. When A is also
  // the own clan, the other side gives an empty string and no event is raised.
  std::string clan = *ally ? self : (*castle->OwnerId != self ? *castle->OwnerId : std::string());
  if (!generic::IsBlank(clan)) OnClanClick.Dispatch(clan);
}

// Panels are optional, so each is tested before its events are tied. The shield and pretender
// popups close the screen on back, while the history and battles panels return to a state.
void CastlesView::Awake() {
  platform::WireClick(_backdrop, true, this, &CastlesView::OnCloseClicked);
  if (auto* main = _mainRoot.Get()) {
    main->OnCloseClick.Please(true, this, &CastlesView::OnCloseClicked);
    main->OnRulesClick.Please(true, this, &CastlesView::OnRulesClicked);
    main->OnCastleClick.Please(true, this, &CastlesView::OnCastleClicked);
    main->OnHistoryClick.Please(true, this, &CastlesView::OnHistoryClicked);
  }
  if (auto* castle = _castleRoot.Get()) {
    castle->OnRulesClick.Please(true, this, &CastlesView::OnRulesClicked);
    castle->OnBackClick.Please(true, this, &CastlesView::OnCastleBack);
    castle->OnPartySendClick.Please(true, this, &CastlesView::OnSendClicked);
    castle->OnPartiesClick.Please(true, this, &CastlesView::OnPartiesClicked);
    castle->OnBattleClick.Please(true, this, &CastlesView::OnBattleClicked);
    castle->OnPlayerClick.Please(true, this, &CastlesView::OnPlayerClicked);
    castle->OnLogClick.Please(true, this, &CastlesView::OnLogClicked);
    castle->OnClanClick.Please(true, this, &CastlesView::OnEntityClanClicked);
  }
  if (auto* rules = _rulesRoot.Get()) rules->OnRulesBack.Please(true, this, &CastlesView::OnRulesBack);
  if (auto* history = _historyRoot.Get())
    history->OnBackClick.Please(true, this, &CastlesView::OnHistoryBack);
  if (auto* battles = _battlesRoot.Get())
    battles->OnBackClick.Please(true, this, &CastlesView::OnBattlesBack);
  if (auto* popup = _shieldPopup.Get()) popup->OnBackClick.Please(true, this, &CastlesView::OnCloseClicked);
  if (auto* popup = _pretendentPopup.Get())
    popup->OnBackClick.Please(true, this, &CastlesView::OnCloseClicked);
}

void CastlesView::Describe(platform::Fields<CastlesView>& f) {
  // The references are declared optional, which is why the methods above test a panel before using
  // it.
  f.Optional("_mainRoot", &CastlesView::_mainRoot)
      .Optional("_rulesRoot", &CastlesView::_rulesRoot)
      .Optional("_historyRoot", &CastlesView::_historyRoot)
      .Optional("_battlesRoot", &CastlesView::_battlesRoot)
      .Optional("_castleRoot", &CastlesView::_castleRoot)
      .Optional("_shieldPopup", &CastlesView::_shieldPopup)
      .Optional("_pretendentPopup", &CastlesView::_pretendentPopup)
      .Optional("_sendPartyRoot", &CastlesView::_sendPartyRoot)
      .Optional("_partiesRoot", &CastlesView::_partiesRoot)
      .Optional("_backdrop", &CastlesView::_backdrop);
}

}  // namespace orvik::features::realms
