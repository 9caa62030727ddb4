#pragma once
// AudioMixerGroup: a named output bus. Every voice of a source routed to the
// group is scaled by its volume and silenced while it is muted; changes are
// heard from the next frame. Groups are data assets shared by std::shared_ptr.
#include <algorithm>
#include <string>

#include "engine/world/object.h"

namespace korvo {

class AudioMixerGroup : public Object {
 public:
  explicit AudioMixerGroup(std::string name = "Master") : name_(std::move(name)) {}

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }

  /// Linear gain, 0 (silent) to 1 (unchanged).
  float volume = 1.0f;
  bool mute = false;

  /// The gain the mixer applies: volume clamped to 0..1, or 0 while muted.
  float Gain() const { return mute || !(volume > 0.0f) ? 0.0f : std::min(volume, 1.0f); }

 private:
  std::string name_;
};

}  // namespace korvo
