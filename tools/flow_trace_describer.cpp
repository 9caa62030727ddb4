#include "tools/flow_trace_describer.h"

#include "game/flow/i_level.h"

namespace korvo::game {

void DescribeFlowData(std::string_view typeName, const void* data, nlohmann::json& out) {
  out = nlohmann::json{{"type", typeName}};
  // The bus passes the pointer as the type its record declares.
  if (typeName == "ILevel") out["id"] = static_cast<const ILevel*>(data)->ID();
}

}  // namespace korvo::game
