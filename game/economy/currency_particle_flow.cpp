#include "game/economy/currency_particle_flow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/inline_vector.h"
#include "engine/core/log.h"
#include "engine/pool/object_pool.h"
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
/// Icons of one flight kept inline in its frame (a larger burst spills to the heap).
constexpr size_t kInlineIcons = 16;

/// The icon template of a world: flights take their icons from the object pool.
class FlightIconTemplate : public WorldModule {
 public:
  explicit FlightIconTemplate(World& world) : WorldModule(world) {
    GameObject* icon = GameObject::CreateTemplate(kIconName);
    icon->AddComponent<RectTransform>();
    // Icons pass over buttons; they must not take the player's taps.
    icon->AddComponent<Image>()->SetRaycastTarget(false);
    image = icon->GetComponent<Image>();
  }
  Ref<Image> image;
};

Image* IconTemplate() { return World::Current().Module<FlightIconTemplate>().image.Get(); }

/// Gives a flight's icon back to its world's pool; destroys it when the pool is gone (the world ends).
void ReturnIcon(RectTransform& icon) {
  GameObject* object = icon.GetGameObject();
  if (ObjectPool* pool = object->GetWorld()->FindModule<ObjectPool>(); pool && pool->IsSpawned(object))
    pool->Despawn(object);
  else
    Object::Destroy(object);
}

/// The icons of one flight. Whatever is left of them goes with the flight,
/// also when the flight is stopped half-way (the ready state stops every
/// routine of the shared runner), so no icon is left hanging on the screen.
class FlightIcons {
 public:
  FlightIcons() = default;
  FlightIcons(const FlightIcons&) = delete;
  FlightIcons& operator=(const FlightIcons&) = delete;
  ~FlightIcons() { ReturnAll(); }

  void Add(RectTransform* icon) { icons_.push_back(Ref<RectTransform>(icon)); }
  const InlineVector<Ref<RectTransform>, kInlineIcons>& All() const { return icons_; }
  void ReturnAll() {
    for (const Ref<RectTransform>& icon : icons_)
      if (RectTransform* alive = icon.Get()) ReturnIcon(*alive);
    icons_.clear();
  }

 private:
  InlineVector<Ref<RectTransform>, kInlineIcons> icons_;  // inline: a flight in play allocates nothing
};

RectTransform* CreateIcon(const std::shared_ptr<Sprite>& sprite, Transform& parent, const glm::vec3& start,
                          float startScale) {
  Image* image = ObjectPool::Current().Spawn(IconTemplate(), &parent, false);
  if (!image) return nullptr;
  RectTransform* rect = image->GetRectTransform();
  // Upright in the world, as an icon made at the root and then parented.
  rect->SetPositionAndRotation(start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // On the parent's plane: a start mapped from the 3D world may lie in front of or behind it.
  rect->SetAnchoredPosition3D(Vector3Extentions::ZeroZ(rect->AnchoredPosition3D()));
  image->SetSprite(sprite);
  rect->SetLocalScale(glm::vec3(startScale));
  return rect;
}

/// Every parameter is a value or a weak reference: the flight outlives the call that started it.
Routine Fly(CurrencyParticleFlow flow, std::shared_ptr<Sprite> sprite, glm::vec3 start, Ref<RectTransform> to,
            Ref<Transform> parent, Ref<Canvas> canvas, CurrencyParticleFlow::Callback onComplete) {
  FlightIcons icons;
  for (int i = 0; i < flow.count; ++i)
    if (RectTransform* icon = CreateIcon(sprite, *parent, start, flow.startScale)) icons.Add(icon);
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
  icons.ReturnAll();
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

void CurrencyParticleFlow::PrewarmIcons(Transform& parent, int count) {
  if (count <= 0) return;
  ObjectPool& pool = ObjectPool::Current();
  if (Canvas* canvas = parent.GetGameObject()->GetComponentInParent<Canvas>())
    canvas->ReserveRoom(static_cast<size_t>(count));
  InlineVector<Image*, kInlineIcons> warmed;
  for (int i = 0; i < count; ++i)
    if (Image* icon = pool.Spawn(IconTemplate(), &parent, false)) warmed.push_back(icon);
  for (Image* icon : warmed) {
    icon->ReserveQuads(1);
    pool.Despawn(icon);
  }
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
