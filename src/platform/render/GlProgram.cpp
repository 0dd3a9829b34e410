// GlProgram: shader compilation and uniform upload by location.

#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace platform::render {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one character is kept so the buffer is usable when there is no log. The reported
  // length includes the terminator, which the loop below trims along with trailing newlines.
  std::string text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

// Returns a shader the caller must delete, or 0 with `error` filled and nothing left to release.
// On success `error` is untouched.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

// `error` stays empty unless a step fails, so the final return serves both outcomes of linking.
std::string GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
  std::string error;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vs == 0) return error;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fs == 0) {
    // The vertex shader already compiled and has no program to own it yet.
    glDeleteShader(vs);
    return error;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it once the program goes. Doing this
  // before the link check covers success and failure alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log has to be read before the program is deleted. Resetting the name to 0 then keeps the
    // destructor from deleting it again.
    error = "link: " + InfoLog(program_, true);
    glDeleteProgram(program_);
    program_ = 0;
  }
  return error;
}

void GlProgram::Use() const { glUseProgram(program_); }

// A uniform that is declared but does not affect the shaders' output may be dropped by the linker
// and also gives -1.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void GlProgram::Set(int location, int v) { glUniform1i(location, v); }
void GlProgram::Set(int location, float v) { glUniform1f(location, v); }
void GlProgram::Set(int location, const glm::vec2& v) { glUniform2fv(location, 1, glm::value_ptr(v)); }
void GlProgram::Set(int location, const glm::vec3& v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
// Reads `count` vectors in a row from `v`, so the caller must supply that many.
void GlProgram::Set(int location, const glm::vec3* v, int count) { glUniform3fv(location, count, glm::value_ptr(*v)); }
void GlProgram::Set(int location, const glm::vec4& v) { glUniform4fv(location, 1, glm::value_ptr(v)); }
// No transpose is requested because glm stores matrices by column, as GL expects.
void GlProgram::Set(int location, const glm::mat3& v) { glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(v)); }
void GlProgram::Set(int location, const glm::mat4& v) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(v)); }

}  // namespace platform::render
