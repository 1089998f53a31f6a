// Writes qxr's bash completion script to the file named; run by the build.
#include <cstdio>
#include <fstream>

#include "tools/qxr/completion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qxr_make_completion OUTPUT\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << qxr::BashCompletion();
  out.close();
  if (!out) {
    std::fprintf(stderr, "qxr_make_completion: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
