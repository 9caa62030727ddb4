#pragma once
// Templates the tray copies when three items merge: the box that grows over
// each item and shuts, and the burst where the box vanishes.
namespace korvo {
class GameObject;
}

namespace korvo::content {

inline constexpr const char* kBoxCloseClip = "Close";
/// Seconds the lid takes to shut.
inline constexpr float kBoxCloseDuration = 0.3f;
/// The open lid's angle: leaning back, so that it reads as open on a slot that tips towards the camera.
inline constexpr float kBoxOpenDegrees = 125.0f;

/// The merge box: body centred on its origin (it grows about it from a flat
/// scale), lid open, and an Animator, disabled, whose clip "Close" shuts the
/// lid once when the animator is enabled. An inactive template tree.
GameObject* BuildBoxTemplate();

/// A short burst of sparks that plays once each time a copy is activated
/// (spawn it where it should appear: the burst starts from that pose); the
/// copy stays when the last spark dies, for the pool that spawned it to take
/// back. An inactive template tree.
GameObject* BuildMergeParticleTemplate();

}  // namespace korvo::content
