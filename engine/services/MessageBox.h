#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Shows a message box to the player; the desktop host installs a real one.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows `message` under `title` (either may be empty).
    virtual void present(const std::string& title, const std::string& message) = 0;
};

// One message box that was asked for.
struct MessageBoxRecord {
    // The box's title, possibly empty.
    std::string title;
    // The box's text.
    std::string message;
    // Field-by-field comparison, for tests.
    bool operator==(const MessageBoxRecord&) const = default;
};

// The game's message box. Every box is recorded (tests and the headless harness read the
// record) and handed to the installed presenter; headless there is none.
class MessageBox {
public:
    // Shows a message box with `message` under `title`. Main thread only.
    static void show(const std::string& message, const std::string& title);
    // Installs the presenter that puts boxes on screen; nullptr shows nothing.
    static void setPresenter(std::unique_ptr<MessagePresenter> presenter);
    // Every box shown since the last clear, oldest first.
    [[nodiscard]] static const std::vector<MessageBoxRecord>& recorded();
    // Forgets the recorded boxes.
    static void clearRecorded();
};

// Creates the presenter that shows an SDL message box over the focused window.
[[nodiscard]] std::unique_ptr<MessagePresenter> createSdlMessagePresenter();

}  // namespace engine
