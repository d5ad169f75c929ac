// Drives the clan letter screen: the clan's other members and their portraits, whether loot may be
// attached, the letter handed to the mail to send, the form cleared once it went, and the warning
// about trading loot by mail.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/mail/compose/clan_mail_ui_view.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IClan;
class ILootDescriber;
class IProfileHelper;
class IProgressProfile;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class PreloadSteps;
}  // namespace orvik::ui
namespace orvik::features::clans {
class INetworkingClanRequests;
}  // namespace orvik::features::clans

namespace orvik::features::mail {

class IClanMailUIMediator {
 public:
  virtual ~IClanMailUIMediator() = default;
  // The members to mark and the letter answered, for the next opening only.
  virtual void SetPreData(std::vector<std::string> recipientIds, std::string prevLetterId) = 0;
};

class ClanMailUIMediator final
    : public ui::NetworkingMediator<ClanMailUIView, std::shared_ptr<const model::IClan>>,
      public IClanMailUIMediator {
 public:
  static constexpr std::int32_t AttachLevel = 400;
  static constexpr const char* TradeInKey = "tradein_warn";

  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  void SetPreData(std::vector<std::string> recipientIds, std::string prevLetterId) override;
  Attaching AttachState() const;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnSendMessages(std::shared_ptr<const ClanLetterData> data);
  void OnSendLootClick();
  void OnLootAdded();
  void OnMessageSent();

 private:
  void Please(bool subscribe);

  std::vector<std::string> _recipientIds;
  std::string _prevLetterId;
  bool _warnShowedOnce = false;
};

// The clan letter screen's row of the preload table: the clan named by the opening, fetched first.
class ClanMailPreload final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(ui::PreloadSteps, Steps);
  DEPENDENCY(clans::INetworkingClanRequests, ClanRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ClanMailUIMediator, Mediator);

  void OnInjected() override;
};

}  // namespace orvik::features::mail
