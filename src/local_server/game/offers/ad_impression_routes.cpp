#include "local_server/game/offers/ad_impression_routes.h"

#include <cmath>
#include <string_view>

#include "generic/time/clock.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game::offers {

using generic::Json;

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS ad_impressions (id INTEGER PRIMARY KEY AUTOINCREMENT, account_uid TEXT NOT NULL,
  ad_unit TEXT NOT NULL, ad_type TEXT NOT NULL, net_name TEXT NOT NULL, revenue REAL NOT NULL,
  revenue_precision TEXT NOT NULL, placement TEXT NOT NULL, net_placement TEXT NOT NULL,
  country TEXT NOT NULL, reported_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS ad_impressions_account ON ad_impressions (account_uid, reported_at);
CREATE TABLE IF NOT EXISTS ad_payments (account_uid TEXT PRIMARY KEY, spent INTEGER NOT NULL);
)SQL";

// Names as the network writes them: short, on one line.
constexpr std::size_t kMaxText = 128;
// The most impressions a player's day of play shows: the offers' adverts are the screening group's 3 to 5
// a day, and the unlimited ones (the gold of the time away doubled at a session's start, the bank's
// advert lots) come once a start or a lot; a hundred in a day is far beyond them all, and a report past
// it is no advert watched, so that the adverts' payments cannot be fed, nor the store grown, without end.
constexpr std::int64_t kMostImpressionsADay = 100;

// The impressions one client address's accounts may report, whatever its accounts: each account's day
// is bounded, but a row is kept for good, up to a kilobyte of names, and an address's 5,000 fresh
// accounts of a day could each report their hundred. The address's share is two thousand players' day of
// adverts at the offers' five, some 12 MB of rows a day, and past it every account of standing keeps its
// part (`TakeAddressShare`).
const ClientRate kImpressionsOfAnAddress{"ad_impressions_address", 2'000, generic::TimeSpan::FromMinutes(10)};
const ClientRate kImpressionsOfAnAddressADay{"ad_impressions_address_day", 10'000,
                                             generic::TimeSpan::FromHours(24)};

std::string ReadText(const Json& body, std::string_view key, bool required) {
  const Json* value = body.Find(key);
  if (value == nullptr || value->IsNull()) {
    if (required) Refuse(400, "No " + std::string(key));
    return {};
  }
  const std::string* text = value->IfString();
  if (text == nullptr || text->size() > kMaxText) Refuse(400, "The " + std::string(key) + " is not a name");
  for (unsigned char c : *text)
    if (c < 0x20 || c == 0x7f) Refuse(400, "The " + std::string(key) + " is not a name");
  return *text;
}

Json Report(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const Json* revenue = body.Find("revenue");
  if (revenue == nullptr || !revenue->IsNumber() || !std::isfinite(revenue->AsDouble()) ||
      revenue->AsDouble() < 0)
    Refuse(400, "The revenue is not an amount");
  const generic::DateTime now = context.clock.UtcNow();
  auto day =
      context.db.Prepare("SELECT COUNT(*) FROM ad_impressions WHERE account_uid = ? AND reported_at > ?");
  day.Bind(1, call.accountUid).Bind(2, (now - generic::TimeSpan::FromDays(1)).Ticks());
  if (day.Step() && day.Int(0) >= kMostImpressionsADay) Refuse(409, "A day's adverts have been reported");
  TakeAddressShare(context, kImpressionsOfAnAddress, request.address, call.loginUid);
  TakeAddressShare(context, kImpressionsOfAnAddressADay, request.address, call.loginUid);
  context.db
      .Prepare(
          "INSERT INTO ad_impressions (account_uid, ad_unit, ad_type, net_name, revenue, revenue_precision,"
          " placement, net_placement, country, reported_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, call.accountUid)
      .Bind(2, ReadText(body, "ad_unit", true))
      .Bind(3, ReadText(body, "ad_type", true))
      .Bind(4, ReadText(body, "net_name", true))
      .BindDouble(5, revenue->AsDouble())
      .Bind(6, ReadText(body, "revenue_precision", true))
      .Bind(7, ReadText(body, "placement", false))
      .Bind(8, ReadText(body, "net_placement", false))
      .Bind(9, ReadText(body, "country", false))
      .Bind(10, now.Ticks())
      .Run();
  return Json::MakeObject();
}

}  // namespace

void InstallAdImpressionRoutes(GameRoutes& routes) {
  routes.Table().AddSchema(kSchema);
  routes.Add("POST", "/api/max_sdk_impressions/?", Access::Account, Report);
}

std::int64_t ImpressionsOf(RouteContext& context, const std::string& accountUid) {
  auto row = context.db.Prepare("SELECT COUNT(*) FROM ad_impressions WHERE account_uid = ?");
  row.Bind(1, accountUid);
  return row.Step() ? row.Int(0) : 0;
}

void SpendWatchedAdvert(RouteContext& context, const std::string& accountUid) {
  auto row = context.db.Prepare("SELECT spent FROM ad_payments WHERE account_uid = ?");
  row.Bind(1, accountUid);
  const std::int64_t spent = row.Step() ? row.Int(0) : 0;
  // The game reports an advert's impression beside the payment it makes, not before it, so the one
  // advert being paid may still be on its way; any more is refused.
  if (spent >= ImpressionsOf(context, accountUid) + 1) Forbidden("No advert was watched for this");
  context.db
      .Prepare(
          "INSERT INTO ad_payments (account_uid, spent) VALUES (?, 1)"
          " ON CONFLICT (account_uid) DO UPDATE SET spent = spent + 1")
      .Bind(1, accountUid)
      .Run();
}

}  // namespace orvik::local_server::game::offers
