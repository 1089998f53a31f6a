#pragma once
// JSON text handed to a streaming parser piece by piece, from a file, standard
// input or memory. The parser keeps a string or number whole while it reads
// it, so no single token may be longer than kMaxJsonTokenBytes: hostile input
// cannot make it hold gigabytes of one value.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <streambuf>
#include <span>
#include <string>

namespace qxr {

// Far above any value of a rights file (255 characters, each at most 12
// bytes as JSON escapes) and any key.
inline constexpr std::size_t kMaxJsonTokenBytes = std::size_t{64} * 1024;

// A stream buffer: the parser reads it through std::istream at the speed of
// a pointer, and each piece is checked as it is handed out.
class JsonInput : public std::streambuf {
 public:
  // The next piece of the text; an empty one at the end.
  using NextPiece = std::function<std::span<const char>()>;

  explicit JsonInput(NextPiece next) : fNext(std::move(next)) {}
  // A regular file (ExitFileError when it is missing or no regular file) or,
  // for "-", standard input.
  static std::unique_ptr<JsonInput> Open(const std::string& name);
  static std::unique_ptr<JsonInput> FromMemory(std::span<const char> text);

 protected:
  int_type underflow() override;

 private:
  // Counts the piece's bytes against the longest token allowed, before the parser sees them.
  void Guard(std::span<const char> piece);

  NextPiece fNext;
  std::uint64_t fOffset = 0;  // of the next piece
  bool fInString = false;
  bool fEscaped = false;
  std::size_t fTokenBytes = 0;
};

}  // namespace qxr
