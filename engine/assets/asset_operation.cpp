/*
 * Holds completion callbacks back until the result fields are final, then runs them in the order
 * they were added.
 */
#include "engine/assets/asset_operation.h"

namespace korvo {

const std::string& AssetOperation::Key() const {
  static const std::string kNone;
  return items_.empty() ? kNone : items_.front().key;
}

void AssetOperation::OnCompleted(std::function<void(AssetOperation&)> callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
  } else {
    completed_.push_back(std::move(callback));
  }
}

void AssetOperation::Complete(bool succeeded, std::string error) {
  done_ = true;
  succeeded_ = succeeded;
  error_ = std::move(error);
  progress_ = 1.0f;
  // Moved out first, because a callback may register another: done_ is already set, so that one
  // runs at once and the list being walked stays unchanged.
  auto callbacks = std::move(completed_);
  for (auto& callback : callbacks) callback(*this);
}

}  // namespace korvo
