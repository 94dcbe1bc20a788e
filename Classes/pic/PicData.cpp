/*
 * Parses the atlas catalogue into shared picture entries and draws random ones from it. Each
 * accepted entry goes either to the specials by name or to both the ordinary list and a size
 * bucket. The size search walks those buckets by the same rounded keys that filled them. Lookups
 * return pointers the catalogue owns, so a caller that keeps one across a reload must hold its own
 * reference.
 */
#include "pic/PicData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "player/SharedFunctions.h"

namespace {

constexpr const char* kSpecialSet = "P1";
// Both the rounding unit of the size keys and the step of the size search; sharing it makes each
// step land on a valid key.
constexpr int kBucketStep = 40;

// Set only after the shared catalogue is constructed, so its own constructor passes the assertion
// and later direct constructions do not.
PicData* processCatalogue = nullptr;

std::string attributeText(const tinyxml2::XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// A decimal integer attribute; a missing or non-numeric one keeps `value`, one beyond the range of
// int is saturated. strtol rather than the XML library's scanf-based reader: the catalogue is
// parsed at every game set-up.
void readInt(const tinyxml2::XMLElement* element, const char* name, int& value) {
    const char* text = element->Attribute(name);
    if (!text) return;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    // No digits were read; text such as "12px" still yields 12.
    if (end == text) return;
    value = static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

// The entry is autoreleased, so the caller must store it in a counted reference. Absent numbers
// keep the defaults, such as one animation frame.
PicInfo* readImage(const tinyxml2::XMLElement* image, const std::string& setName,
                   const std::string& imageFile) {
    PicInfo* info = PicInfo::create();
    info->imageFile = imageFile;
    info->name = attributeText(image, "Name");
    info->setName = setName;
    info->key = setName + "_" + info->name;
    readInt(image, "XPos", info->xPos);
    readInt(image, "YPos", info->yPos);
    readInt(image, "Width", info->width);
    readInt(image, "Height", info->height);
    readInt(image, "AnimNum", info->animNum);
    return info;
}

// Only two-character set names beginning with "P" are picture sets.
bool isPictureSet(const std::string& setName) {
    return setName.size() == 2 && setName[0] == 'P';
}

}  // namespace

PicData* PicData::getInstance() {
    static PicData* instance = [] {
        auto* catalogue = new PicData();
        processCatalogue = catalogue;
        return catalogue;
    }();
    return instance;
}

PicData::PicData() {
    ENGINE_ASSERT(processCatalogue == nullptr, "use getInstance()");
}

void PicData::loadFile(const std::string& path) {
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    if (!text.empty()) loadXml(text);
}

void PicData::loadXml(const std::string& text) {
    tinyxml2::XMLDocument document;
    // Parsing into a local document lets an error return before the old content is cleared.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        engine::Log::write("catalogue not read, keeping the previous one: %s", document.ErrorStr());
        return;
    }
    parserPicInfo(document);
}

// Clears before reading, so a well-formed document without picture sets leaves the catalogue
// empty. A repeated special name replaces the earlier entry, while a repeated ordinary picture is
// kept and is drawn more often.
void PicData::parserPicInfo(const tinyxml2::XMLDocument& document) {
    sizeBuckets.clear();
    specials.clear();
    pictures.clear();
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) return;
    for (const auto* set = root->FirstChildElement("Imageset"); set;
         set = set->NextSiblingElement("Imageset")) {
        const std::string setName = attributeText(set, "Name");
        if (!isPictureSet(setName)) continue;
        const std::string imageFile =
            engine::FileUtils::getInstance().fullPathForFilename(attributeText(set, "Imagefile"));
        for (const auto* image = set->FirstChildElement("Image"); image;
             image = image->NextSiblingElement("Image")) {
            PicInfo* info = readImage(image, setName, imageFile);
            if (setName == kSpecialSet) {
                specials[info->name] = info;
            } else {
                pictures.emplace_back(info);
                sizeBuckets[sizeKeyOf(info->width, info->height)].emplace_back(info);
            }
        }
    }
}

PicInfo* PicData::getSpecial(const std::string& name) const {
    auto found = specials.find(name);
    return found == specials.end() ? nullptr : found->second.get();
}

// The special draw comes before the check for ordinary pictures, and it can give null when the
// chosen special is not in the catalogue.
PicInfo* PicData::anyPicInfo() const {
    if (getRandomFraction() > 0.9f) return rolSpecial();
    if (pictures.empty()) return nullptr;
    return pictures[getRandomIndex(pictures.size())];
}

PicInfo* PicData::rolSpecial() const {
    const float u = getRandomFraction();
    if (u >= 0.91f) return getSpecial("time");
    if (u >= 0.90f) return getSpecial("coin");
    if (u >= 0.75f) return getSpecial("boxOpen");
    if (u >= 0.60f) return getSpecial("shitExplode");
    return getSpecial("bombExplode");
}

// Four equal quarters; a draw of exactly 0 falls through to the last one along with those above
// 0.75.
PicInfo* PicData::rolSpecialCoinGate() const {
    const float u = getRandomFraction();
    if (u > 0.0f && u <= 0.25f) return getSpecial("coin");
    if (u > 0.25f && u <= 0.5f) return getSpecial("boxOpen");
    if (u > 0.5f && u <= 0.75f) return getSpecial("shitExplode");
    return getSpecial("bombExplode");
}

// Rounds the size down and steps both sides by 40: 130 x 90 tries 120_80, then 80_40. If 120_80
// holds only the excluded picture, it is remembered and a different one from 80_40 wins; if 80_40
// is missing, the remembered one is returned. A gap ends the search even when smaller buckets
// exist beyond it.
PicInfo* PicData::anyPicInfoBySize(int width, int height, const std::string& excludedKey) const {
    long long w = width / kBucketStep * kBucketStep;
    long long h = height / kBucketStep * kBucketStep;
    PicInfo* result = nullptr;
    // The walk ends at the first missing bucket; the bound only keeps the sizes inside int.
    for (; w >= INT_MIN && h >= INT_MIN; w -= kBucketStep, h -= kBucketStep) {
        const Bucket* bucket = getBucket(sizeKeyOf(w, h));
        if (!bucket) break;
        const bool hasOther = std::any_of(bucket->begin(), bucket->end(), [&](const auto& info) {
            return info->key != excludedKey;
        });
        // A bucket holding only the excluded picture (once or repeated) is exhausted: it counts
        // like a bucket of one and the walk goes on, so random draws never search it in vain.
        if (!hasOther) {
            // Buckets are created only by adding a picture, so there is a front entry.
            result = bucket->front();
            continue;
        }
        if (bucket->size() == 1) return bucket->front();
        // Ends because another key is known to be present; redrawing keeps the odds equal among
        // the remaining entries.
        for (;;) {
            PicInfo* drawn = (*bucket)[getRandomIndex(bucket->size())];
            if (drawn->key != excludedKey) return drawn;
        }
    }
    return result;
}

// The pointer leads into the map and is valid until the next parse clears it.
const PicData::Bucket* PicData::getBucket(const std::string& sizeKey) const {
    auto found = sizeBuckets.find(sizeKey);
    return found == sizeBuckets.end() ? nullptr : &found->second;
}

// Integer division drops the remainder: 95 x 50 becomes "80_40". Sizes already rounded are
// unchanged, so the search can pass its own steps.
std::string PicData::sizeKeyOf(long long width, long long height) {
    char key[48];
    std::snprintf(key, sizeof key, "%lld_%lld", width / kBucketStep * kBucketStep,
                  height / kBucketStep * kBucketStep);
    return key;
}

// The linear search keeps first-seen order for ordinary pictures; files found only among the
// specials follow in the map's unspecified order.
std::vector<std::string> PicData::atlasFiles() const {
    std::vector<std::string> files;
    auto add = [&files](const PicInfo& info) {
        if (std::find(files.begin(), files.end(), info.imageFile) == files.end())
            files.push_back(info.imageFile);
    };
    for (const auto& info : pictures) add(*info);
    for (const auto& [name, info] : specials) add(*info);
    return files;
}
