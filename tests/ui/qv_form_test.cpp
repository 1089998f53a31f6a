// The idle update, the responsive call for long loops, rescaling and Esc of
// the base windows.
#include "ui/qv_form.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

#include "support/registry_roots.h"
#include "ui/abort.h"
#include "ui/edits.h"
#include "ui/save_pos_form.h"
#include "support/scripted_message_service.h"

using namespace ui;

namespace {

// Counts its action updates and first idle actions; can fail in either.
class Counting : public TSavePosForm {
 public:
  Counting() {
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"edFirst", "edSecond", "edThird"}) {
      auto* edit = new TQVEdit(this);
      edit->setObjectName(name);
      layout->addWidget(edit);
      edits.append(edit);
    }
    setWindowTitle("Zähler");
  }
  QList<TQVEdit*> edits;
  int actionUpdates = 0;
  int firstIdleActions = 0;
  std::function<void()> failure;
  std::function<void()> keyFailure;

 protected:
  // Returning false lets the key go on, unless keyFailure throws first.
  bool KeyPreview(QKeyEvent*) override {
    if (keyFailure) keyFailure();
    return false;
  }
  // The count is raised before the optional failure, so an update that throws is still counted.
  void ActionUpdate() override {
    ++actionUpdates;
    if (failure) failure();
  }
  void FirstIdleAction() override { ++firstIdleActions; }
};

}  // namespace

class QVFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { fScripted.Clear(); }

  // Showing the form starts idle updates, and a key press causes another. FirstIdleAction runs
  // only once, and a proc given to SetSingleIdleProc runs at the first of the two updates only.
  void TheIdleUpdateFollowsInputAndRunsOneShotsOnce() {
    Counting form;
    form.show();
    QTRY_VERIFY(form.actionUpdates > 0);
    const int before = form.actionUpdates;
    QTest::keyClick(form.edits.at(0), Qt::Key_A);
    QTRY_VERIFY(form.actionUpdates > before);
    QCOMPARE(form.firstIdleActions, 1);
    int calls = 0;
    form.SetSingleIdleProc([&] { ++calls; });
    form.updateActions();
    form.updateActions();
    QCOMPARE(calls, 1);
    QCOMPARE(form.firstIdleActions, 1);
  }

  // A thrown exception's text is shown as one message, and Abort shows nothing, so the count stays
  // 1.
  void FailuresInTheIdleUpdateAreShownAbortsAreNot() {
    Counting form;
    form.failure = [] { throw std::runtime_error("Kein Zugriff"); };
    form.updateActions();
    QCOMPARE(fScripted.Requests().size(), 1u);
    QCOMPARE(fScripted.Requests().at(0).text, QString("Kein Zugriff"));
    form.failure = [] { Abort(); };
    form.updateActions();
    QCOMPARE(fScripted.Requests().size(), 1u);
  }

  // When KeyPreview throws, the text is shown and the key never reaches the edit. Once keyFailure
  // is cleared, the same key types "a".
  void AFailureWhileAKeyIsHandledIsShownAndTheKeyGoesNoFurther() {
    Counting form;
    form.keyFailure = [] { throw std::runtime_error("Seite fehlt"); };
    form.show();
    form.edits.at(0)->setFocus();
    QTest::keyClick(form.edits.at(0), Qt::Key_A);
    QCOMPARE(fScripted.Requests().size(), 1u);
    QCOMPARE(fScripted.Requests().at(0).text, QString("Seite fehlt"));
    QCOMPARE(form.edits.at(0)->text(), QString());
    form.keyFailure = nullptr;
    QTest::keyClick(form.edits.at(0), Qt::Key_A);
    QCOMPARE(form.edits.at(0)->text(), QString("a"));
  }

  // edits[1] is disabled, so a pending focus request moves on to edits[2] in both modes and is
  // then cleared. A hidden form keeps the request until it is shown and updated again.
  void DeferredFocusFindsTheNextControlThatCanTakeIt() {
    Counting form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.edits.at(1)->setEnabled(false);
    form.SetControl2Focus(form.edits.at(1), ncForward);
    form.updateActions();
    QVERIFY(form.edits.at(2)->hasFocus());
    QCOMPARE(form.Control2Focus(), nullptr);
    form.SetControl2Focus(form.edits.at(1), ncStay);
    form.updateActions();
    QVERIFY(form.edits.at(2)->hasFocus());
    QCOMPARE(form.Control2Focus(), nullptr);
    // A hidden window keeps the request for later.
    form.hide();
    form.SetControl2Focus(form.edits.at(0));
    form.updateActions();
    QCOMPARE(form.Control2Focus(), form.edits.at(0));
    form.show();
    QApplication::setActiveWindow(&form);
    form.updateActions();
    QVERIFY(form.edits.at(0)->hasFocus());
  }

  // The first call only starts the clock and the second comes within 50 ms, so neither processes
  // events. After 60 ms the third call handles the queued zero timer.
  void AntiFreezeHandlesEventsAtMostEvery50ms() {
    TQVForm form;
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    form.AntiFreeze();
    QVERIFY(!handled);  // the first call only starts the clock
    form.AntiFreeze();
    QVERIFY(!handled);
    QThread::msleep(60);
    form.AntiFreeze();
    QVERIFY(handled);
  }

  // Ctrl+Alt+Z enlarges by half: 200x100 becomes 300x150, the 10-point font becomes 15, and
  // CalcDPI(10) gives 15 instead of 10. A second press changes nothing, and a form with
  // SetCanScale(false) never scales.
  void EnlargingByHalf() {
    TQVForm form;
    form.resize(200, 100);
    QFont font = form.font();
    font.setPointSize(10);
    form.setFont(font);
    QCOMPARE(form.CalcDPI(10), 10);
    form.show();
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(form.IsScaled());
    QCOMPARE(form.ScaleDPI(), 144);
    QCOMPARE(form.ScaleDPIKey(), QString("-144DPI"));
    QCOMPARE(form.size(), QSize(300, 150));
    QCOMPARE(form.font().pointSizeF(), 15.0);
    QCOMPARE(form.CalcDPI(10), 15);
    // Only once, and not at all for a window that may not scale.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(form.size(), QSize(300, 150));
    TQVForm fixed;
    fixed.SetCanScale(false);
    fixed.show();
    QTest::keyClick(&fixed, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!fixed.IsScaled());
  }

  // Without a cancel button, Escape has nothing to trigger, so the form stays visible.
  void EscWithoutACancelButtonKeepsTheWindowOpen() {
    TQVForm form;
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
  }

 private:
  // Temporary registry roots for the whole test object, so scaling and form settings never touch
  // the real registry.
  TempRegistryRoots fRoots;
  ScriptedMessageService fScripted;
  ScopedMessageService fInstalled{fScripted};
};

QTEST_MAIN(QVFormTest)
#include "qv_form_test.moc"
