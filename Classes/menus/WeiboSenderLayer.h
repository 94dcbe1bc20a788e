#pragma once

#include "menus/WeiboDialogLayer.h"

// The share dialog that shows the post and hands it to the host for one microblog service.
// It closes by its send button or the back key; outside touches do nothing.
class WeiboSenderLayer : public WeiboDialogLayer {
public:
    // The services: the first and the second microblog.
    static constexpr int kSina = 1;
    static constexpr int kQQ = 2;

    // A new autoreleased send dialog; set its service before adding it.
    static WeiboSenderLayer* create();

    // The service the post goes to; any other value shows no title and sends nothing.
    void setType(int type) { type_ = type; }
    [[nodiscard]] int getType() const { return type_; }

    // Builds the dialog's content for service `type`.
    void initUIScence(int type);
    // Closes the dialog and asks the host to post.
    void onSenderClick(engine::MenuItem* sender);

    // Builds the content the first time the dialog is shown.
    void onEnter() override;
    // Closes the dialog without posting.
    void onBackKey() override;

private:
    WeiboSenderLayer();

    int type_ = 0;
    bool built_ = false;
};
