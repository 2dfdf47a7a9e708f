#include <cstdio>

int main() {
  std::puts("rummy client");
  return 0;
}
