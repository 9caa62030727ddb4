/*
 * Turns the graphics and particle effects below a canvas into a cached, batched list of screen
 * quads and a list of pointer targets. UpdateRoot fixes the root's projection, scale and rect and
 * sets the dirty flag when any projection value changed. Rebuild then walks the hierarchy through
 * Collect and Add, filling scratch_, items_, hits_ and effects_, and SortIntoBatches orders the
 * result into screenQuads_. Draw and the raycasts only read those lists, so they show the state of
 * the last rebuild. A nested canvas copies its root's projection when it rebuilds, so the root
 * must be updated first.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_particles.h"
#include "engine/world/game_object.h"

namespace korvo {
namespace {

/// True when p lies inside the convex quad (either winding).
bool InsideQuad(glm::vec2 p, const glm::vec2 (&c)[4]) {
  // The cross product tells on which side of each edge p lies; p is inside when all non-zero
  // results share one sign. A point on an edge line gives zero and is skipped, so the border
  // counts as inside.
  float sign = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = c[i], b = c[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0.0f) continue;
    if (sign == 0.0f)
      sign = cross;
    else if ((cross > 0.0f) != (sign > 0.0f))
      return false;
  }
  return true;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
  // The tolerance grows with the largest component of b but is never below 1e-5: for b = (960,
  // 540, 0) each axis may differ by 0.0096.
  const glm::vec3 d = glm::abs(a - b);
  const float scale = std::max({1.0f, std::abs(b.x), std::abs(b.y), std::abs(b.z)});
  return d.x <= 1e-5f * scale && d.y <= 1e-5f * scale && d.z <= 1e-5f * scale;
}

bool Overlap(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
  // The comparisons are strict, so boxes that merely touch along an edge do not overlap and can
  // share a batching layer.
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

// Only the authored settings are copied. The cached lists, which point at the other canvas's
// graphics, start empty, and dirty_ starts true, so the copy builds its own.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      sortingOrder(other.sortingOrder),
      coversScreen(other.coversScreen),
      overrideSorting(other.overrideSorting) {}

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

void Canvas::OnEnabled() {
  GameObject* object = GetGameObject();
  // The rect is fetched again below rather than kept, since this call may have just created it.
  if (!GetRectTransform()) object->AddComponent<RectTransform>();
  GetRectTransform()->InvalidateCanvasInHierarchy();
  dirty_ = true;
  World& world = *object->GetWorld();
  world.Module<UiModule>().Register(this);
  world.Module<EventSystem>();  // pointers reach the UI as soon as there is one
}

void Canvas::OnDisabled() {
  if (RectTransform* rect = GetRectTransform()) rect->InvalidateCanvasInHierarchy();
  GetGameObject()->GetWorld()->Module<UiModule>().Unregister(this);
  // A canvas that comes back must not hand out hits from before.
  hits_.clear();
  screenQuads_.clear();
  items_.clear();
  effects_.clear();
}

Transform* Canvas::ParticleSpace() const {
  const Canvas* root = RootCanvas();
  return root->renderMode == RenderMode::WorldSpace ? nullptr : root->GetTransform();
}

Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // The walk goes on to the top instead of stopping at the first match, so the outermost active
  // canvas wins. Disabled canvases on the way are passed over.
  for (const Transform* t = GetTransform() ? GetTransform()->Parent() : nullptr; t; t = t->Parent()) {
    if (Canvas* canvas = t->GetGameObject()->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
      root = canvas;
  }
  return root;
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

int Canvas::NestingDepth() const {
  int depth = 0;
  for (const Transform* t = GetTransform() ? GetTransform()->Parent() : nullptr; t; t = t->Parent()) {
    if (Canvas* canvas = t->GetGameObject()->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
      ++depth;
  }
  return depth;
}

int Canvas::EffectiveSortingOrder() const {
  // Without overrideSorting a nested canvas takes the order of the nearest active canvas above,
  // which may in turn take its own parent's: under a root with order 5, two such levels both yield
  // 5.
  if (overrideSorting || IsRootCanvas()) return sortingOrder;
  for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
    Canvas* canvas = t->GetGameObject()->GetComponent<Canvas>();
    if (canvas && canvas->IsActiveAndEnabled()) return canvas->EffectiveSortingOrder();
  }
  return sortingOrder;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvas();
  return root == this ? scaleFactor_ : root->scaleFactor_;
}

Camera* Canvas::ProjectionCamera() const {
  const Canvas* root = RootCanvas();
  if (root != this) return root->ProjectionCamera();
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* camera = worldCamera.Get(); camera && camera->GetGameObject()->ActiveInHierarchy())
    return camera;
  if (renderMode == RenderMode::ScreenSpaceCamera) return nullptr;  // acts as an overlay
  // The tag search runs only while the cached reference is empty, so a camera found once is kept
  // for later calls.
  if (!fallbackCamera_) {
    if (GameObject* main = GameObject::FindWithTag("MAINCamera"))
      const_cast<Canvas*>(this)->fallbackCamera_ = main->GetComponent<Camera>();
  }
  return fallbackCamera_.Get();
}

void Canvas::UpdateRoot() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !IsRootCanvas()) return;
  Camera* camera = ProjectionCamera();
  // The old values are kept so that the end of the function can tell whether the cached quads
  // still fit.
  const bool wasProjected = projected_;
  const glm::mat4 oldViewProjection = viewProjection_;
  const glm::vec4 oldPixelRect = pixelRect_;
  const float oldScale = scaleFactor_;
  const auto* scaler = GetComponent<CanvasScaler>();

  projected_ = camera != nullptr;
  if (camera) {
    viewProjection_ = camera->ProjectionMatrix() * camera->ViewMatrix();
    pixelRect_ = camera->PixelRect();
  } else {
    pixelRect_ = {0.0f, 0.0f, glm::vec2(Screen::Size())};
  }
  // At least one pixel each way, so an empty camera rect or a zero-sized screen gives no zero
  // canvas size to divide by further down.
  const glm::vec2 pixels = glm::max(glm::vec2(pixelRect_.z, pixelRect_.w), glm::vec2(1.0f));

  if (renderMode == RenderMode::WorldSpace) {
    if (!camera) {
      // Nothing can project it: a zero matrix puts every point behind the eye, so nothing draws or hits.
      projected_ = true;
      viewProjection_ = glm::mat4(0.0f);
    }
    // The rect is placed by its own transform; text is rasterized at the constant factor.
    scaleFactor_ = scaler && scaler->scaleMode == CanvasScaleMode::ConstantPixelSize
                       ? scaler->ComputeScaleFactor(pixels)
                       : 1.0f;
  } else {
    scaleFactor_ = scaler ? scaler->ComputeScaleFactor(pixels) : 1.0f;
    // The canvas size in its own units: 1920x1080 pixels at factor 1.5 give 1280x720 units. As an
    // overlay, the rect is then centred at (960, 540) with scale 1.5, which covers the screen
    // exactly.
    const glm::vec2 size = pixels / scaleFactor_;
    glm::vec3 position(glm::vec2(pixelRect_.x, pixelRect_.y) + pixels * 0.5f, 0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float unit = scaleFactor_;
    if (camera) {
      const Transform* eye = camera->GetTransform();
      // Kept just beyond the near plane, or a small planeDistance would have the canvas clipped
      // away.
      const float distance = std::max(planeDistance, camera->nearClipPlane + 1e-3f);
      // The height of the camera's view at that distance, in world units. Dividing it by the
      // canvas height gives the world size of one canvas unit: an orthographicSize of 5 shows 10
      // units, so a 720 unit canvas gets scale 10 / 720, about 0.0139.
      const float height =
          camera->projection == CameraProjection::Orthographic
              ? 2.0f * camera->orthographicSize
              : 2.0f * distance * std::tan(glm::radians(camera->VerticalFieldOfView()) * 0.5f);
      position = eye->Position() + eye->Forward() * distance;
      rotation = eye->Rotation();
      unit = height / size.y;
    }
    // The position computed above is the centre of the view, so it only fits a centred pivot.
    if (rect->Pivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
    // Compared with a tolerance: the transform normalizes what it is given,
    // and an exact test would relayout a camera canvas every frame.
    if (std::abs(glm::dot(rect->Rotation(), rotation)) < 1.0f - 1e-6f) rect->SetRotation(rotation);
    // The absolute value of the dot product above is used because a quaternion and its negative
    // are the same rotation.
    if (!Near(rect->Position(), position)) rect->SetPosition(position);
    if (!Near(rect->LocalScale(), glm::vec3(unit))) rect->SetLocalScale(glm::vec3(unit));
  }
  if (projected_ != wasProjected || viewProjection_ != oldViewProjection || pixelRect_ != oldPixelRect ||
      scaleFactor_ != oldScale)
    dirty_ = true;
}

void Canvas::TakeProjectionFrom(const Canvas& root) {
  // Project and Collect read this canvas's own fields, so a nested canvas needs the root's values
  // in them before it collects anything.
  projected_ = root.projected_;
  viewProjection_ = root.viewProjection_;
  pixelRect_ = root.pixelRect_;
  scaleFactor_ = root.scaleFactor_;
}

bool Canvas::Project(const glm::vec3& world, glm::vec2& screen) const {
  if (!projected_) {
    screen = glm::vec2(world);
    return true;
  }
  const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
  // The zero matrix of a world canvas without a camera gives w = 0 and ends here too. The output
  // is left untouched on failure.
  if (clip.w <= 1e-6f) return false;  // behind the camera
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to the pixel rect: x = 0.5 in a rect 1920 wide starting at 0 becomes 0.75 * 1920 =
  // 1440.
  screen =
      glm::vec2(pixelRect_.x, pixelRect_.y) + (ndc * 0.5f + 0.5f) * glm::vec2(pixelRect_.z, pixelRect_.w);
  return true;
}

bool Canvas::WorldToScreenPoint(const glm::vec3& world, glm::vec2& screen) const {
  const Canvas* root = RootCanvas();
  return root->Project(world, screen);
}

bool Canvas::ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) const {
  const Canvas* root = RootCanvas();
  const glm::mat4& toWorld = rect.LocalToWorldMatrix();
  if (!root->projected_) {
    // Without a projection, world space is screen pixels, so the pixel is taken as a world point
    // at z = 0.
    const glm::vec3 point = glm::inverse(toWorld) * glm::vec4(screen, 0.0f, 1.0f);
    local = glm::vec2(point);
    return true;
  }
  // Intersect the ray through the pixel with the rect's plane.
  const glm::mat4 inverse = glm::inverse(root->viewProjection_);
  // The inverse of the mapping in Project: pixel 1440 of 1920 gives 0.75 * 2 - 1 = 0.5.
  const glm::vec2 ndc = (screen - glm::vec2(root->pixelRect_.x, root->pixelRect_.y)) /
                            glm::max(glm::vec2(root->pixelRect_.z, root->pixelRect_.w), glm::vec2(1.0f)) *
                            2.0f -
                        1.0f;
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // Undoes the perspective divide; without it the two points would not lie on the ray in world
  // space.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  const glm::vec3 origin(nearPoint), direction = glm::vec3(farPoint) - glm::vec3(nearPoint);
  const glm::vec3 planePoint(toWorld[3]);
  const glm::vec3 normal = glm::normalize(glm::vec3(toWorld[2]));
  const float denominator = glm::dot(direction, normal);
  // The ray runs parallel to the plane, so there is no single crossing point.
  if (std::abs(denominator) < 1e-9f) return false;
  const float t = glm::dot(planePoint - origin, normal) / denominator;
  // t is 0 at the near plane and 1 at the far plane. Negative values lie before the near plane and
  // miss; values above 1 are accepted.
  if (t < 0.0f) return false;
  local = glm::vec2(glm::inverse(toWorld) * glm::vec4(origin + direction * t, 1.0f));
  return true;
}

void Canvas::Rebuild(UiStats& stats) {
  if (!dirty_) return;
  // Cleared before the build, so a MarkDirty raised while collecting survives and causes another
  // rebuild.
  dirty_ = false;
  ++stats.canvasRebuilds;
  const Canvas* root = RootCanvas();
  if (root != this) TakeProjectionFrom(*root);
  scratch_.clear();
  items_.clear();
  hits_.clear();
  effects_.clear();
  particleTexture_ = GetGameObject()->GetWorld()->Module<UiModule>().ParticleTexture();
  Transform* transform = GetTransform();
  // Starts from the parent because Collect applies the groups on the canvas's own object itself;
  // starting at the canvas would count them twice.
  const GroupState inherited = CombinedGroupState(transform->Parent());
  Collect(transform, inherited, stats);
  SortIntoBatches();
  if (roomPending_) MakeRoom();
}

void Canvas::Collect(Transform* transform, const GroupState& state, UiStats& stats) {
  GameObject* object = transform->GetGameObject();
  if (!object->ActiveInHierarchy()) return;
  // The canvas's own object is exempt, or the walk would stop at this canvas. A nested canvas that
  // is disabled does not stop it either: its graphics are drawn here.
  if (transform != GetTransform()) {
    // A nested canvas draws its own subtree.
    if (Canvas* nested = object->GetComponent<Canvas>(); nested && nested->Enabled()) return;
  }
  GroupState own = state;
  // Groups are applied in a pass of their own, so they affect every graphic of the object whatever
  // the component order. Alphas multiply: 0.5 under 0.5 gives 0.25.
  for (const auto& component : object->Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
    if (!group || !group->Enabled()) continue;
    if (group->IgnoreParentGroups()) own = GroupState{};
    own.alpha *= group->Alpha();
    own.interactable = own.interactable && group->Interactable();
    own.blocksRaycasts = own.blocksRaycasts && group->BlocksRaycasts();
  }
  for (const auto& component : object->Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->Enabled()) continue;
    // Must come before Add, which reads the quads this produces.
    if (graphic->Rebuild(scaleFactor_)) ++stats.graphicRebuilds;
    Add(*graphic, own);
  }
  // Particles come after the object's own graphics, so a burst shows over its image.
  for (const auto& component : object->Components()) {
    auto* effect = dynamic_cast<ParticleEffect*>(component.get());
    if (effect && effect->Enabled()) Add(*effect, own);
  }
  // Parents are added before children and earlier siblings before later ones; hits_ and
  // Item::order rely on this as the back-to-front order.
  for (Transform* child : transform->Children()) Collect(child, own, stats);
}

void Canvas::ReserveRoom(size_t extra) {
  // Keeps the largest request, not the sum: asking for 20 and then 30 reserves 30. The room is
  // made at the end of the next rebuild that actually runs, and this call does not mark the canvas
  // dirty.
  roomAsked_ = std::max(roomAsked_, extra);
  roomPending_ = true;
}

void Canvas::MakeRoom() {
  // After the build that follows the ask (a level load: nothing pooled is out
  // yet), so the room comes on top of what the canvas shows by itself.
  roomPending_ = false;
  auto keepRoom = [this](auto& list) {
    if (list.capacity() < list.size() + roomAsked_) list.reserve(list.size() + roomAsked_);
  };
  keepRoom(scratch_);
  keepRoom(items_);
  keepRoom(screenQuads_);
  keepRoom(hits_);
}

void Canvas::Add(Graphic& graphic, const GroupState& state) {
  const RectTransform* rect = graphic.GetRectTransform();
  if (!rect) return;
  const glm::mat4& toWorld = rect->LocalToWorldMatrix();
  // Recorded before the alpha test below, so a fully transparent graphic still takes pointer hits.
  if (graphic.RaycastTarget() && state.blocksRaycasts) {
    glm::vec3 corners[4];
    rect->GetLocalCorners(corners);
    Hit hit{&graphic,
            glm::vec2(std::numeric_limits<float>::max()),
            glm::vec2(-std::numeric_limits<float>::max()),
            {}};
    bool visible = true;
    for (int i = 0; i < 4; ++i) {
      // Once a corner fails, the remaining ones are no longer projected, which is harmless because
      // the whole hit is dropped.
      visible = visible && Project(glm::vec3(toWorld * glm::vec4(corners[i], 1.0f)), hit.corners[i]);
      hit.min = glm::min(hit.min, hit.corners[i]);
      hit.max = glm::max(hit.max, hit.corners[i]);
    }
    if (visible) hits_.push_back(hit);
  }
  Color color = graphic.GetColor() * graphic.Tint();
  color.a *= state.alpha;
  if (color.a <= 0.0f || graphic.Quads().empty()) return;
  // The bounds start inverted so the first corner sets both. The layer is left at 0 for
  // SortIntoBatches to fill in.
  Item item{graphic.MainTexture(),
            static_cast<uint32_t>(scratch_.size()),
            0,
            glm::vec2(std::numeric_limits<float>::max()),
            glm::vec2(-std::numeric_limits<float>::max()),
            0,
            static_cast<int>(items_.size()),
            -1};
  for (const UiQuad& quad : graphic.Quads()) {
    ScreenQuad out{{}, quad.uvMin, quad.uvMax, color, item.texture};
    bool visible = true;
    for (int i = 0; i < 4; ++i) {
      visible =
          visible && Project(glm::vec3(toWorld * glm::vec4(quad.corners[i], 0.0f, 1.0f)), out.corners[i]);
    }
    // Only the quad with a corner behind the camera is left out; the graphic's other quads still
    // draw.
    if (!visible) continue;
    for (const glm::vec2& corner : out.corners) {
      item.min = glm::min(item.min, corner);
      item.max = glm::max(item.max, corner);
    }
    scratch_.push_back(out);
    ++item.count;
  }
  if (item.count > 0) items_.push_back(item);
}

void Canvas::Add(ParticleEffect& effect, const GroupState& state) {
  // An effect that has not yet moved into this canvas's space shows once it has (it tells us).
  if (!effect.Hosted() || effect.Space() != ParticleSpace() || state.alpha <= 0.0f) return;
  // Its particles go anywhere, so it counts as overlapping everything: what comes
  // before it in the hierarchy draws below it, what comes after draws above.
  const float far = std::numeric_limits<float>::max();
  // The count stays 0, so the item adds no quads of its own and only marks a place in the sorted
  // order.
  items_.push_back({particleTexture_, static_cast<uint32_t>(scratch_.size()), 0, glm::vec2(-far),
                    glm::vec2(far), 0, static_cast<int>(items_.size()), static_cast<int>(effects_.size())});
  effects_.push_back({Ref<ParticleEffect>(&effect), state.alpha, 0});
}

void Canvas::SortIntoBatches() {
  // Each item goes one layer above the highest earlier item it overlaps that
  // samples another texture (the same layer for the same texture). Within a
  // layer nothing overlaps across textures, so sorting by (layer, texture)
  // keeps the picture and joins same-texture items into one draw.
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    int depth = 0;
    // Earlier items already have their final layer, so one pass in hierarchy order is enough. With
    // A and C on one texture and B on another covering only A, the layers are 0, 1, 0: A and C
    // become neighbours and B follows. The cost grows with the square of the item count.
    for (size_t j = 0; j < i; ++j) {
      const Item& earlier = items_[j];
      if (!Overlap(item.min, item.max, earlier.min, earlier.max)) continue;
      depth = std::max(depth, earlier.depth + (earlier.texture == item.texture ? 0 : 1));
    }
    item.depth = depth;
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
    // Items with the same layer and texture may overlap, so hierarchy order has to decide between
    // them.
    return a.order < b.order;
  });
  screenQuads_.clear();
  for (const Item& item : items_) {
    // The number of quads placed so far is the index of the quad the effect must precede.
    // Item::effect has to be used before the sort below, which may move the slots.
    if (item.effect >= 0)
      effects_[static_cast<size_t>(item.effect)].at = static_cast<uint32_t>(screenQuads_.size());
    screenQuads_.insert(screenQuads_.end(), scratch_.begin() + item.first,
                        scratch_.begin() + item.first + item.count);
  }
  std::stable_sort(effects_.begin(), effects_.end(),
                   [](const EffectSlot& a, const EffectSlot& b) { return a.at < b.at; });
}

int Canvas::Draw(QuadRenderer& quads, int particlesPerEffect) const {
  int drawn = 0;
  size_t next = 0;  // the next effect slot
  for (size_t i = 0;; ++i) {
    // The loop runs one step past the last quad, so effects placed at the end are drawn before the
    // break: with 3 quads, a slot at 3 is handled when i is 3.
    for (; next < effects_.size() && effects_[next].at <= i; ++next)
      drawn += DrawParticles(effects_[next], quads, particlesPerEffect);
    if (i >= screenQuads_.size()) break;
    const ScreenQuad& quad = screenQuads_[i];
    quads.Draw(quad.corners, quad.color, quad.texture, quad.uvMin, quad.uvMax);
    ++drawn;
  }
  return drawn;
}

int Canvas::DrawParticles(const EffectSlot& slot, QuadRenderer& quads, int budget) const {
  const ParticleEffect* effect = slot.effect.Get();
  // The slot stays until the next rebuild, so an effect destroyed or disabled since then is
  // skipped here.
  const Transform* space = effect && effect->IsActiveAndEnabled() ? effect->Space() : nullptr;
  if (!space) return 0;
  const glm::mat4& toWorld = space->LocalToWorldMatrix();
  int drawn = 0;
  for (const ParticleEffect::Particle& particle : effect->Particles()) {
    // Only particles actually submitted use up the budget; transparent ones and those behind the
    // camera do not.
    if (drawn >= budget) break;
    Color color = effect->ColorOf(particle);
    color.a *= slot.alpha;
    // Written as a negated comparison so that a NaN alpha is skipped as well.
    if (!(color.a > 0.0f)) continue;
    glm::vec3 corners[4];
    ui_particles::Corners(*effect, particle, corners);
    glm::vec2 screen[4];
    bool visible = true;
    for (int i = 0; i < 4; ++i)
      visible = visible && Project(glm::vec3(toWorld * glm::vec4(corners[i], 1.0f)), screen[i]);
    if (!visible) continue;
    quads.Draw(screen, color, particleTexture_);
    ++drawn;
  }
  return drawn;
}

Graphic* Canvas::Raycast(glm::vec2 screen) const {
  // Hits are stored back to front, so the reverse walk meets the topmost graphic first. The bounds
  // test cheaply rejects most misses before the exact quad test, which rotated or perspective
  // rects need.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (screen.x < it->min.x || screen.y < it->min.y || screen.x > it->max.x || screen.y > it->max.y)
      continue;
    if (InsideQuad(screen, it->corners)) return it->graphic;
  }
  return nullptr;
}

void Canvas::RaycastAll(glm::vec2 screen, std::vector<Graphic*>& out) const {
  // Results are appended; whatever the caller already has in out stays in front.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (screen.x < it->min.x || screen.y < it->min.y || screen.x > it->max.x || screen.y > it->max.y)
      continue;
    if (InsideQuad(screen, it->corners)) out.push_back(it->graphic);
  }
}

}  // namespace korvo
