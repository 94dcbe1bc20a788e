#pragma once

#include "engine/backend/gles2/GlesFunctions.h"

namespace engine {

// A shader program of the batch renderer: positions in design units mapped to the viewport by a
// scale and an offset, a texture sample tinted by the vertex colour (plain colours sample a white
// texel). A program of several textures samples them all and keeps the one of the vertex's slot:
// a software rasteriser evaluates every branch anyway, and the cost is paid only by batches
// that draw from several textures.
class GlesProgram {
public:
    // Where each vertex attribute is bound; `Slot` is read by programs of several textures only.
    enum Attribute : GLuint { Position = 0, TexCoord = 1, Color = 2, Slot = 3 };

    // Compiles and links the program of `textures` textures in the current context; false (and
    // a log line with the driver's message) on failure.
    [[nodiscard]] bool build(const GlesFunctions& gl, int textures);
    // Deletes the program, if any; the context must be current.
    void destroy(const GlesFunctions& gl);
    // Makes the program current, mapping a `designWidth` x `designHeight` area (y up) onto
    // the whole viewport and sampling texture units 0 to its textures' count - 1.
    void use(const GlesFunctions& gl, float designWidth, float designHeight) const;

private:
    GLuint program_ = 0;
    int textures_ = 1;
    GLint projection_ = -1;
    GLint samplers_ = -1;
};

}  // namespace engine
