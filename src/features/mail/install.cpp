/*
 * Connects the mail feature to the rest of the game: component names for the templates, services
 * and screen mediators in the container, and commands on the event notifiers. Each function does
 * one of these jobs and receives just the object it writes to, so the caller decides when each
 * part is set up. InstallScreens needs the table of views to be in the container already, because
 * it adds its rows at once.
 */
#include "features/mail/install.h"

#include "features/mail/compose/clan_mail_ui_mediator.h"
#include "features/mail/compose/clan_mail_ui_view.h"
#include "features/mail/compose/send_letter_mediator.h"
#include "features/mail/compose/send_letter_view.h"
#include "features/mail/compose/send_units_popup.h"
#include "features/mail/compose/show_send_letter_command.h"
#include "features/mail/info/mail_info_factory.h"
#include "features/mail/letter/letter_body_widget.h"
#include "features/mail/letter/letter_view_portrait_mediator.h"
#include "features/mail/letter/letter_views.h"
#include "features/mail/letter_actions_controller.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_mediator.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/mail_controller.h"
#include "features/mail/requests/mail_requests.h"
#include "features/mail/send_letter_command.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::mail {

void InstallComponents(platform::ComponentRegistry& registry) {
  // Makes a second call harmless. MailUIView stands for the whole set, so a component added to
  // this list is skipped too once that view is registered, and all of them have to be registered
  // in the same call.
  if (registry.Find(typeid(MailUIView)) != nullptr) return;
  // Each string repeats its class name letter for letter, unusual spellings included. After
  // renaming a class, the string still has to match the name used in the templates.
  registry.Register<LetterBodyWidget>("LetterBodyWidget");
  registry.Register<LetterViewLandscape>("LetterViewLandscape");
  registry.Register<LetterViewPortraitUIItem, platform::RecyclingCell>("LetterViewPortraitUIItem");
  registry.Register<LetterViewPortrait, ui::BaseView>("LetterViewPortrait");
  registry.Register<MailTextUIItem, platform::RecyclingCell>("MailTextUIItem");
  registry.Register<MailUIItem, platform::RecyclingCell>("MailUIItem");
  registry.Register<MailUIToggle>("MailUIToggle");
  registry.Register<MailUIToggles>("MailUIToggles");
  registry.Register<MailUIView, ui::BaseView>("MailUIView");
  registry.Register<ClanSendUnitsPopup>("ClanSendUnitsPopup");
  registry.Register<ClanSendUnitsUIItem>("ClanSendUnitsUIItem");
  registry.Register<SendLetterView, ui::BaseView>("SendLetterView");
  registry.Register<ClanMailRecieverUIItem, platform::RecyclingCell>("ClanMailRecieverUIItem");
  registry.Register<ClanMailRecieversToggles, platform::RecyclingCell>("ClanMailRecieversToggles");
  registry.Register<ClanMailRecieversPopup>("ClanMailRecieversPopup");
  registry.Register<ClanMailMessageTab>("ClanMailMessageTab");
  registry.Register<ClanMailUIView, ui::BaseView>("ClanMailUIView");
}

void Install(framework::Container& container) {
  // The first type is the one to ask the container for, the second the class that is made.
  // LetterActionsController is given alone and goes by its own class.
  container.RegisterSingleton<MailInfoFactory, MailInfoFactory>()
      .RegisterStandalone<model::IMailController, MailController>()
      .RegisterStandalone<INetMailReqs, NetMailReqs>()
      .RegisterStandalone<LetterActionsController>();
}

void InstallScreens(framework::Container& container) {
  // The mediators are registered under the same types that the rows below use, so a change to one
  // list needs the same change in the other.
  container.RegisterSingleton<IMailUIMediator, MailUIMediator>()
      .RegisterSingleton<ILetterViewPortraitMediator, LetterViewPortraitMediator>()
      .RegisterSingleton<ISendLetterMediator, SendLetterMediator>()
      .RegisterSingleton<ClanMailUIMediator, ClanMailUIMediator>();
  // The pointer is used without a check, so the table must be resolvable by now.
  auto* views = container.Resolve<ui::ViewMediatorMap>();
  // ClanMailUIMediator has no separate interface, so its row names the class itself, while the
  // other three rows name interfaces.
  views->Add<ClanMailUIMediator>(model::ViewType::ClanMailView);
  views->Add<IMailUIMediator>(model::ViewType::MailView);
  views->Add<ILetterViewPortraitMediator>(model::ViewType::LetterViewPortrait);
  views->Add<ISendLetterMediator>(model::ViewType::SendLetterView);
  container.RegisterStandalone<ClanMailPreload>();
}

}  // namespace orvik::features::mail

namespace orvik::features::mail {

void BindCommands(framework::INotifier<model::IMailEvent>& mail) {
  // Ties the event to a command class, not to an object, so no command has to exist yet.
  mail.Bind<model::MailEvents::SendLetter, SendLetterCommand>();
}

void BindUiCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowSendLetterView, ShowSendLetterCommand>();
}

}  // namespace orvik::features::mail
