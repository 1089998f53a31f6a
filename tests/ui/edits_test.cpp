/*
 * Tests the edit-style controls: required fields coloured with the tooltip colour, AsString
 * padding against AsText, trimming on write, selection on entering a right-aligned field, labels
 * that focus and disable their buddies, and bold captions on checked radio buttons.
 */
#include "ui/edits.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "ui/check_buttons.h"
#include "ui/combo_box.h"

using namespace ui;

class EditsTest : public QObject {
  Q_OBJECT

 private slots:
  void RequiredFieldsShowTheTooltipColour() {
    // Every expected colour comes from the application palette, not from the control's own.
    const QPalette standard = QApplication::palette();
    TQVEdit edit;
    edit.SetRequired(rqYes);
    QCOMPARE(edit.palette().color(QPalette::Base), standard.color(QPalette::ToolTipBase));
    edit.SetRequired(rqOnExit);
    // rqOnExit colours the field just as rqYes does.
    QCOMPARE(edit.palette().color(QPalette::Base), standard.color(QPalette::ToolTipBase));
    edit.SetRequired(rqNo);
    QCOMPARE(edit.palette().color(QPalette::Base), standard.color(QPalette::Base));
    TQVComboBox combo;  // without an edit it is painted like a button
    combo.SetRequired(rqYes);
    QCOMPARE(combo.palette().color(QPalette::Button), standard.color(QPalette::ToolTipBase));
    combo.SetRequired(rqNo);
    QCOMPARE(combo.palette().color(QPalette::Button), standard.color(QPalette::Button));
  }

  void AsStringPadsToTheLengthAsTextCuts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<QString>("asText");
    // Worked rows: " Hof " with length 6 trims to Hof and pads right to "Hof   "; " 12"
    // right-aligned in 5 pads left to "   12"; length 0 trims without padding, while AsText keeps
    // the text as typed.
    QTest::newRow("left") << " Hof " << 6 << false << "Hof   "
                          << " Hof ";
    QTest::newRow("right") << " 12" << 5 << true << "   12"
                           << " 12";
    QTest::newRow("no limit") << " Hof " << 0 << false << "Hof"
                              << " Hof ";
  }

  void AsStringPadsToTheLengthAsTextCuts() {
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(bool, rightAligned);
    QFETCH(QString, asString);
    QFETCH(QString, asText);
    TQVEdit edit;
    edit.SetMaxLength(maxLength);
    if (rightAligned) edit.setAlignment(Qt::AlignRight);
    edit.setText(text);
    QCOMPARE(edit.AsString(), asString);
    QCOMPARE(edit.AsText(), asText);
  }

  void WritingAsStringTrimsAndCuts() {
    TQVEdit edit;
    edit.SetMaxLength(4);
    // "  Hofladen " is trimmed to Hofladen, then cut to the four allowed characters; the length
    // limit itself stays 4.
    edit.SetAsString("  Hofladen ");
    QCOMPARE(edit.text(), QString("Hofl"));
    QCOMPARE(edit.MaxLength(), 4);
  }

  void ARightAlignedFieldSelectsItsTextWhenEntered() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* left = new TQVEdit(&window);
    auto* right = new TQVEdit(&window);
    right->setAlignment(Qt::AlignRight);
    right->setText("1.234");
    layout->addWidget(left);
    layout->addWidget(right);
    window.show();
    // Without an active window setFocus would not give real focus, and no focus-in would reach the
    // field.
    QApplication::setActiveWindow(&window);
    right->setFocus(Qt::MouseFocusReason);
    // QTRY_COMPARE keeps running the event loop until the selection matches or it times out.
    QTRY_COMPARE(right->selectedText(), QString("1.234"));
  }

  void LabelsLeadToTheirFields() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new TQVLabel("&Name:", &window);
    auto* edit = new TQVEdit(&window);
    auto* other = new TQVEdit(&window);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus starts elsewhere so that only the double click on the label can move it to the buddy.
    other->setFocus();
    QTest::mouseDClick(label, Qt::LeftButton);
    QVERIFY(edit->hasFocus());

    // Disabling the label also disables its buddy and paints the buddy's base in the button
    // colour.
    SetLabelEnabled(label, false);
    QVERIFY(!label->isEnabled());
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    SetLabelEnabled(label, true);
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
  }

  void RadioCaptionIsBoldWhileChecked() {
    QWidget group;
    TQVRadioButton all("Alle", &group);
    TQVRadioButton some("Einige", &group);
    all.SetBoldIfChecked(true);
    some.SetBoldIfChecked(true);
    all.setChecked(true);
    QVERIFY(all.font().bold());
    QVERIFY(!some.font().bold());
    // Both buttons share a parent, so checking one unchecks the other and the bold moves with it.
    some.setChecked(true);
    QVERIFY(!all.font().bold());
    QVERIFY(some.font().bold());
  }
};

QTEST_MAIN(EditsTest)
#include "edits_test.moc"
