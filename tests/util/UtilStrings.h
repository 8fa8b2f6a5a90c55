// The trade utilities' texts from their string file, for tests that run the
// utilities without loading the module.
#pragma once

void LoadUtilStrings();
// A UTF-8 literal as the Big5 bytes the module works with.
const char* B5(const char8_t* utf8);
