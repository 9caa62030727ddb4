/*
 * Holds the GLSL text of the renderer's built-in shaders as C++ string constants, one per stage.
 * The mesh vertex stages are glued together from adjacent string literals: the version line, a
 * macro with the shared inputs, a macro with the blend shape functions, then their own main. A
 * vertex and a fragment stage fit together when the names and types of their out and in variables
 * agree, so a varying must be renamed on both sides. Mesh stages morph in object space, then go to
 * world and clip space; particles start in world space and quads in target pixels.
 */
#include "engine/render/shader_sources.h"

namespace korvo::shader_sources {

// The text follows the version line because GLSL accepts only comments and white space before that
// directive. These locations are a contract with whatever sets up the vertex attributes, so a
// changed number must change there too. Each matrix column takes one location, which is why the
// model matrix fills four and the normal matrix three. The normal matrix needs only xyz, leaving
// aNormal0.w free for the outline width. The aBlendShapes vectors hold index, weight, index,
// weight, the order in which SkinnedMeshRenderer packs them.
#define KORVO_MESH_INPUTS                          \
  "layout(location = 0) in vec3 aPosition;\n"      \
  "layout(location = 1) in vec3 aNormal;\n"        \
  "layout(location = 2) in vec2 aUv;\n"            \
  "layout(location = 3) in vec4 aModel0;\n"        \
  "layout(location = 4) in vec4 aModel1;\n"        \
  "layout(location = 5) in vec4 aModel2;\n"        \
  "layout(location = 6) in vec4 aModel3;\n"        \
  "layout(location = 7) in vec4 aNormal0;\n"       \
  "layout(location = 8) in vec4 aNormal1;\n"       \
  "layout(location = 9) in vec4 aNormal2;\n"       \
  "layout(location = 10) in vec4 aColor;\n"        \
  "layout(location = 11) in vec4 aBlendShapes0;\n" \
  "layout(location = 12) in vec4 aBlendShapes1;\n"

// Blend shapes: the instance names up to four (shape, weight) pairs; the
// deltas of the batch's mesh sit in uBlendShapeDeltas, two texels per vertex
// and shape (position, normal). uBlendShapeLayout = (vertices, shapes); no
// shapes on the mesh means nothing to read.
#define KORVO_BLEND_SHAPES                                                                    \
  "uniform sampler2D uBlendShapeDeltas;\n"                                                    \
  "uniform ivec2 uBlendShapeLayout;\n"                                                        \
  "void AddBlendShape(float shape, float weight, inout vec3 position, inout vec3 normal) {\n" \
  "  int index = int(shape);\n"                                                               \
  "  if (weight == 0.0 || index < 0 || index >= uBlendShapeLayout.y) return;\n"               \
  "  int width = textureSize(uBlendShapeDeltas, 0).x;\n"                                      \
  "  int texel = (index * uBlendShapeLayout.x + gl_VertexID) * 2;\n"                          \
  "  ivec2 at = ivec2(texel % width, texel / width);\n"                                       \
  "  position += weight * texelFetch(uBlendShapeDeltas, at, 0).xyz;\n"                        \
  "  normal += weight * texelFetch(uBlendShapeDeltas, at + ivec2(1, 0), 0).xyz;\n"            \
  "}\n"                                                                                       \
  "void ApplyBlendShapes(inout vec3 position, inout vec3 normal) {\n"                         \
  "  if (uBlendShapeLayout.y == 0) return;\n"                                                 \
  "  AddBlendShape(aBlendShapes0.x, aBlendShapes0.y, position, normal);\n"                    \
  "  AddBlendShape(aBlendShapes0.z, aBlendShapes0.w, position, normal);\n"                    \
  "  AddBlendShape(aBlendShapes1.x, aBlendShapes1.y, position, normal);\n"                    \
  "  AddBlendShape(aBlendShapes1.z, aBlendShapes1.w, position, normal);\n"                    \
  "}\n"

// The morph runs first because the deltas are in object space, before the model and normal
// matrices apply. With 100 vertices per shape, vertex 5 of shape 2 starts at texel (2 * 100 + 5) *
// 2 = 410; in a texture 256 wide that is column 154 of row 1, with the normal delta in column 155.
// The delta texture's width must be even, or a pair could be split across two rows. vNormal leaves
// here unnormalized, as interpolation would shorten it anyway; kLitFragment normalizes it.
const char* const kMeshVertex = "#version 330 core\n" KORVO_MESH_INPUTS KORVO_BLEND_SHAPES
                                R"(uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
  vec3 position = aPosition, normal = aNormal;
  ApplyBlendShapes(position, normal);
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(position, 1.0);
  vWorldPosition = world.xyz;
  vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * normal;
  vUv = aUv;
  vLightPosition = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Depth from the light for the shadow map: only the position matters.
const char* const kShadowVertex = "#version 330 core\n" KORVO_MESH_INPUTS KORVO_BLEND_SHAPES
                                  R"(uniform mat4 uViewProjection;
void main() {
  vec3 position = aPosition, normal = aNormal;
  ApplyBlendShapes(position, normal);
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(position, 1.0);
}
)";

// Writes no colour: the rasterizer's own depth is the whole result. Sunlit in kLitFragment
// compares against that depth, after mapping the light's clip position from -1..1 to 0..1. It
// first subtracts a bias so a surface does not shadow itself: 0.0015 when it faces the light,
// rising to 0.0055 when edge-on. Points outside the map count as lit. The strength blends the
// result, so a fully covered point at strength 0.6 keeps 0.4 of its sunlight.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// One directional light with an optional soft (filtered) shadow map, a
// sky/ground ambient, half-Lambert wrap for soft terminators, a faint rim and
// distance fog as the depth cue.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
in vec4 vLightPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform int uShadowTaps;
out vec4 fragColor;
float Sunlit(vec3 n, vec3 toLight) {
  if (uShadowStrength <= 0.0) return 1.0;
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0015 + 0.004 * (1.0 - max(dot(n, toLight), 0.0));
  if (uShadowTaps <= 1) return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - bias)), uShadowStrength);
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - bias));
  return mix(1.0, sum / 9.0, uShadowStrength);
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toLight = -uLightDirection;
  vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
  float lambert = dot(n, toLight);
  float wrap = clamp(lambert * 0.5 + 0.5, 0.0, 1.0);
  float sunlit = Sunlit(n, toLight);
  float diffuse = max(lambert, 0.0) * 0.7 * sunlit + wrap * wrap * 0.3 * mix(0.6, 1.0, sunlit);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float specular = pow(max(dot(n, normalize(toLight + toCamera)), 0.0), 32.0) * 0.25 * sunlit;
  float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0) * 0.2;
  vec4 base = uColor * texture(uMainTexture, vUv);
  vec3 color = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular + ambient * rim + uEmission;
  float fog = 1.0 - exp(-uFog.w * length(uCameraPosition - vWorldPosition));
  fragColor = vec4(mix(color, uFog.rgb, fog), base.a);
}
)";

// Takes its inputs from kMeshVertex, like kLitFragment, so the two can swap without touching the
// vertex stage. Light, shadow and fog play no part. Emission is added after the texture is
// multiplied in, so it shows even on black texels, and alpha comes from uColor and the texture
// alone.
const char* const kUnlitFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTexture;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uMainTexture, vUv);
  fragColor = vec4(base.rgb + uEmission, base.a);
}
)";

// Back faces pushed out along the normal by a constant number of pixels.
const char* const kOutlineVertex = "#version 330 core\n" KORVO_MESH_INPUTS KORVO_BLEND_SHAPES
                                   R"(uniform mat4 uViewProjection;
uniform vec2 uViewportSize;
out vec4 vColor;
void main() {
  vec3 position = aPosition, objectNormal = aNormal;
  ApplyBlendShapes(position, objectNormal);
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(position, 1.0);
  vec3 normal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * objectNormal;
  vec4 clip = uViewProjection * world;
  vec2 screenNormal = (uViewProjection * vec4(normal, 0.0)).xy;
  float len = length(screenNormal);
  if (len > 1e-6) clip.xy += screenNormal / len * aNormal0.w * 2.0 / uViewportSize * clip.w;
  vColor = aColor;
  gl_Position = clip;
}
)";

// Passes on the instance colour that kOutlineVertex hands over as vColor. That stage widens the
// shape in clip space: a width of 3 pixels on a viewport 1080 wide moves x by up to 3 * 2 / 1080
// of the -1..1 range. Multiplying by clip.w cancels the later perspective divide, which keeps the
// width constant at any distance. A normal pointing straight along the view has no screen
// direction and is left alone, avoiding a division by zero.
const char* const kColorFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// There is no model matrix, so positions must arrive in world space. The uv must span 0..1 over
// each particle, because kParticleFragment measures the distance from its middle: uv (0.5, 0.5)
// gives 0 and full alpha, (0.9, 0.5) gives 0.8 and half alpha, and the corners lie beyond 1 and
// are discarded.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Round, soft-edged particles without a texture.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  float alpha = 1.0 - smoothstep(0.6, 1.0, d);
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

// Positions are pixels of the target with the origin at the bottom left: on a target 540 wide, x =
// 135 becomes 135 / 540 * 2 - 1 = -0.5. uTargetSize must match the size being drawn to, or quads
// shift and stretch. Depth is constant, so it cannot order overlapping quads.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is sampled for every quad, so a plain coloured one needs a white texture bound.
const char* const kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

#undef KORVO_BLEND_SHAPES
#undef KORVO_MESH_INPUTS

}  // namespace korvo::shader_sources
