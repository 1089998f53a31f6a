/* A suite program in C, built against the installed library: pkg-config's
 * flags or find_package(rightsquery). Prints the library's version, the
 * result code of signing in to FILE and the user signed in:
 * uses_rightsquery FILE [LOGIN PASSWORD] (default admin / secret). */
#include <rightsquery.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return 2;
  const char* login = argc == 4 ? argv[2] : "admin";
  const char* password = argc == 4 ? argv[3] : "secret";
  int32_t major = 0, minor = 0, release = 0, build = 0;
  QXRGetVersion(&major, &minor, &release, &build);
  int32_t user = -1;
  char name[32];
  const int32_t code = QXRLogin(argv[1], login, password, &user, sizeof name - 1, name, 0, 0.0);
  printf("%d.%d.%d.%d %d %d\n", major, minor, release, build, code, user);
  return 0;
}
