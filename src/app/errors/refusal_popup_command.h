#pragma once

#include <memory>
#include <string_view>

#include "framework/commands/base_command.h"
#include "model/networking/http_method.h"

namespace orvik::model {
class NetworkingException;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::app {

// Tells the player that the server turned a request down while the game goes on: a message whose OK
// only closes it, the game's own words for a refusal or for the server's own trouble; the server's
// reason goes to the game's log for support.
class ShowRefusalPopupCommand final
    : public framework::Command<std::shared_ptr<const model::NetworkingException>> {
 public:
  DEPENDENCY(ui::IPopupManager, PopupManager);

  // The text of a refusal of that status: a 5xx is the server's trouble, anything else a refusal.
  static const char* TextKey(int status);
  // The same for that request: a request the game names, as the league's deck, says what was turned
  // down; any other has the words above.
  static const char* TextKey(model::HttpMethod method, std::string_view url, int status);
  // What stands after a refusal of that request, for a request the game names by the common sentences
  // ("POPUP_REFUSED_THEN", "POPUP_TROUBLE_THEN", which take it as their argument); none otherwise.
  static const char* OutcomeKey(model::HttpMethod method, std::string_view url);
  // The popup's title for that request: its own for a request the game names, else the error's.
  static const char* TitleKey(model::HttpMethod method, std::string_view url);

  void Execute(std::shared_ptr<const model::NetworkingException> exception) override;
};

}  // namespace orvik::app
