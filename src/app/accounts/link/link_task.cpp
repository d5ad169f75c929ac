/*
 * Gives the link steps their shared tools: a log text of the attempt's arguments, analytics
 * events, and error messages that hold a step until the player closes them. ShowError goes through
 * ShowMessage, which lowers the spinner for as long as the message is up and raises it again under
 * the same owner. TaskError turns a backend task into text that can always be reported.
 */
#include "app/accounts/link/link_task.h"

#include <utility>

#include "backend_sdk/core/task.h"
#include "localization/localization_interface.h"
#include "model/stats/analytics.h"
#include "ui/popups/clan_message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

namespace {

// An empty text counts as blank too, since the search then finds nothing.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

// Ticket and token appear by presence alone, so their values stay out of the text. Unset parts
// leave no line, and an untouched set of arguments gives an empty string.
std::string LinkArguments::ToString() const {
  std::string out;
  auto line = [&out](std::string_view text) {
    if (!out.empty()) out += '\n';
    out += text;
  };
  if (!LinkData.empty()) line("link_data=" + LinkData);
  if (Error != model::LinkTaskError::None) line("error=" + generic::EnumToString(Error));
  if (OtherAccount) line("has oac");
  if (Ticket) line("has ticket");
  if (!Token.empty()) line("has token");
  return out;
}

void LinkTask::TrackEvent(std::string_view state, std::string_view error, std::string_view data) {
  generic::Json props = generic::Json::MakeObject();
  if (!Blank(error)) props.Set("error_message", std::string(error));
  if (!Blank(data)) props.Set("some", std::string(data));
  props.Set("accid", MainAccountIdText());
  model::analytics::TrackEvent(EventName(state), props, model::analytics::ShellTrackers);
}

std::string LinkTask::Text(const char* key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

generic::Steps LinkTask::ShowMessage(std::shared_ptr<LinkArguments> args, std::string text) {
  const bool spinning = Spinner->IsActive();
  if (spinning) Spinner->Toggle(false, args.get());
  // Shared with the popup's callback, so the flag stays valid whichever of the routine and the
  // popup goes first.
  auto closed = std::make_shared<bool>(false);
  auto popup = std::make_shared<ui::MessagePopupArgs>();
  popup->Text = std::move(text);
  popup->Title = Text("POPUP_ERROR_TITLE");
  popup->ButtonTitle = Text("OK");
  popup->FullAlpha = true;
  popup->OnClose = [closed] { *closed = true; };
  PopupManager->ShowPopup<ui::ClanMessagePopup>(popup, {}, true);
  while (!*closed) co_yield generic::NextFrame();
  // Raised again only if it was up on entry; a step that runs without a spinner does not gain one
  // here.
  if (spinning) Spinner->Toggle(true, args.get());
}

generic::Steps LinkTask::ShowError(std::shared_ptr<LinkArguments> args) {
  _errorShown = true;
  co_yield ShowMessage(std::move(args), Text("POPUP_AUTH_FAILED"));
}

// Accepts null, and a message of mere whitespace also becomes "unknown".
std::string TaskError(const ostrel::ITask* task) {
  std::string message = task ? task->ErrorMessage() : std::string();
  return Blank(message) ? std::string("unknown") : message;
}

}  // namespace orvik::app
