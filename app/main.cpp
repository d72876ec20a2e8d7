// The mergebattle program: window, headless runner and tools share this entry.
#include <cstdio>

int main(int, char**) {
  std::puts("mergebattle");
  return 0;
}
