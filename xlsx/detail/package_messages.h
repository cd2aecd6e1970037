#pragma once
// What a package says when another program got to its file first.
namespace xlsx {

inline constexpr const char* kChangedMeanwhile =
    "was changed by another program while the sheets were being written; nothing was saved, and the file is as "
    "that program left it";
inline constexpr const char* kCreatedMeanwhile =
    "was created by another program while the sheets were being written; nothing was saved, and the file is as "
    "that program left it";

}  // namespace xlsx
