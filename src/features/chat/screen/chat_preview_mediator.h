// Keeps a chat strip filled with the three newest lines of the player's preferred channel, following
// the channel within a frame of a change and refreshing it every 20 seconds.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "features/chat/factory/chat_message_factory.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/chat/chat_controller.h"
#include "model/chat/chat_preview.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBattlerConfig;
class IBossSiegeConfig;
class IClanArenaConfig;
class ILairSiegeConfig;
class IRoyalHuntConfig;
class IRealmsConfig;
class ITitlesConfig;
}  // namespace orvik::config
namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IGameSettings;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::features::chat {

class ChatPreviewPanel;

// Activation returns at once without a panel or the enabled flag, so SetPreviewEnabled and
// SetPreview come before ActivatePreview. Tracked supplies the Life() token by which the routine's
// wait notices that the object is gone.
class ChatPreviewMediator final : public model::IChatPreview,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  // Brings the two chat events that cause a redraw between the routine's passes.
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IChatController, ChatController);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(localization::ILocalization, Localization);
  // This config and those after it, with the user profile, are only passed on to _factory in
  // OnInjected.
  DEPENDENCY(config::IClanArenaConfig, ClanArenaConfig);
  DEPENDENCY(config::ITitlesConfig, TitlesConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);
  DEPENDENCY(config::IRoyalHuntConfig, RoyalHuntConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);

  ~ChatPreviewMediator() override;
  void OnInjected() override;

  bool PreviewEnabled() const override { return _previewEnabled; }
  // Sets the flag alone. A strip already shown stays up and its routine goes on, but Refresh draws
  // no more; DeactivatePreview takes it down.
  void SetPreviewEnabled(bool enabled) override { _previewEnabled = enabled; }
  void SetPreview(platform::Node* strip, std::function<void()> openChat) override;
  void ActivatePreview() override;
  void DeactivatePreview() override;
  // Redraws the channel shown without asking the controller to refresh it, which is the routine's
  // part.
  void Refresh(model::ChatUpdate update) override { Refresh(_currentChatType, update); }

  // A second start replaces the running routine instead of adding another. Unlike ActivatePreview,
  // it neither tests the enabled flag nor shows the panel.
  void StartPreviewUpdate();
  void StopPreviewUpdate();
  model::ChatType CurrentChatType() const { return _currentChatType; }
  model::ChatType GetPreferredChat() const;
  // Whether the strip holds no line.
  bool BuferIsEmpty() const;
  // Whether the channel to show differs from the one shown.
  bool ChatChanged() const { return _currentChatType != GetPreferredChat(); }

 private:
  ChatPreviewPanel* Preview() const { return _preview.Get(); }
  std::string Hint() const;
  void Refresh(model::ChatType type, model::ChatUpdate update);
  void RefreshEmpty(model::ChatType type);
  void RefreshMaybe(model::ChatType type);
  void Subscribe(bool subscribe);
  void OnOpenChat();
  generic::Steps UpdateChatPreview();

  ChatMessageFactory _factory;
  // Null until SetPreview finds or makes a panel, so it is tested wherever it is used.
  generic::Ref<ChatPreviewPanel> _preview;
  std::function<void()> _openChat;
  // Changed only by UpdateChatPreview, so it can lag behind the preference until the routine runs
  // again; ChatChanged detects that lag.
  model::ChatType _currentChatType = model::ChatType::Common;
  // The newest line is in slot 0 and the slots fill without gaps; those left over are empty and
  // test false.
  std::array<ChatData, 3> _bufer;
  std::shared_ptr<generic::IRoutine> _updatePreviewRoutine;
  bool _previewEnabled = false;
  // Set by Subscribe alone, so that handlers are removed only when they were added.
  bool _subscribed = false;
};

// Makes the strips' mediators with the game's services.
class ChatPreviewFactory final : public model::IChatPreviewFactory, public framework::IDependent {
 public:
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  std::unique_ptr<model::IChatPreview> CreateChatPreview() override;
};

}  // namespace orvik::features::chat
