#pragma once
// While a tree is copied, every Ref that is copy-constructed registers here;
// once all copies exist, references into the original tree are pointed at the
// matching copies.
#include <unordered_map>
#include <unordered_set>

#include "engine/world/object.h"

namespace korvo {

class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  /// The context of the copy in progress on this thread, or null.
  static CloneContext* Current();

  void Track(RefBase* ref) { refs_.insert(ref); }
  /// A tracked reference that dies before the remap (a temporary) is forgotten.
  void Untrack(RefBase* ref) { refs_.erase(ref); }
  void Map(const Object* original, const Object* copy) { map_[original] = copy; }
  const Object* Find(const Object* original) const;
  /// Points every tracked reference whose target was copied at the copy.
  void Remap();

 private:
  CloneContext* previous_;
  std::unordered_set<RefBase*> refs_;
  std::unordered_map<const Object*, const Object*> map_;
};

}  // namespace korvo
