// Allocation failures on demand: the test binary's operator new counts down
// and throws std::bad_alloc at the chosen allocation, so that a test can make
// the n-th allocation of a call fail and see what the call leaves behind.
#pragma once

namespace utiltest {

// The n-th (1-based) allocation from now throws; 0 stops failing.
void FailAllocation(long n);
// True when an armed failure was not reached.
bool AllocationFailurePending();
// False where a tool (valgrind) puts its own operator new in place of ours.
bool AllocationFaultsWork();

}  // namespace utiltest
