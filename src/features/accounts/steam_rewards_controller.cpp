#include "features/accounts/steam_rewards_controller.h"

#include <memory>

#include "config/constants/global_config.h"
#include "framework/events/notifier.h"
#include "localization/localization_interface.h"
#include "model/time/date_time_provider.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_event_entry.h"
#include "net/session/online_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::accounts {

void SteamRewardsController::Please(bool subscribe) {
  if (MobsNotifier)
    MobsNotifier->Please<model::MobsEvents::MobKilled>(subscribe, this,
                                                       &SteamRewardsController::HandleMobKilled);
}

bool SteamRewardsController::OnMobKilled(model::MobData mob) {
  if (!OnlineController || !OnlineController->Connected()) return false;
  if (!DateTimeProvider || DateTimeProvider->OnlineSyncTime() <= _time) return false;
  if (_launched || mob.EntityId == 0 || !GlobalConfig || GlobalConfig->SteamPackId() == 0) return false;
  const model::IWorldMapEventEntry* entry =
      WorldMapConfig ? WorldMapConfig->GetEventEntry(mob.EntityId) : nullptr;
  if (entry == nullptr) return false;
  // The event's kind would choose the reward; this edition has none to give.
  (void)entry->Type();
  return true;
}

void SteamRewardsController::ShowPopup() {
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = Localization->Get("STM_LTREE_DROP_TITLE");
  args->Info = Localization->Get("STM_LTREE_DROP_DIS");
  args->AvatarIconName = "UI_hero_mob_drow02";
  PopupManager->ShowPopup<ui::InfoPopup>(args);
}

}  // namespace orvik::features::accounts
