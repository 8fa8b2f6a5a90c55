// Where a test finds the source tree's files, whether ctest starts it or a
// developer runs it by hand: VX_SOURCE_DIR, which every test binary sets to
// the tree it was built from unless the caller named another
// (TestEnvironment.cpp). Only that one file is compiled with the tree's path,
// so the other objects do not depend on where the tree lies.
#pragma once

#include <cstdlib>
#include <string>

namespace vxtest {

inline std::string SourceDir()
{
    const char* src = std::getenv("VX_SOURCE_DIR");
    return src && *src ? src : ".";
}

}  // namespace vxtest
