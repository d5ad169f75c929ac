/*
 * Registers, for four clan screens, a coroutine that reads the screen's data from the server
 * before it opens. Each one checks what it needs, sets up how a refusal is told, sends the request
 * and yields a frame at a time until the task is done. It then either hands the session a closure
 * that fills the screen's mediator, or stops the session. The preloads object may go away during a
 * wait, so its pointer is fetched again from the Ref after each one.
 */
#include "features/clans/profile/clan_screen_preloads.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "features/clans/create/create_or_edit_clan_ui_mediator.h"
#include "features/clans/manage/manage_clan_ui_mediator.h"
#include "features/clans/player/clan_player_profile_ui_mediator.h"
#include "features/clans/profile/clan_profile_ui_mediator.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "model/clans/clan.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "net/features/profile_requests.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_task.h"
#include "ui/screens/view_data_preloader.h"

namespace orvik::features::clans {

namespace {

// A screen's read that the server turns down (a clan or a player gone since its row was shown, the
// server's trouble) is told and the screen stays closed; the player's own clan tells a 403 or a 404 as
// the news of his kick.
void GoOnWhenRefused(ClanScreenPreloads& live, net::RequestTask& task, bool ownClan) {
  // Without a notifier the refusal goes untold, but the task still fails and the caller's check of
  // Success stops the session.
  if (!live.NetworkingNotifier) return;
  if (ownClan) {
    net::TreatClanRefusalAsKickOrGoOn(task, *live.RequestController, *live.NetworkingNotifier);
  } else {
    net::GoOnWhenRefused(task, *live.RequestController, *live.NetworkingNotifier);
  }
}

bool OwnClan(const ClanScreenPreloads& live, const std::string& clanId) {
  // An empty optional never equals a filled one, so a player in no clan gets false, as does a
  // missing profile.
  return live.UserProfile && live.UserProfile->ClanId() == std::optional<std::string>(clanId);
}

generic::Steps PreloadClan(generic::Ref<ClanScreenPreloads> self,
                           std::shared_ptr<ui::PreloadSession> session) {
  // The Ref and the session are parameters by value, so the coroutine's frame keeps its own copies
  // across the waits; references could dangle after the first yield.
  ClanScreenPreloads* live = self.Get();
  if (live == nullptr || !live->ClanRequests || !live->RequestController) {
    session->Stop();
    co_return;
  }
  // The request fills this next to the clan itself. It is shared so that the closure below can
  // still read it after the coroutine has ended.
  auto bonus = std::make_shared<model::ClanBonusInfo>();
  auto task = live->ClanRequests->RequestClanInfo(session->ItemId(), bonus);
  // Set up before Send, so that the handling is in place when the answer comes.
  GoOnWhenRefused(*live, *task, OwnClan(*live, session->ItemId()));
  net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  live = self.Get();
  // The result holds a pointer of its own, so a successful answer can still carry no clan; the
  // last check covers that.
  if (live == nullptr || !task->Success() || !task->Result || !*task->Result) {
    session->Stop();
    co_return;
  }
  std::shared_ptr<const model::IClan> clan = *task->Result;
  session->Hand([live, clan, bonus] {
    live->ClanProfile->SetData(clan);
    live->ClanProfile->SetBonusData(*bonus);
  });
}

generic::Steps PreloadPlayer(generic::Ref<ClanScreenPreloads> self,
                             std::shared_ptr<ui::PreloadSession> session) {
  ClanScreenPreloads* live = self.Get();
  if (live == nullptr || !live->RequestController || !live->UserProfile || session->ItemId().empty()) {
    session->Stop();
    co_return;
  }
  const bool own = session->ItemId() == live->UserProfile->Id();
  std::shared_ptr<net::HashTask<model::Player>> task;
  // The player's own profile has its own request. If ProfileRequests is missing, he is read by id
  // like anyone else.
  if (own && live->ProfileRequests) {
    task = live->ProfileRequests->RequestPlayerProfile();
  } else {
    task = net::profile_requests::RequestUserProfile(session->ItemId());
  }
  GoOnWhenRefused(*live, *task, false);
  net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  live = self.Get();
  if (live == nullptr || !task->Success() || !task->Result) {
    session->Stop();
    co_return;
  }
  // Copied out of the task into shared ownership, so the closure does not depend on the task's
  // lifetime.
  auto player = std::make_shared<model::Player>(*task->Result);
  session->Hand([live, player] { live->PlayerProfile->SetData(player); });
}

// The form founds a clan for a player in none; a leader edits all of his clan, anyone else only its
// description.
generic::Steps PreloadClanForm(generic::Ref<ClanScreenPreloads> self,
                               std::shared_ptr<ui::PreloadSession> session) {
  ClanScreenPreloads* live = self.Get();
  if (live == nullptr || !live->RequestController || !live->ProfileRequests || !live->ClanForm) {
    session->Stop();
    co_return;
  }
  // The profile is read first because it decides the rest: whether there is a clan at all, which
  // one to request and how much of it may be edited.
  auto profile = live->ProfileRequests->RequestPlayerProfile();
  GoOnWhenRefused(*live, *profile, false);
  net::Send(profile, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!profile->IsDone) co_yield generic::NextFrame();
  live = self.Get();
  if (live == nullptr || !profile->Success() || !profile->Result) {
    session->Stop();
    co_return;
  }
  const model::Player& player = *profile->Result;
  // A clan with an empty ID counts as none. The session gets its closure here instead of a Stop,
  // so the form still opens, empty and in create mode.
  if (!player.Clan || player.Clan->ID.empty()) {
    session->Hand([live] {
      live->ClanForm->SetMode(ClanProfileUIMode::CreateClan);
      live->ClanForm->SetData(nullptr);
    });
    co_return;
  }
  const ClanProfileUIMode mode = player.Rank == model::ClanRank::Leader
                                     ? ClanProfileUIMode::EditClanFull
                                     : ClanProfileUIMode::EditClanDescriptionOnly;
  auto task = live->ClanRequests->RequestClanInfo(player.Clan->ID, nullptr);
  // The ID came from the player's own profile, so a refusal here may mean he was kicked; the
  // profile request above passes false.
  GoOnWhenRefused(*live, *task, true);
  net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  live = self.Get();
  if (live == nullptr || !task->Success() || !task->Result || !*task->Result) {
    session->Stop();
    co_return;
  }
  std::shared_ptr<const model::IClan> clan = *task->Result;
  session->Hand([live, mode, clan] {
    live->ClanForm->SetMode(mode);
    live->ClanForm->SetData(clan);
  });
}

generic::Steps PreloadOwnClan(generic::Ref<ClanScreenPreloads> self,
                              std::shared_ptr<ui::PreloadSession> session) {
  ClanScreenPreloads* live = self.Get();
  // The clan comes from the user's profile and not from the session's item id, so ClanId has to be
  // filled before it is dereferenced below.
  if (live == nullptr || !live->RequestController || !live->UserProfile || !live->ManageClan ||
      !live->UserProfile->ClanId()) {
    session->Stop();
    co_return;
  }
  auto task = live->ClanRequests->RequestClanInfo(*live->UserProfile->ClanId(), nullptr);
  GoOnWhenRefused(*live, *task, true);
  net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  live = self.Get();
  if (live == nullptr || !task->Success() || !task->Result || !*task->Result) {
    session->Stop();
    co_return;
  }
  std::shared_ptr<const model::IClan> clan = *task->Result;
  session->Hand([live, clan] { live->ManageClan->SetData(clan); });
}

}  // namespace

void ClanScreenPreloads::OnInjected() {
  if (!Steps) return;
  // The callbacks hold a Ref, not this, since they may run after the object is gone. They only
  // start the coroutines and pass everything as arguments: captures of a coroutine lambda would
  // live in the lambda, not in the frame.
  generic::Ref<ClanScreenPreloads> self(this);
  Steps->Add(model::ViewType::ClanProfileView, true, [self](std::shared_ptr<ui::PreloadSession> session) {
    return PreloadClan(self, std::move(session));
  });
  Steps->Add(model::ViewType::ClanPlayerProfileView, true,
             [self](std::shared_ptr<ui::PreloadSession> session) {
               return PreloadPlayer(self, std::move(session));
             });
  Steps->Add(model::ViewType::CreateOrEditClanView, true,
             [self](std::shared_ptr<ui::PreloadSession> session) {
               return PreloadClanForm(self, std::move(session));
             });
  Steps->Add(model::ViewType::ManageClanView, true, [self](std::shared_ptr<ui::PreloadSession> session) {
    return PreloadOwnClan(self, std::move(session));
  });
}

}  // namespace orvik::features::clans
