// The one path helper. The module builds paths the Windows way
// ("%s\\%s", folders cut at the last backslash); here every path goes through
// Normalize, which turns each separator ('\\' or '/') into '/' and folds runs of
// them into one. Paths are Big5 bytes: a trail byte of a double-byte character
// can be 0x5C ('\\'), so splits and conversions step over characters whole.
// File names keep their bytes as they are (no conversion to UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace vx::path {

// Separators made '/', runs folded; a trailing separator is dropped unless the
// path is the root "/".
std::string Normalize(std::string_view path);
// folder + '/' + name, normalised; an empty side gives the other.
std::string Join(std::string_view folder, std::string_view name);
// Everything before the last separator ("" when there is none, "/" for a file
// in the root).
std::string Folder(std::string_view path);
// The part after the last separator.
std::string FileName(std::string_view path);
// The file name's extension with its dot (".xml"); "" when the name has none.
std::string Extension(std::string_view path);

bool Exists(std::string_view path);
bool IsDirectory(std::string_view path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(std::string_view path);

}  // namespace vx::path
