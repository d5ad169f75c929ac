#include "features/clans/profile/clan_screen_preloads.h"

#include <memory>
#include <utility>

#include "features/clans/player/clan_player_profile_ui_mediator.h"
#include "features/clans/profile/clan_profile_ui_mediator.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "model/clans/clan.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "net/features/profile_requests.h"
#include "net/requests/request_task.h"
#include "ui/screens/view_data_preloader.h"

namespace orvik::features::clans {

namespace {

generic::Steps PreloadClan(generic::Ref<ClanScreenPreloads> self,
                           std::shared_ptr<ui::PreloadSession> session) {
  ClanScreenPreloads* live = self.Get();
  if (live == nullptr || !live->ClanRequests || !live->RequestController) {
    session->Stop();
    co_return;
  }
  auto bonus = std::make_shared<model::ClanBonusInfo>();
  auto task = live->ClanRequests->RequestClanInfo(session->ItemId(), bonus);
  net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  live = self.Get();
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
  if (own && live->ProfileRequests) {
    task = live->ProfileRequests->RequestPlayerProfile();
  } else {
    task = net::profile_requests::RequestUserProfile(session->ItemId());
  }
  net::Send(task, *live->RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  live = self.Get();
  if (live == nullptr || !task->Success() || !task->Result) {
    session->Stop();
    co_return;
  }
  auto player = std::make_shared<model::Player>(*task->Result);
  session->Hand([live, player] { live->PlayerProfile->SetData(player); });
}

}  // namespace

void ClanScreenPreloads::OnInjected() {
  if (!Steps) return;
  generic::Ref<ClanScreenPreloads> self(this);
  Steps->Add(model::ViewType::ClanProfileView, true, [self](std::shared_ptr<ui::PreloadSession> session) {
    return PreloadClan(self, std::move(session));
  });
  Steps->Add(model::ViewType::ClanPlayerProfileView, true,
             [self](std::shared_ptr<ui::PreloadSession> session) {
               return PreloadPlayer(self, std::move(session));
             });
}

}  // namespace orvik::features::clans
