#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "generic/json/json.h"
#include "model/abilities/abilities.h"
#include "model/artifacts/artifact_data.h"
#include "model/battler/decks_profile.h"
#include "model/clans/science_modifiers.h"
#include "model/clans/user_science.h"
#include "model/offers/server_offers.h"
#include "model/players/player_records.h"
#include "model/quests/day_rewards.h"
#include "model/quests/quest_data.h"
#include "model/records/server_records.h"
#include "model/save/game_save.h"
#include "model/save/player_profile_snapshot.h"
#include "model/session/session_enums.h"
#include "model/session/session_records.h"

namespace orvik::model {

// A session reply that lacks what the session cannot start without, or holds a malformed entry.
class SessionReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The typed form of the session start reply: the player's whole server-side state.
class ClickerSessionData {
 public:
  // None for a reply that is not an object. Throws SessionReplyError when "state", "pvp_abilities"
  // or "offers" is missing or malformed; nothing is half-built then.
  static std::unique_ptr<ClickerSessionData> Parse(const generic::Json& reply);
  // The online counters of a reply, never none.
  static std::map<ChatType, std::int32_t> ParseOnline(const generic::Json& dict);
  // Empties the collections handed out with the session events.
  void Clear(bool clearSave);

  PaymentType Payment = PaymentType::Default;
  std::optional<GameSave> Save;
  std::optional<Player> PlayerRecord;
  ProfileData Profile;
  std::optional<RealmInfo> CurrentRealm;
  // The decks of the reply's profile; none without a profile.
  std::shared_ptr<DecksProfile> Decks;
  DailyBossData DailyBoss;
  model::RatingBossData RatingBossData;
  std::optional<ServerOfferList> ServerOffers;
  std::optional<std::map<ChatType, std::int32_t>> Online;
  std::optional<std::map<std::string, std::shared_ptr<const QuestData>>> Quests;
  std::optional<std::map<std::int32_t, std::int32_t>> PvpAbilities;
  std::vector<ArtifactData> Artifacts;
  std::optional<std::vector<PendingChest>> Chests;
  std::map<std::int32_t, generic::DateTime> ClickerBonuses;
  std::optional<std::string> ChessTokenId;
  std::int32_t UnreadMailCount = 0;
  bool CanSeeLabyrinth = false;
  std::optional<AbilitiesSnapshot> ClickerAbilities;
  std::optional<Modifiers> ServerModifiers;
  GoldData Gold;
  std::optional<std::map<std::int32_t, std::int32_t>> CavesRewarded;
  std::optional<std::map<std::int32_t, WorldMapEventState>> EventStates;
  std::optional<PlayerServerStatistics> PlayerStats;
  std::optional<PlayerPrivateData> PlayerData;
  std::optional<model::UserScience> UserScience;
  std::optional<model::UserInfluence> UserInfluence;
  std::shared_ptr<const model::ScienceModifiers> ScienceModifiers;
  DayRewardServerData DayRewards;
};

}  // namespace orvik::model
