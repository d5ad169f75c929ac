// The mediators of the titles screen and the award menu, which refresh the titles every 10 s while
// open and open a holder's profile on a tap; the menu also awards a free title to its player and
// returns to that player's profile. The titles screen's row of the preload table and the command
// that opens the award menu for a player are here too.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/clans/titles/titles_ui_views.h"
#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/realm/titles_service.h"
#include "ui/screens/base_mediator.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
class ISpinner;
class PreloadSteps;
}  // namespace orvik::ui

namespace orvik::features::clans {

using TitlesData = std::shared_ptr<const model::TitlesInfo>;

class TitlesUIMediator final : public ui::NetworkingMediator<TitlesUIView, TitlesData> {
 public:
  static constexpr double RefreshSeconds = 10;

  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ITitlesController, TitlesController);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void FullUpdate();
  void OnOwnerClicked(std::int32_t id);

 private:
  void Please(bool subscribe);
  generic::Steps UpdateRoutine();

  std::shared_ptr<generic::IRoutine> _routine;
};

class TitlesMenuUIMediator final : public ui::BaseMediator<TitlesMenuUIView> {
 public:
  static constexpr double RefreshSeconds = 10;

  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ITitlesController, TitlesController);

  // The titles the taps are tested against and the player who gets an awarded title.
  TitlesData Data;
  std::string PlayerId;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void FullUpdate();
  void OnOwnerClicked(std::int32_t id);
  void OnAwardClicked(std::int32_t id);
  void Close();

 private:
  void Please(bool subscribe);
  generic::Steps UpdateRoutine();
  generic::Steps AwardRoutine(std::int32_t id);

  std::shared_ptr<generic::IRoutine> _routine;
};

// The titles screen opens on the holders fetched first; it opens on the last stored ones when that
// fails.
class TitlesPreload final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(ui::PreloadSteps, Steps);
  DEPENDENCY(model::ITitlesController, TitlesController);
  DEPENDENCY(TitlesUIMediator, Mediator);

  void OnInjected() override;
};

// Opens the award menu for a player once the titles came back; nothing opens when they did not.
class ShowTitlesMenuCommand final : public framework::Command<std::string> {
 public:
  DEPENDENCY(TitlesMenuUIMediator, Menu);
  DEPENDENCY(model::ITitlesController, TitlesController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void Execute(std::string playerId) override;

 private:
  generic::Steps Show(std::string playerId);
};

}  // namespace orvik::features::clans
