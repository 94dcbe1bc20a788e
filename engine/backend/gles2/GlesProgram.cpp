/*
 * Writes the shader source for a given number of textures, compiles and links it, and sets its
 * uniforms when the program is made current. build() has to succeed before use(), because it finds
 * the uniform locations and stores the texture count that use() relies on. With one texture the
 * slot is left out of both shaders; with more, the vertex shader passes it on for the fragment
 * shader to choose by.
 */
#include "engine/backend/gles2/GlesProgram.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kVertexShader = R"(
uniform vec4 u_projection;
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

constexpr const char* kSlotVertexShader = R"(
uniform vec4 u_projection;
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
attribute float a_slot;
varying vec2 v_texCoord;
varying vec4 v_color;
varying float v_slot;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
    v_slot = a_slot;
}
)";

// Every texture is sampled outside any branch, so none needs derivatives in divergent flow.
std::string fragmentShader(int textures) {
    const std::string count = std::to_string(textures);
    std::string source = "precision mediump float;\nuniform sampler2D u_textures[" + count +
                         "];\nvarying vec2 v_texCoord;\nvarying vec4 v_color;\n";
    if (textures == 1) {
        return source +
               "void main() {\n    gl_FragColor = texture2D(u_textures[0], v_texCoord) "
               "* v_color;\n}\n";
    }
    source +=
        "varying float v_slot;\nvoid main() {\n"
        "    vec4 picked = texture2D(u_textures[0], v_texCoord);\n";
    for (int slot = 1; slot < textures; ++slot) {
        const std::string n = std::to_string(slot);
        // The last threshold passed wins: slot 2 is above 0.5 and 1.5 but not 2.5, so sample2 is
        // kept. Thresholds halfway between slots absorb small interpolation errors.
        source += "    vec4 sample" + n + " = texture2D(u_textures[" + n + "], v_texCoord);\n" +
                  "    picked = v_slot > " + n + ".0 - 0.5 ? sample" + n + " : picked;\n";
    }
    return source + "    gl_FragColor = picked * v_color;\n}\n";
}

// Returns a shader the caller has to delete, or 0, which GL never gives to a real shader.
GLuint compile(const GlesFunctions& gl, GLenum kind, const char* source) {
    GLuint shader = gl.glCreateShader(kind);
    gl.glShaderSource(shader, 1, &source, nullptr);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char message[512] = {};
    gl.glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::write("renderer: a shader does not compile: %s", message);
    gl.glDeleteShader(shader);
    return 0;
}

}  // namespace

bool GlesProgram::build(const GlesFunctions& gl, int textures) {
    textures_ = textures;
    const GLuint vertex =
        compile(gl, GL_VERTEX_SHADER, textures == 1 ? kVertexShader : kSlotVertexShader);
    // A failed vertex shader skips this compile, so a zero `fragment` stands for either failure.
    const GLuint fragment =
        vertex ? compile(gl, GL_FRAGMENT_SHADER, fragmentShader(textures).c_str()) : 0;
    if (!fragment) {
        if (vertex) gl.glDeleteShader(vertex);
        return false;
    }
    program_ = gl.glCreateProgram();
    gl.glAttachShader(program_, vertex);
    gl.glAttachShader(program_, fragment);
    // Bound locations take effect only at the next link, so this comes before it. Fixed numbers
    // let the same vertex pointers serve either program.
    gl.glBindAttribLocation(program_, Position, "a_position");
    gl.glBindAttribLocation(program_, TexCoord, "a_texCoord");
    gl.glBindAttribLocation(program_, Color, "a_color");
    if (textures > 1) gl.glBindAttribLocation(program_, Slot, "a_slot");
    gl.glLinkProgram(program_);
    // The program keeps what it needs; the shaders go with it.
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char message[512] = {};
        gl.glGetProgramInfoLog(program_, sizeof message, nullptr, message);
        Log::write("renderer: the shader program does not link: %s", message);
        destroy(gl);
        return false;
    }
    projection_ = gl.glGetUniformLocation(program_, "u_projection");
    samplers_ = gl.glGetUniformLocation(program_, "u_textures");
    return true;
}

// Zeroing the name makes a repeated call harmless.
void GlesProgram::destroy(const GlesFunctions& gl) {
    if (program_) gl.glDeleteProgram(program_);
    program_ = 0;
}

void GlesProgram::use(const GlesFunctions& gl, float designWidth, float designHeight) const {
    gl.glUseProgram(program_);
    // Uniforms go to the current program, hence glUseProgram first. With a design width of 800, x
    // = 0 maps to -1, 400 to 0 and 800 to 1.
    gl.glUniform4f(projection_, 2 / designWidth, 2 / designHeight, -1, -1);
    // The eight units GLES2 guarantees to a fragment shader.
    static constexpr GLint kUnits[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Reads `textures_` entries of kUnits, so that count must not exceed eight.
    gl.glUniform1iv(samplers_, textures_, kUnits);
}

}  // namespace engine
