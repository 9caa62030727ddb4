/*
 * Collects references while objects are copied, through RefBase's copy and move constructors, and
 * redirects them in Remap. Every copy must be mapped before that call.
 */
#include "engine/world/clone_context.h"

#include <utility>

namespace korvo {
namespace {
thread_local CloneContext* current = nullptr;
}

// Contexts nest like a stack, so they must end in reverse order of creation.
CloneContext::CloneContext() : previous_(current) { current = this; }
CloneContext::~CloneContext() { current = previous_; }
CloneContext* CloneContext::Current() { return current; }

const Object* CloneContext::Find(const Object* original) const {
  auto it = map_.find(original);
  return it == map_.end() ? nullptr : it->second;
}

void CloneContext::Remap() {
  for (RefBase* ref : refs_) {
    // A target outside the copied tree has no entry, and its reference keeps pointing at the
    // original.
    if (const Object* copy = Find(ref->GetObject())) ref->Retarget(copy);
  }
  refs_.clear();
}

RefBase::RefBase(const RefBase& other) : token_(other.token_) {
  Acquire();
  if (CloneContext* context = CloneContext::Current()) context->Track(this);
}

RefBase::RefBase(RefBase&& other) noexcept : token_(std::exchange(other.token_, nullptr)) {
  if (CloneContext* context = CloneContext::Current()) context->Track(this);
}

RefBase::~RefBase() {
  if (CloneContext* context = CloneContext::Current()) context->Untrack(this);
  Reset();
}

}  // namespace korvo
