#pragma once
// ReviewService: the store's in-app review flow. A client requests a review
// flow (receiving review information or an error), then launches it with that
// information. Both steps complete asynchronously, a few frames later, on the
// main thread.
//
// The desktop back end has no store: it logs each step and answers with a
// configurable code (NoError by default). ErrorRequestingFlow and
// StoreNotFound fail the request; ErrorLaunchingFlow fails the launch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/world/world.h"

namespace korvo {

enum class ReviewErrorCode {
  NoError = 0,
  ErrorRequestingFlow = 1,
  ErrorLaunchingFlow = 2,
  StoreNotFound = 3
};

std::string_view ReviewErrorCodeName(ReviewErrorCode code);

/// What a successful request hands to the launch.
struct ReviewInfo {
  uint64_t id = 0;  ///< 0: no valid information
};

class ReviewOperation {
 public:
  bool IsDone() const { return done_; }
  ReviewErrorCode Error() const { return error_; }
  /// The request's result (valid after a successful request).
  const ReviewInfo& GetResult() const { return info_; }
  /// Runs when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(ReviewOperation&)> callback);

 private:
  friend class ReviewService;
  bool done_ = false;
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  ReviewInfo info_;
  int64_t dueFrame_ = 0;
  std::vector<std::function<void(ReviewOperation&)>> completed_;
};

class ReviewService;

/// A handle for one review conversation with the store.
class ReviewClient {
 public:
  explicit ReviewClient(ReviewService& service) : service_(&service) {}
  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

 private:
  ReviewService* service_;
};

class ReviewService : public WorldModule {
 public:
  explicit ReviewService(World& world);
  ~ReviewService() override;

  /// The review service of the current world.
  static ReviewService& Current();

  ReviewClient CreateClient() { return ReviewClient(*this); }
  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  /// The code the desktop stand-in answers with.
  void SetAnswer(ReviewErrorCode code) { answer_ = code; }
  ReviewErrorCode Answer() const { return answer_; }
  /// Frames each step takes (at least 1).
  void SetLatencyFrames(int frames) { latencyFrames_ = frames < 1 ? 1 : frames; }
  int RequestCount() const { return requests_; }
  int LaunchCount() const { return launches_; }

  void OnPhase(FramePhase phase) override;

 private:
  std::shared_ptr<ReviewOperation> Schedule(ReviewErrorCode error, ReviewInfo info);

  std::vector<std::shared_ptr<ReviewOperation>> pending_;
  ReviewErrorCode answer_ = ReviewErrorCode::NoError;
  int latencyFrames_ = 2;
  int requests_ = 0;
  int launches_ = 0;
  uint64_t nextInfo_ = 1;
};

}  // namespace korvo
