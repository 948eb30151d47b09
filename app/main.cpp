#include <cstdio>

int main() {
  std::puts("The calculator window is not built yet.");
  return 0;
}
