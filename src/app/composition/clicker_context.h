/*
 * Declares the context whose activation ties events to commands, split into a base with the shared
 * bindings and a final clicker version that adds its own. Activate calls the virtual BindCommands,
 * so a derived context extends the list without touching activation. The notifiers are injected
 * dependencies and must be in place by then. Type is virtual too, and Containers builds its answer
 * from it, so overriding the one changes both.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/contexts/context.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
class IApplication;
class IGlobalContainer;
}  // namespace orvik::framework
namespace orvik::model {
struct IClickerEvent;
struct IGameplayEvent;
struct IHeroesEvent;
struct IMailEvent;
struct IPlayerBlockingEvent;
struct IPVPEvent;
struct ISettingsEvent;
struct IUIEvent;
}  // namespace orvik::model

namespace orvik::app {

// The context the game runs in: activating it binds the game's commands to their events.
class BaseContext : public framework::IContext, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IOffersEvent>, OffersNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(framework::INotifier<model::IPlayerBlockingEvent>, BlockNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::IApplication, App);
  // The link panel's commands are built up by it: it reaches the game's services and the session's.
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);

  // Hands out the context's own list by reference, so conditions added by a caller stay with the
  // context and the reference is good only while the context lives.
  generic::NotificationList<framework::LeavingCondition>& LeavingContext() override {
    return _leavingContext;
  }
  // Type() is resolved virtually, so a ClickerContext reports the facade's title here as its
  // single container.
  std::vector<std::string> Containers() const override { return {Type()}; }
  bool InitializeOnce() const override { return true; }
  const std::string& Type() const override;

  generic::Steps Activate() override;
  generic::Steps Deactivate() override { co_return; }
  generic::Steps Initialize() override { co_return; }

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

 protected:
  // An override should call this version first, as ClickerContext does, to keep the shared
  // bindings.
  virtual void BindCommands();
  void Please(bool subscribe);

 private:
  generic::NotificationList<framework::LeavingCondition> _leavingContext;
};

// The game context of the clicker.
class ClickerContext final : public BaseContext {
 public:
  // Repeats a name the base already declares, so inside this class GameplayNotifier means this one
  // and hides the base's.
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);

  const std::string& Type() const override;

 protected:
  void BindCommands() override;
};

}  // namespace orvik::app
