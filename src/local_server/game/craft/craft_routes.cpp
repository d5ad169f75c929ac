// The craft pot: a pot that holds a recipe's ingredients in whole multiples crafts it that many times,
// each attempt succeeding by the recipe's chance and the catalyst's bonus; any other pot is spent for
// nothing. A recipe is known to the player once crafted, and may be marked as a favourite. A known
// recipe may be shared into the clan's channel, where any member of that clan learns it from the card
// until the share expires.
#include <algorithm>
#include <map>

#include "config/craft/craft_config.h"
#include "config/craft/craft_entries.h"
#include "config/enumerations/enumerations.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

// Counts the different kinds in the pot; the request's flat list may be twice as long, since each
// kind takes a loot id and a count.
constexpr std::size_t kPotSlots = 6;
constexpr std::int64_t kMaxAmount = 1'000'000'000;
// How long a shared recipe may be learnt from its card.
const generic::TimeSpan kShareLife = generic::TimeSpan::FromHours(24);
// The one group is the share's id, which LearnRecipe reads as the first match; it takes lower-case
// hex digits only.
constexpr const char* kShareIdPattern = "([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})";

Json RecipeJson(const RecipeRow& recipe, bool favorite) {
  Json items = Json::MakeArray();
  for (const RecipeItem& item : recipe.ingredients) {
    Json pair = Json::MakeArray();
    pair.Push(item.lootId);
    pair.Push(item.count);
    items.Push(std::move(pair));
  }
  Json json = Json::MakeObject();
  json.Set("config_id", recipe.id);
  json.Set("discovered_items_ex", std::move(items));
  // The result is packed into one text: 3 of loot 12 become "L:12:3". This is the yield of a
  // single success, not of a whole pot.
  json.Set("result", "L:" + std::to_string(recipe.result.lootId) + ":" + std::to_string(recipe.result.count));
  json.Set("favorite", favorite);
  return json;
}

// No value means that the recipe isn't known, false that it is known without a mark, so callers
// test for a value before they look at it.
std::optional<bool> Known(RouteContext& context, const std::string& account, std::int32_t recipe) {
  auto row = context.db.Prepare("SELECT favorite FROM game_recipes WHERE account_uid = ? AND recipe_id = ?");
  row.Bind(1, account).Bind(2, static_cast<std::int64_t>(recipe));
  if (!row.Step()) return std::nullopt;
  return row.Int(0) != 0;
}

// Both teaches a recipe and sets its mark. A row that exists has its mark overwritten, so a caller
// who wants to keep the mark must pass the old one.
void StoreRecipe(RouteContext& context, const std::string& account, std::int32_t recipe, bool favorite) {
  context.db
      .Prepare(
          "INSERT INTO game_recipes (account_uid, recipe_id, favorite) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid, recipe_id) DO UPDATE SET favorite = excluded.favorite")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(recipe))
      .Bind(3, static_cast<std::int64_t>(favorite ? 1 : 0))
      .Run();
}

Json Recipes(const ServerRequest&, RouteContext& context, const GameCall& call) {
  Json list = Json::MakeArray();
  for (const RecipeRow& recipe : GameData::Of(context).Recipes()) {
    // A row whose result is loot 0 is passed over here as in Craft and RecipeRowOf, so it is
    // neither listed, crafted nor shared.
    if (recipe.result.lootId == 0) continue;
    if (auto favorite = Known(context, call.accountUid, recipe.id)) list.Push(RecipeJson(recipe, *favorite));
  }
  Json reply = Json::MakeObject();
  reply.Set("recipes", std::move(list));
  return reply;
}

// How many times the pot holds the recipe, or 0 when it holds anything else.
std::int64_t Multiple(const RecipeRow& recipe, const std::map<std::int32_t, std::int64_t>& pot) {
  // Equal sizes, together with every ingredient found, leave no room for an extra kind, as long as
  // a recipe names each loot once.
  if (pot.size() != recipe.ingredients.size()) return 0;
  std::int64_t times = -1;
  for (const RecipeItem& item : recipe.ingredients) {
    auto found = pot.find(item.lootId);
    // For a recipe of 2 of one loot and 3 of another, a pot of 4 and 6 gives 2. A pot of 4 and 9
    // gives 2 and then 3, so 0, and one of 5 and 6 fails on the remainder.
    if (found == pot.end() || found->second % item.count != 0) return 0;
    std::int64_t n = found->second / item.count;
    if (times >= 0 && n != times) return 0;
    times = n;
  }
  return std::max<std::int64_t>(times, 0);
}

Json Craft(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  auto flat = ReadCounts(body, "items", 0, INT64_MAX, kPotSlots * 2);
  if (flat.empty() || flat.size() % 2 != 0) Refuse(400, "The pot is not pairs of loot and counts");
  std::map<std::int32_t, std::int64_t> pot;
  for (std::size_t i = 0; i < flat.size(); i += 2) {
    // Checked before the id is narrowed to 32 bits, where a larger one could turn into another
    // loot's id.
    if (flat[i] <= 0 || flat[i] > INT32_MAX || flat[i + 1] <= 0 || flat[i + 1] > kMaxAmount)
      Refuse(400, "The pot holds an item out of range");
    // A loot named twice has its counts added: [12, 2, 12, 2] is the same pot as [12, 4].
    pot[static_cast<std::int32_t>(flat[i])] += flat[i + 1];
  }
  if (pot.size() > kPotSlots) Refuse(400, "The pot holds too many kinds");
  auto catalyst = ReadCounts(body, "catalyst", 0, kMaxAmount, 2);
  if (!catalyst.empty() && catalyst.size() != 2) Refuse(400, "The catalyst is not a loot and a count");
  const auto& data = GameData::Of(context);
  float bonus = 0;
  // An empty catalyst, loot 0 and a count of 0 all mean crafting without one.
  if (!catalyst.empty() && catalyst[0] != 0 && catalyst[1] > 0) {
    auto entry = data.Craft().GetCatalystEntry(static_cast<std::int32_t>(catalyst[0]));
    if (!entry) Refuse(400, "Unknown catalyst");
    SpendItem(context, call.accountUid, static_cast<std::int32_t>(catalyst[0]), catalyst[1]);
    // The bonus grows with the count: a BonusValue of 0.05 with 3 pieces adds 0.15 to the chance.
    bonus = entry->BonusValue * static_cast<float>(catalyst[1]);
  }
  // The pot is spent before a recipe is looked for, so a pot that matches none costs all it held,
  // as failed attempts do.
  for (const auto& [lootId, amount] : pot) SpendItem(context, call.accountUid, lootId, amount);

  const RecipeRow* match = nullptr;
  std::int64_t times = 0;
  // The first match in the list's order wins.
  for (const RecipeRow& recipe : data.Recipes()) {
    if (recipe.result.lootId == 0 || !data.Craft().HasRecipeEntry(recipe.id)) continue;
    if (std::int64_t n = Multiple(recipe, pot); n > 0) {
      match = &recipe;
      times = n;
      break;
    }
  }
  Json items = Json::MakeObject();
  Json discovered = Json::MakeArray();
  std::int64_t successes = 0;
  if (match != nullptr) {
    // The bonus lifts the chance to maxChance at most, but a maxChance below baseChance doesn't
    // lower it. Base 0.5, bonus 0.4 and maximum 0.8 give 0.8; with a maximum of 0.3 the cap is
    // 0.5, and so is the chance.
    float chance = std::min(match->baseChance + bonus, std::max(match->maxChance, match->baseChance));
    const double odds = std::clamp(static_cast<double>(chance), 0.0, 1.0);
    world::WorldRandom draws = context.Draws();
    // Each multiple is drawn on its own: a pot that holds the recipe 5 times may succeed 3 times,
    // which with a result count of 2 grants 6.
    for (std::int64_t i = 0; i < times; ++i) successes += draws.Unit() < odds ? 1 : 0;
    if (successes > 0) {
      std::int64_t amount = successes * match->result.count;
      GrantItem(context, call.accountUid, match->result.lootId, amount);
      items.Set(std::to_string(match->result.lootId), amount);
    }
    // A matching pot makes the recipe known even if every attempt failed. The check keeps a
    // favourite mark from being reset and a known recipe from being reported as a discovery again.
    if (!Known(context, call.accountUid, match->id)) {
      StoreRecipe(context, call.accountUid, match->id, false);
      discovered.Push(RecipeJson(*match, false));
    }
  }
  achievements::AddToStat(context, call.accountUid, config::AchievementType::CraftItems,
                          generic::Quad(successes));
  // The list holds one recipe or none, so its size is the number to add.
  achievements::AddToStat(context, call.accountUid, config::AchievementType::CraftRecipes,
                          generic::Quad(static_cast<std::int64_t>(discovered.AsArray().size())));
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::CraftItems, successes, 0);
  Json result = Json::MakeObject();
  result.Set("items", std::move(items));
  result.Set("recipe_discovery", std::move(discovered));
  result.Set("successful_attempts", successes);
  // A pot that matches nothing is reported as one attempt without success.
  result.Set("total_attempts", std::max<std::int64_t>(times, 1));
  Json reply = Json::MakeObject();
  reply.Set("crafting_result", std::move(result));
  return reply;
}

Json Mark(const ServerRequest& request, RouteContext& context, const GameCall& call, bool favorite) {
  std::int32_t id = PathId(request, 0, 1, 1'000'000'000);
  // StoreRecipe inserts a missing row, so without this check marking a recipe would teach it.
  if (!Known(context, call.accountUid, id)) Refuse(409, "The recipe is not known");
  StoreRecipe(context, call.accountUid, id, favorite);
  return Json::MakeObject();
}

const RecipeRow* RecipeRowOf(RouteContext& context, std::int32_t id) {
  for (const RecipeRow& recipe : GameData::Of(context).Recipes())
    if (recipe.id == id && recipe.result.lootId != 0) return &recipe;
  return nullptr;
}

// The sharer's known recipe goes into his clan's channel as a card that names the share.
Json ShareRecipe(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const auto id = static_cast<std::int32_t>(ReadCount(body, "config_id", 1, INT32_MAX));
  const RecipeRow* recipe = RecipeRowOf(context, id);
  if (recipe == nullptr) NotFound("No such recipe");
  const std::optional<bool> favorite = Known(context, call.accountUid, id);
  if (!favorite) Conflict("The recipe is not known");
  // The channel is stored with the share, so who may learn depends on the learner's channel, not
  // on where the sharer is by then.
  const std::optional<std::string> clanChat = chat::ClanChannelOf(context, call.accountUid);
  if (!clanChat) Forbidden("The player is in no clan");
  const std::string shareId = backend::NewGuid();
  const generic::DateTime expires = context.clock.UtcNow() + kShareLife;
  // Stored before the card is posted, so that the card names a share LearnRecipe can find.
  context.db
      .Prepare(
          "INSERT INTO recipe_shares (id, account_uid, recipe_id, chat_id, expires_at) VALUES (?, ?, ?, ?, "
          "?)")
      .Bind(1, shareId)
      .Bind(2, call.accountUid)
      .Bind(3, static_cast<std::int64_t>(id))
      .Bind(4, *clanChat)
      .Bind(5, expires.Ticks())
      .Run();
  Json share = Json::MakeObject();
  share.Set("id", shareId);
  // The favourite mark is the sharer's own and isn't shown to the clan.
  share.Set("recipe", RecipeJson(*recipe, false));
  Json card = Json::MakeObject();
  card.Set("recipe_share", std::move(share));
  card.Set("expires_at", expires.ToString());
  chat::PostPlayerCard(context, call.accountUid, *clanChat, "recipe_shared", std::move(card));
  Json reply = Json::MakeObject();
  reply.Set("id", shareId);
  return reply;
}

// A member of the clan the recipe was shared to learns it while the share lives; one he knows already
// keeps his favourite mark.
Json LearnRecipe(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  auto share = context.db.Prepare("SELECT recipe_id, chat_id, expires_at FROM recipe_shares WHERE id = ?");
  share.Bind(1, request.matches.at(0));
  if (!share.Step()) NotFound("No such shared recipe");
  const auto id = static_cast<std::int32_t>(share.Int(0));
  const std::string chatId = share.Text(1);
  const generic::DateTime expires = generic::DateTime(share.Int(2));
  // A player in no clan has no value here, which equals no channel id, so he is refused as well.
  if (chat::ClanChannelOf(context, call.accountUid) != chatId)
    Forbidden("The recipe was shared to another clan");
  // The share ends at the very moment of expires_at. Learning doesn't use it up: the row stays for
  // the other members.
  if (expires <= context.clock.UtcNow()) Gone("The share has expired");
  const RecipeRow* recipe = RecipeRowOf(context, id);
  if (recipe == nullptr) NotFound("No such recipe");
  const std::optional<bool> known = Known(context, call.accountUid, id);
  const bool favorite = known.value_or(false);
  StoreRecipe(context, call.accountUid, id, favorite);
  // Only a recipe new to the player is learned.
  if (!known) {
    // Learning counts towards the same CraftRecipes stat as a discovery in the pot, while the
    // LearnRecipe quest isn't advanced by Craft.
    achievements::AddToStat(context, call.accountUid, config::AchievementType::CraftRecipes,
                            generic::Quad(1));
    quests::AdvanceQuests(context, call.accountUid, config::QuestType::LearnRecipe, 1, 0);
  }
  Json reply = Json::MakeObject();
  reply.Set("recipe", RecipeJson(*recipe, favorite));
  return reply;
}

}  // namespace

void InstallCraftRoutes(GameRoutes& routes) {
  // The digits in the mark and unmark paths are the group that PathId reads; both routes run Mark
  // and differ only in the flag.
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_recipes (account_uid TEXT NOT NULL, recipe_id INTEGER NOT NULL,"
          " favorite INTEGER NOT NULL, PRIMARY KEY (account_uid, recipe_id))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS recipe_shares (id TEXT PRIMARY KEY, account_uid TEXT NOT NULL,"
          " recipe_id INTEGER NOT NULL, chat_id TEXT NOT NULL, expires_at INTEGER NOT NULL)")
      .Add("GET", "/api/profile/recipes", Access::Session, Recipes)
      .Add("POST", "/api/recipe_shares/?", Access::Session, ShareRecipe)
      .Add("POST", std::string("/api/recipe_shares/") + kShareIdPattern + "/learn", Access::Session,
           LearnRecipe)
      .Add("POST", "/api/profile/recipes/craft", Access::Session, Craft)
      .Add("POST", "/api/profile/recipes/(\\d+)/mark", Access::Session,
           [](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return Mark(request, context, call, true);
           })
      .Add("POST", "/api/profile/recipes/(\\d+)/unmark", Access::Session,
           [](const ServerRequest& request, RouteContext& context, const GameCall& call) {
             return Mark(request, context, call, false);
           });
}

}  // namespace orvik::local_server::game
