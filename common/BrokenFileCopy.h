// A file of the module's that it could not read is not lost when a save writes
// over it: before the save, its bytes are kept beside it as "<file>.bad" (the
// trade settings, the group orders). One copy per broken file: a .bad that
// already holds the same bytes is left as it is, and one that holds other
// bytes (an earlier broken file) is replaced, which the message says.
#pragma once

#include "win/String.h"

#include <string>

struct BrokenFileCopy {
    // The bytes are safe in strCopyPath (kept now, or by an earlier save); when
    // false the caller must not write over the file.
    bool bKept = false;
    std::string strCopyPath;  // "<file>.bad" (a Linux path)
    CString strMessage;       // for the caller's log: what was kept where, or why it could not be
};

// The file (a Linux path) is about to be replaced and could not be read.
BrokenFileCopy KeepBrokenCopy(const std::string& strPath);
