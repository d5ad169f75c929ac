#include "features/autochess/commands/chess_mode_commands.h"

#include "engine/rendering/game_camera.h"
#include "engine/sound/sound_notifier.h"
#include "features/autochess/commands/chess_match_address.h"
#include "features/autochess/controller/chess_battle_controller_interface.h"
#include "generic/routines/routine_executor.h"
#include "model/events/chess_events.h"
#include "model/events/global_events.h"
#include "model/events/settings_events.h"
#include "model/events/sound_events.h"
#include "model/ui/view_type.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::autochess {

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void SwitchToChessCommand::Execute(model::ChessConnectData data, ostrel::Guid id,
                                   std::optional<std::string> url) {
  _id = id;
  _data = std::move(data);
  if (!url && MatchAddress) url = MatchAddress->GetConnectUrl();
  _url = url.value_or("");
  // The match would return at once on an empty address, behind a screen already faded and hidden.
  if (Blank(_url)) {
    if (PopupManager) ui::ShowMessagePopup(*PopupManager, ui::popup_texts::Localized("POPUP_NO_INTERNET"));
    return;
  }
  RoutineExecutor->StartRoutine(Retained(Switch()));
}

generic::Steps SwitchToChessCommand::Switch() {
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Autochess);
  GameCamera->Toggle(false);
  ui::ScreenManager::Toggle(false);
  GlobalNotifier->Notify<model::GlobalEvents::ClickerHide>();
  ChessBattleController->Connect(_data, _id, _url);
  ChessNotifier->Notify<model::ChessEvents::StartChess>(_url);
}

void SwitchFromChessCommand::Execute() { RoutineExecutor->StartRoutine(Retained(Switch())); }

generic::Steps SwitchFromChessCommand::Switch() {
  GameCamera->Toggle(true);
  ui::ScreenManager::Toggle(true);
  GlobalNotifier->Notify<model::GlobalEvents::ClickerShow>();
  // The lobby goes with the pages it opened over itself: its wait goes on under them, so a match can
  // begin under the history or a profile, which would otherwise stay over the clicker.
  for (model::ViewType type : {model::ViewType::ChessHistory, model::ViewType::ChessProfile})
    if (ScreenManager->ViewActive(type)) ScreenManager->HideView(type, true);
  ScreenManager->HideView(model::ViewType::Chess, true);
  if (_showChessPanel) ScreenManager->ShowPopup(model::ViewType::Chess);
  SettingsNotifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Clicker);
  SoundsNotifier->Notify<model::SoundEvents::ReturnedToMainActivity>();
  ChessNotifier->Notify<model::ChessEvents::ExitChess>(_showChessPanel);
  co_yield ScreenFade->FadeOutOnTopOfWindows(false);
}

}  // namespace orvik::features::autochess
