#pragma once
// GlProgram: a linked vertex + fragment shader with cached uniform locations. Private to the GL back end
// (GlRenderer.cpp); needs a current GL context. GL names are plain unsigned ints here so this header
// stays free of GL includes.

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <unordered_map>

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

  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const glm::vec2& v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::vec4& v);
  void Set(const char* name, const glm::mat3& v);
  void Set(const char* name, const glm::mat4& v);

 private:
  int Location(const char* name);
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace platform::render
