/*
 * Turns vertex and fragment source text into a linked OpenGL program owned by a Shader object.
 * Create compiles both stages, links them and returns null with a message naming the shader as
 * soon as a step fails, deleting the GL objects made so far. Afterwards Location finds uniforms
 * and the Set overloads write them, which requires Use to have made this program current.
 */
#include "engine/render/shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_api.h"
#include "engine/render/gpu.h"

namespace korvo {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one byte is allocated even when GL reports an empty log. The reported length counts
  // the terminating null, so the loop below trims it along with trailing newlines.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log.empty() ? "no log" : log;
}

// Returns 0 and fills error on failure, after deleting the stage; on success the caller owns the
// stage and error is left untouched.
GLuint CompileStage(GLenum stage, std::string_view source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  // The sources say "#version 330 core"; the context's own version line replaces it.
  constexpr std::string_view kSourceVersion = "#version 330 core\n";
  // GLSL wants the version directive ahead of all other code, so a second one after the preamble
  // would not compile. The match is exact, including the newline; other spellings stay in the
  // source.
  if (source.starts_with(kSourceVersion)) source.remove_prefix(kSourceVersion.size());
  const char* texts[] = {kGlFlavour.shaderPreamble, source.data()};
  // The -1 tells GL that the preamble is null-terminated. The source gets an explicit length
  // because a string_view need not end in a null.
  const GLint lengths[] = {-1, static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, texts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Shader::~Shader() {
  if (program_ && HasGpuContext()) glDeleteProgram(program_);
}

std::unique_ptr<Shader> Shader::Create(std::string name, std::string_view vertexSource,
                                       std::string_view fragmentSource, std::string& error) {
  if (!HasGpuContext()) {
    error = "Shader '" + name + "': no OpenGL context is current";
    return nullptr;
  }
  std::string log;
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
  if (!vertex) {
    error = "Shader '" + name + "': vertex stage failed to compile: " + log;
    return nullptr;
  }
  GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fragment) {
    glDeleteShader(vertex);
    error = "Shader '" + name + "': fragment stage failed to compile: " + log;
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The stages are still attached, so GL only marks them for deletion and frees them along with
  // the program. This holds for the failed link below too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "Shader '" + name + "': program failed to link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return nullptr;
  }
  CountGpuResourceCreated();
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Shader> shader(new Shader());
  shader->name_ = std::move(name);
  shader->program_ = program;
  return shader;
}

void Shader::Use() const { glUseProgram(program_); }
int Shader::Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
// glUniform calls write to the program in use, not to program_, so call Use first. GL silently
// ignores location -1, which lets callers set uniforms the program lacks.
void Shader::Set(int location, float value) const { glUniform1f(location, value); }
void Shader::Set(int location, int value) const { glUniform1i(location, value); }
void Shader::Set(int location, const glm::vec2& value) const {
  glUniform2fv(location, 1, glm::value_ptr(value));
}
void Shader::Set(int location, const glm::ivec2& value) const {
  glUniform2iv(location, 1, glm::value_ptr(value));
}
void Shader::Set(int location, const glm::vec3& value) const {
  glUniform3fv(location, 1, glm::value_ptr(value));
}
void Shader::Set(int location, const glm::vec4& value) const {
  glUniform4fv(location, 1, glm::value_ptr(value));
}
void Shader::Set(int location, const glm::mat4& value) const {
  // GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace korvo
