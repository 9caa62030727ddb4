#pragma once
// PipelineUses: which (program, fixed-function state, target) combinations
// the renderer has drawn with. Drivers build the machine code of a pipeline
// when it is first drawn with, not when the program links (a software
// rasteriser spends tens of milliseconds on it), so the first use is where a
// frame can hitch. The renderer notes every draw here; the loading cover uses
// the count to prove that play never meets a new one.
#include <cstdint>
#include <vector>

namespace korvo {

/// The state bits of a draw that change the driver's compiled pipeline.
enum PipelineState : uint32_t {
  kPipelineBlended = 1u << 0,
  kPipelineCullFront = 1u << 1,
  kPipelineNoCull = 1u << 2,
  kPipelineNoDepth = 1u << 3,
  kPipelineDepthOnly = 1u << 4,
  kPipelineTextured = 1u << 5,  // a material texture rather than the white fallback
  // Where the camera draws (formats and sample counts differ): the screen has neither bit.
  kPipelineTexture = 1u << 6,       // a render texture, or the single-sampled scaled scene target
  kPipelineMultisampled = 1u << 7,  // the multisampled scene target
};

class PipelineUses {
 public:
  PipelineUses() { seen_.reserve(64); }
  /// True the first time this program is drawn with this state.
  bool Note(unsigned program, uint32_t state) {
    if (Seen(program, state)) return false;
    seen_.push_back((uint64_t{program} << 32) | state);
    return true;
  }
  bool Seen(unsigned program, uint32_t state) const {
    const uint64_t key = (uint64_t{program} << 32) | state;
    for (uint64_t k : seen_)
      if (k == key) return true;
    return false;
  }
  int Count() const { return static_cast<int>(seen_.size()); }
  /// A new GL context compiles everything again.
  void Clear() { seen_.clear(); }

 private:
  std::vector<uint64_t> seen_;  // a few dozen: a linear scan beats hashing
};

}  // namespace korvo
