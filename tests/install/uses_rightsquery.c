/* A suite program in C, built against the installed library: pkg-config's
 * flags or find_package(rightsquery). Prints the library's version and the
 * result code of signing in to a missing rights file (3). */
#include <rightsquery.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int32_t major = 0, minor = 0, release = 0, build = 0;
  QXRGetVersion(&major, &minor, &release, &build);
  int32_t user = 0;
  char name[32];
  const int32_t code = QXRLogin(argv[1], "admin", "secret", &user, sizeof name - 1, name, 0, 0.0);
  printf("%d.%d.%d.%d %d\n", major, minor, release, build, code);
  return 0;
}
