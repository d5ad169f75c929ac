/*
 * Chooses the screen for a failed start-up request from its status code. HandleError brings the
 * loader up if needed and sends two statuses to the update waiter, the rest to ShowError, which
 * may pass on to ShowBanned. The callers wait until the chosen screen's routine ends.
 */
#include "app/startup/enter_game_error_handler.h"

#include "app/shell/network_hosts.h"
#include "localization/small_localization.h"
#include "ui/client/loader_interface.h"
#include "ui/client/networking_helper.h"

namespace orvik::app {

namespace {

std::string Small(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }

}  // namespace

generic::Steps EnterGameErrorHandler::HandleError(model::NetworkingException exc) {
  // Remembered so that a loader which was already up stays up afterwards, and only one raised here
  // is taken down.
  bool wasShown = Loader->IsShown();
  if (!wasShown) {
    Loader->ResetLoader();
    Loader->ToggleProgressBar(false);
    Loader->Toggle(true);
  }
  if (exc.StatusCode == 521 || exc.StatusCode == 490) {
    co_yield GameUpdateWaiter->Show(std::move(exc));
  } else {
    co_yield ShowError(std::move(exc), std::nullopt);
  }
  if (!wasShown) Loader->Toggle(false);
}

generic::Steps EnterGameErrorHandler::ShowError(std::optional<model::NetworkingException> exc,
                                                std::optional<std::string> text) {
  // A given text wins over the status: a 507 with a non-empty text shows that text, not the
  // storage message.
  if (text && !text->empty()) {
    co_yield Loader->ShowError(std::move(exc), std::move(text));
    co_return;
  }
  // No exception counts as status 0 and falls to the general error.
  int status = exc ? exc->StatusCode : 0;
  switch (status) {
    case 426:
      co_yield Loader->ShowErrorMessage(Small("WIN_DOWNLOAD_CUPDATE_MSG"), Small("POPUP_TITLE_ERROR"), true,
                                        "WIN_DOWNLOAD_CUPDATE_BTN");
      break;
    case 451:
    case 494:
      // These statuses can only come from a present exception, so the dereference holds.
      co_yield ShowBanned(std::move(*exc));
      break;
    case 507:
      co_yield Loader->ShowErrorMessage(Small("NOT_ENOUGH_SPACE"), Small("POPUP_TITLE_ERROR"), true, "");
      break;
    default:
      co_yield Loader->ShowError(std::move(exc), std::nullopt);
  }
}

generic::Steps EnterGameErrorHandler::ShowBanned(model::NetworkingException exc) {
  // Ban details are optional in the response; the parser gets a null pointer when there are none.
  model::BanData ban =
      ui::NetworkingHelper::ParseBanData(exc.ServerErrorData ? &*exc.ServerErrorData : nullptr);
  // This branch never returns, so HandleError does not reach its closing of the loader either.
  if (ban.Reason == model::BanReason::AccDeleted || ban.Reason == model::BanReason::PrepareToDelete) {
    AccountDeletedPopup->Show(ban);
    // The start goes no further in this process.
    while (true) co_yield generic::NextFrame();
  }
  co_yield Loader->ShowBanned(ui::NetworkingHelper::BanIcon(ban), ban, &ui::NetworkingHelper::BanLocalization,
                              &ui::NetworkingHelper::BanButtons);
}

}  // namespace orvik::app
