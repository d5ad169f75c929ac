// The creators of the game's service letters that grant or announce something: the daily ability
// bonus, a hero's raised rarity and a purchase delivered later.
#include "config/abilities/hero_abilities_config.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_extensions.h"
#include "features/bank/bank_ui_item.h"
#include "features/mail/info/mail_info_factory.h"
#include "generic/numbers/big_number.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_helper.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_describer.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail {

using model::LetterData;
using model::LetterInfo;

namespace {

std::string Key(std::string_view key) { return std::string(key); }

// All four parameters are strings, so a swapped pair still compiles: the closed title and message
// come first, then the opened ones.
Texts Four(std::string closedTitle, std::string closedMessage, std::string openedTitle,
           std::string openedMessage) {
  return {{Key(LetterInfo::ClosedTitle), std::move(closedTitle)},
          {Key(LetterInfo::ClosedMessage), std::move(closedMessage)},
          {Key(LetterInfo::OpenedTitle), std::move(openedTitle)},
          {Key(LetterInfo::OpenedMessage), std::move(openedMessage)}};
}

// Reads the subtype straight from data, which must therefore not be null. The letter shares
// ownership of data with the caller.
std::shared_ptr<LetterInfo> Make(const std::shared_ptr<LetterData>& data, Texts texts, std::string icon) {
  auto letter = std::make_shared<LetterInfo>(data, std::move(texts), data->Subtype);
  letter->IconID = std::move(icon);
  return letter;
}

// Builds the letter for a daily ability by tracing the ability id to its hero. The ability's name
// is the title, the hero's name goes into the message and the hero's icon is used; the same title
// and message serve the closed and the opened letter. A null result means that the data could not
// be turned into such a letter.
class DailyAbilityBonusMailInfoCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* AbilityIdKey = "ability_id";
  static constexpr const char* ClosedMessageKey = "MAIL_DAILY_ABILITY_BONUS_CLOSED_MESSAGE";
  explicit DailyAbilityBonusMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    const std::int32_t abilityId = model::dict::GetInt(data->Contents, AbilityIdKey);
    // An id of 0 stands for no ability, and a letter without loot is refused although the loot
    // itself is not used in the texts.
    if (abilityId == 0 || data->Loot.empty() || _services.HeroAbilitiesConfig == nullptr ||
        _services.HeroesConfig == nullptr)
      return nullptr;
    const std::int32_t heroId = _services.HeroAbilitiesConfig->FindDailyHero(abilityId);
    if (heroId == 0) return nullptr;
    auto hero = _services.HeroesConfig->GetHeroEntry(heroId);
    auto ability = (*_services.HeroAbilitiesConfig)[abilityId];
    if (!hero || !ability) return nullptr;
    // Localization is dereferenced without a test, unlike the configs above, so it must be set
    // before a letter is created.
    const auto& texts = *_services.Localization;
    const std::string title = texts.Get(ability->NameID);
    const std::string message = texts.Format(ClosedMessageKey, {texts.Get(hero->NameID)});
    return Make(data, Four(title, message, title, message), hero->IconID);
  }

 private:
  // Held by reference: the services must outlive the creator, and a config pointer set in them
  // later is seen by the next TryCreate.
  const MailServices& _services;
};

// Builds the letter about a hero's new rarity, with added lines that compare the limits of the
// previous rarity with the new ones. The closed texts name the hero alone, and the opened message
// names the rarity as well.
class HeroRarityUpgradedMailInfoCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* NewRarityKey = "rarity";
  static constexpr const char* MaxLevelKey = "POPUP_RARITY_MAX_LEVEL";
  static constexpr const char* MaxGildKey = "POPUP_RARITY_MAX_GILD";
  static constexpr const char* DPSBonusKey = "POPUP_RARITY_DPS_BONUS";
  explicit HeroRarityUpgradedMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (_services.HeroesConfig == nullptr) return nullptr;
    const auto& heroes = *_services.HeroesConfig;
    auto hero = heroes.GetHeroEntry(model::dict::GetInt(data->Contents, "hero"));
    // The default is -1 so that a missing rarity can be told from a stored 0, which goes on to the
    // lookup.
    const std::int32_t rarity = model::dict::GetInt(data->Contents, NewRarityKey, -1);
    if (!hero || rarity == -1) return nullptr;
    auto now = heroes.GetRarityEntry(rarity);
    auto before = heroes.GetPreviousRarityEntry(rarity);
    // Both entries are needed for the comparison, so a rarity with no previous entry gives no
    // letter.
    if (!now || !before) return nullptr;
    const auto& texts = *_services.Localization;
    const std::string name = texts.Get(hero->NameID);
    auto letter =
        Make(data,
             Four(texts.Get("MAIL_RARITY_CLOSED_TITLE"), texts.Format("MAIL_RARITY_CLOSED_MESSAGE", {name}),
                  texts.Get("MAIL_RARITY_OPEN_TITLE"),
                  texts.Format("MAIL_RARITY_OPEN_MESSAGE",
                               {name, ui::UIHelper::UnbreakSpaces(texts.Get(now->NameID))})),
             hero->IconID);
    // The addition is attached to the letter and filled through the reference, so the letter has
    // to exist first.
    auto& lines = letter->Attach<model::RarityUpgradeAddition>();
    // The old value comes first and the new one second, here and in the gild line; the localized
    // formats rely on that order.
    lines.LvlChangeText =
        texts.Format(MaxLevelKey, {std::to_string(before->MaxHeroLevel), std::to_string(now->MaxHeroLevel)});
    lines.GildChangeText =
        texts.Format(MaxGildKey, {std::to_string(before->MaxGildLevel), std::to_string(now->MaxGildLevel)});
    // DPSBonus is a multiplier and the text takes the gain in percent: 1.5 becomes (1.5 - 1) * 100
    // = 50.
    lines.DmgText = texts.Format(
        DPSBonusKey, {generic::BigNumber::ShortenToString((now->DPSBonus - 1) * 100, false, false)});
    return letter;
  }

 private:
  const MailServices& _services;
};

// Builds the letter for a bank lot in one of two forms, depending on whether the lot is a single
// in-app ticket or anything else. Both forms carry a BankLotAddition with the lot's id and
// picture; the texts and the source of its title and description differ.
class DelayedPurchaseMailInfoCreator final : public IMailInfoCreator {
 public:
  static constexpr const char* BankLotKey = "bank_lot_id";
  explicit DelayedPurchaseMailInfoCreator(const MailServices& services) : _services(services) {}

  std::shared_ptr<LetterInfo> TryCreate(const std::shared_ptr<LetterData>& data) override {
    if (_services.BankConfig == nullptr) return nullptr;
    auto entry = _services.BankConfig->GetEntry(model::dict::GetInt(data->Contents, BankLotKey));
    if (!entry) return nullptr;
    const auto& texts = *_services.Localization;
    const auto& pack = entry->Formats;
    // The order of the tests matters: SimpleId is read after IsSimple has confirmed a simple pack
    // and LootConfig is known to be set. Without LootConfig, a ticket is treated as an ordinary
    // purchase.
    const bool ticket = pack.IsSimple() && _services.LootConfig != nullptr &&
                        config::LootConfigExtensions::Type(*_services.LootConfig, pack.SimpleId()) ==
                            config::LootType::InappTicket;
    auto addition = std::make_shared<model::BankLotAddition>();
    addition->Id = entry->Id;
    addition->Pic = entry->IconID;
    std::shared_ptr<LetterInfo> letter;
    if (ticket) {
      letter = Make(
          data,
          Four(texts.Get("MAIL_INAPP_TICKET_CLOSED_TITLE"), texts.Get("MAIL_INAPP_TICKET_CLOSED_MESSAGE"),
               texts.Get("MAIL_INAPP_TICKET_OPEN_TITLE"), texts.Get("MAIL_INAPP_TICKET_OPEN_MESSAGE")),
          "UI_hero_event_hero_03");
      // The ticket's title and description come from the loot itself, described for a quantity of
      // one. With no describer or no description, both keep their default values and the letter is
      // still made.
      if (_services.LootDescriber != nullptr)
        if (auto shown =
                _services.LootDescriber->GetLootUIItemData(pack.SimpleId(), generic::Quad(1), true)) {
          addition->Title = shown->Title;
          addition->Desc = shown->Desc;
        }
    } else {
      letter = Make(data,
                    Four(texts.Get("MAIL_DELAYED_PURCHASE_CLOSED_TITLE"),
                         texts.Get("MAIL_DELAYED_PURCHASE_CLOSED_MESSAGE"),
                         texts.Get("MAIL_DELAYED_PURCHASE_OPEN_TITLE"),
                         texts.Get("MAIL_DELAYED_PURCHASE_OPEN_MESSAGE")),
                    "UI_hero_event_hero_03");
      // An ordinary lot takes its title from the bank entry. Its description also needs the item
      // info, so it stays at its default when the helper or the info is absent.
      addition->Title = texts.Get(entry->NameID);
      if (_services.BankHelper != nullptr)
        if (auto info = _services.BankHelper->GetItemInfo(entry))
          addition->Desc = bank::BankUIItem::GetDescriptionText(*entry, info->Quantity());
    }
    // Comes last because the move empties the local pointer; the fields have to be filled before
    // this.
    letter->Additions.push_back(std::move(addition));
    return letter;
  }

 private:
  const MailServices& _services;
};

}  // namespace

// The creator classes are local to this source, so these functions are how other code obtains
// them, through the IMailInfoCreator interface. The services passed in must outlive the returned
// creator.
std::shared_ptr<IMailInfoCreator> MakeDailyAbilityBonusMailCreator(const MailServices& services) {
  return std::make_shared<DailyAbilityBonusMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeHeroRarityUpgradedMailCreator(const MailServices& services) {
  return std::make_shared<HeroRarityUpgradedMailInfoCreator>(services);
}
std::shared_ptr<IMailInfoCreator> MakeDelayedPurchaseMailCreator(const MailServices& services) {
  return std::make_shared<DelayedPurchaseMailInfoCreator>(services);
}

}  // namespace orvik::features::mail
