#include "tools/qxr/json_input.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "tools/qxr/command.h"
#include "tools/qxr/output.h"
#include "base/file_byte_source.h"
#include "base/regular_file.h"
#include "rights/errors.h"

namespace qxr {

namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

[[noreturn]] void FileFailure(const std::string& name, const std::string& problem) {
  throw Failure(ExitFileError, name + ": " + problem);
}

JsonInput::NextPiece StandardInputPieces() {
  auto buffer = std::make_shared<std::vector<char>>(kPieceBytes);
  return [buffer] {
    const std::size_t read = std::fread(buffer->data(), 1, buffer->size(), stdin);
    return std::span<const char>(buffer->data(), read);
  };
}

// A JSON export may be larger than any rights file; what import builds from
// it is limited instead (see ReadRightsFileJson).
JsonInput::NextPiece FilePieces(const std::string& name) {
  try {
    // A pipe would block the read, a folder pass as a huge file.
    if (!base::RequireRegularFile(name)) FileFailure(name, "the JSON file does not exist");
    auto source = base::FileByteSource::Open(name, kPieceBytes, UINT64_MAX);
    if (!source) FileFailure(name, "the JSON file does not exist");
    auto shared = std::make_shared<base::FileByteSource>(std::move(*source));
    return [shared, name] {
      try {
        const auto piece = shared->Next({}, 1);
        return std::span<const char>(reinterpret_cast<const char*>(piece.data()), piece.size());
      } catch (const rights::ERightsError& error) {
        FileFailure(name, "cannot read the JSON file: " + Quoted(error.what()));
      }
    };
  } catch (const rights::ERightsError& error) {
    FileFailure(name, "cannot read the JSON file: " + Quoted(error.what()));
  }
}

// What a byte means to the guard outside a string.
enum class TByteRole : std::uint8_t { Counted, Quote, EndsToken };

constexpr std::array<TByteRole, 256> RolesOutsideStrings() {
  std::array<TByteRole, 256> roles{};
  for (const unsigned char c : {'{', '}', '[', ']', ',', ':', ' ', '\t', '\n', '\r'}) roles[c] = TByteRole::EndsToken;
  roles[static_cast<unsigned char>('"')] = TByteRole::Quote;
  return roles;
}

// A table, not a switch: the guard sees every byte of exports of hundreds of megabytes.
constexpr std::array<TByteRole, 256> kRoles = RolesOutsideStrings();

}  // namespace

std::unique_ptr<JsonInput> JsonInput::Open(const std::string& name) {
  return std::make_unique<JsonInput>(name == "-" ? StandardInputPieces() : FilePieces(name));
}

std::unique_ptr<JsonInput> JsonInput::FromMemory(std::span<const char> text) {
  return std::make_unique<JsonInput>([text, given = false]() mutable {
    const bool first = !given;
    given = true;
    return first ? text : std::span<const char>();
  });
}

JsonInput::int_type JsonInput::underflow() {
  const std::span<const char> piece = fNext();
  if (piece.empty()) return traits_type::eof();
  Guard(piece);
  fOffset += piece.size();
  // The parser only reads; the buffer's type wants mutable characters.
  char* begin = const_cast<char*>(piece.data());
  setg(begin, begin, begin + piece.size());
  return traits_type::to_int_type(*begin);
}

void JsonInput::Guard(std::span<const char> piece) {
  // Locals, kept in registers over the piece.
  bool inString = fInString;
  bool escaped = fEscaped;
  std::size_t tokenBytes = fTokenBytes;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const char c = piece[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
        tokenBytes = 0;
        continue;
      }
    } else if (const TByteRole role = kRoles[static_cast<unsigned char>(c)]; role != TByteRole::Counted) {
      inString = role == TByteRole::Quote;
      tokenBytes = 0;
      continue;
    }
    if (++tokenBytes > kMaxJsonTokenBytes)
      throw Failure(ExitFileError, "a value of more than " + std::to_string(kMaxJsonTokenBytes / 1024) +
                                       " KiB at byte " + std::to_string(fOffset + i) +
                                       "; no value of a rights file is that long");
  }
  fInString = inString;
  fEscaped = escaped;
  fTokenBytes = tokenBytes;
}

}  // namespace qxr
