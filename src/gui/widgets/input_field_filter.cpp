/*
 * Two filters that sit on an input field, judge each character as it is entered and trim the text
 * when the edit ends. Awake finds the field, hands it a validator that calls back into Validate,
 * and subscribes OnEndEdit; OnDestroy undoes only the subscription. Validate returns the character
 * to enter, or EmptyChar to refuse it. The rich filter also remembers the place of the last
 * carriage return between calls, so its Validate changes state.
 */
#include "gui/widgets/input_field_filter.h"

#include "platform/scene/node.h"
#include "platform/system/log.h"

namespace orvik::gui {
namespace {

// Slashes of both kinds count as markup too, not just angle brackets.
bool IsMarkup(char32_t c) { return c == U'/' || c == U'<' || c == U'>' || c == U'\\'; }

// Strips ASCII blanks at both ends and keeps inner ones: for two spaces, "a b" and one space,
// begin is 2, end is 4 and three characters remain. Text of blanks alone becomes empty.
std::string Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  std::size_t begin = text.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(kSpace);
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

void InputFieldFilter::Awake() {
  // A field that is already assigned wins over the one on the node.
  if (!_inputField) _inputField = OwnerNode().GetComponent<platform::InputField>();
  auto* field = _inputField.Get();
  if (field == nullptr) {
    platform::LogError("[InputFieldFilter] Failed to find InputField");
    return;
  }
  // The field has no way to hand over a validator it already has, so this one takes its place.
  field->SetValidator([self = generic::Ref<InputFieldFilter>(this)](std::string_view text, std::size_t index,
                                                                    char32_t c) -> char32_t {
    auto* filter = self.Get();
    // The validator stays with the field after OnDestroy, so the filter is looked up on each call;
    // once it is gone, characters pass unchanged.
    return filter ? filter->Validate(text, index, c) : c;
  });
  field->onEndEdit.Listeners.Please(true, this, &InputFieldFilter::OnEndEdit);
}

void InputFieldFilter::OnDestroy() {
  // The field can be null here, for instance when Awake found none and never subscribed.
  if (auto* field = _inputField.Get())
    field->onEndEdit.Listeners.Please(false, this, &InputFieldFilter::OnEndEdit);
}

char32_t InputFieldFilter::Validate(std::string_view, std::size_t, char32_t c) const {
  if (_filterEmojis && input_utils::IsSurrogate(c)) return input_utils::EmptyChar;
  if (_chars && !_chars(c)) return input_utils::EmptyChar;
  if (_filterHtml && IsMarkup(c)) return input_utils::EmptyChar;
  return c;
}

void InputFieldFilter::OnEndEdit(std::string text) {
  if (!_trimSpaces) return;
  if (auto* field = _inputField.Get()) field->SetText(Trimmed(text));
}

// The character check _chars is not offered to templates; code has to set it, and until then
// Validate skips that test.
void InputFieldFilter::Describe(platform::Fields<InputFieldFilter>& f) {
  f.Optional("trimSpaces", &InputFieldFilter::_trimSpaces)
      .Optional("filterEmojis", &InputFieldFilter::_filterEmojis)
      .Optional("filterHtml", &InputFieldFilter::_filterHtml)
      .Optional("inputField", &InputFieldFilter::_inputField);
}

void RichInputFieldFilter::Awake() {
  if (!_inputField) _inputField = OwnerNode().GetComponent<platform::InputField>();
  auto* field = _inputField.Get();
  if (field == nullptr) {
    platform::LogError("[InputFieldFilter] Failed to find InputField");
    return;
  }
  field->SetValidator([self = generic::Ref<RichInputFieldFilter>(this)](
                          std::string_view text, std::size_t index, char32_t c) -> char32_t {
    auto* filter = self.Get();
    // Unlike the plain filter, a missing rich filter refuses every character.
    return filter ? filter->Validate(text, index, c) : input_utils::EmptyChar;
  });
  field->onEndEdit.Listeners.Please(true, this, &RichInputFieldFilter::OnEndEdit);
}

void RichInputFieldFilter::OnDestroy() {
  if (auto* field = _inputField.Get()) {
    field->onEndEdit.Listeners.Please(false, this, &RichInputFieldFilter::OnEndEdit);
  }
}

char32_t RichInputFieldFilter::Validate(std::string_view text, std::size_t index, char32_t c) {
  constexpr char32_t kEmpty = input_utils::EmptyChar;
  if (!_inputField) return kEmpty;
  if (_filterEmojis && input_utils::IsSurrogate(c)) return kEmpty;
  // Although _onlyAssetChars starts out true, it has no effect until code supplies _fontGlyphs.
  if (_onlyAssetChars && _fontGlyphs && !_fontGlyphs(c)) return kEmpty;
  if (_filterHtml && IsMarkup(c)) return kEmpty;
  if (_filterTabs && c == U'\t') return kEmpty;
  if (_cutSingleLine && (c == U'\n' || c == U'\v' || c == U'\r')) return kEmpty;
  if (_normalizeLineEndings) {
    // The remembered place is cleared at once, so it can swallow one line feed at most. A carriage
    // return at index 4 is entered as a line feed; a line feed at 5 is then refused, and another
    // one at 5 is kept.
    long long previous = _rposition;
    _rposition = -1;
    // A line feed right after a carriage return completes a pair already entered as one line feed.
    if (c == U'\n' && previous >= 0 && static_cast<long long>(index) == previous + 1) return kEmpty;
    if (c == U'\r') {
      c = U'\n';
      _rposition = static_cast<long long>(index);
    }
  }
  // Each validator receives the previous one's result, and the loop does not stop at EmptyChar, so
  // a delegate must be ready to be handed it.
  for (const auto& validator : _delegates) {
    if (validator) c = validator(text, index, c);
  }
  return c;
}

void RichInputFieldFilter::OnEndEdit(std::string text) {
  if (!_trimSpaces) return;
  if (auto* field = _inputField.Get()) field->SetText(Trimmed(text), false);
}

void RichInputFieldFilter::Describe(platform::Fields<RichInputFieldFilter>& f) {
  f.Optional("trimSpaces", &RichInputFieldFilter::_trimSpaces)
      .Optional("filterEmojis", &RichInputFieldFilter::_filterEmojis)
      .Optional("filterHtml", &RichInputFieldFilter::_filterHtml)
      .Optional("onlyAssetChars", &RichInputFieldFilter::_onlyAssetChars)
      .Optional("filterTabs", &RichInputFieldFilter::_filterTabs)
      .Optional("cutSingleLine", &RichInputFieldFilter::_cutSingleLine)
      .Optional("normalizeLineEndings", &RichInputFieldFilter::_normalizeLineEndings)
      .Optional("inputField", &RichInputFieldFilter::_inputField);
}

}  // namespace orvik::gui
