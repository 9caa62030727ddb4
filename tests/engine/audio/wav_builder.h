#pragma once
// Builds WAV files in memory for tests.
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvo::testing {

inline void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

/// A RIFF/WAVE file with one format chunk and one data chunk holding data as given.
inline std::vector<uint8_t> BuildWav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                                     const std::vector<uint8_t>& data, bool extensible = false) {
  std::vector<uint8_t> out;
  auto tag = [&](const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
  };
  tag("RIFF");
  PutU32(out, 0);  // patched below
  tag("WAVE");
  tag("fmt ");
  PutU32(out, extensible ? 40 : 16);
  PutU16(out, extensible ? 0xFFFE : format);
  PutU16(out, channels);
  PutU32(out, rate);
  const uint32_t block = channels * (bits / 8u);
  PutU32(out, rate * block);
  PutU16(out, block);
  PutU16(out, bits);
  if (extensible) {
    PutU16(out, 22);
    PutU16(out, bits);
    PutU32(out, 0);
    PutU16(out, format);  // sub-format GUID: the format tag, then the fixed tail
    const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    for (uint8_t byte : tail) out.push_back(byte);
  }
  tag("data");
  PutU32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() & 1) out.push_back(0);
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riff, 4);
  return out;
}

}  // namespace korvo::testing
