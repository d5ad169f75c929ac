// Drives the clan form: founds a clan for bottles or souls, or sends the edited clan; the form's
// checks first, then the server's answer (403 marks the tag's format, 409 a tag or name taken).
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/clans/create/create_or_edit_clan_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ILootConfig;
class INetworkingConfig;
class IPVPConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IClan;
class ILootHelper;
class IScienceController;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::clans {

class INetworkingClanRequests;

class ICreateOrEditClanUIMediator {
 public:
  virtual ~ICreateOrEditClanUIMediator() = default;
  virtual ClanProfileUIMode Mode() const = 0;
  virtual void SetMode(ClanProfileUIMode mode) = 0;
};

class CreateOrEditClanUIMediator final
    : public ui::NetworkingMediator<CreateOrEditClanUIView, std::shared_ptr<const model::IClan>>,
      public ICreateOrEditClanUIMediator {
 public:
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, Currency);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(config::INetworkingConfig, NetworkingConfig);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(INetworkingClanRequests, ClanRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  ClanProfileUIMode Mode() const override { return _mode; }
  void SetMode(ClanProfileUIMode mode) override { _mode = mode; }

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void UpdatePrice();
  void OnBottlesChanged() { UpdatePrice(); }
  void OnSoulsChanged(bool /*value*/) { UpdatePrice(); }
  void OnConfirmButtonClick();
  void OnBottlesButtonClick();
  void OnSoulsButtonClick();
  // The submit: the form's checks, then the request; a founding spends its price once the server agreed.
  generic::Steps CreateOrUpdate(std::int32_t currency, std::int32_t price);
  // Whether a failed request is shown on the form; the others stop the game.
  bool CheckHandledErrors(const model::NetworkingException& exception);

 private:
  void Please(bool subscribe);
  void OnRequestFailed(const model::NetworkingException& exception);
  bool Enough(std::int32_t currency, std::int32_t price) const;

  ClanProfileUIMode _mode = ClanProfileUIMode::CreateClan;
};

}  // namespace orvik::features::clans
