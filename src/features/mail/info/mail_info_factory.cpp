/*
 * Builds displayable letters in two stages. Injection fills one shared set of services and a table
 * of creators keyed by mail type, so it must come before any parsing. Parsing then picks a
 * creator, a config template or the sent-letter creator to make the base letter, and a null from
 * that stage ends the work. Loot and lost heroes are added afterwards in one place, whichever way
 * the letter was made. Two free functions at the end clean up text written by players.
 */
#include "features/mail/info/mail_info_factory.h"

#include "config/heroes/heroes_config.h"
#include "config/mail/mail_config.h"
#include "localization/localization_interface.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_describer.h"

namespace orvik::features::mail {

using model::LetterData;
using model::LetterInfo;
using model::MailType;

MailInfoFactory::MailInfoFactory() = default;
MailInfoFactory::~MailInfoFactory() = default;

void MailInfoFactory::OnInjected() {
  // The mailbox hands itself over on its own injection, which may come first.
  const model::IMailController* mailbox = _services.Mailbox;
  // The values are positional and must follow the field order of MailServices. Fields not listed
  // here go back to null, which is why the mailbox is saved first and the other services are
  // assigned one by one below.
  _services = MailServices{Localization,  MailConfigTbl, HeroesConfig,    BattlerConfig,
                           LootDescriber, UserProfile,   DateTimeProvider};
  _services.Mailbox = mailbox;
  _services.HeroFrameRegistry = HeroFrameRegistry;
  _services.BossSiegeConfig = BossSiegeConfig;
  _services.LairSiegeConfig = LairSiegeConfig;
  _services.RoyalHuntConfig = RoyalHuntConfig;
  _services.LabyrinthConfig = LabyrinthConfig;
  _services.MobsConfig = MobsConfig;
  _services.DailyBossesConfig = DailyBossesConfig;
  _services.RatingBossConfig = RatingBossConfig;
  _services.WeeklyRatingsConfig = WeeklyRatingsConfig;
  _services.HeroAbilitiesConfig = HeroAbilitiesConfig;
  _services.BankConfig = BankConfig;
  _services.LootConfig = LootConfig;
  _services.BankHelper = BankHelper;
  // Types without a creator take the templates of the mail config.
  _creators[MailType::DailyAbilityBonus] = MakeDailyAbilityBonusMailCreator(_services);
  // Creators are made only after the services above are filled in, since each factory function
  // receives them and may read them at once.
  _creators[MailType::RatingBoss] = MakeRatingBossMailCreator(_services);
  _creators[MailType::WeeklyRatingsMail] = MakeWeeklyRatingMailCreator(_services);
  _creators[MailType::PVPMail] = MakePvpMailCreator(_services);
  _creators[MailType::CustomLevelMail] = MakeCustomLevelMailCreator(_services);
  _creators[MailType::ArenaMail] = MakeArenaMailCreator(_services);
  _creators[MailType::ClanChanges] = MakeClanChangesMailCreator(_services);
  _creators[MailType::BattlerDefenseResult] = MakeBattlerDefenseMailCreator(_services);
  _creators[MailType::BattlerRatingsMail] = MakeBattlerRatingsMailCreator(_services);
  _creators[MailType::BossSiege] = MakeBossSiegeMailCreator(_services);
  _creators[MailType::LairSiege] = MakeLairSiegeMailCreator(_services);
  _creators[MailType::Labyrinth] = MakeLabyrinthMailCreator(_services);
  _creators[MailType::HeroRarityUpgraded] = MakeHeroRarityUpgradedMailCreator(_services);
  _creators[MailType::System] = MakeSystemMailCreator(_services);
  _creators[MailType::ClanMine] = MakeClanMineMailCreator(_services);
  _creators[MailType::DarkCastle] = MakeDarkCastleMailCreator(_services);
  _creators[MailType::DelayedPurchase] = MakeDelayedPurchaseMailCreator(_services);
  _creators[MailType::Realm] = MakeRealmMailCreator(_services);
  _creators[MailType::Chess] = MakeChessMailCreator(_services);
  _creators[MailType::Market] = MakeMarketMailCreator(_services);
  _creators[MailType::NpcPrivateMail] = MakeNpcMailCreator(_services);
  // Clan and private letters share one creator object, so any state it holds is common to both
  // types.
  auto user = MakeUserMailCreator(_services);
  _creators[MailType::ClanMail] = user;
  _creators[MailType::PrivateMail] = user;
  // Kept outside the table because it is chosen by the letter's direction, not by its mail type.
  _sentLetterCreator = MakeSentLetterCreator(_services);
}

Texts MailInfoFactory::GetLocalizedConfigStrings(const config::MailEntry& letterConfig) const {
  Texts texts;
  for (const auto& [key, localizationKey] : letterConfig.LocalizationKeys)
    texts[key] = Localization->Get(localizationKey);
  return texts;
}

std::shared_ptr<LetterInfo> MailInfoFactory::FormLetterInfo(const std::shared_ptr<LetterData>& data,
                                                            const config::MailEntry& entry, Texts txtData,
                                                            const std::optional<std::string>& iconId,
                                                            std::int64_t entityId) {
  auto letter = std::make_shared<LetterInfo>(data, std::move(txtData), entry.Subtype);
  // An icon passed by the caller wins, even an empty string; without one the entry's icon is used,
  // and without either the ID is empty.
  letter->IconID = iconId.value_or(entry.IconID.value_or(""));
  letter->EntityId = entityId;
  return letter;
}

// A single name gets its own message, while several are joined first: "Ann" and "Bo" become "Ann,
// Bo". An empty list takes the plural message with an empty string.
std::string MailInfoFactory::FormDefaultLostHeroOpenMessage(const std::vector<std::string>& names) const {
  if (names.size() == 1) return Localization->Format(OneHeroLostMsgKey, {names.front()});
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return Localization->Format(ManyHeroesLostMsgKey, {joined});
}

// Only sets a flag on the loot addition; the items are still attached to the letter.
bool MailInfoFactory::IsLootDataHidden(const LetterInfo& letter) {
  return (letter.Type == MailType::Realm || letter.Type == MailType::ClanMine) && letter.Subtype == 1;
}

// Keeps the order and repeats of the given ids. An id without a config entry is skipped, so the
// result can be shorter than the input or empty.
model::LostHeroesLetterAddition MailInfoFactory::FormLostHeroAddition(
    const std::vector<std::int32_t>& heroes) const {
  model::LostHeroesLetterAddition addition;
  for (std::int32_t id : heroes) {
    auto hero = HeroesConfig->GetHeroEntry(id);
    if (!hero) continue;
    model::HeroLootUIData data;
    data.IconId = hero->IconID;
    data.HeroId = id;
    data.AnimatedAvatarId = hero->AnimatedAvatar.value_or("");
    // A hero without frame data still appears, with a default frame.
    data.Frame = HeroFrameRegistry->GetFrameSpriteData(hero.get(), false).value_or(model::HeroFrameData{});
    data.NameId = hero->NameID;
    addition.Heroes.push_back(std::move(data));
  }
  return addition;
}

std::shared_ptr<LetterInfo> MailInfoFactory::FromTemplate(const std::shared_ptr<LetterData>& data) {
  auto entry = MailConfigTbl->GetEntry(data->Type, data->Subtype);
  // A type and subtype pair that has no template entry is not shown.
  if (!entry) return nullptr;
  std::optional<std::string> iconId = entry->IconID;
  Texts texts = GetLocalizedConfigStrings(*entry);
  std::int64_t entityId = 0;
  if (data->Type == MailType::GildedHeroMail) {
    entityId = model::dict::GetInt(data->Contents, "hero_id");
    auto hero = HeroesConfig->GetHeroEntry(static_cast<std::int32_t>(entityId));
    if (!hero) return nullptr;
    iconId = hero->IconID;
    const std::string name = Localization->Get(hero->NameID);
    for (std::string_view key : {LetterInfo::ClosedMessage, LetterInfo::OpenedMessage}) {
      if (auto text = texts.find(key); text != texts.end()) {
        // The lookup cannot miss, because the texts were built from these same localization keys.
        // The text is formatted again from its key, replacing the version that was fetched without
        // the hero's name.
        auto found = entry->LocalizationKeys.find(std::string(key));
        text->second = Localization->Format(found->second, {name});
      }
    }
  } else if (data->Type == MailType::DailyTasksMail) {
    if (data->Subtype == 0) return nullptr;
    iconId = model::dict::GetText(data->Contents, "icon");
  }
  return FormLetterInfo(data, *entry, std::move(texts), iconId, entityId);
}

std::shared_ptr<LetterInfo> MailInfoFactory::ParseServerMail(const std::shared_ptr<LetterData>& data,
                                                             bool inbox) {
  if (!data || data->Type == MailType::Undefined) return nullptr;
  std::shared_ptr<LetterInfo> letter;
  if (inbox) {
    // The creator's answer is final: when it declines a letter, the template is not tried instead.
    if (auto creator = _creators.find(data->Type); creator != _creators.end()) {
      letter = creator->second->TryCreate(data);
    } else {
      letter = FromTemplate(data);
    }
  } else if (_sentLetterCreator) {
    letter = _sentLetterCreator->TryCreate(data);
  }
  if (!letter) return nullptr;

  if (!data->Loot.empty()) {
    auto& loot = letter->Attach<model::LootLetterAddition>();
    loot.Hidden = IsLootDataHidden(*letter);
    for (const auto& item : data->Loot) {
      // Items the describer gives nothing for are left out, yet the addition stays on the letter
      // even if its list ends up empty.
      if (auto shown = LootDescriber->GetLootUIItemData(item.Id(), item.Count(), true))
        loot.Loot.push_back(*shown);
    }
  }
  // This PvP subtype keeps its loot but never gets the lost heroes addition, so the check must
  // stay between the two steps.
  if (data->Type == MailType::PVPMail && data->Subtype == 3) return letter;
  if (data->LostHeroes) {
    auto lost = FormLostHeroAddition(*data->LostHeroes);
    // Unlike loot, this addition is attached only when at least one hero was found in the config.
    if (!lost.Heroes.empty())
      letter->Additions.push_back(std::make_shared<model::LostHeroesLetterAddition>(std::move(lost)));
  }
  return letter;
}

// Reads the text once from left to right and never rescans what it has written, so a name
// containing "{0}" stays as it is. With the name "Ann", "{{{0}}}" gives "{Ann}", "{{0}}" gives
// "{0}", and "{1}" is unchanged.
std::string FormatWithSenderName(std::string_view text, std::string_view name) {
  std::string out;
  out.reserve(text.size() + name.size());
  for (std::size_t i = 0; i < text.size();) {
    // Near the end of the text compare looks only at the characters left, so a trailing "{0" does
    // not match and is copied one character at a time.
    if (text.compare(i, 3, "{0}") == 0) {
      out += name;
      i += 3;
    } else if (text.compare(i, 2, "{{") == 0) {
      out += '{';
      i += 2;
    } else if (text.compare(i, 2, "}}") == 0) {
      out += '}';
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string NormalizeLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      // Skips the second half of a "\r\n" pair so that it yields one line end: "a\r\nb\rc" becomes
      // "a\nb\nc". The bound check covers a "\r" that is the last character.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

}  // namespace orvik::features::mail
