#pragma once

#include "engine/backend/gles2/GlesFunctions.h"

namespace engine {

// The one shader program of the batch renderer: positions in design units mapped to the
// viewport by a scale and an offset, a texture sample tinted by the vertex colour (plain
// colours sample a white texel).
class GlesProgram {
public:
    // Where each vertex attribute is bound.
    enum Attribute : GLuint { Position = 0, TexCoord = 1, Color = 2 };

    // Compiles and links the program in the current context; false (and a log line with the
    // driver's message) on failure.
    [[nodiscard]] bool build(const GlesFunctions& gl);
    // Deletes the program, if any; the context must be current.
    void destroy(const GlesFunctions& gl);
    // Makes the program current, mapping a `designWidth` x `designHeight` area (y up) onto
    // the whole viewport and sampling texture unit 0.
    void use(const GlesFunctions& gl, float designWidth, float designHeight) const;

private:
    GLuint program_ = 0;
    GLint projection_ = -1;
    GLint sampler_ = -1;
};

}  // namespace engine
