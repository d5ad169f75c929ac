#include "features/battler/league/battler_ui_mediator.h"

#include "config/battler/battler_config.h"
#include "framework/container/factory_container.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "ui/battler/rating_panel.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::battler {

bool BattlerUIMediator::OwnView() const {
  return _viewingUser && UserProfile && _viewingUser->ID == UserProfile->Id();
}

void BattlerUIMediator::OnInjected() {
  RatingMediator.MainMediator = this;
  if (FactoryContainer) FactoryContainer->BuildUp(RatingMediator);
}

void BattlerUIMediator::Initialize(const std::vector<std::any>& initParams) {
  const model::Player& player = UserProfile->CurrentPlayer();
  if (!_viewingUser) _viewingUser = player;
  const bool own = _viewingUser->ID == UserProfile->Id();
  if (!(own || _showBattlesLog || _showForTrainingBtl) ||
      !RealmsController->LeaguesEnabled(UserProfile->RealmId())) {
    ScreenManager->HideView(model::ViewType::Battler);
    return;
  }
  if (!InitializeView(initParams)) return;
  Please(true);
  Init();
  View->UpdateLeagues(BattlerConfig->GetAllLeagues());
  if (auto* message = View->Message()) message->Hide();
  RatingMediator.Hide();
  // Another player's battle log and the training battle wait for the screens that show them.
  RatingMediator.StartUpdateRatings(nullptr);
}

void BattlerUIMediator::Init() {
  if (_initialized) return;
  _initialized = true;
  View->InitLeagues(static_cast<int>(BattlerConfig->GetAllLeagues().size()));
  RatingMediator.Init();
}

void BattlerUIMediator::Remove() {
  _viewingUser.reset();
  _showBattlesLog = false;
  _showForTrainingBtl = false;
  Please(false);
  RemoveView();
  if (Spinner) {
    Spinner->Toggle(false, this);
    Spinner->Toggle(false, &RatingMediator);
  }
}

void BattlerUIMediator::Please(bool subscribe) {
  BattlerUIView* view = View.Get();
  if (view)
    if (auto* panel = view->RatingPanel())
      panel->BackClick.Please(subscribe, this, &BattlerUIMediator::OnCloseClick);
  RatingMediator.Please(view, subscribe);
}

void BattlerUIMediator::OnCloseClick() { ScreenManager->OpenPanelByView(model::ViewType::GameHUDView); }

void BattlerUIMediator::ShowActionPopup(const std::string& title, const std::string& text, Action onOkClick,
                                        Action onCancelClick, bool cancelButtonVisible) {
  BattlerUIView* view = View.Get();
  BattlerUIMessage* message = view ? view->Message() : nullptr;
  if (!message) return;
  message->Show(title, text, cancelButtonVisible);
  if (onOkClick)
    message->OkClicked.Subscribe(generic::Enevt<>::Callback::Closure(this, std::move(onOkClick)));
  if (onCancelClick)
    message->CancelClicked.Subscribe(generic::Enevt<>::Callback::Closure(this, std::move(onCancelClick)));
}

}  // namespace orvik::features::battler
