#include "commandline.h"
#include "morvadel.h"

#include <QTest>

using commandline::CommandLine;
Q_DECLARE_METATYPE(CommandLine::Action)
Q_DECLARE_METATYPE(CommandLine::Reading)

// The command line as functions: what each line asks for, the scale factors it takes,
// and the factor that --fit picks for a screen.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void scale_data();
    void scale();
    void fitFactor_data();
    void fitFactor();
    void applyScale_data();
    void applyScale();
    void windowSizeIsTheWindows();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Reading>("reading");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QString>("firstLine");

    using A = CommandLine::Action;
    const auto before = CommandLine::Reading::BeforeQt;
    const auto after = CommandLine::Reading::AfterQt;
    const QString program = QStringLiteral("/usr/bin/morvadel");
    const auto line = [&](const char *arguments) {
        QStringList list{program};
        list << QString::fromUtf8(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return list;
    };
    const QString usage = QStringLiteral("Употреба: morvadel [--scale F | --fit] [--help] [--version]");
    const QString badScale = QStringLiteral("morvadel: --scale иска число от 1 до 4, например 1,5, а не „%1“.");

    QTest::newRow("nothing") << line("") << before << A::Start << 1.0 << false << QString();
    QTest::newRow("scale with a point") << line("--scale 1.5") << before << A::Start << 1.5 << false << QString();
    QTest::newRow("scale with a comma") << line("--scale 1,5") << before << A::Start << 1.5 << false << QString();
    QTest::newRow("scale in one word") << line("--scale=2.25") << before << A::Start << 2.25 << false << QString();
    QTest::newRow("scale, single dash") << line("-scale 3") << before << A::Start << 3.0 << false << QString();
    QTest::newRow("scale 1") << line("--scale 1") << before << A::Start << 1.0 << false << QString();
    QTest::newRow("scale 4") << line("--scale 4") << before << A::Start << 4.0 << false << QString();
    QTest::newRow("the last scale counts") << line("--scale 2 --scale 3") << before << A::Start << 3.0 << false
                                           << QString();
    QTest::newRow("fit") << line("--fit") << before << A::Start << 1.0 << true << QString();
    // Before Qt has taken its options, what is not ours may be Qt's.
    QTest::newRow("Qt's options, before Qt") << line("-platform offscreen -reverse -style=fusion --scale 2") << before
                                             << A::Start << 2.0 << false << QString();
    QTest::newRow("unknown option, before Qt") << line("--bogus --fit") << before << A::Start << 1.0 << true
                                               << QString();
    QTest::newRow("our options, after Qt") << line("--fit") << after << A::Start << 1.0 << true << QString();
    QTest::newRow("help") << line("--help") << before << A::ShowHelp << 1.0 << false << usage;
    QTest::newRow("-h") << line("-h") << before << A::ShowHelp << 1.0 << false << usage;
    QTest::newRow("help over a bad scale") << line("--scale 9 --help") << before << A::ShowHelp << 1.0 << false
                                           << usage;
    QTest::newRow("version") << line("--version") << before << A::ShowVersion << 1.0 << false
                             << QStringLiteral("morvadel " MORVADEL_VERSION);
    QTest::newRow("-v") << line("-v") << before << A::ShowVersion << 1.0 << false
                        << QStringLiteral("morvadel " MORVADEL_VERSION);
    QTest::newRow("the name it was started by") << QStringList{QStringLiteral("./morvadel-1"), "-v"} << before
                                                << A::ShowVersion << 1.0 << false
                                                << QStringLiteral("morvadel-1 " MORVADEL_VERSION);

    QTest::newRow("letters") << line("--scale abc") << before << A::Fail << 1.0 << false << badScale.arg("abc");
    QTest::newRow("zero") << line("--scale 0") << before << A::Fail << 1.0 << false << badScale.arg("0");
    QTest::newRow("nine") << line("--scale 9") << before << A::Fail << 1.0 << false << badScale.arg("9");
    QTest::newRow("just over four") << line("--scale 4.01") << before << A::Fail << 1.0 << false
                                    << badScale.arg("4.01");
    QTest::newRow("below one") << line("--scale 0,75") << before << A::Fail << 1.0 << false << badScale.arg("0,75");
    QTest::newRow("negative") << line("--scale -2") << before << A::Fail << 1.0 << false << badScale.arg("-2");
    QTest::newRow("empty, in one word") << line("--scale=") << before << A::Fail << 1.0 << false << badScale.arg("");
    QTest::newRow("missing value") << line("--scale") << before << A::Fail << 1.0 << false
                                   << QStringLiteral("morvadel: след --scale липсва увеличението, число от 1 до 4.");
    QTest::newRow("second scale without value") << line("--scale 2 --scale") << before << A::Fail << 1.0 << false
                                                << QStringLiteral("morvadel: след --scale липсва увеличението, число от 1 до 4.");
    QTest::newRow("switch with a value") << line("--fit=2") << before << A::Fail << 1.0 << false
                                         << QStringLiteral("morvadel: опцията --fit не приема стойност.");
    QTest::newRow("scale and fit") << line("--fit --scale 2") << before << A::Fail << 1.0 << false
                                   << QStringLiteral("morvadel: --scale и --fit не може да се дадат заедно: изберете едното.");
    QTest::newRow("unknown long option") << line("--bogus") << after << A::Fail << 1.0 << false
                                         << QStringLiteral("morvadel: непозната опция „--bogus“.");
    QTest::newRow("unknown short option") << line("-x") << after << A::Fail << 1.0 << false
                                          << QStringLiteral("morvadel: непозната опция „-x“.");
    QTest::newRow("unknown option with a value") << line("--colour=red") << after << A::Fail << 1.0 << false
                                                 << QStringLiteral("morvadel: непозната опция „--colour“.");
    QTest::newRow("a word") << line("file.txt") << after << A::Fail << 1.0 << false
                            << QStringLiteral("morvadel: излишен аргумент „file.txt“.");
    QTest::newRow("options end at --") << line("-- --fit") << after << A::Fail << 1.0 << false
                                       << QStringLiteral("morvadel: излишен аргумент „--fit“.");
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Reading, reading);
    QFETCH(CommandLine::Action, action);
    QFETCH(double, scale);
    QFETCH(bool, fit);
    QFETCH(QString, firstLine);

    const CommandLine line = commandline::parse(arguments, reading);
    QCOMPARE(line.action, action);
    QCOMPARE(line.scale, scale);
    QCOMPARE(line.fit, fit);
    QCOMPARE(line.text.section(QLatin1Char('\n'), 0, 0), firstLine);
    QCOMPARE(line.exitCode(), action == CommandLine::Action::Fail ? 2 : 0);
    if (action == CommandLine::Action::Fail) {
        // The problem, then the usage, and nothing else.
        QCOMPARE(line.text.count(QLatin1Char('\n')), 2);
        QVERIFY(line.text.endsWith(QStringLiteral("\nУпотреба: ")
                                   + QFileInfo(arguments.first()).fileName()
                                   + QStringLiteral(" [--scale F | --fit] [--help] [--version]\n")));
    }
}

void TestCommandLine::scale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");

    QTest::newRow("whole") << "2" << 2.0;
    QTest::newRow("point") << "1.5" << 1.5;
    QTest::newRow("comma") << "1,5" << 1.5;
    QTest::newRow("two decimals") << "3.75" << 3.75;
    QTest::newRow("leading zero") << "01.25" << 1.25;
    QTest::newRow("lowest") << "1" << 1.0;
    QTest::newRow("highest") << "4,0" << 4.0;
    QTest::newRow("below") << "0.99" << 0.0;
    QTest::newRow("above") << "4.5" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("number then letters") << "2x" << 0.0;
    QTest::newRow("two separators") << "1.5.2" << 0.0;
    QTest::newRow("grouped") << "1,000.5" << 0.0;
    QTest::newRow("bare separator") << "2." << 0.0;
    QTest::newRow("leading separator") << ",5" << 0.0;
    QTest::newRow("exponent") << "2e0" << 0.0;
    QTest::newRow("sign") << "+2" << 0.0;
    QTest::newRow("blank") << " 2" << 0.0;
    QTest::newRow("infinity") << "inf" << 0.0;
    QTest::newRow("not a number") << "nan" << 0.0;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0662") << 0.0;
}

void TestCommandLine::scale()
{
    QFETCH(QString, text);
    QFETCH(double, factor);
    QCOMPARE(commandline::parseScale(text), factor);
}

void TestCommandLine::fitFactor_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("windowWithFrame");
    QTest::addColumn<double>("factor");

    const QSize framed = commandline::WindowSize.grownBy(commandline::TypicalFrame); // 482 x 487
    // Full HD with a 27-pixel panel: 1053 / 487 = 2.16, the height decides.
    QTest::newRow("1920 x 1080, panel") << QSize(1920, 1053) << framed << 2.0;
    QTest::newRow("1920 x 1080, no panel") << QSize(1920, 1080) << framed << 2.0;
    QTest::newRow("1366 x 768, panel") << QSize(1366, 741) << framed << 1.5;
    QTest::newRow("1280 x 1024") << QSize(1280, 1024) << framed << 2.0;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << framed << 1.5;
    QTest::newRow("800 x 600") << QSize(800, 600) << framed << 1.0;
    // Never larger than 4 times, never smaller than the window's own size.
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << framed << 4.0;
    QTest::newRow("640 x 480, too small") << QSize(640, 480) << framed << 1.0;
    // A portrait screen: the width decides.
    QTest::newRow("1080 x 1920") << QSize(1080, 1920) << framed << 2.0;
    QTest::newRow("1205 x 2000") << QSize(1205, 2000) << framed << 2.5;
    // Exactly at a step: 2.25 x 482 = 1084.5 and 2.25 x 487 = 1095.75.
    QTest::newRow("exactly 2.25") << QSize(1085, 1096) << framed << 2.25;
    QTest::newRow("a pixel short of 2.25") << QSize(1085, 1095) << framed << 2.0;
    QTest::newRow("exactly twice") << QSize(964, 974) << framed << 2.0;
    QTest::newRow("empty window") << QSize(1920, 1080) << QSize() << 1.0;
}

void TestCommandLine::fitFactor()
{
    QFETCH(QSize, available);
    QFETCH(QSize, windowWithFrame);
    QFETCH(double, factor);
    QCOMPARE(commandline::fitFactor(available, windowWithFrame), factor);
}

void TestCommandLine::applyScale_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QByteArray>("result");

    QTest::newRow("plain desktop") << QByteArray() << 1.5 << QByteArray("1.5");
    QTest::newRow("on top of the desktop's factor") << QByteArray("1.25") << 2.0 << QByteArray("2.5");
    QTest::newRow("unreadable desktop factor") << QByteArray("big") << 2.0 << QByteArray("2");
    QTest::newRow("factor 1 leaves it alone") << QByteArray() << 1.0 << QByteArray();
    QTest::newRow("factor 1 keeps the desktop's") << QByteArray("1.25") << 1.0 << QByteArray("1.25");
}

void TestCommandLine::applyScale()
{
    QFETCH(QByteArray, desktop);
    QFETCH(double, factor);
    QFETCH(QByteArray, result);

    const QByteArray saved = qgetenv("QT_SCALE_FACTOR");
    if (desktop.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", desktop);
    commandline::applyScale(factor);
    const QByteArray actual = qgetenv("QT_SCALE_FACTOR");
    const bool wasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", saved);
    QCOMPARE(wasSet, !result.isNull());
    QCOMPARE(actual, result);
}

// --fit sizes the window before it exists: its idea of the size must be the window's.
void TestCommandLine::windowSizeIsTheWindows()
{
    const Morvadel window;
    QCOMPARE(window.size(), commandline::WindowSize);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
