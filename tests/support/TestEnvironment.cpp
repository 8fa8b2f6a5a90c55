// Every test binary runs in the same environment, whether ctest starts it or a
// developer runs it by hand: local time is Taipei's (no daylight saving) and
// VX_SOURCE_DIR names the source tree, where tests find their data files.
#include <cstdlib>
#include <ctime>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("TZ", "Asia/Taipei", 1);
        setenv("VX_SOURCE_DIR", VX_TEST_SOURCE_DIR, 0);
        tzset();
    }
};
const TestEnvironment environment;
}  // namespace
