// The player's artifacts: buying one of the offered list, upgrades, rerolling and fetching the offered
// list, and the reset with its refund. Prices are the shop's own formulas over the server's copy.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/loot/loot_extensions.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/artifacts/artifact_data.h"
#include "model/formulas/artifact_price_helper.h"

namespace orvik::local_server::game {

using generic::Json;
using model::ArtifactData;

namespace {

// How many artifacts a fresh offered list holds.
constexpr std::size_t kOfferSize = 3;

const config::IArtifactsConfig& Artifacts(const RouteContext& context) {
  return GameData::Of(context).Artifacts();
}

// Rows come back ordered by config_id, so a member's list has the same order on each read. The
// result is a copy: changing an element reaches the database only through Store.
std::vector<ArtifactData> Owned(RouteContext& context, const std::string& account) {
  std::vector<ArtifactData> owned;
  auto rows = context.db.Prepare(
      "SELECT config_id, level, currency_spent FROM game_artifacts WHERE account_uid = ? ORDER BY config_id");
  rows.Bind(1, account);
  while (rows.Step()) {
    owned.push_back(ArtifactData{static_cast<std::int32_t>(rows.Int(0)),
                                 static_cast<std::int32_t>(rows.Int(1)), rows.Int(2)});
  }
  return owned;
}

// One upsert serves the purchase, the upgrade and the grant. On a row that exists it overwrites
// level and currency_spent and does not add to them, so callers must pass the new totals.
void Store(RouteContext& context, const std::string& account, const ArtifactData& artifact) {
  context.db
      .Prepare(
          "INSERT INTO game_artifacts (account_uid, config_id, level, currency_spent) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (account_uid, config_id) DO UPDATE SET level = excluded.level,"
          " currency_spent = excluded.currency_spent")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(artifact.ID))
      .Bind(3, static_cast<std::int64_t>(artifact.Level))
      .Bind(4, artifact.CurrencySpent)
      .Run();
}

Json ArtifactJson(const ArtifactData& artifact) {
  Json json = Json::MakeObject();
  json.Set("config_id", artifact.ID);
  json.Set("level", artifact.Level);
  json.Set("currency_spent", artifact.CurrencySpent);
  return json;
}

// "stored" tells a missing row from an empty list. A player who owns every buyable artifact has a
// stored offer with no ids, and Sequence must not take that for a first visit.
struct Offer {
  std::vector<std::int32_t> ids;
  bool canReroll = true;
  bool stored = false;
};

Offer LoadOffer(RouteContext& context, const std::string& account) {
  Offer offer;
  auto row = context.db.Prepare("SELECT ids, can_reroll FROM game_artifact_offers WHERE account_uid = ?");
  row.Bind(1, account);
  // Without a row the offer stays empty, so Buy refuses every id until Sequence or Reroll has
  // stored a list.
  if (!row.Step()) return offer;
  offer.stored = true;
  Json ids = generic::ParseJson(row.Text(0));
  for (const Json& id : ids.AsArray()) offer.ids.push_back(static_cast<std::int32_t>(id.AsInt()));
  offer.canReroll = row.Int(1) != 0;
  return offer;
}

// Each account has one row, and the whole list is replaced at once; ids are kept as a JSON array,
// so their order survives the round trip through LoadOffer.
void StoreOffer(RouteContext& context, const std::string& account, const Offer& offer) {
  Json ids = Json::MakeArray();
  for (std::int32_t id : offer.ids) ids.Push(id);
  context.db
      .Prepare(
          "INSERT INTO game_artifact_offers (account_uid, ids, can_reroll) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET ids = excluded.ids, can_reroll = excluded.can_reroll")
      .Bind(1, account)
      .Bind(2, generic::WriteJson(ids))
      .Bind(3, static_cast<std::int64_t>(offer.canReroll ? 1 : 0))
      .Run();
}

// Drawing, buying and upgrading share this test, so an artifact that is later disabled or hidden
// stays in its owner's rows but can no longer be upgraded.
bool Buyable(const config::ArtifactEntry& entry) { return entry.IsEnabled && !entry.IsHidden; }

// A new offered list: artifacts the player does not own, drawn at random.
std::vector<std::int32_t> Draw(RouteContext& context, const std::vector<ArtifactData>& owned) {
  std::vector<std::int32_t> candidates;
  for (const auto& entry : Artifacts(context).GetAllArtifacts()) {
    bool have =
        std::any_of(owned.begin(), owned.end(), [&](const ArtifactData& a) { return a.ID == entry->ID; });
    if (Buyable(*entry) && !have) candidates.push_back(entry->ID);
  }
  // Shuffling before the cut lets any candidate make the list and not just the first in the
  // config. Five candidates leave three, two leave both, and none gives an empty list.
  context.Draws().Shuffle(candidates);
  if (candidates.size() > kOfferSize) candidates.resize(kOfferSize);
  return candidates;
}

void SetSequence(Json& reply, const Offer& offer) {
  Json ids = Json::MakeArray();
  for (std::int32_t id : offer.ids) ids.Push(id);
  reply.Set("artifacts", std::move(ids));
  reply.Set("can_reroll", offer.canReroll);
}

// All refusals come before SpendItem, so a refused purchase costs nothing and leaves the offer as
// it was. The code counts on Refuse not returning: entry is dereferenced right after its null
// check.
Json Buy(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, 1'000'000'000);
  ObjectBody(request);
  auto entry = Artifacts(context).GetArtifactEntry(id);
  if (!entry || !Buyable(*entry)) Refuse(400, "Unknown artifact");
  std::vector<ArtifactData> owned = Owned(context, call.accountUid);
  // The offer alone doesn't rule this out: GrantArtifact leaves the stored list untouched, so an
  // id still on offer may already be owned.
  if (std::any_of(owned.begin(), owned.end(), [&](const ArtifactData& a) { return a.ID == id; }))
    Refuse(409, "The artifact is yours already");
  // Only one of the list the server drew and sent is bought.
  const Offer offered = LoadOffer(context, call.accountUid);
  if (std::find(offered.ids.begin(), offered.ids.end(), id) == offered.ids.end())
    Refuse(409, "The artifact is not on offer");
  // The price depends on what the player owns now, so it is taken before the new artifact joins
  // the list.
  std::int64_t cost =
      model::artifact_price::GetCostForNextArtifact(Artifacts(context), owned, entry->Currency);
  // A negative result means no price could be worked out; zero passes.
  if (cost < 0) Refuse(400, "The artifact has no price");
  SpendItem(context, call.accountUid, entry->Currency, cost);
  ArtifactData bought{id, 1, cost};
  Store(context, call.accountUid, bought);
  // Must come before Draw, which leaves out only what this list holds; otherwise the artifact just
  // bought could be offered again.
  owned.push_back(bought);
  // The whole list is drawn anew. After buying 7 out of 4, 7 and 9, the next list may hold 4 or 9
  // again, but not 7.
  Offer offer{Draw(context, owned), true, true};
  StoreOffer(context, call.accountUid, offer);
  Json reply = Json::MakeObject();
  reply.Set("artifact", ArtifactJson(bought));
  SetSequence(reply, offer);
  return reply;
}

// Upgrades by one step travel merged: "times" of them, to "level", costing "cost" together. The
// server charges its own price for the whole run of levels.
Json Upgrade(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, 1'000'000'000);
  Json body = ObjectBody(request);
  // The lowest target is 2 because Buy and GrantArtifact both store a new artifact at level 1.
  auto level = static_cast<std::int32_t>(ReadCount(body, "level", 2, config::ArtifactEntry::UnlimitedLevel));
  // Neither this count nor the client's cost is kept; the charge below rests on the stored level
  // and the target level alone.
  ReadCount(body, "times", 1, 1'000'000, 1);
  ReadCount(body, "cost", 0, INT64_MAX, 0);
  auto entry = Artifacts(context).GetArtifactEntry(id);
  if (!entry || !Buyable(*entry)) Refuse(400, "Unknown artifact");
  std::vector<ArtifactData> owned = Owned(context, call.accountUid);
  auto found = std::find_if(owned.begin(), owned.end(), [&](const ArtifactData& a) { return a.ID == id; });
  if (found == owned.end()) Refuse(409, "The artifact is not yours");
  // The target is absolute, so a request sent twice is charged once. At level 4 with a maximum of
  // 10, targets 5 to 10 pass; repeating 5 after it succeeded is refused here.
  if (level <= found->Level || level > entry->MaxLevel) Refuse(409, "The artifact can't reach that level");
  std::int64_t cost = model::artifact_price::GetCostForUpgrade(Artifacts(context), id, found->Level, level);
  if (cost < 0) Refuse(400, "The artifact has no price");
  SpendItem(context, call.accountUid, entry->Currency, cost);
  found->Level = level;
  // Spending accumulates over the artifact's life: bought for 100 and upgraded for 250, it is
  // stored with 350. Store overwrites the column, so the sum has to be made here.
  found->CurrencySpent += cost;
  Store(context, call.accountUid, *found);
  Json reply = Json::MakeObject();
  reply.Set("artifact", ArtifactJson(*found));
  return reply;
}

// The old list isn't read, so this also works before any offer was stored. Only owned artifacts
// are left out of the new draw, and ids from the previous list can come up again.
Json Reroll(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  ObjectBody(request);
  std::vector<ArtifactData> owned = Owned(context, call.accountUid);
  std::int32_t souls = UniqueLootId(context, config::LootType::Soul);
  std::int64_t cost = model::artifact_price::GetRerollCost(Artifacts(context), owned, souls);
  // A cost of zero or less takes no souls and the reroll still goes ahead.
  if (cost > 0) SpendItem(context, call.accountUid, souls, cost);
  Offer offer{Draw(context, owned), true, true};
  StoreOffer(context, call.accountUid, offer);
  Json reply = Json::MakeObject();
  SetSequence(reply, offer);
  return reply;
}

// Only the first call draws and writes. Later calls return the same stored list until Buy or
// Reroll replaces it, so fetching again is no free reroll.
Json Sequence(const ServerRequest&, RouteContext& context, const GameCall& call) {
  Offer offer = LoadOffer(context, call.accountUid);
  if (!offer.stored) {
    offer.ids = Draw(context, Owned(context, call.accountUid));
    StoreOffer(context, call.accountUid, offer);
  }
  Json reply = Json::MakeObject();
  SetSequence(reply, offer);
  return reply;
}

// Every visible artifact goes, and three quarters of what went into them comes back.
Json Reset(const ServerRequest&, RouteContext& context, const GameCall& call) {
  std::vector<ArtifactData> owned = Owned(context, call.accountUid);
  // Worked out from the list as read, before the rows that hold currency_spent are deleted.
  auto refund = model::artifact_price::CalculateRefund(Artifacts(context), owned);
  for (const ArtifactData& artifact : owned) {
    // Hidden artifacts keep their row, with level and spending unchanged.
    if (Artifacts(context).IsArtifactHidden(artifact.ID)) continue;
    context.db.Prepare("DELETE FROM game_artifacts WHERE account_uid = ? AND config_id = ?")
        .Bind(1, call.accountUid)
        .Bind(2, static_cast<std::int64_t>(artifact.ID))
        .Run();
  }
  Json loot = Json::MakeObject();
  for (const auto& [lootId, amount] : refund) {
    // Amounts of zero or less are neither granted nor reported, so the reply lists exactly what
    // was given. JSON keys are strings, so 75 of loot 12 reads "12": 75.
    if (amount <= 0) continue;
    GrantItem(context, call.accountUid, lootId, amount);
    loot.Set(std::to_string(lootId), amount);
  }
  Json reply = Json::MakeObject();
  reply.Set("loot", std::move(loot));
  return reply;
}

}  // namespace

generic::Json ArtifactsJson(RouteContext& context, const std::string& account) {
  Json list = Json::MakeArray();
  for (const ArtifactData& artifact : Owned(context, account)) list.Push(ArtifactJson(artifact));
  return list;
}

// The result is one plus the sum of the parts, so a player with no such artifact starts at level
// 1. A level 5 artifact with value 2.9 counts as 5 times 2, which gives 11.
std::int32_t ArtifactStartingLevel(RouteContext& context, const std::string& account) {
  // The game keeps each artifact's part as a float and adds them so; an artifact's part is its level
  // times the whole of its value in 32-bit arithmetic, which wraps.
  float sum = 0;
  // Float sums can depend on the order of adding; Owned's fixed order keeps the result the same
  // from call to call.
  for (const ArtifactData& artifact : Owned(context, account)) {
    const auto entry = Artifacts(context).GetArtifactEntry(artifact.ID);
    if (entry == nullptr || entry->EffectType != config::ArtifactEffectType::StartingLevelIncrease) continue;
    const double whole = std::isfinite(entry->EffectValue) ? std::trunc(entry->EffectValue) : 0;
    // Casting a double outside the 32-bit range is undefined behaviour, so the value is clamped
    // first; the line above has already turned infinities and NaN into 0.
    const auto value = static_cast<std::int32_t>(std::clamp(whole, -2147483648.0, 2147483647.0));
    // The product is taken unsigned because signed overflow is undefined. Level 3 times
    // 1,000,000,000 wraps to -1,294,967,296.
    sum += static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(artifact.Level) *
                                                        static_cast<std::uint32_t>(value)));
  }
  constexpr std::int32_t kMostStartingLevel = 100000;
  // The clamp keeps the sum well within the integer's range before the cast, and adding one in 64
  // bits can't overflow.
  const auto level = static_cast<std::int64_t>(std::clamp(sum, -2e9F, 2e9F)) + 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(level, kMostStartingLevel));
}

std::vector<ArtifactData> OwnedArtifacts(RouteContext& context, const std::string& account) {
  return Owned(context, account);
}

// An artifact already owned is left alone; without the early return, Store would put it back to
// level 1 and wipe its recorded spending. A granted one starts with nothing spent.
void GrantArtifact(RouteContext& context, const std::string& account, std::int32_t configId) {
  std::vector<ArtifactData> owned = Owned(context, account);
  if (std::any_of(owned.begin(), owned.end(), [&](const ArtifactData& a) { return a.ID == configId; }))
    return;
  Store(context, account, ArtifactData{configId, 1, 0});
}

// The primary keys are what the ON CONFLICT clauses in Store and StoreOffer match on, so the two
// must change together. The captured digits in the paths are the id that Buy and Upgrade read
// through PathId.
void InstallArtifactRoutes(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_artifacts (account_uid TEXT NOT NULL, config_id INTEGER NOT NULL,"
          " level INTEGER NOT NULL, currency_spent INTEGER NOT NULL, PRIMARY KEY (account_uid, config_id))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_artifact_offers (account_uid TEXT PRIMARY KEY, ids TEXT NOT NULL,"
          " can_reroll INTEGER NOT NULL)")
      .Add("POST", "/api/profile/artifacts/(\\d+)", Access::Session, Buy)
      .Add("POST", "/api/profile/artifacts/(\\d+)/upgrade", Access::Session, Upgrade)
      .Add("PUT", "/api/profile/artifacts/reroll", Access::Session, Reroll)
      .Add("GET", "/api/profile/artifacts/reroll", Access::Session, Sequence)
      .Add("DELETE", "/api/profile/artifacts", Access::Session, Reset);
}

}  // namespace orvik::local_server::game
