// The OpenGL ES 3.0 entry points the renderer uses, loaded at run time
// through SDL's loader from whatever context was made (ES 3, or desktop GL
// 3.3 core, which has every one of them). Nothing links against a GL
// library directly.
#pragma once

// Keeps the renderer's GL entry points as one list, TOMIRA_GL_FUNCTIONS, that takes its meaning
// from the macro passed to it. Functions expands the list into one pointer member per entry, and
// Load expands it again to fill those members, so declaration and loading cannot drift apart. Load
// needs a current context and has to succeed before a member is called. GL_GLES_PROTOTYPES must be
// 0 ahead of the include: the header then gives the types and constants without declaring the gl
// functions themselves.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace tomira::platform::sdl::gl {

#define TOMIRA_GL_FUNCTIONS(X)                                                                              \
  X(PFNGLGETSTRINGPROC, GetString)                                                                          \
  X(PFNGLGETERRORPROC, GetError)                                                                            \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                      \
  X(PFNGLVIEWPORTPROC, Viewport)                                                                            \
  X(PFNGLSCISSORPROC, Scissor)                                                                              \
  X(PFNGLENABLEPROC, Enable)                                                                                \
  X(PFNGLDISABLEPROC, Disable)                                                                              \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                          \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                                        \
  X(PFNGLCLEARPROC, Clear)                                                                                  \
  X(PFNGLCREATESHADERPROC, CreateShader)                                                                    \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                    \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                  \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                      \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                            \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                                                    \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                  \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                                                    \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                        \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                      \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                    \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                          \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                  \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                        \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                        \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                          \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                          \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                          \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                        \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                  \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                        \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                                        \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                  \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                              \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                        \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                              \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                              \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                      \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                        \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                                                      \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                      \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                  \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                        \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                  \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                  \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                                \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                      \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                                        \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                              \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                        \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                              \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                    \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                                \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                            \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                      \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                            \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                                \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                              \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// A plain table of pointers, held per renderer rather than as globals. The addresses belong to the
// context that was current during Load; on some platforms, Windows among them, another context may
// have different ones, so a table should be used with the context it was loaded from. When Load
// fails part way, the members before the missing one are filled, the missing one is null and the
// later ones keep the value they had, so such a table must not be used.
struct Functions {
// Declares one member per pair: (PFNGLCLEARPROC, Clear) becomes PFNGLCLEARPROC Clear = nullptr.
// The null start value gives a table that has not been loaded a defined state, but calling through
// it is still undefined behaviour.
#define TOMIRA_GL_DECLARE(type, name) type name = nullptr;
  // The members appear in list order, which is also the order Load fills them in. The helper macro
  // is undefined right afterwards so that it does not leak into including files, while
  // TOMIRA_GL_FUNCTIONS stays defined because gl_functions.cpp expands it again.
  TOMIRA_GL_FUNCTIONS(TOMIRA_GL_DECLARE)
#undef TOMIRA_GL_DECLARE

  // Loads every entry point from the current context; false with the name
  // of the first one missing in `error`.
  bool Load(std::string& error);
};

}  // namespace tomira::platform::sdl::gl
