#pragma once
// Internal storage records of the tween module. Not for game code: use the
// handles of engine/tween/tweens.h.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"
#include "engine/world/object.h"

namespace korvo::tween_detail {

enum class SlotState : uint8_t { Free, Alive, Dead };

enum class Kind : uint8_t {
  Lerp,      // component-wise from start to end
  Slerp,     // rotation, shortest way
  Punch,     // start + a decaying swing, back at start when done
  Shake,     // start + random jolts, back at start when done
  Sequence,  // a timeline of children
};

/// What a tween needs only when it starts, ends or is set up; kept apart from
/// the slot so that the slots a frame walks stay small and close together.
struct TweenExtra {
  TweenGetter getter;
  TweenCallback onUpdate;
  TweenCallback onComplete;
  TweenCallback onKill;
  EaseShape shape;
  uint64_t id = 0;
  uint32_t sequence = TweenKey::kNone;  // sequence timeline (Kind::Sequence)
  int32_t currentLoop = 0;              // sequences: the round being played
  float vibrato = 10.0f;                // punch, shake: swings over the whole tween
  float elasticity = 1.0f;  // punch: how far back past the start (0..1); shake: randomness degrees
  bool fadeOut = true;      // shake: strength falls to 0 by the end
  uint32_t seed = 0;        // shake: its random directions
  uint32_t nextFree = TweenKey::kNone;
};

/// One tween or sequence: what a running tween reads every frame. A plain
/// value tween whose setter captures up to 8 bytes touches two cache lines.
struct TweenSlot {
  double elapsed = 0.0;          // seconds counted so far, delay included
  float delay = 0.0f;            // seconds before the first round
  float duration = 0.0f;         // seconds of one round
  float lastPosition = -1.0f;    // last rendered position (seconds into the rounds), -1 before any
  float inverseDuration = 0.0f;  // 1 / duration, set at the start (0 for an instant tween)
  int32_t loops = 1;             // rounds; -1 forever
  uint32_t generation = 0;
  uint32_t parent = TweenKey::kNone;  // the owning sequence's slot
  SlotState state = SlotState::Free;
  Kind kind = Kind::Lerp;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool started : 1 = false;  // start values captured
  bool paused : 1 = false;
  bool unscaled : 1 = false;  // counts real frame time, ignoring the time scale
  bool hasTarget : 1 = false;
  bool hasUpdate : 1 = false;
  bool completed : 1 = false;   // reached its end (inside a sequence: in the current round)
  bool completing : 1 = false;  // completion callbacks are running
  bool hasFrom : 1 = false;     // start value given, not read
  bool holdEnd : 1 = false;     // the end value was refused: hold the start value
  glm::vec4 start{0.0f};
  glm::vec4 end{0.0f};          // punch and shake: the strength per axis
  TweenExtra* extra = nullptr;  // this slot's record in the module's parallel array
  RefBase target;
  TweenSetter setter;
};

struct SequenceChild {
  float at = 0.0f;                  // seconds from the sequence start
  uint32_t slot = TweenKey::kNone;  // the child tween, none for a callback
  TweenCallback callback;
  bool fired = false;
};

/// The timeline of one sequence, pooled apart from the slots so that its
/// children list keeps its capacity from one use to the next.
struct SequenceData {
  std::vector<SequenceChild> children;  // sorted by start time, ties in order of adding
  float duration = 0.0f;                // seconds of one round
  float lastStart = 0.0f;               // where Join places the next child
  uint32_t nextFree = TweenKey::kNone;
};

}  // namespace korvo::tween_detail
