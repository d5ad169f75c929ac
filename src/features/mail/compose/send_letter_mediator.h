// The private letter screen's mediator: the recipient and the letter answered, the attach state of the
// player's account, the loot offered to attach, the trade warning, and the send through the mail event.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "features/mail/compose/send_letter_view.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class ILootDescriber;
class IProgressProfile;
class IUserProfile;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::mail {

class ISendLetterMediator {
 public:
  virtual ~ISendLetterMediator() = default;
  // Whom the next opening writes to and what it answers; the letter starts anew.
  virtual void SetData(std::string recipientId, std::string recipientNick, std::string prevLetterId) = 0;
};

// How many times a device has shown the warning against trading loot for money.
inline constexpr const char* TradeInWarnKey = "tradein_warn";
// The level from which a letter may carry loot.
inline constexpr std::int32_t AttachLevel = 400;

class SendLetterMediator final : public ui::BaseMediator<SendLetterView>, public ISendLetterMediator {
 public:
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);

  void SetData(std::string recipientId, std::string recipientNick, std::string prevLetterId) override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  Attaching AttachState() const;

  void OnSendLetterClick(std::string message, std::vector<config::LootData> loot);
  void OnClose();
  void OnSendLootClicked();
  void OnLootAdded();
  void OnLetterSent();
  void OnPopupClosed();

 private:
  void Please(bool subscribe);

  std::string _recipientId;
  std::string _recipientNick;
  std::string _prevLetterId;
  bool _readyToClose = false;
  bool _warned = false;
  bool _reset = true;
};

}  // namespace orvik::features::mail
