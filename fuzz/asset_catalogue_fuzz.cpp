// Any text given to the catalogue reader either yields entries whose keys and
// file paths stay inside the content root, or is refused with a reason.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/assets/catalogue_reader.h"
#include "engine/assets/content_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korvo::CatalogueEntries entries;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (korvo::ReadCatalogue(text, entries, error)) {
    for (const auto& [key, path] : entries.assets)
      if (!korvo::IsSafeContentPath(key) || !korvo::IsSafeContentPath(path)) std::abort();
    for (const auto& [key, path] : entries.scenes)
      if (!korvo::IsSafeContentPath(key) || path.empty()) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
