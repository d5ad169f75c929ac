// The cell of the realm's places in the chat: a clan mine's, a castle's or a lair's event beside the
// emblem of the clan it names, on the ally's side or the enemy's, with a button to the place.
#pragma once

#include <vector>

#include "features/chat/ui/chat_cells.h"

namespace orvik::ui {
class ClanLogoImage;
}

namespace orvik::features::chat {

class ChatMessageClanMineUIItem final : public ChatMessageTextUIItem, public IChatMessageWithMainAction {
 public:
  void SetData(const IChatData& data) override;
  float GetHeight(const std::string* text, const std::string* other, model::ChatMessageState state) override;
  void SetupMainAction(MessageAction action) override;
  // Shows the clan's emblem on the ally's side or the enemy's.
  void Setup(bool ally, const model::ClanBaseData* clan);

  static void Describe(platform::Fields<ChatMessageClanMineUIItem>& f);

 private:
  void InitializeOnce();
  void OnClick();

  generic::Ref<ui::ClanLogoImage> _enemySprite;
  generic::Ref<platform::Node> _enemySubRoot;
  generic::Ref<ui::ClanLogoImage> _allySprite;
  generic::Ref<platform::Node> _allySubRoot;
  bool _fixHeight = false;
  std::vector<generic::Ref<platform::Button>> _buttons;
  generic::Ref<platform::Node> _infoIndicator;
  MessageAction _mainAction;
  bool _initialized = false;
};

}  // namespace orvik::features::chat
