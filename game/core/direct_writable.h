#pragma once
// IDirectWritable: an object that turns itself into bytes (an image, say) and
// is written by the save system as a file of its own instead of into Save.dat.
#include <cstdint>
#include <span>
#include <vector>

namespace korvo::game {

class IDirectWritable {
 public:
  virtual ~IDirectWritable() = default;
  /// The object's content to be written.
  virtual std::vector<uint8_t> GetByteArray() const = 0;
  /// Rebuilds the content from bytes that GetByteArray returned earlier.
  virtual void SetWritable(std::span<const uint8_t> bytes) = 0;
};

}  // namespace korvo::game
