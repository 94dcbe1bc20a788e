#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TextInput.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class KeyRecorder : public KeypadHandler {
public:
    KeyRecorder(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void onBackKey() override {
        journal_.push_back(name_ + " back");
        // The hook runs after the journal entry, so a handler that unregisters something is still
        // recorded first.
        if (onBack) onBack();
    }
    void onMenuKey() override { journal_.push_back(name_ + " menu"); }
    std::function<void()> onBack;

private:
    std::string name_;
    // Held by reference, so the journal must outlive the recorder.
    Journal& journal_;
};

class KeyDispatcherTest : public ::testing::Test {
protected:
    KeyDispatcher keys;
    Journal journal;
};

TEST_F(KeyDispatcherTest, BackAndMenuKeysReachEveryHandlerLatestFirst) {
    KeyRecorder shop("shop", journal), dialog("dialog", journal);
    keys.addHandler(&shop);
    keys.addHandler(&dialog);
    // Adding a handler twice registers it once: the expected journal has a single "dialog" entry
    // per key.
    keys.addHandler(&dialog);
    keys.backKeyPressed();
    keys.menuKeyPressed();
    EXPECT_EQ(journal, (Journal{"dialog back", "shop back", "dialog menu", "shop menu"}));
}

TEST_F(KeyDispatcherTest, DialogClosingOnBackLeavesTheScreenBelowItsKey) {
    KeyRecorder shop("shop", journal), dialog("dialog", journal);
    // The removal happens while the dispatcher is still going through its handlers. The first
    // press must still move on to the shop, and the second must reach the shop alone.
    dialog.onBack = [&] { keys.removeHandler(&dialog); };
    keys.addHandler(&shop);
    keys.addHandler(&dialog);
    keys.backKeyPressed();
    keys.backKeyPressed();
    EXPECT_EQ(journal, (Journal{"dialog back", "shop back", "shop back"}));
    EXPECT_FALSE(keys.hasHandler(&dialog));
}

TEST_F(KeyDispatcherTest, HandlerRemovingTheNextOneSkipsIt) {
    KeyRecorder first("first", journal), second("second", journal);
    keys.addHandler(&second);
    keys.addHandler(&first);
    // "second" was added earlier, so its turn comes later. Removed before that turn, it must not
    // be called by the same press.
    first.onBack = [&] { keys.removeHandler(&second); };
    keys.backKeyPressed();
    EXPECT_EQ(journal, (Journal{"first back"}));
}

class Field : public TextInputReceiver {
public:
    void insertText(const std::string& typed) override { text += typed; }
    void deleteBackward() override {
        // pop_back() on an empty string is undefined, so deleting in an empty field does nothing.
        if (!text.empty()) text.pop_back();
    }
    void onKeyboardAttached() override { ++attachments; }
    void onKeyboardDetached() override { ++detachments; }
    std::string text;
    int attachments = 0;
    int detachments = 0;
};

TEST(TextInput, TypedTextGoesToTheAttachedFieldOnly) {
    TextInput input;
    std::vector<bool> shown;
    input.setKeyboardListener([&](bool isShown) { shown.push_back(isShown); });
    Field name, other;
    // Nothing is attached yet, so this text is dropped and not kept for the next field.
    input.insertText("lost");
    input.attach(&name);
    input.insertText("ab");
    input.deleteBackward();
    // Attaching another field detaches the first one but leaves the keyboard up, so the listener
    // hears nothing here.
    input.attach(&other);
    input.insertText("c");
    // This field has already lost the keyboard, so detaching it again adds no notice and hides
    // nothing.
    input.detach(&name);
    EXPECT_TRUE(input.isKeyboardShown());
    input.detach(&other);
    EXPECT_EQ(name.text, "a");
    EXPECT_EQ(other.text, "c");
    EXPECT_EQ(name.attachments, 1);
    EXPECT_EQ(name.detachments, 1);
    EXPECT_EQ(other.attachments, 1);
    EXPECT_EQ(other.detachments, 1);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(input.isKeyboardShown());
}

}  // namespace
}  // namespace engine
