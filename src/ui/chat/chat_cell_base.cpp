/*
 * Fills chat lines: the sender's header, the message and its age. SetData stores the id and send
 * time and writes the age, which Update rewrites about every three seconds by the clock in
 * _timerFunc. A text line first sizes its bubble through GetHeight, which measures by writing into
 * the visible label and leaves the message there. Heights and popup positions depend on the
 * current layout rectangles.
 */
#include "ui/chat/chat_cell_base.h"

#include <cmath>

#include "generic/text/string_extensions.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/models/ui_helper.h"

namespace orvik::ui {

using model::ChatMessageState;

namespace {

void Text(platform::Label* label, std::string text) {
  if (label != nullptr) label->SetText(std::move(text));
}

// Fills the first {0} only; a text without one comes back unchanged.
std::string Filled(std::string text, const std::string& value) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

// Each unit is cut down, not rounded, and one minute, hour or day takes its singular text: 90
// seconds are 1.5 minutes and give TIME_MINUTE, 7200 seconds give TIME_HOURS with 2. Days are the
// largest unit. Without a localizer the result is empty.
std::string GetTimeString(generic::TimeSpan span, const LocalizationFunc& localize) {
  if (!localize) return {};
  const double seconds = span.TotalSeconds();
  if (seconds < 15) return localize("TIME_JUST_NOW");
  const auto whole = [](double value) {
    return std::to_string(static_cast<std::int64_t>(std::trunc(value)));
  };
  if (seconds < 60) return Filled(localize("TIME_SECONDS"), whole(seconds));
  const double minutes = seconds / 60;
  if (minutes < 60)
    return std::trunc(minutes) == 1 ? localize("TIME_MINUTE")
                                    : Filled(localize("TIME_MINUTES"), whole(minutes));
  const double hours = minutes / 60;
  if (hours < 24)
    return std::trunc(hours) == 1 ? localize("TIME_HOUR") : Filled(localize("TIME_HOURS"), whole(hours));
  const double days = hours / 24;
  return std::trunc(days) == 1 ? localize("TIME_DAY") : Filled(localize("TIME_DAYS"), whole(days));
}

// Writes all three labels on each call, the titul and prefix empty where the player has none, so a
// reused line keeps nothing of its last sender.
void SetupHeader(const IChatPlayer* player, platform::Label* title, platform::Label* titul,
                 platform::Label* prefix, const LocalizationFunc& localize) {
  auto local = [&](std::string_view key) { return localize ? localize(key) : std::string(); };
  Text(title, player != nullptr && !player->Name.empty() ? player->Name : "A bugged bug?");
  Text(titul, player != nullptr && player->TitleKey && !generic::IsBlank(*player->TitleKey)
                  ? local(*player->TitleKey)
                  : "");
  std::string shown;
  if (player != nullptr && !generic::IsBlank(player->ClanPrefix)) {
    shown = "[" +
            (player->ClanPrefix.starts_with("NPC_") ? local(player->ClanPrefix)
                                                    : UIHelper::Literal(player->ClanPrefix)) +
            "]";
  }
  Text(prefix, shown);
}

void ChatBaseUIItem::SetData(const IChatData& data) {
  MessageId = data.Id;
  SendTime = data.Time;
  UpdateTime();
}

float ChatBaseUIItem::GetHeight(const std::string*, const std::string*, ChatMessageState) { return 0; }

void ChatBaseUIItem::UpdateTime() {
  platform::Label* label = _timeText.Get();
  if (label == nullptr) return;
  // Without a clock no age can be reckoned, so the label is switched off instead of showing an old
  // one.
  label->SetEnabled(static_cast<bool>(_timerFunc));
  if (!_timerFunc) return;
  const generic::DateTime now = _timerFunc();
  // A line time-stamped in the future reads as just now.
  label->SetText(GetTimeString(SendTime > now ? generic::TimeSpan() : now - SendTime, _localizationFunc));
}

void ChatBaseUIItem::Update(const platform::FrameTime& time) {
  _sinceUpdate += static_cast<float>(time.delta);
  if (_sinceUpdate < 3) return;
  _sinceUpdate = 0;
  UpdateTime();
}

void ChatBaseUIItem::Describe(platform::Fields<ChatBaseUIItem>& f) {
  f.Optional("_timeText", &ChatBaseUIItem::_timeText);
}

void ChatMessageTextUIItem::SetData(const IChatData& data) {
  Resize(data.Message, nullptr, data.State);
  ChatBaseUIItem::SetData(data);
}

// The paddings plus the taller of the two texts, plus the buttons' room for a failed message.
// Texts of 40 and 60 with paddings of 5 and 5 give 70.
float ChatMessageTextUIItem::GetHeight(const std::string* text, const std::string* other,
                                       ChatMessageState state) {
  const float base = _topPadding + _bottomPading;
  platform::Label* label = _messageText.Get();
  if (label == nullptr || (text == nullptr && other == nullptr)) return base;
  // The label's own width as its layout gives it; a label that stretches has no width of its own.
  auto& rect = platform::RectTransform::Of(label->OwnerNode());
  const float width = rect.Size().x > 0 ? rect.Size().x : rect.SizeDelta().x;
  auto measure = [&](const std::string* value) {
    if (value == nullptr) return 0.0F;
    label->SetText(*value);
    return label->Measure(width).y;
  };
  const float second = measure(other);
  const float first = measure(text);
  // Measuring has overwritten the label, so the message itself is put back; a null text leaves it
  // blank.
  label->SetText(text ? *text : std::string());
  return base + std::max(first, second) + (state == ChatMessageState::FailedToSend ? FailedButtonsOffset : 0);
}

void ChatMessageTextUIItem::Resize(const std::string& text, const std::string* other,
                                   ChatMessageState state) {
  if (platform::RectTransform* rect = _sizeRect.Get()) {
    // GetHeight counts the failed buttons' room, which is no part of the bubble, so it is taken
    // off again: the bubble keeps the same height whether or not sending failed.
    const float height = GetHeight(&text, other, state) - _bubbleOutside -
                         (state == ChatMessageState::FailedToSend ? FailedButtonsOffset : 0);
    rect->SetSizeDelta({rect->SizeDelta().x, height});
  } else {
    // With no rectangle to size, GetHeight is not called, so the text must be set here.
    Text(_messageText.Get(), text);
  }
}

glm::vec3 ChatMessageTextUIItem::GetPopupPosition(glm::vec3 offset, float yCenter) const {
  const platform::Node& node = OwnerNode();
  const platform::RectTransform* rect = platform::RectTransform::Find(node);
  if (rect == nullptr) return glm::vec3(0.0F);
  const auto corners = rect->WorldCorners();
  const glm::vec3 c = (corners[0] + corners[2]) * 0.5F;
  const float w = rect->Size().x;
  const float h = rect->Size().y;
  const float x = offset.x - 0.25F * w;
  if (c.y < yCenter) {
    // Below the list's centre the popup hangs from the line, unless that takes it off the screen's foot.
    glm::vec3 v = node.TransformVector({x, -offset.y, 0.0F});
    if (c.y + v.y >= 50.0F) return c + v;
    v = node.TransformVector({x, 0.4F * h - offset.y, 0.0F});
    return c + v;
  }
  return c + node.TransformVector({x, offset.y - 0.5F * h, 0.0F});
}

void ChatMessageTextUIItem::Describe(platform::Fields<ChatMessageTextUIItem>& f) {
  f.Optional("_sizeRect", &ChatMessageTextUIItem::_sizeRect)
      .Required("_messageText", &ChatMessageTextUIItem::_messageText)
      .Optional("_topPadding", &ChatMessageTextUIItem::_topPadding)
      .Optional("_bottomPading", &ChatMessageTextUIItem::_bottomPading)
      .Optional("_bubbleOutside", &ChatMessageTextUIItem::_bubbleOutside);
}

}  // namespace orvik::ui
