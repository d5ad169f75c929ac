#include "config/bank/bank_entries.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/server/database.h"
#include "local_server/store/pretend_store.h"

namespace orvik::local_server::backend {

using generic::Json;

namespace {

// The catalogue starts with the game's gem packs; the store front outside sells them.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS products (platform TEXT NOT NULL, identifier TEXT NOT NULL, title TEXT NOT NULL,
  description TEXT NOT NULL, consumable INTEGER NOT NULL, price REAL NOT NULL, currency TEXT NOT NULL,
  platform_id TEXT, content TEXT, PRIMARY KEY (platform, identifier));
INSERT OR IGNORE INTO products VALUES
  ('standalone', 'gems_small', 'Pouch of Gems', '100 gems', 1, 0.99, 'USD', 'gloomdelver.gems.100', '{"gems":"100"}'),
  ('standalone', 'gems_large', 'Chest of Gems', '1200 gems', 1, 9.99, 'USD', 'gloomdelver.gems.1200', '{"gems":"1200"}'),
  ('standalone', 'starter_pack', 'Delver''s Starter Pack', 'Gems and a rare hero', 0, 4.99, 'USD',
   'gloomdelver.starter', '{"gems":"500","hero":"rare"}');
CREATE TABLE IF NOT EXISTS purchases (order_id TEXT PRIMARY KEY, account_uid TEXT NOT NULL, platform TEXT NOT NULL,
  identifier TEXT NOT NULL, state TEXT NOT NULL, pending INTEGER NOT NULL DEFAULT 0, updated_at TEXT);
)SQL";

std::string Member(const Json& body, const char* key) {
  const std::string* text = body[key].IfString();
  return text ? *text : std::string();
}

bool ProductExists(RouteContext& context, const std::string& platform, const std::string& identifier) {
  auto found = context.db.Prepare("SELECT 1 FROM products WHERE platform = ? AND identifier = ?");
  found.Bind(1, platform).Bind(2, identifier);
  return found.Step() || game::bank::StoreLot(context, identifier) != nullptr;
}

// Whether the player may begin buying the product now: a lot sold only through an offer is refused
// while no offer of it runs for him. An order already paid is validated by `ProductExists` alone, so
// that one paid while its offer ran is granted after the offer ended.
bool ProductOnSale(RouteContext& context, const std::string& account, const std::string& platform,
                   const std::string& identifier) {
  if (!ProductExists(context, platform, identifier)) return false;
  const auto lot = game::bank::StoreLot(context, identifier);
  return !lot || game::bank::StoreLotOnSale(context, account, *lot);
}

ServerResponse List(const ServerRequest& request, RouteContext& context) {
  RequireAccount(request, context);
  std::string platform = request.Query("platform").value_or("standalone");
  auto rows = context.db.Prepare(
      "SELECT platform, identifier, title, description, consumable, price, currency, platform_id, content "
      "FROM products WHERE platform = ? ORDER BY rowid");
  rows.Bind(1, platform);
  Json list = Json::MakeArray();
  while (rows.Step()) {
    Json product = Json::MakeObject();
    product.Set("platform", rows.Text(0));
    product.Set("identifier", rows.Text(1));
    product.Set("title", rows.Text(2));
    product.Set("description", rows.Text(3));
    product.Set("consumable", rows.Int(4) != 0);
    product.Set("price", rows.Text(5));
    product.Set("currency", rows.Text(6));
    product.Set("local_price", "$" + rows.Text(5));
    if (auto id = rows.OptText(7)) product.Set("platform_id", *id);
    if (auto content = rows.OptText(8)) product.Set("content", generic::ParseJson(*content));
    list.Push(std::move(product));
  }
  // The bank's real-money lots, each under its store product id, priced in cents of the lot's price.
  for (const auto& entry : game::bank::StoreLots(context)) {
    std::string price = std::to_string(entry->PriceAmount / 100) + "." +
                        (entry->PriceAmount % 100 < 10 ? "0" : "") + std::to_string(entry->PriceAmount % 100);
    Json product = Json::MakeObject();
    product.Set("platform", platform);
    product.Set("identifier", entry->ProductID());
    product.Set("title", entry->NameID);
    product.Set("description", entry->DescriptionID);
    product.Set("consumable", entry->BankItemType != config::BankItemType::VIP);
    product.Set("price", price);
    product.Set("currency", "USD");
    product.Set("local_price", "$" + price);
    product.Set("platform_id", entry->ProductID());
    list.Push(std::move(product));
  }
  return ServerResponse::Json(list);
}

ServerResponse Begin(const ServerRequest& request, RouteContext& context) {
  const std::string account = RequireAccount(request, context);
  const Json body = request.JsonBody();
  if (!ProductOnSale(context, account, Member(body, "platform"), Member(body, "identifier"))) {
    throw RouteError{404, "No such product", "unknown_product"};
  }
  Json reply = Json::MakeObject();
  reply.Set("status", true);
  return ServerResponse::Json(reply);
}

// An order is granted once, for the account whose checkout took it and for the product it was taken
// for; a second validation of it answers as the first without granting again.
ServerResponse Validate(const ServerRequest& request, RouteContext& context) {
  std::string account = RequireAccount(request, context);
  const Json body = request.JsonBody();
  std::string platform = Member(body, "platform");
  std::string identifier = Member(body, "identifier");
  std::string order = Member(body, "order_id");
  if (order.empty()) throw RouteError{400, "No order id", "bad_request"};
  if (!ProductExists(context, platform, identifier))
    throw RouteError{404, "No such product", "unknown_product"};
  Json reply = Json::MakeObject();
  if (store::OrderTaken(context, account, order, identifier)) {
    reply.Set("status", true);
    reply.Set("state", "consumed");
    return ServerResponse::Json(reply);
  }
  if (!store::TakePaidOrder(context, account, order, identifier)) {
    reply.Set("status", false);
    reply.Set("state", "rejected");
    return ServerResponse::Json(reply);
  }
  context.db
      .Prepare(
          "INSERT OR REPLACE INTO purchases (order_id, account_uid, platform, identifier, state, pending, "
          "updated_at) "
          "VALUES (?, ?, ?, ?, 'consumed', 0, ?)")
      .Bind(1, order)
      .Bind(2, account)
      .Bind(3, platform)
      .Bind(4, identifier)
      .Bind(5, NowText(context))
      .Run();
  // The lot goes to the player the login plays now, on whichever realm, as the game shows it there.
  if (auto lot = game::bank::StoreLot(context, identifier))
    game::bank::GrantStoreLot(context, game::realm::EnterActiveRealm(context, account), *lot);
  reply.Set("status", true);
  reply.Set("state", "consumed");
  return ServerResponse::Json(reply);
}

}  // namespace

void InstallPurchaseRoutes(RouteTable& routes) {
  routes.AddSchema(kSchema)
      .Add("GET", "/api/v2/in_app_purchases", List)
      .Add("POST", "/api/v2/in_app_purchases/begin", Begin)
      .Add("POST", "/api/v2/in_app_purchases/validate", Validate);
  store::InstallPretendStore(routes);
}

}  // namespace orvik::local_server::backend
