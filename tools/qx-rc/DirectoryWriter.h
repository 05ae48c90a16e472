#pragma once
// Writes the compiled resources as a module's resource directory
// (platform/resources/ResourceDirectory.h) inside a C++ source that defines the directory's
// exported symbol, and the dependency file that lists what the script read.

#include "tools/qx-rc/ResourceScript.h"

#include <string>
#include <vector>

std::vector<BYTE> BuildDirectory(const std::vector<CompiledResource>& resources);

std::string DirectorySource(const std::vector<BYTE>& directory, const std::string& script);

// "output: input..." as make and ninja read it.
std::string DependencyList(const std::string& output, const std::vector<std::string>& inputs);
