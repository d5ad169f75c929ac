// A letter of the mailbox: the server's letter record parsed into `LetterData`, the display record
// `LetterInfo` with its typed additions, the per-thread summary and the tables that turn the server's
// type and subtype names into numbers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/loot/loot_data.h"
#include "config/mail/mail_entry.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/heroes/hero_frame_data.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/player_records.h"
#include "model/players/profile_helper.h"
#include "model/records/server_records.h"

namespace orvik::config {
struct HeroConfigEntry;
}

namespace orvik::model {

using config::MailType;

ORVIK_ENUM(LetterState, std::uint8_t, none = 0, unread = 1, read = 2, favorite = 3, deleted = 4)

// One server letter as the mail reads it.
struct LetterData {
  static constexpr std::string_view IDKey = "id";
  static constexpr std::string_view StateKey = "state";
  static constexpr std::string_view ContentsKey = "body";
  static constexpr std::string_view ThreadKey = "thread_id";
  static constexpr std::string_view LootKey = "items";
  static constexpr std::string_view CreatedKey = "created_at";
  static constexpr std::string_view UpdatedKey = "updated_at";
  static constexpr std::string_view ExpiresKey = "expires_at";
  static constexpr std::string_view SenderKey = "sender";
  static constexpr std::string_view ReceiverKey = "user";
  static constexpr std::string_view ConfirmationKey = "confirm";

  std::string Id;
  std::string ThreadId;
  // The body object, with a lower-case copy of every key that was not lower case.
  generic::Json Contents = generic::Json::MakeObject();
  LetterState State = LetterState::none;
  std::vector<config::LootData> Loot;
  generic::DateTime CreatedAt;
  generic::DateTime UpdatedAt;
  std::optional<generic::DateTime> ExpiresAt;
  MailType Type = MailType::Undefined;
  std::int32_t Subtype = 0;
  std::optional<std::vector<std::int32_t>> LostHeroes;
  bool NeedConfirmation = false;
  // The other party: the sender, or the recipient of a letter the player sent.
  std::shared_ptr<Player> Correspondent;

  using List = std::vector<std::shared_ptr<LetterData>>;
  // The "inbox" and "sent" lists of a mail reply; a list is none when its key is absent.
  static std::pair<std::optional<List>, std::optional<List>> ParseDict(const generic::Json* dict,
                                                                       const std::string& playerId);
  // The letters of an array that parse, in order; none when `data` is not an array.
  static std::optional<List> ParseList(const generic::Json* data, const std::string& playerId, bool clanSent);
  // None when the record makes no letter. `clanSent` marks a clan letter the player sent.
  static std::shared_ptr<LetterData> ParseLetter(const generic::Json& data, const std::string& playerId,
                                                 bool clanSent);
  static std::shared_ptr<Player> ParseLetterPlayer(const generic::Json& data);
};

struct LetterInfo;

// The base of the typed extras a letter carries; the views and actions find them by type.
struct ExtraLetterAddition {
  virtual ~ExtraLetterAddition() = default;
};

struct LootLetterAddition final : ExtraLetterAddition {
  bool Hidden = false;
  std::vector<LootUIItemData> Loot;
};
struct RewardLetterAddition final : ExtraLetterAddition {
  std::vector<LootUIItemData> Loot;
};
struct UnitsLetterAddition final : ExtraLetterAddition {
  std::vector<LootUIItemData> Loot;
};
struct LostHeroesLetterAddition final : ExtraLetterAddition {
  std::vector<HeroLootUIData> Heroes;
};
struct UserInfoLetterAddition final : ExtraLetterAddition {
  std::vector<std::pair<std::shared_ptr<const config::HeroConfigEntry>, HeroFrameData>> BestHeroes;
  std::string Id;
  std::string Nick;
  std::int32_t Restarts = 0;
  std::int32_t ReachedLevel = 0;
};
struct UserInfoAddition final : ExtraLetterAddition {
  PlayerInfo Info;
};
struct InfluenceAddition final : ExtraLetterAddition {
  std::int32_t Value = 0;
};
struct WeeklyRatingAddition final : ExtraLetterAddition {
  bool IsPlace = false;
  std::int64_t RatingResult = 0;
};
struct BattlerDefenseAddition final : ExtraLetterAddition {
  std::int32_t NewRating = 0;
  std::int32_t RatingDiff = 0;
  std::string LoseReasonKey;
};
struct BattlerRatingAddition final : ExtraLetterAddition {
  std::int64_t Rating = 0;
};
struct BossSiegeRatingAddition final : ExtraLetterAddition {
  std::string RatingResult;
  std::optional<std::string> BestSiegeId;
};
struct LairSiegeRatingAddition final : ExtraLetterAddition {
  std::string Points, PointsTotal, PointsAverage, PointsMvp;
  std::optional<std::string> BestSiegeId;
};
struct LabyrinthRatingAddition final : ExtraLetterAddition {
  std::string RatingResult;
  std::optional<std::string> BestSiegeId;
};
struct LetterRecipientsAddition final : ExtraLetterAddition {
  std::vector<PlayerInfo> Recipients;
};
struct InReplyAddition final : ExtraLetterAddition {
  // The id of the letter answered, as the server keeps it.
  std::string PreviousLetter;
  // Finds the answered letter among the player's letters as they are now; none once it is gone.
  std::function<std::shared_ptr<const LetterInfo>()> PreviousLetterProvider;
  std::shared_ptr<const LetterInfo> Previous() const {
    return PreviousLetterProvider ? PreviousLetterProvider() : nullptr;
  }
};
struct RarityUpgradeAddition final : ExtraLetterAddition {
  std::string LvlChangeText, GildChangeText, DmgText;
};
struct ChangeClanOwnershipAddition final : ExtraLetterAddition {
  bool CanManageChanges = false;
};
struct BankLotAddition final : ExtraLetterAddition {
  std::int32_t Id = 0;
  std::string Title, Desc, Pic;
};
struct MarketLotAddition final : ExtraLetterAddition {
  MarketLot Lot;
};
struct InactiveClanAddition final : ExtraLetterAddition {
  std::optional<ClanBaseData> Clan;
  // Reads the player's current clan id; none without a provider or a clan.
  std::function<std::optional<std::string>()> SelfClanIdProvider;
  std::optional<std::string> SelfClanId() const {
    return SelfClanIdProvider ? SelfClanIdProvider() : std::nullopt;
  }
};

// What the mailbox holds of a letter and the screens show.
struct LetterInfo {
  static constexpr std::string_view ClosedTitle = "closed_title";
  static constexpr std::string_view ClosedMessage = "closed_message";
  static constexpr std::string_view OpenedTitle = "opened_title";
  static constexpr std::string_view OpenedMessage = "opened_message";

  LetterInfo(std::shared_ptr<LetterData> data, std::map<std::string, std::string, std::less<>> textData,
             std::int32_t subtype);

  std::string ID;
  MailType Type = MailType::Undefined;
  std::int32_t Subtype = 0;
  LetterState State = LetterState::none;
  bool FavReqWaiting = false;
  std::string IconID;
  std::shared_ptr<Player> Correspondent;
  std::shared_ptr<const IAvatar> CorrespondentAvatar;
  std::shared_ptr<const IAvatar> UserAvatar;
  ClanRank UserRank = ClanRank::Unknown;
  bool Sent = false;
  generic::DateTime CreatedAt;
  generic::DateTime UpdatedAt;
  std::optional<generic::DateTime> ExpiresAt;
  std::int64_t EntityId = 0;
  std::map<std::string, std::string, std::less<>> TextData;
  bool NeedConfirmation = false;
  std::string ThreadId;
  std::shared_ptr<LetterData> Data;
  std::vector<std::shared_ptr<ExtraLetterAddition>> Additions;

  bool Read() const { return State != LetterState::unread; }
  bool CanDelete() const { return !Sent && State != LetterState::favorite && !FavReqWaiting; }
  // Takes the state, the waiting flag, the update and expiry times, the texts and the source letter.
  LetterInfo& Update(const LetterInfo& upd);
  // None when there is no text under the key.
  const std::string* GetTextByKey(std::string_view id) const;
  template <class T>
  T* GetAddition() const {
    for (const auto& addition : Additions)
      if (auto* typed = dynamic_cast<T*>(addition.get())) return typed;
    return nullptr;
  }
  template <class T>
  T& Attach() {
    auto addition = std::make_shared<T>();
    T& added = *addition;
    Additions.push_back(std::move(addition));
    return added;
  }
};

// The summary of one thread as the list shows it.
struct ThreadInfo {
  std::string Id;
  bool HasFavorites = false;
  bool HasUnfavorites = false;
  bool ShowAsThread = false;

  bool CanDeleteWholeThread() const { return HasUnfavorites; }
  // From the thread's letters, received and sent.
  void Recalculate(const std::vector<const LetterInfo*>* threadLetters);
};

// The subtypes of each mail type, as the server numbers them.
ORVIK_ENUM(InfoMailSubtype, std::int32_t, Undefined = 0, AscensionInfo = 1, RarityItems = 2)
ORVIK_ENUM(PVPMailSubtype, std::int32_t, Undefined = 0, Victory = 1, Defeat = 2, Tracked = 3, Draw = 4)
ORVIK_ENUM(CustomLevelMailSubtype, std::int32_t, Undefined = 0, ArtifactCompleted = 1, DailyBossFailed = 2)
ORVIK_ENUM(ArenaMailSubtype, std::int32_t, Undefined = 0, Defeat = 1, Draw = 2)
ORVIK_ENUM(WeeklyRatingsMailSubtype, std::int32_t, Undefined = 0, Place = 1, Score = 2, ClanPlace = 3,
           ClanScore = 4, MemberPlace = 5, MemberScore = 6)
ORVIK_ENUM(DailyTasksMailSubtype, std::int32_t, Undefined = 0, TaskReward = 1, PointsReward = 2)
ORVIK_ENUM(RatingBossMailSubtype, std::int32_t, None = 0, Defeat = 1, Draw = 2)
ORVIK_ENUM(ClanMailSubtype, std::int32_t, None = 0, Leadership = 1)
ORVIK_ENUM(ClanChangesMailSubtype, std::int32_t, None = 0, Inactive = 1, JoinLvlRaise = 2, UserJoined = 3,
           UserRoleChanged = 4, UserKicked = 5, UserLeft = 6, OwnerChangeRequest = 8)
ORVIK_ENUM(BattlerDefenseMailSubtype, std::int32_t, Undefined = 0, Lost = 1, Draw = 2, Won = 3)
// Also the numbers of the royal hunt's and the labyrinth's letters.
ORVIK_ENUM(BossSiegeMailSubtype, std::int32_t, Unknown = 0, Place = 1, Score = 2, ClanPlace = 3,
           ClanScore = 4, MemberPlace = 5, MemberScore = 6, MVPReward = 7, FinderReward = 8,
           LastHitReward = 9, ScoreReward = 10, Escaped = 11, ScoreRewardsCombined = 12)
ORVIK_ENUM(SystemMailSubtype, std::int32_t, UpcomingMaintenance = 1, FinishedMaintenance = 2,
           IosMigrationNeeded = 3, IosMigrationCompleted = 4, BrozgUpdate = 5, AdminGift = 6,
           SiegeWeeksChanged = 7, ZeganUpdate = 8)
ORVIK_ENUM(ClanMineSubtype, std::int32_t, New = 0, Finished = 1)
ORVIK_ENUM(DarkCastleSubtype, std::int32_t, None = 0, Horseshoes = 1)
ORVIK_ENUM(RealmSubtype, std::int32_t, None = 0, UnitsReturned = 1)
// A season's score letter is number 0, as the server sends it.
ORVIK_ENUM(ChessSubtype, std::int32_t, None = 0, Place = 1, Score = 0)
ORVIK_ENUM(MarketSubtype, std::int32_t, None = 0, Won = 1, Sold = 2, Unsold = 3)

// The server's type and subtype names, and the body keys that several kinds of letter share.
struct OfflineMailHelper {
  static constexpr std::string_view TypeKey = "type";
  static constexpr std::string_view SubtypeKey = "subtype";
  static constexpr std::string_view LostHeroesKey = "lost_heroes";
  static constexpr std::string_view PVPOpponentNameKey = "opponent_name";
  static constexpr std::string_view ArenaOpponentNameKey = "opponent_name";
  static constexpr std::string_view PVPOpponentFlagKey = "opponent_flag";
  static constexpr std::string_view ArenaOpponentFlagKey = "opponent_flag";
  static constexpr std::string_view ArenaLostInfluenceKey = "lost_influence";
  static constexpr std::string_view DailyTasksIconKey = "icon";
  static constexpr std::string_view RatingIdKey = "rating_id";
  static constexpr std::string_view RatingPlaceKey = "place";
  static constexpr std::string_view RatingScoreKey = "score";
  static constexpr std::string_view PointsKey = "points";
  static constexpr std::string_view TotalPointsKey = "points_total";
  static constexpr std::string_view HeroGuildedIDKey = "hero_id";
  static constexpr std::string_view LevelRewardIDKey = "level_reward_id";
  static constexpr std::string_view DailyBossIDKey = "boss_id";

  struct TypeName {
    std::string_view name;
    MailType type;
  };
  struct SubtypeName {
    MailType type;
    std::string_view name;
    std::int32_t value;
  };
  // Every type name the mail knows; a type missing from the subtype names takes numbers only.
  static const std::array<TypeName, 27> TypeKeys;
  static const std::array<SubtypeName, 65> TypeSubtypes;

  // The kind of a lower-cased type name; none for a name the mail does not know.
  static std::optional<MailType> TypeOf(std::string_view lowered);
  // The number of a subtype name of the type; none when the type has no such name.
  static std::optional<std::int32_t> SubtypeOf(MailType type, std::string_view name);
};

}  // namespace orvik::model
