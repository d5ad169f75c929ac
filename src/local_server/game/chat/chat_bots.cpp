// Draws, in this order, from the key of (seed, the channel's id, the slot): whether a bot speaks in
// the slot (a chance in a hundred), the second of the slot it speaks at, the clan, the bot, the line,
// and the two halves of the line's uid. A slot is kept as done once its line's time has come, so a
// line is written once and the same world says the same things after a restart.
#include "local_server/game/chat/chat_bots.h"

#include <fmt/format.h>
#include <array>

#include "local_server/backend/backend_auth.h"
#include "local_server/backend/chat_rules.h"
#include "local_server/game/chat/chat_phrases.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/world_random.h"

namespace orvik::local_server::game::chat {

using generic::Json;

namespace {

constexpr std::int64_t kSlotSeconds = 75;
constexpr int kSpeakChance = 45;
// A channel read for the first time already holds its last hour or so.
constexpr std::int64_t kFirstSlots = 48;

std::uint64_t HashOf(std::string_view text) {
  // FNV-1a: the channel's part of the key.
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string UidOf(world::WorldRandom& random) {
  const std::uint64_t high = (random.Next() & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000008000ULL;
  const std::uint64_t low = (random.Next() & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFFFFFFFFFFULL);
}

// Who may speak in a channel: the NPC clans' bots in the open channels, a clan's own bots in its
// channel, and nobody in the leaders' channel or a players' clan.
std::vector<world::NpcClan> SpeakingClans(const world::BotPopulation& population, const ChannelOf& channel) {
  if (channel.kind == Channel::Common || channel.kind == Channel::Local) return population.Clans();
  if (channel.kind == Channel::Clan) {
    if (auto clan = population.Clan(channel.clanId)) return {*clan};
  }
  return {};
}

}  // namespace

void AddChatBotSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS chat_bot_slots (chat_id TEXT PRIMARY KEY, slot INTEGER NOT NULL)");
}

Json TextRecord(const std::string& text, const std::string& userId, const std::string& nickname,
                const std::string& clanName, const std::string& clanPrefix, std::int64_t level) {
  Json card = Json::MakeObject();
  card.Set("userid", userId);
  card.Set("nickname", nickname);
  if (!clanName.empty()) card.Set("clanname", clanName);
  card.Set("prefix", clanPrefix);
  card.Set("reachedlevel", level);
  card.Set("arenarank", -1);
  card.Set("realm_title", -1);
  card.Set("role", 0);
  Json record = Json::MakeObject();
  record.Set("type", "text");
  record.Set("nickname", nickname);
  record.Set("text", text);
  record.Set("playerinfo", std::move(card));
  return record;
}

void CatchUpBots(RouteContext& context, const std::string& chatId, const ChannelOf& channel) {
  auto population = world::BotPopulation::Of(context);
  std::vector<world::NpcClan> clans = SpeakingClans(population, channel);
  if (clans.empty()) return;
  const std::int64_t now = backend::NowTicks(context) / generic::TimeSpan::TicksPerSecond;
  const std::int64_t current = now / kSlotSeconds;
  auto stored = context.db.Prepare("SELECT slot FROM chat_bot_slots WHERE chat_id = ?");
  stored.Bind(1, chatId);
  std::int64_t done = stored.Step() ? stored.Int(0) : current - kFirstSlots - 1;
  // Weeks asleep bring back only the last hour, as a first read does.
  done = std::max(done, current - kFirstSlots - 1);
  const std::uint64_t channelKey = HashOf(chatId);
  std::int64_t last = done;
  for (std::int64_t slot = done + 1; slot <= current; ++slot) {
    world::WorldRandom random(
        world::KeyOf(context.settings.worldSeed, {channelKey, static_cast<std::uint64_t>(slot)}));
    const bool speaks = random.Chance(kSpeakChance);
    const std::int64_t second = slot * kSlotSeconds + random.Range(0, kSlotSeconds - 1);
    if (second > now) break;
    last = slot;
    if (!speaks) continue;
    const world::NpcClan& clan =
        clans[static_cast<std::size_t>(random.Range(0, static_cast<std::int64_t>(clans.size()) - 1))];
    std::vector<world::Bot> bots = population.ClanBots(clan.id);
    if (bots.empty()) continue;
    const world::Bot& bot =
        bots[static_cast<std::size_t>(random.Range(0, static_cast<std::int64_t>(bots.size()) - 1))];
    const auto lines = BotPhrases();
    const std::string_view line =
        lines[static_cast<std::size_t>(random.Range(0, static_cast<std::int64_t>(lines.size()) - 1))].en;
    const std::string uid = UidOf(random);
    Json record = TextRecord(std::string(line), bot.id, bot.name, clan.name, clan.prefix, bot.level);
    backend::StoreChatLine(context, chatId, uid, bot.id, generic::WriteJson(record),
                           generic::DateTime(second * generic::TimeSpan::TicksPerSecond));
  }
  if (last == done) return;
  context.db
      .Prepare(
          "INSERT INTO chat_bot_slots (chat_id, slot) VALUES (?, ?) ON CONFLICT (chat_id) DO UPDATE SET slot "
          "= excluded.slot")
      .Bind(1, chatId)
      .Bind(2, last)
      .Run();
}

}  // namespace orvik::local_server::game::chat
