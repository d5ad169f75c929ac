#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/server/database.h"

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
  return found.Step();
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
  return ServerResponse::Json(list);
}

ServerResponse Begin(const ServerRequest& request, RouteContext& context) {
  RequireAccount(request, context);
  const Json body = request.JsonBody();
  if (!ProductExists(context, Member(body, "platform"), Member(body, "identifier"))) {
    throw RouteError{404, "No such product", "unknown_product"};
  }
  Json reply = Json::MakeObject();
  reply.Set("status", true);
  return ServerResponse::Json(reply);
}

// The store front's receipt check is not here to ask: an order is valid once, for the account that
// first presents it.
ServerResponse Validate(const ServerRequest& request, RouteContext& context) {
  std::string account = RequireAccount(request, context);
  const Json body = request.JsonBody();
  std::string platform = Member(body, "platform");
  std::string identifier = Member(body, "identifier");
  std::string order = Member(body, "order_id");
  if (order.empty()) throw RouteError{400, "No order id", "bad_request"};
  if (!ProductExists(context, platform, identifier))
    throw RouteError{404, "No such product", "unknown_product"};
  bool pending = body["pending"].IfBool() && *body["pending"].IfBool();
  Json reply = Json::MakeObject();
  auto existing =
      context.db.Prepare("SELECT account_uid, identifier, state FROM purchases WHERE order_id = ?");
  existing.Bind(1, order);
  if (existing.Step()) {
    bool same = existing.Text(0) == account && existing.Text(1) == identifier;
    reply.Set("status", same);
    reply.Set("state", same ? existing.Text(2) : std::string("rejected"));
    return ServerResponse::Json(reply);
  }
  std::string state = pending ? "pending" : "consumed";
  context.db
      .Prepare(
          "INSERT INTO purchases (order_id, account_uid, platform, identifier, state, pending, updated_at) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, order)
      .Bind(2, account)
      .Bind(3, platform)
      .Bind(4, identifier)
      .Bind(5, state)
      .Bind(6, static_cast<std::int64_t>(pending))
      .Bind(7, NowText(context))
      .Run();
  reply.Set("status", true);
  reply.Set("state", state);
  return ServerResponse::Json(reply);
}

}  // namespace

void InstallPurchaseRoutes(RouteTable& routes) {
  routes.AddSchema(kSchema)
      .Add("GET", "/api/v2/in_app_purchases", List)
      .Add("POST", "/api/v2/in_app_purchases/begin", Begin)
      .Add("POST", "/api/v2/in_app_purchases/validate", Validate);
}

}  // namespace orvik::local_server::backend
