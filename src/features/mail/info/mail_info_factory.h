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
class IBattlerConfig;
class IHeroesConfig;
class IMailConfig;
struct MailEntry;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IHeroFrameRegistry;
class ILootDescriber;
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

}  // namespace orvik::features::mail
