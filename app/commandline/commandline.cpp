/*
 * Reads the argument list into a CommandLine and does the screen and scaling work that must happen
 * before the real application starts. parse() registers the program's options and Qt's known ones
 * with a QCommandLineParser and lets it read everything. It then judges the result itself in
 * problemWith(), which walks the raw arguments again to keep the user's spelling.
 * dropUnusableDesktopScales() and applyScale() change the environment that the application reads
 * at start. fitToScreen() builds a short-lived QGuiApplication of its own, so it has to run while
 * no other application object exists.
 */
#include "commandline/commandline.h"

#include "commandline/x11frame.h"
#include "simulation/crosstable.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace commandline {

namespace {

// Our options: names, value name (empty for a switch), Bulgarian help.
struct OptionText {
    QStringList names;
    QString valueName;
    QString description;
};

// "F" is the value name shown after --scale in the help; parseScale() decides whether the value is
// taken.
const OptionText Scale{{QStringLiteral("scale")}, QStringLiteral("F"),
                       QStringLiteral("Отваря прозореца F пъти по-голям и всичко в него остава рязко; F е от 1 "
                                      "до 4, например 1,5 или 1.5.")};
const OptionText Fit{{QStringLiteral("fit")}, {},
                     QStringLiteral("Отваря прозореца възможно най-голям (на стъпки от 0,25, до 4 пъти), така "
                                    "че да се побира на екрана с рамката си, и в средата му (на Wayland мястото "
                                    "му избира работната среда). За проектор.")};
const OptionText Pace{{QStringLiteral("pace")}, QStringLiteral("N"),
                      QStringLiteral("Темпото на опитите: 1 (10 тегления в секунда, както без опцията) или 10 "
                                     "(десет пъти по-бързо).")};
// The crosses by name, as their option buttons and menus show them.
QStringList crossNames()
{
    // A name's index in this list is its cross row, so parse() can turn a --cross value into a row
    // with indexOf.
    QStringList names;
    for (int cross = 0; cross < sim::CrossCount; ++cross)
        names << sim::crossName(cross);
    return names;
}

QString orList(const QStringList &names)
{
    // ["a", "b", "c"] becomes "a, b или c"; a single name "a" becomes " или a".
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" или ") + names.last();
}

// The names as a shell takes them: those with a space in quotes.
QStringList typedCrossNames()
{
    // The quotes are only for the help text; problemWith() and parse() compare against the
    // unquoted crossNames().
    QStringList names = crossNames();
    for (QString &name : names) {
        if (name.contains(QLatin1Char(' ')))
            name = QLatin1Char('"') + name + QLatin1Char('"');
    }
    return names;
}

// The help splits the names at CrossTable.size(): the window's variants first, then the crosses of
// the other lessons.
const OptionText Cross{{QStringLiteral("cross")}, QStringLiteral("ИМЕ"),
                       QStringLiteral("Започва с избрано кръстосване: ИМЕ е един от петте варианта на прозореца "
                                      "(%1) или кръстосване от другите уроци (%2).")
                           .arg(orList(typedCrossNames().mid(0, int(sim::CrossTable.size()))),
                                orList(typedCrossNames().mid(int(sim::CrossTable.size()))))};
const OptionText Lesson{{QStringLiteral("lesson")}, {},
                        QStringLiteral("Отваря и изгледа за урок на цял екран: решетката на Пънет с всяко "
                                       "теглене и стълбовете с имената на класовете, за проектор. F11 го "
                                       "отваря и затваря, Esc го затваря.")};
const OptionText Help{{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("Показва тази помощ.")};
const OptionText Version{{QStringLiteral("v"), QStringLiteral("version")}, {},
                         QStringLiteral("Показва версията на програмата.")};
// In the order that --help lists them.
const OptionText *const Options[] = {&Scale, &Fit, &Pace, &Cross, &Lesson, &Help, &Version};

// The options that Qt 6 takes out of argv when the application starts, with one dash
// or two: QCoreApplication's, QGuiApplication's, QApplication's and those of the X11
// platform. A value follows as the next argument; only a few also take "-name=value".
struct QtOption {
    const char *name;
    bool takesValue;
    bool valueAfterEquals;
};
// parse() adds every entry to the parser, so these names never count as unknown. takesValue
// decides whether the next argument is skipped as a value, and valueAfterEquals whether
// "-name=value" passes problemWith(): "-style=fusion" passes, "-platform=xcb" is refused.
constexpr QtOption QtOptions[] = {
    {"qmljsdebugger", true, true},
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowtitle", true, false},
    {"qwindowicon", true, false},
    {"reverse", false, false},
    {"session", true, false},
    {"style", true, true},
    {"testability", false, false},
    {"stylesheet", true, true},
    {"widgetcount", false, false},
    {"display", true, false},
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"nograb", false, false},
    {"dograb", false, false},
};

// A linear search by exact name; nullptr for the program's own options and for unknown names.
const QtOption *qtOption(const QString &name)
{
    for (const QtOption &option : QtOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// An empty valueName makes a switch (--fit, --lesson, -h, -v); any other makes an option that
// needs a value.
QCommandLineOption optionOf(const OptionText &text)
{
    return text.valueName.isEmpty() ? QCommandLineOption(text.names, text.description)
                                    : QCommandLineOption(text.names, text.description, text.valueName);
}

QString programName(const QStringList &arguments)
{
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    // Only the file name of argv[0] is kept, made printable and cut to quoting::MaxQuoted; with no
    // usable name the fixed "morvadel" is used.
    return name.isEmpty() ? QStringLiteral("morvadel") : quoting::printable(name, quoting::MaxQuoted);
}

QString usageLine(const QString &program)
{
    return QStringLiteral("Употреба: %1 [--scale F | --fit] [--pace N] [--cross ИМЕ] [--lesson] [--help] [--version]")
        .arg(program);
}

// Words of `text` in lines of at most `width` characters, each line after the first
// indented by `indent`.
QString wrapped(const QString &text, int indent, int width)
{
    QString out;
    // column counts from indent because the caller has already padded the first line to that
    // column. The first word on a line is never broken, even when it is wider than width.
    int column = indent;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // With indent 17 and width 79, after a 5-letter word column is 22; a 60-letter word would
        // reach 22+1+60 = 83 > 79, so a new line indented by 17 spaces starts.
        if (column > indent && column + 1 + word.size() > width) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

QString helpText(const QString &program)
{
    // The left column is padded to Indent-1 characters and followed by one space, so each
    // description starts at column 17, the same column that wrapped() uses for its continuation
    // lines.
    constexpr int Indent = 17;
    constexpr int Width = 79;
    QString text = usageLine(program) + QLatin1Char('\n');
    text += wrapped(QStringLiteral("Биология - генетика, решетка на Пънет: как решетката на Пънет показва "
                                   "съотношенията на фенотиповете при дихибридно кръстосване и как честотите на "
                                   "случайните тегления се приближават до дяловете по решетката. Изберете един от петте варианта "
                                   "(1:4:6:4:1, 9:3:3:1, 9:(3+3):1, 9:3:(3+1) или (9+3):3:1) на кръстосването "
                                   "AaBb × AaBb и натиснете „Изчисли“: опитът спира сам, когато стълбът на "
                                   "един клас стигне до върха на диаграмата."),
                    0, Width);
    text += QStringLiteral("\n\nОпции:\n");
    for (const OptionText *option : Options) {
        QStringList names;
        for (const QString &name : option->names)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option->valueName.isEmpty())
            left += QLatin1Char(' ') + option->valueName;
        // leftJustified only pads and never cuts, so a longer left column is written in full.
        text += left.leftJustified(Indent - 1) + QLatin1Char(' ') + wrapped(option->description, Indent, Width)
              + QLatin1Char('\n');
    }
    text += QLatin1Char('\n')
          + wrapped(QStringLiteral("Приемат се и опциите на Qt, например -platform ИМЕ, -display ДИСПЛЕЙ "
                                   "и -reverse."),
                    0, Width)
          + QStringLiteral("\n\n")
          + wrapped(QStringLiteral("Клавиши в прозореца: Ctrl+C копира резултатите, Ctrl+S ги запазва във файл, "
                                   "Ctrl+Z връща предишния опит, а Ctrl+1, Ctrl+2 и Ctrl+3 избират темпото: "
                                   "10 тегления в секунда, 100 тегления в секунда или веднага до края, а F11 отваря "
                                   "изгледа за урок. Същото предлага и менюто на диаграмата."),
                    0, Width)
          + QLatin1Char('\n');
    return text;
}

QString versionText(const QString &program)
{
    return QStringLiteral("%1 %2\nБиология - генетика, решетка на Пънет. Свободна програма с лиценз MIT.\n")
        .arg(program, QStringLiteral(MORVADEL_VERSION));
}

// An option as the command line spelled it: "--fit=2" is {"--fit", "fit", true}.
struct Spelled {
    QString spelling; // dashes and name
    QString name;
    bool withValue = false;
};

// True for --scale, --pace, --cross and the Qt options that take a value. Both the skipping in
// spelledOptions() and the checks in problemWith() rely on it.
bool takesValue(const QString &name)
{
    const QtOption *qt = qtOption(name);
    return Scale.names.contains(name) || Pace.names.contains(name) || Cross.names.contains(name) || (qt && qt->takesValue);
}

// The option arguments in order, skipping the values that follow them, up to a "--":
// what QCommandLineParser reads as options, with their spelling kept for the messages.
QList<Spelled> spelledOptions(const QStringList &arguments)
{
    QList<Spelled> out;
    // Starts at 1 to skip the program's path. After "--" every argument is positional, so nothing
    // more is read as an option.
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        const QString &argument = arguments[i];
        // A lone "-" and any word without a leading dash is a value or a positional argument.
        if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
            continue;
        Spelled option;
        // "--fit=2" gives spelling "--fit", name "fit" and withValue true; "-platform" gives name
        // "platform".
        option.withValue = argument.contains(QLatin1Char('='));
        option.spelling = argument.section(QLatin1Char('='), 0, 0);
        option.name = option.spelling.mid(option.spelling.startsWith(QStringLiteral("--")) ? 2 : 1);
        out << option;
        // For "--pace 10" the "10" is skipped, so a value that begins with a dash is not read as
        // an option.
        if (!option.withValue && takesValue(option.name))
            ++i;
    }
    return out;
}

// The name that stands for an option in every spelling: "h" and "help" are "help".
QString canonicalName(const QString &name)
{
    // Returns the entry's last name, so "h" becomes "help" and "v" becomes "version". Qt's options
    // and unknown names come back unchanged.
    for (const OptionText *option : Options) {
        if (option->names.contains(name))
            return option->names.last();
    }
    return name;
}

// What is wrong with the command line, as one Bulgarian clause; empty when nothing is.
QString problemWith(const QCommandLineParser &parser, const QCommandLineOption &scale,
                    const QCommandLineOption &fit, const QStringList &arguments)
{
    const QList<Spelled> options = spelledOptions(arguments);
    // The first spelling the user typed for that name; "--" plus the name when no argument spelled
    // it.
    const auto spelling = [&](const QString &name) {
        for (const Spelled &option : options) {
            if (option.name == name)
                return option.spelling;
        }
        return QStringLiteral("--") + name;
    };
    // Only the first unknown option is reported, as the user spelled it.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("непозната опция %1.").arg(quoted(spelling(unknown.first())));
    // "--fit=2" fails because a switch takes no value. "-platform=xcb" fails because Qt reads that
    // option's value only from the next argument.
    for (const Spelled &option : options) {
        if (!option.withValue)
            continue;
        if (!takesValue(option.name))
            return QStringLiteral("опцията %1 не приема стойност.").arg(option.spelling);
        const QtOption *qt = qtOption(option.name);
        if (qt && !qt->valueAfterEquals)
            return QStringLiteral("стойността на %1 се дава като отделен аргумент: %1 СТОЙНОСТ.").arg(option.spelling);
    }
    QStringList seen;
    for (const QString &name : parser.optionNames()) {
        const QString canonical = canonicalName(name);
        // A valued option read more times than it has values lacks one: "--pace" as the last
        // argument is read once and has no value.
        if (parser.optionNames().count(name) > parser.values(name).size() && takesValue(name)) {
            return canonical == Scale.names.first()
                       ? QStringLiteral("след --scale липсва увеличението, число от 1 до 4.")
                       : QStringLiteral("след %1 липсва стойност.").arg(spelling(name));
        }
        // Compared by canonical name, so "-h --help" and "--pace 1 --pace 10" both count as
        // repeats.
        if (seen.contains(canonical))
            return QStringLiteral("опцията %1 е дадена повече от веднъж.").arg(spelling(name));
        seen << canonical;
    }
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("излишен аргумент %1.").arg(quoted(parser.positionalArguments().first()));
    // parseScale() returns 0 for anything it does not take.
    if (parser.isSet(scale) && parseScale(parser.value(scale)) == 0)
        return QStringLiteral("след --scale трябва да стои число от 1 до 4, например 1,5, а не %1.")
            .arg(quoted(parser.value(scale)));
    if (parser.isSet(scale) && parser.isSet(fit))
        return QStringLiteral("--scale и --fit не могат да се използват заедно: изберете едното.");
    // Only the exact texts "1" and "10" pass; "01" or "1.0" are refused.
    if (const QString pace = parser.value(Pace.names.first());
        parser.isSet(Pace.names.first()) && pace != QStringLiteral("1") && pace != QStringLiteral("10"))
        return QStringLiteral("след --pace трябва да стои 1 или 10, а не %1.").arg(quoted(pace));
    // The name has to match a cross name exactly, as the shell hands it over without the quotes.
    if (const QString cross = parser.value(Cross.names.first());
        parser.isSet(Cross.names.first()) && !crossNames().contains(cross))
        return QStringLiteral("след --cross трябва да стои кръстосване: %1, а не %2.").arg(orList(typedCrossNames()), quoted(cross));
    return {};
}

} // namespace


CommandLine parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Single-dash words are whole names, as in Qt's own -platform and -reverse.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption scale = optionOf(Scale);
    const QCommandLineOption fit = optionOf(Fit);
    const QCommandLineOption help = optionOf(Help);
    const QCommandLineOption version = optionOf(Version);
    parser.addOptions({scale, fit, optionOf(Pace), optionOf(Cross), optionOf(Lesson), help, version});
    // Qt's options are registered so that the parser accepts them; the values of -platform and
    // -display are read from it below.
    for (const QtOption &option : QtOptions) {
        const QString name = QLatin1String(option.name);
        parser.addOption(option.takesValue ? QCommandLineOption(name, QString(), QStringLiteral("value"))
                                           : QCommandLineOption(name));
    }
    // Its own verdict is in English and stops at the first fault: problemWith() says
    // what is wrong, in Bulgarian.
    parser.parse(arguments);

    const QString program = programName(arguments);
    CommandLine line;
    line.program = program;
    // Problems are judged before --help and --version, so "--help --bogus" fails with exit code 2.
    const QString problem = problemWith(parser, scale, fit, arguments);
    if (!problem.isEmpty()) {
        line.action = CommandLine::Action::Fail;
        line.text = QStringLiteral("%1: %2\n%3\n").arg(program, problem, usageLine(program));
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowHelp;
        line.text = helpText(program);
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowVersion;
        line.text = versionText(program);
        return line;
    }
    // Anything left unset keeps the CommandLine defaults: scale 1.0, the Normal pace, and -1 for
    // the cross when indexOf finds no match.
    line.fit = parser.isSet(fit);
    if (parser.isSet(scale))
        line.scale = parseScale(parser.value(scale));
    if (parser.value(Pace.names.first()) == QStringLiteral("10"))
        line.pace = sim::Pace::Fast;
    line.cross = int(crossNames().indexOf(parser.value(Cross.names.first())));
    line.lesson = parser.isSet(Lesson.names.first());
    line.platform = parser.value(QStringLiteral("platform"));
    line.display = parser.value(QStringLiteral("display"));
    return line;
}

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

double parseScale(const QString &text)
{
    // "1,5" has one separator and only digits, becomes "1.5" and gives 1.5. "1." fails because it
    // does not end with a digit, "+2" because of the sign, "4.5" because it is above MaxScale, and
    // "" because it is empty.
    int separators = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            ++separators;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return 0;
        }
    }
    if (text.isEmpty() || separators > 1 || !text.front().isDigit() || !text.back().isDigit())
        return 0;
    QString plain = text;
    bool ok = false;
    // The C locale reads "." whatever the system locale, which is why the comma is replaced first.
    const double factor = QLocale::c().toDouble(plain.replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && factor >= MinScale && factor <= MaxScale ? factor : 0;
}

double fitFactor(QSize available, QSizeF window, QMargins frame)
{
    // A window with no area has nothing to fit.
    if (window.isEmpty())
        return MinScale;
    // With FitStep 0.25 there are 4 steps per unit, so the loop tries steps 16 down to 5, factors
    // 4.0 to 1.25; 1.0 comes from the return after the loop.
    const int stepsPerUnit = qRound(1 / FitStep);
    const QSize room = available.shrunkBy(frame);
    // From the largest step down; a factor of whole steps is exact in binary, so the
    // scaled size is rounded as Qt rounds it.
    for (int steps = qRound(MaxScale * stepsPerUnit); steps > qRound(MinScale * stepsPerUnit); --steps) {
        const double factor = double(steps) / stepsPerUnit;
        // A 600×400 window in a room of 1900×1000: at 2.75 it needs 1650×1100 and does not fit; at
        // 2.5 it needs 1500×1000 and fits, so 2.5 is returned.
        if (qRound(window.width() * factor) <= room.width() && qRound(window.height() * factor) <= room.height())
            return factor;
    }
    return MinScale;
}

namespace {

bool usableDesktopScale(QStringView text)
{
    bool ok = false;
    // As Qt reads it; the comparisons are false for NaN.
    const double factor = text.toDouble(&ok);
    return ok && factor >= MinDesktopScale && factor <= MaxDesktopScale;
}

// Whether Qt would take QT_SCREEN_SCALE_FACTORS safely: factors, or screen=factor
// pairs, separated by semicolons.
bool usableScreenScales(const QString &value)
{
    // "1.5;HDMI-1=2" checks "1.5" and then "2": only the text after the last "=" is read. Empty
    // entries are skipped, so ";;" passes.
    for (const QStringView entry : QStringView(value).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        if (!usableDesktopScale(equals < 0 ? entry : entry.mid(equals + 1)))
            return false;
    }
    return true;
}

} // namespace

QStringList dropUnusableDesktopScales()
{
    QStringList warnings;
    // Each variable is read and judged by its own rule; an unusable one is removed and gets one
    // warning line.
    const auto check = [&](const char *name, bool (*usable)(const QString &)) {
        const QString value = qEnvironmentVariable(name);
        // Set but empty is unset, for Qt as for the shell's users.
        if (value.isEmpty() || usable(value))
            return;
        // Once unset, Qt never reads the bad value when the application starts.
        qunsetenv(name);
        warnings << QStringLiteral("%1=%2 не се взема предвид: увеличението трябва да е число от %3 до %4.")
                        .arg(QLatin1String(name), quoted(value), QLocale(QLocale::Bulgarian).toString(MinDesktopScale),
                             QLocale(QLocale::Bulgarian).toString(MaxDesktopScale));
    };
    check("QT_SCALE_FACTOR", [](const QString &value) { return usableDesktopScale(value); });
    check("QT_SCREEN_SCALE_FACTORS", usableScreenScales);
    return warnings;
}

void applyScale(double factor)
{
    // A factor of 1 leaves the environment as it is.
    if (factor == 1.0)
        return;
    bool ok = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    // An existing QT_SCALE_FACTOR of 1.5 with --scale 2 gives 3. A missing or unreadable value
    // counts as no desktop factor.
    const double scale = ok && desktop > 0 ? desktop * factor : factor;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 12));
}

ScreenFit fitToScreen(int argc, char **argv)
{
    // QGuiApplication takes its options out of the array it is given: keep argv whole.
    std::vector<QByteArray> copies(argv, argv + argc);
    std::vector<char *> pointers;
    for (QByteArray &copy : copies)
        pointers.push_back(copy.data());
    pointers.push_back(nullptr);
    int count = argc;
    // The probe is destroyed when this function returns, which leaves room for the real
    // application object, since Qt allows only one at a time.
    const QGuiApplication probe(count, pointers.data());
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    // availableGeometry is in logical pixels; multiplying by the ratio gives device pixels, the
    // unit fitFactor() works in.
    const QSize available = (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
    const QSizeF window = QSizeF(layout::ClientSize) * ratio;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        // The window manager's frame is asked with the original argv, so an X11 option such as
        // -display counts there too.
        const QMargins frame = x11frame::windowManagerFrame(argc, argv);
        return {fitFactor(available, window, frame), frame};
    }
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return {fitFactor(available, window, {}), {}};
    // TypicalFrame is added to the window before fitting, so it is scaled with the window. With
    // ratio 1 and factor 2, the returned frame is (8, 72, 8, 8).
    const double factor = fitFactor(available, QSizeF(layout::ClientSize.grownBy(TypicalFrame)) * ratio, {});
    const QMarginsF scaled = QMarginsF(TypicalFrame) * (ratio * factor);
    return {factor, scaled.toMargins()};
}

void centreOnScreen(QWidget &window, QMargins frame)
{
    // The screen that fitToScreen() measured; placed there, the window opens on it.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame comes in device pixels and is divided by the ratio to match the window's logical
    // size.
    const QMarginsF logical = QMarginsF(frame) / screen->devicePixelRatio();
    const QSize framed = (QSizeF(window.size()).grownBy(logical)).toSize();
    // A widget's position is its frame's.
    window.move(area.x() + std::max(0, (area.width() - framed.width()) / 2),
                area.y() + std::max(0, (area.height() - framed.height()) / 2));
}

} // namespace commandline
