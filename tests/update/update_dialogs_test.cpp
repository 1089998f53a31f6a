// The two update settings dialogs: enabling rules, the server display, the
// folder check, service mode, and what reaches the settings files.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <fstream>
#include <memory>

#include <QStyle>

#include "admin/modal_driver.h"
#include "support/accessible_names.h"
#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/create_form.h"
#include "ui/combo_box.h"
#include "ui/number_edit.h"
#include "support/scripted_message_service.h"
#include "update/auto_update_config.h"
#include "update/ftp_config_dlg.h"
#include "update/ftp_config_file.h"
#include "update/ftp_download_dlg.h"
#include "update/prg_inet_up_dlg.h"
#include "update/inet_update_cfg_dlg.h"
#include "update/service_mode.h"
#include "update/use_temp_dir.h"
#include "update/update_fixture.h"

using update::TfmFTPConfigDlg;
using update::TfmInetUpdateCfgDlg;
using update::TFtpConfigNotify;
using update::THttpFtpProxySettings;

namespace {

// Looks up a control by object name among all descendants of the dialog, since findChild searches
// recursively by default, and casts it to Control. A missing or mistyped name stops the whole run
// through qFatal instead of handing a null pointer to the test.
template <class Control = QWidget>
Control* Find(const QWidget& dialog, const char* name) {
  auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
  if (!control) qFatal("control %s not found", name);
  return control;
}

// The proxy controls the kind switches, and those it leaves alone.
const char* const kProxyControls[] = {"eProxyServer", "lProxyServer", "eProxyPort",     "lProxyPort",
                                      "eProxyUser",   "lProxyUser",   "eProxyPassword", "lProxyPassword"};

// A proxy dialog filled by its owner at the first idle update, as the settings dialog fills it.
struct FilledProxyDialog {
  // Installs a notify handler that records every action in order and answers ftpSetData by pushing
  // the given settings into the sender. It then runs updateActions once, so that request is raised
  // before any test code looks at the controls.
  explicit FilledProxyDialog(const THttpFtpProxySettings& settings = {}) {
    // The settings are captured by value because the constructor parameter is a reference that
    // ends with the constructor, while the handler lives as long as the dialog.
    dialog.SetOnNotify([this, settings](TfmFTPConfigDlg& sender, TFtpConfigNotify action) {
      actions.push_back(action);
      if (action == TFtpConfigNotify::ftpSetData) sender.SetSettings(settings);
    });
    dialog.updateActions();
  }
  // Looks the combo up on each call instead of caching a pointer.
  ui::TQVComboBox* Kind() { return Find<ui::TQVComboBox>(dialog, "cbFtpProxy"); }
  // As the user picks an entry: the list changes and reports the choice.
  void ChooseKind(int index) {
    Kind()->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to reach the
    // handler that reacts to a user's pick. updateActions then recomputes which controls are
    // enabled.
    emit Kind()->activated(index);
    dialog.updateActions();
  }

  TfmFTPConfigDlg dialog;
  std::vector<TFtpConfigNotify> actions;
};

// Every tested field gets a value that differs from a default-constructed setting, and Passiv is
// false, so a round trip through the controls shows each field that is lost or reset.
THttpFtpProxySettings SocksSettings() {
  THttpFtpProxySettings settings;
  update::SetProxyKindNumber(settings.Ftp.ProxySettings, update::kProxyKindSocks4A);
  settings.Ftp.ProxySettings.Server = "socks.local";
  settings.Ftp.ProxySettings.Port = 1080;
  settings.Ftp.ProxySettings.UserName = "hans";
  settings.Ftp.ProxySettings.Password = "geheim";
  settings.Ftp.ProxySettings.Authentication = true;
  settings.Ftp.Passiv = false;
  settings.Ftp.LocalDir = "/mnt/spiegel";
  settings.Http = {1, update::TSocksType::stNoSocks, "web.local", 3128, true, "webuser", "webpw"};
  settings.FtpMirror.Server = "mirror.local";
  settings.FtpMirror.Port = 2121;
  settings.FtpMirror.UserName = "anonymous";
  settings.FtpMirror.Passiv = false;
  return settings;
}

}  // namespace

// Each test function gets a fresh UpdateSuite, service mode off and an empty message script
// installed as the active message service.
class UpdateDialogsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<UpdateSuite> suite;
  // Answers and records the message boxes; it outlives scope, which only routes messages to it
  // while it exists.
  ui::ScriptedMessageService messages;
  std::unique_ptr<ui::ScopedMessageService> scope;

 private slots:
  void init() {
    suite = std::make_unique<UpdateSuite>();
    update::SetServiceModeForTesting(false);
    messages.Clear();
    scope = std::make_unique<ui::ScopedMessageService>(messages);
  }
  // The scope is released before the suite, so message routing ends before the suite is torn down.
  void cleanup() {
    scope.reset();
    suite.reset();
  }

  // One row per entry of ProxyKinds, tagged with its caption, passing the entry's index; index 0
  // is the entry without a proxy.
  void kindEnablesTheProxyControls_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(update::ProxyKinds().size()); ++i)
      QTest::newRow(update::ProxyKinds()[i].Caption) << i;
  }
  // For each kind, the eight proxy controls are enabled exactly when the index is above 0. Without
  // service mode the server field stays disabled. The server edit's Base colour tells its state
  // apart: Base when enabled, the application's Button colour when disabled.
  void kindEnablesTheProxyControls() {
    QFETCH(int, index);
    FilledProxyDialog filled;
    filled.ChooseKind(index);
    for (const char* name : kProxyControls) QCOMPARE(Find(filled.dialog, name)->isEnabled(), index > 0);
    // Tag 1: the kind leaves them as they are.
    for (const char* name : {"cbFtpProxy", "cbPassiv", "eLP"}) QVERIFY(Find(filled.dialog, name)->isEnabled());
    QVERIFY(!Find(filled.dialog, "eFTP")->isEnabled());
    const QColor base = Find(filled.dialog, "eProxyServer")->palette().color(QPalette::Base);
    QCOMPARE(base, QApplication::palette().color(index > 0 ? QPalette::Base : QPalette::Button));
  }

  // The passive box follows only picks made through ChooseKind. In this sequence, SOCKS5 and
  // SOCKS4 set it and kind 1 clears it.
  void passiveModeFollowsTheUsersChoiceOnly() {
    FilledProxyDialog filled;
    auto* passiv = Find<QCheckBox>(filled.dialog, "cbPassiv");
    QVERIFY(passiv->isChecked());  // the initial settings are passive
    filled.ChooseKind(filled.Kind()->findData(update::kProxyKindSocks5));
    QVERIFY(passiv->isChecked());
    filled.ChooseKind(1);
    QVERIFY(!passiv->isChecked());
    filled.ChooseKind(filled.Kind()->findData(update::kProxyKindSocks4));
    QVERIFY(passiv->isChecked());
    // The program choosing a SOCKS entry keeps the stored mode.
    filled.dialog.SetSettings(SocksSettings());
    // SetSettings chose a SOCKS kind but kept Passiv false from SocksSettings, so the rule does
    // not run for settings set by the program.
    QVERIFY(!passiv->isChecked());
  }

  // The HTTP type list holds two entries. Index 1 enables the four edits and the server label,
  // index 0 disables them, and the list itself stays enabled. The order 1 then 0 makes each state
  // come from a change of the other.
  void httpTypeEnablesTheHttpControls() {
    FilledProxyDialog filled;
    auto* type = Find<ui::TQVComboBox>(filled.dialog, "cbHttp");
    QCOMPARE(type->count(), 2);
    for (int index : {1, 0}) {
      type->setCurrentIndex(index);
      for (const char* name : {"eHttpServer", "eHttpPort", "eHttpUser", "eHttpPassword", "lHttpServer"})
        QCOMPARE(Find(filled.dialog, name)->isEnabled(), index == 1);
      QVERIFY(type->isEnabled());
    }
  }

  // The check button needs a proxy kind above 0 and a non-empty proxy server. Enabling is
  // recomputed only in updateActions, so that call is needed after setText.
  void proxyCheckNeedsAHostOrAnEditedServer() {
    FilledProxyDialog filled;
    auto* check = Find(filled.dialog, "bbCheck");
    QVERIFY(!check->isEnabled());  // no proxy, server not editable
    filled.ChooseKind(2);
    QVERIFY(!check->isEnabled());  // a proxy without host
    Find<QLineEdit>(filled.dialog, "eProxyServer")->setText(QStringLiteral("proxy.local"));
    filled.dialog.updateActions();
    QVERIFY(check->isEnabled());
    filled.ChooseKind(0);
    QVERIFY(!check->isEnabled());
  }

  // The first dialog is built and destroyed with service mode off; a fresh dialog is built after
  // the switch.
  void serviceModeUnlocksServerAndMirror() {
    {
      FilledProxyDialog filled;
      QVERIFY(Find(filled.dialog, "cbErweitert")->isHidden());
      QVERIFY(Find(filled.dialog, "lFTP")->actions().isEmpty());
    }
    update::SetServiceModeForTesting(true);
    FilledProxyDialog filled;
    // The dialog is shown so that its height reflects the laid-out controls before the comparison.
    filled.dialog.show();
    QVERIFY(!Find(filled.dialog, "cbErweitert")->isHidden());
    auto* mirror = Find(filled.dialog, "gbMirror");
    QVERIFY(mirror->isHidden());
    const int height = filled.dialog.height();
    Find<QCheckBox>(filled.dialog, "cbErweitert")->setChecked(true);
    QVERIFY(!mirror->isHidden());
    // Checking the box grows the dialog to show the mirror group, and unchecking returns it to
    // exactly the former height.
    QVERIFY(filled.dialog.height() > height);
    Find<QCheckBox>(filled.dialog, "cbErweitert")->setChecked(false);
    QCOMPARE(filled.dialog.height(), height);

    // "FTP-Server bearbeiten": the server becomes editable, and with kind 0 checkable.
    auto* server = Find<QLineEdit>(filled.dialog, "eFTP");
    // The default server is displayed as "Standard" rather than as the host name.
    QCOMPARE(server->text(), QStringLiteral("Standard"));
    Find(filled.dialog, "lFTP")->actions().first()->trigger();
    QVERIFY(server->isEnabled() && !server->isReadOnly());
    // Editing clears the field, yet GetSettings still reports the default host, so an empty server
    // stands for the default.
    QCOMPARE(server->text(), QString());
    QCOMPARE(filled.dialog.GetSettings().Ftp.Server, std::string(UpdateSuite::kDefaultHost));
    server->setText(QStringLiteral("ftp.eigener.test"));
    filled.dialog.updateActions();
    QVERIFY(Find(filled.dialog, "bbCheck")->isEnabled());
    QCOMPARE(filled.dialog.GetSettings().Ftp.Server, std::string("ftp.eigener.test"));
  }

  // The stored height of an extended proxy dialog does not leave an empty band at the next opening.
  void proxyDialogReopensAtTheHeightItShows() {
    update::SetServiceModeForTesting(true);
    int plainHeight = 0;
    {
      std::unique_ptr<TfmFTPConfigDlg> dialog(ui::CreateFormInstance<TfmFTPConfigDlg>(nullptr));
      dialog->show();
      // The plain height is taken before the extension is switched on; the second dialog is
      // created only after the first is closed and destroyed.
      plainHeight = dialog->height();
      Find<QCheckBox>(*dialog, "cbErweitert")->setChecked(true);
      QVERIFY(dialog->height() > plainHeight);
      dialog->close();
    }
    std::unique_ptr<TfmFTPConfigDlg> again(ui::CreateFormInstance<TfmFTPConfigDlg>(nullptr));
    again->show();
    // The reopened dialog must come up at the plain height, without the extension's extra band.
    QCOMPARE(again->height(), plainHeight);
  }

  // The checked, bold "automatisch alle " keeps its whole caption beside the days field.
  void boldIntervalCaptionIsNotClipped() {
    TfmInetUpdateCfgDlg dialog;
    auto* automatic = Find<QRadioButton>(dialog, "rbAuto");
    dialog.show();
    // Shrinks the dialog to its minimum, and processEvents lets the layout apply before the radio
    // button is checked and turns bold.
    dialog.resize(dialog.minimumSizeHint());  // as narrow as a stored position may make it
    QApplication::processEvents();
    automatic->setChecked(true);
    QApplication::processEvents();
    QFont bold = dialog.font();
    bold.setBold(true);
    // The width needed is the bold caption's advance plus the radio indicator's width; for example
    // a 120 px caption and a 13 px indicator need 133 px.
    const int needed = QFontMetrics(bold).horizontalAdvance(automatic->text()) +
                       automatic->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    QVERIFY2(automatic->width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(automatic->width()).arg(needed)));
    // The days field must start at or right of the radio button's right edge, so the two do not
    // overlap.
    QVERIFY(Find(dialog, "eZykl")->geometry().left() >= automatic->geometry().right());
  }

  // "auf Updates prüfen" carries the elevation mark, drawn where the style has none.
  void checkButtonCarriesAShield() {
    update::TfmPrgINetUpDlg window;
    const QIcon shield = Find<QPushButton>(window, "bbNextVista")->icon();
    QVERIFY(!shield.isNull());
    // A non-null icon can still render nothing, so a 16×16 pixmap is drawn and checked as well.
    QVERIFY(!shield.pixmap(16, 16).toImage().isNull());
  }

  // Every control a screen reader can reach names itself in German.
  void everyFocusableControlHasAnAccessibleName() {
    // Service mode and the checked extension make the extended controls visible, so they are
    // scanned too.
    update::SetServiceModeForTesting(true);
    FilledProxyDialog proxy;
    Find<QCheckBox>(proxy.dialog, "cbErweitert")->setChecked(true);
    TfmInetUpdateCfgDlg settings;
    update::TfmPrgINetUpDlg window;
    update::TfmFTPDownLoadDlg transfer;
    for (QWidget* root : std::initializer_list<QWidget*>{&proxy.dialog, &settings, &window, &transfer}) {
      root->show();
      const QStringList missing = test_support::ControlsWithoutAccessibleName(root);
      // On failure, the message names the root's object name and the controls lacking a name.
      QVERIFY2(missing.isEmpty(), qPrintable(root->objectName() + ": " + missing.join(", ")));
    }
  }

  // An empty server and the default host written in a different letter case both display
  // "Standard", while any other host is shown as written.
  void serverDisplay_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << QStringLiteral("Standard");
    QTest::newRow("default host, other case") << QStringLiteral("Updates.EXAMPLE.test") << QStringLiteral("Standard");
    QTest::newRow("own server") << QStringLiteral("ftp.eigener.test") << QStringLiteral("ftp.eigener.test");
  }
  void serverDisplay() {
    QFETCH(QString, server);
    QFETCH(QString, shown);
    THttpFtpProxySettings settings;
    settings.Ftp.Server = server.toStdString();
    FilledProxyDialog filled(settings);
    auto* edit = Find<QLineEdit>(filled.dialog, "eFTP");
    QCOMPARE(edit->text(), shown);
    QCOMPARE(edit->toolTip(), shown);
    // The "Standard" rows must give back UpdateSuite::kDefaultHost from GetSettings, never an
    // empty string; other rows give back the server unchanged.
    const std::string expected = shown == QStringLiteral("Standard") ? UpdateSuite::kDefaultHost : server.toStdString();
    QCOMPARE(filled.dialog.GetSettings().Ftp.Server, expected);
  }

  void settingsRoundTripThroughTheControls() {
    const THttpFtpProxySettings settings = SocksSettings();
    FilledProxyDialog filled(settings);
    QCOMPARE(filled.Kind()->currentText(), QStringLiteral("Socks 4A Proxy"));
    THttpFtpProxySettings expected = settings;
    // GetSettings replaces the empty server with the default host, so the expected value is
    // adjusted before the whole structure is compared.
    expected.Ftp.Server = UpdateSuite::kDefaultHost;
    QVERIFY(filled.dialog.GetSettings() == expected);

    // A kind number the list does not hold selects "kein Proxy-Server".
    THttpFtpProxySettings unknown;
    // 99 is a kind number not held by the list.
    unknown.Ftp.ProxySettings.UseProxy = 99;
    filled.dialog.SetSettings(unknown);
    QCOMPARE(filled.Kind()->currentIndex(), 0);
  }

  void okIsRefusedForAMissingFolder() {
    TempDir folder;
    const QString existing = QString::fromStdString(folder.Path().string());
    const QString missing = QString::fromStdString(folder.File("fehlt"));
    FilledProxyDialog filled;
    Find<QLineEdit>(filled.dialog, "eLP")->setText(missing);
    // WhenShown runs this body once the modal dialog appears. The first OK with the missing folder
    // must leave the dialog visible; the second, with an existing folder, closes it with mrOk.
    WhenShown<TfmFTPConfigDlg>([existing](TfmFTPConfigDlg& dialog) {
      Find<QPushButton>(dialog, "bbOK")->click();
      QVERIFY(dialog.isVisible());
      Find<QLineEdit>(dialog, "eLP")->setText(existing);
      Find<QPushButton>(dialog, "bbOK")->click();
    });
    QCOMPARE(filled.dialog.exec(), int(ui::mrOk));
    QCOMPARE(messages.Requests().size(), size_t(1));
    // The message is the fixed text, "\r'", the rejected path and a closing quote.
    QCOMPARE(messages.Requests()[0].text, QStringLiteral("Das Verzeichnis ist ungültig!\r'") + missing + "'");
    // The refused OK stored nothing; the accepted one did.
    QCOMPARE(filled.actions,
             (std::vector<TFtpConfigNotify>{TFtpConfigNotify::ftpSetData, TFtpConfigNotify::ftpSaveData}));
  }

  void proxyConfigStoresThroughTheSettingsDialog() {
    TfmInetUpdateCfgDlg settingsDialog;
    std::vector<TFtpConfigNotify> seen;
    WhenShown<TfmFTPConfigDlg>([](TfmFTPConfigDlg& dialog) {
      dialog.updateActions();  // the first idle update fills it
      auto* kind = Find<ui::TQVComboBox>(dialog, "cbFtpProxy");
      kind->setCurrentIndex(kind->findData(update::kProxyKindSocks5));
      Find<QLineEdit>(dialog, "eProxyServer")->setText(QStringLiteral("socks.local"));
      Find<QPushButton>(dialog, "bbOK")->click();
    });
    // ShowProxyConfig runs the dialog modally, and every action is recorded and passed on to the
    // settings dialog's FTPConfig, as the settings dialog would do itself.
    update::ShowProxyConfig([&](TfmFTPConfigDlg& sender, TFtpConfigNotify action) {
      seen.push_back(action);
      settingsDialog.FTPConfig(sender, action);
    });
    QCOMPARE(seen, (std::vector<TFtpConfigNotify>{TFtpConfigNotify::ftpSetData, TFtpConfigNotify::ftpSaveData}));
    QCOMPARE(settingsDialog.Settings().Ftp.ProxySettings.Socks, update::TSocksType::stSocks5);
    THttpFtpProxySettings stored;
    // Reads FTPCFG's stored settings back from disk to show that the OK actually wrote them.
    QVERIFY(update::LoadSaveFtpSettings(true, stored));
    QCOMPARE(stored.Ftp.ProxySettings.Server, std::string("socks.local"));
    QCOMPARE(stored.Ftp.ProxySettings.Socks, update::TSocksType::stSocks5);
    QCOMPARE(stored.Ftp.Server, std::string());  // the default host is not stored
  }

  void aFailedSaveIsShownAndKeepsTheDialogOpen() {
    TfmInetUpdateCfgDlg settingsDialog;
    // A plain file where the settings folder should be: FTPCFG.INI cannot be written.
    const std::string folder = clients::SettingsDir();
    std::filesystem::remove_all(folder);
    std::ofstream(folder.substr(0, folder.size() - 1)) << "kein Ordner";
    bool stillOpen = false;
    WhenShown<TfmFTPConfigDlg>([&stillOpen](TfmFTPConfigDlg& dialog) {
      dialog.updateActions();
      Find<QPushButton>(dialog, "bbOK")->click();
      // Visibility is taken right after the failed OK; Cancel then ends the modal loop so
      // ShowProxyConfig returns.
      stillOpen = dialog.isVisible();
      Find<QPushButton>(dialog, "bbCancel")->click();
    });
    update::ShowProxyConfig(
        [&](TfmFTPConfigDlg& sender, TFtpConfigNotify action) { settingsDialog.FTPConfig(sender, action); });
    QVERIFY(stillOpen);
    QCOMPARE(messages.Requests().size(), size_t(1));
    QCOMPARE(messages.Requests()[0].type, ui::mtError);
    QVERIFY(messages.Requests()[0].text.contains(QStringLiteral("FTPCFG.INI")));
  }

  void proxyCheckHidesTheDialogAndKeepsItOpen() {
    TfmInetUpdateCfgDlg settingsDialog;
    std::vector<update::TFtpSettings> checked;
    // Records each connection check with the FTP settings it was given.
    settingsDialog.SetConnectionChkEvent([&](const update::TFtpSettings& ftp) { checked.push_back(ftp); });
    WhenShown<TfmFTPConfigDlg>([](TfmFTPConfigDlg& dialog) {
      dialog.updateActions();
      Find<ui::TQVComboBox>(dialog, "cbFtpProxy")->setCurrentIndex(1);
      Find<QLineEdit>(dialog, "eProxyServer")->setText(QStringLiteral("proxy.local"));
      dialog.updateActions();
      // The check runs synchronously inside the click; the handler below observes the dialog
      // hidden while it runs, and afterwards the dialog is visible again.
      Find<QPushButton>(dialog, "bbCheck")->click();
      QVERIFY(dialog.isVisible());
      // The modal loop goes on after the check: OK arrives from it.
      QTimer::singleShot(0, &dialog, [&dialog] { Find<QPushButton>(dialog, "bbOK")->click(); });
    });
    bool hiddenDuringCheck = false;
    std::vector<TFtpConfigNotify> seen;
    update::ShowProxyConfig([&](TfmFTPConfigDlg& sender, TFtpConfigNotify action) {
      seen.push_back(action);
      if (action == TFtpConfigNotify::ftpCheckConnection) {
        hiddenDuringCheck = !sender.isVisible();
        // Nothing is stored by the check.
        QVERIFY(!platform::FileExists(update::FtpConfigFileName()));
      }
      settingsDialog.FTPConfig(sender, action);
    });
    QVERIFY(hiddenDuringCheck);
    // The check sits between filling and saving and causes no save of its own.
    QCOMPARE(seen, (std::vector<TFtpConfigNotify>{TFtpConfigNotify::ftpSetData, TFtpConfigNotify::ftpCheckConnection,
                                                  TFtpConfigNotify::ftpSaveData}));
    QCOMPARE(checked.size(), size_t(1));
    QCOMPARE(checked[0].ProxySettings.Server, std::string("proxy.local"));  // the unsaved values
  }

  void withoutConfigFileTheSettingsDialogShowsManualMode() {
    update::UseTempDirSetting(false, true);
    TfmInetUpdateCfgDlg dialog;
    // The program key must be set before Init, which loads that key's auto-update config.
    dialog.SetPrgKz("KW");
    dialog.Init();
    QVERIFY(Find<QRadioButton>(dialog, "rbMan")->isChecked());
    QVERIFY(!Find<QRadioButton>(dialog, "rbAuto")->isChecked());
    // Without a config file the interval is 0, and the days field and its label are disabled
    // because manual mode is chosen.
    QCOMPARE(Find<ui::TQVCurrEdit>(dialog, "eZykl")->Value(), 0.0);
    QVERIFY(!Find(dialog, "eZykl")->isEnabled());
    QVERIFY(!Find(dialog, "lTag")->isEnabled());
    QVERIFY(!Find<QCheckBox>(dialog, "cbNoAdmin")->isChecked());
    QVERIFY(!Find<QCheckBox>(dialog, "cbTemp")->isChecked());
    QCOMPARE(Find<QLabel>(dialog, "lLU")->text(), QString());
    QVERIFY(!Find(dialog, "bbHelp")->isEnabled());

    // OK without a change creates no file.
    Find<QPushButton>(dialog, "bbOK")->click();
    // OK with unchanged values must not create the config file for "KW".
    QVERIFY(!platform::FileExists(update::AutoUpdateConfigFileName("KW")));
  }

  void settingsDialogShowsAndStoresTheInterval() {
    // CRLF lines in the stored format. The string is split after \xFC because a hex escape would
    // otherwise swallow the following "f" as another hex digit.
    std::ofstream(update::AutoUpdateConfigFileName("KW"), std::ios::binary)
        << "Tage=1500\r\nManuell=N\r\nals Admin=N\r\nLetzte Pr\xFC"
           "fung=03.02.2025 09:41:07\r\n";
    TfmInetUpdateCfgDlg dialog;
    dialog.SetPrgKz("KW");
    dialog.Init();
    QVERIFY(Find<QRadioButton>(dialog, "rbAuto")->isChecked());
    // 1500 stored days are shown as 999, the largest value this test expects the field to display.
    QCOMPARE(Find<ui::TQVCurrEdit>(dialog, "eZykl")->Value(), 999.0);
    QVERIFY(Find(dialog, "eZykl")->isEnabled());
    QVERIFY(Find<QCheckBox>(dialog, "cbNoAdmin")->isChecked());
    // The stored "03.02.2025 09:41:07" is shown with a two-digit year and without seconds.
    QCOMPARE(Find<QLabel>(dialog, "lLU")->text(), QStringLiteral("letzte Prüfung am 03.02.25 09:41"));

    Find<QRadioButton>(dialog, "rbMan")->setChecked(true);
    QVERIFY(!Find(dialog, "eZykl")->isEnabled());
    Find<QRadioButton>(dialog, "rbAuto")->setChecked(true);
    Find<ui::TQVCurrEdit>(dialog, "eZykl")->SetValue(0);
    Find<QPushButton>(dialog, "bbOK")->click();
    update::TAutoUpdateValues stored;
    update::ReadWriteAutoUpdateConfig("KW", true, stored);
    // Automatic mode with 0 days is stored as manual, with Days kept at 0.
    QVERIFY(stored.Manual);  // 0 days are no automatic check
    QCOMPARE(stored.Days, 0);
  }

  void okWithoutChangeLeavesTheFileAlone() {
    const std::string fileName = update::AutoUpdateConfigFileName("KW");
    std::ofstream(fileName, std::ios::binary) << "Tage=7\r\nManuell=N\r\nals Admin=J\r\n";
    // The file's time is set an hour back, so any rewrite, even with equal contents, would change
    // it.
    const auto aged = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(fileName, aged);
    TfmInetUpdateCfgDlg dialog;
    dialog.SetPrgKz("KW");
    dialog.Init();
    Find<QPushButton>(dialog, "bbOK")->click();
    QVERIFY(std::filesystem::last_write_time(fileName) == aged);
  }

  void tempFolderBoxWritesAtOnce() {
    TfmInetUpdateCfgDlg dialog;
    auto* temp = Find<QCheckBox>(dialog, "cbTemp");
    QVERIFY(!temp->isChecked());
    QCOMPARE(temp->toolTip(),
             QStringLiteral("Verwenden Sie diese Option, wenn Probleme\nbeim Internetupdate auftreten"));
    // A click alone writes the setting, without OK; the next line reads it back.
    temp->click();
    QVERIFY(update::UseTempDirSetting(true));
  }
};

// QTEST_MAIN provides main with a QApplication and runs the slots; the generated .moc is included
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(UpdateDialogsTest)
#include "update_dialogs_test.moc"
