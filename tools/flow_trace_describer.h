#pragma once
// Describes game-flow data in traces: a level by its class and id, so that a
// trace tells which level was loaded.
#include <nlohmann/json.hpp>
#include <string_view>

namespace korvo::game {

void DescribeFlowData(std::string_view typeName, const void* data, nlohmann::json& out);

}  // namespace korvo::game
