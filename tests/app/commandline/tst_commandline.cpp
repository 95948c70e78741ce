/*
 * Tests the command-line parser through table-driven QTest slots: each _data slot adds rows of
 * arguments or values with the expected result, and its partner feeds every row to one parser
 * function. A failure is judged by its action, by the first line of its text and by the usage
 * after it. A start is judged by the scale, fit, pace, cross and lesson fields. The environment
 * tests write the saved variables back before comparing, since a failed QCOMPARE returns at once.
 */
#include "commandline/commandline.h"
#include "simulation/crosstable.h"
#include "helpers.h"
#include "window/mainwindow.h"

#include <QTest>

using commandline::CommandLine;
// QTest::addColumn needs a registered metatype, so this lets the parse table carry the expected
// Action.
Q_DECLARE_METATYPE(CommandLine::Action)

// The command line as functions: what each line asks for, how a message shows an
// argument, the scale factors it takes from the command line and the environment, and
// the factor that --fit picks for a screen.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void pace_data();
    void pace();
    void lesson_data();
    void lesson();
    void cross_data();
    void cross();
    void crossNamedWithASpace();
    void quoted_data();
    void quoted();
    void scale_data();
    void scale();
    void desktopScales_data();
    void desktopScales();
    void fitFactor_data();
    void fitFactor();
    void applyScale_data();
    void applyScale();
    void windowSizeIsTheWindows();
};

void TestCommandLine::parse_data()
{
    // The columns are the whole argument list with the program first, the action, the scale and
    // fit the line yields, and the first line of the text (empty where nothing is printed).
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<QString>("firstLine");

    using A = CommandLine::Action;
    // This is a path, so the rows check that messages name the program by its file name alone.
    const QString program = QStringLiteral("/usr/bin/morvadel");
    // Splits on single spaces and skips empty parts, so line("") is the program alone. An argument
    // holding a space or a control character needs a list written out by hand, as in the rows near
    // the end.
    const auto line = [&](const char *arguments) {
        QStringList list{program};
        list << QString::fromUtf8(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return list;
    };
    // Help prints this usage as its first line; after a failure it follows the problem as the
    // second line.
    const QString usage = QStringLiteral("Употреба: morvadel [--scale F | --fit] [--pace N] [--cross ИМЕ] [--lesson] [--help] [--version]");
    // %1 is filled with the offending text inside „“, the same quotes that the quoted tests
    // expect.
    const QString badScale =
        QStringLiteral("morvadel: след --scale трябва да стои число от 1 до 4, например 1,5, а не „%1“.");
    const QString noValue = QStringLiteral("morvadel: опцията %1 не приема стойност.");
    const QString twice = QStringLiteral("morvadel: опцията %1 е дадена повече от веднъж.");
    const QString unknown = QStringLiteral("morvadel: непозната опция „%1“.");

    // With no options the defaults hold: a start, scale 1, no fit, nothing printed.
    QTest::newRow("nothing") << line("") << A::Start << 1.0 << false << QString();
    QTest::newRow("scale with a point") << line("--scale 1.5") << A::Start << 1.5 << false << QString();
    // A decimal comma reads like a point, and the value may follow after "=" or as the next
    // argument.
    QTest::newRow("scale with a comma") << line("--scale 1,5") << A::Start << 1.5 << false << QString();
    QTest::newRow("scale in one word") << line("--scale=2.25") << A::Start << 2.25 << false << QString();
    QTest::newRow("scale, single dash") << line("-scale 3") << A::Start << 3.0 << false << QString();
    QTest::newRow("scale 1") << line("--scale 1") << A::Start << 1.0 << false << QString();
    QTest::newRow("scale 4") << line("--scale 4") << A::Start << 4.0 << false << QString();
    QTest::newRow("fit") << line("--fit") << A::Start << 1.0 << true << QString();
    // Qt's own options are known: with one dash or two, values apart or (for a few) after "=".
    QTest::newRow("Qt's options") << line("-platform offscreen -reverse -style=fusion --scale 2") << A::Start << 2.0
                                  << false << QString();
    // The values ":1" and "800x600" are taken by -display and -geometry, so neither counts as a
    // stray argument.
    QTest::newRow("Qt's X11 options") << line("-display :1 -geometry 800x600 -name m -title t --fit") << A::Start
                                      << 1.0 << true << QString();
    QTest::newRow("Qt's option with two dashes") << line("--platform offscreen --stylesheet=a.qss") << A::Start
                                                 << 1.0 << false << QString();
    // -qwindowtitle takes a value, so "--fit" is consumed as that value and fit stays false.
    QTest::newRow("a Qt option's value is not an option") << line("-qwindowtitle --fit") << A::Start << 1.0 << false
                                                           << QString();
    QTest::newRow("help") << line("--help") << A::ShowHelp << 1.0 << false << usage;
    QTest::newRow("-h") << line("-h") << A::ShowHelp << 1.0 << false << usage;
    QTest::newRow("help among Qt's options") << line("-platform offscreen --help -reverse") << A::ShowHelp << 1.0
                                             << false << usage;
    QTest::newRow("version") << line("--version") << A::ShowVersion << 1.0 << false
                             << QStringLiteral("morvadel " MORVADEL_VERSION);
    QTest::newRow("-v") << line("-v") << A::ShowVersion << 1.0 << false << QStringLiteral("morvadel " MORVADEL_VERSION);
    // The name comes from the first argument's file name, so "./morvadel-1" shows as "morvadel-1".
    QTest::newRow("the name it was started by") << QStringList{QStringLiteral("./morvadel-1"), "-v"}
                                                << A::ShowVersion << 1.0 << false
                                                << QStringLiteral("morvadel-1 " MORVADEL_VERSION);

    // The scale must lie in 1 to 4 inclusive: 0, 9, 4.01, 0,75 and -2 fail. On failure the scale
    // stays 1 and the text is quoted back as given.
    QTest::newRow("letters") << line("--scale abc") << A::Fail << 1.0 << false << badScale.arg("abc");
    QTest::newRow("zero") << line("--scale 0") << A::Fail << 1.0 << false << badScale.arg("0");
    QTest::newRow("nine") << line("--scale 9") << A::Fail << 1.0 << false << badScale.arg("9");
    QTest::newRow("just over four") << line("--scale 4.01") << A::Fail << 1.0 << false << badScale.arg("4.01");
    QTest::newRow("below one") << line("--scale 0,75") << A::Fail << 1.0 << false << badScale.arg("0,75");
    QTest::newRow("negative") << line("--scale -2") << A::Fail << 1.0 << false << badScale.arg("-2");
    QTest::newRow("empty, in one word") << line("--scale=") << A::Fail << 1.0 << false << badScale.arg("");
    // A problem wins over help wherever it stands: this bad scale comes before --help, and the
    // unknown option below comes after it.
    QTest::newRow("a bad scale beats help") << line("--scale 9 --help") << A::Fail << 1.0 << false
                                            << badScale.arg("9");
    // A value missing at the end of the line gets its own message, even when an earlier --scale
    // had a value.
    QTest::newRow("missing value") << line("--scale") << A::Fail << 1.0 << false
                                   << QStringLiteral("morvadel: след --scale липсва увеличението, число от 1 до 4.");
    QTest::newRow("second scale without value") << line("--scale 2 --scale") << A::Fail << 1.0 << false
                                                << QStringLiteral("morvadel: след --scale липсва увеличението, число от 1 до 4.");
    QTest::newRow("Qt's option without its value") << line("--fit -platform") << A::Fail << 1.0 << false
                                                   << QStringLiteral("morvadel: след -platform липсва стойност.");
    // Unlike -style, which took "=" above, -platform wants its value as a separate argument.
    QTest::newRow("Qt's option with =") << line("-platform=offscreen") << A::Fail << 1.0 << false
                                        << QStringLiteral("morvadel: стойността на -platform се дава като отделен "
                                                          "аргумент: -platform СТОЙНОСТ.");
    // Options that take no value fail when given one after "=", Qt's -reverse as much as the
    // program's own.
    QTest::newRow("--fit=2") << line("--fit=2") << A::Fail << 1.0 << false << noValue.arg("--fit");
    QTest::newRow("--help=1") << line("--help=1") << A::Fail << 1.0 << false << noValue.arg("--help");
    QTest::newRow("--version=x") << line("--version=x") << A::Fail << 1.0 << false << noValue.arg("--version");
    QTest::newRow("-reverse=yes") << line("-reverse=yes") << A::Fail << 1.0 << false << noValue.arg("-reverse");
    QTest::newRow("scale twice") << line("--scale 2 --scale 3") << A::Fail << 1.0 << false << twice.arg("--scale");
    QTest::newRow("fit twice") << line("--fit --fit") << A::Fail << 1.0 << false << twice.arg("--fit");
    // -h and --help are one option, and the message names it by its long spelling.
    QTest::newRow("help in two spellings") << line("-h --help") << A::Fail << 1.0 << false << twice.arg("--help");
    QTest::newRow("Qt's option twice") << line("-platform xcb -platform offscreen") << A::Fail << 1.0 << false
                                       << twice.arg("-platform");
    // --scale and --fit exclude each other, whichever comes first.
    QTest::newRow("scale and fit") << line("--fit --scale 2") << A::Fail << 1.0 << false
                                   << QStringLiteral("morvadel: --scale и --fit не могат да се използват заедно: "
                                                     "изберете едното.");
    QTest::newRow("unknown long option") << line("--bogus") << A::Fail << 1.0 << false << unknown.arg("--bogus");
    QTest::newRow("unknown short option") << line("-x") << A::Fail << 1.0 << false << unknown.arg("-x");
    QTest::newRow("unknown option with a value") << line("--colour=red") << A::Fail << 1.0 << false
                                                 << unknown.arg("--colour");
    QTest::newRow("unknown option beats help") << line("--help --bogus") << A::Fail << 1.0 << false
                                               << unknown.arg("--bogus");
    QTest::newRow("unknown option among Qt's") << line("-reverse --bogus -platform offscreen") << A::Fail << 1.0
                                               << false << unknown.arg("--bogus");
    QTest::newRow("a word") << line("file.txt") << A::Fail << 1.0 << false
                            << QStringLiteral("morvadel: излишен аргумент „file.txt“.");
    // After "--" every argument counts as a plain word, so --fit is reported as an extra argument.
    QTest::newRow("options end at --") << line("-- --fit") << A::Fail << 1.0 << false
                                       << QStringLiteral("morvadel: излишен аргумент „--fit“.");
    // Control characters are shown as backslash escapes, so the message stays one line of plain
    // text in a terminal.
    QTest::newRow("terminal codes") << QStringList{program, "--scale", "\x1b[2J\x1b]0;pwned\a"} << A::Fail << 1.0
                                    << false << badScale.arg("\\e[2J\\e]0;pwned\\a");
    // An unescaped line break would split the message, and its first line would no longer be the
    // whole problem.
    QTest::newRow("a line break in an option's name") << QStringList{program, "--a\nb"} << A::Fail << 1.0 << false
                                                      << unknown.arg("--a\\nb");
}

void TestCommandLine::pace_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<sim::Pace>("pace");
    QTest::addColumn<QString>("problem"); // empty: the program starts

    QTest::newRow("none: as laid out") << "" << sim::Pace::Normal << "";
    QTest::newRow("1") << "--pace 1" << sim::Pace::Normal << "";
    // Only the values 1 and 10 are taken, for Normal and Fast; AtOnce has no spelling here.
    QTest::newRow("10") << "--pace 10" << sim::Pace::Fast << "";
    QTest::newRow("10, in one word") << "--pace=10" << sim::Pace::Fast << "";
    QTest::newRow("10 with a scale") << "--scale 2 --pace 10" << sim::Pace::Fast << "";
    QTest::newRow("5") << "--pace 5" << sim::Pace::Normal << "morvadel: след --pace трябва да стои 1 или 10, а не „5“.";
    // The value is matched as written: "010" fails even though it reads as ten.
    QTest::newRow("010") << "--pace 010" << sim::Pace::Normal
                         << "morvadel: след --pace трябва да стои 1 или 10, а не „010“.";
    QTest::newRow("no value") << "--pace" << sim::Pace::Normal << "morvadel: след --pace липсва стойност.";
    // A repeat fails even when each value alone would be fine, and the pace stays Normal.
    QTest::newRow("twice") << "--pace 1 --pace 10" << sim::Pace::Normal
                           << "morvadel: опцията --pace е дадена повече от веднъж.";
}

namespace {

// The command line "morvadel <arguments>", with what it says of a problem checked: its
// first line, or nothing and a start.
CommandLine parsedSaying(const QString &arguments, const QString &problem)
{
    // The program is named without a path, so failure texts begin with the bare name, as the
    // expected problems do.
    const CommandLine line = commandline::parse(QStringList{QStringLiteral("morvadel")}
                                                + arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    // On failure QCOMPARE returns from the function that holds it, which must return void. The
    // lambda gives it such a function, and the line is returned either way.
    [&] {
        QCOMPARE(line.action, problem.isEmpty() ? CommandLine::Action::Start : CommandLine::Action::Fail);
        QCOMPARE(line.text.section(QLatin1Char('\n'), 0, 0), problem);
    }();
    return line;
}

} // namespace

void TestCommandLine::pace()
{
    QFETCH(QString, arguments);
    QFETCH(sim::Pace, pace);
    QFETCH(QString, problem);
    QCOMPARE(parsedSaying(arguments, problem).pace, pace);
}

void TestCommandLine::cross_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("cross");
    QTest::addColumn<QString>("problem");
    // The message lists every lesson name in the order of Lessons, with names that hold a space in
    // double quotes.
    const QString wrong = QStringLiteral("morvadel: след --cross трябва да стои кръстосване: 1:4:6:4:1, 9:3:3:1, "
                                         "9:(3+3):1, 9:3:(3+1), (9+3):3:1, 3:1, 1:2:1, 1:1, \"1:1:1:1 анализиращо\", "
                                         "\"2:1:1 свързано с пола\", \"1:1:1:1 кръвни групи\", 9:7, 13:3 или 15:1, а не „%1“.");
    QTest::newRow("none: no variant chosen") << "" << -1 << "";
    // The expected indices are the names' positions in Lessons: 0 for the first, 4 for (9+3):3:1,
    // 5 for 3:1 and 13 for 15:1.
    QTest::newRow("the first") << "--cross 1:4:6:4:1" << 0 << "";
    QTest::newRow("9:3:3:1") << "--cross 9:3:3:1" << 1 << "";
    QTest::newRow("brackets and a plus, in one word") << "--cross=(9+3):3:1" << 4 << "";
    QTest::newRow("with the projector's options") << "--fit --pace 10 --cross 9:3:(3+1) --lesson" << 3 << "";
    QTest::newRow("a cross of another lesson") << "--cross 3:1" << 5 << "";
    QTest::newRow("the last") << "--cross=15:1" << 13 << "";
    // Names must match whole. A ratio that no lesson has, the first half of a name with a space,
    // or a name with a letter added all fail and leave -1.
    QTest::newRow("a ratio of no cross") << "--cross 3:3" << -1 << wrong.arg("3:3");
    QTest::newRow("half of a name with a space") << "--cross 1:1:1:1" << -1 << wrong.arg("1:1:1:1");
    QTest::newRow("spaced out") << "--cross 9:3:3:1x" << -1 << wrong.arg("9:3:3:1x");
    QTest::newRow("no value") << "--cross" << -1 << "morvadel: след --cross липсва стойност.";
    QTest::newRow("twice") << "--cross 9:3:3:1 --cross 9:3:3:1" << -1
                           << "morvadel: опцията --cross е дадена повече от веднъж.";
}

void TestCommandLine::cross()
{
    QFETCH(QString, arguments);
    QFETCH(int, cross);
    QFETCH(QString, problem);
    QCOMPARE(parsedSaying(arguments, problem).cross, cross);
}

// A shell passes a quoted name as one argument, space and all.
void TestCommandLine::crossNamedWithASpace()
{
    // These are the three names that hold a space, each given as a single argument.
    for (const QString &name : {QStringLiteral("1:1:1:1 анализиращо"), QStringLiteral("2:1:1 свързано с пола"),
                                QStringLiteral("1:1:1:1 кръвни групи")}) {
        const CommandLine line = commandline::parse({QStringLiteral("morvadel"), QStringLiteral("--cross"), name});
        QCOMPARE(line.action, CommandLine::Action::Start);
        // crossCaption must give back the exact name for the index that the parser chose.
        QCOMPARE(QString::fromUtf8(sim::crossCaption(line.cross).data()), name);
        // These indices lie past the window's CrossTable, among the crosses of the other lessons.
        QVERIFY(line.cross >= int(sim::CrossTable.size()));
    }
}

void TestCommandLine::lesson_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("lesson");
    QTest::addColumn<QString>("problem");
    // --lesson is a plain switch: false without it, true with it, and a failure when given a value
    // or repeated.
    QTest::newRow("none: the window alone") << "" << false << "";
    QTest::newRow("lesson") << "--lesson" << true << "";
    QTest::newRow("with the projector's other options") << "--fit --pace 10 --lesson" << true << "";
    QTest::newRow("a value") << "--lesson=1" << false << "morvadel: опцията --lesson не приема стойност.";
    QTest::newRow("twice") << "--lesson --lesson" << false << "morvadel: опцията --lesson е дадена повече от веднъж.";
}

void TestCommandLine::lesson()
{
    QFETCH(QString, arguments);
    QFETCH(bool, lesson);
    QFETCH(QString, problem);
    QCOMPARE(parsedSaying(arguments, problem).lesson, lesson);
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(double, scale);
    QFETCH(bool, fit);
    QFETCH(QString, firstLine);

    const CommandLine line = commandline::parse(arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.scale, scale);
    QCOMPARE(line.fit, fit);
    QCOMPARE(line.text.section(QLatin1Char('\n'), 0, 0), firstLine);
    // exitCode is 2 for a failure and 0 for a start, help or version alike.
    QCOMPARE(line.exitCode(), action == CommandLine::Action::Fail ? 2 : 0);
    if (action == CommandLine::Action::Fail) {
        // The problem, then the usage, and nothing else.
        QCOMPARE(line.text.count(QLatin1Char('\n')), 2);
        // The usage names the program by the file name of the first argument and ends with a line
        // break, so the two breaks counted above close the problem and the usage.
        QVERIFY(line.text.endsWith(QStringLiteral("\nУпотреба: ")
                                   + QFileInfo(arguments.first()).fileName()
                                   + QStringLiteral(" [--scale F | --fit] [--pace N] [--cross ИМЕ] [--lesson] [--help] [--version]\n")));
    }
}

void TestCommandLine::quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Sixty characters are the most that quoted shows before cutting.
    const QString sixty = QString(60, QLatin1Char('x'));
    QTest::newRow("plain") << "1,5" << "„1,5“";
    QTest::newRow("empty") << "" << "„“";
    QTest::newRow("Cyrillic") << "две" << "„две“";
    // ESC is written \e and BEL \a, and CR, LF and tab become \r, \n and \t.
    QTest::newRow("escape and bell") << "\x1b]0;pwned\a" << "„\\e]0;pwned\\a“";
    QTest::newRow("line breaks and tab") << "a\r\nb\tc" << "„a\\r\\nb\\tc“";
    // Other control characters, C0, DEL and C1 alike, become \x followed by two lowercase hex
    // digits.
    QTest::newRow("other C0 control") << "a\x01" << "„a\\x01“";
    QTest::newRow("DEL") << "a\x7f" << "„a\\x7f“";
    QTest::newRow("C1 control (CSI)") << QStringLiteral("a\u009b2J") << "„a\\x9b2J“";
    QTest::newRow("right-to-left override") << QStringLiteral("a\u202eb") << "„a\\u{202e}b“";
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << "„a\\u{2028}b“";
    // A backslash is doubled, so a typed "\e" cannot be mistaken for an escaped ESC.
    QTest::newRow("backslash, so that escapes stay unambiguous") << "a\\e" << "„a\\\\e“";
    QTest::newRow("sixty characters") << sixty << "„" + sixty + "“";
    // Past sixty characters the text is cut to sixty and an ellipsis goes before the closing
    // quote, however long the input.
    QTest::newRow("sixty-one characters") << sixty + "y" << "„" + sixty + "…“";
    QTest::newRow("4 KiB") << QString(4096, QLatin1Char('z')) << "„" + QString(60, QLatin1Char('z')) + "…“";
    // An escape is never cut in half.
    QTest::newRow("escape at the limit") << QString(59, QLatin1Char('x')) + "\x1b" << "„" + QString(59, QLatin1Char('x')) + "…“";
    // A character outside the BMP is one character, not two halves.
    QTest::newRow("emoji at the limit") << QString(59, QLatin1Char('x')) + QStringLiteral("\U0001F600")
                                        << "„" + QString(59, QLatin1Char('x')) + QStringLiteral("\U0001F600") + "“";
}

void TestCommandLine::quoted()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(commandline::quoted(text), shown);
}

// parseScale returns 0 for any text it rejects, so every 0.0 row is a rejection.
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
    // Only digits with at most one separator followed by more digits pass. Grouping, a bare or
    // leading separator, an exponent, a sign, a blank, inf, nan and non-Latin digits all fail.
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

void TestCommandLine::desktopScales_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("kept");

    // QT_SCALE_FACTOR holds one factor. QT_SCREEN_SCALE_FACTORS holds a list separated by
    // semicolons, each entry either bare or after a screen name and "=".
    const QByteArray one = "QT_SCALE_FACTOR";
    const QByteArray screens = "QT_SCREEN_SCALE_FACTORS";
    // Kept values lie in 0.25 to 4, wider than the 1 to 4 of --scale, and here a decimal comma is
    // rejected. An empty value counts as unset and is kept.
    QTest::newRow("1.5") << one << QByteArray("1.5") << true;
    QTest::newRow("lowest, 0.25") << one << QByteArray("0.25") << true;
    QTest::newRow("highest, 4") << one << QByteArray("4") << true;
    QTest::newRow("empty is unset") << one << QByteArray("") << true;
    QTest::newRow("zero") << one << QByteArray("0") << false;
    QTest::newRow("negative") << one << QByteArray("-1") << false;
    QTest::newRow("not a number") << one << QByteArray("nan") << false;
    QTest::newRow("infinite") << one << QByteArray("inf") << false;
    QTest::newRow("tiny") << one << QByteArray("1e-300") << false;
    QTest::newRow("huge") << one << QByteArray("1e300") << false;
    QTest::newRow("just below 0.25") << one << QByteArray("0.24") << false;
    QTest::newRow("just over 4") << one << QByteArray("4.01") << false;
    QTest::newRow("decimal comma") << one << QByteArray("1,5") << false;
    QTest::newRow("letters") << one << QByteArray("big") << false;
    QTest::newRow("screens in order") << screens << QByteArray("1;2") << true;
    QTest::newRow("screens by name") << screens << QByteArray("HDMI-1=1.5;DP-2=2") << true;
    QTest::newRow("trailing semicolon") << screens << QByteArray("1.25;") << true;
    // One bad entry drops the whole list, the good entries with it.
    QTest::newRow("one screen infinite") << screens << QByteArray("1;inf") << false;
    QTest::newRow("one named screen zero") << screens << QByteArray("HDMI-1=0;DP-2=2") << false;
    QTest::newRow("one screen not a number") << screens << QByteArray("nan") << false;
    QTest::newRow("one screen negative") << screens << QByteArray("2;-1") << false;
}

// Each variable is kept or dropped whole, with one warning line naming it and its value.
void TestCommandLine::desktopScales()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, kept);

    // Both variables are saved and cleared first, so only the one under test is set when
    // dropUnusableDesktopScales runs.
    const QByteArray savedOne = qgetenv("QT_SCALE_FACTOR");
    const QByteArray savedScreens = qgetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv(variable.constData(), value);
    // Windows has no empty variables: there an empty value unsets it.
    const bool set = qEnvironmentVariableIsSet(variable.constData());
    const QStringList warnings = commandline::dropUnusableDesktopScales();
    const bool stillSet = qEnvironmentVariableIsSet(variable.constData());
    const QByteArray after = qgetenv(variable.constData());
    qputenv("QT_SCALE_FACTOR", savedOne);
    qputenv("QT_SCREEN_SCALE_FACTORS", savedScreens);

    // Where setting the empty value left the variable unset, set is false and stillSet must be
    // false too. Otherwise a kept variable stays set.
    QCOMPARE(stillSet, kept && set);
    if (kept) {
        QCOMPARE(after, value);
        QCOMPARE(warnings, QStringList());
    } else {
        // The value appears inside „“ as given, followed by the allowed range 0,25 to 4.
        QCOMPARE(warnings,
                 QStringList{QStringLiteral("%1=„%2“ не се взема предвид: увеличението трябва да е число от 0,25 до 4.")
                                 .arg(QString::fromLatin1(variable), QString::fromLatin1(value))});
    }
}

void TestCommandLine::fitFactor_data()
{
    // Each row gives the screen's available area, the window's size before scaling, the frame's
    // margins, and the factor that --fit should pick. Every expected factor is a multiple of 0.25.
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("factor");

    const QSizeF window(layout::ClientSize); // 474 x 447
    const QMargins none;
    const QMargins typical = commandline::TypicalFrame; // 8 x 40 in all
    const QMargins thin(1, 20, 1, 1);                    // a title bar and hairlines
    // Full HD: 2.25 is 1067 x 1006 (1066.5 rounded up), which leaves 74 pixels for a frame.
    QTest::newRow("1920 x 1080, frame") << QSize(1920, 1080) << window << typical << 2.25;
    QTest::newRow("1920 x 1080, no frame") << QSize(1920, 1080) << window << none << 2.25;
    QTest::newRow("1920 x 1080, 27-pixel panel, frame") << QSize(1920, 1053) << window << typical << 2.25;
    // A factor of 2.5 makes the window 1185 x 1118, which fits 1920 x 1200; 2.75 would need 1229
    // rows.
    QTest::newRow("1920 x 1200, no frame") << QSize(1920, 1200) << window << none << 2.5;
    QTest::newRow("1920 x 1200, frame") << QSize(1920, 1200) << window << typical << 2.5;
    // A factor of 1.5 gives 711 x 671, and 671 + 40 = 711 fits into 741; at 1.75 the height alone,
    // 782, is already too much.
    QTest::newRow("1366 x 768, panel, frame") << QSize(1366, 741) << window << typical << 1.5;
    // Where the frame decides: 1006 + 21 fits into 1040, 1006 + 40 does not.
    QTest::newRow("1280 x 1024, no frame") << QSize(1280, 1024) << window << none << 2.25;
    QTest::newRow("1280 x 1024, thin frame") << QSize(1280, 1024) << window << thin << 2.0;
    QTest::newRow("1280 x 1040, thin frame") << QSize(1280, 1040) << window << thin << 2.25;
    QTest::newRow("1280 x 1040, frame") << QSize(1280, 1040) << window << typical << 2.0;
    // 447 x 1.25 = 558.75, rounded to 559: with 40 pixels of frame, 599 of 600.
    QTest::newRow("800 x 600, frame") << QSize(800, 600) << window << typical << 1.25;
    // The frame is 42 high here: 559 + 42 = 601, one past 600, so 1.25 fails.
    QTest::newRow("800 x 600, a taller frame") << QSize(800, 600) << window << QMargins(4, 38, 4, 4) << 1.0;
    // Never larger than 4 times, never smaller than the window's own size.
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << window << typical << 4.0;
    // Even 1.0 needs 447 + 40 = 487 rows, more than 480, yet the factor goes no lower than 1.
    QTest::newRow("640 x 480, too small") << QSize(640, 480) << window << typical << 1.0;
    // A portrait screen: the width decides.
    QTest::newRow("1080 x 1920, frame") << QSize(1080, 1920) << window << typical << 2.25;
    QTest::newRow("1205 x 2000, frame") << QSize(1205, 2000) << window << typical << 2.5;
    // Exactly at a step, and a pixel short: 474 x 2.25 = 1066.5 is 1067 pixels.
    QTest::newRow("exactly 2.25") << QSize(1067 + 8, 1006 + 40) << window << typical << 2.25;
    QTest::newRow("a pixel too narrow for 2.25") << QSize(1066 + 8, 1006 + 40) << window << typical << 2.0;
    QTest::newRow("a pixel too low for 2.25") << QSize(1067 + 8, 1005 + 40) << window << typical << 2.0;
    QTest::newRow("exactly twice") << QSize(948, 894) << window << none << 2.0;
    // A desktop that already doubles everything: the window has twice the pixels.
    QTest::newRow("3840 x 2160 at 2, frame") << QSize(3840, 2160) << window * 2 << typical << 2.25;
    // At 3.75, 592.5 x 558.75 needs about 2095 rows plus 40, within 2160; 4 would need 2235.
    QTest::newRow("3840 x 2160 at 1.25, frame") << QSize(3840, 2160) << window * 1.25 << typical << 3.75;
    // An empty window, or a frame taller than the screen, leaves nothing to fit, and the factor
    // falls back to 1.
    QTest::newRow("empty window") << QSize(1920, 1080) << QSizeF() << typical << 1.0;
    QTest::newRow("frame larger than the screen") << QSize(1920, 1080) << window << QMargins(0, 2000, 0, 0) << 1.0;
}

void TestCommandLine::fitFactor()
{
    QFETCH(QSize, available);
    QFETCH(QSizeF, window);
    QFETCH(QMargins, frame);
    QFETCH(double, factor);
    QCOMPARE(commandline::fitFactor(available, window, frame), factor);
}

void TestCommandLine::applyScale_data()
{
    // A null desktop value means QT_SCALE_FACTOR is unset; a null result means it must stay unset.
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QByteArray>("result");

    QTest::newRow("plain desktop") << QByteArray() << 1.5 << QByteArray("1.5");
    // The factor multiplies the desktop's own: 1.25 x 2 = 2.5. A desktop value that does not read
    // as a number is replaced, so 2 stays 2.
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

    // The saved value is written back before the comparisons run, since a failed QCOMPARE returns
    // at once.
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
    // The window is built without being shown. Its size must equal layout::ClientSize, the 474 x
    // 447 that fitFactor_data scales.
    const MainWindow window;
    QCOMPARE(window.size(), layout::ClientSize);
}

MORVADEL_WINDOW_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
