#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program started as a user starts it, with a command line: its exit status,
// what it writes, and whether a window ever appeared. The children run with Qt's
// widget painting log on, so a window that paints leaves its "Flushing top level"
// on standard error.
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
    void opensItsWindow_data();
    void opensItsWindow();

private:
    struct Run {
        bool windowShown = false;
        bool exited = false;
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Runs the program until it exits or its window is painted (then ends it).
    Run run(const QStringList &arguments, const QProcessEnvironment &environment) const;
    QProcessEnvironment offscreen() const;

    QTemporaryDir runtimeDir; // private XDG_RUNTIME_DIR, so that Qt has no warning to add
};

namespace {

constexpr char FrameMarker[] = "Flushing top level";
const QString Usage = QStringLiteral("Употреба: morvadel [--scale F | --fit] [--help] [--version]\n");

QStringList words(const char *line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

void TestProgramStart::initTestCase()
{
    QVERIFY(runtimeDir.isValid());
    QVERIFY(QFile::exists(QStringLiteral(MORVADEL_BINARY)));
}

QProcessEnvironment TestProgramStart::offscreen() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_SCALE_FACTOR", "QT_MESSAGE_PATTERN", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.info=true"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    return environment;
}

TestProgramStart::Run TestProgramStart::run(const QStringList &arguments,
                                            const QProcessEnvironment &environment) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MORVADEL_BINARY), arguments);
    Run result;
    if (!process.waitForStarted())
        return result;
    QByteArray err;
    const QDeadlineTimer deadline(30000);
    while (process.state() == QProcess::Running && !deadline.hasExpired()) {
        process.waitForReadyRead(100);
        err += process.readAllStandardError();
        if (err.contains(FrameMarker)) {
            result.windowShown = true;
            process.kill();
        }
    }
    process.waitForFinished();
    err += process.readAllStandardError();
    result.exited = !result.windowShown && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(err);
    return result;
}

void TestProgramStart::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    const QString badScale = QStringLiteral("--scale иска число от 1 до 4, например 1,5, а не „%1“.");
    QTest::newRow("--scale abc") << words("--scale abc") << badScale.arg("abc");
    QTest::newRow("--scale 0") << words("--scale 0") << badScale.arg("0");
    QTest::newRow("--scale 9") << words("--scale 9") << badScale.arg("9");
    QTest::newRow("--scale=4,5") << words("--scale=4,5") << badScale.arg("4,5");
    QTest::newRow("--scale with nothing after") << words("--scale")
                                                << QStringLiteral("след --scale липсва увеличението, число от 1 до 4.");
    QTest::newRow("--fit with a value") << words("--fit=2") << QStringLiteral("опцията --fit не приема стойност.");
    QTest::newRow("--scale and --fit") << words("--scale 2 --fit")
                                       << QStringLiteral("--scale и --fit не може да се дадат заедно: изберете едното.");
    // Found only once Qt has taken its own options: the QApplication exists, the window not.
    QTest::newRow("unknown option") << words("--colour red") << QStringLiteral("непозната опция „--colour“.");
    QTest::newRow("unknown short option") << words("-x") << QStringLiteral("непозната опция „-x“.");
    QTest::newRow("unknown option among Qt's") << words("-reverse --bogus -platform offscreen")
                                               << QStringLiteral("непозната опция „--bogus“.");
    QTest::newRow("unknown option with --fit") << words("--fit --bogus")
                                               << QStringLiteral("непозната опция „--bogus“.");
    QTest::newRow("a file name") << words("notes.txt") << QStringLiteral("излишен аргумент „notes.txt“.");
}

void TestProgramStart::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);

    const Run result = run(arguments, offscreen());
    QVERIFY2(!result.windowShown, qPrintable(result.err));
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 2);
    // One line with the problem, the usage, and nothing else: no painting log either.
    QCOMPARE(result.err, QStringLiteral("morvadel: ") + problem + QLatin1Char('\n') + Usage);
    QCOMPARE(result.out, QString());
}

void TestProgramStart::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("start");

    const QString help = Usage + QStringLiteral("Биология - генетика, решетка на Пънет:");
    const QString version = QStringLiteral("morvadel " MORVADEL_VERSION "\nБиология - генетика");
    QTest::newRow("--help") << words("--help") << help;
    QTest::newRow("-h") << words("-h") << help;
    QTest::newRow("--help among Qt's options") << words("-platform offscreen --help -reverse") << help;
    QTest::newRow("--version") << words("--version") << version;
    QTest::newRow("-v") << words("-v") << version;
}

void TestProgramStart::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, start);

    const Run result = run(arguments, offscreen());
    QVERIFY(!result.windowShown);
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(start), qPrintable(result.out));
    QVERIFY(result.out.endsWith(QLatin1Char('\n')));
    QCOMPARE(result.err, QString());
}

// Answered before Qt starts: on the xcb platform with no X server to reach, a
// QApplication would end the program with Qt's own error instead.
void TestProgramStart::noDisplayNeeded_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("--help") << words("--help") << 0;
    QTest::newRow("--version") << words("--version") << 0;
    QTest::newRow("--scale 9") << words("--scale 9") << 2;
}

void TestProgramStart::noDisplayNeeded()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);

    QProcessEnvironment environment = offscreen();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const Run result = run(arguments, environment);
    QVERIFY(result.exited);
    QCOMPARE(result.exitCode, exitCode);
}

void TestProgramStart::opensItsWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("platformFromCommandLine");

    QTest::newRow("no options") << QStringList() << false;
    QTest::newRow("--scale 1,5") << words("--scale 1,5") << false;
    QTest::newRow("--scale=2 and Qt's -reverse") << words("--scale=2 -reverse") << false;
    QTest::newRow("--fit") << words("--fit") << false;
    // With no platform in the environment and no display, only Qt's -platform can start it.
    QTest::newRow("Qt's -platform") << words("-platform offscreen") << true;
    QTest::newRow("Qt's -platform with --fit") << words("--fit -platform offscreen") << true;
}

void TestProgramStart::opensItsWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, platformFromCommandLine);

    QProcessEnvironment environment = offscreen();
    if (platformFromCommandLine)
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Run result = run(arguments, environment);
    QVERIFY2(result.windowShown, qPrintable(result.err));
    QVERIFY2(!result.err.contains(QStringLiteral("morvadel:")), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
