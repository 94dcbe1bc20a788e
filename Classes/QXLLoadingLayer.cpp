/*
 * Fills the cover when it enters the screen: first the picture, then one tip drawn at random from
 * a text file. The timed removal is started last, once both are in place.
 */
#include "QXLLoadingLayer.h"

#include "GameFont.h"
#include "QXLReadData.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "player/SharedFunctions.h"

namespace {
const char* const kRunError = "Fun QXLLoadingLayer::onEnter() Run Error!";
}

QXLLoadingLayer* QXLLoadingLayer::create() {
    auto* layer = new QXLLoadingLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void QXLLoadingLayer::onEnter() {
    CoverLayer::onEnter();
    engine::Size size = engine::Director::getInstance().getVisibleSize();
    engine::Sprite* background = engine::Sprite::create("UI/loading/uiloading_bg.jpg");
    if (!background) {
        engine::Log::write("%s", kRunError);
        return;
    }
    background->setPosition({size.width / 2, size.height / 2});
    addChild(background, 0);

    std::vector<std::string> tips;
    {
        // The RefPtr holds the reader while it is in use. allData returns a copy, so the tips
        // outlive the reader.
        engine::RefPtr<QXLReadData> reader(QXLReadData::create());
        reader->loadFile("data/tips.txt");
        tips = reader->allData();
    }
    // Both branches yield a temporary string, whose life the reference extends to the end of the
    // function. An empty list gives an empty tip without asking for a random index.
    const std::string& tip = tips.empty() ? std::string() : tips[getRandomIndex(tips.size())];
    engine::Label* label = engine::Label::create(tip, kGameFont, 25);
    if (!label) {
        engine::Log::write("%s", kRunError);
        return;
    }
    label->setColor({41, 133, 164});
    label->setPosition({size.width / 2, size.height / 2 - 120});
    addChild(label, 1, kTipTag);
    removeLater();
}
