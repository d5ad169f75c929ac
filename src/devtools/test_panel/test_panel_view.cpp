/*
 * Turns the text typed into the panel's inputs into numbers and sends them on. Text is trimmed and
 * parsed strictly, and a handler here acts only when the whole text is one valid number, so empty
 * or malformed input does nothing. Day of week and siege id leave as events for whoever
 * subscribed, while the time scale and the battle test values are written straight to their
 * targets. Labels and inputs are reached through references checked on each use, so a panel
 * lacking some of them still works.
 */
#include "devtools/test_panel/test_panel_view.h"

#include <charconv>

#include "features/battler/controller/battler_controller.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_loop.h"
#include "platform/templates/fields.h"
#include "platform/widgets/input_field.h"

namespace orvik::devtools {

namespace {

// The result is a view into the caller's characters, not a copy, so it must not outlive the string
// behind it.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Parses the whole text as one integer of type T, or gives none. For example " +42 " gives 42,
// while "4x", "4.5" and an empty text give none.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trimmed(text);
  // std::from_chars accepts a leading minus but not a plus, so the plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // All three checks matter: from_chars reports a number too large for T as an error, but it stops
  // quietly at the first character it can't use. For "4x" it succeeds with 4 and leaves end at the
  // x, which only the last comparison catches.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void SetLabel(const generic::Ref<platform::Label>& label, std::string_view text) {
  if (auto* l = label.Get()) l->SetText(std::string(text));
}

// A missing field reads as empty text. The number parsers turn that into none, while the events
// that carry raw text are raised with an empty string.
std::string InputOf(const generic::Ref<platform::InputField>& field) {
  const auto* f = field.Get();
  return f ? f->Text() : std::string();
}

}  // namespace

std::optional<std::int32_t> TestPanelView::ParseInt32(std::string_view text) {
  return ParseWhole<std::int32_t>(text);
}

std::optional<std::int64_t> TestPanelView::ParseInt64(std::string_view text) {
  return ParseWhole<std::int64_t>(text);
}

// Follows the same steps as ParseWhole, but takes fractions and exponents, such as "1.5" or "1e3".
// from_chars ignores the locale, so the decimal sign is always a point, and "1,5" gives none
// because parsing stops at the comma.
std::optional<float> TestPanelView::ParseFloat(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void TestPanelView::SetText(std::string_view text) { SetLabel(_text, text); }
void TestPanelView::SetLootText(std::string_view text) { SetLabel(_lootText, text); }
void TestPanelView::SetTimeInfo(std::string_view text) { SetLabel(_timeInfo, text); }

void TestPanelView::SetInputText(std::string text) {
  if (auto* f = _inputField.Get()) f->SetText(std::move(text), false);
}

std::string TestPanelView::InputText() const { return InputOf(_inputField); }

void TestPanelView::OnDayOfWeekSetup() {
  if (const auto day = ParseInt32(InputText())) SetupDayOfWeek.Dispatch(*day);
}

void TestPanelView::OnSiegeIdSetup() {
  if (const auto id = ParseInt32(InputText())) SetupSiegeId.Dispatch(*id);
}

// The scale is read as a whole number, so "2" is applied and "0.5" changes nothing.
void TestPanelView::OnTimeScale() {
  const auto scale = ParseInt32(InputText());
  if (scale && Loop != nullptr) Loop->SetTimeScale(*scale);
}

// Reads the first extra input, not the main one. The target is a static member, so the value is
// shared by all battles and outlasts this panel until something writes it again.
void TestPanelView::OnTestBtn1Click() {
  if (const auto round = ParseInt64(InputOf(_input1)))
    features::battler::BattlerController::TestRoundNum = *round;
}

// Works like OnTestBtn1Click, but on the second extra input, and takes fractions of a second.
void TestPanelView::OnTestBtn2Click() {
  if (const auto seconds = ParseFloat(InputOf(_input2)))
    features::battler::BattlerController::TestSkipBtlSeconds = *seconds;
}

// Registers fields and button handlers under string names. The compiler checks the member pointers
// but not the quoted names, so renaming a member here doesn't rename what is looked up by text.
void TestPanelView::Describe(platform::Fields<TestPanelView>& f) {
  f.Optional("_text", &TestPanelView::_text)
      .Optional("_lootText", &TestPanelView::_lootText)
      .Optional("_inputField", &TestPanelView::_inputField)
      .Optional("_input1", &TestPanelView::_input1)
      .Optional("_input2", &TestPanelView::_input2)
      .Optional("_input3", &TestPanelView::_input3)
      .Optional("_timeInfo", &TestPanelView::_timeInfo)
      .Optional("_notifFireTimeDivider", &TestPanelView::_notifFireTimeDivider)
      .Method("OnSetTestRealmBattleClicked", &TestPanelView::OnSetTestRealmBattleClicked)
      .Method("OnSetGoldButtonClick", &TestPanelView::OnSetGoldButtonClick)
      .Method("OnHeroRarityButtonClick", &TestPanelView::OnHeroRarityButtonClick)
      .Method("OnResetAchievementsButtonClick", &TestPanelView::OnResetAchievementsButtonClick)
      .Method("OnGenerateAd", &TestPanelView::OnGenerateAd)
      .Method("OnResetAdsCountButtonClick", &TestPanelView::OnResetAdsCountButtonClick)
      .Method("OnSkipTutorialButtonClick", &TestPanelView::OnSkipTutorialButtonClick)
      .Method("OnGetServerTimeButtonClicked", &TestPanelView::OnGetServerTimeButtonClicked)
      .Method("OnPing", &TestPanelView::OnPing)
      .Method("OnDailyBossButtonClick", &TestPanelView::OnDailyBossButtonClick)
      .Method("OnBackButtonClick", &TestPanelView::OnBackButtonClick)
      .Method("OnCrashButtonClick", &TestPanelView::OnCrashButtonClick)
      .Method("OnTestOfferClick", &TestPanelView::OnTestOfferClick)
      .Method("OnBrokeInAppsButtonClick", &TestPanelView::OnBrokeInAppsButtonClick)
      .Method("OnClearXELKeychainClick", &TestPanelView::OnClearXELKeychainClick)
      .Method("OnGeneratePushes", &TestPanelView::OnGeneratePushes)
      .Method("OnRunJSButtonClick", &TestPanelView::OnRunJSButtonClick)
      .Method("OnFBPayButtonClick", &TestPanelView::OnFBPayButtonClick)
      .Method("OnDayOfWeekSetup", &TestPanelView::OnDayOfWeekSetup)
      .Method("OnSiegeIdSetup", &TestPanelView::OnSiegeIdSetup)
      .Method("OnTextureInfoClick", &TestPanelView::OnTextureInfoClick)
      .Method("OnCollectGarbageClick", &TestPanelView::OnCollectGarbageClick)
      .Method("OnToggleAutoclickClick", &TestPanelView::OnToggleAutoclickClick)
      .Method("OnToggleObjectClick", &TestPanelView::OnToggleObjectClick)
      .Method("OnSiegeLocationClick", &TestPanelView::OnSiegeLocationClick)
      .Method("OnSetupChatLocale", &TestPanelView::OnSetupChatLocale)
      .Method("OnNotifFiretimeDividerValueChanged", &TestPanelView::OnNotifFiretimeDividerValueChanged)
      .Method("OnTimeScale", &TestPanelView::OnTimeScale)
      .Method("OnTestBtn1Click", &TestPanelView::OnTestBtn1Click)
      .Method("OnTestBtn2Click", &TestPanelView::OnTestBtn2Click)
      .Method("OnTestBtn3Click", &TestPanelView::OnTestBtn3Click)
      .Method("OnSetPlayerTypeButtonClick", &TestPanelView::OnSetPlayerTypeButtonClick);
}

}  // namespace orvik::devtools
