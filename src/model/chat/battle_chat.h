// The chat inside the battle screen as the battle scene drives it: a panel with the channels and a
// strip of the newest lines that opens it. The chat makes it; the battle knows only this.
#pragma once

#include <memory>

#include "model/chat/chat_preview.h"

namespace orvik::platform {
class Node;
}

namespace orvik::model {

// The battle screen's chat panel and the strip's preview beside it.
class IBattleChat {
 public:
  virtual ~IBattleChat() = default;
  // The battle screen's place for the chat panel, which the chat fills with its own panel; none
  // leaves the chat without a view.
  virtual void SetView(platform::Node* panel) = 0;
  virtual bool HasView() const = 0;
  // The strip of the battle screen, fed while the panel is closed.
  virtual IChatPreview& PreviewMediator() = 0;
  virtual bool IsActive() const = 0;
  // Opens the panel; the strip stops following the chat while it is open.
  virtual void Activate() = 0;
  // Closes the panel; the strip comes back when the battle's chat is on.
  virtual void Deactivate() = 0;
};

// Makes the battle screen's chat; none while the game has no chat.
class IBattleChatFactory {
 public:
  virtual ~IBattleChatFactory() = default;
  virtual std::unique_ptr<IBattleChat> CreateBattleChat() = 0;
};

}  // namespace orvik::model
