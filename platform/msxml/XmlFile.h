// Files behind the XML layer: whole-file reads with a size cap, and writes that
// replace a file only once its new content is safely on disk (the platform's
// atomic write: a temporary file in the same folder renamed over the old one).
#pragma once

#include "win/String.h"

#include <string>
#include <string_view>

namespace vx::xml {

// The Linux form of a path written the Windows way (the one path helper).
std::string NativePath(const CString& path);

// Reads a whole file, refusing one larger than maxBytes. False when missing,
// unreadable or too large.
bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes);

// vx::WriteFileAtomically under a Windows-style path.
bool WriteFileAtomically(const CString& path, std::string_view bytes);

}  // namespace vx::xml
