#pragma once
// Shader: one linked OpenGL program with its uniform locations looked up by
// name once. Compile and link errors come back as text naming the shader.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace korvo {

class Shader {
 public:
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  /// Compiles and links; null with error filled ("Shader 'lit': vertex stage failed to compile: ...").
  static std::unique_ptr<Shader> Create(std::string name, std::string_view vertexSource,
                                        std::string_view fragmentSource, std::string& error);

  const std::string& Name() const { return name_; }
  unsigned Program() const { return program_; }
  void Use() const;
  /// -1 when the program has no such active uniform.
  int Location(const char* uniform) const;

  void Set(int location, float value) const;
  void Set(int location, int value) const;
  void Set(int location, const glm::vec2& value) const;
  void Set(int location, const glm::ivec2& value) const;
  void Set(int location, const glm::vec3& value) const;
  void Set(int location, const glm::vec4& value) const;
  void Set(int location, const glm::mat4& value) const;

 private:
  Shader() = default;
  std::string name_;
  unsigned program_ = 0;
};

}  // namespace korvo
