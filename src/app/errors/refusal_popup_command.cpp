#include "app/errors/refusal_popup_command.h"

#include "localization/localization.h"
#include "model/networking/networking_exception.h"
#include "net/requests/request_builder.h"
#include "platform/system/log.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {

const char* ShowRefusalPopupCommand::TextKey(int status) {
  return status >= 500 ? "POPUP_SERVER_TROUBLE" : "POPUP_REQUEST_REFUSED";
}

void ShowRefusalPopupCommand::Execute(std::shared_ptr<const model::NetworkingException> exception) {
  if (!exception) return;
  const std::string words = net::ServerRefusal(*exception).value_or(exception->Message());
  platform::LogWarning("[RefusalPopup] The server refused " +
                       std::string(model::Serialize(exception->Method)) + " " + exception->Url + " with " +
                       std::to_string(exception->StatusCode) + ": " + words);
  auto& texts = localization::Localization::Shared();
  auto args = std::make_shared<ui::MessagePopupArgs>();
  args->Title = texts.Get("POPUP_ERROR_TITLE");
  args->Text = texts.Get(TextKey(exception->StatusCode));
  PopupManager->ShowPopup<ui::MessagePopup>(std::move(args));
}

}  // namespace orvik::app
