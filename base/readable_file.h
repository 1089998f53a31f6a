#pragma once
// A regular file open for reading: the few system calls the portable whole-file
// reading of file_io.cpp stands on. Each system's source implements them.
#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

class ReadableFile {
 public:
  enum class Problem {
    None,
    Missing,     // no such file or folder
    NotRegular,  // a folder, pipe, device …
    Other,       // the system refused; ProblemText says why
  };

  // Opens without blocking (a pipe would wait for a writer) and accepts regular
  // files only. Size and age come from the open file, so they belong to the
  // bytes read.
  static ReadableFile Open(const std::string& fileName);

  ReadableFile(ReadableFile&& other) noexcept;
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  ReadableFile& operator=(ReadableFile&&) = delete;
  ~ReadableFile();

  Problem OpenProblem() const { return fProblem; }
  const std::string& ProblemText() const { return fProblemText; }
  std::uint64_t Size() const { return fSize; }
  std::int64_t Age() const { return fAge; }

  // Reads up to count bytes; fewer where the file ends (a file that shrank
  // while read keeps what was there). Throws std::system_error.
  std::size_t ReadUpTo(std::uint8_t* data, std::size_t count);

 private:
  ReadableFile() = default;
  void Fail(Problem problem, std::string text);

  std::intptr_t fNative = -1;  // descriptor or handle; -1 when not open
  Problem fProblem = Problem::None;
  std::string fProblemText;
  std::uint64_t fSize = 0;
  std::int64_t fAge = 0;
};

}  // namespace base
