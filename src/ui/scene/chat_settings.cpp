/*
 * Reads the chat section field by field, replacing a value only when the JSON has the expected
 * type.
 */
#include "ui/scene/chat_settings.h"

namespace orvik::ui::scene {

void TinyChatSettings::Restore(const generic::Json& data) {
  if (const std::string* prefix = data[PrefixKey].IfString()) Prefix = *prefix;
  const auto* list = data[LocalChatsKey].IfArray();
  if (list == nullptr) return;
  std::vector<std::string> languages;
  for (const generic::Json& item : *list) {
    const std::string* language = item.IfString();
    // One item that is not a text rejects the whole list, so LocalChatList is not half replaced;
    // an empty array does empty it.
    if (language == nullptr) return;
    languages.push_back(*language);
  }
  LocalChatList = std::move(languages);
}

}  // namespace orvik::ui::scene
