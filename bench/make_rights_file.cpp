// Writes a rights file of the benchmark shape for timing the tools on it:
//   bench_make_rights_file USERS FILE
// One group per ten users (bench/rbac_shape.h); user n signs in as
// "user<n>" with password "pw<n>".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rbac_shape.h"

int main(int argc, char** argv) {
  const int users = argc == 3 ? std::atoi(argv[1]) : 0;
  if (users < 10) {
    std::fprintf(stderr, "usage: bench_make_rights_file USERS FILE (USERS at least 10)\n");
    return 2;
  }
  rights::TRechteDatei file(argv[2]);
  const bench::Shape shape{"custom", users, users / 10};
  bench::FillShape(file, shape);
  bench::AddGroupRecords(file, shape);
  file.Write();
  std::printf("%s: %d users, %zu groups, %zu assignments, %zu assigned rights\n", argv[2], users,
              file.GroupList().Count(), file.AssgnList().Count(), file.AssRightList().Count());
  return 0;
}
