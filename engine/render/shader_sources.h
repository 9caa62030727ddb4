#pragma once
// GLSL 330 core sources of the built-in shaders. Mesh shaders share one
// vertex layout: position 0, normal 1, uv 2, and per instance the model
// matrix (3..6), the normal matrix (7..9, x column .w carries the outline
// width in pixels) and a colour (10).
namespace korvo::shader_sources {

extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kUnlitFragment;
extern const char* const kOutlineVertex;
extern const char* const kColorFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace korvo::shader_sources
