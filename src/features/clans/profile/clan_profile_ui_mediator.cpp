/*
 * Decides what the player may do with the shown clan, gathers the data for the view and answers
 * its events. Initialize computes the permissions, subscribes, fills the view and restores the
 * scroll position, which Remove saves before the view goes. A sort choice is stored by clan id and
 * the list is then rebuilt from that store, so it also applies when the same clan is opened again.
 * Join and leave run as routines across several frames, during which the view may close, so they
 * check it again before using it or opening a panel.
 */
#include "features/clans/profile/clan_profile_ui_mediator.h"

#include <algorithm>

#include "config/ratings/weekly_rating_entries.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/clans/clan_interfaces.h"
#include "model/clans/clan_members.h"
#include "model/loot/loot_describer.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::clans {

using model::ClanRank;
using model::PlayersSortColumn;

const std::string& ClanProfileUIMediator::ClanId() const {
  // The method returns a reference, so the empty id for a missing clan has to outlive the call.
  static const std::string none;
  return Data() ? Data()->ID() : none;
}

bool ClanProfileUIMediator::IsOwnRealm() const {
  return Data() && Data()->RealmId() == RealmsController->CurrentRealmId();
}

bool ClanProfileUIMediator::CanJoin() const {
  const auto& clan = Data();
  // IsOwnRealm comes first because it is false without clan data, which keeps the calls on clan
  // from being reached. The member limit is strict: with room for 50, a clan of 49 can be joined
  // and one of 50 can't.
  return IsOwnRealm() && !model::HasClan(*UserProfile) && clan->Privacy() == model::ClanPrivacy::Any &&
         ProgressProfile->MaxReachedLevel() >= clan->MinLevel() &&
         clan->MembersCount() < clan->MaxMembersCount();
}

bool ClanProfileUIMediator::CanLeave() const {
  const auto& clan = Data();
  // A leader may leave only when alone in the clan: with one member the count is below 2, with two
  // members leaving is refused. Other ranks may leave at any time.
  return IsOwnRealm() && UserProfile->ClanId() == clan->ID() &&
         (UserProfile->ClanData().Rank != ClanRank::Leader || clan->MembersCount() < 2);
}

bool ClanProfileUIMediator::CanShowOnline() const {
  if (!IsOwnRealm() || UserProfile->ClanId() != Data()->ID()) return false;
  const ClanRank rank = UserProfile->ClanData().Rank;
  return rank == ClanRank::Admin || rank == ClanRank::Leader;
}

void ClanProfileUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  if (!Data()) return;
  const model::IClan& clan = *Data();
  const bool canJoin = CanJoin();
  const bool canLeave = CanLeave();
  const bool canShowOnline = CanShowOnline();
  Please(true);
  View->HideInforPopup();

  const auto members = clan.Members();
  static const std::vector<model::ClanMemberExtended> noMembers;
  // A clan whose members are not there is treated as having none, so the code below needs no
  // further checks; the static vector keeps the reference valid.
  const std::vector<model::ClanMemberExtended>& list = members ? members->List : noMembers;
  auto rewards = LootDescriber->GetMedals(clan.Medals(), config::LootType::ClanReward);
  std::vector<std::string> avatarKeys;
  avatarKeys.reserve(list.size());
  for (const auto& member : list) avatarKeys.push_back(member.Avatar);
  auto avatars = ProfileHelper->AvatarInfos(avatarKeys, true, false);

  const std::optional<config::RealmConfig> own = RealmsConfig->FindConfig(UserProfile->RealmId());
  std::string realm;
  // Filled only for a clan of another realm; the panel hides its realm row when the text is empty.
  if (!IsOwnRealm())
    realm = Localization->Format("CLAN_PROFILE_REALM",
                                 {Localization->Get(RealmsConfig->GetConfig(clan.RealmId()).NameKey)});

  CompetitionEnabled comps;
  comps.events = RealmsController->RatingsEnabled(clan.RealmId());
  comps.pevents = RealmsController->AreRatingsUnlocked(clan.RealmId());
  comps.siege = RealmsController->SiegesEnabled(clan.RealmId());
  // One member with points now or in the previous period is enough to offer both hunt columns. An
  // empty member list offers neither.
  comps.hunt = std::any_of(list.begin(), list.end(), [](const model::ClanMemberExtended& m) {
    return m.PreviousRatings.RoyalHunt > 0 || m.CurrentRatings.RoyalHunt > 0;
  });
  comps.chess = std::any_of(list.begin(), list.end(), [](const model::ClanMemberExtended& m) {
    return m.PreviousRatings.ChessScore > 0 || m.CurrentRatings.ChessScore > 0;
  });
  // The labyrinth's columns are offered as the hunt's and chess's are: once a member holds points in it.
  comps.labyrinth = RealmsController->LabyrinthEnabled(clan.RealmId()) &&
                    std::any_of(list.begin(), list.end(), [](const model::ClanMemberExtended& m) {
                      return m.PreviousRatings.LabyrinthScore > 0 || m.CurrentRatings.LabyrinthScore > 0;
                    });

  // Without a config for the player's realm, the confirmation is shown. Otherwise it starts at the
  // level in NewbieMax: with a value of 20, level 19 gets none and level 20 does.
  const bool showLeaveConfirmation = !own || ProgressProfile->MaxReachedLevel() >= own->NewbieMax;
  model::IDateTimeProvider* time = DateTimeProvider;
  View->SetClanData(
      clan, std::move(avatars), canJoin, canLeave, showLeaveConfirmation, canShowOnline, std::move(rewards),
      [time] { return time->OnlineSyncTime(); }, std::move(realm), own ? own->ShowLocation : false, comps);
  // Uses whatever SetBonusData stored last, so that call has to come before Initialize for the
  // view to show the new values.
  View->SetClanBonus(_bonusData);
  UpdatePlayerList(true);

  const std::string& id = clan.ID();
  auto stored = generic::IsBlank(id) ? _scrollPosition.end() : _scrollPosition.find(id);
  // A saved position counts only while the number of members is unchanged. If it was saved with 30
  // members and the clan now has 29, the list starts at 0 again.
  View->SetScrollPosition(stored != _scrollPosition.end() && stored->second.first == clan.MembersCount()
                              ? stored->second.second
                              : 0.0F);
}

void ClanProfileUIMediator::Remove() {
  if (!View.Get()) return;
  // Unsubscribing and reading the scroll position both use the view, so they must come before
  // RemoveView.
  Please(false);
  if (Data() && !generic::IsBlank(Data()->ID()))
    _scrollPosition[Data()->ID()] = {Data()->MembersCount(), View->ScrollPosition()};
  RemoveView();
}

// Expects an existing view, which both callers check first. Adding and removing share this one
// list, so a new event needs a single line here.
void ClanProfileUIMediator::Please(bool subscribe) {
  View->ButtonClicked.Please(subscribe, this, &ClanProfileUIMediator::OnButtonClicked);
  View->PlayersSortChange.Please(subscribe, this, &ClanProfileUIMediator::OnPlayersSortChanged);
  View->ItemClicked.Please(subscribe, this, &ClanProfileUIMediator::OnItemClick);
  View->RewardClicked.Please(subscribe, this, &ClanProfileUIMediator::OnRewardClick);
}

void ClanProfileUIMediator::UpdatePlayerList(bool resetScroll) {
  if (!View.Get() || !Data()) return;
  View->ClearRecycled();
  const auto members = Data()->Members();
  if (!members) {
    View->UpdateItems(nullptr, resetScroll, PlayersSortColumn::Undefined, {});
    return;
  }
  const std::string& id = ClanId();
  PlayersSortColumn sort = PlayersSortColumn::Undefined;
  if (!generic::IsBlank(id))
    if (auto found = _sorting.find(id); found != _sorting.end()) sort = found->second;
  // A copy is sorted, so the clan's own member list keeps its order.
  std::vector<model::ClanMemberExtended> ordered = members->List;
  model::OrderMembers(ordered, sort);

  std::string ratingIcon;
  if (sort == PlayersSortColumn::Rating || sort == PlayersSortColumn::PrevWeekRating) {
    // The icon belongs to the period being ranked: with CurrentPeriod 12, the previous week's
    // column looks up period 11. Other columns, or a period without an entry, leave the icon
    // empty.
    const std::int32_t period = members->CurrentPeriod - (sort == PlayersSortColumn::PrevWeekRating ? 1 : 0);
    if (auto entry = WeeklyRatingsConfig->GetRatingEntry(WeeklyRatingsConfig->GetRatingId(period)))
      ratingIcon = entry->CurrencyIcon;
  }
  View->UpdateItems(&ordered, resetScroll, sort, std::move(ratingIcon));
}

void ClanProfileUIMediator::OnPlayersSortChanged(PlayersSortColumn sort) {
  if (!View.Get()) return;
  const std::string& id = ClanId();
  if (generic::IsBlank(id)) return;
  _sorting[id] = sort;
  // Keeps the scroll where it is, since the player is already looking at this list.
  UpdatePlayerList(false);
}

void ClanProfileUIMediator::OnItemClick(std::string playerID) {
  if (!View.Get() || generic::IsBlank(playerID)) return;
  ScreenManager->OpenPanelByView(model::ViewType::ClanPlayerProfileView, std::move(playerID), true, true);
}

void ClanProfileUIMediator::OnRewardClick(std::int32_t id) {
  if (!View.Get()) return;
  // An id of -1 has no loot to describe and gets its own popup for a dead clan's medal.
  if (id == -1) {
    LootDescriber->ShowDeadClanMedal();
  } else {
    LootDescriber->ShowLootHintPopup(id, false, false);
  }
}

void ClanProfileUIMediator::OnButtonClicked(ClanProfileUIButton button) {
  if (!View.Get() || !IsOwnRealm()) return;
  if (button == ClanProfileUIButton::Leave) {
    RoutineExecutor->StartRoutine(LeaveImpl());
  } else if (button == ClanProfileUIButton::Join) {
    RoutineExecutor->StartRoutine(JoinImpl());
  }
}

generic::Steps ClanProfileUIMediator::JoinImpl() {
  // Copied, since the routine pauses below and the mediator's data may have changed by the time
  // the id is used again.
  const std::string clanId = ClanId();
  Spinner->Toggle(true, this);
  // MaxValue stands for "no wait": only the request's callback replaces it. The value is shared,
  // so the callback can write to it whatever the state of this routine.
  auto failTime = std::make_shared<generic::DateTime>(generic::DateTime::MaxValue());
  co_yield ClanRequests->SendJoinClanRequest(clanId,
                                             [failTime](generic::DateTime time) { *failTime = time; });
  co_yield generic::NextFrame();
  // Switched off before the view is checked, so the spinner doesn't stay on when the profile was
  // closed during the request.
  Spinner->Toggle(false, this);
  if (!View.Get()) co_return;
  // A time set by the callback means the player has to wait, and the popup gets what remains: a
  // time of 12:30 at 12:10 gives 20 minutes. Otherwise the same clan's profile is opened anew,
  // which recomputes the permissions.
  if (*failTime < generic::DateTime::MaxValue()) {
    View->ShowWaitJoinPopup(*failTime - DateTimeProvider->OnlineSyncTime());
  } else {
    ScreenManager->OpenPanelByView(model::ViewType::ClanProfileView, clanId, true, true);
  }
}

generic::Steps ClanProfileUIMediator::LeaveImpl() {
  Spinner->Toggle(true, this);
  co_yield generic::NextFrame();
  co_yield ClanRequests->SendLeaveClanRequest();
  co_yield generic::NextFrame();
  // The clans menu opens only if the profile is still there, so a player who has moved on isn't
  // pulled away; the spinner is switched off either way.
  if (View.Get()) ScreenManager->OpenPanelByView(model::ViewType::ClansMenuView, {}, true, true);
  Spinner->Toggle(false, this);
}

}  // namespace orvik::features::clans
