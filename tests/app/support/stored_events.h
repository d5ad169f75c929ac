// What the local server beside a headless game stored of the analytics events the game sent it.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "app/support/headless_game.h"
#include "generic/json/json.h"
#include "local_server/server/database.h"

namespace orvik::app::testing {

// The record the local server stored for an event of that name, once it has arrived; none while the
// server is writing, to be asked again at the next frame.
inline std::optional<generic::Json> StoredEvent(const HeadlessGame& game, const std::string& name) {
  try {
    local_server::Database db(game.DataRoot() / "server" / "server.sqlite");
    auto row = db.Prepare("SELECT record FROM statistics WHERE event = ?");
    row.Bind(1, name);
    if (row.Step()) return generic::ParseJson(row.Text(0));
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace orvik::app::testing
