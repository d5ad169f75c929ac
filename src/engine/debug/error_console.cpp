/*
 * Collects the first line of each error, assert or exception message and shows the collected lines
 * in the label on the same node. Awake subscribes to the log and OnDestroy unsubscribes; in
 * between, OnMessage filters, shortens and queues, and Show rebuilds the whole label text from the
 * queue. Without a label the lines are still kept.
 */
#include "engine/debug/error_console.h"

#include "generic/lifetime/ref.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::engine {

void ErrorConsole::Describe(platform::Fields<ErrorConsole>& f) {
  f.Optional("textColor", &ErrorConsole::_textColor);
}

void ErrorConsole::Awake() {
  generic::Ref<ErrorConsole> self(this);
  // The log outlives the console: the listener checks that the console is still there.
  _listener = platform::EngineLog::Subscribe([self](const platform::LogMessage& message) {
    if (ErrorConsole* console = self.Get()) console->OnMessage(message);
  });
  Show();
}

void ErrorConsole::OnDestroy() {
  if (_listener != 0) platform::EngineLog::Unsubscribe(_listener);
  _listener = 0;
}

void ErrorConsole::Clear() {
  _lines.clear();
  Show();
}

void ErrorConsole::OnMessage(const platform::LogMessage& message) {
  using platform::LogType;
  if (message.type != LogType::Error && message.type != LogType::Assert && message.type != LogType::Exception)
    return;
  // Without a line break find gives npos, and substr then keeps the whole text.
  std::string line = message.text.substr(0, message.text.find('\n'));
  if (line.size() > MaxLineLength) {
    // Cut between characters, never inside one.
    std::size_t cut = MaxLineLength - 3;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    // The cut starts at byte 237 and only moves down, so with the three dots the line has at most
    // 240 bytes.
    line = line.substr(0, cut) + "...";
  }
  _lines.push_back(std::move(line));
  while (_lines.size() > MaxLines) _lines.pop_front();
  Show();
}

void ErrorConsole::Show() {
  auto* label = OwnerNode().GetComponent<platform::Label>();
  if (label == nullptr) return;
  std::string text;
  for (const std::string& line : _lines) text += (text.empty() ? "" : "\n") + line;
  label->SetText(std::move(text));
  label->SetColor(_textColor);
}

}  // namespace orvik::engine
