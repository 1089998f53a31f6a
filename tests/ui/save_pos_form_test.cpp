// Window positions in a temporary registry root: stored at close, restored at
// the first show when they can still be reached.
#include "ui/save_pos_form.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

#include "support/registry_roots.h"
#include "ui/create_form.h"
#include "ui/edits.h"
#include "support/scripted_message_service.h"

using namespace ui;
using platform::Registry;
using platform::RegistryRoot;

namespace {

// The size every Sample is built with and the size expected when no position is stored.
const QSize kDesigned(320, 200);

// A sizeable window that keeps a login name of its own in its key.
class Sample : public TSavePosForm {
 public:
  explicit Sample(QWidget* owner = nullptr, const QString& caption = "Testfenster") : TSavePosForm(owner) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    edLogin = new TQVEdit(this);
    edLogin->setObjectName("edLogin");
    layout->addWidget(edLogin);
    resize(kDesigned);
  }
  TQVEdit* edLogin;
  QString failLoadWith;
  bool ignorePosition = false;
  // One (load, first) pair for each LoadSaveRegistryData call, in call order.
  std::vector<std::pair<bool, bool>> registryCalls;  // load, first

 protected:
  bool IgnoreSavedPosition() const override { return ignorePosition; }
  // A load with failLoadWith set throws before reading. A first load reads nothing, a later load
  // reads Login, and a save writes the current login text.
  void LoadSaveRegistryData(bool load, Registry& r, bool first) override {
    registryCalls.emplace_back(load, first);
    if (load && !failLoadWith.isEmpty()) throw std::runtime_error(failLoadWith.toStdString());
    if (load && !first)
      edLogin->setText(QString::fromStdString(r.ReadString("Login").value_or("")));
    else if (!load)
      r.WriteString("Login", edLogin->text().toStdString());
  }
};

// The registry key under which a form with this caption keeps its place.
std::string Key(const QString& name = "Testfenster") { return FormKeyPath({}, name); }

// Writes raw bytes, so a test can also store data too short to decode.
void StorePosition(const std::vector<std::uint8_t>& bytes, bool maximised = false, const std::string& key = Key()) {
  Registry registry(RegistryRoot::CurrentUser);
  QVERIFY(registry.OpenKey(key, true));
  QVERIFY(registry.WriteBinary("Position", bytes));
  QVERIFY(registry.WriteBool("Maximiert", maximised));
}

void StoreRect(const QRect& rect, bool maximised = false, const std::string& key = Key()) {
  StorePosition(EncodePosition(TWinRect::FromQRect(rect)), maximised, key);
}

// Gives nullopt when the key is missing, holds no Position value, or its bytes do not decode.
std::optional<QRect> StoredRect(const std::string& key = Key()) {
  Registry registry(RegistryRoot::CurrentUser);
  if (!registry.OpenKeyReadOnly(key)) return std::nullopt;
  const auto bytes = registry.ReadBinary("Position");
  const auto rect = bytes ? DecodePosition(*bytes) : std::nullopt;
  if (!rect) return std::nullopt;
  return rect->ToQRect();
}

// The first show is where a stored position is applied.
std::unique_ptr<Sample> Open(const QString& caption = "Testfenster") {
  std::unique_ptr<Sample> form(CreateFormInstance<Sample>(nullptr, caption));
  form->show();
  return form;
}

// Where a window opens without a stored position.
QRect DesignedGeometry() {
  // Declared first, so these empty roots outlive the temporary form on the next line. The geometry
  // is that of a form with nothing stored.
  TempRegistryRoots empty;
  return Open()->geometry();
}

}  // namespace

class SavePosFormTest : public QObject {
  Q_OBJECT

 private slots:
  // Fresh roots per test keep one test's stored positions out of the next. cleanup drops them
  // again.
  void init() {
    fRoots = std::make_unique<TempRegistryRoots>();
    fScripted.Clear();
  }
  void cleanup() { fRoots.reset(); }

  // Closing stores a 16-byte position and Maximiert false. With one screen, no Monitor value is
  // written.
  void FirstStartOpensAsDesignedAndStoresAtClose() {
    auto form = Open();
    QCOMPARE(form->size(), kDesigned);
    form->setGeometry(QRect(QPoint(40, 60), kDesigned));
    form->close();
    QCOMPARE(StoredRect(), QRect(QPoint(40, 60), kDesigned));
    Registry registry(RegistryRoot::CurrentUser);
    QVERIFY(registry.OpenKeyReadOnly(Key()));
    QCOMPARE(registry.ReadBinary("Position")->size(), 16u);
    QCOMPARE(registry.ReadBool("Maximiert"), false);
    QVERIFY(!registry.ValueExists("Monitor"));  // one screen
  }

  void StoredRectangles_data() {
    QTest::addColumn<QByteArray>("position");
    QTest::addColumn<bool>("applied");
    const auto rect = [](int left, int top) {
      const auto bytes = EncodePosition(TWinRect::FromQRect(QRect(left, top, 400, 300)));
      return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
    };
    // One past the right edge of the primary screen. A window starting 25 pixels left of it is
    // kept, one starting 24 pixels left is not.
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
    QTest::newRow("inside") << rect(100, 120) << true;
    QTest::newRow("25 pixels left of the right edge") << rect(screenRight - 25, 120) << true;
    QTest::newRow("24 pixels left of the right edge") << rect(screenRight - 24, 120) << false;
    // At -380 with width 400, only 20 pixels stay on screen, and that place is refused.
    QTest::newRow("off the left edge") << rect(-380, 120) << false;
    QTest::newRow("title bar above the screen") << rect(100, 0) << false;
    QTest::newRow("below the screen") << rect(100, 5000) << false;
    // Cutting the encoded position to 12 bytes gives data that is refused, so the form opens as
    // designed.
    QTest::newRow("12 bytes") << rect(100, 120).left(12) << false;
  }

  void StoredRectangles() {
    QFETCH(QByteArray, position);
    QFETCH(bool, applied);
    const QRect designed = DesignedGeometry();
    StorePosition(std::vector<std::uint8_t>(position.begin(), position.end()));
    auto form = Open();
    // stored is read only when applied is true; for the 12-byte row it is never dereferenced.
    const auto stored = DecodePosition(std::vector<std::uint8_t>(position.begin(), position.end()));
    QCOMPARE(form->geometry(), applied ? stored->ToQRect() : designed);
  }

  // A maximised form stores its normal rectangle and opens maximised again. showNormal then
  // returns it to that rectangle.
  void AMaximisedWindowKeepsItsNormalRectangle() {
    auto form = Open();
    form->setGeometry(50, 70, 350, 250);
    form->showMaximized();
    QTRY_VERIFY(form->isMaximized());
    form->close();
    QCOMPARE(StoredRect(), QRect(50, 70, 350, 250));
    auto again = Open();
    QVERIFY(again->isMaximized());
    again->showNormal();
    QTRY_COMPARE(again->geometry(), QRect(50, 70, 350, 250));
  }

  // Holding Shift and Ctrl while the form is created opens it as designed and marks DefaultOpen.
  // Closing then writes the designed place over the stored one.
  void ShiftAndCtrlAtCreationOpenAsDesigned() {
    const QRect designed = DesignedGeometry();
    StoreRect(QRect(100, 120, 400, 300));
    QWidget keyboard;
    // The key is pressed on a separate widget, so the modifiers stay held while Open runs.
    QTest::keyPress(&keyboard, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    auto form = Open();
    QTest::keyRelease(&keyboard, Qt::Key_Control, Qt::NoModifier);
    QVERIFY(form->DefaultOpen());
    QCOMPARE(form->geometry(), designed);
    form->close();
    QCOMPARE(StoredRect(), designed);
  }

  // A fixed-size form takes only the stored top-left and keeps its own size.
  void AFixedDialogTakesOnlyTheStoredPlace() {
    StoreRect(QRect(100, 120, 600, 500));
    std::unique_ptr<Sample> form(CreateFormInstance<Sample>(nullptr, QString("Testfenster")));
    form->setFixedSize(kDesigned);
    form->show();
    QCOMPARE(form->geometry(), QRect(QPoint(100, 120), kDesigned));
  }

  // A form made with new instead of CreateFormInstance needs FormCreated called by hand. Without a
  // caption, it is stored under its object name.
  void AWindowWithoutCaptionIsKeptUnderItsObjectName() {
    std::unique_ptr<Sample> form(new Sample(nullptr, ""));
    form->setObjectName("TfmOhneTitel");
    form->FormCreated();
    form->show();
    form->close();
    QVERIFY(StoredRect(Key("TfmOhneTitel")));
  }

  // At 144 dpi the size 320x200 becomes 480x300. On close, the main key keeps the unscaled place
  // and the "\144DPI" sub-key gets the scaled one. After reopening, Ctrl+Alt+Z moves the form to
  // the place kept for 144 dpi.
  void EnlargingKeepsItsPositionUnder144DPI() {
    const QRect at96(100, 120, 320, 200);
    StoreRect(at96);
    auto form = Open();
    QTest::keyClick(form->edLogin, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(form->ScaleDPI(), 144);
    QCOMPARE(form->ScaleDPIKey(), QString("-144DPI"));
    QCOMPARE(form->size(), QSize(480, 300));
    form->setGeometry(30, 40, 480, 300);
    form->close();
    QCOMPARE(StoredRect(), at96);
    QCOMPARE(StoredRect(Key() + "\\144DPI"), QRect(30, 40, 480, 300));

    // The next time Ctrl+Alt+Z takes the place kept for 144 dpi.
    auto again = Open();
    QCOMPARE(again->geometry(), at96);
    QTest::keyClick(again.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(again->geometry(), QRect(30, 40, 480, 300));
  }

  // The designed size becomes the minimum, so resizing to 100x100 is held at 320x200.
  void TheDesignedSizeIsTheMinimum() {
    auto form = Open();
    QCOMPARE(form->minimumSize(), kDesigned);
    QCOMPARE(form->HeightValue(), kDesigned.height());
    form->resize(100, 100);
    QCOMPARE(form->size(), kDesigned);
  }

  // Ctrl+Z in the edit does not undo the typing. It centres the frame, so the top-left is half the
  // free space on each axis.
  void CtrlZInAnEditCentresTheWindow() {
    auto form = Open();
    form->move(0, 0);
    QApplication::setActiveWindow(form.get());
    form->edLogin->setFocus();
    QTest::keyClicks(form->edLogin, "huber");
    QTest::keyClick(form->edLogin, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->edLogin->text(), QString("huber"));  // no undo
    const QRect screen = form->screen()->geometry();
    const QRect frame = form->frameGeometry();
    QCOMPARE(frame.topLeft(), QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));
  }

  // The first open loads with first set and finds nothing stored. Closing saves with (false,
  // false), and the second open loads with first clear and reads back "huber".
  void TheWindowKeepsItsOwnSettingsInItsKey() {
    auto first = Open();
    QCOMPARE(first->registryCalls, (std::vector<std::pair<bool, bool>>{{true, true}}));
    first->edLogin->setText("huber");
    first->close();
    QCOMPARE(first->registryCalls.back(), std::make_pair(false, false));
    auto second = Open();
    QCOMPARE(second->registryCalls, (std::vector<std::pair<bool, bool>>{{true, false}}));
    QCOMPARE(second->edLogin->text(), QString("huber"));
  }

  // Setting a handler calls it at once with load and first both true. Closing then goes to the
  // handler alone, so the virtual records only its initial load.
  void AHandlerTakesTheSettingsOverAndLoadsAtOnce() {
    auto form = Open();
    QStringList calls;
    form->SetOnLoadSaveRegistry(
        [&](bool load, Registry&, bool first) { calls.append(QString("%1/%2").arg(load).arg(first)); });
    QCOMPARE(calls, QStringList{"1/1"});
    form->close();
    QCOMPARE(calls, (QStringList{"1/1", "0/0"}));
    QCOMPARE(form->registryCalls.size(), 1u);
  }

  // A throwing load is reported as one message that starts with "LoadSaveRegData->", then the
  // caption, a carriage return and the exception text. The form still opens.
  void AFailingLoadIsShownAndTheWindowOpens() {
    std::unique_ptr<Sample> form(new Sample);
    form->failLoadWith = "Wert unlesbar";
    form->FormCreated();
    form->show();
    QVERIFY(form->isVisible());
    QCOMPARE(fScripted.Requests().size(), 1u);
    QCOMPARE(fScripted.Requests().at(0).text, QString("LoadSaveRegData->Testfenster\rWert unlesbar"));
  }

  // With the saved position ignored, the stored place is neither applied nor overwritten at close,
  // and the designed minimum is not set. The form's own Login value is still saved.
  void IgnoringThePositionStillKeepsOwnSettings() {
    StoreRect(QRect(100, 120, 400, 300));
    std::unique_ptr<Sample> form(new Sample);
    form->ignorePosition = true;
    form->FormCreated();
    form->show();
    QVERIFY(form->geometry() != QRect(100, 120, 400, 300));
    QVERIFY(form->minimumSize() != kDesigned);
    form->edLogin->setText("maier");
    form->move(10, 10);
    form->close();
    QCOMPARE(StoredRect(), QRect(100, 120, 400, 300));
    Registry registry(RegistryRoot::CurrentUser);
    QVERIFY(registry.OpenKeyReadOnly(Key()));
    QCOMPARE(registry.ReadString("Login"), std::optional<std::string>("maier"));
  }

 private:
  std::unique_ptr<TempRegistryRoots> fRoots;
  ScriptedMessageService fScripted;
  ScopedMessageService fInstalled{fScripted};
};

QTEST_MAIN(SavePosFormTest)
#include "save_pos_form_test.moc"
