// The deal manager part of the demo: starts it on the simulated broker and
// prints its trade services and accounts.
#pragma once

// Returns 0 when the deal manager came up, else a non-zero exit code.
int RunDealDemo();
