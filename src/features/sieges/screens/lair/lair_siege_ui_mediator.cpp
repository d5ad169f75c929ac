/*
 * Runs the siege screen from opening to closing. Callers first set the siege, the list mode or the
 * lair they want; Initialize then subscribes, hides the sub-screens, reads the ratings and shows
 * one sub-screen when the ratings are there. Remove undoes this and clears the list mode and the
 * lair, so these must be set anew for another opening.
 */
#include "features/sieges/screens/lair/lair_siege_ui_mediator.h"

#include "config/sieges/boss_siege_config.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_screen_opening.h"
#include "framework/container/factory_container.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/siege_data.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "ui/battler/rating_panel.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

// The attack panel takes this object twice, once as the way to its sibling sub-screens and once as
// the keeper of the lair.
LairSiegeUIMediator::LairSiegeUIMediator()
    : _attack(this, this), _ratings(this), _decks(this), _list(this), _rules(this), _restoring(this) {}

LairSiegeUIMediator::~LairSiegeUIMediator() = default;

// The sub-mediators are members, not objects the container created, so their dependencies have to
// be filled by hand here before Initialize uses them.
void LairSiegeUIMediator::OnInjected() {
  if (!FactoryContainer) return;
  FactoryContainer->BuildUp(_ratings);
  FactoryContainer->BuildUp(_decks);
  FactoryContainer->BuildUp(_attack);
  FactoryContainer->BuildUp(_list);
  FactoryContainer->BuildUp(_rules);
  FactoryContainer->BuildUp(_restoring);
}

void LairSiegeUIMediator::OnDispose() {
  _ratings.OnDispose();
  _list.OnDispose();
}

// A request made while the screen is open is ignored, so the siege shown is not swapped under the
// player; it has to be set before Initialize.
void LairSiegeUIMediator::SetRequestedSiege(std::shared_ptr<const model::SiegeFullData> data) {
  if (View) return;
  _attack.Setup(std::move(data));
}

void LairSiegeUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // The flag is not reset by Remove, so the layout is done once however often the screen is
  // reopened.
  if (!_initialized) {
    _initialized = true;
    LayOutTheSiegeScreen(*View.Get(), DateTimeProvider);
  }
  Please(true);
  // Both wishes are copied before HideAll and before the wait, so the callback shows what was
  // asked for at opening even if the sub-screens' state changes meanwhile.
  std::shared_ptr<const model::SiegeFullData> requested = _attack.Data();
  const bool showList = _showListMode;
  // The list mode serves one opening and is cleared as soon as it is read.
  _showListMode = false;
  HideAll();
  std::int32_t count = 0;
  // The returned ratings are not used, just the count; true picks the clan rating. Without the
  // request service the count stays 0.
  if (LairRequests) LairRequests->GetRatings(_ratings.CurrentPeriod().period, true, count);
  // A week's ratings the server turns down are told and the screen closes, the game going on.
  ShowOnceTheRatingsAreThere(
      count, _ratings, RoutineExecutor,
      [this, showList, requested] {
        // The answer may come after the screen was closed, when there is no view left to show
        // anything in.
        if (View) Show(showList, requested);
      },
      [this] {
        if (View) OnCloseClick();
      });
}

void LairSiegeUIMediator::Show(bool showSiegeList,
                               std::shared_ptr<const model::SiegeFullData> showAttackData) {
  // The royal hunt opens on its clans' rating alone.
  if (!ShowTheListOrTheSiege(showSiegeList, std::move(showAttackData), _list, _attack)) _ratings.Show(true);
}

// Restoring is not in the list because this screen's view has no restore popup to hide.
void LairSiegeUIMediator::HideAll() {
  _ratings.Hide();
  _rules.Hide();
  _list.Hide();
  _decks.Hide();
  _attack.Hide();
}

void LairSiegeUIMediator::Please(bool subscribe) {
  LairSiegeUIView* view = View.Get();
  if (view) view->CloseClicked.Please(subscribe, this, &LairSiegeUIMediator::OnCloseClick);
  // On unsubscribing the sub-screens are given null, so that they do not hold on to a view about
  // to be removed.
  ISiegeUIView* contract = subscribe ? view : nullptr;
  _ratings.Please(contract, subscribe);
  _decks.Please(contract, subscribe);
  _attack.Please(contract, subscribe);
  _list.Please(contract, subscribe);
  _rules.Please(contract, subscribe);
  _restoring.Please(contract, subscribe);
  if (view) view->ShowSiegesClicked.Please(subscribe, this, &LairSiegeUIMediator::OnShowSiegesClick);
}

void LairSiegeUIMediator::OnShowSiegesClick() { _list.Show(); }

// Besides the close button, a failed read of the ratings on opening ends here.
void LairSiegeUIMediator::OnCloseClick() {
  if (ScreenManager) ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

// The order matters: hiding and unsubscribing still need the view, so RemoveView comes last.
void LairSiegeUIMediator::Remove() {
  HideAll();
  Please(false);
  _showListMode = false;
  _lair = model::MissionId::Default();
  RemoveView();
}

}  // namespace orvik::features::sieges
