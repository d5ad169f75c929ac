#include "local_server/store/pretend_store.h"

#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"

namespace orvik::local_server::store {

using generic::Json;

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS store_orders (order_id TEXT PRIMARY KEY, account_uid TEXT NOT NULL,
  identifier TEXT NOT NULL, state TEXT NOT NULL, paid_at INTEGER NOT NULL);
)SQL";

// The game's purchase flow pays for one product and takes it before the next: an account has at most
// one order waiting, a few when a client stopped between payments. Past this many paid orders not yet
// taken, or paid later and not yet settled, a checkout is refused, so that one account's checkouts
// cannot fill the store with orders nobody takes.
constexpr std::int64_t kMostPendingOrders = 20;

// A checkout is a tap on a product: a bucket of twenty that refills at one every three seconds.
const ClientRate kCheckouts{"store_checkouts_bucket", 20, generic::TimeSpan::FromMinutes(1), 20};

// The orders one client address's accounts may make, whatever its accounts: each order is a row kept
// for good, and each account's checkouts are bounded only by their rate, so a stranger's fresh accounts
// each made their twenty a minute. A player buys a few products in a day; the address's share is some
// hundred players' busiest hour of them, and past it every account of standing keeps its part
// (`TakeAddressShare`).
const ClientRate kOrdersOfAnAddress{"store_orders_address", 1'000, generic::TimeSpan::FromMinutes(10)};
const ClientRate kOrdersOfAnAddressADay{"store_orders_address_day", 5'000, generic::TimeSpan::FromHours(24)};

std::int64_t PendingOrders(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare(
      "SELECT COUNT(*) FROM store_orders WHERE account_uid = ? AND state IN ('paid', 'later')");
  row.Bind(1, account);
  return row.Step() ? row.Int(0) : 0;
}

std::string Member(const Json& body, const char* key) {
  const std::string* text = body[key].IfString();
  return text ? *text : std::string();
}

// An order paid later becomes paid once the server's clock passes its time.
void Settle(RouteContext& context) {
  context.db.Prepare("UPDATE store_orders SET state = 'paid' WHERE state = 'later' AND paid_at <= ?")
      .Bind(1, context.clock.UtcNow().Ticks())
      .Run();
}

Json Receipt(const std::string& order, const std::string& identifier) {
  Json receipt = Json::MakeObject();
  receipt.Set("order_id", order);
  receipt.Set("identifier", identifier);
  receipt.Set("store", "pretend");
  return receipt;
}

Json OrderJson(const std::string& order, const std::string& identifier, const std::string& state) {
  Json reply = Json::MakeObject();
  reply.Set("order_id", order);
  reply.Set("identifier", identifier);
  reply.Set("state", state);
  if (state == "paid") {
    Json receipt = Receipt(order, identifier);
    reply.Set("raw_data", generic::WriteJson(receipt));
    // No store signs here: the order's own id stands in, and the server checks orders, not signatures.
    reply.Set("signature", "pretend:" + order);
    reply.Set("purchase_receipt", std::move(receipt));
  }
  return reply;
}

// Whether the player may pay for the product now: a product of the catalogue, or a lot of the bank that
// the store sells him now, so that a lot sold only through an offer is paid for only while it runs.
bool ProductListed(RouteContext& context, const std::string& account, const std::string& platform,
                   const std::string& identifier) {
  auto found = context.db.Prepare("SELECT 1 FROM products WHERE platform = ? AND identifier = ?");
  found.Bind(1, platform).Bind(2, identifier);
  if (found.Step()) return true;
  const auto lot = game::bank::StoreLot(context, identifier);
  return lot && game::bank::StoreLotOnSale(context, account, *lot);
}

ServerResponse Checkout(const ServerRequest& request, RouteContext& context) {
  std::string account = backend::RequireAccount(request, context);
  const Json body = request.JsonBody();
  std::string identifier = Member(body, "identifier");
  if (!ProductListed(context, account, Member(body, "platform"), identifier))
    throw RouteError{404, "No such product", "unknown_product"};
  std::string outcome = Member(body, "outcome");
  if (outcome.empty())
    outcome = context.settings.storeOutcome.empty() ? kDefaultOutcome : context.settings.storeOutcome;
  Json reply = Json::MakeObject();
  if (outcome == "cancel" || outcome == "fail") {
    reply.Set("status", false);
    reply.Set("state", outcome == "cancel" ? "cancelled" : "failed");
    if (outcome == "fail") reply.Set("error", "The pretend payment was declined");
    return ServerResponse::Json(reply);
  }
  if (outcome != "pay" && outcome != "later") throw RouteError{400, "Unknown outcome", "bad_request"};
  TakeClientRate(context, kCheckouts, account);
  if (PendingOrders(context, account) >= kMostPendingOrders)
    throw RouteError{429, "Too many orders wait to be taken: take them first", "too_many_orders"};
  TakeAddressShare(context, kOrdersOfAnAddress, request.address, account);
  TakeAddressShare(context, kOrdersOfAnAddressADay, request.address, account);
  std::string order = "pretend-" + backend::RandomSecret(8);
  bool later = outcome == "later";
  generic::DateTime paidAt =
      context.clock.UtcNow() + generic::TimeSpan::FromSeconds(later ? kLaterSeconds : 0);
  context.db
      .Prepare(
          "INSERT INTO store_orders (order_id, account_uid, identifier, state, paid_at) VALUES (?, ?, ?, ?, "
          "?)")
      .Bind(1, order)
      .Bind(2, account)
      .Bind(3, identifier)
      .Bind(4, later ? "later" : "paid")
      .Bind(5, paidAt.Ticks())
      .Run();
  reply = OrderJson(order, identifier, later ? "later" : "paid");
  reply.Set("status", true);
  return ServerResponse::Json(reply);
}

// The caller's own order only: another account's order reads as no order at all.
ServerResponse Order(const ServerRequest& request, RouteContext& context) {
  std::string account = backend::RequireAccount(request, context);
  Settle(context);
  auto row =
      context.db.Prepare("SELECT identifier, state FROM store_orders WHERE order_id = ? AND account_uid = ?");
  row.Bind(1, request.matches.at(0)).Bind(2, account);
  if (!row.Step()) throw RouteError{404, "No such order", "unknown_order"};
  return ServerResponse::Json(OrderJson(request.matches.at(0), row.Text(0), row.Text(1)));
}

// Paid orders that no validation has taken yet: a client that stopped between the payment and the
// grant delivers them at its next start.
ServerResponse Unfinished(const ServerRequest& request, RouteContext& context) {
  std::string account = backend::RequireAccount(request, context);
  Settle(context);
  auto rows = context.db.Prepare(
      "SELECT order_id, identifier FROM store_orders WHERE account_uid = ? AND state = 'paid' ORDER BY "
      "rowid");
  rows.Bind(1, account);
  Json list = Json::MakeArray();
  while (rows.Step()) list.Push(OrderJson(rows.Text(0), rows.Text(1), "paid"));
  return ServerResponse::Json(list);
}

}  // namespace

bool TakePaidOrder(RouteContext& context, const std::string& account, const std::string& orderId,
                   const std::string& identifier) {
  Settle(context);
  context.db
      .Prepare(
          "UPDATE store_orders SET state = 'taken' WHERE order_id = ? AND account_uid = ? AND identifier = ? "
          "AND "
          "state = 'paid'")
      .Bind(1, orderId)
      .Bind(2, account)
      .Bind(3, identifier)
      .Run();
  return context.db.Changes() > 0;
}

bool OrderTaken(RouteContext& context, const std::string& account, const std::string& orderId,
                const std::string& identifier) {
  auto row = context.db.Prepare(
      "SELECT 1 FROM store_orders WHERE order_id = ? AND account_uid = ? AND identifier = ? AND state = "
      "'taken'");
  row.Bind(1, orderId).Bind(2, account).Bind(3, identifier);
  return row.Step();
}

void InstallPretendStore(RouteTable& routes) {
  AddClientRateSchema(routes);
  routes.AddSchema(kSchema)
      .Add("POST", "/api/v2/in_app_purchases/checkout", Checkout)
      .Add("GET", "/api/v2/in_app_purchases/unfinished", Unfinished)
      .Add("GET", "/api/v2/in_app_purchases/orders/([A-Za-z0-9-]{1,64})", Order);
}

}  // namespace orvik::local_server::store
