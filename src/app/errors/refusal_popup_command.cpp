#include "app/errors/refusal_popup_command.h"

#include <string_view>

#include "localization/localization.h"
#include "model/networking/networking_exception.h"
#include "net/requests/request_builder.h"
#include "platform/system/log.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

// The requests whose refusal names what was turned down, in place of the words for any request.
struct NamedRefusal {
  model::HttpMethod method;
  std::string_view path;
  const char* title;
  const char* refused;
  const char* trouble;
};

constexpr NamedRefusal kNamedRefusals[] = {
    {model::HttpMethod::PUT, "/api/battler/deck", "POPUP_DECK_REFUSED_TITLE", "POPUP_DECK_REFUSED",
     "POPUP_DECK_TROUBLE"},
};

// The request's path, without the scheme, the host or the query.
std::string_view PathOf(std::string_view url) {
  if (const std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    const std::size_t slash = url.find('/');
    url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
  }
  if (const std::size_t query = url.find_first_of("?#"); query != std::string_view::npos)
    url = url.substr(0, query);
  while (url.size() > 1 && url.back() == '/') url.remove_suffix(1);
  return url;
}

const NamedRefusal* NamedFor(model::HttpMethod method, std::string_view url) {
  const std::string_view path = PathOf(url);
  for (const NamedRefusal& named : kNamedRefusals)
    if (named.method == method && named.path == path) return &named;
  return nullptr;
}

}  // namespace

const char* ShowRefusalPopupCommand::TextKey(int status) {
  return status >= 500 ? "POPUP_SERVER_TROUBLE" : "POPUP_REQUEST_REFUSED";
}

const char* ShowRefusalPopupCommand::TextKey(model::HttpMethod method, std::string_view url, int status) {
  if (const NamedRefusal* named = NamedFor(method, url))
    return status >= 500 ? named->trouble : named->refused;
  return TextKey(status);
}

const char* ShowRefusalPopupCommand::TitleKey(model::HttpMethod method, std::string_view url) {
  const NamedRefusal* named = NamedFor(method, url);
  return named != nullptr ? named->title : "POPUP_ERROR_TITLE";
}

void ShowRefusalPopupCommand::Execute(std::shared_ptr<const model::NetworkingException> exception) {
  if (!exception) return;
  const std::string words = net::ServerRefusal(*exception).value_or(exception->Message());
  platform::LogWarning("[RefusalPopup] The server refused " +
                       std::string(model::Serialize(exception->Method)) + " " + exception->Url + " with " +
                       std::to_string(exception->StatusCode) + ": " + words);
  auto& texts = localization::Localization::Shared();
  auto args = std::make_shared<ui::MessagePopupArgs>();
  args->Title = texts.Get(TitleKey(exception->Method, exception->Url));
  args->Text = texts.Get(TextKey(exception->Method, exception->Url, exception->StatusCode));
  PopupManager->ShowPopup<ui::MessagePopup>(std::move(args));
}

}  // namespace orvik::app
