// The administration program's real main window filled offscreen from rights
// files of the benchmark shape (bench/rbac_shape.h: one group per ten users)
// at 1,000 to 100,000 users: the time from reading the file to an idle window
// with its resident memory, and then, on that window, the administrator's
// common actions: selecting a user, a group and a client row, scrolling the
// user list by a page, applying a user, adding a member, saving and reloading.
// The actions run in that order on the same window and each leaves it as the
// next one expects (a user and its client row selected before applying).
// One window lives at a time; run one size per process for memory figures
// that hold only that size:
//   QT_QPA_PLATFORM=offscreen bench_admin_scale --benchmark_filter='/10000(/|$)'
// With ADMIN_SCALE_SHOTS=FOLDER each filled window is saved as admin-<users>.png there.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "admin/main_form_fixture.h"
#include "rbac_shape.h"

namespace {

std::unique_ptr<MainFormFixture> gWindow;  // the last window started, for the selections
int gWindowUsers = 0;

// Resident memory of this process (Linux; the benchmarks run there).
double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void WaitUntilIdle(MainFormFixture& window) {
  for (int round = 0; round < 3; ++round) {
    QApplication::processEvents();
    window.Idle();
  }
}

std::unique_ptr<MainFormFixture> PrepareWindow(int users) {
  auto window = std::make_unique<MainFormFixture>();
  rights::TRechteDatei file(window->FileName());
  const bench::Shape shape{"admin", users, users / 10};
  bench::FillShape(file, shape);
  bench::AddGroupRecords(file, shape);
  file.Write();
  window->fDialogs->logons = {{"user1", "pw1"}};  // user 1 is the administrator
  return window;
}

void SaveShot(MainFormFixture& window, int users) {
  const QString folder = qEnvironmentVariable("ADMIN_SCALE_SHOTS");
  if (!folder.isEmpty()) window.fForm->grab().save(folder + QStringLiteral("/admin-%1.png").arg(users));
}

void BM_StartToIdle(benchmark::State& state) {
  const int users = static_cast<int>(state.range(0));
  double before = 0;
  double after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gWindow.reset();
    before = ResidentMB();
    auto window = PrepareWindow(users);
    state.ResumeTiming();
    window->Start().resize(962, 607);
    WaitUntilIdle(*window);
    state.PauseTiming();
    after = ResidentMB();
    SaveShot(*window, users);
    gWindow = std::move(window);
    gWindowUsers = users;
    state.ResumeTiming();
  }
  state.counters["rss_MB"] = after;
  state.counters["rss_added_MB"] = after - before;
}

// The window BM_StartToIdle of this size left, or null after reporting why not.
MainFormFixture* Window(benchmark::State& state) {
  if (gWindow && gWindowUsers == state.range(0)) return gWindow.get();
  state.SkipWithError("runs after BM_StartToIdle of the same size");
  return nullptr;
}

// Selects the rows alternately, so every selection changes what is shown.
void SelectAlternately(benchmark::State& state, QTreeWidget* view, QTreeWidgetItem* first, QTreeWidgetItem* second) {
  if (!Window(state)) return;
  bool firstNext = true;
  for (auto _ : state) {
    view->setCurrentItem(firstNext ? first : second);
    WaitUntilIdle(*gWindow);
    firstNext = !firstNext;
  }
}

void BM_SelectUser(benchmark::State& state) {
  if (!gWindow) return state.SkipWithError("runs after BM_StartToIdle");
  auto* users = gWindow->Child<QTreeWidget>("lvUser");
  SelectAlternately(state, users, users->topLevelItem(users->topLevelItemCount() / 2),
                    users->topLevelItem(users->topLevelItemCount() - 1));
}

void BM_SelectGroup(benchmark::State& state) {
  if (!gWindow) return state.SkipWithError("runs after BM_StartToIdle");
  auto* groups = gWindow->Child<QTreeWidget>("trGroups");
  QTreeWidgetItem* root = groups->topLevelItem(0);
  SelectAlternately(state, groups, root->child(root->childCount() / 2), root->child(root->childCount() - 1));
}

// One page of the user list further down per iteration, painted at once.
void BM_ScrollUserList(benchmark::State& state) {
  if (!Window(state)) return;
  auto* users = gWindow->Child<QTreeWidget>("lvUser");
  QScrollBar* bar = users->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
    users->viewport()->repaint();
  }
}

// A user in the middle of the list, then its first two client rows in turn:
// each loads that client's rights of the user and of its groups into the tree.
void BM_SelectClient(benchmark::State& state) {
  MainFormFixture* window = Window(state);
  if (!window) return;
  auto* users = window->Child<QTreeWidget>("lvUser");
  users->setCurrentItem(users->topLevelItem(users->topLevelItemCount() / 2));
  WaitUntilIdle(*window);
  auto* clients = window->Child<QTreeWidget>("lvUsMand");
  SelectAlternately(state, clients, clients->topLevelItem(1), clients->topLevelItem(2));
}

// The selected user's function edited and applied, the client row still
// selected, so its rights are stored as well; both lists are shown anew.
void BM_ApplyUser(benchmark::State& state) {
  MainFormFixture* window = Window(state);
  if (!window) return;
  auto* function = window->Child<QLineEdit>("edFunc");
  auto* apply = window->Child<QPushButton>("bbUsOK");
  if (!window->fForm->AktUser()) return state.SkipWithError("no user is selected");
  int round = 0;
  for (auto _ : state) {
    function->setText(QStringLiteral("Funktion %1").arg(++round));
    window->Idle();
    apply->click();
    WaitUntilIdle(*window);
  }
}

// A group in the middle of the tree gains one more user per iteration, picked
// in the selection dialog (scripted here, so the dialog's own listing is not timed).
void BM_AddMember(benchmark::State& state) {
  MainFormFixture* window = Window(state);
  if (!window) return;
  auto* groups = window->Child<QTreeWidget>("trGroups");
  QTreeWidgetItem* root = groups->topLevelItem(0);
  groups->setCurrentItem(root->child(root->childCount() / 2));
  WaitUntilIdle(*window);
  QAction* add = window->Action("acGRUSAdd");
  const int users = static_cast<int>(state.range(0));
  int next = 3;
  for (auto _ : state) {
    window->fDialogs->pick = {next};
    next = next % users + 1;
    add->trigger();
    WaitUntilIdle(*window);
  }
}

// The switch "Rechte aktiv" changed, then the action triggered (confirmed
// with "Ja" when it asks).
void ChangeThen(benchmark::State& state, const char* action, bool asks) {
  MainFormFixture* window = Window(state);
  if (!window) return;
  for (auto _ : state) {
    window->Action("acRightsActive")->trigger();
    if (asks) window->fMessages.Answer(ui::mrYes);
    window->Action(action)->trigger();
    WaitUntilIdle(*window);
  }
}

// "Speichern": the whole file written under the writers' lock, with its history.
void BM_Save(benchmark::State& state) { ChangeThen(state, "acSave", false); }

// "Neu laden", the change discarded: the file read again and the lists filled anew.
void BM_Reload(benchmark::State& state) { ChangeThen(state, "acReload", true); }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  for (const int users : {1000, 10000, 50000, 100000}) {
    benchmark::RegisterBenchmark("BM_StartToIdle", BM_StartToIdle)
        ->Arg(users)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SelectUser", BM_SelectUser)->Arg(users)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SelectGroup", BM_SelectGroup)->Arg(users)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScrollUserList", BM_ScrollUserList)->Arg(users)->Unit(benchmark::kMillisecond);
    using Action = void (*)(benchmark::State&);
    const std::pair<const char*, Action> actions[] = {{"BM_SelectClient", BM_SelectClient},
                                                      {"BM_ApplyUser", BM_ApplyUser},
                                                      {"BM_AddMember", BM_AddMember},
                                                      {"BM_Save", BM_Save},
                                                      {"BM_Reload", BM_Reload}};
    for (const auto& [name, action] : actions)
      benchmark::RegisterBenchmark(name, action)->Arg(users)->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  gWindow.reset();
  benchmark::Shutdown();
  return 0;
}
