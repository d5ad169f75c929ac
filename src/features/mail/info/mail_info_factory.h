// Turns a server letter into the letter the mailbox keeps and the screens show: its texts by text key,
// its icon and its additions, by a creator of its mail type, by the mail templates, or, for a letter
// the player sent, by the sent-letter creator; then its loot and lost heroes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "model/mail/letters.h"

namespace orvik::config {
class IBankConfig;
class IBattlerConfig;
class IBossSiegeConfig;
class IDailyBossesConfig;
class IHeroAbilitiesConfig;
class IHeroesConfig;
class ILabyrinthConfig;
class ILairSiegeConfig;
class ILootConfig;
class IMailConfig;
class IMobsConfig;
class IRatingBossConfig;
class IRoyalHuntConfig;
class IWeeklyRatingsConfig;
struct MailEntry;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IBankHelper;
class IDateTimeProvider;
class IHeroFrameRegistry;
class ILootDescriber;
class IMailController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::features::mail {

using Texts = std::map<std::string, std::string, std::less<>>;

// What the creators read besides the letter; filled once the factory is injected.
struct MailServices {
  const localization::ILocalization* Localization = nullptr;
  const config::IMailConfig* MailConfig = nullptr;
  const config::IHeroesConfig* HeroesConfig = nullptr;
  const config::IBattlerConfig* BattlerConfig = nullptr;
  model::ILootDescriber* LootDescriber = nullptr;
  const model::IUserProfile* UserProfile = nullptr;
  const model::IDateTimeProvider* DateTimeProvider = nullptr;
  const model::IHeroFrameRegistry* HeroFrameRegistry = nullptr;
  const config::IBossSiegeConfig* BossSiegeConfig = nullptr;
  const config::ILairSiegeConfig* LairSiegeConfig = nullptr;
  const config::IRoyalHuntConfig* RoyalHuntConfig = nullptr;
  const config::ILabyrinthConfig* LabyrinthConfig = nullptr;
  const config::IMobsConfig* MobsConfig = nullptr;
  const config::IDailyBossesConfig* DailyBossesConfig = nullptr;
  const config::IRatingBossConfig* RatingBossConfig = nullptr;
  const config::IWeeklyRatingsConfig* WeeklyRatingsConfig = nullptr;
  const config::IHeroAbilitiesConfig* HeroAbilitiesConfig = nullptr;
  const config::IBankConfig* BankConfig = nullptr;
  const config::ILootConfig* LootConfig = nullptr;
  model::IBankHelper* BankHelper = nullptr;
  // The player's letters as the mailbox holds them, where a reply finds the letter it answers.
  const model::IMailController* Mailbox = nullptr;
};

// The way of one mail type's letters to their texts; none declines the letter, which is then not shown.
class IMailInfoCreator {
 public:
  virtual ~IMailInfoCreator() = default;
  virtual std::shared_ptr<model::LetterInfo> TryCreate(const std::shared_ptr<model::LetterData>& data) = 0;
};

class MailInfoFactory final : public framework::IDependent {
 public:
  DEPENDENCY(config::IMailConfig, MailConfigTbl);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);
  DEPENDENCY(config::IRoyalHuntConfig, RoyalHuntConfig);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);
  DEPENDENCY(config::IMobsConfig, MobsConfig);
  DEPENDENCY(config::IDailyBossesConfig, DailyBossesConfig);
  DEPENDENCY(config::IRatingBossConfig, RatingBossConfig);
  DEPENDENCY(config::IWeeklyRatingsConfig, WeeklyRatingsConfig);
  DEPENDENCY(config::IHeroAbilitiesConfig, HeroAbilitiesConfig);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IBankHelper, BankHelper);

  static constexpr const char* OneHeroLostMsgKey = "MAIL_ONE_HERO_LOST_MESSAGE";
  static constexpr const char* ManyHeroesLostMsgKey = "MAIL_HEROES_LOST_MESSAGE";

  MailInfoFactory();
  ~MailInfoFactory() override;

  void OnInjected() override;
  // None when the letter is not shown. `inbox` is false for letters the player sent.
  std::shared_ptr<model::LetterInfo> ParseServerMail(const std::shared_ptr<model::LetterData>& data,
                                                     bool inbox);
  static std::shared_ptr<model::LetterInfo> FormLetterInfo(const std::shared_ptr<model::LetterData>& data,
                                                           const config::MailEntry& entry, Texts txtData,
                                                           const std::optional<std::string>& iconId,
                                                           std::int64_t entityId);
  Texts GetLocalizedConfigStrings(const config::MailEntry& letterConfig) const;
  std::string FormDefaultLostHeroOpenMessage(const std::vector<std::string>& localizedHeroNames) const;
  static bool IsLootDataHidden(const model::LetterInfo& letter);
  // Tests and the creators read the services through it.
  const MailServices& Services() const { return _services; }
  // The mailbox that keeps the letters made here, which their replies look into.
  void SetMailbox(const model::IMailController* mailbox) { _services.Mailbox = mailbox; }

 private:
  model::LostHeroesLetterAddition FormLostHeroAddition(const std::vector<std::int32_t>& heroes) const;
  std::shared_ptr<model::LetterInfo> FromTemplate(const std::shared_ptr<model::LetterData>& data);

  MailServices _services;
  std::map<model::MailType, std::shared_ptr<IMailInfoCreator>> _creators;
  std::shared_ptr<IMailInfoCreator> _sentLetterCreator;
};

// Puts the sender's name in the place of "{0}" of a clan letter's text; "{{" and "}}" stand for
// braces, and anything else is left as written, since the text is a player's and no format.
std::string FormatWithSenderName(std::string_view text, std::string_view name);
// A player's text with its line ends made "\n".
std::string NormalizeLineEnds(std::string_view text);

// The creators, by the letters they make.
std::shared_ptr<IMailInfoCreator> MakeUserMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeSentLetterCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeNpcMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeSystemMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeMarketMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeBattlerRatingsMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeBattlerDefenseMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeDarkCastleMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeRealmMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeBossSiegeMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeLairSiegeMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeLabyrinthMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakePvpMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeArenaMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeCustomLevelMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeRatingBossMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeWeeklyRatingMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeChessMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeClanChangesMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeClanMineMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeDailyAbilityBonusMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeHeroRarityUpgradedMailCreator(const MailServices& services);
std::shared_ptr<IMailInfoCreator> MakeDelayedPurchaseMailCreator(const MailServices& services);

}  // namespace orvik::features::mail
