// Whole-file replacement that a crash or a full disk cannot half-do: the bytes go
// to a temporary file in the target's folder, are flushed to the disk, and the
// temporary file is then renamed over the target (an atomic step on one file
// system). Until the rename the old file stays as it was; after it the new one
// is complete. The folder itself is flushed after the rename so the new name
// survives a power cut. A new file takes the permissions a plain create would
// give; a replaced file keeps its own.
#pragma once

#include "win/String.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vx {

// false (with a reason in *error when given) when the file could not be
// written; the old file, if any, is then unchanged.
bool WriteFileAtomically(std::string_view path, std::string_view bytes, std::string* error = nullptr);

namespace detail {
inline std::string_view TextOf(const CString& s) { return s.view(); }
inline std::string_view TextOf(std::string_view s) { return s; }
}  // namespace detail

// The same with CString arguments (the module's texts).
template <class P, class B>
    requires(std::is_same_v<std::decay_t<P>, CString> || std::is_same_v<std::decay_t<B>, CString>)
bool WriteFileAtomically(const P& path, const B& bytes, std::string* error = nullptr) {
    return WriteFileAtomically(detail::TextOf(path), detail::TextOf(bytes), error);
}

// Removes what interrupted writes of that file left: temporary files beside it
// with the names WriteFileAtomically gives them ("<file>.tmp<pid>-XXXXXX"), at
// once when the process that wrote one is gone, else once it is untouched for a
// minute (a write in progress is never that slow). WriteFileAtomically runs it
// before each write; readers of the module's own files run it at each load.
// Returns how many were removed.
int RemoveStaleTemporaries(std::string_view path);

// Fault injection for tests: the hook runs at each step ("write" before the bytes
// are written, "rename" after they are flushed and before the rename) with the
// temporary file's path; returning false fails the write there, as a full disk
// or a crash would. An empty function removes the hook.
void SetAtomicWriteHookForTest(std::function<bool(std::string_view step, const std::string& tempPath)> hook);

}  // namespace vx
