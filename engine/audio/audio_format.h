#pragma once
// The one format every clip is stored in and the mixer produces: interleaved
// 32-bit floats at a fixed rate, so the hot loop never converts.
namespace korvo {

/// Frames per second of every clip and of the mixer's output.
inline constexpr int kMixRate = 48000;
/// The mixer always writes stereo.
inline constexpr int kMixChannels = 2;

}  // namespace korvo
