/*
 * Times a cover's removal by running a delay and then removeThis as one sequence on the layer
 * itself.
 */
#include "CoverLayer.h"

#include "engine/actions/Actions.h"

void CoverLayer::removeThis() {
    removeFromParent(true);
}

void CoverLayer::removeLater() {
    runAction(engine::Sequence::create(engine::DelayTime::create(kShownSeconds),
                                       engine::CallFunc::create([this] { removeThis(); })));
}
