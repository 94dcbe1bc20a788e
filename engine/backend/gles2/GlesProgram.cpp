#include "engine/backend/gles2/GlesProgram.h"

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

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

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

bool GlesProgram::build(const GlesFunctions& gl) {
    const GLuint vertex = compile(gl, GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = vertex ? compile(gl, GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    if (!fragment) {
        if (vertex) gl.glDeleteShader(vertex);
        return false;
    }
    program_ = gl.glCreateProgram();
    gl.glAttachShader(program_, vertex);
    gl.glAttachShader(program_, fragment);
    gl.glBindAttribLocation(program_, Position, "a_position");
    gl.glBindAttribLocation(program_, TexCoord, "a_texCoord");
    gl.glBindAttribLocation(program_, Color, "a_color");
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
    sampler_ = gl.glGetUniformLocation(program_, "u_texture");
    return true;
}

void GlesProgram::destroy(const GlesFunctions& gl) {
    if (program_) gl.glDeleteProgram(program_);
    program_ = 0;
}

void GlesProgram::use(const GlesFunctions& gl, float designWidth, float designHeight) const {
    gl.glUseProgram(program_);
    gl.glUniform4f(projection_, 2 / designWidth, 2 / designHeight, -1, -1);
    gl.glUniform1i(sampler_, 0);
}

}  // namespace engine
