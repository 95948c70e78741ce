#include "commandline.h"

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

const OptionText Scale{{QStringLiteral("scale")}, QStringLiteral("F"),
                       QStringLiteral("Отваря прозореца F пъти по-голям, с всичко рязко; F е от 1 до 4, "
                                      "например 1,5 или 1.5.")};
const OptionText Fit{{QStringLiteral("fit")}, {},
                     QStringLiteral("Отваря прозореца възможно най-голям (през 0,25, до 4 пъти), така че "
                                    "да се събира на екрана с рамката си, и в средата му. За проектор.")};
const OptionText Help{{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("Показва тази помощ.")};
const OptionText Version{{QStringLiteral("v"), QStringLiteral("version")}, {},
                         QStringLiteral("Показва версията на програмата.")};

QCommandLineOption optionOf(const OptionText &text)
{
    return text.valueName.isEmpty() ? QCommandLineOption(text.names, text.description)
                                    : QCommandLineOption(text.names, text.description, text.valueName);
}

QString programName(const QStringList &arguments)
{
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return name.isEmpty() ? QStringLiteral("morvadel") : name;
}

QString usageLine(const QString &program)
{
    return QStringLiteral("Употреба: %1 [--scale F | --fit] [--help] [--version]").arg(program);
}

// Words of `text` in lines of at most `width` characters, each line after the first
// indented by `indent`.
QString wrapped(const QString &text, int indent, int width)
{
    QString out;
    int column = indent;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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
    constexpr int Indent = 17;
    constexpr int Width = 79;
    QString text = usageLine(program) + QLatin1Char('\n');
    text += wrapped(QStringLiteral("Биология - генетика, решетка на Пънет: как съотношенията при дихибридно "
                                   "кръстосване се получават от решетката на Пънет."),
                    0, Width);
    text += QStringLiteral("\n\nОпции:\n");
    for (const OptionText *option : {&Scale, &Fit, &Help, &Version}) {
        QStringList names;
        for (const QString &name : option->names)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option->valueName.isEmpty())
            left += QLatin1Char(' ') + option->valueName;
        text += left.leftJustified(Indent - 1) + QLatin1Char(' ') + wrapped(option->description, Indent, Width)
              + QLatin1Char('\n');
    }
    text += QLatin1Char('\n')
          + wrapped(QStringLiteral("Приемат се и опциите на Qt, например -platform ИМЕ и -reverse."), 0, Width)
          + QLatin1Char('\n');
    return text;
}

QString versionText(const QString &program)
{
    return QStringLiteral("%1 %2\nБиология - генетика, решетка на Пънет. Свободна програма с лиценз MIT.\n")
        .arg(program, QStringLiteral(MORVADEL_VERSION));
}

// The name of an option argument ("--fit=2" is "fit"), empty for a plain word.
QString optionName(const QString &argument)
{
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-')))
        return {};
    const qsizetype dashes = argument.startsWith(QStringLiteral("--")) ? 2 : 1;
    return argument.mid(dashes).section(QLatin1Char('='), 0, 0);
}

// The arguments that may be options: after the program, before a "--".
QStringList optionArguments(const QStringList &arguments)
{
    QStringList out;
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i)
        out << arguments[i];
    return out;
}

// What is wrong with the command line, as one Bulgarian clause; empty when nothing is.
QString problemWith(const QCommandLineParser &parser, const QCommandLineOption &scale,
                    const QCommandLineOption &fit, const QStringList &arguments, CommandLine::Reading reading)
{
    const QStringList candidates = optionArguments(arguments);
    // A --scale without its value is counted but has no value.
    if (parser.optionNames().count(QStringLiteral("scale")) > parser.values(scale).size())
        return QStringLiteral("след --scale липсва увеличението, число от 1 до 4.");
    for (const QString &argument : candidates) {
        const QString name = optionName(argument);
        const bool isSwitch = Fit.names.contains(name) || Help.names.contains(name) || Version.names.contains(name);
        if (isSwitch && argument.contains(QLatin1Char('=')))
            return QStringLiteral("опцията %1 не приема стойност.").arg(argument.section(QLatin1Char('='), 0, 0));
    }
    if (reading == CommandLine::Reading::AfterQt) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const auto spelled = std::find_if(candidates.begin(), candidates.end(), [&](const QString &argument) {
                return optionName(argument) == unknown.first();
            });
            const QString shown = spelled != candidates.end() ? spelled->section(QLatin1Char('='), 0, 0)
                                                              : QStringLiteral("--") + unknown.first();
            return QStringLiteral("непозната опция „%1“.").arg(shown);
        }
        if (!parser.positionalArguments().isEmpty())
            return QStringLiteral("излишен аргумент „%1“.").arg(parser.positionalArguments().first());
    }
    if (parser.isSet(scale) && parseScale(parser.value(scale)) == 0)
        return QStringLiteral("--scale иска число от 1 до 4, например 1,5, а не „%1“.").arg(parser.value(scale));
    if (parser.isSet(scale) && parser.isSet(fit))
        return QStringLiteral("--scale и --fit не може да се дадат заедно: изберете едното.");
    return {};
}

} // namespace

CommandLine parse(const QStringList &arguments, CommandLine::Reading reading)
{
    QCommandLineParser parser;
    // Single-dash words are whole names, as in Qt's own -platform and -reverse.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption scale = optionOf(Scale);
    const QCommandLineOption fit = optionOf(Fit);
    const QCommandLineOption help = optionOf(Help);
    const QCommandLineOption version = optionOf(Version);
    parser.addOptions({scale, fit, help, version});
    // Fails on options it does not know, and before Qt those may be Qt's: the reasons
    // that count are sorted out below.
    parser.parse(arguments);

    const QString program = programName(arguments);
    CommandLine line;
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
    const QString problem = problemWith(parser, scale, fit, arguments, reading);
    if (!problem.isEmpty()) {
        line.action = CommandLine::Action::Fail;
        line.text = QStringLiteral("%1: %2\n%3\n").arg(program, problem, usageLine(program));
        return line;
    }
    line.fit = parser.isSet(fit);
    if (parser.isSet(scale))
        line.scale = parseScale(parser.value(scale));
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
    const double factor = QLocale::c().toDouble(plain.replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && factor >= MinScale && factor <= MaxScale ? factor : 0;
}

double fitFactor(QSize available, QSize windowWithFrame)
{
    if (windowWithFrame.width() <= 0 || windowWithFrame.height() <= 0)
        return MinScale;
    // Whole steps, in integers, so that a factor that fits exactly is not lost to rounding.
    const int stepsPerUnit = qRound(1 / FitStep);
    const qint64 steps = std::min(qint64(available.width()) * stepsPerUnit / windowWithFrame.width(),
                                  qint64(available.height()) * stepsPerUnit / windowWithFrame.height());
    return std::clamp(double(steps) / stepsPerUnit, MinScale, MaxScale);
}

void applyScale(double factor)
{
    if (factor == 1.0)
        return;
    bool ok = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    const double scale = ok && desktop > 0 ? desktop * factor : factor;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 12));
}

double fitFactorForScreen(int argc, char **argv)
{
    // QGuiApplication takes its options out of the array it is given: keep argv whole.
    std::vector<QByteArray> copies(argv, argv + argc);
    std::vector<char *> pointers;
    for (QByteArray &copy : copies)
        pointers.push_back(copy.data());
    pointers.push_back(nullptr);
    int count = argc;
    const QGuiApplication probe(count, pointers.data());
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return MinScale;
    return fitFactor(screen->availableGeometry().size(), WindowSize.grownBy(TypicalFrame));
}

void centreOnScreen(QWidget &window)
{
    // The screen that fitFactorForScreen() measured; placed there, the window opens on it.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize framed = window.size().grownBy(TypicalFrame);
    // A widget's position is its frame's.
    window.move(area.x() + std::max(0, (area.width() - framed.width()) / 2),
                area.y() + std::max(0, (area.height() - framed.height()) / 2));
}

} // namespace commandline
