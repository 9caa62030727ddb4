/*
 * Builds a scene that shows the item kinds in a grid, six to a row, mixing dropped physics items
 * with flat UI. Positions start as sheet pixels from the top-left: OnGround turns them into points
 * on the ground for DropAt, while the UI takes them from the canvas centre. The two line up
 * because the camera is orthographic at kPixelsPerUnit and the canvas is unscaled, which holds for
 * a window of kKindsSheetWidth by kKindsSheetHeight.
 */
#include "content/items/kinds_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/items/item_kind.h"
#include "content/items/match_layout.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/world/game_object.h"
#include "engine/world/scene_manager.h"

namespace korvo::content {
namespace {

constexpr int kColumns = 6;
constexpr float kCellWidth = static_cast<float>(kKindsSheetWidth) / kColumns;
// Eight rows of 230 fill the sheet's 1840 pixels; a change here needs kKindsSheetHeight to follow.
constexpr float kCellHeight = 230.0f;
constexpr float kPixelsPerUnit = 150.0f;  // the large render: an item about 120 pixels across
// A phone of 540 x 960 shows the bowl's floor at about 51 pixels per unit.
constexpr float kPhoneScale = 51.5f / kPixelsPerUnit;
constexpr Color kGround{0.58f, 0.64f, 0.82f, 1.0f};  // the bowl's colour
constexpr Color kLabel{0.10f, 0.12f, 0.22f, 1.0f};

/// Where the camera's view through a sheet pixel (from the top-left) meets the ground.
glm::vec3 OnGround(const Pose& camera, glm::vec2 pixel) {
  const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = camera.rotation * glm::vec3(0, 1, 0);
  const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, 1);
  // In an orthographic view the rays are parallel, so a pixel moves the ray's start and not its
  // direction. Pixel y runs down and the camera's up runs up, hence the swapped subtraction.
  const glm::vec3 origin = camera.position + right * ((pixel.x - kKindsSheetWidth * 0.5f) / kPixelsPerUnit) +
                           up * ((kKindsSheetHeight * 0.5f - pixel.y) / kPixelsPerUnit);
  // Solves for height 0 along the ray, so the camera must not look level. At a pitch of 55 degrees
  // forward.y is about -0.819, and from a height of 30 the ray runs about 36.6 units.
  return origin + forward * (-origin.y / forward.y);
}

void DropAt(const GameObject* itemTemplate, const glm::vec3& ground, float scale) {
  GameObject* item = GameObject::Instantiate(itemTemplate);
  // The drop height scales with the item, so the small copy starts as close to the ground for its
  // size as the large one. The template must carry a RigidBody, which is used below.
  item->GetTransform()->SetPosition(ground + glm::vec3(0, 0.6f * scale, 0));
  item->GetTransform()->SetEulerAngles({10.0f, 30.0f, 8.0f});
  item->GetTransform()->SetLocalScale(glm::vec3(scale));
  // Heavily damped, so that round kinds settle in their cells instead of rolling off.
  auto* body = item->GetComponent<RigidBody>();
  body->SetDrag(1.0f);
  body->SetAngularDrag(1.0f);
}

void BuildSheet(Scene& scene) {
  // From here the middle of the view meets the ground almost exactly at the origin: 36.6 units
  // along the ray carry z from -21 to about 0.
  const Pose view{{0.0f, 30.0f, -21.0f}, MatchCameraPose().rotation};
  GameObject* cameraObject = GameObject::Create("Main Camera", scene);
  cameraObject->GetTransform()->SetPositionAndRotation(view.position, view.rotation);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->projection = CameraProjection::Orthographic;
  // Half the view's height in world units: 920 / 150 = 6.13. OnGround divides by the same
  // kPixelsPerUnit, so the two must change together.
  camera->orthographicSize = kKindsSheetHeight * 0.5f / kPixelsPerUnit;
  camera->nearClipPlane = 1.0f;
  camera->farClipPlane = 200.0f;
  camera->backgroundColor = kGround;
  GameObject* sun = GameObject::Create("Sun", scene);
  sun->GetTransform()->SetEulerAngles({58.0f, -25.0f, 0.0f});
  sun->AddComponent<Light>();

  GameObject* ground = GameObject::Create("Ground", scene);
  // Half the box's thickness down puts its top face at y = 0, the plane OnGround solves for.
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<MeshFilter>(meshes::Box({200, 1, 200}));
  ground->AddComponent<MeshRenderer>(Material::Create(kGround));
  ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

  UiBuilder ui(&scene);
  GameObject* canvas = ui.CanvasRoot("Sheet");
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  scaler->scaleMode = CanvasScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 1.0f;
  const std::vector<ItemKind>& kinds = ItemKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const ItemKind& kind = kinds[i];
    // Kind index 8 falls in column 2 of row 1, so its cell starts at (360, 230).
    const float left = static_cast<float>(i % kColumns) * kCellWidth;
    const float top = static_cast<float>(i / kColumns) * kCellHeight;
    const GameObject* itemTemplate = BuildItemTemplate(kind);
    DropAt(itemTemplate, OnGround(view, {left + kCellWidth * 0.5f, top + 75.0f}), 1.0f);
    DropAt(itemTemplate, OnGround(view, {left + kCellWidth - 30.0f, top + 160.0f}), kPhoneScale);
    // UI positions are from the canvas centre, y up.
    const glm::vec2 centre(left + kCellWidth * 0.5f - kKindsSheetWidth * 0.5f,
                           kKindsSheetHeight * 0.5f - top - kCellHeight * 0.5f);
    // For the first kind centre is (-450, 805). The picture's middle lies 45 pixels from the
    // cell's left edge and 163 below its top, level with the small item on the right.
    Image* picture =
        ui.Panel("Picture", canvas->GetTransform(), centre + glm::vec2(-45, -48), {64, 64}, {1, 1, 1, 1});
    picture->SetSprite(ItemPicture(kind));
    ui.Label("Name", canvas->GetTransform(), centre + glm::vec2(0, -98), {kCellWidth, 30},
             std::to_string(kind.matchType) + " " + kind.name, 16, kLabel);
  }
}

}  // namespace

void RegisterKindsSheet(SceneManager& scenes) { scenes.AddToBuildList(kKindsSheetPath, BuildSheet); }

}  // namespace korvo::content
