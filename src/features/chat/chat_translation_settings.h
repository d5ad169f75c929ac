// Where the chat learns, at each authentication, whether it offers translations: the bootstrap's
// switch, which the start-up reads, and the developer's chat locale of the command line.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace orvik::features::chat {

class ChatTranslationSettings {
 public:
  explicit ChatTranslationSettings(std::function<bool()> chatTranslate)
      : _chatTranslate(std::move(chatTranslate)) {}

  bool ChatTranslate() const { return _chatTranslate && _chatTranslate(); }
  // The "--chatLocale" switch; empty when it is not given.
  std::string ChatLocale() const;

 private:
  std::function<bool()> _chatTranslate;
};

}  // namespace orvik::features::chat
