#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "pic/PicInfo.h"

namespace tinyxml2 {
class XMLDocument;
}

// The picture atlas catalogue "image.xml": the ordinary pictures, the special pictures of set P1
// and the pictures grouped by size, with the random draws the play field makes from them.
class PicData {
public:
    // Pictures of one size bucket, in file order.
    using Bucket = std::vector<engine::RefPtr<PicInfo>>;

    // The process-wide catalogue, created on first use.
    static PicData* getInstance();
    // Builds an empty catalogue; logs "use getInstance()" when the process-wide one exists.
    PicData();
    PicData(const PicData&) = delete;
    PicData& operator=(const PicData&) = delete;

    // Reads and parses the catalogue file found through the resource search path; a missing,
    // empty or malformed file leaves the previous content.
    void loadFile(const std::string& path);
    // Parses catalogue text; malformed XML is logged and leaves the previous content.
    void loadXml(const std::string& text);
    // Replaces the whole content with the sets and pictures of the document.
    void parserPicInfo(const tinyxml2::XMLDocument& document);

    // The special picture of that name, or none.
    [[nodiscard]] PicInfo* getSpecial(const std::string& name) const;
    // A random picture for a normal field: a special one (by rolSpecial) when u > 0.9, else an
    // ordinary one; none when the catalogue has no ordinary pictures.
    [[nodiscard]] PicInfo* anyPicInfo() const;
    // A random special picture for a coin level.
    [[nodiscard]] PicInfo* anySPPicInfo() const { return rolSpecialCoinGate(); }
    // A random special picture by the odds of a normal field.
    [[nodiscard]] PicInfo* rolSpecial() const;
    // A random special picture by the odds of a coin level.
    [[nodiscard]] PicInfo* rolSpecialCoinGate() const;
    // An ordinary picture of about that size whose key differs from excludedKey, searching
    // diagonally towards smaller sizes; the excluded picture when that is all there is, none
    // when no bucket of the size exists.
    [[nodiscard]] PicInfo* anyPicInfoBySize(int width, int height,
                                            const std::string& excludedKey) const;

    // The ordinary pictures, in file order.
    [[nodiscard]] const Bucket& getPictures() const { return pictures; }
    // The bucket of a size key ("80_40"), or none.
    [[nodiscard]] const Bucket* getBucket(const std::string& sizeKey) const;
    // Number of special pictures held.
    [[nodiscard]] std::size_t specialCount() const { return specials.size(); }
    // The atlas images the pictures are cut from, each once, ordinary pictures' first.
    [[nodiscard]] std::vector<std::string> atlasFiles() const;
    // The size key of a picture: width and height truncated to multiples of 40, as "%d_%d".
    [[nodiscard]] static std::string sizeKeyOf(long long width, long long height);

private:
    std::unordered_map<std::string, engine::RefPtr<PicInfo>> specials;
    Bucket pictures;
    std::unordered_map<std::string, Bucket> sizeBuckets;
};
