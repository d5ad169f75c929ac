/*
 * Builds the profile popup's arguments from the stored profile and generated defaults, then writes
 * the popup's answer back into the user profile. Both ways of opening go through ShowImpl, which
 * takes a snapshot of the profile, fills its blank parts at once and hands the popup callbacks
 * into this object. The answer arrives in OnPopupResult or OnPopupCancelled, and either path
 * finishes in EndFlow, which returns input and runs the close action. The open flag makes a second
 * answer to the same flow do nothing. The snapshot outlives the flow, so TakeBackLastEdit can
 * restore the old values and refund the bottles afterwards.
 */
#include "features/accounts/profile_editor/login_or_edit_profile_controller.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/users.h"
#include "backend_sdk/core/users_avatars_manager.h"
#include "backend_sdk/sdk_main.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "config/pvp/pvp_config.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "generic/random/random.h"
#include "generic/text/utf8.h"
#include "localization/locale_provider.h"
#include "localization/localization.h"
#include "localization/small_localization.h"
#include "model/formulas/name_change.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/players/avatar.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "platform/render/texture.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/pvp/pvp_icon_popup.h"

namespace orvik::features::accounts {

namespace {

// Empty text counts as blank too: the search finds nothing and returns npos.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Ignores case, so "EN" matches "en", but "en" does not match "en-US". The sizes are compared
// first because std::equal reads b for the whole length of a; the casts are needed because tolower
// is undefined for negative char values.
bool SameLanguage(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Searches again from the start after each erase, so repeated marks go as well: "us(Clone)(Clone)"
// becomes "us".
std::string WithoutClone(std::string flag) {
  constexpr std::string_view clone = "(Clone)";
  for (auto at = flag.find(clone); at != std::string::npos; at = flag.find(clone))
    flag.erase(at, clone.size());
  return flag;
}

// The backend's picture for accounts that never set one.
constexpr std::string_view StubPicture = "small_stub_128x96";

}  // namespace

// The account defaults ask the SDK when they are called, not here, so an account that appears
// later is picked up. Without an account or user the texts are empty and the picture is the
// placeholder passed in.
LoginOrEditProfileController::LoginOrEditProfileController() {
  AccountId = [] {
    auto account = ostrel::SdkMain::Accounts().MainAccount();
    return account ? account->Id().ToString() : std::string();
  };
  AccountAvatarUrl = [] {
    auto account = ostrel::SdkMain::Accounts().MainAccount();
    auto user = account ? account->GetUser() : nullptr;
    return user ? user->AvatarURL().value_or("") : std::string();
  };
  AccountPicture = [](const std::shared_ptr<platform::Texture>& placeholder) {
    auto account = ostrel::SdkMain::Accounts().MainAccount();
    auto user = account ? account->GetUser() : nullptr;
    return user ? user->GetAvatar(placeholder) : placeholder;
  };
  Language = [] { return localization::Localization::Shared().CurrentLanguage(); };
  DeviceLocale = [] { return localization::LocaleProvider::Shared().GetLocale(); };
}

std::shared_ptr<platform::Texture> LoginOrEditProfileController::Avatar() {
  // A cached texture with no width or height counts as missing and is looked up again.
  if (!_avatar || _avatar->Width() == 0 || _avatar->Height() == 0) {
    // The scene's big placeholder, the drawn portrait of a player without a picture; the SDK's own
    // only before the scene has one.
    std::shared_ptr<platform::Texture> placeholder =
        AvatarsCache != nullptr ? AvatarsCache->GetPlaceholder(true) : nullptr;
    if (!placeholder)
      placeholder =
          ostrel::UsersAvatarsManager::MakeTexture(ostrel::UsersAvatarsManager::DefaultPlaceholder());
    // An address containing the stub's name is treated like an empty one, so the placeholder
    // chosen above is shown rather than the backend's stub.
    std::string url = AccountAvatarUrl();
    _avatar = !url.empty() && url.find(StubPicture) == std::string::npos ? AccountPicture(placeholder)
                                                                         : placeholder;
    // AccountPicture is replaceable and may hand back null; the placeholder covers that.
    if (!_avatar) _avatar = placeholder;
  }
  return _avatar;
}

std::string LoginOrEditProfileController::XelId() { return std::string(ui::XelAvatarPrefix) + AccountId(); }

ProfileDefaults LoginOrEditProfileController::GenerateDefault() const {
  ProfileDefaults out;
  // A player is offered the same name and avatar in every launch: the draws come from his account's id,
  // and from the shared generator only while there is no account to key them.
  const std::string account = AccountId();
  std::optional<generic::Random> keyed;
  if (!account.empty()) keyed.emplace(generic::SeedOf(account));
  // The count must be above zero, which both callers check, and the result is used as an index
  // below it. Keyed draws come from one sequence, so the order matters: drawing the icon before
  // the name would change what an existing account is offered.
  auto pick = [&](std::size_t count) {
    if (Pick) return Pick(count);
    const auto top = static_cast<std::int32_t>(count);
    return static_cast<std::size_t>(keyed ? keyed->Next(0, top) : generic::random_utils::Range(0, top));
  };
  const std::string language = Language();
  std::vector<const config::NickName*> candidates;
  // A row with an empty language suits any player; if no row fits, the whole table becomes the
  // choice.
  for (const config::NickName& nick : PVPConfig->NickNames()) {
    const std::string& lang = std::get<1>(nick);
    if (lang.empty() || SameLanguage(lang, language)) candidates.push_back(&nick);
  }
  if (candidates.empty())
    for (const config::NickName& nick : PVPConfig->NickNames()) candidates.push_back(&nick);
  const config::NickName* picked = candidates.empty() ? nullptr : candidates[pick(candidates.size())];
  out.Name = picked ? std::get<0>(*picked) : std::string(FallbackNickname);

  std::vector<const config::PlayerIconEntry*> visible;
  for (const auto& [id, entry] : PVPConfig->NickIcons())
    if (!entry.IsHidden) visible.push_back(&entry);
  if (!visible.empty()) {
    const config::PlayerIconEntry* icon = nullptr;
    // A nickname row may name its own icon. That icon is taken while it is visible; a hidden,
    // unknown or absent one leads to a second draw among the visible icons.
    if (picked && !std::get<2>(*picked).empty()) {
      auto found = std::find_if(visible.begin(), visible.end(), [&](const config::PlayerIconEntry* e) {
        return e->Id == std::get<2>(*picked);
      });
      if (found != visible.end()) icon = *found;
    }
    if (icon == nullptr) icon = visible[pick(visible.size())];
    out.IconId = icon->Id;
    out.IconSprite = icon->Icon;
  }
  out.Flag = PVPConfig->LocaleToFlag(DeviceLocale());
  return out;
}

// Asked twice for one answer: by the popup before it confirms, and by UpdateProfile before it
// writes. Icon and flag are tested only for being blank, not for being in the config tables.
bool LoginOrEditProfileController::CheckResult(const std::string& name, const std::string& icon,
                                               const std::string& flag) const {
  // A name that shows nothing (spaces, zero-width characters, fillers) is as blank as an empty one,
  // and the server refuses it.
  return generic::utf8::ShowsAnything(name) && !localization::NicksConfig::Shared().IsNickDisabled(name) &&
         !Blank(icon) && !Blank(flag);
}

void LoginOrEditProfileController::ShowCreateProfile(std::function<void()> onClosed) {
  ShowImpl(std::move(onClosed), true);
}

void LoginOrEditProfileController::ShowEditProfile(std::function<void()> onClosed) {
  ShowImpl(std::move(onClosed), false);
}

void LoginOrEditProfileController::ShowImpl(std::function<void()> onClosed, bool create) {
  _onClosed = std::move(onClosed);
  _open = true;
  ++_flow;
  model::IUserProfile& profile = *UserProfile;
  // Taken before any blank is filled below, so taking the edit back restores even an empty name or
  // icon. Bottles stay 0 until a rename has been paid for.
  _before = Before{profile.Nickname(), profile.PlayerIcon(), profile.PlayerLocation(),
                   profile.Data().NameChangesCount, 0};
  auto args = std::make_shared<LoginOrEditProfilePopupArgs>();
  args->AllowChangeName = profile.Account().CanChangeName;
  args->AllowChangeIcon = profile.Account().CanChangeIcon;
  if (create) {
    args->CreateMode = true;
  } else {
    // The same owner pointer is passed again in EndFlow when interaction is turned back on.
    GameplayController->ToggleInteraction(false, this);
    // When renaming is locked or the profile is being created, the price stays 0.
    if (args->AllowChangeName)
      args->NameChangeCost = model::name_change::Cost(profile.Data().NameChangesCount);
  }
  const ProfileDefaults defaults = GenerateDefault();

  // A blank nickname replaces the stored icon along with the name. This must happen before the
  // icon is read below, so that the default icon is what gets resolved.
  if (Blank(profile.Nickname())) {
    args->Name = defaults.Name;
    profile.SetNickname(defaults.Name);
    profile.SetPlayerIcon(defaults.IconId);
  } else {
    args->Name = profile.Nickname();
  }

  args->AccId = AccountId();
  const std::string& stored = profile.PlayerIcon();
  const bool xel = ui::IsXelAvatar(stored);
  // True when the stored avatar is the account's picture or the account has a picture address.
  // Otherwise the popup gets no texture, which also steers the icon choice below.
  const bool hasPicture = !(Blank(stored) || !xel) || !AccountAvatarUrl().empty();
  if (hasPicture) args->AvatarTexture = Avatar();

  const bool known = PVPConfig->NickIcons().contains(stored);
  // A blank or unknown icon is repaired in the profile right away, before the player confirms
  // anything. For example, an id no longer in the table becomes the account's picture if a texture
  // was found above, and the default icon if not.
  if (Blank(stored) || (!xel && !known)) {
    if (args->AvatarTexture) {
      profile.SetPlayerIcon(XelId());
      args->Icon = profile.PlayerIcon();
    } else {
      profile.SetPlayerIcon(defaults.IconId);
      // The profile stores icon ids while the popup works with sprite names, so the two get
      // different strings here.
      args->Icon = defaults.IconSprite;
    }
  } else if (xel) {
    args->Icon = stored;
  } else {
    args->Icon = PVPConfig->GetIcon(stored, false);
  }

  if (Blank(profile.PlayerLocation())) profile.SetPlayerLocation(defaults.Flag);
  args->Flag = profile.PlayerLocation();
  // Filled only while absent or blank, and from the locale's flag rather than from the flag the
  // player chose.
  if (!PlayerProfile->OriginalLocation || Blank(*PlayerProfile->OriginalLocation))
    PlayerProfile->OriginalLocation = defaults.Flag;

  // The popup's callbacks can be called after this controller is gone, so they go through a Ref.
  // CheckResult then answers false, which keeps the popup from confirming, and the other two do
  // nothing.
  generic::Ref<LoginOrEditProfileController> self(this);
  args->CheckResult = [self](const std::string& n, const std::string& i, const std::string& f) {
    LoginOrEditProfileController* c = self.Get();
    return c != nullptr && c->CheckResult(n, i, f);
  };
  // Sprite names are offered without their ids; UpdateProfile finds the id again from the sprite.
  for (const auto& [id, entry] : PVPConfig->NickIcons())
    if (!entry.IsHidden) args->Icons.push_back(entry.Icon);
  args->Flags.assign(PVPConfig->AllFlags().begin(), PVPConfig->AllFlags().end());
  args->OnCancelClicked = [self] {
    if (LoginOrEditProfileController* c = self.Get()) c->OnPopupCancelled();
  };
  args->OnResultClicked = [self](bool c, const std::string& n, const std::string& i, const std::string& f,
                                 std::int32_t cost) {
    if (LoginOrEditProfileController* controller = self.Get()) controller->OnPopupResult(c, n, i, f, cost);
  };
  PopupManager->ShowPopup<LoginOrEditProfilePopup>(args);
}

void LoginOrEditProfileController::OnPopupResult(bool create, const std::string& name,
                                                 const std::string& icon, const std::string& flag,
                                                 std::int32_t cost) {
  if (!_open) return;
  // Must be worked out before UpdateProfile overwrites the nickname.
  const bool same = name == UserProfile->Nickname();
  // An unchanged name is never charged: with a cost of 50 and the same name, the icon and flag are
  // saved, no bottles are spent and no rename is reported.
  if (cost < 1 || create || same) {
    // Reported before UpdateProfile, because that call ends by running the close action.
    if (!create && !same) UserProfile->Data().OnNameChanged();
    UpdateProfile(name, icon, flag);
    return;
  }
  // The bottles are spent only once they are there. A player short of them gets the offer to buy
  // more, and the rename ends at once as given up: nothing changes, input comes back and the close
  // action runs; a purchase made from that offer does not rename on its own.
  // The helper keeps its retry past this call: it gets a flag of its own.
  auto enough = std::make_shared<bool>(false);
  MagicBottlesHelper->CheckBottlesOrShowPopup(cost, [enough] { *enough = true; });
  // Copied out straight after the check, so the rename goes on only if the helper answered during
  // the call. A later answer sets a flag that nobody reads.
  const bool ready = *enough;
  *enough = false;
  if (ready && MagicBottlesHelper->TryToSpendMagicBottles(cost)) {
    // Recorded only after the spending succeeded, so a refund cannot exceed what was taken.
    if (_before) _before->Bottles = cost;
    UserProfile->Data().OnNameChanged();
    UpdateProfile(name, icon, flag);
  } else {
    OnPopupCancelled();
  }
}

// Takes the icon as the popup knows it, a sprite name or an account picture, and stores it as an
// id. The flow ends even when the check refuses the values, so input still comes back.
void LoginOrEditProfileController::UpdateProfile(const std::string& name, const std::string& icon,
                                                 const std::string& flag) {
  if (CheckResult(name, icon, flag)) {
    UserProfile->SetNickname(name);
    std::string stored;
    if (ui::IsXelAvatar(icon)) {
      stored = icon;
    } else {
      // If two entries share a sprite, the first in table order wins. A sprite found in no entry
      // is stored as the account's picture.
      for (const auto& [id, entry] : PVPConfig->NickIcons()) {
        if (entry.Icon == icon) {
          stored = id;
          break;
        }
      }
      if (stored.empty()) stored = XelId();
    }
    UserProfile->SetPlayerIcon(stored);
    UserProfile->SetPlayerLocation(WithoutClone(flag));
  }
  EndFlow();
}

void LoginOrEditProfileController::TakeBackLastEdit() {
  if (!_before) return;
  // Emptying the snapshot first makes a second call do nothing, so the bottles are not refunded
  // twice.
  const Before before = *std::exchange(_before, std::nullopt);
  UserProfile->SetNickname(before.Name);
  UserProfile->SetPlayerIcon(before.Icon);
  UserProfile->SetPlayerLocation(before.Location);
  // Puts the count back as well, so the next rename is priced as if this one had not happened.
  UserProfile->Data().NameChangesCount = before.NameChanges;
  // A free rename leaves Bottles at 0 and issues nothing; one that cost 50 issues 50 of the
  // configured bottle item.
  if (before.Bottles > 0 && LootController && LootConfig) {
    const std::int32_t bottle = (*LootConfig)[config::LootType::Bottle];
    if (bottle > 0)
      LootController->Issue(config::LootData::Single(bottle, generic::Quad(before.Bottles)),
                            model::LootIssueSource::Default);
  }
}

void LoginOrEditProfileController::OnPopupCancelled() {
  if (_open) EndFlow();
}

void LoginOrEditProfileController::EndFlow() {
  // Cleared before the close action runs, so FlowOpen already answers false inside it.
  _open = false;
  GameplayController->ToggleInteraction(true, this);
  // The action is moved out and the member cleared before the call, so an action that opens the
  // editor again can set a new one without losing it here.
  std::function<void()> closed = std::move(_onClosed);
  _onClosed = nullptr;
  if (closed) closed();
}

}  // namespace orvik::features::accounts
