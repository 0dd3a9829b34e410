#pragma once
// GlProgram: a linked vertex + fragment shader. Uniforms are set by location: the back end looks each
// one up once after building (Uniform) and keeps the number, so no draw searches by name. Private to
// the GL back end; needs a current GL context. GL names are plain unsigned ints here so this header
// stays free of GL includes.

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace platform::render {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Empty on success, else the compiler's or linker's message.
  std::string Build(const char* vertexSource, const char* fragmentSource);
  void Use() const;
  unsigned id() const { return program_; }

  // The uniform's location; -1 (which every Set ignores) when the program has no such uniform.
  int Uniform(const char* name) const;

  // On the program in use.
  static void Set(int location, int v);
  static void Set(int location, float v);
  static void Set(int location, const glm::vec2& v);
  static void Set(int location, const glm::vec3& v);
  // `count` elements of an array uniform from its first element's location.
  static void Set(int location, const glm::vec3* v, int count);
  static void Set(int location, const glm::vec4& v);
  static void Set(int location, const glm::mat3& v);
  static void Set(int location, const glm::mat4& v);

 private:
  unsigned program_ = 0;
};

}  // namespace platform::render
