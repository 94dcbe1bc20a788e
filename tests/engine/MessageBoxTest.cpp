/*
 * Checks that a message box leaves a record and a log line without a presenter, that an installed
 * presenter gets the same pairs, and that the SDL presenter copes with having no display.
 * Presenter and records are static state of MessageBox, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/MessageBox.h"

namespace engine {
namespace {

class CountingPresenter final : public MessagePresenter {
public:
    explicit CountingPresenter(std::vector<MessageBoxRecord>* shown) : shown_(shown) {}
    void present(const std::string& title, const std::string& message) override {
        shown_->push_back({title, message});
    }

private:
    std::vector<MessageBoxRecord>* shown_;
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::clearRecorded(); }
    void TearDown() override {
        // A CountingPresenter points into a vector local to its test, so it has to go before a
        // later test shows a box.
        MessageBox::setPresenter(nullptr);
        MessageBox::clearRecorded();
    }
};

TEST_F(MessageBoxTest, HeadlessBoxesAreRecordedWithTitleAndMessage) {
    // show() takes the message first, a record holds the title first.
    MessageBox::show("not enough coins", "buy failed");
    MessageBox::show("shared!", "");
    std::vector<MessageBoxRecord> expected{{"buy failed", "not enough coins"}, {"", "shared!"}};
    EXPECT_EQ(MessageBox::recorded(), expected);
    EXPECT_TRUE(Log::contains("MessageBox: [buy failed] not enough coins"));
    MessageBox::clearRecorded();
    EXPECT_TRUE(MessageBox::recorded().empty());
}

TEST_F(MessageBoxTest, InstalledPresenterShowsEveryBoxAndTheRecordStays) {
    std::vector<MessageBoxRecord> shown;
    MessageBox::setPresenter(std::make_unique<CountingPresenter>(&shown));
    MessageBox::show("\xE4\xBD\xA0\xE5\xA5\xBD", "title");
    std::vector<MessageBoxRecord> expected{{"title", "\xE4\xBD\xA0\xE5\xA5\xBD"}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(MessageBox::recorded(), expected);
}

TEST_F(MessageBoxTest, SdlPresenterWithoutADisplayLogsAndGoesOn) {
    // With both variables gone SDL finds neither an X11 nor a Wayland server.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Log::clear();
    MessageBox::setPresenter(createSdlMessagePresenter());
    MessageBox::show("message", "title");
    EXPECT_TRUE(Log::contains("MessageBox: cannot show a message box"));
    EXPECT_EQ(MessageBox::recorded().size(), 1u);
}

}  // namespace
}  // namespace engine
