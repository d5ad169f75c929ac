// The chat preview strip of the HUD as the HUD drives it; the chat makes it.
#pragma once

#include <functional>
#include <memory>

#include "model/events/chat_events.h"

namespace orvik::platform {
class Node;
}

namespace orvik::model {

// Keeps a strip filled with the newest lines of the player's channel while it is active.
class IChatPreview {
 public:
  virtual ~IChatPreview() = default;
  virtual bool PreviewEnabled() const = 0;
  virtual void SetPreviewEnabled(bool enabled) = 0;
  // The strip it fills, which `openChat` answers when tapped; none leaves every refresh idle.
  virtual void SetPreview(platform::Node* strip, std::function<void()> openChat) = 0;
  virtual void ActivatePreview() = 0;
  virtual void DeactivatePreview() = 0;
  virtual void Refresh(ChatUpdate update) = 0;
};

// Makes the chat preview of one strip; none while the game has no chat.
class IChatPreviewFactory {
 public:
  virtual ~IChatPreviewFactory() = default;
  virtual std::unique_ptr<IChatPreview> CreateChatPreview() = 0;
};

}  // namespace orvik::model
