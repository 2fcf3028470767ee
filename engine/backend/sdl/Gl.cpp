/*
 * Wraps the OpenGL steps the renderers share: building a program from GLSL text, describing vertex
 * attributes and uploading images as textures. Shaders and programs go through the same check,
 * which turns a driver error into an exception, and the owning handles delete whatever was made
 * before the throw. A context must be current for each of these calls.
 */
#include "engine/backend/sdl/Gl.h"

#include <vector>

#include "engine/backend/sdl/Platform.h"
#include "engine/core/Error.h"

namespace engine::sdl {

namespace {
// Throws with the driver's log when a shader did not compile or a program did not link.
template <class GetIv, class GetLog>
void Check(GLuint id, GLenum status, GetIv getIv, GetLog getLog, const std::string& what) {
    // Serves both shaders and programs: the caller passes the matching pair of query functions
    // along with the status to ask for.
    GLint ok = 0;
    getIv(id, status, &ok);
    if (ok) return;
    char log[2048] = {};
    getLog(id, sizeof log, nullptr, log);
    throw Error(what + ": " + log);
}

GlShader Compile(const char* name, GLenum kind, const std::string& body) {
    // GLSL wants the version line ahead of all other code, so it is put in front here and a body
    // must not bring its own.
    const std::string src = std::string(platform::GlslVersion()) + "\nprecision highp float;\n" + body;
    // Owned before it is compiled, so the shader is deleted if Check throws.
    GlShader s = GlShader::Adopt(glCreateShader(kind));
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    Check(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
          std::string("shader \"") + name + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile");
    return s;
}
}  // namespace

GlProgram BuildProgram(const char* name, const std::string& vertex, const std::string& fragment) {
    // Both shaders are dropped on return. OpenGL keeps an attached shader alive until its program
    // is deleted.
    const GlShader vs = Compile(name, GL_VERTEX_SHADER, vertex);
    const GlShader fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    GlProgram p = GlProgram::Create();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    Check(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, std::string("shader \"") + name + "\" does not link");
    return p;
}

void VertexAttribute(GLuint index, GLint size, GLenum type, bool normalised, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // With an array buffer bound, the pointer argument is read as a byte offset into it, hence the
    // cast.
    glVertexAttribPointer(index, size, type, normalised ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

GlTexture UploadTexture(int width, int height, const unsigned char* rgba, bool repeat, bool linear) {
    // Filled with the rows in reverse order: for a height of 3, row 0 here is row 2 of the source.
    std::vector<unsigned char> flipped(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(rgba + row * static_cast<size_t>(height - 1 - y), rgba + row * static_cast<size_t>(height - y),
                  flipped.begin() + static_cast<long>(row * static_cast<size_t>(y)));
    GlTexture t = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Only the linear filter reads the mipmaps; the nearest one samples the full-size image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    return t;
}

}  // namespace engine::sdl
