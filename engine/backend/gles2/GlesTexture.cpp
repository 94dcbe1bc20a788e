/*
 * Turns RGBA bytes into GL textures and deletes them again. The image overload of uploadTexture
 * hands its size and bytes to the other one, which returns a bare name that the caller must own; a
 * GlesTexture holding that name deletes it when destroyed.
 */
#include "engine/backend/gles2/GlesTexture.h"

#include "engine/core/Log.h"

namespace engine {

GlesTexture::~GlesTexture() {
    gl_.glDeleteTextures(1, &name_);
}

bool isOpaque(const Image& image) {
    // Alpha is the fourth byte of a pixel, so offsets 3, 7, 11 and so on are tested; an image
    // without bytes counts as opaque.
    for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        if (image.rgba[alpha] != 255) return false;
    }
    return true;
}

GLuint uploadTexture(const GlesFunctions& gl, const Image& image, const std::string& what) {
    return uploadTexture(gl, image.width, image.height, image.rgba.data(), what);
}

GLuint uploadTexture(const GlesFunctions& gl, int width, int height, const uint8_t* rgba,
                     const std::string& what) {
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    gl.glBindTexture(GL_TEXTURE_2D, name);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (const GLenum error = gl.glGetError(); error != GL_NO_ERROR) {
        Log::write("renderer: cannot upload \"%s\" (%d x %d): GL error 0x%x", what.c_str(), width,
                   height, error);
        // The name exists even though the upload failed, so it is given back here.
        gl.glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

}  // namespace engine
