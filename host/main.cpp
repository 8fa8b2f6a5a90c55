#include <cstdio>
int main() { std::puts("vxhost"); return 0; }
