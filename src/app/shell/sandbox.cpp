/*
 * Runs a start panel that offers overrides for server, quality, purchases, account group and
 * bootstrap address, then applies them and unloads its own scene. Start fills the controls from
 * the preferences and begins a countdown; a click or change on the panel stops the countdown, and
 * after that the continue action has to be called. The button and the countdown end in the same
 * method, which acts once. The three toggle lists only mirror index fields, and those fields are
 * what gets applied and stored.
 */
#include "app/shell/sandbox.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "app/bootstrap/shared_bootstrap_config.h"
#include "app/shell/base_application.h"
#include "app/shell/entry_point.h"
#include "app/shell/perf_overlay.h"
#include "backend_sdk/core/sdk_utils.h"
#include "backend_sdk/sdk_main.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/toggle.h"

namespace orvik::app {

namespace {

engine::PlayerPrefsWithCache& Prefs() { return engine::PlayerPrefsWithCache::Shared(); }

// A control absent from the template reads as off, and the text helper below reads it as empty, so
// callers needn't check for it.
bool IsOn(const generic::Ref<platform::Toggle>& toggle) { return toggle && toggle.Get()->IsOn(); }

// ContinueRoutine calls this every frame with the list handlers bound, so the write must not raise
// a change event: the handlers would mark the panel as clicked and end the countdown.
void SetOn(const generic::Ref<platform::Toggle>& toggle, bool on) {
  if (auto* t = toggle.Get()) t->SetIsOn(on, false);
}

std::string TextOf(const generic::Ref<platform::InputField>& field) {
  return field ? field.Get()->Text() : std::string();
}

void SetTextOf(const generic::Ref<platform::InputField>& field, std::string text) {
  if (auto* f = field.Get()) f->SetText(std::move(text), false);
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Accepts one whole number with blanks around it: " +42 " gives 42, while "42x", blank text and a
// value too large for int give nothing. The plus sign is removed by hand because from_chars
// doesn't take one.
std::optional<int> Integer(std::string_view t) {
  std::size_t begin = t.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return std::nullopt;
  std::size_t end = t.find_last_not_of(" \t\r\n") + 1;
  t = t.substr(begin, end - begin);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int value = 0;
  auto [rest, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (error != std::errc() || rest != t.data() + t.size()) return std::nullopt;
  return value;
}

// Matches the words anywhere in the line and in any case, so "AccessToken: x" counts. Callers drop
// the whole line, not just the value.
bool NamesSecret(std::string_view line) {
  std::string lower(line);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view word : {"credential", "token", "secret", "password"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

// Goes line by line and keeps each newline with the line before it: "id: 7\nToken: x\nname: a"
// becomes "id: 7\nname: a". Text stored as a single line disappears entirely if it holds one of
// the words.
std::string Sandbox::WithoutSecrets(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!NamesSecret(line)) {
      kept.append(line);
      if (end != std::string_view::npos) kept.push_back('\n');
    }
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return kept;
}

// The click handlers of the three toggle lists aren't named here, because they need the toggle's
// position; BindList attaches them in code.
void Sandbox::Describe(platform::Fields<Sandbox>& f) {
  f.Optional("_title", &Sandbox::_title)
      .Optional("_subTitle", &Sandbox::_subTitle)
      .Optional("_clear", &Sandbox::_clear)
      .Optional("_bootstrap", &Sandbox::_bootstrap)
      .Optional("_consoleToggle", &Sandbox::_consoleToggle)
      .Optional("_tutorial", &Sandbox::_tutorial)
      .Optional("_accountGId", &Sandbox::_accountGId)
      .Optional("_futureSkip", &Sandbox::_futureSkip)
      .Optional("_save", &Sandbox::_save)
      .Optional("_bootstrapText", &Sandbox::_bootstrapText)
      .Optional("_accountGIdText", &Sandbox::_accountGIdText)
      .Optional("_clickerType", &Sandbox::_clickerType)
      .Optional("_continueText", &Sandbox::_continueText)
      .Optional("_servers", &Sandbox::_servers)
      .Optional("_quality", &Sandbox::_quality)
      .Optional("_purchases", &Sandbox::_purchases)
      .Optional("_helpPanelRoot", &Sandbox::_helpPanelRoot)
      .Optional("_helpPanelText", &Sandbox::_helpPanelText)
      .Optional("_optionsPanelRoot", &Sandbox::_optionsPanelRoot)
      .Optional("_console", &Sandbox::_console)
      .Method("OnPanelClick", &Sandbox::OnPanelClick)
      .Method("OnOptionsClick", &Sandbox::OnOptionsClick)
      .Method("OnCloseOptionsClick", &Sandbox::OnCloseOptionsClick)
      .Method("OnHelpClick", &Sandbox::OnHelpClick)
      .Method("OnCloseHelpClick", &Sandbox::OnCloseHelpClick)
      .Method("OnBootstrapClick", &Sandbox::OnBootstrapClick)
      .Method("OnPerfOverlayClick", &Sandbox::OnPerfOverlayClick)
      .Method("OnContinueClick", &Sandbox::OnContinueClick)
      .Method("OnControlChanged", &Sandbox::OnControlChanged)
      .Method("OnTextChanged", &Sandbox::OnTextChanged);
}

// Init has to come first: the routine writes the toggles from the indexes that Init loads.
void Sandbox::Start() {
  Init();
  StartRoutine(ContinueRoutine(ContinueSeconds));
}

// Change events raised while Init is still filling the controls don't count as a person's click.
// Once set, _clicked holds the countdown off for the rest of the panel's life.
void Sandbox::MarkClicked() {
  if (_initialized) _clicked = true;
}

void Sandbox::OnControlChanged(bool) { MarkClicked(); }
void Sandbox::OnTextChanged(std::string) { MarkClicked(); }

void Sandbox::OnPanelClick() { MarkClicked(); }

void Sandbox::OnOptionsClick() {
  MarkClicked();
  platform::SetActive(_optionsPanelRoot, true);
}

void Sandbox::OnCloseOptionsClick() { platform::SetActive(_optionsPanelRoot, false); }

void Sandbox::OnHelpClick() {
  MarkClicked();
  platform::SetText(_helpPanelText, GetHelpText());
  ToggleHelpPanel(true);
}

void Sandbox::OnCloseHelpClick() { ToggleHelpPanel(false); }

void Sandbox::ToggleHelpPanel(bool show) { platform::SetActive(_helpPanelRoot, show); }

// Switching the override off also discards what was typed and puts the default address back.
void Sandbox::OnBootstrapClick(bool value) {
  MarkClicked();
  if (!value) ResetBootstrapText();
}

// Only the toggle that goes on sets the index; one going off just counts as a click. Going from
// toggle 1 to 2 stores 2, and ContinueRoutine switches 1 off at its next step. Pressing the lit
// toggle leaves the index as it was, so it is lit again. The next two handlers follow the same
// rule.
void Sandbox::OnServerClick(int index, bool value) {
  if (value) _currentServer = index;
  MarkClicked();
}

void Sandbox::OnQualityClick(int index, bool value) {
  if (value) _currentQuality = index;
  MarkClicked();
}

void Sandbox::OnPurchasesClick(int index, bool value) {
  if (value) _currentPurchases = index;
  MarkClicked();
}

void Sandbox::OnPerfOverlayClick() {
  MarkClicked();
  PerfOverlayLauncher::TogglePerfOverlay(!PerfOverlayLauncher::PerfOverlayVisible());
}

void Sandbox::ResetBootstrapText() {
  const auto& urls = engine::Settings::BootstrapUrls();
  std::string first = urls.empty() ? std::string() : urls.front();
  SetTextOf(_bootstrapText,
            first + "/" + engine::Settings::Branch() + "/" + std::to_string(engine::Settings::Build()));
}

// Lights the toggle at the index and switches off the others. An index outside the list, such as
// an old stored value, leaves none lit.
void Sandbox::SetToggles(const std::vector<generic::Ref<platform::Toggle>>& list, int index) {
  for (std::size_t i = 0; i < list.size(); ++i) SetOn(list[i], static_cast<int>(i) == index);
}

std::string Sandbox::GetHelpText() {
  std::optional<std::string> user = ostrel::SdkMain::Utils().GetKeyValue("user", std::nullopt);
  if (!user || Blank(*user)) return "No stored user data.";
  return WithoutSecrets(*user);
}

// Returns p when the text isn't a whole number in the range of int.
int Sandbox::ParseInt(std::string_view t, int p) { return Integer(t).value_or(p); }

// A missing entry is skipped but keeps its place, so the other toggles' indexes still match their
// positions in the list. The index is captured by value, since each handler runs long after the
// loop has ended.
void Sandbox::BindList(const std::vector<generic::Ref<platform::Toggle>>& list,
                       void (Sandbox::*handler)(int, bool)) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* toggle = list[i].Get();
    if (toggle == nullptr) continue;
    const int index = static_cast<int>(i);
    toggle->onValueChanged.Bind(*this, "", [handler, index](platform::Component& target, bool value) {
      (static_cast<Sandbox&>(target).*handler)(index, value);
    });
  }
}

void Sandbox::Init() {
  ToggleHelpPanel(false);
  platform::SetText(_title, "Build " + std::to_string(engine::Settings::Build()));
  platform::SetText(_subTitle, "Version " + engine::Settings::Branch());
  // Puts in the default address first; a stored one that isn't blank replaces it further down.
  ResetBootstrapText();

  auto& prefs = Prefs();
  _currentServer = prefs.GetInt(OverrideServerKey, 0);
  _currentQuality = prefs.GetInt(OverrideQualityKey, 0);
  _currentPurchases = prefs.GetInt(OverridePurchasesKey, 0);
  SetToggles(_servers, _currentServer);
  SetToggles(_quality, _currentQuality);
  SetToggles(_purchases, _currentPurchases);

  // Starts off whatever was stored last time, so that data is cleared only when it is chosen again
  // on this panel.
  SetOn(_clear, false);
  SetOn(_tutorial, prefs.GetInt(SkipTutorialKey, 0) > 0);
  SetOn(_consoleToggle, prefs.GetInt(ShowConsoleKey, 1) > 0);
  SetOn(_bootstrap, prefs.GetInt(OverrideBootstrapKey, 0) > 0);
  if (std::string stored = prefs.GetString(BootstrapValueKey); !Blank(stored))
    SetTextOf(_bootstrapText, stored);
  SetOn(_accountGId, prefs.GetInt(OverrideAccKey, 0) > 0);
  if (std::string stored = prefs.GetString(AccValueKey); !Blank(stored)) SetTextOf(_accountGIdText, stored);
  SetTextOf(_clickerType, std::to_string(prefs.GetInt(OverrideClickerKey, 0)));
  SetOn(_save, true);

  BindList(_servers, &Sandbox::OnServerClick);
  BindList(_quality, &Sandbox::OnQualityClick);
  BindList(_purchases, &Sandbox::OnPurchasesClick);
  // Must stay last, as MarkClicked ignores everything before it.
  _initialized = true;
}

// Counts in unscaled time, so the game's time scale doesn't affect the wait. The remaining seconds
// are cut to a whole number: with t at 5 and 0.2 s gone the label says 4, and it says 0 during the
// last second.
generic::Steps Sandbox::ContinueRoutine(float t) {
  co_yield generic::NextFrame();
  double last = generic::RoutineClock().UnscaledTime();
  while (true) {
    // A panel hidden by something else counts as a continue with the current choices. After the
    // button has already closed it, this call returns at once because of _continued.
    if (!OwnerNode().ActiveInHierarchy()) {
      OnContinueClick();
      co_return;
    }
    const double now = generic::RoutineClock().UnscaledTime();
    if (_clicked) {
      platform::SetText(_continueText, " ");
    } else {
      _continueTimer += static_cast<float>(now - last);
      if (_continueTimer >= t) {
        OnContinueClick();
        co_return;
      }
      platform::SetText(_continueText,
                        "Continue in " + std::to_string(static_cast<int>(t - _continueTimer)) + " sec");
    }
    last = now;
    // Brings the toggles back in line with the indexes each frame, which is what makes every list
    // act as a single choice.
    SetToggles(_servers, _currentServer);
    SetToggles(_quality, _currentQuality);
    SetToggles(_purchases, _currentPurchases);
    co_yield generic::NextFrame();
  }
}

// Can be reached from the button and from ContinueRoutine, so _continued lets only the first call
// through. The overrides apply to this run even with the save toggle off; that toggle decides only
// whether the panel's choices are stored for the next one.
void Sandbox::OnContinueClick() {
  if (_continued) return;
  _continued = true;
  // Runs ahead of the writes below, so that nothing chosen here can be lost to the clearing.
  if (IsOn(_clear)) ostrel::SdkMain::Utils().Clear();
  if (IsOn(_bootstrap)) engine::Settings::OverrideBootstrapUrl = TextOf(_bootstrapText);
  auto& prefs = Prefs();
  // Only ever sets the mark: leaving the toggle off doesn't remove one set by an earlier run.
  if (IsOn(_tutorial)) prefs.SetInt(engine::shared_consts::TinyClickerCompletedPrefKey, 1);
  // Text that isn't a whole number leaves the account group override as it was.
  if (IsOn(_accountGId))
    if (std::optional<int> group = Integer(TextOf(_accountGIdText)))
      SharedBootstrapConfig::AccountGIdOverride = *group;
  if (IsOn(_futureSkip)) prefs.SetInt(SandboxSkip, 1);
  const int displayType = ParseInt(TextOf(_clickerType), 0);
  // Index 0 stands for no override; the others name a path by number, so 2 gives "rc2".
  if (_currentServer == 0) {
    engine::Settings::OverrideServerPath.reset();
  } else {
    engine::Settings::OverrideServerPath = "rc" + std::to_string(_currentServer);
  }
  BaseEntryPoint::SetQualityLevel(_currentQuality);
  BaseApplication::OverridePaymentType = _currentPurchases;
  BaseApplication::OverrideDisplayType = displayType;
  if (IsOn(_save)) {
    prefs.SetInt(OverrideServerKey, _currentServer);
    prefs.SetInt(OverrideQualityKey, _currentQuality);
    prefs.SetInt(OverridePurchasesKey, _currentPurchases);
    prefs.SetInt(ClearDataKey, IsOn(_clear) ? 1 : 0);
    prefs.SetInt(SkipTutorialKey, IsOn(_tutorial) ? 1 : 0);
    prefs.SetInt(ShowConsoleKey, IsOn(_consoleToggle) ? 1 : 0);
    prefs.SetInt(OverrideBootstrapKey, IsOn(_bootstrap) ? 1 : 0);
    prefs.SetString(BootstrapValueKey, TextOf(_bootstrapText));
    prefs.SetInt(OverrideAccKey, IsOn(_accountGId) ? 1 : 0);
    prefs.SetString(AccValueKey, TextOf(_accountGIdText));
    // Stores the parsed number, not the typed text, so an unreadable entry comes back as 0.
    prefs.SetInt(OverrideClickerKey, displayType);
  }
  // The console is created in this panel's world and has to be kept across loads, because Close
  // unloads the panel's scene straight after.
  if (IsOn(_consoleToggle) && _console) {
    platform::Node& console = _console.Instantiate(nullptr);
    console.OwnerWorld().KeepAcrossLoads(console);
  }
  Close();
}

// Sets Complete before the node goes inactive and the unload begins, so the finished state can
// already be read when either takes effect.
void Sandbox::Close() {
  Complete = true;
  OwnerNode().SetActive(false);
  OwnerNode().OwnerWorld().UnloadSceneAsync(std::string(Scene));
}

}  // namespace orvik::app
