#pragma once

#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "gui/widgets/input_utils.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/widgets/input_field.h"

namespace orvik::gui {

// Keeps emoji, markup characters and characters the font lacks out of the input field on its own
// node, and trims the text once the edit ends.
class InputFieldFilter : public platform::Component {
 public:
  bool _trimSpaces = true;
  bool _filterEmojis = true;
  bool _filterHtml = false;
  GlyphCheck _chars;
  generic::Ref<platform::InputField> _inputField;

  void Awake() override;
  void OnDestroy() override;
  char32_t Validate(std::string_view text, std::size_t index, char32_t character) const;
  void OnEndEdit(std::string text);

  static void Describe(platform::Fields<InputFieldFilter>& f);
};

// The filter of chat-like, many-line fields: besides what InputFieldFilter refuses, tabs and line
// breaks on request, a carriage return entered as one line feed, and further validators after it.
class RichInputFieldFilter : public platform::Component {
 public:
  bool _trimSpaces = true;
  bool _filterEmojis = true;
  bool _filterHtml = false;
  bool _onlyAssetChars = true;
  bool _filterTabs = false;
  bool _cutSingleLine = false;
  bool _normalizeLineEndings = true;
  GlyphCheck _fontGlyphs;
  generic::Ref<platform::InputField> _inputField;

  bool TrimSpaces() const { return _trimSpaces; }
  void SetTrimSpaces(bool on) { _trimSpaces = on; }
  bool FilterEmojis() const { return _filterEmojis; }
  void SetFilterEmojis(bool on) { _filterEmojis = on; }
  bool FilterHtml() const { return _filterHtml; }
  void SetFilterHtml(bool on) { _filterHtml = on; }
  bool OnlyAssetChars() const { return _onlyAssetChars; }
  void SetOnlyAssetChars(bool on) { _onlyAssetChars = on; }
  bool FilterTabs() const { return _filterTabs; }
  void SetFilterTabs(bool on) { _filterTabs = on; }
  bool CutSingleLine() const { return _cutSingleLine; }
  void SetCutSingleLine(bool on) { _cutSingleLine = on; }
  bool NormalizeLineEndings() const { return _normalizeLineEndings; }
  void SetNormalizeLineEndings(bool on) { _normalizeLineEndings = on; }

  void AddDelegate(platform::InputField::Validator validator) { _delegates.push_back(std::move(validator)); }

  void Awake() override;
  void OnDestroy() override;
  char32_t Validate(std::string_view text, std::size_t index, char32_t character);
  void OnEndEdit(std::string text);

  static void Describe(platform::Fields<RichInputFieldFilter>& f);

 private:
  std::vector<platform::InputField::Validator> _delegates;
  long long _rposition = -1;
};

}  // namespace orvik::gui
