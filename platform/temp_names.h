#pragma once
// Names for what a run makes beside a file or folder while it writes it:
// "<lead><name><mark><pid>-<n>", so that a later run finds what runs that
// were killed left behind and removes it; n tells apart a name that an
// ended process of the same number left. A name too long for that is cut
// short in it.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class TempNames {
 public:
  // lead: before the name ("." hides a folder on Linux).
  TempNames(const std::filesystem::path& target, std::string_view mark, std::string_view lead = "");

  // This process's name of the given attempt (from 1).
  std::filesystem::path name(int attempt) const;
  // Removes, files or folders whole, what processes no longer running left
  // under these names; what cannot be removed stays.
  void remove_leftovers() const;

 private:
  std::filesystem::path folder_;
  std::string prefix_;  // "<lead><name><mark>"
};

}  // namespace platform
