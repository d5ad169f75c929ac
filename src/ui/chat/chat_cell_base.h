// What every chat line's cell shares, in the game's chats and in the onboarding's: the records a cell
// reads, the buttons a chat list wires into it, the base cell with the line's id and relative time,
// and the text bubble that sizes itself to its text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/chat/chat_message.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class Label;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// A chat line as a cell reads it.
struct IChatData {
  virtual ~IChatData() = default;
  model::ChatMessageId Id;
  model::ChatMessageState State = model::ChatMessageState::Undefined;
  std::string Message;
  // When the line was sent.
  generic::DateTime Time;
};

// Who wrote a line, as its header shows him.
struct IChatPlayer {
  std::string Id;
  std::string Name;
  // The sprite of the arena rank's badge; none without a badge.
  std::optional<std::string> Icon;
  std::int32_t Level = 0;
  std::string ClanPrefix;
  // The localisation key of the sender's title; none without one.
  std::optional<std::string> TitleKey;
};

// A line with its sender; a line with no sender shows as a nameless one without badge or level.
struct IChatLeftData : IChatData {
  std::shared_ptr<const IChatPlayer> Player;
};

using MessageAction = std::function<void(const model::ChatMessageId&)>;
using LocalizationFunc = std::function<std::string(std::string_view)>;

// What the chat list wires into a cell after filling it; an action given as none switches the
// matching button off.
class IChatMessageWithPopup {
 public:
  virtual ~IChatMessageWithPopup() = default;
  virtual void SetupPopupAction(MessageAction action) = 0;
  virtual bool AllowPopup() const = 0;
};
class IChatMessageWithTranslation {
 public:
  virtual ~IChatMessageWithTranslation() = default;
  virtual void SetupTranslationAction(MessageAction action) = 0;
};
class IChatMessageRetry {
 public:
  virtual ~IChatMessageRetry() = default;
  // Yes retries, no deletes.
  virtual void SetupRetryAction(std::function<void(const model::ChatMessageId&, bool)> action) = 0;
};
class IChatMessageWithMainAction {
 public:
  virtual ~IChatMessageWithMainAction() = default;
  virtual void SetupMainAction(MessageAction action) = 0;
};

// "TIME_JUST_NOW" below 15 s, then seconds, minutes, hours and days by their keys.
std::string GetTimeString(generic::TimeSpan span, const LocalizationFunc& localize);

// Fills a line's header, each label only when there is one: the sender's name or "A bugged bug?" for a
// nameless one, his title's text, and his clan prefix in brackets, the text of its key for an NPC's.
// The name is shown as it comes: the records hold it literal already.
void SetupHeader(const IChatPlayer* player, platform::Label* title, platform::Label* titul,
                 platform::Label* prefix, const LocalizationFunc& localize);

class ChatBaseUIItem : public platform::RecyclingCell {
 public:
  model::ChatMessageId MessageId;
  generic::DateTime SendTime = generic::DateTime::MaxValue();

  virtual void SetData(const IChatData& data);
  virtual float GetHeight(const std::string* text, const std::string* other, model::ChatMessageState state);
  void SetTimerFunction(std::function<generic::DateTime()> clock) { _timerFunc = std::move(clock); }
  void SetLocalizationFunc(LocalizationFunc localize) { _localizationFunc = std::move(localize); }
  generic::DateTime TimeNow() const { return _timerFunc ? _timerFunc() : generic::DateTime::MaxValue(); }
  std::string Localize(std::string_view key) const { return _localizationFunc ? _localizationFunc(key) : ""; }
  void UpdateTime();

  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ChatBaseUIItem>& f);

 protected:
  generic::Ref<platform::Label> _timeText;
  LocalizationFunc _localizationFunc;
  std::function<generic::DateTime()> _timerFunc;
  float _sinceUpdate = 0;
};

class ChatMessageTextUIItem : public ChatBaseUIItem {
 public:
  static constexpr float FailedButtonsOffset = 25;

  void SetData(const IChatData& data) override;
  float GetHeight(const std::string* text, const std::string* other, model::ChatMessageState state) override;
  virtual void Resize(const std::string& text, const std::string* other, model::ChatMessageState state);
  void BaseSetData(const IChatData& data) { ChatBaseUIItem::SetData(data); }
  // Where the popup of actions on the line goes, in world space: beside the cell by the popup's show
  // offset, below it for a cell above the list's centre (`yCenter`) and above it for one below, kept
  // off the bottom of the screen.
  glm::vec3 GetPopupPosition(glm::vec3 offset, float yCenter) const;

  static void Describe(platform::Fields<ChatMessageTextUIItem>& f);

 protected:
  generic::Ref<platform::RectTransform> _sizeRect;
  generic::Ref<platform::Label> _messageText;
  float _topPadding = 50;
  float _bottomPading = 28;
  // What of the cell's height lies outside its bubble: the header above it and the time below.
  float _bubbleOutside = 0;
};

}  // namespace orvik::ui
