/*
 * Stands in for the clicker's screen so that tests can read back what the game sent to it. Most
 * setters overwrite one field, so a test sees the last value only, while toggles and talks grow in
 * call order and the int counters count calls. The coroutine methods finish without waiting, so
 * the game's routines never spend a frame on this screen. Updates that no field records are
 * dropped.
 */
#pragma once

#include <string>
#include <vector>

#include "onboarding/clicker/tiny_clicker_canvas.h"

namespace orvik::onboarding::testing {

// A screen that draws nothing and remembers what the game told it.
class FakeCanvas final : public BaseTinyClickerCanvas {
 public:
  Quad coins;
  Quad dps;
  Quad dpc;
  std::string levelText;
  // The -1 in these three fields means that no update has come yet, which keeps "never told" apart
  // from a real zero.
  int obstacle = -1;
  int total = -1;
  float bossLeft = -1;
  bool heroButton = true;
  TinyHeroState ready = TinyHeroState::Hidden;
  std::vector<TinyHeroState> states;
  std::vector<bool> toggles;
  std::vector<std::string> talks;
  int fades = 0;
  int enters = 0;
  int enterTexts = 0;
  int lost = 0;

  // This and the five getters below return null, so game code driven through this canvas has to
  // cope with a screen that has no chat, popups, account, tutorial or expanded hero.
  BaseTinyClickerChat* Chat() const override { return nullptr; }
  TinyClickerTalkPopup* TalkPopup() const override { return nullptr; }
  TinyClickerAccount* Account() const override { return nullptr; }
  TinyClickerEnterPopup* EnterPopup() const override { return nullptr; }
  TinyClickerTutorial* Tutorial() const override { return nullptr; }
  BaseTinyClickerHeroExpanded* HeroExpanded() const override { return nullptr; }
  Rect CanvasRect() const override { return {}; }
  bool IsPortrait() const override { return true; }
  Rect TapButtonPos() const override { return {}; }
  bool LeftPanelVisible() const override { return false; }
  bool SceneViewVisible() const override { return true; }
  bool HeroPanelVisible() const override { return false; }
  void Initialize(TinyClickerAvatars*) override {}
  void Toggle(bool value) override { toggles.push_back(value); }
  void Show(StartRoutineFunc, engine::IGameCamera*, bool) override {}
  void PlayLost() override { ++lost; }
  // The list is rebuilt on each call, so states mirrors the latest heroes in their order; entries
  // are dereferenced without a check and must not be null.
  void UpdateHeroesList(const HeroList& heroes, const GetRarityFunc&) override {
    states.clear();
    for (const auto& hero : heroes) states.push_back(hero->State);
  }
  void BlinkCoins() override {}
  void SetCoins(Quad value) override { coins = value; }
  // The order matters because both arguments have the same type: damage fields are filled as dps
  // first, then dpc.
  void SetStats(Quad d, Quad c) override {
    dps = d;
    dpc = c;
  }
  void ToggleBeatBoss(bool) override {}
  void ToggleProgress(bool) override {}
  void ToggleHeroButton(bool value) override { heroButton = value; }
  void ToggleWorldButton(bool) override {}
  void ToggleWorldButtonHint(bool) override {}
  void ToggleHeroesScroll(bool, bool) override {}
  void UpdateWorld(int) override {}
  void UpdateBossTimer(float t, float) override { bossLeft = t; }
  void UpdateCurrentObstacle(const model::IObstacle*) override {}
  void ShowTapDamage(Quad) override {}
  // Text and icon are joined with a bar, so "Hi" with icon "hero_1" is kept as "Hi|hero_1".
  generic::Steps ShowTalk(std::string text, std::string icon) override {
    talks.push_back(text + "|" + icon);
    co_return;
  }
  void UpdateObstacleCounter(int o, int t) override {
    obstacle = o;
    total = t;
  }
  void UpdateHeroReady(TinyHeroState state) override { ready = state; }
  // Returns what the game last set through ToggleHeroButton, and true before the first such call.
  bool HeroButtonAvailable() const override { return heroButton; }
  void SetLevelText(const std::string& text) override { levelText = text; }
  Rect GetHeroButton(int) const override { return {}; }
  Rect GetHideLeftPanelButton() const override { return {}; }
  Rect GetHideHeroPanelButton() const override { return {}; }
  generic::Steps Fade(bool, bool, float) override {
    ++fades;
    co_return;
  }
  generic::Steps ShowError(std::string) override { co_return; }
  generic::Steps ShowEnter(std::string, std::string, std::string, std::string, std::string,
                           std::vector<std::string>, std::vector<std::string>) override {
    ++enters;
    co_return;
  }
  generic::Steps ShowEnterText(std::string) override {
    ++enterTexts;
    co_return;
  }
};

}  // namespace orvik::onboarding::testing
