/*
 * Keeps two ordered name lists and a turning rule for a picture. Duplicates are refused within a
 * list but not across them, so a name may be both sure and unsure. Membership tests accept either
 * list.
 */
#include "pic/PicKind.h"

#include <algorithm>

namespace {

void appendUnlessListed(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

bool lists(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

PicKind* PicKind::create() {
    auto* kind = new PicKind();
    kind->autorelease();
    return kind;
}

void PicKind::addSure(const std::string& name) {
    appendUnlessListed(sureKinds, name);
}

void PicKind::addUnsure(const std::string& name) {
    appendUnlessListed(unsureKinds, name);
}

bool PicKind::isMe(const std::string& name) const {
    return lists(sureKinds, name) || lists(unsureKinds, name);
}

// Returns a fresh copy; a name on both lists appears twice.
std::vector<std::string> PicKind::allKinds() const {
    std::vector<std::string> all = sureKinds;
    all.insert(all.end(), unsureKinds.begin(), unsureKinds.end());
    return all;
}

// Clamping before the cast keeps the value a declared enumerator: 7 becomes 3 and -1 becomes 0.
void PicKind::setRotaType(int type) {
    rotaType = static_cast<PicRotaType>(
        std::clamp(type, static_cast<int>(RotaNone), static_cast<int>(RotaQuarterOrHalf)));
}
