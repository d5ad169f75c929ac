/*
 * Fills the clan form for the current mode, submits it as a routine and sorts the server's answer.
 * Initialize subscribes to the form and to the currency events; a button press then starts
 * CreateOrUpdate, which checks the form, sends the request and waits frame by frame until it is
 * done. A failure goes to OnRequestFailed, which tries CheckHandledErrors before it tells the
 * player or aborts. The mode has to be set before Initialize, since it selects the texts, the
 * buttons and later the request.
 */
#include "features/clans/create/create_or_edit_clan_ui_mediator.h"

#include <set>
#include <string>
#include <utility>

#include "config/loot/loot_config.h"
#include "config/networking/networking_config.h"
#include "config/pvp/pvp_config.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "generic/text/utf8.h"
#include "localization/localization_interface.h"
#include "model/clans/clan.h"
#include "model/clans/science_controller.h"
#include "model/events/currency_events.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_exception.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::clans {

namespace {

using config::LootType;
using TagError = CreateOrEditClanUIView::TagErrorType;

// A clan's text as the form shows it: the word "null" stands for none.
std::string OrNull(const std::string& text) { return text.empty() ? std::string("null") : text; }

}  // namespace

// Both branches call SetParams before the view's own Initialize: the first fills texts, limits and
// buttons, the second the title, flags and emblem. A new clan passes no logo, which makes the view
// draw a random one.
void CreateOrEditClanUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  View->SetNameTextMark(false);
  View->SetTagTextMark(false, TagError::Format);
  // The set gives the flags sorted and without duplicates; the vector keeps that order for the
  // popup.
  const std::set<std::string>& all = PVPConfig->AllFlags();
  const std::vector<std::string> flags(all.begin(), all.end());
  if (_mode == ClanProfileUIMode::CreateClan) {
    View->SetParams("", "", "", model::ClanPrivacy::Any, 0, _mode, 0);
    UpdatePrice();
    View->Initialize(Localization->Get("CLAN_CREATE_TITLE"), flags, "WOR", std::nullopt);
    return;
  }
  const std::shared_ptr<const model::IClan>& clan = Data();
  if (!clan) return;
  // This becomes the lower bound of the form's level selector; without a science controller the
  // bound is 0.
  const std::int32_t minJoinLevel = ScienceController ? ScienceController->CalculateMinJoinLevel() : 0;
  View->SetParams(OrNull(clan->Name()), OrNull(clan->Prefix()), OrNull(clan->Description()), clan->Privacy(),
                  clan->MinLevel(), _mode, minJoinLevel);
  View->Initialize(Localization->Get("CLAN_CREATE_EDIT_TITLE"), flags, clan->Location(), clan->Logo());
}

// Please reaches through View, so the unsubscribing and the hiding of the popup have to come
// before RemoveView.
void CreateOrEditClanUIMediator::Remove() {
  if (!View.Get()) return;
  Please(false);
  View->HideFlagPopup();
  RemoveView();
}

// One list serves both directions, so an event added here is also released by Remove.
void CreateOrEditClanUIMediator::Please(bool subscribe) {
  Currency->Please<model::CurrencyEvents::MagicBottlesChanged>(subscribe, this,
                                                               &CreateOrEditClanUIMediator::OnBottlesChanged);
  Currency->Please<model::CurrencyEvents::SoulsChanged>(subscribe, this,
                                                        &CreateOrEditClanUIMediator::OnSoulsChanged);
  View->ConfirmButtonClicked.Please(subscribe, this, &CreateOrEditClanUIMediator::OnConfirmButtonClick);
  View->BottlesButtonClicked.Please(subscribe, this, &CreateOrEditClanUIMediator::OnBottlesButtonClick);
  View->SoulsButtonClicked.Please(subscribe, this, &CreateOrEditClanUIMediator::OnSoulsButtonClick);
}

bool CreateOrEditClanUIMediator::Enough(std::int32_t currency, std::int32_t price) const {
  return model::loot_helper::Enough(*LootHelper, static_cast<LootType>(currency), generic::Quad(price), -1);
}

// Currency events also arrive while a clan is being edited, when no price is shown, hence the mode
// check. The two currencies are judged apart: a player who can pay in bottles but not in souls
// gets only the bottles button enabled.
void CreateOrEditClanUIMediator::UpdatePrice() {
  if (_mode != ClanProfileUIMode::CreateClan || !View.Get()) return;
  const std::int32_t bottles = NetworkingConfig->CreateClanBottlesPrice();
  const std::int32_t souls = NetworkingConfig->CreateClanSoulsPrice();
  View->UpdatePrice(Enough(static_cast<std::int32_t>(LootType::Bottle), bottles),
                    Enough(static_cast<std::int32_t>(LootType::Soul), souls), bottles, souls);
}

// The edit branch reads neither argument, so -1 and 0 merely fill the places. While a clan is
// being created the form hides this button.
void CreateOrEditClanUIMediator::OnConfirmButtonClick() {
  RoutineExecutor->StartRoutine(CreateOrUpdate(-1, 0));
}

void CreateOrEditClanUIMediator::OnBottlesButtonClick() {
  RoutineExecutor->StartRoutine(CreateOrUpdate(static_cast<std::int32_t>(LootType::Bottle),
                                               NetworkingConfig->CreateClanBottlesPrice()));
}

void CreateOrEditClanUIMediator::OnSoulsButtonClick() {
  RoutineExecutor->StartRoutine(
      CreateOrUpdate(static_cast<std::int32_t>(LootType::Soul), NetworkingConfig->CreateClanSoulsPrice()));
}

// Runs over several frames, so the view may be gone after a wait and is looked up again before the
// screen changes. The parameters are taken by value and so outlive the caller that started the
// routine.
generic::Steps CreateOrEditClanUIMediator::CreateOrUpdate(std::int32_t currency, std::int32_t price) {
  if (!View.Get()) co_return;
  // A name that shows nothing is as blank as an empty one, and the server refuses it.
  if (!generic::utf8::ShowsAnything(View->ClanName())) {
    View->SetNameTextMark(true);
    co_return;
  }
  if (!View->IsTagFormatValid()) {
    View->SetTagTextMark(true, TagError::Format);
    co_return;
  }
  // The whole form is copied before the first wait, so typing during the request does not alter
  // what was sent.
  auto clan = std::make_shared<model::Clan>();
  clan->Base.Name = View->ClanName();
  clan->Base.Prefix = View->ClanTag();
  clan->DescriptionValue = View->Description();
  clan->Base.Privacy = View->Privacy();
  clan->LocationValue = View->Location();
  clan->SetMinLevel(View->MinLevel());
  // The form asks for no least influence or science: a sent clan asks for none.
  clan->SetMinInfluence(0);
  clan->SetMinScience(0);
  if (const auto& logo = View->ClanLogo()) clan->Base.Logo = *logo;

  const auto onError = net::RequestTask::ErrorHandler::Closure(
      this, [this](const model::NetworkingException& error) { OnRequestFailed(error); });
  if (_mode != ClanProfileUIMode::CreateClan) {
    auto task = ClanRequests->UpdateClanRequest(*clan);
    task->AddErrorHandler(onError);
    net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
    while (!task->IsDone) co_yield generic::NextFrame();
    if (task->Success() && View.Get()) ScreenManager->OpenPanelByView(model::ViewType::ClansMenuView);
    co_return;
  }
  // The balance may have changed since the buttons were last refreshed, so it is tested again
  // before anything is sent. The server gets the loot's configured id, not the enum value.
  if (!Enough(currency, price)) co_return;
  const std::int32_t lootId = (*LootConfig)[static_cast<LootType>(currency)];
  auto task = ClanRequests->CreateClanRequest(*clan, lootId);
  task->AddErrorHandler(onError);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success()) co_return;
  // The server has founded the clan and charged for it: the player's copy pays only now.
  LootHelper->Spend(static_cast<LootType>(currency), generic::Quad(price), -1);
  if (View.Get()) ScreenManager->OpenPanelByView(model::ViewType::ClansMenuView);
}

// The order matters: the 404 of an edit is taken out first, then the errors the form itself can
// show, and what remains goes to the notifier. The request is aborted directly only when there is
// no notifier.
void CreateOrEditClanUIMediator::OnRequestFailed(const model::NetworkingException& exception) {
  // An edit of a clan that no longer counts him among its members is refused 404: the news of a kick,
  // which the clan's profile confirms, and no failure that stops the game.
  if (_mode != ClanProfileUIMode::CreateClan && exception.StatusCode == 404 && NetworkingNotifier) {
    net::TellClanRefusal(*NetworkingNotifier, exception);
    return;
  }
  if (CheckHandledErrors(exception)) return;
  // Any other refusal (a name or a description the server's text rules turn down, the server's own
  // trouble) founds or edits nothing and spends nothing: it is told, and the form keeps what was typed.
  if (NetworkingNotifier) {
    net::TellOrStop(exception, *RequestController, *NetworkingNotifier);
    return;
  }
  RequestController->Abort(exception, true);
}

// True means that nothing more is to be done, which includes a form that is already gone. With the
// form open, 409 marks the tag as a duplicate and returns true, while 500 returns false and is
// left to the caller.
bool CreateOrEditClanUIMediator::CheckHandledErrors(const model::NetworkingException& exception) {
  if (!View.Get()) return true;
  if (exception.StatusCode == 403) {
    View->SetTagTextMark(true, TagError::Format);
    return true;
  }
  if (exception.StatusCode == 409) {
    View->SetTagTextMark(true, TagError::Duplicate);
    return true;
  }
  return false;
}

}  // namespace orvik::features::clans
