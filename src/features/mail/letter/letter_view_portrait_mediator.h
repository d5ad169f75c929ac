// The portrait letter screen's mediator: pages through the letters of the mail screen's list, marks
// each letter read as it comes into view, and turns its buttons into letter actions.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/mail/letter/letter_views.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/mail/letters.h"
#include "ui/screens/base_mediator.h"

namespace orvik::model {
class IDateTimeProvider;
class ILootDescriber;
class IMailController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::mail {

class ILetterViewPortraitMediator {
 public:
  virtual ~ILetterViewPortraitMediator() = default;
};

class LetterViewPortraitMediator final : public ui::BaseMediator<LetterViewPortrait>,
                                         public ILetterViewPortraitMediator {
 public:
  DEPENDENCY(model::IMailController, Mail);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IUserProfile, User);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void RefreshMail();

  void OnClose();
  void OnLetterOpened(std::string letterId);
  void OnLetterButtonClicked(std::shared_ptr<model::LetterInfo> letter, ButtonType btnType);
  void OnLootClicked(std::int32_t lootId);
  void OnLetterUpdated(std::shared_ptr<model::LetterInfo> letter);
  void OnLetterDeleted(std::string letterId);

 private:
  void Please(bool subscribe);

  std::vector<std::shared_ptr<model::LetterInfo>> _mails;
  std::map<std::string, model::ThreadInfo> _threads;
};

}  // namespace orvik::features::mail
