// The commands that take the game from the clicker into an autochess match and back: cameras,
// screens, sound and the clicker's visibility, around the match connection.
#pragma once

#include <string>

#include "backend_sdk/core/guid.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/networking/chess_queue_records.h"

namespace orvik::engine {
class IGameCamera;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::ui {
class IPopupManager;
class IScreenFade;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::autochess {

class IChessBattleController;
class IChessMatchAddress;

// Into the match: a null address takes the bootstrap's match server. Without any address there is no
// match to join, so the player stays in the clicker and is told there is no connection.
class SwitchToChessCommand final
    : public framework::Command<model::ChessConnectData, ostrel::Guid, std::optional<std::string>> {
 public:
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::IChessEvent>, ChessNotifier);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(engine::IGameCamera, GameCamera);
  DEPENDENCY(IChessBattleController, ChessBattleController);
  DEPENDENCY(IChessMatchAddress, MatchAddress);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  void Execute(model::ChessConnectData data, ostrel::Guid id, std::optional<std::string> url) override;

 private:
  generic::Steps Switch();

  ostrel::Guid _id;
  model::ChessConnectData _data;
  std::string _url;
};

// Back to the clicker, with the lobby opened again when asked.
class SwitchFromChessCommand final : public framework::Command<> {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(engine::IGameCamera, GameCamera);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, SoundsNotifier);
  DEPENDENCY(framework::INotifier<model::IChessEvent>, ChessNotifier);

  explicit SwitchFromChessCommand(bool showChessPanel) : _showChessPanel(showChessPanel) {}

  void Execute() override;

 private:
  generic::Steps Switch();

  bool _showChessPanel = false;
};

}  // namespace orvik::features::autochess
