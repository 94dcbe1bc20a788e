/*
 * Exercises registering, posting and removing on the one shared notification centre. A
 * registration is identified by a target address together with an event name; the three ints of
 * the fixture serve only as such addresses, and their values do not matter. The callbacks log into
 * `calls`, whose order shows who was reached and when.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/services/NotificationCenter.h"

namespace engine {
namespace {

constexpr const char* kForeground = kEventComeToForeground;

class Payload : public Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The centre outlives the test while the callbacks capture the fixture, so one left behind
        // would write into a destroyed `calls` at the next post.
        for (const int* target : {&first, &second, &third}) centre.removeAllObservers(target);
    }

    NotificationCenter& centre = NotificationCenter::getInstance();
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrderWithTheObject) {
    Payload payload;
    Ref* received = nullptr;
    centre.addObserver(&first, kForeground, [&](Ref* object) {
        calls.push_back("first");
        received = object;
    });
    centre.addObserver(&second, kForeground, [&](Ref*) { calls.push_back("second"); });
    // Same post, other name: this one must stay silent.
    centre.addObserver(&third, "other", [&](Ref*) { calls.push_back("third"); });
    centre.postNotification(kForeground, &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(received, &payload);
}

TEST_F(NotificationCenterTest, SecondRegistrationOfOnePairIsIgnored) {
    centre.addObserver(&first, kForeground, [&](Ref*) { calls.push_back("a"); });
    // The later callback is dropped and does not replace the earlier one, hence the single "a"
    // below.
    centre.addObserver(&first, kForeground, [&](Ref*) { calls.push_back("b"); });
    EXPECT_EQ(centre.observerCount(kForeground), 1);
    centre.postNotification(kForeground);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(NotificationCenterTest, RemovedObserversAreNotCalled) {
    centre.addObserver(&first, kForeground, [&](Ref*) { calls.push_back("first"); });
    centre.addObserver(&first, "other", [&](Ref*) { calls.push_back("first other"); });
    centre.addObserver(&second, kForeground, [&](Ref*) { calls.push_back("second"); });
    centre.removeObserver(&second, kForeground);
    // This target was never registered, so the call finds nothing to remove.
    centre.removeObserver(&third, kForeground);
    centre.postNotification(kForeground);
    // The result counts the registrations removed: this target had one under each of two names.
    // The two posts that follow therefore reach nobody.
    EXPECT_EQ(centre.removeAllObservers(&first), 2);
    centre.postNotification(kForeground);
    centre.postNotification("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(centre.observerCount(kForeground), 0);
}

TEST_F(NotificationCenterTest, ObserversMayChangeRegistrationsDuringAPost) {
    centre.addObserver(&first, kForeground, [&](Ref*) {
        calls.push_back("first");
        // The callback removes itself while it runs and goes on using its captures, so the centre
        // has to keep the callable alive until it returns.
        centre.removeObserver(&first, kForeground);
        centre.removeObserver(&second, kForeground);
        centre.addObserver(&third, kForeground, [&](Ref*) { calls.push_back("third"); });
    });
    centre.addObserver(&second, kForeground, [&](Ref*) { calls.push_back("second"); });
    centre.postNotification(kForeground);
    // The second observer was removed before its turn and is skipped; the third, added during the
    // post, is first called by the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    centre.postNotification(kForeground);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(NotificationCenterTest, PostWithoutObserversIsHarmless) {
    centre.postNotification("nobody listens");
    EXPECT_EQ(centre.observerCount("nobody listens"), 0);
}

}  // namespace
}  // namespace engine
