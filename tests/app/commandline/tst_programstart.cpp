/*
 * Runs the built program as a child process under different command lines and environments, and
 * checks its exit status, its standard output and standard error, and whether a visible window of
 * its process appears on the X server. The private helpers desktop and noDisplay build the
 * environments. run starts the program and polls xdotool until the program exits, a window is
 * found, or 30 seconds pass; it ends the program once a window is found. Each data-driven test
 * fills its table in the matching _data function and compares the returned Run against it. The
 * runtime directory made in the fixture is shared by every run.
 */
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program started as a user starts it, with a command line: its exit status,
// what it writes, and whether a window ever appeared on the private X server that the
// test runs on (a window of the program's process, as xdotool finds it).
class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void badCommandLine_data();
    void badCommandLine();
    void helpAndVersion_data();
    void helpAndVersion();
    void noDisplayNeeded_data();
    void noDisplayNeeded();
    void noDesktop_data();
    void noDesktop();
    void desktopScales_data();
    void desktopScales();
    void noFontConfiguration();
    void opensItsWindow_data();
    void opensItsWindow();
    void lessonViewOpensWithTheWindow();

private:
    // The outcome of one run. exited is false when a window was found, because run kills the
    // process then, and also when the process crashed or never started. exitCode keeps -1 only
    // when the process never started.
    struct Run {
        bool windowShown = false;
        bool exited = false;
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs the program until it exits or its window is painted (then ends it).
    Run run(const QStringList &arguments, const QProcessEnvironment &environment) const;
    // The X server of the test's private desktop.
    QProcessEnvironment desktop() const;
    // Qt's X11 platform with no X server to reach.
    QProcessEnvironment noDisplay() const;

    QTemporaryDir runtimeDir; // private XDG_RUNTIME_DIR, so that Qt has no warning to add
};

namespace {

// Expected to follow the one-line problem on standard error after a bad command line, and to start
// the output of --help; it ends with its own newline.
const QString Usage = QStringLiteral("Употреба: morvadel [--scale F | --fit] [--pace N] [--cross ИМЕ] [--lesson] [--help] [--version]\n");

// Splits on single spaces and drops empty parts, so no argument built here can contain a space or
// a line break; rows that need one build their list by hand.
QStringList words(const char *line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The program's own lines on standard error, without what Qt may add.
QStringList ownLines(const QString &err)
{
    // Drops every line that lacks the program's prefix, so warnings Qt prints about the same
    // setting do not change the comparison.
    QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return !line.startsWith(QStringLiteral("morvadel: ")); });
    return lines;
}

} // namespace

void TestProgramStart::initTestCase()
{
    QVERIFY(runtimeDir.isValid());
    // MORVADEL_BINARY must be defined at build time as the path of the program being tested.
    QVERIFY(QFile::exists(QStringLiteral(MORVADEL_BINARY)));
}

QProcessEnvironment TestProgramStart::desktop() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited scale factor would upset desktopScales, a custom message pattern would change
    // Qt's lines on standard error, and a Wayland socket could move Qt off X11.
    for (const char *name : {"QT_SCALE_FACTOR", "QT_MESSAGE_PATTERN", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // Forces the X11 platform so that xdotool, which only sees X windows, can find the window.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    return environment;
}

QProcessEnvironment TestProgramStart::noDisplay() const
{
    QProcessEnvironment environment = desktop();
    // With DISPLAY unset, the xcb platform has no server to connect to; the private runtime
    // directory is still set.
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

TestProgramStart::Run TestProgramStart::run(const QStringList &arguments,
                                            const QProcessEnvironment &environment) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MORVADEL_BINARY), arguments);
    Run result;
    // If the program cannot be started, the default Run comes back: no window, not exited, exit
    // code -1.
    if (!process.waitForStarted())
        return result;
    QByteArray err;
    // Limits the whole poll to 30 seconds, so a program that neither exits nor shows a window
    // cannot hang the test.
    const QDeadlineTimer deadline(30000);
    const QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                             QString::number(process.processId())};
    // Each pass waits at most 100 ms for output and then asks xdotool once, so a window is noticed
    // within about a tenth of a second plus the time xdotool takes.
    while (process.state() == QProcess::Running && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        // Standard error is read as it arrives and read once more after the program ends, so lines
        // written just before exit are kept too.
        err += process.readAllStandardError();
        // xdotool exits 0 once it finds a mapped window of the process.
        if (process.state() == QProcess::Running
            && QProcess::execute(QStringLiteral("xdotool"), search) == 0) {
            result.windowShown = true;
            // Killing the program ends the loop on the next state check; the window is all these
            // tests need.
            process.kill();
        }
    }
    process.waitForFinished();
    err += process.readAllStandardError();
    // A killed process counts as not exited even if Qt reports a normal exit status, so tests that
    // expect a window never also accept an exit.
    result.exited = !result.windowShown && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(err);
    return result;
}

void TestProgramStart::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("problem");

    // %1 is filled with the argument as the program should echo it back, so each row also checks
    // how the bad value is quoted.
    const QString badScale = QStringLiteral("след --scale трябва да стои число от 1 до 4, например 1,5, а не „%1“.");
    const QString noValue = QStringLiteral("опцията %1 не приема стойност.");
    struct Row {
        const char *name;
        QStringList arguments;
        QString problem;
    };
    const Row rows[] = {
        {"--scale abc", words("--scale abc"), badScale.arg("abc")},
        {"--scale 0", words("--scale 0"), badScale.arg("0")},
        {"--scale 9", words("--scale 9"), badScale.arg("9")},
        {"--scale=4,5", words("--scale=4,5"), badScale.arg("4,5")},
        {"--scale with nothing after", words("--scale"), QStringLiteral("след --scale липсва увеличението, число от 1 до 4.")},
        {"--fit=2", words("--fit=2"), noValue.arg("--fit")},
        {"--help=1", words("--help=1"), noValue.arg("--help")},
        {"--version=x", words("--version=x"), noValue.arg("--version")},
        {"--scale twice", words("--scale 2 --scale 3"), QStringLiteral("опцията --scale е дадена повече от веднъж.")},
        {"--scale and --fit", words("--scale 2 --fit"),
         QStringLiteral("--scale и --fit не могат да се използват заедно: изберете едното.")},
        {"unknown option", words("--colour red"), QStringLiteral("непозната опция „--colour“.")},
        {"unknown short option", words("-x"), QStringLiteral("непозната опция „-x“.")},
        {"unknown option among Qt's", words("-reverse --bogus -platform offscreen"),
         QStringLiteral("непозната опция „--bogus“.")},
        {"unknown option with --fit", words("--fit --bogus"), QStringLiteral("непозната опция „--bogus“.")},
        {"Qt's option without its value", words("-display"), QStringLiteral("след -display липсва стойност.")},
        {"a file name", words("notes.txt"), QStringLiteral("излишен аргумент „notes.txt“.")},
        // The terminal would clear itself and take a new title from the raw argument.
        {"terminal codes", {QStringLiteral("--scale"), QStringLiteral("\x1b[2J\x1b]0;pwned\a")},
         badScale.arg("\\e[2J\\e]0;pwned\\a")},
        {"a long argument with line breaks", {QStringLiteral("--scale"), QString(30, QLatin1Char('1')) + QStringLiteral("\n\n") + QString(100, QLatin1Char('2'))},
         badScale.arg(QString(30, QLatin1Char('1')) + QStringLiteral("\\n\\n") + QString(26, QLatin1Char('2')) + QStringLiteral("…"))},
    };
    // Every row becomes two test rows, one with the X server and one without, so the program must
    // reject the command line before it needs a display.
    for (const Row &row : rows) {
        QTest::addRow("%s, with a display", row.name) << row.arguments << true << row.problem;
        QTest::addRow("%s, no display", row.name) << row.arguments << false << row.problem;
    }
}

// Judged before Qt looks for a display: the same answer with one and without.
void TestProgramStart::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(QString, problem);

    // Standard error is compared whole, so a warning from Qt or the platform would fail the test;
    // this is why desktop sets the runtime directory.
    const Run result = run(arguments, display ? desktop() : noDisplay());
    QVERIFY2(!result.windowShown, qPrintable(result.err));
    QVERIFY2(result.exited, "crashed"); // no abort, no core
    // Status 2 for a bad command line, set apart from the status 1 that noDesktop expects when no
    // window can be opened.
    QCOMPARE(result.exitCode, 2);
    // One line with the problem, the usage, and nothing else.
    QCOMPARE(result.err, QStringLiteral("morvadel: ") + problem + QLatin1Char('\n') + Usage);
    QCOMPARE(result.out, QString());
}

void TestProgramStart::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("start");

    const QString help = Usage + QStringLiteral("Биология - генетика, решетка на Пънет:");
    // MORVADEL_VERSION must expand to a string literal so that it can join the neighbouring
    // literals at compile time.
    const QString version = QStringLiteral("morvadel " MORVADEL_VERSION "\nБиология - генетика");
    QTest::newRow("--help") << words("--help") << help;
    QTest::newRow("-h") << words("-h") << help;
    // --help still wins when Qt options surround it, and no window opens on the offscreen platform
    // named here.
    QTest::newRow("--help among Qt's options") << words("-platform offscreen --help -reverse") << help;
    QTest::newRow("--version") << words("--version") << version;
    QTest::newRow("-v") << words("-v") << version;
}

void TestProgramStart::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, start);

    const Run result = run(arguments, desktop());
    QVERIFY(!result.windowShown);
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(start), qPrintable(result.out));
    // Output must end with a newline and standard error must stay empty, so nothing may follow the
    // text or go to the other stream.
    QVERIFY(result.out.endsWith(QLatin1Char('\n')));
    QCOMPARE(result.err, QString());
}

// Answered before Qt starts, with no X server to reach.
void TestProgramStart::noDisplayNeeded_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("--help") << words("--help") << 0;
    QTest::newRow("--version") << words("--version") << 0;
    // A bad scale gives status 2 even with no server to reach, so command-line errors come before
    // any display error.
    QTest::newRow("--scale 9") << words("--scale 9") << 2;
}

void TestProgramStart::noDisplayNeeded()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);

    const Run result = run(arguments, noDisplay());
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, exitCode);
}

void TestProgramStart::noDesktop_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("line");

    const QString start = QStringLiteral("morvadel: не може да се отвори прозорец: ");
    const QString noDisplay = start + QStringLiteral("не е даден дисплей на X11 (променливата DISPLAY е празна).");
    const QString noServer = start + QStringLiteral("няма връзка с дисплея „:999“ на X11.");
    // An empty display column leaves DISPLAY unset; the -display rows give the missing server on
    // the command line.
    QTest::newRow("no DISPLAY") << QStringList() << "xcb" << QString() << noDisplay;
    QTest::newRow("no DISPLAY, --fit") << words("--fit") << "xcb" << QString() << noDisplay;
    QTest::newRow("no DISPLAY, --scale 2") << words("--scale 2") << "xcb" << QString() << noDisplay;
    QTest::newRow("DISPLAY with no server") << QStringList() << "xcb" << ":999" << noServer;
    QTest::newRow("-display with no server") << words("-display :999") << "xcb" << QString() << noServer;
    QTest::newRow("-display with no server, --fit") << words("--fit -display :999") << "xcb" << QString() << noServer;
    // The environment names offscreen but the message names nonsense, so the platform from the
    // command line must take precedence over the environment.
    QTest::newRow("-platform nonsense") << words("-platform nonsense") << "offscreen" << QString()
                                        << start + QStringLiteral("графичната платформа „nonsense“ на Qt не може да се зареди.");
    QTest::newRow("QT_QPA_PLATFORM nonsense") << QStringList() << "nonsense" << QString()
                                              << start + QStringLiteral("графичната платформа „nonsense“ на Qt не може да се зареди.");
}

// Without a desktop: one line that says which one was tried, status 1, no abort and
// none of Qt's advice to reinstall.
void TestProgramStart::noDesktop()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, line);

    QProcessEnvironment environment = noDisplay();
    // The platform is set after noDisplay, replacing the xcb set by desktop; DISPLAY is added back
    // only for rows that name a server.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    const Run result = run(arguments, environment);
    QVERIFY(!result.windowShown);
    QVERIFY2(result.exited, "crashed");
    QCOMPARE(result.exitCode, 1);
    // Exactly one line on standard error, so any message Qt prints on its own must not get
    // through.
    QCOMPARE(result.err, line + QLatin1Char('\n'));
    QCOMPARE(result.out, QString());
}

void TestProgramStart::desktopScales_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("dropped");

    const QString one = QStringLiteral("QT_SCALE_FACTOR");
    const QString screens = QStringLiteral("QT_SCREEN_SCALE_FACTORS");
    struct Row {
        const char *name;
        QString variable;
        const char *value;
        bool dropped;
    };
    const Row rows[] = {
        {"factor 0", one, "0", true},
        {"factor nan", one, "nan", true},
        {"factor inf", one, "inf", true},
        {"factor -1", one, "-1", true},
        {"factor 1e-300", one, "1e-300", true},
        {"factor 1e300", one, "1e300", true},
        {"factor 1.5", one, "1.5", false},
        {"screens 1;inf", screens, "1;inf", true},
        {"screens 0", screens, "0", true},
        {"screens nan", screens, "nan", true},
        {"screens 1e-300", screens, "1e-300", true},
        {"screens -1", screens, "-1", true},
        {"screens 1.25", screens, "1.25", false},
    };
    // Each value is tried with no option, with --fit and with --scale 2, so the check holds
    // whichever way the program sizes its window.
    for (const Row &row : rows) {
        QTest::addRow("%s", row.name) << QStringList() << row.variable << row.value << row.dropped;
        QTest::addRow("%s, --fit", row.name) << words("--fit") << row.variable << row.value << row.dropped;
        QTest::addRow("%s, --scale 2", row.name) << words("--scale 2") << row.variable << row.value << row.dropped;
    }
}

// Whatever the desktop's scaling says, the window opens, and a factor the program
// cannot use is named in one line.
void TestProgramStart::desktopScales()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, dropped);

    QProcessEnvironment environment = desktop();
    // insert replaces any inherited value; QT_SCALE_FACTOR was already removed by desktop.
    environment.insert(variable, value);
    const Run result = run(arguments, environment);
    // A window must appear in every case, dropped or not, so a bad factor must never stop the
    // program.
    QVERIFY2(result.windowShown, qPrintable(result.err));
    // A dropped value must produce exactly one of the program's own lines naming the variable and
    // the value as given; a kept value must produce none.
    const QStringList expected =
        dropped ? QStringList{QStringLiteral("morvadel: %1=„%2“ не се взема предвид: увеличението трябва да е число "
                                             "от 0,25 до 4.")
                                  .arg(variable, value)}
                : QStringList();
    QCOMPARE(ownLines(result.err), expected);
}

// Without a font configuration fontconfig may find no fonts at all: the program says so,
// and still opens its window.
void TestProgramStart::noFontConfiguration()
{
    QProcessEnvironment environment = desktop();
    // The path does not exist, so fontconfig has no configuration file; the message must name that
    // path.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), QStringLiteral("/nonexistent/fonts.conf"));
    const Run result = run({}, environment);
    QVERIFY2(result.windowShown, qPrintable(result.err));
    // Only the program's own lines are compared, since fontconfig and Qt may add warnings of their
    // own.
    QCOMPARE(ownLines(result.err),
             QStringList{QStringLiteral("morvadel: липсва настройката на шрифтовете (файлът „/nonexistent/fonts.conf“ "
                                        "на fontconfig): вместо букви може да има празни квадратчета.")});
}

void TestProgramStart::opensItsWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("platformFromCommandLine");

    QTest::newRow("no options") << QStringList() << false;
    QTest::newRow("--scale 1,5") << words("--scale 1,5") << false;
    QTest::newRow("--scale=2 and Qt's -reverse") << words("--scale=2 -reverse") << false;
    QTest::newRow("--fit") << words("--fit") << false;
    // With a platform in the environment that shows no window, only Qt's -platform can
    // bring it to the screen.
    QTest::newRow("Qt's -platform") << words("-platform xcb") << true;
    QTest::newRow("Qt's -platform with --fit") << words("--fit -platform xcb") << true;
}

void TestProgramStart::opensItsWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, platformFromCommandLine);

    QProcessEnvironment environment = desktop();
    if (platformFromCommandLine)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run result = run(arguments, environment);
    QVERIFY2(result.windowShown, qPrintable(result.err));
    // Any line with the program's prefix, warning or not, fails a normal start.
    QVERIFY2(!result.err.contains(QStringLiteral("morvadel:")), qPrintable(result.err));
}

// With --lesson the program shows its window and the lesson view, which fills the screen.
void TestProgramStart::lessonViewOpensWithTheWindow()
{
    QProcess process;
    process.setProcessEnvironment(desktop());
    process.start(QStringLiteral(MORVADEL_BINARY), {QStringLiteral("--lesson")});
    QVERIFY(process.waitForStarted());
    // Runs xdotool to the end and returns its output lines; an empty list means nothing was found
    // or xdotool failed.
    const auto xdotool = [](const QStringList &arguments) {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                             QString::number(process.processId())};
    QStringList windows;
    const QDeadlineTimer deadline(30000);
    // Polls every 200 ms with qWait, which keeps the event loop running, until two visible windows
    // of the process are found, the program exits, or 30 seconds pass.
    while (windows.size() < 2 && process.state() == QProcess::Running && !deadline.hasExpired()) {
        QTest::qWait(200);
        windows = xdotool(search);
    }
    // Exactly two windows are expected: the main window and the lesson view.
    QCOMPARE(windows.size(), 2);
    // getdisplaygeometry prints width and height separated by a space; turning the space into x
    // gives the "WxH" form that follows Geometry: in getwindowgeometry, so the two can be compared
    // as strings.
    const QString screen = xdotool({QStringLiteral("getdisplaygeometry")}).value(0).replace(QLatin1Char(' '),
                                                                                            QLatin1Char('x'));
    QStringList sizes;
    for (const QString &window : windows) {
        for (const QString &line : xdotool({QStringLiteral("getwindowgeometry"), window})) {
            if (line.trimmed().startsWith(QLatin1String("Geometry:")))
                sizes << line.section(QLatin1Char(':'), 1).trimmed();
        }
    }
    // The geometries are read while the program still runs, and it is ended before the final
    // check.
    process.kill();
    process.waitForFinished();
    // At least one window must be exactly as large as the screen; the failure message lists every
    // size found next to the screen's size.
    QVERIFY2(sizes.contains(screen), qPrintable(sizes.join(QLatin1Char(' ')) + QStringLiteral(" on ") + screen));
}

// The test itself needs no GUI; only the child program opens windows.
QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
