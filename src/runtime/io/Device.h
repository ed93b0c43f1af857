// Facts about the machine that the game runs on.
#pragma once

#include <string>

namespace Runtime::Device {

// The same on every run. It is derived from the system's own id, which it does not reveal.
std::string Identifier();
std::string Model();
int ProcessorCount();
// Whether any interface other than the loopback is up.
bool HasNetwork();

}  // namespace Runtime::Device
