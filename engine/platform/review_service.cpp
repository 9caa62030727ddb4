/*
 * Answers review requests and launches with simulated results that arrive some frames later. A
 * client forwards to the service, which settles the error code at call time, queues an operation
 * with a due frame, and completes it in the Tasks phase once the clock reaches that frame. The
 * caller and the queue share ownership, so the callbacks still run when the caller drops its
 * pointer.
 */
#include "engine/platform/review_service.h"

#include "engine/core/log.h"

namespace korvo {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow:
      return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
      return "ErrorLaunchingFlow";
    case ReviewErrorCode::StoreNotFound:
      return "StoreNotFound";
  }
  return "Unknown";
}

void ReviewOperation::OnCompleted(std::function<void(ReviewOperation&)> callback) {
  // Dropping empty callbacks here lets completion call each stored one without a check.
  if (!callback) return;
  if (done_) {
    callback(*this);
  } else {
    completed_.push_back(std::move(callback));
  }
}

std::shared_ptr<ReviewOperation> ReviewClient::RequestReviewFlow() { return service_->RequestReviewFlow(); }

std::shared_ptr<ReviewOperation> ReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
  return service_->LaunchReviewFlow(info);
}

ReviewService::ReviewService(World& world) : WorldModule(world) { world.Subscribe(FramePhase::Tasks, this); }

ReviewService::~ReviewService() { GetWorld().Unsubscribe(this); }

ReviewService& ReviewService::Current() { return World::Current().Module<ReviewService>(); }

std::shared_ptr<ReviewOperation> ReviewService::Schedule(ReviewErrorCode error, ReviewInfo info) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->error_ = error;
  operation->info_ = info;
  // With the default latency of 2, an operation scheduled at frame count 10 is due at 12.
  operation->dueFrame_ = GetWorld().GetClock().frameCount + latencyFrames_;
  pending_.push_back(operation);
  return operation;
}

std::shared_ptr<ReviewOperation> ReviewService::RequestReviewFlow() {
  ++requests_;
  const bool fails =
      answer_ == ReviewErrorCode::ErrorRequestingFlow || answer_ == ReviewErrorCode::StoreNotFound;
  Log::Info("In-app review: flow requested (desktop stand-in answers {})",
            ReviewErrorCodeName(fails ? answer_ : ReviewErrorCode::NoError));
  // Ids start at 1 and grow by one per successful request, which leaves 0 free to mean no
  // information.
  return Schedule(fails ? answer_ : ReviewErrorCode::NoError, fails ? ReviewInfo{} : ReviewInfo{nextInfo_++});
}

std::shared_ptr<ReviewOperation> ReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  ++launches_;
  ReviewErrorCode error = answer_ == ReviewErrorCode::ErrorLaunchingFlow ? answer_ : ReviewErrorCode::NoError;
  // After one successful request nextInfo_ is 2, so only id 1 passes.
  if (info.id == 0 || info.id >= nextInfo_)
    error = ReviewErrorCode::ErrorLaunchingFlow;  // not from a request
  Log::Info("In-app review: flow launched (desktop stand-in answers {})", ReviewErrorCodeName(error));
  return Schedule(error, info);
}

void ReviewService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tasks || pending_.empty()) return;
  const int64_t frame = GetWorld().GetClock().frameCount;
  // Completion callbacks may start new operations: they wait for a later frame.
  const size_t count = pending_.size();
  std::vector<std::shared_ptr<ReviewOperation>> due;
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (pending_[i]->dueFrame_ <= frame) {
      due.push_back(std::move(pending_[i]));
    } else {
      // Kept entries slide down in order, and kept never passes i, so no unread entry is
      // overwritten. With due frames 5, 7, 5 at frame 5, the 7 moves to slot 0 and the queue
      // shrinks to one.
      pending_[kept++] = std::move(pending_[i]);
    }
  }
  for (size_t i = count; i < pending_.size(); ++i) pending_[kept++] = std::move(pending_[i]);
  pending_.resize(kept);
  for (auto& operation : due) {
    // Set before the callbacks run, so one that registers another on the same operation has it
    // called at once instead of stored in a list nobody runs again.
    operation->done_ = true;
    auto callbacks = std::move(operation->completed_);
    for (auto& callback : callbacks) callback(*operation);
  }
}

}  // namespace korvo
