#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"

namespace engine {

// Readable colours in failure messages.
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

namespace testing_support {

// Full path of a fixture under tests/data/engine.
inline std::string dataFile(const std::string& name) {
    return std::string(LUMIVANE_TEST_DATA "/engine/") + name;
}

// A PNG path in the temporary folder that no other test process uses.
inline std::string temporaryPng(const std::string& stem) {
    return (std::filesystem::temp_directory_path() /
            (stem + "_" + std::to_string(::getpid()) + ".png"))
        .string();
}

// Pixel at (x, y) of a picture, y counted from the top as in the file.
inline Color4B pixelAt(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The texture coordinates of `corner` in `texture`'s own pixels (0..1), wherever the texture is
// drawn from: a picture packed into a shared page is sampled in its rectangle there.
inline Vec2 coordsInPicture(const Vertex& corner, const Texture& texture) {
    const Texture::PagePlace& place = texture.pagePlace();
    return {(corner.u - place.left) / place.uScale, (corner.v - place.top) / place.vScale};
}

// What the queue draws `texture` from: its shared page when it is packed into one.
inline Texture* drawnFrom(Texture* texture) {
    Texture* page = texture ? texture->pagePlace().pageTexture : nullptr;
    return page ? page : texture;
}

// An axis-aligned quad covering `r`, sampling the texture rectangle (u0, v0)-(u1, v1).
inline Quad quadOver(const Rect& r, Color4B color, float u0 = 0, float v0 = 0, float u1 = 1,
                     float v1 = 1) {
    Quad q;
    q.bottomLeft = {{r.minX(), r.minY()}, u0, v1, color};
    q.bottomRight = {{r.maxX(), r.minY()}, u1, v1, color};
    q.topLeft = {{r.minX(), r.maxY()}, u0, v0, color};
    q.topRight = {{r.maxX(), r.maxY()}, u1, v0, color};
    return q;
}

// A running scene on a fresh director, drawn by the null renderer (or another backend), with
// picture names resolved against the engine fixtures.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dataFile("")});
        Log::clear();
        renderer = createBackend({backendKind(), 800, 480, "test"});
        ASSERT_NE(renderer, nullptr);
        Director& director = Director::getInstance();
        director.reset();
        director.setRenderer(renderer.get());
        scene = Scene::create();
        director.runWithScene(scene);
        director.stepFrame();
    }
    void TearDown() override {
        Director::getInstance().reset();
        Director::getInstance().setRenderer(nullptr);
        scene = nullptr;
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::instance().drain();
        FileUtils::getInstance().setSearchPaths(savedPaths_);
    }
    // The backend the scene is drawn with.
    virtual BackendKind backendKind() const { return BackendKind::Null; }
    // Runs `frames` frames of 1/60 s.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().stepFrame();
    }
    // The quads of the last frame.
    const RenderQueue& drawn() const { return Director::getInstance().getRenderQueue(); }

    std::unique_ptr<Renderer> renderer;
    RefPtr<Scene> scene;

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace testing_support
}  // namespace engine
