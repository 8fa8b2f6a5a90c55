// The order bar's test set-up is shared with the bar's own tests.
#include "orderbar/BarTestEnv.cpp"
