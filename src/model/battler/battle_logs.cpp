/*
 * Turns the server's JSON for fought battles into typed records and keeps a player's matches in
 * time order. Fill does the reading that both entry types share, and their Parse functions return
 * null when it refuses. A match with battles then reads them through BattleResult::FromDict, which
 * throws when a required part is absent. The history holds ids in a set to turn duplicates away
 * and entries in a map keyed by time. The single-entry Merge leaves the unrevenged marks alone, so
 * whoever calls it must run UpdateUnrevenged after the last entry.
 */
#include "model/battler/battle_logs.h"

#include "config/battler/battler_config.h"
#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

namespace {

// A missing list throws, but each element of a present list takes one slot, so positions in the
// deck match the server's list.
std::vector<std::shared_ptr<const ICardData>> ReadDeck(const Json& decks, std::string_view key) {
  const Json* list = dict::GetList(decks, key);
  if (!list) throw generic::JsonError("BattleResult: no \"" + std::string(key) + "\" list");
  std::vector<std::shared_ptr<const ICardData>> deck;
  deck.reserve(list->Size());
  for (const Json& card : list->AsArray()) deck.push_back(CardData::FromMaybeDict(card));
  return deck;
}

}  // namespace

// Spaces and tabs are dropped wherever they stand and only ASCII letters are lowered, so " Atta
// Cker" reads as Attacker.
BattlerBattleWinner ParseBattleWinner(std::string_view text) {
  std::string lower;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (lower == "attacker") return BattlerBattleWinner::Attacker;
  if (lower == "defender") return BattlerBattleWinner::Defender;
  return BattlerBattleWinner::Draw;
}

std::optional<BattleResult> BattleResult::FromDict(const Json& dict) {
  if (!dict.IsObject()) return std::nullopt;
  BattleResult result;
  result.Winner = dict::GetEnum(dict, "winner", battle_engine::ArenaWinner::None);
  const Json* rounds = dict::GetList(dict, "rounds");
  if (!rounds) throw generic::JsonError("BattleResult: no \"rounds\" list");
  result.Rounds.reserve(rounds->Size());
  for (const Json& round : rounds->AsArray()) {
    if (!round.IsObject()) throw generic::JsonError("BattleResult: a round is not an object");
    result.Rounds.push_back(battle_engine::RoundResult::FromDict(round));
  }
  const Json* decks = dict::GetObject(dict, "decks");
  if (!decks) throw generic::JsonError("BattleResult: no \"decks\"");
  result.FirstDeckConfig = ReadDeck(*decks, "first_deck");
  result.SecondDeckConfig = ReadDeck(*decks, "second_deck");
  result.BattleConfigId = dict::GetInt(dict, "battle_config_id");
  return result;
}

// An index of 0 or less picks the first deck and 1 or more the second. Unlike FromDict, a missing
// deck gives an empty list here and does not throw.
std::vector<CardSnapshot> BattleResult::ParseDeck(const Json& decks, std::int32_t index) {
  if (!decks.IsObject()) return {};
  const Json* list = dict::GetList(decks, index < 1 ? "first_deck" : "second_deck");
  if (!list || list->Size() == 0) return {};
  return CardSnapshot::ParseList(*list);
}

// Without an object the change stays 0 to 0 and not hidden, which reads the same as a real change
// of nothing.
ScoreChange ScoreChange::Parse(const Json* dict) {
  if (!dict || !dict->IsObject()) return {};
  return {.Old = dict::GetInt(*dict, "old"), .New = dict::GetInt(*dict, "new"), .Hidden = false};
}

bool BattlerLogData::Fill(const Json& dict, const config::IBattlerConfig* config, const std::string& userId,
                          bool withWins) {
  const Json* attacker = dict::GetObject(dict, "attacker");
  const Json* defender = dict::GetObject(dict, "defender");
  if (!attacker || !defender) return false;
  std::optional<PlayerBattleData> attackerData = PlayerBattleData::Parse(*attacker);
  std::optional<PlayerBattleData> defenderData = PlayerBattleData::Parse(*defender);
  if (!attackerData || !defenderData) return false;
  // Both players are parsed before either is stored, so a refused entry has had none of its fields
  // touched.
  Attacker = std::move(*attackerData);
  Defender = std::move(*defenderData);
  Id = dict::GetText(dict, "id").value_or(std::string());
  UserId = userId;
  CreatedDate = dict::GetUniversalTime(dict, "created_at");
  Winner = ParseBattleWinner(dict::GetText(dict, "winner").value_or(std::string()));
  // Attacker and UserId must be set by now, because PlayerIsAttacker compares them. With winner
  // "defender" and a user who is not the attacker, the result is Win; a user who is neither player
  // is thus treated as the defender.
  switch (Winner) {
    case BattlerBattleWinner::Attacker:
      Result = PlayerIsAttacker() ? BattlerBattleResult::Win : BattlerBattleResult::Defeat;
      break;
    case BattlerBattleWinner::Defender:
      Result = PlayerIsAttacker() ? BattlerBattleResult::Defeat : BattlerBattleResult::Win;
      break;
    default:
      Result = BattlerBattleResult::Draw;
      break;
  }
  // Training depends on the key being absent, not on its content: "scores" holding something other
  // than an object leaves Training false and both changes at zero.
  const Json* scores = dict.Find("scores");
  Training = scores == nullptr;
  if (scores && scores->IsObject()) {
    AttackerScoreChange = ScoreChange::Parse(dict::GetObject(*scores, "attacker"));
    DefenderScoreChange = ScoreChange::Parse(dict::GetObject(*scores, "defender"));
  }
  const std::int32_t chest = dict::GetInt(dict, "chest_id");
  if (chest > 0 && config) RewardChest = config->GetChest(chest);
  if (withWins) {
    AtkWins = dict::GetInt(dict, "attacker_wins");
    DefWins = dict::GetInt(dict, "defender_wins");
  }
  return true;
}

std::shared_ptr<BattlerLogData> BattlerLogData::Parse(const Json& dict, const config::IBattlerConfig* config,
                                                      const std::string& userId, bool withWins) {
  if (!dict.IsObject()) return nullptr;
  auto entry = std::make_shared<BattlerLogData>();
  if (!entry->Fill(dict, config, userId, withWins)) return nullptr;
  return entry;
}

std::shared_ptr<BattlerBattleData> BattlerBattleData::Parse(const Json& dict,
                                                            const config::IBattlerConfig* config,
                                                            const std::string& userId) {
  if (!dict.IsObject()) return nullptr;
  auto entry = std::make_shared<BattlerBattleData>();
  if (!entry->Fill(dict, config, userId, false)) return nullptr;
  const Json* battles = dict::GetList(dict, "battles");
  if (!battles) return nullptr;
  // A battle that is no object still takes a slot, so indexes match the server's list. An object
  // without its rounds or decks makes FromDict throw, and that exception leaves this function too.
  for (const Json& battle : battles->AsArray()) entry->Battles.push_back(BattleResult::FromDict(battle));
  return entry;
}

std::shared_ptr<BattlerLogHistory> BattlerLogHistory::Parse(const std::string& userId, const Json& list,
                                                            const config::IBattlerConfig* config) {
  // A value that is not an array gives an empty history, never null. Entries go in through the
  // single-entry Merge, so the timestamp keeps its initial value until a later batch merge adds
  // something.
  auto history = std::make_shared<BattlerLogHistory>(userId);
  if (const Json::Array* entries = list.IfArray()) {
    for (const Json& element : *entries)
      if (BattlerLogPtr entry = BattlerLogData::Parse(element, config, userId, false))
        history->Merge(std::move(entry));
  }
  history->UpdateUnrevenged();
  return history;
}

bool BattlerLogHistory::Merge(BattlerLogPtr entry) {
  if (!entry || !_ids.insert(entry->Id).second) return false;
  // Only the map key is shifted; the entry's own CreatedDate keeps the server's time. With ticks
  // 100 and 99 taken, a third entry dated 100 is filed under 98.
  generic::DateTime key = entry->CreatedDate;
  // Equal times never replace each other: a later arrival sorts one tick earlier. At the first
  // instant of the calendar there is no earlier tick, so the search turns to later ones there.
  while (_list.contains(key) && key > generic::DateTime::MinValue()) key -= generic::TimeSpan(1);
  while (_list.contains(key)) key += generic::TimeSpan(1);
  _list.emplace(key, std::move(entry));
  return true;
}

// The entries are shared with the other history, not copied, so the marks computed here show there
// as well.
void BattlerLogHistory::Merge(const IBattlerLogHistory& entries, const generic::DateTime& currentTime) {
  Merge(entries.Entries(), currentTime);
}

void BattlerLogHistory::Merge(const std::vector<BattlerLogPtr>& entries,
                              const generic::DateTime& currentTime) {
  // The timestamp moves only for an entry that was really added, and only forward: a batch of
  // known ids, or an older currentTime, leaves it as it was.
  for (const BattlerLogPtr& entry : entries)
    if (Merge(entry) && currentTime > _timestamp) _timestamp = currentTime;
  UpdateUnrevenged();
}

std::vector<BattlerLogPtr> BattlerLogHistory::Entries() const {
  std::vector<BattlerLogPtr> entries;
  entries.reserve(_list.size());
  for (const auto& [key, entry] : _list) entries.push_back(entry);
  return entries;
}

// Walks from newest to oldest, so the first decisive match met against a rival settles that rival.
// Oldest first, Defeat, Win, Defeat marks just the last one; Defeat, Win marks nothing. Draws
// settle nothing.
void BattlerLogHistory::UpdateUnrevenged() {
  std::set<std::string> wonAgainst;
  std::set<std::string> lostTo;
  for (auto it = _list.rbegin(); it != _list.rend(); ++it) {
    BattlerLogData& entry = *it->second;
    // The old mark is cleared first, since a match merged later may have avenged this defeat or
    // replaced it as the newest.
    entry.Unrevenged = false;
    const std::string& rival = entry.RivalUser().ID;
    if (entry.Result == BattlerBattleResult::Win && !lostTo.contains(rival)) {
      wonAgainst.insert(rival);
    } else if (entry.Result == BattlerBattleResult::Defeat && !wonAgainst.contains(rival) &&
               !lostTo.contains(rival)) {
      entry.Unrevenged = true;
      lostTo.insert(rival);
    }
  }
}

}  // namespace orvik::model
