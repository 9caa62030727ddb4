#pragma once
// Animator: plays named AnimationClips on its object. Enabling it plays the
// default clip (when playOnEnable); SetTrigger switches to the clip bound to
// the trigger (or named like it); speed scales time. A clip that does not
// loop holds its last pose when it ends.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/world/component.h"
#include "engine/world/transform.h"

namespace korvo {

class Animator : public Component {
 public:
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::string defaultClip;  // empty: the first clip
  float speed = 1.0f;       // 1 = the clip's own pace; 0 pauses
  bool playOnEnable = true;
  bool unscaledTime = false;

  /// SetTrigger(trigger) will play the clip.
  void BindTrigger(std::string trigger, std::string clip);
  /// Plays the clip bound to the trigger, or the clip of that name; unknown triggers are logged.
  void SetTrigger(std::string_view trigger);
  /// Starts a clip from its beginning; false (logged) when there is no clip of that name.
  bool Play(std::string_view clip);
  void Stop() { current_ = nullptr; }
  /// Back to the start: the default clip from its first frame when playOnEnable, else stopped.
  void Rebind();

  const AnimationClip* CurrentClip() const { return current_; }
  /// Seconds into the current clip.
  float Time() const { return time_; }
  /// True while a clip runs (a finished non-looping clip is not playing).
  bool IsPlaying() const;

  void OnEnabled() override;
  void OnEveryFrame() override;

 private:
  const AnimationClip* FindClip(std::string_view name) const;
  void Sample();

  std::vector<std::pair<std::string, std::string>> triggers_;
  const AnimationClip* current_ = nullptr;
  std::vector<Ref<Transform>> targets_;  // per curve of the current clip
  float time_ = 0.0f;
};

}  // namespace korvo
