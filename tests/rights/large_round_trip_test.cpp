// A rights file at a million users survives Read and Write byte for byte:
// the sizes where buffers grow and counts get large, with texts that take
// every path of the string fields (empty, plain ASCII, umlauts, too long).
#include <gtest/gtest.h>

#include <random>

#include "base/file_io.h"
#include "rights/rechte_datei.h"
#include "support/temp_dir.h"

using namespace rights;

namespace {

constexpr int Users = 1'000'000;
constexpr int Groups = 100'000;

std::string NameOf(int n) {
  switch (n % 5) {
    case 0:
      return {};
    case 1:
      return "Benutzer " + std::to_string(n);
    case 2:
      return "Jörg Müller-Lüdenscheidt " + std::to_string(n);
    case 3:
      return std::string(260 + n % 7, static_cast<char>('a' + n % 26));  // cut to 255 characters
    default:
      return "Straße № " + std::to_string(n);  // "№" is not Windows-1252: stored as "?"
  }
}

void FillMillionUsers(TRechteDatei& file) {
  std::mt19937 random(22);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  for (int n = 1; n <= Users; ++n) {
    TFIUser user;
    user.Bez = NameOf(n);
    user.Func = NameOf(n / 3);
    user.Login = "user" + std::to_string(n);
    user.Passwd = n % 4 == 0 ? std::string() : "pw" + std::to_string(n * 7);
    user.Locked = n % 11 == 0;
    user.PWExpired = n % 13 == 0;
    file.UserList().AddItem(std::move(user));
  }
  for (int n = 1; n <= Groups; ++n) {
    TFIGroup group;
    group.Bez = NameOf(n);
    file.GroupList().AddItem(std::move(group));
  }
  for (int n = 1; n <= Users; ++n) {
    file.AssgnList().AddUs2Grp(n, 1 + (n - 1) / 10);
    if (n % 3 == 0) file.AssgnList().AddUsEqui(n, pick(1, Users));
  }
  for (int n = 0; n < 3 * Users; ++n)
    file.AssRightList().AddUsGrRight(n % 2 == 0, pick(1, Users), pick(1, 3000), n % 3 == 0 ? "K I B   Y" : "         ",
                                     static_cast<std::uint8_t>(pick(0, 254)), true);
}

}  // namespace

TEST(LargeRoundTrip, MillionUsersComeBackByteForByte) {
  TempDir dir;
  const std::string path = dir.File("QVRights.qxr");
  base::ByteBuffer written;
  {
    TRechteDatei original(path);
    FillMillionUsers(original);
    original.Write();
    written = base::ReadWholeFile(path)->bytes;
  }
  TRechteDatei reread(path);
  ASSERT_TRUE(reread.Read(true));
  EXPECT_EQ(reread.UserList().Count(), static_cast<std::size_t>(Users));
  EXPECT_EQ(reread.UserList()[1].Bez, "Jörg Müller-Lüdenscheidt 2");
  EXPECT_EQ(reread.UserList()[2].Bez.size(), 255u);
  EXPECT_EQ(reread.UserList()[3].Bez, "Straße ? 4");
  reread.SetVersion(reread.RFHeader().Version - 1);  // so the write counter comes out as it was
  reread.Write();
  EXPECT_TRUE(base::ReadWholeFile(path)->bytes == written) << "the file written again differs";
}
