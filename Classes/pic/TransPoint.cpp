/*
 * Wraps two coordinates in a reference-counted object that is handed out autoreleased.
 */
#include "pic/TransPoint.h"

TransPoint* TransPoint::create(float x, float y) {
    return engine::autoreleased(new TransPoint(x, y));
}
