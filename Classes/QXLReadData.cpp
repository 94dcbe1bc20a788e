/*
 * Fetches a file's text and splits it into lines; loadFile ends in readText, so text from either
 * entry gets the same length limit.
 */
#include "QXLReadData.h"

#include "TextFileLines.h"
#include "engine/services/FileUtils.h"

QXLReadData* QXLReadData::create() {
    auto* reader = new QXLReadData();
    reader->autorelease();
    return reader;
}

void QXLReadData::loadFile(const std::string& path) {
    readText(engine::FileUtils::getInstance().getStringFromFile(path));
}

void QXLReadData::readText(const std::string& text) {
    if (text.empty()) return;
    lines = readTextFileLines(text, kMaxLineLength);
}
