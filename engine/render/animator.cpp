/*
 * Plays one clip at a time on an object and its descendants. Play looks up the clip, resolves each
 * curve's path to a transform in targets_ and rewinds time_; OnEveryFrame then advances time_, and
 * Sample writes the curve values to the transforms. targets_ must stay parallel to the curves of
 * current_, a plain pointer to a clip held in clips, so that clip has to outlive its playback.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/world/time.h"

namespace korvo {
namespace {

// Walks down one name per step: "Arm/Hand" finds Arm among root's children, then Hand among Arm's.
// An empty path gives root, a missing step null, and among siblings of the same name the last one
// wins.
Transform* FindPath(Transform* root, std::string_view path) {
  Transform* current = root;
  while (current && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Transform* next = nullptr;
    for (Transform* child : current->Children())
      if (child->GetGameObject() && child->Name() == name) next = child;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current;
}

}  // namespace

// Binding a trigger again replaces its clip, so there is one entry per name.
void Animator::BindTrigger(std::string trigger, std::string clip) {
  for (auto& [name, target] : triggers_)
    if (name == trigger) {
      target = std::move(clip);
      return;
    }
  triggers_.emplace_back(std::move(trigger), std::move(clip));
}

// A bound trigger takes precedence over a clip of the same name. If its clip is missing, Play
// warns and there is no fallback.
void Animator::SetTrigger(std::string_view trigger) {
  for (const auto& [name, clip] : triggers_)
    if (name == trigger) {
      Play(clip);
      return;
    }
  if (FindClip(trigger)) {
    Play(trigger);
    return;
  }
  Log::Warning("Animator on '{}': no clip for trigger '{}'", Name(), trigger);
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
  for (const auto& clip : clips)
    if (clip && clip->name == name) return clip.get();
  return nullptr;
}

// An unknown name leaves the current clip running, while the name of the clip already playing
// restarts it.
bool Animator::Play(std::string_view clipName) {
  const AnimationClip* clip = FindClip(clipName);
  if (!clip) {
    Log::Warning("Animator on '{}': no clip named '{}'", Name(), clipName);
    return false;
  }
  current_ = clip;
  time_ = 0.0f;
  targets_.clear();
  for (const AnimationCurve& curve : clip->curves) {
    Transform* target = FindPath(GetTransform(), curve.path);
    if (!target)
      Log::Warning("Animator on '{}': clip '{}' animates missing '{}'", Name(), clip->name, curve.path);
    // A missing target is stored as null too, keeping the indices in step with the curves; Sample
    // skips it.
    targets_.emplace_back(target);
  }
  // Applies the pose at time 0 at once instead of waiting for the next frame.
  Sample();
  return true;
}

bool Animator::IsPlaying() const { return current_ && (current_->loop || time_ < current_->Length()); }

// Restarts playback under the same conditions as enabling, so with playOnEnable off it just stops.
void Animator::Rebind() {
  Stop();
  OnEnabled();
}

void Animator::OnEnabled() {
  if (!playOnEnable || clips.empty()) return;
  if (!defaultClip.empty())
    Play(defaultClip);
  else if (clips.front())
    Play(clips.front()->name);
}

void Animator::OnEveryFrame() {
  if (!current_) return;
  const float length = current_->Length();
  // A finished clip is no longer sampled, so its targets can be moved by other code. Its end pose
  // was written on the frame that reached length.
  if (!current_->loop && time_ >= length) return;
  time_ += (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
  if (current_->loop && length > 0.0f) {
    // fmod keeps the sign, so a negative speed needs the correction below: with length 2, a time
    // of -0.2 becomes 1.8.
    time_ = std::fmod(time_, length);
    if (time_ < 0.0f) time_ += length;
  } else {
    time_ = std::clamp(time_, 0.0f, length);
  }
  Sample();
}

// Needs current_ to be set, which both callers ensure.
void Animator::Sample() {
  const float length = current_->Length();
  for (size_t i = 0; i < current_->curves.size() && i < targets_.size(); ++i) {
    Transform* target = targets_[i].Get();
    if (!target) continue;
    const AnimationCurve& curve = current_->curves[i];
    const glm::vec3 value = curve.Evaluate(time_, current_->loop, length);
    switch (curve.property) {
      case AnimatedProperty::LocalPosition:
        target->SetLocalPosition(value);
        break;
      case AnimatedProperty::LocalEulerAngles:
        target->SetLocalEulerAngles(value);
        break;
      case AnimatedProperty::LocalScale:
        target->SetLocalScale(value);
        break;
    }
  }
}

}  // namespace korvo
