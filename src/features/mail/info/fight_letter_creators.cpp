// The creators of the letters that report fights and ratings: boss sieges, the royal hunt, the
// labyrinth, PvP and arena fights, failed daily bosses, the rating boss, weekly ratings and autochess.
#include <array>

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/daily_boss_entry.h"
#include "config/levels/daily_bosses_config.h"
#include "config/mail/mail_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "config/ratings/weekly_rating_entries.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/royal_hunt/lair_entries.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/sieges/siege_entries.h"
#include "engine/extensions/color_extensions.h"
#include "features/mail/info/mail_info_factory.h"
#include "generic/numbers/big_number.h"
#include "generic/text/parsing.h"
#include "localization/localization_interface.h"
#include "model/json/dict_reads.h"
#include "model/players/user_profile.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail {

using generic::BigNumber;
using generic::Json;
using model::LetterData;
using model::LetterInfo;
using model::MailType;

namespace {

// These names are keys into a letter's TextData and not localization keys. FinderScoreKey is
// shared by the boss siege and the labyrinth letters.
constexpr const char* FinderScoreKey = "boss_siege_finder";
constexpr const char* ValuableScoreKey = "boss_siege_valuable";
constexpr const char* HitScoreKey = "boss_siege_hit";
constexpr const char* TotalScoreKey = "boss_siege_total";
constexpr const char* ScoreTitle = "rating_score_title";
constexpr const char* ScoreFullTitle = "rating_score_full_title";

// The flag cut is handed on to ShortenToString. Only the total at the end of the labyrinth's sum
// passes false; the other callers keep the default.
std::string Short(std::int64_t value, bool cut = true) {
  return BigNumber::ShortenToString(value, false, cut);
}

std::string Key(std::string_view key) { return std::string(key); }

// Takes the subtype separately from the data so that a letter can be filed under another one than
// it arrived with, which the chess creator relies on.
std::shared_ptr<LetterInfo> Make(const std::shared_ptr<LetterData>& data, Texts texts, std::string icon,
                                 std::int32_t subtype) {
  auto letter = std::make_shared<LetterInfo>(data, std::move(texts), subtype);
  letter->IconID = std::move(icon);
  return letter;
}

// The texts of a letter's mail template, localised; none for a subtype without one.
std::optional<Texts> TemplateTexts(const MailServices& services, MailType type, std::int32_t subtype,
                                   std::string* icon) {
  // A result with a value proves that MailConfig is set and has an entry for this type and
  // subtype. Callers rely on this when they fetch the same entry again without a null check.
  if (services.MailConfig == nullptr) return std::nullopt;
  auto entry = services.MailConfig->GetEntry(type, subtype);
  if (!entry) return std::nullopt;
  Texts texts;
  // The texts are fetched without arguments. A creator that has a name to insert must overwrite
  // the text with a formatted one afterwards.
  for (const auto& [key, localizationKey] : entry->LocalizationKeys)
    texts[key] = services.Localization->Get(localizationKey);
  // Written only on success, and an entry without an icon gives an empty string. Callers with an
  // icon of their own pass null.
  if (icon != nullptr) *icon = entry->IconID.value_or("");
  return texts;
}

// The localised names of the letter's lost heroes that the heroes config knows, in their order.
std::vector<std::string> LostHeroNames(const MailServices& services, const LetterData& data) {
  std::vector<std::string> names;
  // The result can be empty for three reasons: no list in the letter, no heroes config, or no id
  // that the config knows. Callers that need to tell these apart must look at the letter data
  // themselves.
  if (!data.LostHeroes || services.HeroesConfig == nullptr) return names;
  for (std::int32_t id : *data.LostHeroes)
    if (auto hero = services.HeroesConfig->GetHeroEntry(id))
      names.push_back(services.Localization->Get(hero->NameID));
  return names;
}

// Chooses between the texts for one hero and for several. Two names, A and B, are joined to "A,
// B"; an empty list also takes the second text, with an empty argument, so callers may pass one.
std::string LostHeroesMessage(const MailServices& services, const std::vector<std::string>& names) {
  const auto& texts = *services.Localization;
  if (names.size() == 1) return texts.Format(MailInfoFactory::OneHeroLostMsgKey, {names.front()});
  std::string joined;
  // The separator goes in front of a name and only once something has been joined, so the list
  // neither starts nor ends with a comma.
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return texts.Format(MailInfoFactory::ManyHeroesLostMsgKey, {joined});
}

// The boss's card icon, through the feature's boss entry and the battler hero it names.
template <class Config>
std::optional<std::string> GetBossIcon(const MailServices& services, const Config* config, std::int32_t id) {
  // Works with any config whose GetBossEntry gives an entry with a BossId, which is why the siege,
  // lair and labyrinth creators can share it. Ids of zero and below mean that there is no boss.
  // The icon found may itself be empty, so callers test for that before they replace their
  // default.
  if (id <= 0 || config == nullptr || services.BattlerConfig == nullptr) return std::nullopt;
  auto boss = config->GetBossEntry(id);
  if (!boss) return std::nullopt;
  auto hero = services.BattlerConfig->GetHeroEntry(boss->BossId);
  if (!hero) return std::nullopt;
  return hero->Icon;
}

// Without a profile no id belongs to the player, so shares and finds are then treated as somebody
// else's.
bool IsPlayer(const MailServices& services, std::string_view id) {
  return services.UserProfile != nullptr && services.UserProfile->Id() == id;
}

// Builds the letters of boss sieges: rating results, awards for single players, and wins or
// escapes. The subtype selects the text keys; the score block of the body, if present, adds the
// player's result and the lines about other participants. An unknown subtype still gives a letter,
// with the general closed message and an empty opened one.
class BossSiegeMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit BossSiegeMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    struct Keys {
      const char *closed, *opened, *score;
    };
    const Json& body = data->Contents;
    const auto& texts = *_services.Localization;
    // The starting values serve unknown subtypes, and cases 1 to 6 carry the closed key over from
    // here. An empty string marks a text that is not there; the pointers must not be null, since
    // their first character is read below.
    Keys keys{"MAIL_BOSS_SIEGE_CLOSED_MESSAGE", "", ""};
    switch (data->Subtype) {
      case 1:
        keys = {keys.closed, "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_PLACE",
                "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_VALUE_PLACE"};
        break;
      case 2:
        keys = {keys.closed, "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_SCORE",
                "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_VALUE_SCORE"};
        break;
      case 3:
        keys = {keys.closed, "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_CLAN_PLACE",
                "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_VALUE_CLAN_PLACE"};
        break;
      case 4:
        keys = {keys.closed, "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_CLAN_SCORE",
                "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_VALUE_CLAN_SCORE"};
        break;
      case 5:
        keys = {keys.closed, "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_MEMBER_PLACE",
                "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_VALUE_MEMBER_PLACE"};
        break;
      case 6:
        keys = {keys.closed, "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_MEMBER_SCORE",
                "MAIL_BOSS_SIEGE_RATINGS_COMPLETED_VALUE_MEMBER_SCORE"};
        break;
      case 7:
        keys = {"MAIL_BOSS_SIEGE_CLOSED_MVP_MESSAGE", "MAIL_BOSS_SIEGE_OPEN_MVP_MESSAGE",
                "MAIL_BOSS_SIEGE_MVP_VALUE"};
        break;
      case 8:
        keys = {"MAIL_BOSS_SIEGE_CLOSED_FINDER_MESSAGE", "MAIL_BOSS_SIEGE_OPEN_FINDER_MESSAGE",
                "MAIL_BOSS_SIEGE_FINDER_VALUE"};
        break;
      case 9:
        keys = {"MAIL_BOSS_SIEGE_CLOSED_KILLER_MESSAGE", "MAIL_BOSS_SIEGE_OPEN_KILLER_MESSAGE",
                "MAIL_BOSS_SIEGE_KILLER_VALUE"};
        break;
      // Both subtypes count as a win and share their texts, though the letter keeps the subtype it
      // came with.
      case 10:
      case 12:
        keys = {"MAIL_BOSS_SIEGE_CLOSED_WIN_MESSAGE", "MAIL_BOSS_SIEGE_OPEN_WIN_MESSAGE",
                "MAIL_BOSS_SIEGE_WIN_VALUE"};
        break;
      case 11:
        keys = {"MAIL_BOSS_SIEGE_CLOSED_ESCAPE_MESSAGE", "MAIL_BOSS_SIEGE_OPEN_ESCAPE_MESSAGE",
                "MAIL_BOSS_SIEGE_ESCAPE_VALUE"};
        break;
      default:
        break;
    }
    Texts textData{
        {Key(LetterInfo::OpenedTitle), texts.Get("MAIL_BOSS_SIEGE_OPEN_TITLE")},
        {Key(LetterInfo::ClosedTitle), texts.Get("MAIL_BOSS_SIEGE_CLOSED_TITLE")},
        {Key(LetterInfo::ClosedMessage), texts.Get(keys.closed)},
        {Key(LetterInfo::OpenedMessage), *keys.opened != '\0' ? texts.Get(keys.opened) : std::string()}};
    if (*keys.score != '\0') textData[ScoreTitle] = texts.Get(keys.score);
    // This icon remains whenever the boss, its hero or the hero's icon can't be found.
    std::string icon = "siege_icon";
    if (auto boss = GetBossIcon(_services, _services.BossSiegeConfig, model::dict::GetInt(body, "boss_id"));
        boss && !boss->empty())
      icon = *boss;
    auto letter = Make(data, std::move(textData), std::move(icon), data->Subtype);
    // A body without a score ends here with texts and icon only. From this point textData has been
    // moved away, so further texts must be written to letter->TextData.
    if (!body.Contains("score")) return letter;

    const std::int64_t own = model::dict::GetLong(body, "score");
    auto addition = std::make_shared<model::BossSiegeRatingAddition>();
    addition->RatingResult = Short(own);
    addition->BestSiegeId = model::dict::GetText(body, "top_attack_id");
    // Keeps the plain sum beside the text in RatingResult. For an own score of 100, when the
    // player is also finder with 50 and mvp with 30, the text grows to "100 + 50 + 30" and total
    // reaches 180.
    std::int64_t total = own;
    struct Share {
      const char *key, *textKey, *lineKey;
    };
    // The order of the rows is the order in which the player's shares appear in the sum.
    static constexpr std::array kShares{Share{"finder", "MAIL_BOSS_SIEGE_FINDER_SCORE", FinderScoreKey},
                                        Share{"mvp", "MAIL_BOSS_SIEGE_VALUABLE_SCORE", ValuableScoreKey},
                                        Share{"last_hit", "MAIL_BOSS_SIEGE_HIT_SCORE", HitScoreKey}};
    for (const Share& share : kShares) {
      const Json* who = model::dict::GetObject(body, share.key);
      // A role that nobody holds leaves out its line and adds nothing to the sum.
      if (who == nullptr) continue;
      const std::int64_t score = model::dict::GetLong(*who, "score");
      const std::string name = ui::UIHelper::Literal(model::dict::GetText(*who, "name").value_or(""));
      // This compares pointers, not characters. It holds because kShares copies the very constant
      // FinderScoreKey; a row written with its own literal would not be sure to match.
      if (share.lineKey == FinderScoreKey && score < 1) {
        letter->TextData[share.lineKey] = texts.Get("MAIL_BOSS_SIEGE_NOT_HIT");
      } else {
        letter->TextData[share.lineKey] = texts.Format(share.textKey, {name, Short(score)});
      }
      // The line above is written for whoever holds the role, but only the player's own shares
      // enter the result. One player may hold several roles, and each is added.
      if (IsPlayer(_services, model::dict::GetText(*who, "id").value_or(""))) {
        addition->RatingResult += " + " + Short(score);
        total += score;
      }
    }
    // The closing total appears only when shares raised it: "100 + 50 + 30 = 180", but plain "100"
    // for a player without a share.
    if (own < total) addition->RatingResult += " = " + Short(total);
    const std::int32_t attackers = model::dict::GetInt(body, "total_attackers");
    const std::int64_t perAttacker = model::dict::GetLong(body, "points_per_attacker");
    // Both numbers have to be positive, otherwise the line is left out entirely and not shown with
    // zeros.
    if (attackers > 0 && perAttacker > 0)
      letter->TextData[TotalScoreKey] = texts.Format("MAIL_BOSS_SIEGE_TOTAL_SCORE_COMBINED",
                                                     {std::to_string(attackers), Short(perAttacker)});
    letter->Additions.push_back(std::move(addition));
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the lair and royal hunt letters. Subtype 4 is a lair reward, whose texts name the lair
// and its level and which carries no rating; subtypes 6, 11 and 12 share plain texts and differ in
// how the points are filled in. Other subtypes give no letter.
class LairSiegeMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit LairSiegeMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    struct Keys {
      const char *title, *closed, *opened, *score, *fullScore;
    };
    // All pointers start as null and are read with * further down, so each case must set all five,
    // with an empty string for a text it doesn't have. Unknown subtypes return before any of them
    // is read.
    Keys keys{};
    switch (data->Subtype) {
      case 4:
        keys = {"MAIL_LAIRS_REWARDS_TITLE", "MAIL_LAIRS_REWARDS_CLOSED_MESSAGE",
                "MAIL_LAIRS_REWARDS_OPEN_MESSAGE", "", ""};
        break;
      case 6:
        keys = {"MAIL_ROYAL_HUNT_REWARDS_OPEN_TITLE", "MAIL_ROYAL_HUNT_REWARDS_CLOSED_MESSAGE",
                "MAIL_ROYAL_HUNT_REWARDS_COMPLETED_CLAN_SCORE",
                "MAIL_ROYAL_HUNT_REWARDS_COMPLETED_VALUE_SCORE", ""};
        break;
      case 11:
        keys = {"MAIL_ROYAL_HUNT_OPEN_TITLE", "MAIL_ROYAL_HUNT_CLOSED_ESCAPE_MESSAGE",
                "MAIL_ROYAL_HUNT_OPEN_ESCAPE_MESSAGE", "MAIL_ROYAL_HUNT_ESCAPE_VALUE", ""};
        break;
      case 12:
        keys = {"MAIL_ROYAL_HUNT_OPEN_TITLE", "MAIL_ROYAL_HUNT_CLOSED_WIN_MESSAGE",
                "MAIL_ROYAL_HUNT_OPEN_WIN_MESSAGE", "MAIL_ROYAL_HUNT_WIN_VALUE",
                "MAIL_ROYAL_HUNT_WIN_FULL_VALUE"};
        break;
      default:
        return nullptr;
    }
    const Json& body = data->Contents;
    const auto& texts = *_services.Localization;
    const std::int32_t level = model::dict::GetInt(body, "level");
    const std::int32_t lairId = model::dict::GetInt(body, "config_id");
    const std::int32_t bossId = model::dict::GetInt(body, "boss_id");
    Texts textData;
    if (data->Subtype == 4) {
      // An unknown lair or a missing config gives an empty name in the title, and the letter is
      // still made.
      auto lair = _services.RoyalHuntConfig ? _services.RoyalHuntConfig->GetLair(lairId) : nullptr;
      const std::string lairName = lair ? texts.Get(lair->NameID) : std::string();
      const std::string title = texts.Format(keys.title, {lairName});
      textData = {{Key(LetterInfo::ClosedTitle), title},
                  {Key(LetterInfo::OpenedTitle), title},
                  {Key(LetterInfo::ClosedMessage), texts.Format(keys.closed, {std::to_string(level)})},
                  {Key(LetterInfo::OpenedMessage), texts.Format(keys.opened, {std::to_string(level)})}};
    } else {
      textData = {{Key(LetterInfo::ClosedTitle), texts.Get(keys.title)},
                  {Key(LetterInfo::OpenedTitle), texts.Get(keys.title)},
                  {Key(LetterInfo::ClosedMessage), texts.Get(keys.closed)},
                  {Key(LetterInfo::OpenedMessage), texts.Get(keys.opened)}};
    }
    if (*keys.score != '\0') textData[ScoreTitle] = texts.Get(keys.score);
    if (*keys.fullScore != '\0') textData[ScoreFullTitle] = texts.Get(keys.fullScore);
    auto letter = Make(data, std::move(textData), "mail_icon_royal_hunt", data->Subtype);
    // The reward letter finds its icon by lair and level, through the id that Level2Tree returns,
    // and not by boss_id. It leaves before the rating addition is attached, so views can't expect
    // one on this subtype. If no hero is found, the royal hunt icon stays.
    if (data->Subtype == 4) {
      if (_services.RoyalHuntConfig != nullptr && _services.BattlerConfig != nullptr)
        if (auto hero =
                _services.BattlerConfig->GetHeroEntry(_services.RoyalHuntConfig->Level2Tree(lairId, level)))
          letter->IconID = hero->Icon;
      return letter;
    }
    if (auto boss = GetBossIcon(_services, _services.LairSiegeConfig, bossId); boss && !boss->empty())
      letter->IconID = *boss;

    // Attached first and then filled through the reference, so each of the branches below writes
    // straight into the letter.
    auto& addition = letter->Attach<model::LairSiegeRatingAddition>();
    if (data->Subtype == 6) {
      addition.Points = Short(model::dict::GetLong(body, "score"));
    } else if (data->Subtype == 11) {
      // After an escape the points are always shown as zero, whatever the body holds; the best
      // attack is still passed on.
      addition.Points = "0";
      addition.BestSiegeId = model::dict::GetText(body, "top_attack_id");
    } else {
      const std::int64_t points = model::dict::GetLong(body, "points");
      const std::int64_t pointsTotal = model::dict::GetLong(body, "points_total");
      addition.Points = Short(points);
      // The total is set only when it adds something. Points of 300 with a total of 300 show just
      // the points, while 300 with a total of 500 show both.
      if (pointsTotal != 0 && pointsTotal != points) addition.PointsTotal = Short(pointsTotal);
      addition.BestSiegeId = model::dict::GetText(body, "top_attack_id");
      const std::int32_t attackers = model::dict::GetInt(body, "total_attackers");
      const std::int64_t perAttacker = model::dict::GetLong(body, "points_per_attacker");
      // As in the boss siege letter, the average needs at least one attacker and a positive value
      // for each.
      if (attackers > 0 && perAttacker > 0)
        addition.PointsAverage =
            texts.Format("MAIL_ROYAL_HUNT_TOTAL_SCORE", {std::to_string(attackers), Short(perAttacker)});
      if (const Json* mvp = model::dict::GetObject(body, "mvp"))
        addition.PointsMvp =
            texts.Format("MAIL_ROYAL_HUNT_VALUABLE_SCORE",
                         {ui::UIHelper::Literal(model::dict::GetText(*mvp, "name").value_or("")),
                          Short(model::dict::GetLong(*mvp, "score"))});
    }
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the labyrinth letters for a win (12), an escape (11) and the personal reward (2); other
// subtypes give none. The rating comes from points and points_total if the body has both,
// otherwise from score, and with neither the letter has no rating addition.
class LabyrinthMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit LabyrinthMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    struct Keys {
      const char *title, *closed, *opened, *score, *fullScore;
    };
    // The same rule as for lairs applies: the pointers are null until a case fills all five, and
    // unused texts are empty strings.
    Keys keys{};
    switch (data->Subtype) {
      case 12:
        keys = {"MAIL_GOD_LABYRINT_OPEN_TITLE", "MAIL_GOD_LABYRINT_CLOSED_WIN_MESSAGE",
                "MAIL_GOD_LABYRINT_OPEN_WIN_MESSAGE", "MAIL_GOD_LABYRINT_POINTS_VALUE",
                "MAIL_GOD_LABYRINT_POINTS_VALUE"};
        break;
      case 11:
        keys = {"MAIL_GOD_LABYRINT_OPEN_TITLE", "MAIL_GOD_LABYRINT_CLOSED_ESCAPE_MESSAGE",
                "MAIL_GOD_LABYRINT_OPEN_ESCAPE_MESSAGE", "MAIL_GOD_LABYRINT_POINTS_VALUE",
                "MAIL_GOD_LABYRINT_POINTS_VALUE"};
        break;
      case 2:
        keys = {"MAIL_GOD_LABYRINT_REWARDS_OPEN_TITLE", "MAIL_GOD_LABYRINT_REWARDS_CLOSED_MESSAGE",
                "MAIL_GOD_LABYRINT_REWARDS_COMPLETED_PERSONAL_SCORE",
                "MAIL_GOD_LABYRINT_REWARDS_COMPLETED_VALUE_SCORE", ""};
        break;
      default:
        return nullptr;
    }
    const Json& body = data->Contents;
    const auto& texts = *_services.Localization;
    Texts textData{{Key(LetterInfo::ClosedTitle), texts.Get(keys.title)},
                   {Key(LetterInfo::OpenedTitle), texts.Get(keys.title)},
                   {Key(LetterInfo::ClosedMessage), texts.Get(keys.closed)},
                   {Key(LetterInfo::OpenedMessage), texts.Get(keys.opened)}};
    if (*keys.score != '\0') textData[ScoreTitle] = texts.Get(keys.score);
    if (*keys.fullScore != '\0') textData[ScoreFullTitle] = texts.Get(keys.fullScore);
    auto letter = Make(data, std::move(textData), "mail_icon_labyrinth", data->Subtype);

    std::shared_ptr<model::LabyrinthRatingAddition> addition;
    // Both keys must be present, since the difference between them is what the finder is credited
    // with. This pair takes precedence over a score in the same body.
    if (body.Contains("points_total") && body.Contains("points")) {
      addition = std::make_shared<model::LabyrinthRatingAddition>();
      const std::int64_t total = model::dict::GetLong(body, "points_total");
      const std::int64_t points = model::dict::GetLong(body, "points");
      const Json* finder = model::dict::GetObject(body, "finder");
      if (finder != nullptr && IsPlayer(_services, model::dict::GetText(*finder, "id").value_or(""))) {
        // For the finder, the part of the total beyond the plain points is shown as a coloured
        // bonus. Points of 300 and a total of 500 give "300 + 200 = 500". When points are not
        // below the total there is no bonus, and the total stands alone.
        addition->RatingResult =
            points < total ? Short(points) + " + " +
                                 engine::color_extensions::Colorize(Short(total - points), 0xFFA7D618u) +
                                 " = " + Short(total, false)
                           : Short(total);
      } else {
        // If the player is not the finder, or no finder is given, the player's own result is zero
        // and the whole total goes to the finder's line.
        addition->RatingResult = "0";
        std::string name = finder ? model::dict::GetText(*finder, "name").value_or("") : std::string();
        // Covers both a missing finder and a finder without a name, so the line never has a gap
        // where the name belongs.
        if (name.empty()) name = "...";
        letter->TextData[FinderScoreKey] =
            texts.Format("MAIL_BOSS_SIEGE_FINDER_SCORE", {ui::UIHelper::Literal(name), Short(total)});
      }
    } else if (body.Contains("score")) {
      addition = std::make_shared<model::LabyrinthRatingAddition>();
      addition->RatingResult = Short(model::dict::GetLong(body, "score"));
    }
    // Only the fight results have a boss and a best attack. This has to come before the addition
    // is moved into the letter, as the pointer is empty afterwards.
    if (data->Subtype == 11 || data->Subtype == 12) {
      if (auto boss = GetBossIcon(_services, _services.LabyrinthConfig, model::dict::GetInt(body, "boss_id"));
          boss && !boss->empty())
        letter->IconID = *boss;
      if (addition) addition->BestSiegeId = model::dict::GetText(body, "top_attack_id");
    }
    if (addition) letter->Additions.push_back(std::move(addition));
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the letters about fights with other players from the mail template, with the opponent's
// name put into the title or message depending on the subtype. Subtypes that have a template but
// no case below keep their template texts unchanged.
class PVPMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit PVPMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    std::string icon;
    auto textData = TemplateTexts(_services, MailType::PVPMail, data->Subtype, &icon);
    if (!textData) return nullptr;
    const Json& body = data->Contents;
    // The addition keeps the nickname and flag as received; only the name used inside texts goes
    // through FormattedPlayerName and Literal. A missing name or flag becomes empty and does not
    // stop the letter.
    auto player = std::make_shared<model::UserInfoAddition>();
    player->Info.Nickname = model::dict::GetText(body, "opponent_name").value_or("");
    player->Info.BindFlag = model::dict::GetText(body, "opponent_flag").value_or("");
    const std::string name = ui::UIHelper::Literal(
        ui::UIHelper::FormattedPlayerName(player->Info.Nickname, model::PlayerFlag::None));
    const auto& texts = *_services.Localization;
    // Fetches the template entry once more, because TemplateTexts returns finished texts without
    // their localization keys. MailConfig can be used unchecked since TemplateTexts succeeded. A
    // key that the template lacks is not added.
    auto formatted = [&](std::string_view key, const std::vector<std::string>& arguments) {
      if (auto found = _services.MailConfig->GetEntry(MailType::PVPMail, data->Subtype)) {
        auto localizationKey = found->LocalizationKeys.find(std::string(key));
        if (localizationKey != found->LocalizationKeys.end())
          (*textData)[std::string(key)] = texts.Format(localizationKey->second, arguments);
      }
    };
    switch (data->Subtype) {
      case 1:
      case 2: {
        formatted(LetterInfo::OpenedTitle, {name});
        const auto lost = LostHeroNames(_services, *data);
        // Without a known lost hero the template's message would lack its second argument, so a
        // general defeat text replaces it. Otherwise only the first hero is named, even if more
        // were lost.
        if (lost.empty()) {
          (*textData)[Key(LetterInfo::OpenedMessage)] = texts.Get("BB_BATTLELOG_DEFEAT");
        } else {
          formatted(LetterInfo::OpenedMessage, {name, lost.front()});
        }
        break;
      }
      case 3:
        formatted(LetterInfo::OpenedMessage, {name});
        break;
      case 4:
        formatted(LetterInfo::OpenedTitle, {name});
        break;
      default:
        break;
    }
    // Texts and icon are moved out here, so any change to them has to happen above this line.
    auto letter = Make(data, std::move(*textData), std::move(icon), data->Subtype);
    letter->Additions.push_back(std::move(player));
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the arena letters from the mail template. Unlike the PvP creator it refuses a letter
// whose opponent has no name or no flag. Subtype 1 also tells of the lost heroes and the lost
// influence.
class ArenaMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit ArenaMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    const Json& body = data->Contents;
    auto nickname = model::dict::GetText(body, "opponent_name");
    auto flag = model::dict::GetText(body, "opponent_flag");
    if (!nickname || !flag) return nullptr;
    std::string icon;
    auto textData = TemplateTexts(_services, MailType::ArenaMail, data->Subtype, &icon);
    if (!textData) return nullptr;
    auto player = std::make_shared<model::UserInfoAddition>();
    player->Info.Nickname = *nickname;
    player->Info.BindFlag = *flag;
    // TemplateTexts has just found the entry for this type and subtype, so neither the config nor
    // the entry is checked again.
    auto entry = _services.MailConfig->GetEntry(MailType::ArenaMail, data->Subtype);
    if (auto key = entry->LocalizationKeys.find(Key(LetterInfo::OpenedTitle));
        key != entry->LocalizationKeys.end())
      (*textData)[Key(LetterInfo::OpenedTitle)] =
          _services.Localization->Format(key->second, {ui::UIHelper::Literal(*nickname)});
    // This message is written even if the template has none, and LostHeroesMessage copes with a
    // list that came out empty.
    if (data->Subtype == 1)
      (*textData)[Key(LetterInfo::OpenedMessage)] =
          LostHeroesMessage(_services, LostHeroNames(_services, *data));
    auto letter = Make(data, std::move(*textData), std::move(icon), data->Subtype);
    letter->Additions.push_back(std::move(player));
    if (data->Subtype == 1)
      letter->Attach<model::InfluenceAddition>().Value = model::dict::GetInt(body, "lost_influence");
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the letter about a failed daily boss. It is strict: it accepts only subtype 2, and the
// template, the lost heroes, the boss and its mob must all be found, or there is no letter.
class CustomLevelMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit CustomLevelMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    // No icon is asked of the template, as the letter takes the one of the boss entry.
    auto textData = TemplateTexts(_services, MailType::CustomLevelMail, data->Subtype, nullptr);
    if (!textData || data->Subtype != 2) return nullptr;
    const auto lost = LostHeroNames(_services, *data);
    // Tests the ids in the letter and not the names in lost. Heroes that the config doesn't know
    // therefore don't stop the letter; they are only missing from the message.
    if (!data->LostHeroes || data->LostHeroes->empty()) return nullptr;
    const std::int32_t bossId = model::dict::GetInt(data->Contents, "boss_id");
    if (bossId <= 0 || _services.DailyBossesConfig == nullptr || _services.MobsConfig == nullptr)
      return nullptr;
    // Two steps lead to the name: boss_id selects the daily boss entry, whose BossID selects the
    // mob that has the NameID. The icon comes from the first, the title's name from the second.
    auto boss = _services.DailyBossesConfig->GetEntry(bossId);
    if (!boss) return nullptr;
    auto mob = _services.MobsConfig->GetEntry(boss->BossID);
    if (!mob) return nullptr;
    const auto& texts = *_services.Localization;
    auto entry = _services.MailConfig->GetEntry(MailType::CustomLevelMail, data->Subtype);
    // The title is formatted only if the template has one, while the opened message is set in
    // either case.
    if (auto key = entry->LocalizationKeys.find(Key(LetterInfo::OpenedTitle));
        key != entry->LocalizationKeys.end())
      (*textData)[Key(LetterInfo::OpenedTitle)] = texts.Format(key->second, {texts.Get(mob->NameID)});
    (*textData)[Key(LetterInfo::OpenedMessage)] = LostHeroesMessage(_services, lost);
    return Make(data, std::move(*textData), boss->IconID, data->Subtype);
  }

 private:
  const MailServices& _services;
};

// Builds the letter for the outcome of a rating boss fight with fixed text keys, without the mail
// template. The boss itself must be known, since the icon and the name come from it.
class RatingBossMailInfoCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* BossIdKey = "boss_id";
  explicit RatingBossMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (_services.RatingBossConfig == nullptr) return nullptr;
    auto boss = _services.RatingBossConfig->GetBossById(model::dict::GetInt(data->Contents, BossIdKey));
    if (!boss) return nullptr;
    // Subtype 2 is a draw, and every other subtype is treated as a defeat rather than refused.
    const bool draw = data->Subtype == 2;
    const auto& texts = *_services.Localization;
    // A boss without a mob entry gives an empty name. The name appears only in the opened title;
    // the other three texts take no argument.
    const std::string name = boss->MobEntry ? texts.Get(boss->MobEntry->NameID) : std::string();
    Texts textData{
        {Key(LetterInfo::ClosedTitle),
         texts.Get(draw ? "MAIL_RATING_BOSS_DRAW_CLOSED_TITLE" : "MAIL_RATING_BOSS_DEFEAT_CLOSED_TITLE")},
        {Key(LetterInfo::ClosedMessage),
         texts.Get(draw ? "MAIL_RATING_BOSS_DRAW_CLOSED_MESSAGE" : "MAIL_RATING_BOSS_DEFEAT_CLOSED_MESSAGE")},
        {Key(LetterInfo::OpenedTitle),
         texts.Format(draw ? "MAIL_RATING_BOSS_DRAW_OPEN_TITLE" : "MAIL_RATING_BOSS_DEFEAT_OPEN_TITLE",
                      {name})},
        {Key(LetterInfo::OpenedMessage),
         texts.Get(draw ? "MAIL_RATING_BOSS_DRAW_OPEN_MESSAGE" : "MAIL_RATING_BOSS_DEFEAT_OPEN_MESSAGE")}};
    return Make(data, std::move(textData), boss->IconId, data->Subtype);
  }

 private:
  const MailServices& _services;
};

// Builds the weekly rating letters from either of two body layouts. Both are reduced to a rating
// id and one number, which is a place or a score as IsPlace says; the rating's config entry then
// gives the name and the icon.
class WeeklyRatingMailInfoCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* WeeklyRatingsClosedMessageKey = "RATINGS_MAIL_TEXT";
  static constexpr const char* OldRatingInfoKey = "WeeklyRatingsInfo";
  static constexpr const char* OldRatingIdKey = "RatingID";
  static constexpr const char* OldPlaceKey = "RatingPlace";
  static constexpr const char* OldScoreKey = "RatingScore";
  explicit WeeklyRatingMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (data->Subtype == 0 || _services.WeeklyRatingsConfig == nullptr) return nullptr;
    const Json& body = data->Contents;
    auto addition = std::make_shared<model::WeeklyRatingAddition>();
    std::int32_t ratingId = 0;
    std::int64_t result = 0;
    // The nested layout is tried first and wins if both are present. Its id is read as an integer,
    // while the flat layout carries it as text that has to be parsed.
    if (const Json* old = model::dict::GetObject(body, OldRatingInfoKey)) {
      ratingId = model::dict::GetInt(*old, OldRatingIdKey);
      // A missing place reads as -1, so that it fails the test for a real place, which starts at
      // 1. Place 3 gives IsPlace true and result 3; place 0 with a score of 1200 gives IsPlace
      // false and result 1200.
      result = model::dict::GetLong(*old, OldPlaceKey, -1);
      addition->IsPlace = result > 0;
      if (result < 1) result = model::dict::GetLong(*old, OldScoreKey);
    } else {
      auto id = model::dict::GetText(body, "rating_id");
      auto number = id ? generic::try_parse::ToInt(*id) : std::nullopt;
      // A rating id that is missing or not a number gives no letter, as there would be no rating
      // to name.
      if (!number) return nullptr;
      ratingId = *number;
      result = model::dict::GetLong(body, "place", -1);
      addition->IsPlace = result > 0;
      // Follows the same rule as the nested layout: the score is read only when there is no place,
      // and IsPlace must be set before result is overwritten.
      if (result < 1) result = model::dict::GetLong(body, "score");
    }
    addition->RatingResult = result;
    auto rating = _services.WeeklyRatingsConfig->GetRatingEntry(ratingId);
    if (!rating) return nullptr;
    // Indexed by subtype minus one, so the order of the rows is fixed: place then score, for the
    // player, the clan and the member. Subtype 4 reads row 3, the clan's score.
    static constexpr std::array<std::pair<const char*, const char*>, 6> kKeys{{
        {"RATINGS_COMPLETED_PLACE", "RATINGS_COMPLETED_VALUE_PLACE"},
        {"RATINGS_COMPLETED_SCORE", "RATINGS_COMPLETED_VALUE_SCORE"},
        {"RATINGS_COMPLETED_CLAN_PLACE", "RATINGS_COMPLETED_VALUE_CLAN_PLACE"},
        {"RATINGS_COMPLETED_CLAN_SCORE", "RATINGS_COMPLETED_VALUE_CLAN_SCORE"},
        {"RATINGS_COMPLETED_MEMBER_PLACE", "RATINGS_COMPLETED_VALUE_MEMBER_PLACE"},
        {"RATINGS_COMPLETED_MEMBER_SCORE", "RATINGS_COMPLETED_VALUE_MEMBER_SCORE"},
    }};
    const auto& texts = *_services.Localization;
    const std::string name = texts.Get(rating->NameID);
    Texts textData{{Key(LetterInfo::ClosedTitle), name},
                   {Key(LetterInfo::OpenedTitle), name},
                   {Key(LetterInfo::ClosedMessage), texts.Get(WeeklyRatingsClosedMessageKey)}};
    // Guards the index into kKeys. Subtypes outside 1 to 6 still get a letter, with the rating's
    // name as title but an empty opened message and score title.
    const bool listed = data->Subtype >= 1 && data->Subtype <= 6;
    textData[Key(LetterInfo::OpenedMessage)] =
        listed ? texts.Get(kKeys[data->Subtype - 1].first) : std::string();
    textData[ScoreTitle] = listed ? texts.Get(kKeys[data->Subtype - 1].second) : std::string();
    auto letter = Make(data, std::move(textData), rating->IconID, data->Subtype);
    letter->Additions.push_back(std::move(addition));
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the autochess rating letters, for a score (subtype 0) or a place (subtype 1), and reuses
// the addition of the weekly ratings for the result. Other subtypes give no letter.
class ChessMailCreator final : public IMailInfoCreator {
 public:
  explicit ChessMailCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    // Left unset here because each branch either assigns all four or returns; a new branch has to
    // do the same before the texts are looked up.
    const char *title, *closed, *opened, *score;
    if (data->Subtype == 0) {
      title = "MAIL_CHESS_TITLE_SCORE", closed = "MAIL_CHESS_TEXT_CLOSE_SCORE",
      opened = "MAIL_CHESS_TEXT_SCORE", score = "MAIL_CHESS_VALUE_SCORE";
    } else if (data->Subtype == 1) {
      title = "MAIL_CHESS_TITLE_PLACE", closed = "MAIL_CHESS_TEXT_CLOSE_PLACE",
      opened = "MAIL_CHESS_TEXT_PLACE", score = "MAIL_CHESS_COMPLETED_VALUE_PLACE";
    } else {
      return nullptr;
    }
    const auto& texts = *_services.Localization;
    Texts textData{{Key(LetterInfo::ClosedTitle), texts.Get(title)},
                   {Key(LetterInfo::OpenedTitle), texts.Get(title)},
                   {Key(LetterInfo::ClosedMessage), texts.Get(closed)},
                   {Key(LetterInfo::OpenedMessage), texts.Get(opened)},
                   {ScoreTitle, texts.Get(score)}};
    // Both kinds are kept under the first subtype, as the views know only that one.
    auto letter = Make(data, std::move(textData), "mail_icon_chess", 0);
    auto& addition = letter->Attach<model::WeeklyRatingAddition>();
    // The body decides between place and score, not the subtype. As both kinds leave here with
    // subtype 0, IsPlace is what tells them apart afterwards: place 5 gives true and 5, while
    // place 0 falls back to the score.
    const std::int32_t place = model::dict::GetInt(data->Contents, "place");
    addition.IsPlace = place > 0;
    addition.RatingResult = place > 0 ? place : model::dict::GetLong(data->Contents, "score");
    return letter;
  }

 private:
  const MailServices& _services;
};

}  // namespace

// As with the clan letters, these functions are the only way to the classes above, and services
// must outlive each creator because it is held by reference.
std::shared_ptr<IMailInfoCreator> MakeBossSiegeMailCreator(const MailServices& services) {
  return std::make_shared<BossSiegeMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeLairSiegeMailCreator(const MailServices& services) {
  return std::make_shared<LairSiegeMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeLabyrinthMailCreator(const MailServices& services) {
  return std::make_shared<LabyrinthMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakePvpMailCreator(const MailServices& services) {
  return std::make_shared<PVPMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeArenaMailCreator(const MailServices& services) {
  return std::make_shared<ArenaMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeCustomLevelMailCreator(const MailServices& services) {
  return std::make_shared<CustomLevelMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeRatingBossMailCreator(const MailServices& services) {
  return std::make_shared<RatingBossMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeWeeklyRatingMailCreator(const MailServices& services) {
  return std::make_shared<WeeklyRatingMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeChessMailCreator(const MailServices& services) {
  return std::make_shared<ChessMailCreator>(services);
}

}  // namespace orvik::features::mail
