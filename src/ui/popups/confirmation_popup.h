#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/templates/template_ref.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::platform {
class Button;
class InputField;
class Label;
}  // namespace orvik::platform

namespace orvik::model {
struct LootUIItemData;
}  // namespace orvik::model

namespace orvik::ui {

// What a yes/no question shows and does.
class ConfirmationPopupArgs : public PopupArgs {
 public:
  std::string Title;
  std::string Text;
  // The prompt shown above the keyword input.
  std::string Text2;
  // Shown when the typed keyword does not match.
  std::string Error;
  // The keyword the player must type before yes takes effect; empty asks for none.
  std::string ConfirmationText;
  // Loot shown under the question; none hides the row.
  std::shared_ptr<std::vector<std::shared_ptr<model::LootUIItemData>>> Loot;
  std::function<void(int index)> OnLootClick;
  std::function<void()> OnConfirm;
  std::function<void()> OnCancel;
};

// A yes/no question; a dangerous one first asks the player to type a keyword.
class ConfirmationPopup final : public PopupOf<ConfirmationPopupArgs> {
 public:
  // Equal after trimming and lower-casing both; a missing side never matches.
  static bool CompareStrings(const std::string* a, const std::string* b);

  void OnYesClick();
  void OnNoClick();
  void OnBackdropClick() { TryClose(); }
  bool TryClose() override;
  bool IsCheckingInput() const { return _checkingInput; }

  static void Describe(platform::Fields<ConfirmationPopup>& f);

 protected:
  void Init() override;
  void OnShow(std::shared_ptr<ConfirmationPopupArgs> args) override;
  void OnClose() override;

 private:
  void Reset();
  void FillLoot(const std::vector<std::shared_ptr<model::LootUIItemData>>& loot);
  void LootClicked(int index);

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _keywordGroup;
  generic::Ref<platform::Label> _text2;
  generic::Ref<platform::InputField> _input;
  generic::Ref<platform::Label> _error;
  generic::Ref<platform::Node> _lootRow;
  platform::TemplateRef _lootCell;
  generic::Ref<platform::Button> _yesButton;
  generic::Ref<platform::Button> _noButton;
  generic::Ref<platform::Node> _dialog;
  generic::Ref<platform::Node> _backdrop;
  // Over a screen in the side panel's place of the wide layout the question stands in that place.
  PanelPlaceStand _stand;

  bool _checkingInput = false;
  std::function<void()> _onConfirm;
  std::function<void()> _onCancel;
  std::shared_ptr<ConfirmationPopupArgs> _args;
};

}  // namespace orvik::ui
