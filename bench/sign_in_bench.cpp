// A sign-in through the shared library, as a suite program calls it, with
// the password stored in clear and as a hash of a given cost. The file is
// loaded before the clock runs; what remains is the sign-in itself.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "query/rightsquery.h"
#include "rights/password_hash.h"
#include "rights/password_protection.h"
#include "rights/rechte_datei.h"

namespace {

// A small file with the administrator; protected with this many iterations, or clear for 0.
std::string WriteFile(std::uint32_t iterations) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("qxr-bench-sign-in-" + std::to_string(iterations) + ".qxr")).string();
  std::filesystem::remove(file);
  rights::TRechteDatei rightsFile(file);
  rightsFile.CreateStdUsers("Sommer#2026");
  if (iterations > 0) rights::ProtectPasswords(rightsFile, iterations);
  rightsFile.Write();
  return file;
}

std::int32_t SignIn(const std::string& file) {
  std::int32_t id = 0;
  QXRLogin(file.c_str(), "admin", "Sommer#2026", &id, 0, nullptr, 0, 0.0);
  return id;
}

void SignInLoaded(benchmark::State& state, std::uint32_t iterations) {
  const std::string file = WriteFile(iterations);
  DisposeRightsFile();
  if (SignIn(file) != 1) state.SkipWithError("the administrator did not sign in");
  for (auto _ : state) benchmark::DoNotOptimize(SignIn(file));
  DisposeRightsFile();
}

void BM_SignIn_Clear(benchmark::State& state) { SignInLoaded(state, 0); }

void BM_SignIn_Protected(benchmark::State& state) { SignInLoaded(state, static_cast<std::uint32_t>(state.range(0))); }

}  // namespace

BENCHMARK(BM_SignIn_Clear);
BENCHMARK(BM_SignIn_Protected)
    ->Arg(rights::DefaultPasswordIterations)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
