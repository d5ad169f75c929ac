#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class FrameLoop;
class InputField;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::devtools {

// The developer test panel: a column of inputs and buttons whose presses become typed events with
// the main input's text where a button needs it; the time scale and the two battle test values it
// sets itself.
class TestPanelView final : public ui::InteractableView {
 public:
  generic::Enevt<std::string> TestRealmBattleClicked;
  generic::Enevt<std::string> SetGoldButtonClicked;
  generic::Enevt<> HeroRarityClicked;
  generic::Enevt<> ResetAchievementsButtonClicked;
  generic::Enevt<> GenerateAdClicked;
  generic::Enevt<> ResetAdsCountButtonClicked;
  generic::Enevt<> SkipTutorialButtonClicked;
  generic::Enevt<> GetServerTimeButtonClicked;
  generic::Enevt<> DailyBossButtonClicked;
  generic::Enevt<> CrashButtonClicked;
  generic::Enevt<> TestOfferClicked;
  generic::Enevt<> BackButtonClicked;
  generic::Enevt<> TestCMReinforcements;
  generic::Enevt<> ClearXELKeychainClicked;
  generic::Enevt<> GeneratePushes;
  generic::Enevt<std::string> RunJSButtonClicked;
  generic::Enevt<std::string> FBPayButtonClicked;
  generic::Enevt<std::int32_t> SetupDayOfWeek;
  generic::Enevt<std::int32_t> SetupSiegeId;
  generic::Enevt<> TextureInfoClicked;
  generic::Enevt<> CollectGarbageClicked;
  generic::Enevt<> ToggleAutoclickClicked;
  generic::Enevt<std::string> SiegeLocationClicked;
  generic::Enevt<std::string> ChangeChatLocale;
  generic::Enevt<std::string> ToggleObjectClicked;
  generic::Enevt<> OnPingClicked;
  generic::Enevt<std::string> NotifFiretimeDividerChanged;

  // The frame loop whose time scale the time-scale button sets; none leaves the button inert.
  platform::FrameLoop* Loop = nullptr;

  void SetText(std::string_view text);
  void SetLootText(std::string_view text);
  void SetTimeInfo(std::string_view text);
  void SetInputText(std::string text);
  std::string InputText() const;

  void OnSetTestRealmBattleClicked() { TestRealmBattleClicked.Dispatch(InputText()); }
  void OnSetGoldButtonClick() { SetGoldButtonClicked.Dispatch(InputText()); }
  void OnHeroRarityButtonClick() { HeroRarityClicked.Dispatch(); }
  void OnResetAchievementsButtonClick() { ResetAchievementsButtonClicked.Dispatch(); }
  void OnGenerateAd() { GenerateAdClicked.Dispatch(); }
  void OnResetAdsCountButtonClick() { ResetAdsCountButtonClicked.Dispatch(); }
  void OnSkipTutorialButtonClick() { SkipTutorialButtonClicked.Dispatch(); }
  void OnGetServerTimeButtonClicked() { GetServerTimeButtonClicked.Dispatch(); }
  void OnPing() { OnPingClicked.Dispatch(); }
  void OnDailyBossButtonClick() { DailyBossButtonClicked.Dispatch(); }
  void OnBackButtonClick() { BackButtonClicked.Dispatch(); }
  void OnCrashButtonClick() { CrashButtonClicked.Dispatch(); }
  void OnTestOfferClick() { TestOfferClicked.Dispatch(); }
  void OnBrokeInAppsButtonClick() { TestCMReinforcements.Dispatch(); }
  void OnClearXELKeychainClick() { ClearXELKeychainClicked.Dispatch(); }
  void OnGeneratePushes() { GeneratePushes.Dispatch(); }
  void OnRunJSButtonClick() { RunJSButtonClicked.Dispatch(InputText()); }
  void OnFBPayButtonClick() { FBPayButtonClicked.Dispatch(InputText()); }
  // Raised only when the main input is a whole number.
  void OnDayOfWeekSetup();
  void OnSiegeIdSetup();
  void OnTextureInfoClick() { TextureInfoClicked.Dispatch(); }
  void OnCollectGarbageClick() { CollectGarbageClicked.Dispatch(); }
  void OnToggleAutoclickClick() { ToggleAutoclickClicked.Dispatch(); }
  void OnToggleObjectClick() { ToggleObjectClicked.Dispatch(InputText()); }
  void OnSiegeLocationClick() { SiegeLocationClicked.Dispatch(InputText()); }
  void OnSetupChatLocale() { ChangeChatLocale.Dispatch(InputText()); }
  void OnNotifFiretimeDividerValueChanged(std::string txt) {
    NotifFiretimeDividerChanged.Dispatch(std::move(txt));
  }
  // The game's time scale from the main input; text that is not a whole number changes nothing.
  void OnTimeScale();
  // The battle test values from the first and second extra inputs, when they parse.
  void OnTestBtn1Click();
  void OnTestBtn2Click();
  void OnTestBtn3Click() {}
  void OnSetPlayerTypeButtonClick() {}

  // Whole and decimal numbers as the inputs take them: surrounding blanks allowed, nothing else.
  static std::optional<std::int32_t> ParseInt32(std::string_view text);
  static std::optional<std::int64_t> ParseInt64(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

  static void Describe(platform::Fields<TestPanelView>& f);

 private:
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _lootText;
  generic::Ref<platform::InputField> _inputField;
  generic::Ref<platform::InputField> _input1;
  generic::Ref<platform::InputField> _input2;
  generic::Ref<platform::InputField> _input3;
  generic::Ref<platform::Label> _timeInfo;
  generic::Ref<platform::InputField> _notifFireTimeDivider;
};

}  // namespace orvik::devtools
