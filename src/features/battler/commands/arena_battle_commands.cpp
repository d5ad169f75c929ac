/*
 * Swaps the screen between the clicker and a league battle. The first command covers the windows,
 * turns the game camera and the screens off and hands the log to the battle controller, with its
 * own OnExitArena as the exit callback. That callback runs the second command on the same log,
 * which darkens the scene, asks for the reward chest, hides the battle and turns back on what the
 * first one turned off.
 */
#include "features/battler/commands/arena_battle_commands.h"

#include "config/battler/battler_entries.h"
#include "config/realms/realms_config.h"
#include "engine/rendering/game_camera.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/battler/requests/battler_requests.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/battle_logs.h"
#include "model/events/battler_events.h"
#include "model/events/settings_events.h"
#include "model/events/sound_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/players/user_profile.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager.h"

namespace orvik::features::battler {

namespace {

// How long the battle scene darkens before the clicker comes back.
constexpr float kLeaveFadeSeconds = 0.9f;

}  // namespace

void SwitchToBattlerCommand::Execute() { RoutineExecutor->StartRoutine(Retained(SwitchToBattler())); }

generic::Steps SwitchToBattlerCommand::SwitchToBattler() {
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Battler);
  // Waits for the cover before the camera and screens go, so the swap happens out of sight.
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  GameCamera->Toggle(false);
  ui::ScreenManager::Toggle(false);
  // A realm the table lacks has no location to show.
  const std::optional<config::RealmConfig> realm = RealmsConfig->FindConfig(UserProfile->RealmId());
  const bool showLocation = realm && realm->ShowLocation;
  BattlerController->ShowArenaBattle(_data, _showSkip, UserProfile->Id(), showLocation,
                                     Retained(&SwitchToBattlerCommand::OnExitArena));
}

void SwitchToBattlerCommand::OnExitArena() {
  auto back = std::make_shared<SwitchFromBattlerCommand>(_data);
  CommandRunner->ExecuteCommand(*back);
}

void SwitchFromBattlerCommand::Execute() { RoutineExecutor->StartRoutine(Retained(SwitchFromBattler())); }

generic::Steps SwitchFromBattlerCommand::SwitchFromBattler() {
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Clicker);
  co_yield BattlerController->Fade(false, kLeaveFadeSeconds);
  // Only sends the request; the way back does not wait for the answer, which may come with the
  // clicker already on screen.
  IssueChest(_battle);
  BattlerController->HideBattle();
  GameCamera->Toggle(true);
  ui::ScreenManager::Toggle(true);
  ui::ScreenManager::ToggleRaycast(true);
  BattlerNotifier->Notify<model::BattlerEvents::BattleShown>();
  Sounds->Notify<model::SoundEvents::ReturnedToMainActivity>();
  co_yield ScreenFade->FadeOutOnTopOfWindows(false);
}

void SwitchFromBattlerCommand::IssueChest(const BattleLog& data) {
  // The log must be the player's own and of a match he attacked in; as defender, or on another
  // player's log, he claims nothing.
  if (!data || data->Attacker.ID != UserProfile->Id() || data->UserId != UserProfile->Id() ||
      !data->RewardChest || !OnlineController->Connected())
    return;
  auto task = BattlerReq->ConsumeReward(data->Id);
  model::ILootController* loot = LootController;
  framework::ICommandRunner* runner = CommandRunner;
  task->Process = [data, loot, runner](const std::vector<config::LootData>& items) {
    // Two requests may be out for one log; the second answer finds the chest gone and issues
    // nothing.
    if (!data->RewardChest) return true;
    auto collection = std::make_shared<model::IssuedLootCollection>(
        loot->Issue(items, model::LootIssueSource::Battler, data->RewardChest->PackFormats()));
    // Cleared only after Issue has been given the chest's pack formats.
    data->RewardChest = nullptr;
    // The loot is already issued by now, so a popup that cannot be shown costs only the display.
    if (loot::ShowLootIssuedPopupCommand::CanBeShown(collection.get(), nullptr)) {
      auto popup = std::make_shared<loot::ShowLootIssuedPopupCommand>();
      runner->ExecuteCommand<loot::IssuedLoot, loot::IssuedLootOptions>(*popup, collection, nullptr);
    }
    return true;
  };
  net::Send(task, *RequestController, net::RequestSpinner::Show);
}

}  // namespace orvik::features::battler
