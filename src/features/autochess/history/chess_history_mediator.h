// The mediator of the autochess history screen: the newest page of the shown player's matches when it
// opens, older pages as the list is pulled, and a match's final standings when a row is tapped.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "features/autochess/history/chess_history_view.h"
#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IBattlerClickerUIFormer;
class IDateTimeProvider;
class IProfileHelper;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::autochess {

class IChessHistoryController;

class IChessHistoryMediator {
 public:
  virtual ~IChessHistoryMediator() = default;
  // Whose history the screen shows; set before it opens.
  std::string UserId;
};

class ChessHistoryMediator final : public ui::BaseMediator<ChessHistoryUIView>, public IChessHistoryMediator {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IChessHistoryController, ChessHistoryController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  // A participant as a plate of the match page, the board's heroes strongest first.
  ChessUserData ToPlate(const model::ChessHistoryUserData& user) const;

 private:
  void Please(bool subscribe);
  void OnCancel();
  void OnLogsRequested(generic::DateTime);
  void OnShowInfo(const std::string& id);
  void UpdateData();
  generic::Steps RequestRoutine(bool onOpen);
  generic::Steps ShowMatchRoutine(std::string id);
};

// Opens the history screen on a player's matches.
class ShowChessHistoryCommand final : public framework::Command<std::string> {
 public:
  DEPENDENCY(IChessHistoryMediator, Mediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  void Execute(std::string userId) override;
};

}  // namespace orvik::features::autochess
