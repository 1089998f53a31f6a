/*
 * Saves a prepared report in a binary form and reads it back. EncodePreparedReport writes a magic
 * tag, then a two-byte version, title, paper, orientation and duplex flag. The rows follow, then
 * each page as a count of items, each item tagged by a kind byte and followed by a rectangle.
 * DecodePreparedReport must read in exactly the same order. Strings and byte blocks are a 32-bit
 * count followed by the bytes, with text stored as UTF-8. Decoding checks counts, extents, font
 * sizes and picture sizes as it reads, and turns read errors into a message naming the file.
 */
#include "reports/prepared_report_file.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QSaveFile>

#include <limits>

#include "base/byte_stream.h"

namespace reports {

namespace {

using base::ByteReader;
using base::ByteWriter;

// Written first; a file that does not start with these eight bytes is refused before anything else
// is read.
constexpr char kMagic[8] = {'Q', 'X', 'R', 'P', 'R', 'E', 'P', '\x1a'};

// The byte that starts each stored item and selects how the rest is read; any other value is
// treated as damage.
enum ItemKind : std::uint8_t { kText = 1, kLine = 2, kBox = 3, kFill = 4, kPicture = 5 };

// Sanity bounds: far above any real report, low enough to refuse nonsense before allocating.
constexpr std::uint32_t kMaxPages = 100000;
constexpr int kMaxExtent = 100000;  // 10 m of paper
constexpr int kMaxImageSide = 20000;

// The smallest stored size of one entry, to check counts against the bytes left.
constexpr std::size_t kMinItemBytes = 1 + 4 * 4 + 4;
// A string takes at least its 4-byte length, as an empty one does; the item minimum above is 21
// bytes, the size of a fill: kind byte, four rectangle ints and a colour.
constexpr std::size_t kMinStringBytes = 4;

class Writer {
 public:
  void Int(int value) { fOut.WriteInt32(value); }
  // Counts are stored as 32 bits.
  void Count(std::size_t n) { fOut.WriteUInt32(static_cast<std::uint32_t>(n)); }
  void Byte(std::uint8_t value) { fOut.WriteByte(value); }
  void Text(const QString& text) { Bytes(text.toUtf8()); }
  void Bytes(const QByteArray& bytes) {
    Count(bytes.size());
    fOut.WriteBytes({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
  }
  void Rect(const QRect& rect) {
    Int(rect.x());
    Int(rect.y());
    Int(rect.width());
    Int(rect.height());
  }
  // The colour is stored as one ARGB value, so alpha survives the round trip.
  void Color(const QColor& color) { fOut.WriteUInt32(color.rgba()); }
  void Magic() { fOut.WriteBytes({reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic}); }
  QByteArray Result() {
    return QByteArray(reinterpret_cast<const char*>(fOut.Bytes().data()), static_cast<qsizetype>(fOut.Size()));
  }

 private:
  base::ByteWriter fOut;
};

class Reader {
 public:
  explicit Reader(const QByteArray& bytes)
      : fIn({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())}) {}

  int Int() { return fIn.ReadInt32(); }
  std::uint8_t Byte() { return fIn.ReadByte(); }
  // Low byte first, matching how EncodePreparedReport writes the version.
  std::uint16_t Word() {
    const auto bytes = fIn.Take(2);
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  }
  // A count of entries each at least `minBytes` long; more than can be stored is damage.
  std::size_t Count(std::size_t minBytes, std::size_t limit = std::numeric_limits<std::uint32_t>::max()) {
    const std::uint32_t n = fIn.ReadUInt32();
    // Example: with 100 bytes left and 21 per entry, at most 4 entries can follow, so a larger
    // count fails before anything is allocated; a minimum of 0 is treated as 1.
    if (n > limit || n > fIn.Remaining() / std::max<std::size_t>(1, minBytes)) throw base::EReadError();
    return n;
  }
  QByteArray Bytes() {
    const std::size_t n = Count(1);
    const auto part = fIn.Take(n);
    return QByteArray(reinterpret_cast<const char*>(part.data()), static_cast<qsizetype>(n));
  }
  QString Text() { return QString::fromUtf8(Bytes()); }
  // Values may be negative down to -kMaxExtent, as a line's offset from its start can be.
  int Extent() {
    const int value = Int();
    if (value < -kMaxExtent || value > kMaxExtent) throw base::EReadError();
    return value;
  }
  QRect Rect() {
    const int x = Extent(), y = Extent(), w = Extent(), h = Extent();
    return {x, y, w, h};
  }
  QColor Color() { return QColor::fromRgba(fIn.ReadUInt32()); }
  bool MagicMatches() {
    // A file too short for the tag counts as a mismatch here, not as damage.
    if (fIn.Remaining() < sizeof kMagic) return false;
    const auto part = fIn.Take(sizeof kMagic);
    return std::equal(part.begin(), part.end(), reinterpret_cast<const std::uint8_t*>(kMagic));
  }
  bool AtEnd() const { return fIn.AtEnd(); }

 private:
  base::ByteReader fIn;
};

void WriteItem(Writer& out, const TPrimitive& item) {
  if (const auto* run = std::get_if<TTextRun>(&item)) {
    out.Byte(kText);
    out.Rect(run->rect);
    out.Text(run->text);
    out.Text(run->family);
    out.Int(run->pointTenths);
    // Bit 0 is bold, bit 1 italic.
    out.Byte(static_cast<std::uint8_t>((run->bold ? 1 : 0) | (run->italic ? 2 : 0)));
    out.Color(run->color);
    out.Int(run->alignment);
  } else if (const auto* line = std::get_if<TLine>(&item)) {
    out.Byte(kLine);
    // A line reuses the rectangle layout: its start as the corner and the offset to its end as
    // width and height, possibly negative; from (10,20) to (110,20) is stored as 10, 20, 100, 0,
    // and ReadItem adds the offset back.
    out.Rect(QRect(line->from, QSize(line->to.x() - line->from.x(), line->to.y() - line->from.y())));
    out.Color(line->color);
    out.Int(line->width);
  } else if (const auto* box = std::get_if<TBox>(&item)) {
    out.Byte(kBox);
    out.Rect(box->rect);
    out.Color(box->color);
    out.Int(box->width);
  } else if (const auto* fill = std::get_if<TFilledRect>(&item)) {
    out.Byte(kFill);
    out.Rect(fill->rect);
    out.Color(fill->color);
  } else if (const auto* picture = std::get_if<TPicture>(&item)) {
    out.Byte(kPicture);
    out.Rect(picture->rect);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A null image is stored as an empty block, which ReadImage turns back into a null image.
    if (!picture->image.isNull()) picture->image.save(&buffer, "PNG");
    out.Bytes(png);
  }
}

// Pictures stored alike are read once and shared, as they were before saving.
using TPictureCache = QHash<QByteArray, QImage>;

QImage DecodeImage(const QByteArray& png) {
  QBuffer buffer;
  buffer.setData(png);
  buffer.open(QIODevice::ReadOnly);
  // The stored size is checked before the picture is decoded.
  QImageReader reader(&buffer, "PNG");
  const QSize size = reader.size();
  // The size comes from the PNG header, so an invalid or oversized picture is refused before its
  // pixels are decoded.
  if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide) throw base::EReadError();
  QImage image;
  if (!reader.read(&image)) throw base::EReadError();
  // Converted to the single picture format so a loaded page compares equal to the one that was
  // saved.
  return image.convertToFormat(kPictureFormat);
}

QImage ReadImage(Reader& in, TPictureCache& cache) {
  const QByteArray png = in.Bytes();
  if (png.isEmpty()) return {};  // a picture without an image
  const auto known = cache.constFind(png);
  // Identical stored bytes return the image decoded earlier instead of decoding again.
  if (known != cache.constEnd()) return *known;
  QImage image = DecodeImage(png);
  cache.insert(png, image);
  return image;
}

TPrimitive ReadItem(Reader& in, TPictureCache& pictures) {
  const std::uint8_t kind = in.Byte();
  // Every kind begins with a rectangle, so it is read before the kind is checked.
  const QRect rect = in.Rect();
  switch (kind) {
    case kText: {
      TTextRun run;
      run.rect = rect;
      run.text = in.Text();
      run.family = in.Text();
      run.pointTenths = in.Int();
      // The font size must lie between 0.1 and 1000 points.
      if (run.pointTenths < 1 || run.pointTenths > 10000) throw base::EReadError();
      const std::uint8_t style = in.Byte();
      run.bold = style & 1;
      run.italic = style & 2;
      run.color = in.Color();
      run.alignment = in.Int();
      return run;
    }
    case kLine: {
      TLine line{rect.topLeft(), rect.topLeft() + QPoint(rect.width(), rect.height())};
      line.color = in.Color();
      line.width = in.Extent();
      return line;
    }
    case kBox: {
      TBox box{rect};
      box.color = in.Color();
      box.width = in.Extent();
      return box;
    }
    case kFill:
      return TFilledRect{rect, in.Color()};
    case kPicture:
      return TPicture{rect, ReadImage(in, pictures)};
    default:
      throw base::EReadError();
  }
}

QString Damaged(const QString& fileName) {
  return QStringLiteral("Die Datei %1 ist beschädigt und kann nicht als Bericht geladen werden.").arg(fileName);
}

}  // namespace

QByteArray EncodePreparedReport(const TPreparedReport& report) {
  Writer out;
  out.Magic();
  // Low byte, then high byte, as Reader::Word reads them back.
  out.Byte(kPreparedFormatVersion & 0xff);
  out.Byte(kPreparedFormatVersion >> 8);
  out.Text(report.title);
  out.Int(report.paper.width());
  out.Int(report.paper.height());
  out.Byte(report.orientation == QPageLayout::Landscape ? 1 : 0);
  out.Byte(report.allowDuplex ? 1 : 0);
  out.Text(report.rows.heading);
  out.Text(report.rows.sheetName);
  out.Count(report.rows.columns.size());
  for (const QString& column : report.rows.columns) out.Text(column);
  out.Count(report.rows.rows.size());
  for (const QStringList& row : report.rows.rows) {
    out.Count(row.size());
    for (const QString& value : row) out.Text(value);
  }
  out.Count(report.pages.size());
  for (const TPreparedPage& page : report.pages) {
    out.Count(page.items.size());
    for (const TPrimitive& item : page.items) WriteItem(out, item);
  }
  return out.Result();
}

TPreparedReport DecodePreparedReport(const QByteArray& bytes, const QString& fileName) {
  Reader in(bytes);
  // Checked outside the try, so a file of another kind gets its own message instead of the damaged
  // one.
  if (!in.MagicMatches())
    throw EPreparedReportError(QStringLiteral("Die Datei %1 ist kein vorbereiteter Bericht.").arg(fileName));
  try {
    const std::uint16_t version = in.Word();
    // Version 0 and versions above this build's kPreparedFormatVersion are refused; older versions
    // are read with only the fields they had.
    if (version == 0 || version > kPreparedFormatVersion)
      throw EPreparedReportError(
          QStringLiteral("Die Datei %1 wurde mit einer neueren Programmversion gespeichert (Format %2).")
              .arg(fileName)
              .arg(version));
    TPreparedReport report;
    report.title = in.Text();
    const int width = in.Extent(), height = in.Extent();
    // Paper measures must be positive, since painting scales the page by dividing through them.
    if (width <= 0 || height <= 0) throw base::EReadError();
    report.paper = {width, height};
    const std::uint8_t orientation = in.Byte();
    if (orientation > 1) throw base::EReadError();
    report.orientation = orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    report.allowDuplex = in.Byte() != 0;
    // Version 1 had no heading of the rows.
    if (version >= 2) {
      report.rows.heading = in.Text();
      report.rows.sheetName = in.Text();
    }
    for (std::size_t i = in.Count(kMinStringBytes); i > 0; --i) report.rows.columns.append(in.Text());
    // Each row takes at least its own 4-byte count.
    for (std::size_t r = in.Count(4); r > 0; --r) {
      QStringList row;
      for (std::size_t i = in.Count(kMinStringBytes); i > 0; --i) row.append(in.Text());
      report.rows.rows.push_back(std::move(row));
    }
    TPictureCache pictures;
    // One cache serves all pages, so a picture repeated across pages is decoded once.
    for (std::size_t p = in.Count(4, kMaxPages); p > 0; --p) {
      TPreparedPage page;
      for (std::size_t i = in.Count(kMinItemBytes); i > 0; --i) page.items.push_back(ReadItem(in, pictures));
      report.pages.push_back(std::move(page));
    }
    // Bytes left after the last page count as damage.
    if (!in.AtEnd()) throw base::EReadError();
    return report;
  } catch (const base::EReadError&) {
    throw EPreparedReportError(Damaged(fileName));
  }
}

void SavePreparedReport(const TPreparedReport& report, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw EPreparedReportError(
        QStringLiteral("Die Datei %1 kann nicht angelegt werden.\r%2").arg(path, file.errorString()));
  const QByteArray bytes = EncodePreparedReport(report);
  // A short write or a failed commit throws before the save file is committed, so an existing file
  // at the path is not replaced.
  if (file.write(bytes) != bytes.size() || !file.commit())
    throw EPreparedReportError(
        QStringLiteral("Die Datei %1 kann nicht geschrieben werden.\r%2").arg(path, file.errorString()));
}

TPreparedReport LoadPreparedReport(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EPreparedReportError(
        QStringLiteral("Die Datei %1 kann nicht geöffnet werden.\r%2").arg(path, file.errorString()));
  // The path serves as the file name in any error message.
  return DecodePreparedReport(file.readAll(), path);
}

}  // namespace reports
