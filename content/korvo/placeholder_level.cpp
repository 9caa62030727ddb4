/*
 * Builds simple test levels and handles the taps that end them. BuildTemplate makes a plate with
 * two pads and a ring of markers, and puts PlaceholderPads on the root. While enabled, that
 * component listens for pointer releases, casts a ray from the main camera and ends the game
 * according to the name of the pad it hits. The templates are built at once, when the level list
 * is made.
 */
#include "content/korvo/placeholder_level.h"

#include <cmath>
#include <string>

#include "content/ui/palette.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/world/game_object.h"
#include "game/core/events/input_events.h"
#include "game/core/korvo.h"
#include "game/core/korvo_constants.h"
#include "game/device/camera_system.h"
#include "game/flow/all_levels.h"
#include "game/flow/game_state_system.h"
#include "game/flow/level_data.h"

namespace korvo::content {
namespace {

// These names link the builder and the tap handler: a pad is recognised by its object name alone.
constexpr const char* kWinPad = "WinPad";
constexpr const char* kFailPad = "FailPad";

// Adds something to look at but no collider, so the plate and markers neither catch the tap ray
// nor block it.
GameObject* Shape(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color,
                  glm::vec3 at) {
  GameObject* shape = GameObject::CreateTemplate(name);
  shape->GetTransform()->SetParent(parent, false);
  shape->GetTransform()->SetLocalPosition(at);
  shape->AddComponent<MeshFilter>(std::move(mesh));
  shape->AddComponent<MeshRenderer>(Material::Create(color));
  return shape;
}

GameObject* Pad(const char* name, Transform* parent, Color color, glm::vec3 at) {
  // Mesh and collider share this size, so the area that can be tapped is the area that is drawn.
  const glm::vec3 size{2.2f, 0.5f, 2.2f};
  GameObject* pad = Shape(name, parent, meshes::Box(size), color, at);
  pad->AddComponent<BoxCollider>()->SetSize(size);
  return pad;
}

GameObject* BuildTemplate(int position) {
  GameObject* root = GameObject::CreateTemplate("PlaceholderLevel " + std::to_string(position));
  // One more than the position, so position 0 still shows a marker and the division below never
  // meets zero.
  const int markers = position + 1;
  root->AddComponent<PlaceholderPads>();
  Transform* parent = root->GetTransform();
  Shape("Plate", parent, meshes::Cylinder(4.6f, 0.3f, 48), {0.93f, 0.89f, 0.80f, 1}, {0, -0.15f, 0});
  // The pads are 2.2 wide with centres at -1.4 and 1.4, which leaves a gap of 0.6 between them.
  // Their height of 0.5 around y 0.25 puts their undersides at y 0.
  Pad(kWinPad, parent, palette::kGreen, {-1.4f, 0.25f, 0.0f});
  Pad(kFailPad, parent, {0.86f, 0.26f, 0.28f, 1}, {1.4f, 0.25f, 0.0f});
  // One marble per position (plus one) on a ring, so screenshots tell levels apart.
  for (int i = 0; i < markers; ++i) {
    // Spreads the markers evenly over a full turn: position 3 has four, a quarter turn apart,
    // starting at (0, 0.25, 3.6).
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(markers);
    Shape("Marker", parent, meshes::Sphere(0.25f, 16, 12), {0.30f, 0.55f, 0.95f, 1},
          {3.6f * std::sin(angle), 0.25f, 3.6f * std::cos(angle)});
  }
  return root;
}

}  // namespace

void PlaceholderPads::OnEnabled() {
  game::EventManager::RegisterHandler<game::PointerUpEvent>(this, &PlaceholderPads::OnPointerUpEvent);
}

void PlaceholderPads::OnDisabled() {
  // Takes the same object and method as the registration, so that a disabled level no longer hears
  // taps.
  game::EventManager::UnregisterHandler<game::PointerUpEvent>(this, &PlaceholderPads::OnPointerUpEvent);
}

void PlaceholderPads::OnPointerUpEvent(const game::PointerUpEvent& event) {
  auto* states = game::Korvo::GetSystem<game::GameStateSystem>();
  auto* cameras = game::Korvo::GetSystem<game::CameraSystem>();
  // Taps count only during play, and a scene that lacks one of the systems or a main camera
  // ignores them.
  if (!event.finger || !states || !cameras || !cameras->MainCamera() || !states->IsGamePlaying()) return;
  const auto hit =
      Physics::Raycast(cameras->MainCamera()->ScreenPointToRay(event.finger->screenPosition), 100.0f);
  if (!hit || !hit->collider) return;
  // The collider sits on the pad object itself, so its owner's name is the pad's name.
  const std::string& name = hit->collider->GetGameObject()->Name();
  if (name == kWinPad) states->WinGame(game::GameEndData(game::GameEndType::Won, std::nullopt));
  if (name == kFailPad)
    states->FailGame(game::GameEndData(game::GameEndType::Failed,
                                       std::string(game::KorvoConstants::GAME_END_DATA_OUT_OF_SLOTS_TEXT)));
}

std::shared_ptr<game::AllLevels> MakePlaceholderLevels(int count) {
  auto levels = std::make_shared<game::AllLevels>();
  // A count of zero or less gives an empty list.
  for (int i = 0; i < count; ++i) {
    auto level = std::make_shared<game::LevelData>();
    level->id = std::to_string(i);
    level->levelTemplate = Ref<GameObject>(BuildTemplate(i));
    levels->Levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace korvo::content
