// Measures how long the main window takes to appear: from the start of the process
// (as the kernel recorded it) until the window is exposed, with the resident memory
// (VmRSS) of the process at that moment, and the same once the window has read the
// templates' rows. Each figure comes from several fresh processes, on an empty
// database and on one of 100 templates, next to the floor of a bare Qt window with
// four labels. Also checks that the browser engine and the OpenGL driver stayed out.
#include "CourierDatabase.h"
#include "FreshProcess.h"

#include "app/MainWindow.h"
#include "app/PasswordKeeper.h"
#include "core/TemplateStore.h"
#include "fee/FeeQueryPage.h"
#include "ui/DialogPrompts.h"
#include "ui/QtTranslations.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>

namespace {

constexpr int kRuns = 15;
constexpr int kTemplates = 100;

// Returns once the fee page has the templates' rows, which it reads on a thread of
// its own after the window shows, and has filled its match list from them.
void waitForRowsRead(MainWindow& window) {
    const FeeQueryPage* page = window.findChild<FeeQueryPage*>();
    if (!QTest::qWaitFor([page] { return !page->waitingForRows(); }, 60000))
        std::fprintf(stderr, "the fee page did not read its rows\n");
}

// Prints the seconds since the process started and the resident kB, now.
void printProcessFigures() {
    std::printf("%.4f %ld ", secondsSinceProcessStart(), residentKilobytes());
}

// `--child DATABASE`: the main window set up as main.cpp sets it up. Prints the
// process figures when it is exposed, 1 or 0 for the browser engine and the
// OpenGL driver being loaded then, and the process figures once the rows are read.
int child(int argc, char* argv[], const QString& databasePath) {
    QApplication app(argc, argv);
    installQtTranslations(app);
    DialogPrompts prompts;
    const std::unique_ptr<PasswordKeeper> keyring = systemKeyring();
    MainWindow window(databasePath, prompts, *keyring);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    printProcessFigures();
    QFile maps(QStringLiteral("/proc/self/maps"));
    maps.open(QIODevice::ReadOnly);
    const QByteArray mapped = maps.readAll();
    // Mesa's drivers and the LLVM they compile shaders with.
    const bool openGlLoaded =
        mapped.contains("_dri.so") || mapped.contains("libLLVM") || mapped.contains("libGLX_mesa");
    std::printf("%d %d ", mapped.contains("WebEngine") ? 1 : 0, openGlLoaded ? 1 : 0);
    waitForRowsRead(window);
    printProcessFigures();
    return 0;
}

// `--bare-child`: the floor, a bare Qt window of four Chinese labels. Prints the
// process figures when it is exposed.
int bareChild(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    for (const QString& text : {QStringLiteral("目的地"), QStringLiteral("货物重量"),
                                QStringLiteral("货物体积"), QStringLiteral("计算")})
        layout->addWidget(new QLabel(text));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    printProcessFigures();
    return 0;
}

// What a child prints, in order; a bare window prints the first two only.
enum Figure {
    kShownSeconds,
    kShownKilobytes,
    kEngineLoaded,
    kOpenGlLoaded,
    kRowsReadSeconds,
    kRowsReadKilobytes,
    kWindowFigures
};
constexpr int kBareFigures = kShownKilobytes + 1;

// The fresh processes of one kind and the figures each printed.
struct Kind {
    const char* name;
    QStringList arguments;
    int figureCount;
    QList<QList<double>> figures;

    QList<double> column(int index) const {
        QList<double> values;
        for (const QList<double>& run : figures)
            values << run[index];
        return values;
    }
};

// Prints the median, least and greatest of one figure, scaled for printing.
Spread printSpread(const char* what, const QList<double>& values, double scale, const char* unit) {
    const Spread spread = spreadOf(values);
    std::printf("  %-36s median %7.1f %s, min %7.1f %s, max %7.1f %s\n", what,
                spread.median * scale, unit, spread.least * scale, unit, spread.greatest * scale,
                unit);
    return spread;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--child")
        return child(1, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && QByteArray(argv[1]) == "--bare-child")
        return bareChild(1, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir emptyDir;
    const CourierDatabase couriers(kTemplates);
    Kind empty{"empty database",
               {QStringLiteral("--child"), emptyDir.filePath(TemplateStore::kDefaultFileName)},
               kWindowFigures,
               {}};
    Kind hundred{"100 templates", {QStringLiteral("--child"), couriers.path}, kWindowFigures, {}};
    Kind bare{"bare window, four labels", {QStringLiteral("--bare-child")}, kBareFigures, {}};
    // The kinds take turns, so that the load of the shared machine falls on each alike.
    for (int run = 0; run < kRuns; ++run)
        for (Kind* kind : {&empty, &hundred, &bare}) {
            const auto figures = freshProcessFigures(kind->arguments, kind->figureCount);
            if (!figures)
                return 1;
            kind->figures << *figures;
        }

    bool engineLoaded = false;
    bool openGlLoaded = false;
    for (const Kind* kind : {&empty, &hundred})
        for (const QList<double>& run : kind->figures) {
            engineLoaded = engineLoaded || run[kEngineLoaded] == 1;
            openGlLoaded = openGlLoaded || run[kOpenGlLoaded] == 1;
        }

    std::printf("main window exposed after process start (%d fresh processes each):\n", kRuns);
    const double emptyShown =
        printSpread(empty.name, empty.column(kShownSeconds), 1000, "ms").median;
    const double hundredShown =
        printSpread(hundred.name, hundred.column(kShownSeconds), 1000, "ms").median;
    const double bareShown = printSpread(bare.name, bare.column(kShownSeconds), 1000, "ms").median;
    std::printf("resident memory (VmRSS) with the window exposed:\n");
    const double emptyResident =
        printSpread(empty.name, empty.column(kShownKilobytes), 1.0 / 1024, "MB").median;
    const double hundredResident =
        printSpread(hundred.name, hundred.column(kShownKilobytes), 1.0 / 1024, "MB").median;
    const double bareResident =
        printSpread(bare.name, bare.column(kShownKilobytes), 1.0 / 1024, "MB").median;
    std::printf("rows read, after process start:\n");
    printSpread(empty.name, empty.column(kRowsReadSeconds), 1000, "ms");
    printSpread(hundred.name, hundred.column(kRowsReadSeconds), 1000, "ms");
    std::printf("resident memory (VmRSS) with the rows read:\n");
    const double emptyRowsResident =
        printSpread(empty.name, empty.column(kRowsReadKilobytes), 1.0 / 1024, "MB").median;
    const double hundredRowsResident =
        printSpread(hundred.name, hundred.column(kRowsReadKilobytes), 1.0 / 1024, "MB").median;
    std::printf("window exposed, 100 templates / empty database: %.2f (target ≤ 1.3)\n",
                hundredShown / emptyShown);
    // The rows are in memory only once read: the memory that counts is the later one.
    std::printf("VmRSS, 100 templates / empty database: window exposed %.2f, rows read %.2f "
                "(target ≤ 1.5)\n",
                hundredResident / emptyResident, hundredRowsResident / emptyRowsResident);
    std::printf("empty database / bare window: exposed %.2f, VmRSS %.2f\n", emptyShown / bareShown,
                emptyResident / bareResident);
    std::printf("browser engine loaded at start: %s; OpenGL driver loaded at start: %s\n",
                engineLoaded ? "yes" : "no", openGlLoaded ? "yes" : "no");
    return 0;
}
