// The creators of the clan's news letters and of the clan mines' letters.
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_json.h"
#include "config/mail/mail_config.h"
#include "features/mail/info/mail_info_factory.h"
#include "localization/localization_interface.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_describer.h"
#include "model/players/clan_permissions.h"
#include "model/players/player_hero.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail {

using generic::Json;
using model::LetterData;
using model::LetterInfo;
using model::MailType;

namespace {

// Turns the string_view constants of LetterInfo into owned strings, because the text map is keyed
// and indexed with std::string.
std::string Key(std::string_view key) { return std::string(key); }

// Builds the letters about events in a clan, starting from the mail template of the subtype and
// replacing texts where an event has names to fill in. Texts collect in a local map that is moved
// into the letter at both successful exits, so a new early return must move them too or the letter
// stays blank.
class ClanChangesMailCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* NewLvlKey = "level";
  static constexpr const char* UserInfoKey = "user_info";
  static constexpr const char* BestHeroesKey = "best_heroes";
  static constexpr const char* ClanInfoKey = "clan_info";
  explicit ClanChangesMailCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (_services.MailConfig == nullptr) return nullptr;
    // The template decides which subtypes exist: one without an entry gives no letter, even if the
    // switch below has a case for it.
    auto entry = _services.MailConfig->GetEntry(MailType::ClanChanges, data->Subtype);
    if (!entry) return nullptr;
    const Json& body = data->Contents;
    const auto& texts = *_services.Localization;
    Texts textData;
    for (const auto& [key, localizationKey] : entry->LocalizationKeys)
      textData[key] = texts.Get(localizationKey);
    // Replaces a plain template text with one that has its arguments filled in. It looks the key
    // up in the template again because textData holds finished texts and not their localization
    // keys; a template without that key is left as it is.
    auto formatted = [&](std::string_view key, const std::vector<std::string>& arguments) {
      auto found = entry->LocalizationKeys.find(Key(key));
      if (found != entry->LocalizationKeys.end()) textData[Key(key)] = texts.Format(found->second, arguments);
    };

    std::optional<model::ClanBaseData> clan;
    const auto clanId = model::dict::GetText(body, "clan_id");
    if (const Json* info = model::dict::GetObject(body, ClanInfoKey)) {
      clan = model::ClanBaseData::ParseBaseData(*info);
      // The clan_id at the top of the body takes precedence over the ID parsed from clan_info, so
      // later comparisons use the same id that the letter itself carries.
      if (clanId) clan->ID = *clanId;
    }
    if (data->Subtype == 2) {
      const std::int32_t level = model::dict::GetInt(body, NewLvlKey);
      // A level of zero would make the message meaningless, so such a letter is refused. For a
      // level of 7 the opened message is formatted with "7".
      if (level == 0) return nullptr;
      formatted(LetterInfo::OpenedMessage, {std::to_string(level)});
    }
    auto letter = std::make_shared<LetterInfo>(data, Texts{}, data->Subtype);
    letter->IconID = entry->IconID.value_or("");
    // Both the clan's data and its id are needed here; with either one missing the letter is still
    // made, only without this addition.
    if (data->Subtype == 1 && clan && clanId) {
      auto& inactive = letter->Attach<model::InactiveClanAddition>();
      inactive.Clan = clan;
      const model::IUserProfile* profile = _services.UserProfile;
      // The player's own clan is looked up on each call and not stored now, so a player who
      // changes clan after the letter was built gets the current answer. The lambda holds the bare
      // profile pointer, so the profile has to outlive the letter.
      inactive.SelfClanIdProvider = [profile]() -> std::optional<std::string> {
        return profile != nullptr ? profile->ClanId() : std::nullopt;
      };
    }
    const Json* user = model::dict::GetObject(body, UserInfoKey);
    // Without a user there is nobody to name, so the letter leaves here with its template texts
    // and the switch over the subtypes is not reached.
    if (user == nullptr) {
      letter->TextData = std::move(textData);
      return letter;
    }
    auto& userInfo = letter->Attach<model::UserInfoLetterAddition>();
    userInfo.Id = model::dict::GetText(*user, "id").value_or("");
    userInfo.Nick = model::dict::GetText(*user, "name").value_or("");
    userInfo.Restarts = model::dict::GetInt(*user, "ascension_count");
    userInfo.ReachedLevel = model::dict::GetInt(*user, "max_reached_level");
    if (const Json* best = user->Find(BestHeroesKey); best != nullptr && best->IsArray()) {
      // The time is read once, so all heroes in the list are parsed against the same moment.
      // Without a provider a default DateTime is used.
      const generic::DateTime now =
          _services.DateTimeProvider ? _services.DateTimeProvider->OnlineSyncTime() : generic::DateTime();
      std::vector<model::PlayerHero> heroes;
      try {
        heroes = model::PlayerHero::ParseList(*best, now);
      } catch (const generic::JsonError&) {
        // A malformed list costs the letter its heroes but not its other contents: the error stops
        // here and the loop below runs over nothing.
        heroes.clear();
      }
      for (const auto& hero : heroes) {
        // The config entry may be null, for a hero the config doesn't know or when there is no
        // config. The hero is still added, so code that reads BestHeroes must check the first
        // element of the pair.
        auto config = _services.HeroesConfig
                          ? _services.HeroesConfig->GetHeroEntry(static_cast<std::int32_t>(hero.ID))
                          : nullptr;
        model::HeroFrameData frame;
        // A default frame stands in both when there is no registry and when the registry has no
        // frame for this mix of rarity, stars and valor.
        if (_services.HeroFrameRegistry != nullptr)
          frame = _services.HeroFrameRegistry
                      ->GetFrameSpriteData(hero.Rarity, hero.Stars, hero.InfinityGemSince.has_value(),
                                           hero.Valor, model::EliteData::Default(), "")
                      .value_or(model::HeroFrameData{});
        userInfo.BestHeroes.emplace_back(std::move(config), std::move(frame));
      }
    }
    // The sender named by the letter data wins; only when it is absent is one parsed from the same
    // user object that filled userInfo.
    letter->Correspondent = data->Correspondent ? data->Correspondent : LetterData::ParseLetterPlayer(*user);

    // The nickname goes through Literal before it becomes a format argument, while userInfo.Nick
    // keeps the text as received.
    const std::string nick = ui::UIHelper::Literal(userInfo.Nick);
    switch (data->Subtype) {
      // From here on the texts use fixed localization keys and overwrite the template's messages.
      // The titles still come from the template, except in the second branch of case 8.
      case 3:
        textData[Key(LetterInfo::ClosedMessage)] =
            texts.Format("MAIL_CLAN_USER_JOINED_CLOSED_MESSAGE", {nick});
        textData[Key(LetterInfo::OpenedMessage)] = texts.Format("MAIL_CLAN_USER_JOINED_MESSAGE", {nick});
        break;
      // One sentence serves as both the closed and the opened message, as it also does in cases 5
      // and 6. It names the member, who made the change and the new rank.
      case 4: {
        const std::string changed =
            texts.Format("MAIL_CLAN_USER_CHANGED_ROLE_MESSAGE",
                         {nick, ui::UIHelper::Literal(model::dict::GetText(body, "changed_by").value_or("")),
                          ui::UIHelper::GetLocalizedClanRank(
                              static_cast<model::ClanRank>(model::dict::GetInt(body, "role")))});
        textData[Key(LetterInfo::ClosedMessage)] = changed;
        textData[Key(LetterInfo::OpenedMessage)] = changed;
        break;
      }
      case 5: {
        const std::string kicked =
            texts.Format("MAIL_CLAN_USER_KICKED_MESSAGE",
                         {nick, ui::UIHelper::Literal(model::dict::GetText(body, "kicked_by").value_or(""))});
        textData[Key(LetterInfo::ClosedMessage)] = kicked;
        textData[Key(LetterInfo::OpenedMessage)] = kicked;
        break;
      }
      case 6: {
        const std::string left = texts.Format("MAIL_CLAN_USER_LEFT_MESSAGE", {nick});
        textData[Key(LetterInfo::ClosedMessage)] = left;
        textData[Key(LetterInfo::OpenedMessage)] = left;
        break;
      }
      case 8: {
        const model::Player* me = _services.UserProfile ? &_services.UserProfile->CurrentPlayer() : nullptr;
        const Json* owner = model::dict::GetObject(body, "owner_info");
        // The order of the checks matters: me is non-null only when UserProfile is, so the profile
        // can be dereferenced at the end of the chain.
        const bool owns = me != nullptr && owner != nullptr &&
                          model::dict::GetText(*owner, "id").value_or("") == _services.UserProfile->Id();
        if (owns) {
          textData[Key(LetterInfo::ClosedMessage)] =
              texts.Format("MAIL_CLAN_LEADERSHIP_REQ_CLOSED_MSG", {nick});
          textData[Key(LetterInfo::OpenedMessage)] =
              texts.Format("MAIL_CLAN_LEADERSHIP_REQ_OPEN_MSG", {nick});
        } else {
          // When the owner named in the body is someone else, the titles are replaced as well as
          // the messages, so that the letter doesn't address the reader as the owner.
          textData[Key(LetterInfo::ClosedMessage)] =
              texts.Format("MAIL_CLAN_LEADERSHIP_REQ_OTHER_CLOSED_MSG", {nick});
          textData[Key(LetterInfo::OpenedMessage)] =
              texts.Format("MAIL_CLAN_LEADERSHIP_REQ_OTHER_OPEN_MSG", {nick});
          const std::string title = texts.Get("MAIL_CLAN_LEADERSHIP_REQ_OTHER_TITLE");
          textData[Key(LetterInfo::ClosedTitle)] = title;
          textData[Key(LetterInfo::OpenedTitle)] = title;
        }
        // Granted only to a player who is Leader of the very clan the letter is about. The answer
        // is fixed when the letter is built, unlike SelfClanIdProvider above, which asks the
        // profile each time.
        letter->Attach<model::ChangeClanOwnershipAddition>().CanManageChanges =
            clanId && me != nullptr && me->Rank == model::ClanRank::Leader && me->Clan &&
            me->Clan->ID == *clanId;
        break;
      }
      default:
        break;
    }
    letter->TextData = std::move(textData);
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the letters for the start (subtype 0) and the end (subtype 1) of a clan mine. It works
// without the mail template: icon and text keys are constants here. Any other subtype still yields
// a letter, with the icon but no texts.
class ClanMineMailCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* Icon = "mail_icon_clan_cave";
  static constexpr const char* ClansKey = "clans";
  static constexpr const char* SelfClanKey = "clan_id";
  static constexpr const char* RewardKey = "reward";
  static constexpr const char* NewTitleKey = "MAIL_CLAN_MINE_NEW_TITLE";
  static constexpr const char* NewClosedMsgKey = "MAIL_CLAN_MINE_NEW_CLOSED_MSG";
  static constexpr const char* NewOpenMsgKey = "MAIL_CLAN_MINE_NEW_OPEN_MSG";
  static constexpr const char* BonusKey = "MAIL_LETTER_CLAN_MINE_BONUS_INFO";
  static constexpr const char* FinishTitleKey = "MAIL_CLAN_MINE_FINISH_TITLE";
  static constexpr const char* FinishClosedMsgKey = "MAIL_CLAN_MINE_FINISH_CLOSED_MSG";
  static constexpr const char* FinishOpenMsgNoRewardKey = "MAIL_CLAN_MINE_FINISH_OPEN_MSG_NO_REWARD";
  static constexpr const char* FinishOpenMsgRewardKey = "MAIL_CLAN_MINE_FINISH_OPEN_MSG_REWARD";
  explicit ClanMineMailCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    auto letter = std::make_shared<LetterInfo>(data, Texts{}, data->Subtype);
    letter->IconID = Icon;
    const Json& body = data->Contents;
    const auto& texts = *_services.Localization;
    if (data->Subtype == 1) {
      std::vector<config::LootData> reward;
      if (const Json* object = model::dict::GetObject(body, RewardKey))
        reward = config::loot_json::ParseObjDict(*object, true).value_or(std::vector<config::LootData>{});
      const std::string title = texts.Get(FinishTitleKey);
      letter->TextData = {{Key(LetterInfo::ClosedTitle), title},
                          {Key(LetterInfo::OpenedTitle), title},
                          {Key(LetterInfo::ClosedMessage), texts.Get(FinishClosedMsgKey)}};
      if (!reward.empty()) {
        letter->TextData[Key(LetterInfo::OpenedMessage)] = texts.Get(FinishOpenMsgRewardKey);
        auto& addition = letter->Attach<model::RewardLetterAddition>();
        // Items for which the describer returns nothing are skipped, and without a describer Loot
        // stays empty. The choice of message above depends on the parsed reward alone.
        if (_services.LootDescriber != nullptr)
          for (const auto& item : reward)
            if (auto shown = _services.LootDescriber->GetLootUIItemData(item.Id(), item.Count(), true))
              addition.Loot.push_back(*shown);
      } else {
        letter->TextData[Key(LetterInfo::OpenedMessage)] = texts.Get(FinishOpenMsgNoRewardKey);
      }
    } else if (data->Subtype == 0) {
      const std::string selfId = model::dict::GetText(body, SelfClanKey).value_or("");
      std::optional<model::ClanBaseData> own, rival;
      if (const Json* clans = body.Find(ClansKey); clans != nullptr && clans->IsArray()) {
        // The first clan with the player's clan id becomes own and the first with another id
        // becomes rival; later ones are ignored. With clan_id "a" and clans b, a, c the result is
        // own a and rival b, so the order of the array only matters among rivals.
        for (const Json& element : clans->AsArray()) {
          if (!element.IsObject()) continue;
          model::ClanBaseData clan = model::ClanBaseData::ParseBaseData(element);
          if (clan.ID == selfId) {
            if (!own) own = std::move(clan);
          } else if (!rival) {
            rival = std::move(clan);
          }
        }
      }
      const std::string title = texts.Get(NewTitleKey);
      letter->TextData = {{Key(LetterInfo::ClosedTitle), title},
                          {Key(LetterInfo::OpenedTitle), title},
                          {Key(LetterInfo::ClosedMessage), texts.Get(NewClosedMsgKey)},
                          {Key(LetterInfo::OpenedMessage),
                           texts.Format(NewOpenMsgKey, {ui::UIHelper::Literal(rival ? rival->Name : ""),
                                                        ui::UIHelper::Literal(own ? own->Name : "")})}};
      // The bonus line depends on the loot attached to the letter data, not on the reward object
      // in the body that subtype 1 reads.
      if (!data->Loot.empty()) letter->TextData["add_message"] = texts.Get(BonusKey);
    }
    return letter;
  }

 private:
  const MailServices& _services;
};

}  // namespace

// The creator classes are private to this file, so callers get them only through the interface.
// Each creator keeps a reference to services, which therefore has to live longer than the creator.
std::shared_ptr<IMailInfoCreator> MakeClanChangesMailCreator(const MailServices& services) {
  return std::make_shared<ClanChangesMailCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeClanMineMailCreator(const MailServices& services) {
  return std::make_shared<ClanMineMailCreator>(services);
}

}  // namespace orvik::features::mail
