#include "game/economy/currency_particle_flow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/routine/wait.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/game_object.h"
#include "engine/world/shared_random.h"
#include "game/core/korvo.h"
#include "game/core/utils/vector_extentions.h"
#include "game/device/camera_system.h"

namespace korvo::game {
namespace {

constexpr const char* kIconName = "CurrencyParticle";
constexpr float kPunchSeconds = 0.3f;
constexpr int kPunchVibrato = 4;
constexpr float kSettleSeconds = 0.1f;

/// The icons of one flight. Whatever is left of them goes with the flight,
/// also when the flight is stopped half-way (the ready state stops every
/// routine of the shared runner), so no icon is left hanging on the screen.
class FlightIcons {
 public:
  FlightIcons() = default;
  FlightIcons(const FlightIcons&) = delete;
  FlightIcons& operator=(const FlightIcons&) = delete;
  ~FlightIcons() { DestroyAll(); }

  void Add(RectTransform* icon) { icons_.emplace_back(icon); }
  const std::vector<Ref<RectTransform>>& All() const { return icons_; }
  void DestroyAll() {
    for (const Ref<RectTransform>& icon : icons_)
      if (RectTransform* alive = icon.Get()) Object::Destroy(alive->GetGameObject());
    icons_.clear();
  }

 private:
  std::vector<Ref<RectTransform>> icons_;
};

RectTransform* CreateIcon(const std::shared_ptr<Sprite>& sprite, const Canvas& canvas, Transform& parent,
                          const glm::vec3& start, float startScale) {
  GameObject* object = GameObject::Create(kIconName);
  auto* rect = object->AddComponent<RectTransform>();
  auto* image = object->AddComponent<Image>();
  rect->SetPosition(canvas.GetTransform()->Position());
  rect->SetParent(&parent, true);
  rect->SetPosition(start);
  // On the parent's plane: a start mapped from the 3D world may lie in front of or behind it.
  rect->SetAnchoredPosition3D(Vector3Extentions::ZeroZ(rect->AnchoredPosition3D()));
  image->SetSprite(sprite);
  // Icons pass over buttons; they must not take the player's taps.
  image->SetRaycastTarget(false);
  rect->SetLocalScale(glm::vec3(startScale));
  return rect;
}

/// Every parameter is a value or a weak reference: the flight outlives the call that started it.
Routine Fly(CurrencyParticleFlow flow, std::shared_ptr<Sprite> sprite, glm::vec3 start, Ref<RectTransform> to,
            Ref<Transform> parent, Ref<Canvas> canvas, CurrencyParticleFlow::Callback onComplete) {
  FlightIcons icons;
  for (int i = 0; i < flow.count; ++i)
    icons.Add(CreateIcon(sprite, *canvas, *parent, start, flow.startScale));
  flow.time -= CurrencyParticleFlow::kAppearSeconds;
  co_await WaitForSeconds(CurrencyParticleFlow::kAppearSeconds);

  const float planeDistance = canvas ? canvas->planeDistance : CurrencyParticleFlow::kMaxScatterDistance;
  const float distance = std::min(planeDistance, CurrencyParticleFlow::kMaxScatterDistance);
  const float range = std::isfinite(flow.randomizePosition) ? std::fabs(flow.randomizePosition) : 0.0f;
  for (const Ref<RectTransform>& ref : icons.All()) {
    RectTransform* icon = ref.Get();
    if (!icon) continue;
    const float r1 = SharedRandom().Range(-range, range);
    const float r2 = SharedRandom().Range(-range, range);
    const glm::vec3 scattered =
        icon->Position() + glm::vec3(0, 1, 0) * r1 * distance + glm::vec3(1, 0, 0) * r2 * distance;
    Tweens::Move(icon, scattered, CurrencyParticleFlow::kScatterSeconds);
  }
  flow.time -= CurrencyParticleFlow::kScatterSeconds;
  co_await WaitForSeconds(CurrencyParticleFlow::kScatterSeconds);

  // A flight shorter than its opening flies in no time (also for NaN).
  const float flySeconds = flow.time > 0.0f ? flow.time : 0.0f;
  if (RectTransform* target = to.Get()) {
    const glm::vec3 end = target->Position();
    for (const Ref<RectTransform>& ref : icons.All()) {
      RectTransform* icon = ref.Get();
      if (!icon) continue;
      Tweens::Scale(icon, 1.0f, flySeconds * 0.5f);
      Tweens::Move(icon, end, flySeconds);
    }
  }
  co_await WaitForSeconds(flySeconds);

  if (RectTransform* target = to.Get()) {
    Tweens::Kill(target);
    // From rest (where the settle ends): a punch from a scale an earlier arrival left swollen would
    // swell the target further with every icon of a quick run.
    target->SetLocalScale(glm::vec3(1.0f));
    Tweens::PunchScale(target, glm::vec3(1.25f), kPunchSeconds, kPunchVibrato, 1.0f)
        .OnComplete([settle = Ref<RectTransform>(target)] {
          if (RectTransform* alive = settle.Get()) Tweens::Scale(alive, 1.0f, kSettleSeconds);
        });
  }
  icons.DestroyAll();
  if (onComplete) onComplete(flow.currencyAmount);
}

}  // namespace

CurrencyParticleFlow::CurrencyParticleFlow(float flowTime, float iconStartScale, float scatter, int iconCount,
                                           std::optional<double> amount)
    : time(flowTime),
      startScale(iconStartScale),
      randomizePosition(scatter),
      count(iconCount),
      currencyAmount(amount) {}

RoutineHandle CurrencyParticleFlow::MoveFromTo(std::shared_ptr<Sprite> sprite, RectTransform* from,
                                               RectTransform* to, Transform* parent,
                                               Callback onComplete) const {
  if (!from) {
    Log::Error("CurrencyParticleFlow: the rectangle to fly from is missing; the flight is skipped");
    if (onComplete) onComplete(currencyAmount);
    return {};
  }
  from->SetAsLastSibling();
  return Start(std::move(sprite), from->Position(), to, parent, std::move(onComplete));
}

RoutineHandle CurrencyParticleFlow::MoveFromTo(std::shared_ptr<Sprite> sprite,
                                               const glm::vec3& fromWorldPosition, RectTransform* to,
                                               Transform* parent, Callback onComplete) const {
  CameraSystem* cameras = Korvo::GetSystem<CameraSystem>();
  const glm::vec3 start =
      cameras ? cameras->FromMainWorldPointToUIWorldPoint(fromWorldPosition) : fromWorldPosition;
  return Start(std::move(sprite), start, to, parent, std::move(onComplete));
}

RoutineHandle CurrencyParticleFlow::Start(std::shared_ptr<Sprite> sprite, const glm::vec3& start,
                                          RectTransform* to, Transform* parent, Callback onComplete) const {
  Canvas* canvas = parent ? parent->GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
  if (!to || !canvas) {
    // The amount still reaches the caller, so a counter waiting for it does not fall behind.
    Log::Error("CurrencyParticleFlow: {}; the flight is skipped", !to ? "the target rectangle is missing"
                                                                  : !parent
                                                                      ? "the parent is missing"
                                                                      : "the parent is not on a canvas");
    if (onComplete) onComplete(currencyAmount);
    return {};
  }
  return StartSharedRoutine(Fly(*this, std::move(sprite), start, to, parent, canvas, std::move(onComplete)));
}

}  // namespace korvo::game
