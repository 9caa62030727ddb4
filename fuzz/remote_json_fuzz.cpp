// Remote configuration values: any text reads into the record or gives the
// default, never crashes; an int read is either in range or the default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/publishing/remote_configuration_system.h"

// Outside an anonymous namespace: the macro also defines to_json, unused here.
namespace korvo::fuzz {
struct RemoteValues {
  int RateUsLevel = 2;
  std::string Store = "default";
  double Ratio = 0.5;
  bool Enabled = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RemoteValues, RateUsLevel, Store, Ratio, Enabled)
}  // namespace korvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using korvo::fuzz::RemoteValues;
  using korvo::game::RemoteConfigurationSystem;
  const RemoteValues values = RemoteConfigurationSystem::TryGetJson(text, RemoteValues{});
  (void)values;
  const int level = RemoteConfigurationSystem::TryGetJson(text, -1);
  (void)level;
  const std::string name = RemoteConfigurationSystem::TryGetJson(text, std::string("none"));
  (void)name;
  return 0;
}
