// The HUD's ways out: the bank or mail, the pending loot, the server's offers and their badge, the
// update and account-link reminders and the autochess indicator.
#include <gtest/gtest.h>

#include "engine/preferences/cached_preferences.h"
#include "model/events/loot_events.h"
#include "model/events/networking_chess_events.h"
#include "model/events/networking_events.h"
#include "model/events/offers_events.h"
#include "model/events/server_offers_events.h"
#include "ui/hud/hud_offers_subview.h"
#include "ui/hud/hud_play_fixture.h"

namespace orvik::ui {
namespace {

using namespace hud_testing;
using model::ViewType;

// Adds short ways to the offers column and to the inputs of its link reminder and badge. The
// fixture is built anew for each test, so the recorders start empty, but the stored preferences do
// not belong to it.
class HudNavigationTest : public HudPlayTest {
 protected:
  HudOffersUISubview& Offers() { return *view->HudOffers(); }
  // Only sets the four values the reminder depends on and tells nobody; the caller has to send an
  // event that makes the HUD look again.
  void Link(std::optional<bool> linked, std::int32_t level, bool newbie, std::int32_t purchases) {
    nav.linked = linked;
    user.Data().Newbie = newbie;
    player.InappPurchasesCount = purchases;
    world.progress.SetMaxReachedLevel(level);
  }
  // The preferences are one shared object for the whole process, so a value written here outlives
  // the test. A test that depends on it must set it first.
  static void SetViewed(const std::string& ids) {
    engine::PlayerPrefsWithCache::Shared().SetString(GameHUDMediator::ViewedOffersPrefsKey, ids);
  }
};

// A new offer slides its button in; a second change halfway, such as entering another place, lets the
// slide end and then shows the offers of that moment, rather than stopping the button at the edge and
// leaving the column busy for good.
TEST_F(HudNavigationTest, AnOfferChangedWhileItsButtonSlidesInLetsTheSlideEndThenShowsTheNewOffers) {
  auto entry = std::make_shared<config::OfferEntry>();
  entry->ID = 7;
  entry->Type = config::OfferType::DpsBonus;
  entry->OfferIcon = "offers_btn";
  // The event carries just the id, so the list the HUD reads has to be in place before the event
  // is sent.
  offersAndRealms.active = {model::OfferInfo{entry}};
  offers.Notify<model::OffersEvents::OfferGenerated>(7);
  // Three frames, a twentieth of a second, leave the button on its way: its x is still above 0,
  // the place where it rests.
  Frames(3);
  ASSERT_TRUE(Offers().Updating());
  EXPECT_GT(Offers().EntryX(0, 0), 0) << "halfway in";
  offers.Notify<model::OffersEvents::OfferGenerated>(7);
  // Forty frames, two thirds of a second, cover the rest of the slide and the update that was
  // waiting behind it.
  Frames(40);
  EXPECT_FALSE(Offers().Updating());
  EXPECT_EQ(Offers().SlotOffer(0), 7);
  EXPECT_FLOAT_EQ(Offers().EntryX(0, 0), 0) << "the button stands whole in its slot";

  // The change taken up after the slide is the latest one: the offer gone, its button leaves.
  offersAndRealms.active.clear();
  offers.Notify<model::OffersEvents::OfferExpired>(7, false);
  Frames(40);
  EXPECT_FALSE(Offers().Updating());
  // An empty slot reports -1 as its offer.
  EXPECT_EQ(Offers().SlotOffer(0), -1);
  EXPECT_FALSE(Offers().EntryShown(0, 0));
}

// The same button is pressed twice and only the unread mail changes in between, so the order of
// the opened screens shows which press led where.
TEST_F(HudNavigationTest, TheBankOrMailButtonOpensTheMailOnlyWhileALetterWaits) {
  view->BankOrMailButtonClicked.Dispatch();
  nav.unreadMail = true;
  view->BankOrMailButtonClicked.Dispatch();
  EXPECT_EQ(screens.opened, (std::vector<ViewType>{ViewType::BankView, ViewType::MailView}));
}

TEST_F(HudNavigationTest, TheChatPreviewIsMadeOnceAndFollowsTheHudTheChatScreenAndTheGame) {
  EXPECT_EQ(chats.made, 1);
  ASSERT_NE(mediator.ChatPreview(), nullptr);
  EXPECT_TRUE(mediator.ChatPreview()->PreviewEnabled());
  EXPECT_NE(chats.strip, nullptr) << "the game's layouts hold the slot the chat puts its strip in";
  EXPECT_EQ(chats.log, (std::vector<std::string>{"on"}));
  // The log follows the calls one by one: on from the fixture's Initialize, off and on from the
  // two toggles, refresh from the language, off from the stopped game, off from Remove and on from
  // the second Initialize.
  mediator.ToggleChatPreview(false);
  mediator.ToggleChatPreview(true);
  mediator.OnLanguageUpdated("english");
  world.h.globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  mediator.Remove();
  mediator.Initialize({static_cast<BaseView*>(view)});
  EXPECT_EQ(chats.made, 1) << "kept across the HUD's comings and goings";
  EXPECT_EQ(chats.log, (std::vector<std::string>{"on", "off", "on", "refresh", "off", "off", "on"}));
  // Tapping the strip opens the chat screen.
  ASSERT_TRUE(chats.openChat);
  // The fake keeps the callback that the HUD passed with the strip, so calling it stands for a tap
  // on the strip.
  chats.openChat();
  EXPECT_EQ(screens.opened.back(), ViewType::ClanChatView);
}

TEST_F(HudNavigationTest, TheLootButtonShowsWhilePendingLootWaitsAndItsTapCollectsIt) {
  EXPECT_FALSE(Offers().LootButtonShown());
  lootProfile.Restore(true);
  // The HUD learns of the pending loot through this event, so the profile is changed first, here
  // and when the loot is gone.
  world.h.lootEvents.Notify<model::LootEvents::PendingLootChanged>();
  ASSERT_TRUE(Offers().LootButtonShown());
  int collects = 0;
  world.ui.Subscribe<model::UIEvents::CollectPendingLoot>(
      generic::Handler<>::Closure([&collects] { ++collects; }));
  Frames(90);
  // A real tap goes through the host instead of a dispatched signal, so the button must also be
  // reachable on screen. Its bounds are read after 90 frames, to aim at where it stands by then.
  host.Tap(platform::RectTransform::Of(*root->Find("hud/_hudOffers/_lootRoot")).WorldBounds().Center());
  Frames(2);
  EXPECT_EQ(collects, 1);
  lootProfile.Restore(false);
  world.h.lootEvents.Notify<model::LootEvents::PendingLootChanged>();
  EXPECT_FALSE(Offers().LootButtonShown());
}

TEST_F(HudNavigationTest, ServerOffersShowTheirButtonAndABadgeUntilTheSameOffersWereViewed) {
  SetViewed("");
  serverOffers.Notify<model::ServerOffersEvents::OffersChanged>(
      std::vector<std::shared_ptr<model::IRealServerOfferDto>>{});
  EXPECT_FALSE(Offers().ServerOffersShown());
  EXPECT_FALSE(Offers().UnseenShown()) << "no offers and none stored: nothing unseen";
  SetViewed("a1");
  serverOffers.Notify<model::ServerOffersEvents::OffersChanged>(
      std::vector<std::shared_ptr<model::IRealServerOfferDto>>{});
  EXPECT_TRUE(Offers().UnseenShown()) << "the stored ids differ from the empty list";

  // Counted from the fixture's virtual clock, so the result does not depend on the day the test
  // runs.
  auto till = clock.UtcNow() + generic::TimeSpan::FromHours(5);
  // This local hides the fixture's notifier of the same name; server offers travel through
  // serverOffers.
  std::vector offers{TestNavigation::Offer("A1", till), TestNavigation::Offer("b2", std::nullopt)};
  serverOffers.Notify<model::ServerOffersEvents::OffersChanged>(offers);
  EXPECT_TRUE(Offers().ServerOffersShown());
  EXPECT_TRUE(Offers().UnseenShown());
  serverOffers.Notify<model::ServerOffersEvents::OffersViewed>(offers);
  EXPECT_FALSE(Offers().UnseenShown());
  serverOffers.Notify<model::ServerOffersEvents::OffersChanged>(offers);
  EXPECT_FALSE(Offers().UnseenShown()) << "the same ids, in the same order, ignoring case";
  // Viewing stores the ids joined in list order with nothing between them and their case kept: A1
  // and b2 give A1b2.
  EXPECT_EQ(engine::PlayerPrefsWithCache::Shared().GetString(GameHUDMediator::ViewedOffersPrefsKey), "A1b2");

  // A claimable ticket keeps the badge up even once viewed.
  std::vector claimable{TestNavigation::Offer("A1", till, 2)};
  // Viewing comes first, so the stored ids already match when the list is announced again and only
  // the two tickets can hold the badge up.
  serverOffers.Notify<model::ServerOffersEvents::OffersViewed>(claimable);
  serverOffers.Notify<model::ServerOffersEvents::OffersChanged>(claimable);
  EXPECT_TRUE(Offers().UnseenShown());
  SetViewed("");
}

TEST_F(HudNavigationTest, AnUpdateWaitingHidesTheLinkReminderWhateverTheAccount) {
  // These values alone would show the reminder, as the end of the test confirms, so here it is the
  // update that hides it.
  Link(false, 300, false, 0);
  // The fixture sets the client's own version to 120, so 121 counts as an update.
  params.NewClientVersion = "121";
  params.NewClientVersionChanged();
  Frames(2);
  EXPECT_TRUE(Offers().UpdateShown());
  EXPECT_FALSE(Offers().LinkShown());
  Offers().UpdateBtnClicked.Dispatch();
  EXPECT_EQ(screens.popups, std::vector<ViewType>{ViewType::UpdateGamePopup});
  // The same version as the client's own is no update.
  params.NewClientVersion = "120";
  params.NewClientVersionChanged();
  Frames(2);
  EXPECT_FALSE(Offers().UpdateShown());
  EXPECT_TRUE(Offers().LinkShown());
}

TEST_F(HudNavigationTest, TheLinkReminderSparesNewcomersAndWaitsForAnAnswer) {
  struct Case {
    std::optional<bool> linked;
    std::int32_t level;
    bool newbie;
    std::int32_t purchases;
    bool shown;
  };
  // A newcomer without purchases is spared up to level 100 and reminded from 101; one purchase, or
  // no longer being a newcomer, lifts that limit. A linked account and an unknown answer both keep
  // the reminder away.
  for (const Case& c : {Case{false, 100, true, 0, false}, Case{false, 101, true, 0, true},
                        Case{false, 100, true, 1, true}, Case{false, 50, false, 0, true},
                        Case{true, 300, false, 0, false}, Case{std::nullopt, 300, false, 0, false}}) {
    Link(c.linked, c.level, c.newbie, c.purchases);
    networking.Notify<model::NetworkingEvents::AccountLinksUpdated>();
    Frames(2);
    EXPECT_EQ(Offers().LinkShown(), c.shown) << "level " << c.level << ", purchases " << c.purchases;
  }
  // An answer that comes later still shows the reminder.
  nav.linked = false;
  Frames(2);
  EXPECT_TRUE(Offers().LinkShown());
  Offers().LinkBtnClicked.Dispatch();
  EXPECT_EQ(nav.hints, 1);
}

TEST_F(HudNavigationTest, TheChessIndicatorShowsAWaitingMatchOutsideTheFightsOnly) {
  auto* indicator = root->Find("hud/_chessIndicator");
  ASSERT_NE(indicator, nullptr);
  // The event has no token in it; the HUD reads it from the fake, which must hold it beforehand.
  nav.chessToken = "t1";
  networking.Notify<model::NetworkingChessEvents::ChessQueueTokenReceived>();
  EXPECT_TRUE(indicator->ActiveSelf());
  // Lets the test name a mode without starting a real fight. The token stays set through the loop,
  // so only the mode can hide the indicator.
  ModeOverride modes(world.gameplay);
  mediator.GameplayController = &modes;
  for (auto mode : {model::GameMode::PVP, model::GameMode::Arena, model::GameMode::DailyBoss,
                    model::GameMode::RatingBoss}) {
    modes.mode = mode;
    networking.Notify<model::NetworkingChessEvents::ChessQueueTokenReceived>();
    EXPECT_FALSE(indicator->ActiveSelf()) << generic::EnumName(mode);
  }
  // The real controller goes back before the local one is destroyed, because the mediator outlives
  // this test body. It also returns the mode to the clicker, so the last check depends on the
  // missing token alone.
  mediator.GameplayController = &world.gameplay;
  nav.chessToken.reset();
  networking.Notify<model::NetworkingChessEvents::ChessQueueTokenNotFound>();
  EXPECT_FALSE(indicator->ActiveSelf());
}

}  // namespace
}  // namespace orvik::ui
