// The creators of the game's own letters: system notices, the marketplace, the dark castle, the realm,
// and the card battler's ratings and defences.
#include "config/battler/battler_config.h"
#include "config/heroes/heroes_config.h"
#include "features/mail/info/mail_info_factory.h"
#include "generic/text/parsing.h"
#include "localization/localization_interface.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_describer.h"
#include "model/time/date_time_provider.h"
#include "ui/models/date_utils.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail {

using generic::DateTime;
using generic::Json;
using model::LetterData;
using model::LetterInfo;

namespace {

// Looks up four localization keys and files the texts under the four names that a letter is read
// by. The parameters run closed title, closed message, opened title, opened message; all are plain
// strings, so a swapped pair compiles and only shows up as a wrong text on screen.
Texts Four(const localization::ILocalization& texts, std::string_view closedTitle,
           std::string_view closedMessage, std::string_view openedTitle, std::string_view openedMessage) {
  return {{std::string(LetterInfo::ClosedTitle), texts.Get(closedTitle)},
          {std::string(LetterInfo::ClosedMessage), texts.Get(closedMessage)},
          {std::string(LetterInfo::OpenedTitle), texts.Get(openedTitle)},
          {std::string(LetterInfo::OpenedMessage), texts.Get(openedMessage)}};
}

// Common last step of the creators in this file that build a letter. The subtype is read from the
// data, so the data pointer must not be null. Correspondent and additions are left unset here; a
// creator that needs them fills them in on the returned letter.
std::shared_ptr<LetterInfo> Make(const std::shared_ptr<LetterData>& data, Texts texts, std::string icon) {
  auto letter = std::make_shared<LetterInfo>(data, std::move(texts), data->Subtype);
  letter->IconID = std::move(icon);
  return letter;
}

// Turns system notices into letters by subtype. Subtype 1 is computed from the letter's body in
// Maintenance, 2 to 8 come from the key table in TryCreate, and any other number gives a null
// pointer.
class SystemMailInfoCreator final : public IMailInfoCreator {
 public:
  // Keeps a reference to the services, not a copy, so the services object has to outlive the
  // creator. The same holds for the other creators here.
  explicit SystemMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    // One table row. Plain pointers to literals let the whole table be built at compile time.
    struct Keys {
      std::int32_t subtype;
      const char *closedTitle, *closedMessage, *openedTitle, *openedMessage;
    };
    // Subtypes 4, 5, 7 and 8 name one title key twice, because their closed and opened titles are
    // the same text. Each subtype has a single row; the loop below returns at the first match, so
    // a second row with the same number would never be reached.
    static constexpr Keys kKeys[] = {
        {2, "MAIL_UPDATE_FINISHED_CLOSED_TITLE", "MAIL_UPDATE_FINISHED_CLOSED_MESSAGE",
         "MAIL_UPDATE_FINISHED_OPEN_TITLE", "MAIL_UPDATE_FINISHED_OPEN_MESSAGE"},
        {3, "MAIL_IOS_NEW_CLOSED_TITLE", "MAIL_IOS_NEW_CLOSED_MESSAGE", "MAIL_IOS_NEW_OPEN_TITLE",
         "MAIL_IOS_NEW_OPEN_MESSAGE"},
        {4, "MAIL_IOS_REWARD_TITLE", "MAIL_IOS_REWARD_CLOSED_MESSAGE", "MAIL_IOS_REWARD_TITLE",
         "MAIL_IOS_REWARD_OPEN_MESSAGE"},
        {5, "MAIL_INFO_NERF_BROZG_TITLE", "MAIL_INFO_NERF_BROZG_CLOSED_MESSAGE", "MAIL_INFO_NERF_BROZG_TITLE",
         "MAIL_INFO_NERF_BROZG_OPEN_MESSAGE"},
        {6, "MAIL_ADMIN_GIFT_CLOSED_TITLE", "MAIL_ADMIN_GIFT_CLOSED_MESSAGE", "MAIL_ADMIN_GIFT_OPEN_TITLE",
         "MAIL_ADMIN_GIFT_OPEN_MESSAGE"},
        {7, "MAIL_SIEGE_WEEK_TITLE", "MAIL_SIEGE_WEEK_CLOSED_MESSAGE", "MAIL_SIEGE_WEEK_TITLE",
         "MAIL_SIEGE_WEEK_OPEN_MESSAGE"},
        {8, "MAIL_INFO_NERF_ZEGAN_TITLE", "MAIL_INFO_NERF_ZEGAN_CLOSED_MESSAGE", "MAIL_INFO_NERF_ZEGAN_TITLE",
         "MAIL_INFO_NERF_ZEGAN_OPEN_MESSAGE"},
    };
    const auto& texts = *_services.Localization;
    constexpr const char* kIcon = "UI_hero02";
    // Subtype 1 has no row in the table, so it has to be taken out before the loop, which would
    // end in a null pointer for it.
    if (data->Subtype == 1) return Maintenance(data, texts, kIcon);
    for (const auto& keys : kKeys) {
      if (keys.subtype != data->Subtype) continue;
      Texts four = Four(texts, keys.closedTitle, keys.closedMessage, keys.openedTitle, keys.openedMessage);
      // The opened message of subtype 8 takes arguments, so the plain text that Four put there is
      // replaced by a formatted one. The first argument is two hero names joined by a comma, the
      // second is one name. If hero 834 were not in the data, the first would read like "Name,
      // ...".
      if (keys.subtype == 8) {
        const std::string first = HeroName(442) + ", " + HeroName(834);
        four[std::string(LetterInfo::OpenedMessage)] =
            texts.Format(keys.openedMessage, {first, HeroName(955)});
      }
      return Make(data, std::move(four), kIcon);
    }
    return nullptr;
  }

 private:
  // The hero's name; "..." for a hero the data does not have.
  std::string HeroName(std::int32_t id) const {
    // A missing heroes config is treated like a missing hero, so the notice still gets built, with
    // dots for the name.
    auto hero = _services.HeroesConfig ? _services.HeroesConfig->GetHeroEntry(id) : nullptr;
    return hero ? _services.Localization->Get(hero->NameID) : std::string("...");
  }

  // Builds the notice of upcoming maintenance from the body's "starting_at" text and its
  // "duration" in seconds. Without a start that can be parsed there is nothing to announce, and
  // the result is a null pointer, as for an unknown subtype.
  std::shared_ptr<LetterInfo> Maintenance(const std::shared_ptr<LetterData>& data,
                                          const localization::ILocalization& texts, const char* icon) const {
    auto startText = model::dict::GetText(data->Contents, "starting_at");
    auto start = startText ? generic::try_parse::ToDateTime(*startText) : std::nullopt;
    if (!start) return nullptr;
    // The end is not in the body but derived: a start of 10:00 with a duration of 5400 seconds
    // ends at 11:30.
    const DateTime end = *start + generic::TimeSpan::FromSeconds(
                                      static_cast<double>(model::dict::GetLong(data->Contents, "duration")));
    // With no time provider the start itself serves as the present moment, so the comparison below
    // holds and the day reads as today.
    const DateTime now = _services.DateTimeProvider ? _services.DateTimeProvider->OnlineSyncTime() : *start;
    // Compares calendar dates, not the time left: a start on the 5th at 00:30 is not today when
    // the clock says the 4th at 23:50, although only 40 minutes lie between them.
    const bool today =
        start->Year() == now.Year() && start->Month() == now.Month() && start->Day() == now.Day();
    const std::string day = today ? texts.Get("TODAY") : ui::date_utils::FormatLocalDate(*start);
    // The closed message takes the day alone; the opened one takes the day, the start time and the
    // end time, in that order. Translations of the two keys have to count their placeholders the
    // same way.
    Texts four{
        {std::string(LetterInfo::ClosedTitle), texts.Get("MAIL_UPDATE_UPCOMING_CLOSED_TITLE")},
        {std::string(LetterInfo::OpenedTitle), texts.Get("MAIL_UPDATE_UPCOMING_OPEN_TITLE")},
        {std::string(LetterInfo::ClosedMessage), texts.Format("MAIL_UPDATE_UPCOMING_CLOSED_MESSAGE", {day})},
        {std::string(LetterInfo::OpenedMessage),
         texts.Format("MAIL_UPDATE_UPCOMING_OPEN_MESSAGE",
                      {day, ui::date_utils::FormatLocalTime(*start, true),
                       ui::date_utils::FormatLocalTime(end, true)})}};
    return Make(data, std::move(four), icon);
  }

  const MailServices& _services;
};

// Builds the marketplace letters. The three known subtypes share a title and an icon and differ in
// their message keys; the sold letter, subtype 2, also carries the listing for LetterBodyWidget to
// show.
class MarketMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit MarketMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    const auto& texts = *_services.Localization;
    // Both pointers are set by every case that goes on past the switch. The default case has to
    // return, since making a string view from a null pointer in the call to Four would be
    // undefined behaviour.
    const char *closed = nullptr, *opened = nullptr;
    switch (data->Subtype) {
      case 1:
        closed = "MAIL_TRADE_BUY_CLOSED_MSG", opened = "MAIL_TRADE_BUY_OPEN_MSG";
        break;
      case 2:
        closed = "MAIL_TRADE_SOLD_CLOSED_MSG", opened = "MAIL_TRADE_SOLD_OPEN_MSG";
        break;
      case 3:
        closed = "MAIL_TRADE_RETURN_CLOSED_MSG", opened = "MAIL_TRADE_RETURN_OPEN_MSG";
        break;
      default:
        return nullptr;
    }
    auto letter =
        Make(data, Four(texts, "MAIL_TRADE_TITLE", closed, "MAIL_TRADE_TITLE", opened), "mail_icon_trade");
    if (data->Subtype == 2) {
      // A sold letter whose body has no "lot" object is still created. It just has no
      // MarketLotAddition, and the letter panel then hides its lot block.
      if (const Json* lot = data->Contents.Find("lot"); lot != nullptr && lot->IsObject()) {
        auto& addition = letter->Attach<model::MarketLotAddition>();
        addition.Lot = model::MarketLot::Parse(*lot);
        // Set after parsing, because the assignment above replaces the whole lot and would wipe a
        // flag set earlier.
        addition.Lot.Own = true;
        // The describer is optional, and it may have no description for the item. In both cases
        // the listing stays attached with LootData as parsing left it; SetSections in
        // LetterBodyWidget accepts a null one and shows an empty name.
        if (_services.LootDescriber != nullptr)
          if (auto shown = _services.LootDescriber->GetLootUIItemData(
                  addition.Lot.ItemConfigId, generic::Quad(addition.Lot.Quantity), true))
            addition.Lot.LootData = std::make_shared<const model::LootUIItemData>(std::move(*shown));
      }
    }
    return letter;
  }

 private:
  const MailServices& _services;
};

// Unlike the system and marketplace creators, this one does not turn an unknown subtype down: it
// returns a letter with the icon and no texts.
class DarkCastleMailCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* Icon = "npc_rune_king";
  static constexpr const char* HorseshoesTitleKey = "MAIL_LETTER_CASTLE_TITLE";
  static constexpr const char* HorseshoesDescKey = "MAIL_LETTER_CASTLE_BONUS_INFO";
  explicit DarkCastleMailCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    // The empty braces give a letter with no text under any key. TextOf in LetterBodyWidget turns
    // a text that is not found into an empty string, so such a letter opens blank.
    if (data->Subtype != 1) return Make(data, {}, Icon);
    // The closed and the opened view use the same two keys, so the list already shows the full
    // message.
    return Make(data,
                Four(*_services.Localization, HorseshoesTitleKey, HorseshoesDescKey, HorseshoesTitleKey,
                     HorseshoesDescKey),
                Icon);
  }

 private:
  const MailServices& _services;
};

// Builds the letters about an army sent back. Subtype 1 gets texts and, when the data has loot, a
// list of the returned units; other subtypes get the bare letter with the icon.
class RealmMailCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* Icon = "set_zombies";
  static constexpr const char* ReturnTitleKey = "MAIL_CLAN_RETURN_ARMY_TITLE";
  static constexpr const char* ReturnClosedMsgKey = "MAIL_CLAN_RETURN_ARMY_CLOSED_MESSAGE";
  static constexpr const char* ReturnOpenMsgKey = "MAIL_CLAN_RETURN_ARMY_OPEN_MESSAGE";
  explicit RealmMailCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (data->Subtype != 1) return Make(data, {}, Icon);
    auto letter = Make(
        data,
        Four(*_services.Localization, ReturnTitleKey, ReturnClosedMsgKey, ReturnTitleKey, ReturnOpenMsgKey),
        Icon);
    // The addition is attached only when there is loot, because LetterBodyWidget shows its units
    // strip for every letter that has a UnitsLetterAddition.
    if (!data->Loot.empty()) {
      auto& units = letter->Attach<model::UnitsLetterAddition>();
      for (const auto& item : data->Loot)
        if (auto shown = _services.LootDescriber->GetLootUIItemData(item.Id(), item.Count(), true))
          units.Loot.push_back(*shown);
      // The letter takes the picture of its first described unit. Items the describer gives
      // nothing for are left out above, so the list can be empty although the loot was not; then
      // the default icon stays, and front() is not called on an empty vector.
      if (!units.Loot.empty()) letter->IconID = units.Loot.front().Icon;
    }
    return letter;
  }

 private:
  const MailServices& _services;
};

// "SHORT - NAME" of the body's league; " - " between empty texts for an unknown one.
std::string LeagueName(const MailServices& services, const Json& body) {
  // The id is read as text and then parsed. A missing id, a text that is not a number, a missing
  // config and an id the config lacks all end at the same null league. With the short name "B2"
  // and the name "Bronze" the result is "B2 - Bronze".
  auto id = model::dict::GetText(body, "league_id");
  auto number = id ? generic::try_parse::ToInt(*id) : std::nullopt;
  auto league = number && services.BattlerConfig ? services.BattlerConfig->GetLeagueEntry(*number) : nullptr;
  if (!league) return " - ";
  return services.Localization->Get(league->ShortNameID()) + " - " +
         services.Localization->Get(league->NameID);
}

// Builds the letter that tells a player the place reached in a battler rating, with the league as
// its title.
class BattlerRatingsMailInfoCreator final : public IMailInfoCreator {
 public:
  explicit BattlerRatingsMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    const std::int64_t place = model::dict::GetLong(data->Contents, "place");
    // A place has to be 1 or higher, and the body must name a league. Only the presence of
    // "league_id" is checked: a value LeagueName cannot resolve still gives a letter, titled " -
    // ".
    if (place <= 0 || !data->Contents.Contains("league_id")) return nullptr;
    const auto& texts = *_services.Localization;
    const std::string league = LeagueName(_services, data->Contents);
    // The fifth text is not one of the four usual ones. SetSections in LetterBodyWidget looks it
    // up by the literal "rating_score_title" to head the number stored below, so the two spellings
    // must stay equal.
    Texts four{{std::string(LetterInfo::ClosedTitle), league},
               {std::string(LetterInfo::OpenedTitle), league},
               {std::string(LetterInfo::ClosedMessage), texts.Get("RATINGS_MAIL_TEXT")},
               {std::string(LetterInfo::OpenedMessage), texts.Get("RATINGS_COMPLETED_PLACE")},
               {"rating_score_title", texts.Get("RATINGS_COMPLETED_VALUE_PLACE")}};
    auto letter = Make(data, std::move(four), "rating_bb_event_01");
    // Rating holds the place, not a score; the panel prints it with grouped digits.
    letter->Attach<model::BattlerRatingAddition>().Rating = place;
    return letter;
  }

 private:
  const MailServices& _services;
};

// Reports a defence in the battler. The numbers and the reason travel in a BattlerDefenseAddition,
// the league and the player's name go into the texts, and LetterBodyWidget joins them in its
// defence block.
class BattlerDefenseMailInfoCreator final : public IMailInfoCreator {
 public:
  // The name a text is filed under, not a localization key. LetterBodyWidget reads the same
  // literal, so a change here needs the same change there.
  static constexpr const char* RatingTitle = "rating_title";
  // The two reason constants are localization keys. They are stored untranslated in LoseReasonKey
  // and looked up when the letter is shown.
  static constexpr const char* FullDefReasonKey = "MAIL_BATTLER_DEFEND_FULL_DEFEAT";
  static constexpr const char* OneClanReasonKey = "MAIL_BATTLER_DEFEND_ONE_CLAN";
  // Why a won defence still lost points, by the server's name.
  ORVIK_MEMBER_ENUM(LosePointsReason, std::int32_t, None = 0, defeat = 1, clanmate = 2)
  explicit BattlerDefenseMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    const Json& body = data->Contents;
    if (!body.Contains("league_id")) return nullptr;
    auto addition = std::make_shared<model::BattlerDefenseAddition>();
    addition->NewRating = model::dict::GetInt(body, "new_rating");
    addition->RatingDiff = model::dict::GetInt(body, "rating_change");
    // The reason is compared with the enumerators' own names, which is why these are spelled in
    // lower case like the server's words; renaming one would break the match. A missing or
    // different reason matches neither, LoseReasonKey stays empty, and the panel hides that line.
    const std::string reason = model::dict::GetText(body, "safe_points_change_reason").value_or("");
    if (reason == generic::EnumName(LosePointsReason::defeat)) addition->LoseReasonKey = FullDefReasonKey;
    if (reason == generic::EnumName(LosePointsReason::clanmate)) addition->LoseReasonKey = OneClanReasonKey;
    const auto& texts = *_services.Localization;
    const std::string league = LeagueName(_services, body);
    // Subtype 3 is a win, 2 a draw and 1 a loss. SetSections picks the colour of the rating change
    // by the same numbers.
    const char* opened = data->Subtype == 3   ? "MAIL_BATTLER_DEFEND_OPEN_WIN_MESSAGE"
                         : data->Subtype == 2 ? "MAIL_BATTLER_DEFEND_OPEN_DRAW_MESSAGE"
                         : data->Subtype == 1 ? "MAIL_BATTLER_DEFEND_OPEN_LOSE_MESSAGE"
                                              : nullptr;
    // A letter without a correspondent gets an empty name, so Format still receives its one
    // argument.
    const std::string name = data->Correspondent
                                 ? ui::UIHelper::Literal(ui::UIHelper::FormattedPlayerName(
                                       data->Correspondent->Name, data->Correspondent->PlayerType))
                                 : std::string();
    std::string message = opened != nullptr ? texts.Format(opened, {name}) : std::string();
    if (message.empty()) message = "Lorem ipsum dolor sit amet";
    Texts texts5{
        {std::string(LetterInfo::ClosedTitle), texts.Format("MAIL_BATTLER_DEFEND_CLOSED_TITLE", {league})},
        {std::string(LetterInfo::ClosedMessage), texts.Get("MAIL_BATTLER_DEFEND_CLOSED_MESSAGE")},
        {std::string(LetterInfo::OpenedTitle), texts.Format("MAIL_BATTLER_DEFEND_OPEN_TITLE", {league})},
        {std::string(LetterInfo::OpenedMessage), message},
        {RatingTitle, texts.Get("MAIL_BATTLER_DEFEND_OPEN_POINTS_MESSAGE")}};
    auto letter = Make(data, std::move(texts5), "mail_icon_unknown");
    // Make leaves the correspondent unset. It is needed here for the sender line and for the tap
    // on the portrait that opens the sender's profile.
    letter->Correspondent = data->Correspondent;
    // The pointer is moved into the letter, so the local one is empty from here on; every field
    // has to be filled before this line.
    letter->Additions.push_back(std::move(addition));
    return letter;
  }

 private:
  const MailServices& _services;
};

}  // namespace

// The creator classes are local to this file, so other code can get one only through these
// functions, as the common interface. The services passed in must live as long as the creator
// returned.
std::shared_ptr<IMailInfoCreator> MakeSystemMailCreator(const MailServices& services) {
  return std::make_shared<SystemMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeMarketMailCreator(const MailServices& services) {
  return std::make_shared<MarketMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeDarkCastleMailCreator(const MailServices& services) {
  return std::make_shared<DarkCastleMailCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeRealmMailCreator(const MailServices& services) {
  return std::make_shared<RealmMailCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeBattlerRatingsMailCreator(const MailServices& services) {
  return std::make_shared<BattlerRatingsMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeBattlerDefenseMailCreator(const MailServices& services) {
  return std::make_shared<BattlerDefenseMailInfoCreator>(services);
}

}  // namespace orvik::features::mail
