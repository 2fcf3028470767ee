#pragma once
// OpenGL through GLEW (WebGL2 through Emscripten's OpenGL ES 3.0 in the browser); included only
// by the frontend's sources.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include <cstddef>
#include <string>
#include <utility>

namespace engine::sdl {

// An OpenGL object's name, owned: deleted with its owner, moved and never copied. It reads as the
// bare name in gl* calls. The context must outlive it: the frontend drops its renderers first.
template <class Kind>
class GlObject {
  public:
    GlObject() = default;
    // A new object of this kind (for the kinds that are made without arguments).
    static GlObject Create() { return Adopt(Kind::Create()); }
    // Takes over a name made elsewhere.
    static GlObject Adopt(GLuint name) {
        GlObject o;
        o.name_ = name;
        return o;
    }
    ~GlObject() { Reset(); }
    GlObject(GlObject&& o) noexcept : name_(std::exchange(o.name_, 0)) {}
    GlObject& operator=(GlObject&& o) noexcept {
        if (this != &o) {
            Reset();
            name_ = std::exchange(o.name_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    operator GLuint() const { return name_; }  // NOLINT: reads as the name it holds
    void Reset() {
        if (name_) Kind::Delete(name_);
        name_ = 0;
    }

  private:
    GLuint name_ = 0;
};

namespace gl_kind {
struct Texture {
    static GLuint Create() {
        GLuint n = 0;
        glGenTextures(1, &n);
        return n;
    }
    static void Delete(GLuint n) { glDeleteTextures(1, &n); }
};
struct Buffer {
    static GLuint Create() {
        GLuint n = 0;
        glGenBuffers(1, &n);
        return n;
    }
    static void Delete(GLuint n) { glDeleteBuffers(1, &n); }
};
struct VertexArray {
    static GLuint Create() {
        GLuint n = 0;
        glGenVertexArrays(1, &n);
        return n;
    }
    static void Delete(GLuint n) { glDeleteVertexArrays(1, &n); }
};
struct Framebuffer {
    static GLuint Create() {
        GLuint n = 0;
        glGenFramebuffers(1, &n);
        return n;
    }
    static void Delete(GLuint n) { glDeleteFramebuffers(1, &n); }
};
struct Program {
    static GLuint Create() { return glCreateProgram(); }
    static void Delete(GLuint n) { glDeleteProgram(n); }
};
struct Shader {
    static void Delete(GLuint n) { glDeleteShader(n); }
};
}  // namespace gl_kind

using GlTexture = GlObject<gl_kind::Texture>;
using GlBuffer = GlObject<gl_kind::Buffer>;
using GlVertexArray = GlObject<gl_kind::VertexArray>;
using GlFramebuffer = GlObject<gl_kind::Framebuffer>;
using GlProgram = GlObject<gl_kind::Program>;
using GlShader = GlObject<gl_kind::Shader>;

// Compiles and links a program from GLSL bodies (the version line is the target's, and the
// bodies stay within what both GLSL 3.30 core and GLSL ES 3.00 accept). A failure throws with the driver's log.
GlProgram BuildProgram(const char* name, const std::string& vertex, const std::string& fragment);

// Enables a vertex attribute of the bound vertex array, read from the bound array buffer.
void VertexAttribute(GLuint index, GLint size, GLenum type, bool normalised, GLsizei stride, std::size_t offset);

// An RGBA8 texture from pixels whose first row is the top of the image; uploaded bottom row
// first so that texture coordinate (0, 0) is the image's lower left corner, as in the content.
GlTexture UploadTexture(int width, int height, const unsigned char* rgbaTopFirst, bool repeat, bool linear);

}  // namespace engine::sdl
