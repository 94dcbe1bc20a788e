/*
 * Decodes PNG or JPEG bytes into a plain pixel array that no longer depends on SDL. Reading a file
 * only collects its bytes and passes them to the in-memory path, where decoding, conversion and
 * counting happen. Each failure along the way ends in an empty image and a log line.
 */
#include "engine/render/Image.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/services/ImageLibrary.h"

namespace engine {
namespace {

// Loads may run on several threads, so the process total is atomic, while the per-thread count
// needs no locking.
std::atomic<uint64_t> decodes{0};
thread_local uint64_t decodesOnThisThread = 0;

// Converts whatever SDL_image produced into tightly packed RGBA bytes.
Image fromSurface(SDL_Surface* decoded) {
    Image image;
    // ABGR8888 names the packed 32-bit value; on a little-endian machine its bytes lie in memory
    // as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because a surface's pitch may exceed width * 4, and the
        // padding must not reach the packed array.
        std::memcpy(image.rgba.data() + y * rowBytes, source + y * rgba->pitch, rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Image Image::fromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::write("image: cannot open \"%s\"", path.c_str());
        return {};
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    return fromEncoded(bytes, path);
}

Image Image::fromEncoded(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.empty()) {
        Log::write("image: \"%s\" is empty", name.c_str());
        return {};
    }
    const ImageFunctions* img = ImageLibrary::shared().usable("image: no picture library");
    if (!img) return {};
    // Counted before the attempt, so corrupt data counts too, but empty input or an absent library
    // does not.
    ++decodes;
    ++decodesOnThisThread;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream reads `bytes` in place without copying them. The argument 1 makes the loader
    // close the stream, even when decoding fails.
    SDL_Surface* decoded = stream ? img->IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        Log::write("image: cannot decode \"%s\": %s", name.c_str(), IMG_GetError());
        return {};
    }
    Image image = fromSurface(decoded);
    SDL_FreeSurface(decoded);
    if (image.empty()) Log::write("image: \"%s\" has no pixels", name.c_str());
    return image;
}

uint64_t Image::decodeCount() {
    return decodes.load();
}

uint64_t Image::decodeCountOnThisThread() {
    return decodesOnThisThread;
}

}  // namespace engine
