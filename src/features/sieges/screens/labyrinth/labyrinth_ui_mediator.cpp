/*
 * Runs the labyrinth's screen by owning its six sub-mediators, binding them to one view and
 * choosing which of them shows. Injection fills their dependencies, Initialize binds them and
 * opens the main page, and Remove undoes this in reverse. The sub-mediators keep pointers back to
 * this object and live inside it, so they end with it.
 */
#include "features/sieges/screens/labyrinth/labyrinth_ui_mediator.h"

#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "model/events/realm_events.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

// The sub-mediators receive this object before it is fully built, so their constructors may store
// the pointer but not call through it. The attack panel takes it twice, as the general siege
// screen and as the labyrinth's own type.
LabyrinthUIMediator::LabyrinthUIMediator()
    : _main(this), _attack(this, this), _decks(this), _restoring(this), _ratings(this), _rules(this) {}

LabyrinthUIMediator::~LabyrinthUIMediator() = default;

// The sub-mediators are plain members that the container did not create, so each must be built up
// here before Initialize uses it.
void LabyrinthUIMediator::OnInjected() {
  if (!FactoryContainer) return;
  FactoryContainer->BuildUp(_decks);
  FactoryContainer->BuildUp(_rules);
  FactoryContainer->BuildUp(_main);
  FactoryContainer->BuildUp(_restoring);
  FactoryContainer->BuildUp(_attack);
  FactoryContainer->BuildUp(_ratings);
}

void LabyrinthUIMediator::OnDispose() { _ratings.OnDispose(); }

void LabyrinthUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  if (!_initialized) {
    _initialized = true;
    // The lambda takes the clock's pointer and not this object, so the clock must outlive the
    // view's use of it.
    model::IDateTimeProvider* clock = DateTimeProvider;
    View->Initialize(4, [clock] { return clock ? clock->OnlineSyncTime() : generic::DateTime::MinValue(); });
  }
  // Binding comes first because it hands the main page the view it shows on.
  Please(true);
  ShowMain();
}

void LabyrinthUIMediator::Dismiss() {
  _rules.Hide();
  _ratings.Hide();
  _decks.Hide();
  _attack.Hide();
  _main.Hide(true);
}

void LabyrinthUIMediator::ShowMain() {
  if (!View) return;
  Dismiss();
  _main.Show();
}

// On unbinding, the sub-mediators are given null in place of the view, while the view's own events
// are still dropped through the real pointer.
void LabyrinthUIMediator::Please(bool subscribe) {
  LabyrinthUIView* view = View.Get();
  ISiegeUIView* contract = subscribe ? view : nullptr;
  _attack.Please(contract, subscribe);
  _decks.Please(contract, subscribe);
  _restoring.Please(contract, subscribe);
  _ratings.Please(contract, subscribe);
  _main.Please(subscribe ? view : nullptr, subscribe);
  _rules.Please(contract, subscribe);
  if (view) {
    view->OnCloseClicked.Please(subscribe, this, &LabyrinthUIMediator::OnCloseClick);
    view->OnRulesClicked.Please(subscribe, this, &LabyrinthUIMediator::OnRulesClick);
    view->OnDeckClicked.Please(subscribe, this, &LabyrinthUIMediator::OnDeckClick);
  }
  if (RealmNotifier)
    RealmNotifier->Please<model::RealmEvents::DayChanged>(subscribe, this,
                                                          &LabyrinthUIMediator::OnDayChanged);
}

void LabyrinthUIMediator::OnCloseClick() {
  if (ScreenManager) ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

void LabyrinthUIMediator::OnRulesClick() { _rules.Show(); }

void LabyrinthUIMediator::OnDeckClick() {
  // The callback runs later, when the decks are closed, so it holds a Ref and checks it before
  // touching the mediator.
  generic::Ref<LabyrinthUIMediator> self(this);
  _decks.Show([self] {
    if (auto* mediator = self.Get()) {
      mediator->_decks.Hide();
      mediator->_main.Show();
    }
  });
}

void LabyrinthUIMediator::OnDayChanged() {
  // A new day may bring a new week's labyrinth: it is fetched anew at the next opening.
  if (RealmsController && UserProfile && RealmsController->LabyrinthEnabled(UserProfile->RealmId()))
    OnCloseClick();
}

// RemoveView has to be last, since Please(false) still needs the view to drop its handlers.
void LabyrinthUIMediator::Remove() {
  Dismiss();
  Please(false);
  RemoveView();
}

}  // namespace orvik::features::sieges
