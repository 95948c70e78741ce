#include "runlog/resultfile.h"

#include "quoting/quoting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace resultfile {

namespace {

const QByteArray Bom("\xEF\xBB\xBF");
const QByteArray LineEnd("\r\n");
constexpr char Separator = ',';
// A run has at most a few thousand draws; more is no run of this program.
constexpr int MaxCount = 100000;
// A run's time as the writer writes it: the wall clock, to the second, with no zone.
const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
// Characters of a path that a message shows at most.
constexpr int MaxQuotedPath = 200;

const QString RunKind = QStringLiteral("опит");
const QString PoolKind = QStringLiteral("сбор");
const QString Yes = QStringLiteral("да");
const QString No = QStringLiteral("не");

// The file as this version writes it, and as the one before wrote it: "Ред" for the
// first column's head, which read as a row number, no names of the classes, and χ², the
// degrees of freedom and p written even for runs too short to test.
enum class Version { Current, Previous };

QStringList header(Version version)
{
    QStringList cells{version == Version::Current ? QStringLiteral("Вид на реда") : QStringLiteral("Ред"),
                      QStringLiteral("Дата и час"), QStringLiteral("Вариант"),
                      QStringLiteral("Темпо (тегления в секунда)"), QStringLiteral("Опити"),
                      QStringLiteral("Завършен"), QStringLiteral("Тегления")};
    for (int bar = 1; bar <= sim::ClassCount; ++bar)
        cells << QStringLiteral("Попадения в клас %1").arg(bar);
    cells << QStringLiteral("χ²") << QStringLiteral("Степени на свобода") << QStringLiteral("p");
    if (version == Version::Current)
        cells << QStringLiteral("Фенотипни класове (по реда на попаденията)");
    return cells;
}

QString decimal(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The classes of a cross by name, in the order of its hits' columns: one cell, so that a
// teacher reads the file without the program. No name holds the separator.
QString classNames(int cross, const Rules &rules)
{
    QStringList names;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        if (!sim::crossAt(cross).barHidden[std::size_t(bar)])
            names << rules.className(cross, bar).remove(QLatin1Char(Separator));
    }
    return names.join(QStringLiteral(" / "));
}

// The cells after the kind and what a run or pool says of itself: counts, the test and
// the classes' names. A test whose verdict would not hold (too few draws) has empty cells;
// the previous version wrote their numbers and named no classes.
template <typename Counts>
QStringList countCells(int cross, const Counts &hits, const sim::RatioTest &test, const Rules &rules, Version version)
{
    QStringList cells;
    long long draws = 0;
    for (long long h : hits)
        draws += h;
    cells << QString::number(draws);
    for (long long h : hits)
        cells << QString::number(h);
    if (test.outcome == sim::RatioTest::Outcome::Tested || version == Version::Previous)
        cells << decimal(test.chiSquare, 4) << QString::number(test.degreesOfFreedom) << decimal(test.pValue, 6);
    else
        cells << QString() << QString() << QString();
    if (version == Version::Current)
        cells << classNames(cross, rules);
    return cells;
}

QStringList runRow(const runlog::Run &run, const Rules &rules, Version version = Version::Current)
{
    return QStringList{RunKind, run.ended.toString(TimeFormat), sim::crossName(run.cross), rules.paceName(run.pace),
                       QStringLiteral("1"), run.finished ? Yes : No}
        + countCells(run.cross, run.hits, runlog::testOf(run.cross, run.hits), rules, version);
}

QStringList poolRow(const runlog::Pool &pool, const Rules &rules, Version version = Version::Current)
{
    return QStringList{PoolKind, QString(), sim::crossName(pool.cross), QString(), QString::number(pool.runs), Yes}
        + countCells(pool.cross, pool.hits, pool.test(), rules, version);
}

QByteArray line(const QStringList &cells)
{
    return cells.join(QLatin1Char(Separator)).toUtf8() + LineEnd;
}

// A count as the writer writes it: digits only, no sign, no leading zero, not too large.
bool parseCount(const QString &cell, int &value)
{
    if (cell.isEmpty() || cell.size() > 6 || (cell.size() > 1 && cell.front() == QLatin1Char('0')))
        return false;
    for (QChar c : cell) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    value = cell.toInt();
    return value <= MaxCount;
}


// One run row, checked cell by cell; the reason when it is not one the writer would write.
std::optional<runlog::Run> parseRun(const QStringList &cells, const Rules &rules, QString &reason)
{
    using quoting::quoted;
    runlog::Run run;
    // Read as the wall clock it is, in no time zone: an hour that summer time skips
    // here may have been on the clock where the run was made.
    static const QRegularExpression timeForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
    if (timeForm.match(cells[1]).hasMatch()) {
        const QDate date = QDate::fromString(cells[1].left(10), Qt::ISODate);
        const QTime time = QTime::fromString(cells[1].mid(11), QStringLiteral("HH:mm:ss"));
        run.ended = QDateTime(date, time, Qt::UTC);
    }
    if (!run.ended.isValid() || run.ended.toString(TimeFormat) != cells[1]) {
        reason = QStringLiteral("датата и часът %1 не са във вида 2026-01-31T08:15:00").arg(quoted(cells[1]));
        return std::nullopt;
    }
    run.cross = sim::crossNamed(cells[2]);
    if (run.cross < 0) {
        reason = QStringLiteral("няма вариант %1").arg(quoted(cells[2]));
        return std::nullopt;
    }
    bool paceKnown = false;
    for (sim::Pace pace : sim::Paces) {
        if (rules.paceName(pace) == cells[3]) {
            run.pace = pace;
            paceKnown = true;
        }
    }
    if (!paceKnown) {
        reason = QStringLiteral("няма темпо %1").arg(quoted(cells[3]));
        return std::nullopt;
    }
    if (cells[4] != QLatin1String("1")) {
        reason = QStringLiteral("в колоната „Опити“ стои %1, а за един опит там стои 1").arg(quoted(cells[4]));
        return std::nullopt;
    }
    if (cells[5] != Yes && cells[5] != No) {
        reason = QStringLiteral("в колоната „Завършен“ стои %1, а там стои „да“ или „не“").arg(quoted(cells[5]));
        return std::nullopt;
    }
    run.finished = cells[5] == Yes;
    int draws = 0;
    if (!parseCount(cells[6], draws)) {
        reason = QStringLiteral("тегленията %1 не са цяло число от 0 до %2").arg(quoted(cells[6])).arg(MaxCount);
        return std::nullopt;
    }
    const sim::Cross &row = sim::crossAt(run.cross);
    int sum = 0;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        const QString &cell = cells[7 + bar];
        int &hits = run.hits[std::size_t(bar)];
        if (!parseCount(cell, hits)) {
            reason = QStringLiteral("попаденията в клас %1 %2 не са цяло число от 0 до %3")
                         .arg(bar + 1).arg(quoted(cell)).arg(MaxCount);
            return std::nullopt;
        }
        if (hits > 0 && row.barHidden[std::size_t(bar)]) {
            reason = QStringLiteral("вариант %1 няма клас %2, а в него има попадения").arg(sim::crossName(run.cross)).arg(bar + 1);
            return std::nullopt;
        }
        sum += hits;
    }
    if (sum != draws) {
        reason = QStringLiteral("попаденията (общо %1) не дават тегленията (%2)").arg(sum).arg(draws);
        return std::nullopt;
    }
    if (draws == 0) {
        reason = QStringLiteral("опитът е без тегления");
        return std::nullopt;
    }
    // The bars stop the run: no class passes the stop, and exactly the finished runs
    // have one class at it.
    if (!runlog::possible(run, rules.hitsToStop)) {
        reason = run.finished
            ? QStringLiteral("завършен опит има точно един клас с %1 попадения и никой с повече").arg(rules.hitsToStop)
            : QStringLiteral("незавършен опит няма клас с %1 или повече попадения").arg(rules.hitsToStop);
        return std::nullopt;
    }
    return run;
}

// A path as a message quotes it: in the system's notation, escaped, and cut short only
// far past any ordinary path.
QString quotedPath(const QString &path)
{
    // Windows's separator is a backslash, which quoting doubles: each name between
    // separators is quoted alone, so that a path reads as the system writes it.
    const QChar separator = QDir::separator();
    QStringList names = QDir::toNativeSeparators(path).split(separator);
    for (QString &name : names)
        name = quoting::printable(name, MaxQuotedPath);
    const QString shown = names.join(separator);
    return QStringLiteral("„%1“").arg(shown.size() > MaxQuotedPath ? shown.left(MaxQuotedPath) + QStringLiteral("…") : shown);
}

// The system's reason for a failed file operation, in Bulgarian where it is one of those
// that saving or reading meets; Qt gives most of them in English.
QString systemReason(const QString &reason)
{
#ifdef Q_OS_UNIX
    static const std::pair<int, const char *> reasons[] = {
        {ENOSPC, "дискът е пълен"},
        {EDQUOT, "квотата ви на диска е изчерпана"},
        {EFBIG, "файлът е по-голям, отколкото дискът позволява"},
        {EACCES, "нямате права за това"},
        {EPERM, "нямате права за това"},
        {EROFS, "дискът е само за четене"},
        {ENAMETOOLONG, "името на файла е твърде дълго"},
        {ENOENT, "няма такъв файл или папка"},
        {ENOTDIR, "част от пътя не е папка"},
        {EISDIR, "това е папка"},
        {ELOOP, "пътят минава през твърде много символни връзки"},
        {EIO, "грешка на диска при четене или запис"},
        {EMFILE, "отворени са твърде много файлове"},
        {ENFILE, "отворени са твърде много файлове"},
        {EBUSY, "файлът е зает"},
        {ETXTBSY, "файлът е зает"},
    };
    for (const auto &[code, bulgarian] : reasons) {
        if (reason == qt_error_string(code))
            return QString::fromUtf8(bulgarian);
    }
#endif
    return reason.isEmpty() ? QStringLiteral("неизвестна причина") : reason;
}

QString reasonOf(const QFileDevice &file)
{
    return systemReason(file.errorString());
}

Read failure(int line, const QString &reason)
{
    Read out;
    out.errorLine = line;
    out.error = reason;
    return out;
}

} // namespace

QByteArray write(const runlog::RunLog &log, const Rules &rules)
{
    QByteArray out = Bom + line(header(Version::Current));
    for (const runlog::Run &run : log.runs())
        out += line(runRow(run, rules));
    for (const runlog::Pool &pool : log.pools())
        out += line(poolRow(pool, rules));
    return out;
}

Read read(const QByteArray &bytes, const Rules &rules)
{
    if (bytes.size() > MaxBytes)
        return failure(0, QStringLiteral("файлът е по-голям от %1 MiB").arg(MaxBytes / (1024 * 1024)));
    Version version = Version::Current;
    if (bytes.startsWith(Bom + line(header(Version::Previous))))
        version = Version::Previous;
    else if (!bytes.startsWith(Bom + line(header(Version::Current))))
        return failure(0, QStringLiteral("това не е файл с резултати от тази програма"));
    if (!bytes.endsWith(LineEnd))
        return failure(int(bytes.count('\n')) + 1, QStringLiteral("файлът свършва насред реда, прекъснат е"));

    const QList<QByteArray> lines = bytes.mid(Bom.size()).chopped(LineEnd.size()).split('\n');
    const qsizetype columns = header(version).size();
    runlog::RunLog runs;
    QList<QByteArray> pools;
    qsizetype firstPool = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int number = int(i + 1);
        QByteArray raw = lines[i];
        if (i + 1 < lines.size()) {
            if (!raw.endsWith('\r'))
                return failure(number, QStringLiteral("в края на реда няма CR LF"));
            raw.chop(1);
        }
        if (raw.contains('\r'))
            return failure(number, QStringLiteral("в средата на реда има знак CR"));
        const QString text = QString::fromUtf8(raw);
        if (text.toUtf8() != raw)
            return failure(number, QStringLiteral("текстът не е в UTF-8"));
        const QStringList cells = text.split(QLatin1Char(Separator));
        if (cells.size() != columns)
            return failure(number, QStringLiteral("клетките са %1, а трябва да са %2").arg(cells.size()).arg(columns));
        if (cells[0] == PoolKind) {
            if (firstPool < 0)
                firstPool = i;
            pools.append(raw + LineEnd);
            continue;
        }
        if (cells[0] != RunKind)
            return failure(number, QStringLiteral("първата клетка не е нито „%1“, нито „%2“").arg(RunKind, PoolKind));
        if (firstPool >= 0)
            return failure(number, QStringLiteral("има опит след сборовете"));
        QString reason;
        const auto run = parseRun(cells, rules, reason);
        if (!run)
            return failure(number, reason);
        if (version == Version::Current && cells.last() != classNames(run->cross, rules))
            return failure(number, QStringLiteral("имената на класовете не са тези на вариант %1").arg(sim::crossName(run->cross)));
        // χ² and p follow from the counts: written otherwise, the row was changed by hand.
        if (line(runRow(*run, rules, version)) != raw + LineEnd)
            return failure(number, QStringLiteral("χ², степените на свобода или p не отговарят на попаденията"));
        runs.record(*run);
    }
    // The pools follow from the runs; a file cut short, or one whose runs were changed,
    // has other ones.
    const QList<runlog::Pool> expected = runs.pools();
    for (qsizetype k = 0; k < std::max(expected.size(), pools.size()); ++k) {
        const int number = int(firstPool < 0 ? lines.size() + 1 : firstPool + 1 + k);
        if (k >= pools.size())
            return failure(number, QStringLiteral("липсва сборът на вариант %1, файлът е прекъснат")
                                       .arg(sim::crossName(expected[k].cross)));
        if (k >= expected.size() || line(poolRow(expected[k], rules, version)) != pools[k])
            return failure(number, QStringLiteral("сборът не отговаря на опитите във файла"));
    }
    Read out;
    out.runs = runs.runs();
    return out;
}

QString save(const runlog::RunLog &log, const QString &path, const Rules &rules)
{
    const QString name = quotedPath(path);
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Резултатите не са запазени във файла %1: %2.").arg(name, reasonOf(file));
    const QByteArray bytes = write(log, rules);
    // Qt's commit() renames the new file over the old one even when its own last flush
    // fails, so a full disk would leave an empty file in its place: flush first.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        const QString reason = reasonOf(file);
        file.cancelWriting();
        return QStringLiteral("Резултатите не са запазени във файла %1: %2.%3")
            .arg(name, reason, existed ? QStringLiteral(" Предишното съдържание на файла е непокътнато.") : QString());
    }
    return {};
}

Read load(const QString &path, const Rules &rules)
{
    const QString name = quotedPath(path);
    QFile file;
    QString problem;
    Read out;
#ifdef Q_OS_UNIX
    // Opened without waiting, and then asked what it is: a FIFO would hold the window
    // until something wrote to it, and a device may never end.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0) {
        problem = systemReason(qt_error_string(errno));
    } else if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        problem = QStringLiteral("това не е обикновен файл");
    } else if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        problem = reasonOf(file);
    }
#else
    file.setFileName(path);
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
        problem = QStringLiteral("това не е обикновен файл");
    else if (!file.open(QIODevice::ReadOnly))
        problem = reasonOf(file);
#endif
    if (!problem.isEmpty()) {
        out.error = QStringLiteral("Файлът %1 не е прочетен: %2.").arg(name, problem);
        return out;
    }
    if (file.size() > MaxBytes) {
        out = failure(0, QStringLiteral("файлът е по-голям от %1 MiB").arg(MaxBytes / (1024 * 1024)));
    } else {
        out = read(file.read(MaxBytes + 1), rules);
    }
    if (!out.ok()) {
        out.error = out.errorLine > 0
            ? QStringLiteral("Файлът %1 не е добавен: на ред %2 %3.").arg(name).arg(out.errorLine).arg(out.error)
            : QStringLiteral("Файлът %1 не е добавен: %2.").arg(name, out.error);
    }
    return out;
}

} // namespace resultfile
