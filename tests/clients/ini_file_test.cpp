/*
 * Checks the ini container through its public calls: SetText parses text, the Read* calls query
 * it, Write*, DeleteKey and EraseSection change it, and GetText serialises it again in the
 * expected CRLF layout. Each test builds its own object through Parsed, so no state is shared
 * between tests. After each kind of change the tests check the Modified flag, and they check when
 * the OnChange event fires. Text-only mode and the Windows-1252 accessors are covered on their
 * own.
 */
#include "clients/ini_file.h"

#include <gtest/gtest.h>

namespace {

using clients::TQVCustomIniFile;

// Returns the object by value after SetText, so every test starts from a freshly parsed instance.
TQVCustomIniFile Parsed(const std::string& text) {
  TQVCustomIniFile ini;
  ini.SetText(text);
  return ini;
}

TEST(IniFile, ParsesLinesAndWritesThemBackInTheToolkitsForm) {
  // Lines before the first heading are dropped, so vor is neither readable nor written back.
  // Whitespace around brackets, keys and values is trimmed, and CR, LF and CRLF each end a line.
  // Blank lines vanish. A line without '=' is kept in the output but is no key, so it is missing
  // from ReadSection. Only the first '=' splits, so Pfad keeps C:\a=b.
  const auto ini = Parsed(
      "vor=jeder Sektion\n"
      "; Kommentar\r\n"
      "  [ Allgemein ]  \r"
      "  Name  =  Hof Lindenau  \n"
      "\n"
      "ohne Gleichheitszeichen\n"
      "Leer=\n"
      "Pfad=C:\\a=b\n"
      "[2]\r\n"
      "NR=2");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Allgemein", "2"}));
  EXPECT_EQ(ini.ReadString("Allgemein", "Name", "?"), "Hof Lindenau");
  EXPECT_EQ(ini.ReadString("Allgemein", "Leer", "?"), "");
  EXPECT_EQ(ini.ReadString("Allgemein", "Pfad", "?"), "C:\\a=b");
  EXPECT_EQ(ini.ReadString("Allgemein", "vor", "?"), "?");
  EXPECT_EQ(ini.ReadSection("Allgemein"), (std::vector<std::string>{"Name", "Leer", "Pfad"}));
  // Each section is written as a bare [name] heading and its lines, every line ends in CRLF, and
  // an empty CRLF line follows each section.
  EXPECT_EQ(ini.GetText(),
            "[Allgemein]\r\nName=Hof Lindenau\r\nohne Gleichheitszeichen\r\nLeer=\r\nPfad=C:\\a=b\r\n\r\n"
            "[2]\r\nNR=2\r\n\r\n");
}

TEST(IniFile, ZeroCharactersAreRemovedBeforeParsing) {
  // The explicit length 10 keeps the embedded NUL byte, which would otherwise end the string at
  // the literal's zero.
  const std::string text("[A]\nk=v\0w\n", 10);
  EXPECT_EQ(Parsed(text).ReadString("A", "k", ""), "vw");
}

TEST(IniFile, NamesIgnoreCaseAndTheFirstOfTwoEqualSectionsAnswers) {
  // Two headings that differ only in case stay two sections, while lookups match section and key
  // names case-insensitively, the non-ASCII letter included.
  auto ini = Parsed("[Mandant]\nletzte Änderung=1\n[MANDANT]\nletzte Änderung=2\n");
  EXPECT_EQ(ini.ReadString("mandant", "LETZTE ÄNDERUNG", ""), "1");
  EXPECT_TRUE(ini.ValueExists("MaNdAnT", "letzte änderung"));
  EXPECT_EQ(ini.ReadSections().size(), 2u);
  // The write goes to the first matching section and takes over the key spelling given here; the
  // second section is untouched.
  ini.WriteString("mandant", "Letzte Änderung", "3");
  EXPECT_EQ(ini.GetText(), "[Mandant]\r\nLetzte Änderung=3\r\n\r\n[MANDANT]\r\nletzte Änderung=2\r\n\r\n");
}

TEST(IniFile, ReadBoolAcceptsOnlyOneAndZeroAndRewritesTheRest) {
  struct Case {
    const char* stored;  // nullptr: key missing
    bool defaultValue;
    bool result;
    const char* storedAfter;
    bool modified;
  };
  // Only 1 and 0 are read as stored. Any other text, even an empty one, yields the default and is
  // rewritten as its 1 or 0 with Modified set; for example 'true' with default false returns false
  // and stores 0. A missing key returns the default without being added.
  const Case cases[] = {
      {"1", false, true, "1", false},          {"0", true, false, "0", false}, {"ja", true, true, "1", true},
      {"true", false, false, "0", true},       {"", true, true, "1", true},    {nullptr, true, true, nullptr, false},
      {nullptr, false, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(missing)");
    // When no value is stored, section S still exists through another key, so only FB3 is missing.
    auto ini = Parsed(c.stored ? std::string("[S]\nFB3=") + c.stored : "[S]\nx=1");
    EXPECT_EQ(ini.ReadBool("S", "FB3", c.defaultValue), c.result);
    EXPECT_EQ(ini.ValueExists("S", "FB3"), c.storedAfter != nullptr);
    if (c.storedAfter) {
      EXPECT_EQ(ini.ReadString("S", "FB3", "?"), c.storedAfter);
    }
    EXPECT_EQ(ini.Modified(), c.modified);
  }
}

TEST(IniFile, ReadIntegerGivesZeroForTextThatIsNoNumber) {
  // Only a whole value made of an optional sign and digits that fits the integer type parses. Any
  // other present value, empty, '12x', '1 2', '+-5' or too large, gives 0. The default 5 or -1 is
  // used only when the key or section is absent.
  const auto ini = Parsed("[S]\na=42\nb=-7\nc=abc\nd=12x\ne=99999999999\nf=\ng=+3\nh=+-5\ni=-\nj=1 2\n");
  EXPECT_EQ(ini.ReadInteger("S", "a", 5), 42);
  EXPECT_EQ(ini.ReadInteger("S", "b", 5), -7);
  EXPECT_EQ(ini.ReadInteger("S", "c", 5), 0);
  EXPECT_EQ(ini.ReadInteger("S", "d", 5), 0);
  EXPECT_EQ(ini.ReadInteger("S", "e", 5), 0);
  EXPECT_EQ(ini.ReadInteger("S", "f", 5), 0);
  EXPECT_EQ(ini.ReadInteger("S", "g", 5), 3);
  EXPECT_EQ(ini.ReadInteger("S", "h", 5), 0);
  EXPECT_EQ(ini.ReadInteger("S", "i", 5), 0);
  EXPECT_EQ(ini.ReadInteger("S", "j", 5), 0);
  EXPECT_EQ(ini.ReadInteger("S", "missing", 5), 5);
  EXPECT_EQ(ini.ReadInteger("Missing", "a", -1), -1);
}

TEST(IniFile, WriteStringSkipsEmptyNewKeysAndUnchangedValues) {
  auto ini = Parsed("[S]\nk=v\n");
  // An empty value for a key that does not exist adds neither the key nor its section.
  ini.WriteString("T", "neu", "");
  EXPECT_FALSE(ini.SectionExists("T"));
  // Writing the stored value again, under differently cased names, does not set Modified.
  ini.WriteString("s", "K", "v");
  EXPECT_FALSE(ini.Modified());
  // An empty value for an existing key is stored as empty, not deleted.
  ini.WriteString("S", "k", "");
  EXPECT_TRUE(ini.Modified());
  EXPECT_EQ(ini.ReadString("S", "k", "?"), "");

  ini.SetModified(false);
  // Section T is appended after S, with the integer written in decimal and the bool as 1.
  ini.WriteInteger("T", "Port", 21);
  ini.WriteBool("T", "Passiv", true);
  EXPECT_TRUE(ini.Modified());
  EXPECT_EQ(ini.GetText(), "[S]\r\nk=\r\n\r\n[T]\r\nPort=21\r\nPassiv=1\r\n\r\n");
}

TEST(IniFile, DeletingMarksModifiedOnlyWhenSomethingWentAway) {
  auto ini = Parsed("[S]\nk=v\n[T]\nx=1\n");
  // Deleting an absent key, or a key or section of an absent section, leaves Modified unset.
  ini.DeleteKey("S", "missing");
  ini.DeleteKey("Missing", "k");
  ini.EraseSection("Missing");
  EXPECT_FALSE(ini.Modified());
  ini.DeleteKey("s", "K");
  EXPECT_TRUE(ini.Modified());
  EXPECT_TRUE(ini.SectionExists("S"));
  // T still holds x, so the object is not empty yet.
  EXPECT_FALSE(ini.GetIsEmpty());
  ini.SetModified(false);
  ini.EraseSection("t");
  EXPECT_TRUE(ini.Modified());
  EXPECT_TRUE(ini.GetIsEmpty());  // section S is left, but without keys
  // A section without keys is still written, as its heading followed by the blank line.
  EXPECT_EQ(ini.GetText(), "[S]\r\n\r\n");
}

TEST(IniFile, OnChangeFiresWhenSetModifiedChangesTheFlag) {
  TQVCustomIniFile ini;
  int calls = 0;
  // The handler is given the object whose flag changed.
  ini.OnChange = [&](TQVCustomIniFile& sender) {
    EXPECT_EQ(&sender, &ini);
    ++calls;
  };
  // A fresh object is unmodified, so setting false changes nothing and fires no event.
  ini.SetModified(false);
  EXPECT_EQ(calls, 0);
  ini.SetModified(true);
  // Repeating true is no change, so the count stays at 1.
  ini.SetModified(true);
  EXPECT_EQ(calls, 1);
  ini.WriteString("S", "k", "v");  // marks directly, without the event
  // The write set the flag, so clearing it is a change and fires the second event.
  ini.SetModified(false);
  EXPECT_EQ(calls, 2);
}

TEST(IniFile, TextOnlyModeKeepsTheTextAsItIs) {
  // The true argument selects text-only mode: the raw text is kept for GetText and no sections are
  // built.
  TQVCustomIniFile ini(true);
  const std::string text = "[S]\nk=v\n; kept\n";
  ini.SetText(text);
  // Modified tells whether this SetText changed the stored text: true the first time, false after
  // the identical second call.
  EXPECT_TRUE(ini.Modified());
  EXPECT_EQ(ini.GetText(), text);
  EXPECT_FALSE(ini.SectionExists("S"));
  ini.SetText(text);
  EXPECT_FALSE(ini.Modified());
  // Section edits do nothing in this mode, and the text comes back byte for byte.
  ini.EraseSection("S");
  EXPECT_FALSE(ini.Modified());
  EXPECT_EQ(ini.GetText(), text);
}

TEST(IniFile, AnsiAccessConvertsWindows1252) {
  // ReadAnsiString converts the stored UTF-8 to single-byte Windows-1252, and WriteAnsiString
  // converts the other way before storing.
  auto ini = Parsed("[S]\nName=Müller & Söhne\n");
  EXPECT_EQ(ini.ReadAnsiString("S", "Name", ""), "M\xFCller & S\xF6hne");
  // For a missing key the default comes back exactly as passed.
  EXPECT_EQ(ini.ReadAnsiString("S", "missing", "\xE4"), "\xE4");
  ini.WriteAnsiString("S", "Ort",
                      "Gr\xFC\xDF"
                      "au");
  EXPECT_EQ(ini.ReadString("S", "Ort", ""), "Grüßau");
}

}  // namespace
