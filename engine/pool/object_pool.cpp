/*
 * Recycles copies of template objects. Each template has a TemplatePool, whose live list holds
 * copies handed out and whose idle list holds those waiting. The Spawn overloads lead to Take,
 * which reuses or instantiates a copy, stamps its PooledObject marker and calls the OnSpawned
 * hooks; DespawnNow does the reverse. Delayed requests sit in delayed_ until OnPhase finds them
 * due. Hooks can call back into the pool, so loops that run them work by index and look up vector
 * elements afresh.
 */
#include "engine/pool/object_pool.h"

#include "engine/core/log.h"
#include "engine/pool/pooled_object.h"

namespace korvo {

ObjectPool::ObjectPool(World& world) : WorldModule(world) { world.Subscribe(FramePhase::Tasks, this); }

ObjectPool::~ObjectPool() { GetWorld().Unsubscribe(this); }

ObjectPool& ObjectPool::Current() { return World::Current().Module<ObjectPool>(); }

// Pools are only ever appended, so an index stays valid for the pool's lifetime and can be stored
// in markers. A pointer or reference into pools_ does not survive the push_back.
int ObjectPool::PoolOf(const GameObject* original, bool create) {
  auto it = poolByTemplate_.find(original->Id());
  if (it != poolByTemplate_.end()) return it->second;
  if (!create) return -1;
  const int index = static_cast<int>(pools_.size());
  pools_.push_back({Ref<GameObject>(const_cast<GameObject*>(original)), {}, {}});
  poolByTemplate_.emplace(original->Id(), index);
  return index;
}

GameObject* ObjectPool::Take(const GameObject* original, Transform* parent, bool worldPositionStays,
                             const glm::vec3* position, const glm::quat* rotation) {
  if (!original) {
    Log::Error("Spawn refused: the template is missing");
    return nullptr;
  }
  const int index = PoolOf(original, true);
  TemplatePool* pool = &pools_[static_cast<size_t>(index)];

  GameObject* copy = nullptr;
  // Takes the most recently despawned copy first and drops dead references on the way; if none is
  // alive, copy stays null and a new one is made.
  while (!pool->idle.empty() && !copy) {
    copy = pool->idle.back().Get();  // copies destroyed with their scene are skipped
    pool->idle.pop_back();
  }
  PooledObject* marker = nullptr;
  // Only parent, scale, pose and active state are reset here. Other component state is as the last
  // use left it, so components that need a fresh start must reset themselves in their IPoolable
  // hooks.
  if (copy) {
    marker = copy->GetComponent<PooledObject>();
    const Transform* source = original->GetTransform();
    Transform* transform = copy->GetTransform();
    // The parent is set before the pose, because a world pose set first would shift with the new
    // parent.
    transform->SetParent(parent, false);
    transform->SetLocalScale(source->LocalScale());
    // Example without rotation or scaling: a template at local (1,0,0) under a parent at (5,0,0),
    // spawned under one at (10,0,0), lands at world (11,0,0) with its local layout, or at (6,0,0)
    // with worldPositionStays. An explicit position overrides both; position and rotation are
    // passed together or both null.
    if (position) {
      transform->SetPositionAndRotation(*position, *rotation);
    } else if (parent && !worldPositionStays) {
      transform->SetLocalPosition(source->LocalPosition());
      transform->SetLocalRotation(source->LocalRotation());
    } else {
      transform->SetPositionAndRotation(source->Position(), source->Rotation());
    }
    copy->SetActive(original->ActiveSelf());
  } else {
    copy = position ? GameObject::Instantiate(original, *position, *rotation, parent)
                    : GameObject::Instantiate(original, parent, worldPositionStays);
    if (!copy) return nullptr;
    marker = copy->GetComponent<PooledObject>();
    // When the template carries a marker itself, the PooledObject copy constructor leaves the new
    // one at pool -1, and that marker is taken over instead of adding a second.
    if (!marker || marker->pool >= 0) marker = copy->AddComponent<PooledObject>();
    pool = &pools_[static_cast<size_t>(index)];  // hooks of the new copy may have added pools
  }
  marker->pool = index;
  marker->spawned = true;
  marker->serial += 1;
  // The size before the append is the index the copy is about to get; DespawnNow uses it to remove
  // the copy without searching.
  marker->liveSlot = static_cast<int>(pool->live.size());
  pool->live.emplace_back(copy);

  // Hooks may spawn more: walk by index over this call's own part of the scratch list.
  Ref<GameObject> alive(copy);
  // Nested spawns and despawns add their hooks behind this part and shrink the list back, so the
  // entries from first on stay in place even if the vector reallocates.
  const size_t first = hookScratch_.size();
  copy->GetComponentsInChildren<IPoolable>(hookScratch_, true);
  for (size_t i = first; i < hookScratch_.size() && alive; ++i) hookScratch_[i]->OnSpawned();
  hookScratch_.resize(first);
  // Null when a hook destroyed the copy, so callers must check the result even for a valid
  // template.
  return alive.Get();
}

GameObject* ObjectPool::Spawn(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Take(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* ObjectPool::Spawn(const GameObject* original, const glm::vec3& position,
                              const glm::quat& rotation, Transform* parent) {
  // The false goes unread, since Take ignores worldPositionStays once a position is given.
  return Take(original, parent, false, &position, &rotation);
}

void ObjectPool::Despawn(Component* component, float delaySeconds) {
  Despawn(component ? component->GetGameObject() : nullptr, delaySeconds);
}

// Does all the checking for DespawnNow, which uses the marker unchecked. With a delay the copy
// stays live, so further requests are accepted and the earliest one to come due wins.
void ObjectPool::Despawn(GameObject* object, float delaySeconds) {
  if (!object) {
    Log::Warning("Despawn refused: the object is missing or destroyed");
    return;
  }
  PooledObject* marker = object->GetComponent<PooledObject>();
  if (!marker || marker->pool < 0) {
    Log::Warning("Despawn refused: '{}' was not spawned by the pool", object->Name());
    return;
  }
  if (!marker->spawned) {
    Log::Warning("Despawn refused: '{}' is already despawned", object->Name());
    return;
  }
  if (delaySeconds > 0.0f) {
    // The serial ties the request to this hand-out: if it records 3 and the copy is despawned
    // early and spawned again as 4, the request does nothing when due.
    delayed_.push_back({Ref<GameObject>(object), marker->serial, GetWorld().GetClock().time + delaySeconds});
    return;
  }
  DespawnNow(*object);
}

void ObjectPool::DespawnNow(GameObject& object) {
  PooledObject* marker = object.GetComponent<PooledObject>();
  TemplatePool& pool = pools_[static_cast<size_t>(marker->pool)];
  // Cleared before the hooks run, so a hook that despawns the same object is refused instead of
  // recursing.
  marker->spawned = false;
  // Swap-remove from the live list, fixing the slot of the copy that moves.
  const auto slot = static_cast<size_t>(marker->liveSlot);
  // With live copies A, B, C, removing A moves C to slot 0 and gives its marker liveSlot 0,
  // leaving C, B. If the copy is itself last, its own marker is rewritten, which is why liveSlot
  // is set to -1 only afterwards.
  if (slot < pool.live.size() && pool.live[slot] == &object) {
    pool.live[slot] = pool.live.back();
    if (GameObject* moved = pool.live[slot].Get())
      if (PooledObject* movedMarker = moved->GetComponent<PooledObject>())
        movedMarker->liveSlot = marker->liveSlot;
    pool.live.pop_back();
  }
  marker->liveSlot = -1;

  Ref<GameObject> alive(&object);
  const size_t first = hookScratch_.size();
  object.GetComponentsInChildren<IPoolable>(hookScratch_, true);
  for (size_t i = first; i < hookScratch_.size() && alive; ++i) hookScratch_[i]->OnDespawned();
  hookScratch_.resize(first);
  if (!alive || marker->spawned) return;  // destroyed or spawned again by a hook
  object.SetActive(false);
  // Looks the pool up again because hooks may have grown pools_ and left the earlier reference
  // dangling. Adding the copy after SetActive keeps a spawn triggered by the deactivation from
  // taking it.
  pools_[static_cast<size_t>(marker->pool)].idle.push_back(alive);
}

void ObjectPool::DespawnAll() {
  // The size is read again on each pass, so pools that hooks add meanwhile are emptied too.
  for (size_t p = 0; p < pools_.size(); ++p) {
    // Despawning swap-removes from the list: take from the back until it is empty.
    while (!pools_[p].live.empty()) {
      GameObject* object = pools_[p].live.back().Get();
      if (!object) {
        pools_[p].live.pop_back();
        continue;
      }
      DespawnNow(*object);
    }
  }
}

// Adds count copies on top of those already idle, without calling the IPoolable hooks.
void ObjectPool::Prewarm(const GameObject* original, int count) {
  if (!original) {
    Log::Error("Prewarm refused: the template is missing");
    return;
  }
  const int index = PoolOf(original, true);
  for (int i = 0; i < count; ++i) {
    GameObject* copy = GameObject::Instantiate(original);
    if (!copy) return;
    auto* marker = copy->AddComponent<PooledObject>();
    marker->pool = index;
    copy->SetActive(false);
    pools_[static_cast<size_t>(index)].idle.emplace_back(copy);
  }
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
  const PooledObject* marker = object ? object->GetComponent<PooledObject>() : nullptr;
  return marker && marker->pool >= 0 && marker->spawned;
}

int ObjectPool::SpawnedCount(const GameObject* original) const {
  auto it = original ? poolByTemplate_.find(original->Id()) : poolByTemplate_.end();
  if (it == poolByTemplate_.end()) return 0;
  int count = 0;
  // Copies destroyed elsewhere stay in the list as dead references until they are dropped, so the
  // list size would count too many.
  for (const auto& ref : pools_[static_cast<size_t>(it->second)].live) count += ref.IsAlive();
  return count;
}

int ObjectPool::DespawnedCount(const GameObject* original) const {
  auto it = original ? poolByTemplate_.find(original->Id()) : poolByTemplate_.end();
  if (it == poolByTemplate_.end()) return 0;
  int count = 0;
  for (const auto& ref : pools_[static_cast<size_t>(it->second)].idle) count += ref.IsAlive();
  return count;
}

void ObjectPool::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tasks || delayed_.empty()) return;
  const double now = GetWorld().GetClock().time;
  // Despawn hooks may queue more delayed despawns: those wait for the next frame.
  const size_t count = delayed_.size();
  // Compacts in place: kept never exceeds i, so a write can't overwrite an entry not yet read.
  // With due times 5, 9, 6 and now at 6, the first and third are handled and 9 moves to the front.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (delayed_[i].dueTime > now) {
      delayed_[kept++] = delayed_[i];
      continue;
    }
    GameObject* object = delayed_[i].object.Get();
    PooledObject* marker = object ? object->GetComponent<PooledObject>() : nullptr;
    // A copy despawned and spawned again since the request is left alone.
    if (marker && marker->spawned && marker->serial == delayed_[i].serial) DespawnNow(*object);
  }
  // Moves requests queued by hooks during the loop down behind the kept ones, so the resize does
  // not cut them off.
  for (size_t i = count; i < delayed_.size(); ++i) delayed_[kept++] = delayed_[i];
  delayed_.resize(kept);
}

}  // namespace korvo
