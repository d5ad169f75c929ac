// Types, pastes and edits arbitrary bytes in input fields of every validation: the text must stay
// valid UTF-8 within its limit, and the caret on a character boundary.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "generic/text/utf8.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/clipboard.h"
#include "platform/canvas/label.h"
#include "platform/scene/world.h"
#include "platform/widgets/input_field.h"

// Turns the input's bytes into a series of edits on one field and then checks its text, caret and
// length. The first two bytes choose the validation and the character limit; the rest is read as
// chunks, each an operation byte and up to seven bytes of data. World and scene are kept between
// calls, while the field's node is made and destroyed in each. A broken rule aborts, which the
// fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik::platform;
  if (size < 2) return 0;
  static World world;
  static Scene& scene = world.CreateScene("Fuzz");
  Node& node = scene.CreateRoot("Field");
  node.AddComponent<Canvas>();
  node.AddChild("Text").AddComponent<Label>();
  InputField& field = node.AddComponent<InputField>();
  field.SetValidation(static_cast<CharacterValidation>(data[0] % 6));
  // A limit of 0 skips the length check at the end. A byte of 16 gives 0, and 25 gives 5.
  field.SetCharacterLimit(data[1] % 8 == 0 ? 0 : data[1] % 20);
  field.Activate();
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  // Each chunk starts with a byte that chooses what to do with the bytes after it.
  while (!rest.empty()) {
    unsigned char op = static_cast<unsigned char>(rest[0]);
    // The low three bits give the length and the next three the operation: 11 is 3 bytes to paste,
    // as 11 % 8 = 3 and 11 / 8 = 1. The last chunk may be cut short by the end of the input.
    std::size_t length = std::min<std::size_t>(rest.size() - 1, op % 8);
    std::string chunk(rest.substr(1, length));
    // Taken off before the switch, because two of the cases continue the loop; at least one byte
    // goes each time, so the loop ends.
    rest.remove_prefix(1 + length);
    KeyEvent key;
    switch (op / 8 % 8) {
      case 0:
        key.action = KeyAction::Text, key.text = chunk;
        break;
      case 1:
        Clipboard::SetText(chunk), key.key = 'v', key.modifiers = kControl;
        break;
      case 2:
        key.key = keys::kBackspace;
        break;
      case 3:
        key.key = keys::kDelete;
        break;
      case 4:
        key.key = keys::kLeft;
        break;
      case 5:
        key.key = keys::kRight;
        break;
      case 6:
        field.SetText(chunk);
        continue;
      default:
        // The values that get here start at 56, so the caret is often asked to go past the end of
        // the text.
        field.SetCaretPosition(static_cast<std::size_t>(op));
        continue;
    }
    field.OnKey(key);
  }
  const std::string& text = field.Text();
  if (!orvik::generic::utf8::IsValid(text)) std::abort();
  if (field.CaretPosition() > text.size()) std::abort();
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a caret in front of one would split
  // it. A caret at the very end has no byte to test.
  if (field.CaretPosition() < text.size() &&
      (static_cast<unsigned char>(text[field.CaretPosition()]) & 0xC0) == 0x80) {
    std::abort();
  }
  std::size_t characters = 0;
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  if (field.CharacterLimit() > 0 && characters > static_cast<std::size_t>(field.CharacterLimit()))
    std::abort();
  node.DestroyNow();
  return 0;
}
