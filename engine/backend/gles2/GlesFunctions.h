#pragma once

#define GL_GLES_PROTOTYPES 0
#include <SDL2/SDL_opengles2.h>

namespace engine {

// Every GLES2 entry point the batch renderer calls, as (name, type) pairs, so the table below
// and its loader are written from one list.
#define ENGINE_GLES_FUNCTIONS(X)                                     \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                       \
    X(glAttachShader, PFNGLATTACHSHADERPROC)                         \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)             \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                             \
    X(glBindTexture, PFNGLBINDTEXTUREPROC)                           \
    X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)               \
    X(glBufferData, PFNGLBUFFERDATAPROC)                             \
    X(glClear, PFNGLCLEARPROC)                                       \
    X(glClearColor, PFNGLCLEARCOLORPROC)                             \
    X(glCompileShader, PFNGLCOMPILESHADERPROC)                       \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                       \
    X(glCreateShader, PFNGLCREATESHADERPROC)                         \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                       \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                       \
    X(glDeleteShader, PFNGLDELETESHADERPROC)                         \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                     \
    X(glDisable, PFNGLDISABLEPROC)                                   \
    X(glDisableVertexAttribArray, PFNGLDISABLEVERTEXATTRIBARRAYPROC) \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC)                         \
    X(glEnable, PFNGLENABLEPROC)                                     \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)   \
    X(glFinish, PFNGLFINISHPROC)                                     \
    X(glFlush, PFNGLFLUSHPROC)                                       \
    X(glGenBuffers, PFNGLGENBUFFERSPROC)                             \
    X(glGenTextures, PFNGLGENTEXTURESPROC)                           \
    X(glGetError, PFNGLGETERRORPROC)                                 \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)               \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                         \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                 \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC)                           \
    X(glGetString, PFNGLGETSTRINGPROC)                               \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)             \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC)                           \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC)                           \
    X(glReadPixels, PFNGLREADPIXELSPROC)                             \
    X(glScissor, PFNGLSCISSORPROC)                                   \
    X(glShaderSource, PFNGLSHADERSOURCEPROC)                         \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                             \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                       \
    X(glTexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                       \
    X(glUniform1iv, PFNGLUNIFORM1IVPROC)                             \
    X(glUniform4f, PFNGLUNIFORM4FPROC)                               \
    X(glUseProgram, PFNGLUSEPROGRAMPROC)                             \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)           \
    X(glViewport, PFNGLVIEWPORTPROC)

// The GLES2 entry points of the current context, looked up through SDL so that no GL library
// is linked: the driver SDL loaded for the window is the one asked.
struct GlesFunctions {
#define ENGINE_GLES_MEMBER(name, type) type name = nullptr;
    ENGINE_GLES_FUNCTIONS(ENGINE_GLES_MEMBER)
#undef ENGINE_GLES_MEMBER

    // Looks every entry point up in the current context; false (and a log line naming the
    // first one missing) when the driver lacks any.
    [[nodiscard]] bool load();
};

}  // namespace engine
