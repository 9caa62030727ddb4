#pragma once
// Conversions between the value types a tween can animate and the four-float
// form the library stores.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

namespace korvo::tween_detail {

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

template <class T>
glm::vec4 Pack(const T& value) {
  if constexpr (std::is_same_v<T, float>)
    return {value, 0.0f, 0.0f, 0.0f};
  else if constexpr (std::is_same_v<T, glm::vec2>)
    return {value, 0.0f, 0.0f};
  else if constexpr (std::is_same_v<T, glm::vec3>)
    return {value, 0.0f};
  else if constexpr (std::is_same_v<T, glm::vec4>)
    return value;
  else
    return {value.x, value.y, value.z, value.w};
}

template <class T>
T Unpack(const glm::vec4& value) {
  if constexpr (std::is_same_v<T, float>)
    return value.x;
  else if constexpr (std::is_same_v<T, glm::vec2>)
    return {value.x, value.y};
  else if constexpr (std::is_same_v<T, glm::vec3>)
    return {value.x, value.y, value.z};
  else if constexpr (std::is_same_v<T, glm::vec4>)
    return value;
  else
    return glm::quat(value.w, value.x, value.y, value.z);
}

/// How many of the four floats the type uses (for NaN checks).
template <class T>
constexpr int kComponents = std::is_same_v<T, float>       ? 1
                            : std::is_same_v<T, glm::vec2> ? 2
                            : std::is_same_v<T, glm::vec3> ? 3
                                                           : 4;

}  // namespace korvo::tween_detail

namespace korvo::tween_detail {

/// True when every used component is a finite number.
template <class T>
bool IsFinite(const T& value) {
  const glm::vec4 packed = Pack(value);
  for (int i = 0; i < kComponents<T>; ++i)
    if (!(packed[i] - packed[i] == 0.0f)) return false;
  return true;
}

}  // namespace korvo::tween_detail
