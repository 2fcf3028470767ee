#pragma once
#include <string>
#include <typeindex>

namespace engine {

// The compiler's name of a class, namespaces and all: "Framework::Managers::Event::EventManager".
std::string DemangledName(std::type_index type);

// A class's name as a designer reads it in messages: the name it was registered under (documents
// use that name), else its compiler name without the engine's own namespace.
std::string TypeName(std::type_index type);
// Gives a class its registered name; the component registry calls it.
void NameType(std::type_index type, std::string name);

}  // namespace engine
