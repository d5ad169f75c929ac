// What the tasks of one account-link attempt hand each other.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "backend_sdk/core/accounts.h"
#include "generic/lifetime/tracked.h"
#include "model/players/link_account_panel.h"
#include "model/players/store_controllers.h"

namespace orvik::app {

struct LinkArguments : generic::Tracked {
  // The code of a link by code, the portal of a web link, or the sign-in data of an Apple link.
  std::string LinkData;
  // Set by the first failing task; any value but None ends the attempt.
  model::LinkTaskError Error = model::LinkTaskError::None;
  // The account that the last successful link reported as holding the identity.
  ostrel::AccountPtr Account;
  // Another account that carries the identity already, when the backend named one.
  ostrel::AccountPtr OtherAccount;
  // The player took the other account.
  bool SwitchAccount = false;
  // End the attempt without an error.
  bool Stopped = false;
  std::map<std::string, std::string> WebLinkData;
  std::optional<model::SessionTicket> Ticket;
  // The provider's token of this attempt; never logged nor sent to analytics.
  std::string Token;

  // One line for each item present, for the attempt's analytics: the link data, the error's name,
  // "has oac", "has ticket" and "has token"; never the token itself.
  std::string ToString() const;
};

}  // namespace orvik::app
