#pragma once

#include "menus/WeiboDialogLayer.h"

// The share dialog that asks which microblog service to post to; choosing one puts the send
// dialog in its place, and a touch outside its panel closes it.
class WeiboClientLayer : public WeiboDialogLayer {
public:
    // A new autoreleased chooser, or null if it cannot be built.
    static WeiboClientLayer* create();

    // Opens the send dialog for the first service.
    void onSinaClick(engine::MenuItem* sender);
    // Opens the send dialog for the second service.
    void onQQClick(engine::MenuItem* sender);

protected:
    void onTouchOutside() override;

private:
    WeiboClientLayer();
    bool init() override;
    // Puts a send dialog for service `type` in the chooser's place.
    void openSender(int type);
};
