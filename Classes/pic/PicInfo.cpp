/*
 * Hands entries to the autorelease pool, so whoever keeps one must retain it.
 */
#include "pic/PicInfo.h"

PicInfo* PicInfo::create() {
    auto* info = new PicInfo();
    info->autorelease();
    return info;
}
