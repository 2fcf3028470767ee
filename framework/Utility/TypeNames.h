#pragma once
#include <string>
#include <typeinfo>

namespace Framework::Utility {

// A class's name with its namespaces, dot-separated: "Framework.Managers.Statistics.StatisticsManager".
std::string FullTypeName(const std::type_info& type);

}  // namespace Framework::Utility
