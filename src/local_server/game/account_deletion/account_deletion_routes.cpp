#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/networking/ban_data.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

Json AskDeletion(const ServerRequest&, RouteContext& context, const GameCall& call) {
  // Asking again keeps the first day: the wait is not put off by a second confirmation.
  const std::int64_t deleteAt =
      backend::NowTicks(context) + generic::TimeSpan::FromDays(static_cast<double>(kDeletionDays)).Ticks();
  context.db
      .Prepare(
          "INSERT INTO game_account_deletions (account_uid, asked_at, delete_at) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO NOTHING")
      .Bind(1, call.accountUid)
      .Bind(2, backend::NowTicks(context))
      .Bind(3, deleteAt)
      .Run();
  return Json::MakeObject();
}

}  // namespace

void RefuseADeletedAccount(RouteContext& context, const std::string& account) {
  auto found = context.db.Prepare("SELECT delete_at FROM game_account_deletions WHERE account_uid = ?");
  found.Bind(1, account);
  if (!found.Step()) return;
  const std::int64_t deleteAt = found.Int(0);
  const bool due = deleteAt <= backend::NowTicks(context);
  Json ban = Json::MakeObject();
  ban.Set("reason",
          static_cast<std::int64_t>(due ? model::BanReason::AccDeleted : model::BanReason::PrepareToDelete));
  ban.Set("backend_time", backend::NowText(context));
  Json metadata = Json::MakeObject();
  metadata.Set("delete_at", backend::TimeText(generic::DateTime(deleteAt)));
  ban.Set("metadata", std::move(metadata));
  RefuseWith(451, std::move(ban));
}

void InstallAccountDeletionRoutes(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_account_deletions (account_uid TEXT PRIMARY KEY,"
          " asked_at INTEGER NOT NULL, delete_at INTEGER NOT NULL)")
      .Add("DELETE", "/api/profile", Access::Session, AskDeletion);
}

}  // namespace orvik::local_server::game
