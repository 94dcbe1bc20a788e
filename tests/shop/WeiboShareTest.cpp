/*
 * Drives the share-for-coins offer from the free-coin tab to the paid reward by tapping through
 * the shop's layers, then reads the result from memory, the save database, the screen and the
 * recorded message boxes. A tap on the offer opens the service chooser, a service button replaces
 * it with the send dialog, and sending goes out through the installed host bridge. The scripted
 * answer returns through the success or failure callback that the fixture gives the bridge, and
 * success pays the coins. Coins and saves live in singletons, so the fixture sets the starting
 * amount itself.
 */
#include <memory>
#include <string>
#include <vector>

#include "Config/Lang.h"
#include "DesktopBridge.h"
#include "LocalHostBridge.h"
#include "RefusedSaveRow.h"
#include "ShopTestKit.h"
#include "engine/services/MessageBox.h"
#include "menus/QXLFreeCoinList.h"
#include "menus/SceneShopLayer.h"
#include "menus/WeiboClientLayer.h"
#include "menus/WeiboSenderLayer.h"
#include "menus/WeiboShareResult.h"
#include "player/ItemManager.h"

namespace {

using Tab = SceneShopLayer::Tab;

// The shop with its hidden free-coin tab shown and chosen, over the desktop host, whose post
// confirmations the test answers.
class WeiboShareTest : public ShopScreenTest {
protected:
    void SetUp() override {
        ShopScreenTest::SetUp();
        auto answers = std::make_unique<host::ScriptedAnswers>();
        // The raw pointer is taken while the local unique_ptr still owns the answers, because the
        // move below empties it. share() needs it later to queue a reply.
        answers_ = answers.get();
        bridge_ =
            harness::installDesktopBridge(harness_, std::move(answers), {{}, sendSucess, sendFail});

        // Memory and the saved row both start at 100, so a test can tell a reward that was paid
        // and saved (150 and 150) from one that was only paid (150 and 100).
        ItemManager::getInstance()->setCoin(100);
        SqlTool::getInstance()->saveCoin(100);
        push(SceneShopLayer::scene());
        shop_ = harness_.find<SceneShopLayer>();
        engine::MenuItem* freeCoins = shop_->getTabButton(Tab::FreeCoins);
        freeCoins->setVisible(true);
        harness_.tap(centreOf(freeCoins));
        harness_.frames(1);
        offers_ = harness_.find<QXLFreeCoinList>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // offers_ without checking it again.
        ASSERT_NE(offers_, nullptr);
    }
    void TearDown() override { HostBridge::install(nullptr); }

    // Touches the offer, picks the first service and presses send; the host answers `posted`.
    void share(bool posted) {
        // The answer is queued before the first tap, so that it is waiting when the send button
        // leads to the bridge call.
        answers_->prepare("weibo", posted);
        harness_.tap(rowAtTop(offers_->getTableView(), 0, 120));
        harness_.frames(1);
        // A failed ASSERT returns from share() only; the calling test goes on and its own checks
        // run as well.
        ASSERT_NE(harness_.find<WeiboClientLayer>(), nullptr);
        harness_.tap({400, 258});  // the first service's button
        harness_.frames(1);
        ASSERT_EQ(harness_.find<WeiboClientLayer>(), nullptr);
        ASSERT_NE(harness_.find<WeiboSenderLayer>(), nullptr);
        harness_.tap({700, 40});  // send
        harness_.frames(2);
    }
    // The offer's done mark.
    [[nodiscard]] bool doneMarkShown() const {
        // A missing cell reads as "no mark", so a false result does not prove that the cell
        // exists.
        const engine::Node* cell = offers_->getTableView()->cellAtIndex(0);
        return cell && visible(cell, QXLFreeCoinList::kDoneTag);
    }
    [[nodiscard]] std::string coinCounter() const {
        for (engine::Label* label : harness_.findAll<engine::Label>()) {
            if ((label->getPosition() - engine::Vec2(250, 425)).length() < 0.5f) {
                return label->getString();
            }
        }
        return "<none>";
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> shown;
        // The record grows through the test, so two shares give two entries. The empty title is
        // checked on the way with EXPECT, since ASSERT cannot be used in a function that returns a
        // value.
        for (const auto& box : engine::MessageBox::recorded()) {
            EXPECT_EQ(box.title, "");
            shown.push_back(box.message);
        }
        return shown;
    }
    static const std::string& text(const char* key) {
        return Lang::getInstance()->getValueByKey(key);
    }

    host::ScriptedAnswers* answers_ = nullptr;
    host::LocalHostBridge* bridge_ = nullptr;
    SceneShopLayer* shop_ = nullptr;
    QXLFreeCoinList* offers_ = nullptr;
};

TEST_F(WeiboShareTest, FirstSuccessfulShareAloneEarnsFiftyCoins) {
    EXPECT_FALSE(doneMarkShown());
    share(true);
    ASSERT_EQ(bridge_->calls().size(), 1u);
    EXPECT_EQ(bridge_->calls()[0].method, "callSinaWeibo");
    EXPECT_EQ(bridge_->calls()[0].texts, std::vector<std::string>{text("weibo_content")});
    EXPECT_EQ(harness_.find<WeiboSenderLayer>(), nullptr) << "sending closes the dialog";
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 150);
    EXPECT_EQ(row("coin"), "150");
    EXPECT_EQ(coinCounter(), "150");
    EXPECT_TRUE(doneMarkShown());
    EXPECT_FALSE(SqlTool::getInstance()->isFirstShare());
    // The row that records the share is part of the 15; where its write is refused, in the next
    // test, the count ends at 14.
    EXPECT_EQ(rowCount(), 15);
    EXPECT_EQ(messages(), std::vector<std::string>{text("weibo_send_success")});

    // The second share is posted and announced like the first, but adds neither coins nor a row.
    share(true);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 150);
    EXPECT_EQ(row("coin"), "150");
    EXPECT_EQ(rowCount(), 15);
    EXPECT_EQ(messages(), std::vector<std::string>(2, text("weibo_send_success")));
}

TEST_F(WeiboShareTest, TheRewardIsKeptOnlyWithTheRecordThatItWasGiven) {
    // The refusal must be in place before the share. The coin row then stays at 100 as well, which
    // shows that the reward and its record are saved together or not at all.
    harness::refuseWritesOfRow(SqlTool::getInstance()->getDatabasePath(), "isFirstShare");
    share(true);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 150) << "paid in memory";
    EXPECT_EQ(row("coin"), "100") << "not kept without the record, so never paid twice";
    EXPECT_EQ(rowCount(), 14);
}

TEST_F(WeiboShareTest, FailedShareThenSuccessStillEarnsTheReward) {
    share(false);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 100);
    EXPECT_EQ(row("coin"), "100");
    EXPECT_FALSE(doneMarkShown());
    // A failed post does not use up the first share, so the success below still pays 100 + 50 =
    // 150.
    EXPECT_TRUE(SqlTool::getInstance()->isFirstShare());
    EXPECT_EQ(messages(), std::vector<std::string>{text("weibo_send_fail")});

    share(true);
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 150);
    EXPECT_TRUE(doneMarkShown());
}

TEST_F(WeiboShareTest, TheEmptyAreaBelowTheOfferOpensNothing) {
    harness_.tap({300, 150});
    harness_.frames(1);
    EXPECT_EQ(harness_.find<WeiboClientLayer>(), nullptr);
    // The cell is checked as well, so that the tap cannot pass merely because the list was empty.
    const engine::Node* cell = offers_->getTableView()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(textOf(cell, QXLFreeCoinList::kRewardTag), "+50");
}

TEST_F(WeiboShareTest, SecondServiceGetsThePostToo) {
    harness_.tap(rowAtTop(offers_->getTableView(), 0, 120));
    harness_.frames(1);
    harness_.tap({400, 151});  // the second service's button
    harness_.frames(1);
    ASSERT_NE(harness_.find<WeiboSenderLayer>(), nullptr);
    // The type is read before sending, because the dialog is expected to close once the post goes
    // out.
    EXPECT_EQ(harness_.find<WeiboSenderLayer>()->getType(), WeiboSenderLayer::kQQ);
    harness_.tap({700, 40});
    harness_.frames(2);
    ASSERT_EQ(bridge_->calls().size(), 1u);
    EXPECT_EQ(bridge_->calls()[0].method, "callQQWeibo");
}

TEST_F(WeiboShareTest, OutsideTouchesCloseTheChooserButNotTheSendDialog) {
    harness_.tap(rowAtTop(offers_->getTableView(), 0, 120));
    harness_.frames(1);
    ASSERT_NE(harness_.find<WeiboClientLayer>(), nullptr);
    harness_.tap({690, 330});  // the tab column, outside the panel
    harness_.frames(1);
    EXPECT_EQ(harness_.find<WeiboClientLayer>(), nullptr);
    EXPECT_EQ(shop_->getCurrentTab(), Tab::FreeCoins) << "the tab under it heard nothing";

    harness_.tap(rowAtTop(offers_->getTableView(), 0, 120));
    harness_.frames(1);
    harness_.tap({400, 258});
    harness_.frames(1);
    // Neither a touch at this point nor one on another tab may close the dialog, switch the tab or
    // send the post.
    harness_.tap({400, 240});
    harness_.tap(centreOf(shop_->getTabButton(Tab::Tools)));
    harness_.frames(1);
    EXPECT_NE(harness_.find<WeiboSenderLayer>(), nullptr);
    EXPECT_EQ(shop_->getCurrentTab(), Tab::FreeCoins);
    EXPECT_TRUE(bridge_->calls().empty());
}

TEST_F(WeiboShareTest, BackKeyClosesTheSendDialogWithoutPosting) {
    harness_.tap(rowAtTop(offers_->getTableView(), 0, 120));
    harness_.frames(1);
    harness_.tap({400, 258});
    harness_.frames(1);
    ASSERT_NE(harness_.find<WeiboSenderLayer>(), nullptr);
    harness_.back();
    harness_.frames(2);
    EXPECT_EQ(harness_.find<WeiboSenderLayer>(), nullptr);
    ASSERT_EQ(bridge_->calls().size(), 1u) << "no post; the shop below asks for the exit dialog";
    EXPECT_EQ(bridge_->calls()[0].method, "showTipDialog");
    EXPECT_EQ(harness_.find<SceneShopLayer>(), shop_);
}

TEST_F(WeiboShareTest, SuccessWhileAnotherScreenShowsIsStillPaidAndSaved) {
    // Once the shop has left the screen, shop_ and offers_ are not used again; the checks below
    // read only the singletons, the database and the messages.
    shop_->onGoBack(nullptr);
    harness_.frames(1);
    ASSERT_EQ(harness_.find<SceneShopLayer>(), nullptr);
    // This is the same callback that SetUp gave the bridge, called directly as a late confirmation
    // would call it.
    sendSucess();
    EXPECT_EQ(ItemManager::getInstance()->getCoin(), 150);
    EXPECT_EQ(row("coin"), "150");
    EXPECT_FALSE(SqlTool::getInstance()->isFirstShare());
    EXPECT_EQ(messages(), std::vector<std::string>{text("weibo_send_success")});
}

}  // namespace
