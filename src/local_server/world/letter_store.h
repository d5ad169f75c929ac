// The letter store: the one place where any route leaves a letter for a player (rewards, proceeds,
// clan messages, system notices), kept in the form that the mail reads until the mail serves it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::world {

// Who a letter is from or to, as letters name players.
struct LetterParty {
  std::string id;
  std::string name;
  std::string avatar;
  std::int32_t role = 0;  // the player's flag: 0 a player, 1 an NPC
};

// A letter to post. `type` is a mail type name ("battler_ratings", "weekly_ratings", "auction",
// "clan_mail", "system", ...); `body` holds "subtype" and the keys that type's letters carry.
struct Letter {
  std::string type;
  generic::Json body = generic::Json::MakeObject();
  std::vector<std::pair<std::int32_t, std::int64_t>> items;  // attached loot: loot id and amount
  std::optional<LetterParty> sender;                         // none: from the game itself
  std::string threadId;
  std::optional<generic::DateTime> expiresAt;
};

enum class LetterState : std::uint8_t { Unread = 1, Read = 2, Favorite = 3, Deleted = 4 };
// A letter has expired once its expiry has passed and its reader does not keep it as a favourite: a
// favourite outlives its expiry, on the server as in the game.

void AddLetterSchemas(RouteTable& routes);

// What leaves a player letters as time passes, unseen by any request of the event's own (a siege that
// ran out): each feature adds its bring-up, and the mail runs them all before it reads or counts a
// player's letters. One per route table (`RouteTable::Shared`).
struct LetterSources {
  std::vector<std::function<void(RouteContext&, const std::string& player)>> bringUps;

  void BringUp(RouteContext& context, const std::string& player) const {
    for (const auto& bringUp : bringUps) bringUp(context, player);
  }
};

// Whether the server writes letters of that type name (`kNewsKinds`).
bool IsLetterType(std::string_view type);
// Leaves the letter, unread, for a player, making room for it (`kMaxStoredLetters`), and gives its
// id. A letter to a bot is not kept (bots read no mail) and gives an empty id. Throws
// std::invalid_argument for a type the server does not write, a body that is not an object, or an
// attachment of no positive amount: those are faults of the caller, not of the player.
std::string PostLetter(RouteContext& context, const std::string& recipient, const Letter& letter);
// The most letters the store keeps of one recipient besides his favourites (whose count the mail
// bounds): past it a post makes room by dropping the oldest letter that may go, those deleted or
// expired first, then those read, then for a player's letter his own unread ones, and for the game's
// the unread ones of whoever holds the most of the box, the game counted as one holding its own, then
// any; a letter that still carries its attachments (they are taken as it is deleted) never goes while
// it lasts. A player's letter never makes another's unread letter go, so that however many accounts
// flood a box, nothing a friend sent is pushed out of it; nor does the game's news while the box holds
// more of it than of the friend's letters.
inline constexpr std::size_t kMaxStoredLetters = 500;
// The most a box grows to past `kMaxStoredLetters` for the letters of senders who hold less of it
// than another: each is kept, his own and every other's letters as well, and the box stays bounded
// however many accounts write to it.
inline constexpr std::size_t kMostStoredLetters = 2 * kMaxStoredLetters;
// Whether a letter from the player `sender` may reach the recipient: his box has room; or another
// sender, or the game, holds more of its unread letters than he does and it is under `kMostStoredLetters`, so
// that it grows; or it holds a deleted, expired or read letter, or one of the sender's own unread letters
// that may go (his oldest makes way). The sender who holds the most of a full box with nothing of his
// own that may go is refused, and so is everyone at the hard bound with none. The game's own letters
// reach it always, each making what room it can.
bool HasRoomForLetter(RouteContext& context, const std::string& recipient, const std::string& sender);
// Posts many letters at once (a period's rewards), in order, as PostLetter would each; gives their ids.
std::vector<std::string> PostLetters(RouteContext& context,
                                     const std::vector<std::pair<std::string, Letter>>& letters);
// The most letters a mail list gives, of those received and again of those sent: however many letters
// reach a player, his list stays under the 32 MB of an answer that the game reads (a letter of the
// widest text is about 21 KB as the list gives it, a clan letter to a full clan about 28 KB).
inline constexpr std::size_t kMaxListedLetters = 500;
// The player's letters that are neither deleted nor expired, newest first, the newest
// `kMaxListedLetters` of them and every favourite, each as the mail reads a
// server letter: "id", "state", "type", "body" (the body as JSON text), "thread_id", "items" (loot id
// text to amount, or null), "created_at", "updated_at", "expires_at", "sender", "user". With
// `changedSince`, only those changed at or after that time.
generic::Json LettersOf(RouteContext& context, const std::string& recipient,
                        std::optional<generic::DateTime> changedSince = std::nullopt);

// A letter as its recipient holds it, for the routes that change it.
struct StoredLetter {
  std::string id;
  std::string type;
  LetterState state = LetterState::Unread;
  std::string threadId;
  std::vector<std::pair<std::int32_t, std::int64_t>> items;
  std::optional<generic::DateTime> expiresAt;
};
// The recipient's letter that is neither deleted nor expired; none for any other id, so that a
// player reaches only letters of its own.
std::optional<StoredLetter> FindLetter(RouteContext& context, const std::string& recipient,
                                       const std::string& letterId);
// The recipient's letters of a thread that are neither deleted nor expired, oldest first.
std::vector<StoredLetter> ThreadLetters(RouteContext& context, const std::string& recipient,
                                        const std::string& threadId);
// The id and sender of each of the recipient's letters of that type that has a sender and has not
// expired, oldest first; a letter its reader has deleted is among them, since what it offered (a
// challenge) is taken up as the letter is thrown away.
std::vector<std::pair<std::string, LetterParty>> LettersFromSenders(RouteContext& context,
                                                                    const std::string& recipient,
                                                                    std::string_view type);
// Any letter by its id in the server letter form, whatever its state: what its sender sees of it.
std::optional<generic::Json> LetterJson(RouteContext& context, const std::string& letterId);
// How many of the recipient's letters are in that state, expired ones left out.
std::int64_t CountLetters(RouteContext& context, const std::string& recipient, LetterState state);
// Changes a letter's state; false when the player has no such letter.
bool SetLetterState(RouteContext& context, const std::string& recipient, const std::string& letterId,
                    LetterState state);

}  // namespace orvik::local_server::world
