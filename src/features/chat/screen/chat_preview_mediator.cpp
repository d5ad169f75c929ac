/*
 * Draws a small strip with the latest lines of one chat channel and keeps it current while it is
 * switched on. ActivatePreview starts a routine and two notifier subscriptions: the routine picks
 * the channel and asks the controller for fresh lines, while the events lead to Refresh, which
 * rebuilds the buffer and hands it to the panel. _currentChatType ties the two together, as the
 * routine sets it and the event handlers drop what belongs to another channel. ActivatePreview
 * does nothing until SetPreview has found a panel and the enabled flag is set.
 */
#include "features/chat/screen/chat_preview_mediator.h"

#include <algorithm>

#include "features/chat/ui/chat_panels.h"
#include "framework/container/factory_container.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/events/chat_events.h"
#include "model/settings/game_settings.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "ui/screens/view_ref.h"

namespace orvik::features::chat {

using model::ChatType;
using model::ChatUpdate;

namespace {
constexpr const char* kStripTemplate = "chat/chat_preview";
}

// The routine and both subscriptions call back into this object, so they have to end before it
// goes. What was never started is skipped, so a mediator that never got its services can be
// destroyed too.
ChatPreviewMediator::~ChatPreviewMediator() {
  if (_subscribed) Subscribe(false);
  if (_updatePreviewRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_updatePreviewRoutine);
}

void ChatPreviewMediator::OnInjected() {
  _factory.ClanArenaConfig = ClanArenaConfig;
  _factory.TitlesConfig = TitlesConfig;
  _factory.BattlerConfig = BattlerConfig;
  _factory.BossSiegeConfig = BossSiegeConfig;
  _factory.LairSiegeConfig = LairSiegeConfig;
  _factory.RoyalHuntConfig = RoyalHuntConfig;
  _factory.RealmsConfig = RealmsConfig;
  _factory.UserProfile = UserProfile;
  // The lambda may hold this because the factory is a member and goes with the mediator.
  _factory.Localization = [this](std::string_view key) { return Localization->Get(key); };
  // Preview lines carry no actions on their senders.
  _factory.MessageActions = nullptr;
}

// A null strip detaches the mediator: the old panel's event is released and _preview becomes null.
// The same happens when the strip has no panel and no template library is in use.
void ChatPreviewMediator::SetPreview(platform::Node* strip, std::function<void()> openChat) {
  if (ChatPreviewPanel* old = Preview())
    old->OnOpenChat.Please(false, this, &ChatPreviewMediator::OnOpenChat);
  // Inactive nodes are searched too, since DeactivatePreview switches the panel's node off;
  // otherwise a second panel would be made in the same strip.
  ChatPreviewPanel* panel =
      strip ? strip->GetComponentInChildren<ChatPreviewPanel>(platform::Search::IncludeInactive) : nullptr;
  // The HUD keeps a slot for the strip, which the chat fills with its own template.
  if (strip != nullptr && panel == nullptr) {
    if (platform::TemplateLibrary* library = ui::ViewRef::TemplateLibraryInUse()) {
      platform::Node& made = library->Instantiate(kStripTemplate, strip);
      auto& rect = platform::RectTransform::Of(made);
      // Anchors at opposite corners with no size difference stretch the panel over its slot: in a
      // slot of 400 by 60 it is 400 by 60.
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetSizeDelta({0, 0});
      rect.SetAnchoredPosition({0, 0});
      panel = made.GetComponent<ChatPreviewPanel>();
    }
  }
  _preview = generic::Ref<ChatPreviewPanel>(panel);
  _openChat = std::move(openChat);
  if (ChatPreviewPanel* panel = Preview())
    panel->OnOpenChat.Please(true, this, &ChatPreviewMediator::OnOpenChat);
}

void ChatPreviewMediator::OnOpenChat() {
  if (_openChat) _openChat();
}

std::string ChatPreviewMediator::Hint() const {
  return Localization->Get("CHAT_LOADING") + " " + ChatController->GetChatName(_currentChatType);
}

// The saved preference may name a channel the player cannot read. Common is the last resort and is
// returned without a check.
ChatType ChatPreviewMediator::GetPreferredChat() const {
  const ChatType preferred = GameSettings->PreferedChatType();
  if (ChatController->CanReadChat(preferred)) return preferred;
  return ChatController->CanReadChat(ChatType::Local) ? ChatType::Local : ChatType::Common;
}

void ChatPreviewMediator::ActivatePreview() {
  ChatPreviewPanel* panel = Preview();
  if (!_previewEnabled || panel == nullptr) return;
  panel->OwnerNode().SetActive(true);
  StartPreviewUpdate();
  // The routine redraws by itself only when the channel changes, so a strip opened again on the
  // same channel has to be filled here.
  if (ChatController->GetMessages(_currentChatType).Count() == 0) {
    RefreshEmpty(_currentChatType);
  } else {
    Refresh(_currentChatType, ChatUpdate::Unimplemented);
  }
}

// _currentChatType is kept, so the next activation starts from the channel shown last.
void ChatPreviewMediator::DeactivatePreview() {
  ChatPreviewPanel* panel = Preview();
  if (panel == nullptr) return;
  panel->ClearChat();
  panel->ToggleChat(false, ChatType::Common, std::nullopt, std::nullopt);
  StopPreviewUpdate();
  panel->OwnerNode().SetActive(false);
}

void ChatPreviewMediator::Subscribe(bool subscribe) {
  // The cast picks the private overload with two arguments, as Refresh also has a public one that
  // takes just the update.
  NetworkingNotifier->Please<model::ChatEvents::MessagesUpdated>(
      subscribe, this,
      static_cast<void (ChatPreviewMediator::*)(ChatType, ChatUpdate)>(&ChatPreviewMediator::Refresh));
  NetworkingNotifier->Please<model::ChatEvents::WithoutNewMessages>(subscribe, this,
                                                                    &ChatPreviewMediator::RefreshMaybe);
  _subscribed = subscribe;
}

void ChatPreviewMediator::StartPreviewUpdate() {
  if (_updatePreviewRoutine) RoutineExecutor->StopRoutine(_updatePreviewRoutine);
  _updatePreviewRoutine = RoutineExecutor->StartRoutine(UpdateChatPreview());
  // Unsubscribed first, so that repeated starts never subscribe twice.
  if (_subscribed) Subscribe(false);
  Subscribe(true);
}

void ChatPreviewMediator::StopPreviewUpdate() {
  if (_updatePreviewRoutine) RoutineExecutor->StopRoutine(_updatePreviewRoutine);
  // Dropped so that neither the destructor nor a later start stops a routine that has already
  // ended.
  _updatePreviewRoutine.reset();
  if (_subscribed) Subscribe(false);
}

generic::Steps ChatPreviewMediator::UpdateChatPreview() {
  while (true) {
    while (!ChatController->Initialized()) co_yield generic::NextFrame();
    const ChatType type = GetPreferredChat();
    // If Common is preferred on the very first pass, it equals the initial value and this block is
    // skipped.
    if (type != _currentChatType) {
      if (ChatPreviewPanel* panel = Preview()) panel->ClearChat();
      // With the old channel's lines gone, BuferIsEmpty is true and RefreshMaybe lets the next
      // event through.
      _bufer = {};
      _currentChatType = type;
      if (ChatPreviewPanel* panel = Preview())
        panel->ToggleChat(true, type, ChatController->LocalChatFlag(), Hint());
    }
    ChatController->RefreshChat(type);
    auto life = Life();
    // The life token is tested first, so ChatChanged is not called on a mediator that is gone.
    co_yield generic::Wait::Timeout(20.0F, [this, life] { return !life.IsAlive() || ChatChanged(); });
  }
}

// ChatType::Current stands for whichever channel is shown. The kind of update is ignored: a call
// that passes the checks rebuilds the whole strip.
void ChatPreviewMediator::Refresh(ChatType type, ChatUpdate) {
  if (type != _currentChatType && type != ChatType::Current) return;
  ChatPreviewPanel* panel = Preview();
  if (panel == nullptr || !_previewEnabled) return;
  _bufer = {};
  model::IChatMessageCollection& lines = ChatController->GetMessages(_currentChatType);
  std::size_t filled = 0;
  // Runs from the newest line back, with i one above the index so that the unsigned counter stops
  // at 0 without wrapping. Of five lines where index 3 is temporary, the slots get 4, 2 and 1. A
  // line the factory makes nothing of uses up no slot.
  for (std::size_t i = lines.Count(); i > 0 && filled < _bufer.size(); --i) {
    const model::ChatMessage& line = lines.At(i - 1);
    if (line.IsTemporary) continue;
    // The line's own switch inverts the general setting: with automatic translation disabled an
    // untouched line shows its original, and a switched one (true != true) its translation.
    const bool original = lines.ShowOriginal(line.Id) != ChatController->AutoTranslateDisabled();
    if (ChatData data = _factory.Create(line, ChatController->AutoTranslateSupported(), original)) {
      _bufer[filled++] = std::move(data);
    }
  }
  // Lines may exist and still give nothing to draw, so the hint depends on the buffer and not on
  // Count().
  panel->ToggleChat(true, _currentChatType, ChatController->LocalChatFlag(),
                    BuferIsEmpty() ? std::optional<std::string>(Hint()) : std::nullopt);
  panel->UpdateChat(_bufer);
}

void ChatPreviewMediator::RefreshEmpty(ChatType type) {
  ChatPreviewPanel* panel = Preview();
  if (panel == nullptr) return;
  _bufer = {};
  panel->ToggleChat(true, type, ChatController->LocalChatFlag(), Hint());
  panel->UpdateChat(_bufer);
}

bool ChatPreviewMediator::BuferIsEmpty() const {
  return std::ranges::none_of(_bufer, [](const ChatData& slot) { return static_cast<bool>(slot); });
}

void ChatPreviewMediator::RefreshMaybe(ChatType type) {
  // A strip that shows lines is left alone; one that shows the hint is looked at again.
  if (type == _currentChatType && BuferIsEmpty()) Refresh(type, ChatUpdate::NewMessages);
}

// The caller owns the result. It is built up first because the other methods use the injected
// services without testing them.
std::unique_ptr<model::IChatPreview> ChatPreviewFactory::CreateChatPreview() {
  auto preview = std::make_unique<ChatPreviewMediator>();
  FactoryContainer->BuildUp(*preview);
  return preview;
}

}  // namespace orvik::features::chat
