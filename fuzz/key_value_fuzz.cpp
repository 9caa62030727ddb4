// The key-value store's file reader: any bytes are refused or read, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvo::SerialDictionary values;
  std::string error;
  if (korvo::ReadKeyValueFile({data, size}, values, error)) {
    for (const auto& [key, value] : values)
      if (!value.IsString() && !value.IsInt() && !value.IsDouble()) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
