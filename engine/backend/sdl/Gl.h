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

namespace engine::sdl {

// Compiles and links a program from GLSL bodies (the version line is the target's, and the
// bodies stay within what both GLSL 3.30 core and GLSL ES 3.00 accept). A failure throws with the driver's log.
GLuint BuildProgram(const char* name, const std::string& vertex, const std::string& fragment);

// Enables a vertex attribute of the bound vertex array, read from the bound array buffer.
void VertexAttribute(GLuint index, GLint size, GLenum type, bool normalised, GLsizei stride, std::size_t offset);

// An RGBA8 texture from pixels whose first row is the top of the image; uploaded bottom row
// first so that texture coordinate (0, 0) is the image's lower left corner, as in the content.
GLuint UploadTexture(int width, int height, const unsigned char* rgbaTopFirst, bool repeat, bool linear);

}  // namespace engine::sdl
