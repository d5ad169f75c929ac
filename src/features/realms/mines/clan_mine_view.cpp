/*
 * Shows one of four panels of the clan mine screen at a time and remembers the current and
 * previous state for the back buttons. It holds no mine of its own: each switch, click and timer
 * tick asks for it through callbacks, which may be unset, and clicks leave as events. The switch
 * is the centre of it, as refreshing replays it and the reward and timer labels are filled at its
 * end. The frame update then keeps the countdown running and asks to close once the time is up.
 */
#include "features/realms/mines/clan_mine_view.h"

#include "generic/numbers/quad_math.h"
#include "generic/text/string_extensions.h"
#include "generic/time/calendar.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entity_extensions.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::features::realms {

using S = CastlesState;

// Hides the panels that do not belong to the target state, shows the target's panel, then records
// the state. The main and battles states need the mine and leave early without it, in which case
// the recorded pair stays as it was.
void ClanMineView::Switch(CastlesState state, std::int32_t parameter) {
  if (state != S::Battles)
    if (auto* battles = _battlesRoot.Get()) battles->Hide();
  if (state != S::Main)
    if (auto* mine = _clanMineRoot.Get()) mine->Hide();
  if (state != S::SendParty)
    if (auto* send = _sendPartyRoot.Get(); send && send->IsActive()) send->Hide();
  if (state != S::Parties)
    if (auto* parties = _partiesRoot.Get(); parties && parties->IsShown()) parties->Hide();

  switch (state) {
    case S::Main: {
      Entity mine = RequestMine ? RequestMine(parameter) : nullptr;
      const bool marker = RequestMarkerState && RequestMarkerState(parameter);
      if (!mine) return;
      if (auto* root = _clanMineRoot.Get()) {
        CastlesUICastleRoot::ShowArgs args;
        args.data = mine;
        args.selfClanId = RequestSelfClanId ? RequestSelfClanId() : std::string();
        args.blocked = SendBlocked && SendBlocked();
        args.timer = Timer;
        root->Show(std::move(args));
        // The marker is set after the panel has been shown with its new data.
        root->SetupLogMarker(marker);
      }
      break;
    }
    case S::Battles: {
      Entity mine = RequestMine ? RequestMine(parameter) : nullptr;
      if (!mine) return;
      // Its mediator fills the list.
      if (auto* battles = _battlesRoot.Get()) battles->Show(mine->Id);
      break;
    }
    case S::Parties:
      if (auto* parties = _partiesRoot.Get()) parties->Show();
      break;
    case S::SendParty:
      // Its mediator fills and shows the panel once the state is in place.
      break;
    default:
      break;
  }
  const CastlesStatePair next{state, parameter};
  // Showing the same state and parameter again only redraws. Shifting the pair then would make the
  // previous state equal the current one, and back would lead nowhere.
  if (next != CurrentState) {
    PreviousState = CurrentState;
    CurrentState = next;
  }
  // These labels read the parameter from the recorded state, so they come after it is stored.
  if (state == S::Main) {
    UpdateReward();
    UpdateTimer();
  }
}

void ClanMineView::UpdateData() {
  const CastlesStatePair current = CurrentState;
  // Stepping back before replaying leaves the history intact when the switch completes. With
  // current (Main, 0) and previous (SendParty, 0), the current pair becomes (SendParty, 0) for a
  // moment, then the switch restores both as they were.
  CurrentState = PreviousState;
  Switch(current.state, current.parameter);
}

void ClanMineView::Hide() {
  if (auto* mine = _clanMineRoot.Get()) mine->Hide();
  if (auto* battles = _battlesRoot.Get()) battles->Hide();
  if (auto* send = _sendPartyRoot.Get()) send->Hide();
  if (auto* parties = _partiesRoot.Get()) parties->Hide();
  // Both pairs are reset so that the next opening does not inherit a back target from this one.
  CurrentState = {};
  PreviousState = {};
}

void ClanMineView::UpdateReward() {
  if (!_allyReward.Get() || !RequestReward) return;
  const std::optional<config::LootData> reward = RequestReward(CurrentState.parameter);
  // No reward clears the label, so a figure from an earlier mine does not linger.
  if (!reward) return platform::SetText(_allyReward, "");
  // The count is clamped to a long before printing, and it goes into the localized text before the
  // tags are replaced.
  const std::string count = std::to_string(generic::ClampToLong(reward->Count()));
  platform::SetText(_allyReward, localization::TagLocalization::ReplaceTags(
                                     localization::Localization::Shared().Format(_rewardKey, {count})));
}

void ClanMineView::UpdateTimer() {
  if (!_timerExpired.Get()) return;
  Entity mine = RequestMine ? RequestMine(CurrentState.parameter) : nullptr;
  // An unknown mine or a missing clock blanks the countdown and does not close the screen.
  if (!mine || !Timer) return platform::SetText(_timerExpired, "");
  std::optional<generic::DateTime> finish;
  if (mine->ClanMineAddition) finish = mine->ClanMineAddition->FinishTime;
  const double seconds = generic::calendar::SecondsUntilExpired(Timer(), finish);
  // Reaching zero asks the mediator to close the screen, which hides this view, so nothing is
  // written to the label afterwards.
  if (seconds <= 0) {
    OnClose.Dispatch();
    return;
  }
  platform::SetText(_timerExpired, gui::timer_extensions::FormatTimer(seconds, true, false));
}

void ClanMineView::Update(const platform::FrameTime&) {
  // The other states do not show the countdown, so an expired mine closes the screen only from its
  // main panel.
  if (CurrentState.state != S::Main) return;
  // Only while the mine's panel is up: a screen that waits behind the spinner has nothing to count.
  if (auto* mine = _clanMineRoot.Get(); mine && mine->OwnerNode().ActiveSelf()) UpdateTimer();
}

void ClanMineView::OnEntityClanClicked(std::string id, std::optional<bool> ally) {
  // A usable id is passed on as it is. The placeholder id counts as blank and leads to the lookup
  // by side below.
  if (!generic::IsBlank(id) && id != model::RealmEntityDataExtensions::EmptyId) {
    OnClanClick.Dispatch(std::move(id));
    return;
  }
  // A blank id stands for the tapped side's clan.
  if (!ally) return;
  Entity mine = RequestMine ? RequestMine(CurrentState.parameter) : nullptr;
  const std::string self = RequestSelfClanId ? RequestSelfClanId() : std::string();
  // Both sides are worked out relative to the player's own clan, so without one there is no
  // answer. For clan A facing B, the ally side gives A and the enemy side gives B.
  if (!mine || generic::IsBlank(self)) return;
  std::string clan;
  if (*ally) {
    clan = self;
  } else if (const model::RealmSide* enemy = model::RealmEntityDataExtensions::EnemySide(mine.get(), self);
             enemy && enemy->Data) {
    clan = enemy->Data->ID;
  }
  // An enemy side that is absent or has no data leaves the id blank, and the tap is dropped.
  if (!generic::IsBlank(clan)) OnClanClick.Dispatch(clan);
}

// Connects the panels' clicks to this view for its lifetime. The send-party panel's back is
// missing here because its own mediator binds it.
void ClanMineView::Awake() {
  if (auto* mine = _clanMineRoot.Get()) {
    mine->OnBackClick.Please(true, this, &ClanMineView::OnBackClicked);
    mine->OnPartySendClick.Please(true, this, &ClanMineView::OnSendClicked);
    mine->OnPartiesClick.Please(true, this, &ClanMineView::OnPartiesClicked);
    mine->OnBattleClick.Please(true, this, &ClanMineView::OnBattleClicked);
    mine->OnPlayerClick.Please(true, this, &ClanMineView::OnPlayerClicked);
    mine->OnLogClick.Please(true, this, &ClanMineView::OnLogClicked);
    mine->OnClanClick.Please(true, this, &ClanMineView::OnEntityClanClicked);
  }
  if (auto* battles = _battlesRoot.Get())
    battles->OnBackClick.Please(true, this, &ClanMineView::OnBattlesBack);
}

void ClanMineView::Describe(platform::Fields<ClanMineView>& f) {
  // The parts are all optional, which is why the code above tests each one before using it. A new
  // part declared this way needs the same test.
  f.Optional("_clanMineRoot", &ClanMineView::_clanMineRoot)
      .Optional("_battlesRoot", &ClanMineView::_battlesRoot)
      .Optional("_partiesRoot", &ClanMineView::_partiesRoot)
      .Optional("_sendPartyRoot", &ClanMineView::_sendPartyRoot)
      .Optional("_timerExpired", &ClanMineView::_timerExpired)
      .Optional("_allyReward", &ClanMineView::_allyReward);
}

}  // namespace orvik::features::realms
