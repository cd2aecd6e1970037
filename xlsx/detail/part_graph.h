#pragma once
// The package's parts as a graph of relationships: what goes with a part
// when it is removed.
#include <set>
#include <string>
#include <vector>

namespace xlsx {

class Package;

// Removes the parts and those only they pointed to (drawings, comments, ...);
// returns all it removed.
std::set<std::string> remove_sheet_parts(Package& pkg, const std::vector<std::string>& parts);

}  // namespace xlsx
