#include "resultfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <map>

namespace resultfile {

namespace {

const QByteArray Bom("\xEF\xBB\xBF");
const QByteArray LineEnd("\r\n");
constexpr char Separator = ',';
// A run has at most a few thousand draws; more is no run of this program.
constexpr int MaxCount = 100000;

const QString RunKind = QStringLiteral("опит");
const QString PoolKind = QStringLiteral("сбор");
const QString Yes = QStringLiteral("да");
const QString No = QStringLiteral("не");

QStringList header()
{
    QStringList cells{QStringLiteral("Ред"), QStringLiteral("Дата и час"), QStringLiteral("Вариант"),
                      QStringLiteral("Темпо (тегления в секунда)"), QStringLiteral("Опити"),
                      QStringLiteral("Завършен"), QStringLiteral("Тегления")};
    for (int bar = 1; bar <= sim::ClassCount; ++bar)
        cells << QStringLiteral("Попадения в клас %1").arg(bar);
    cells << QStringLiteral("χ²") << QStringLiteral("Степени на свобода") << QStringLiteral("p");
    return cells;
}

QString crossName(int cross)
{
    const auto &caption = sim::CrossTable[std::size_t(cross)].caption;
    return QString::fromUtf8(caption.data(), qsizetype(caption.size()));
}

QString paceName(sim::Pace pace)
{
    switch (pace) {
    case sim::Pace::Normal:
        return QStringLiteral("10");
    case sim::Pace::Fast:
        return QStringLiteral("100");
    case sim::Pace::AtOnce:
        return QStringLiteral("веднага");
    }
    return {};
}

QString decimal(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The cells after the kind: counts and the test.
QStringList countCells(const runlog::Hits &hits, const sim::RatioTest &test)
{
    QStringList cells;
    int draws = 0;
    for (int h : hits)
        draws += h;
    cells << QString::number(draws);
    for (int h : hits)
        cells << QString::number(h);
    cells << decimal(test.chiSquare, 4) << QString::number(test.degreesOfFreedom) << decimal(test.pValue, 6);
    return cells;
}

QStringList runRow(const runlog::Run &run)
{
    return QStringList{RunKind, run.ended.toString(Qt::ISODate), crossName(run.cross), paceName(run.pace),
                       QStringLiteral("1"), run.finished ? Yes : No}
        + countCells(run.hits, runlog::testOf(run.cross, run.hits));
}

QStringList poolRow(const runlog::Pool &pool)
{
    return QStringList{PoolKind, QString(), crossName(pool.cross), QString(), QString::number(pool.runs), Yes}
        + countCells(pool.hits, pool.test());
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
std::optional<runlog::Run> parseRun(const QStringList &cells, QString &reason)
{
    runlog::Run run;
    run.ended = QDateTime::fromString(cells[1], Qt::ISODate);
    if (!run.ended.isValid() || run.ended.toString(Qt::ISODate) != cells[1]) {
        reason = QStringLiteral("датата и часът „%1“ не са във вида 2026-01-31T08:15:00").arg(cells[1]);
        return std::nullopt;
    }
    run.cross = -1;
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross) {
        if (crossName(cross) == cells[2])
            run.cross = cross;
    }
    if (run.cross < 0) {
        reason = QStringLiteral("няма вариант „%1“").arg(cells[2]);
        return std::nullopt;
    }
    bool paceKnown = false;
    for (sim::Pace pace : {sim::Pace::Normal, sim::Pace::Fast, sim::Pace::AtOnce}) {
        if (paceName(pace) == cells[3]) {
            run.pace = pace;
            paceKnown = true;
        }
    }
    if (!paceKnown) {
        reason = QStringLiteral("няма темпо „%1“").arg(cells[3]);
        return std::nullopt;
    }
    if (cells[4] != QLatin1String("1")) {
        reason = QStringLiteral("един опит е 1 опит, не „%1“").arg(cells[4]);
        return std::nullopt;
    }
    if (cells[5] != Yes && cells[5] != No) {
        reason = QStringLiteral("„Завършен“ е „да“ или „не“, не „%1“").arg(cells[5]);
        return std::nullopt;
    }
    run.finished = cells[5] == Yes;
    int draws = 0;
    if (!parseCount(cells[6], draws)) {
        reason = QStringLiteral("тегленията „%1“ не са цяло число от 0 до %2").arg(cells[6]).arg(MaxCount);
        return std::nullopt;
    }
    const sim::Cross &row = sim::CrossTable[std::size_t(run.cross)];
    int sum = 0;
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        const QString &cell = cells[7 + bar];
        int &hits = run.hits[std::size_t(bar)];
        if (!parseCount(cell, hits)) {
            reason = QStringLiteral("попаденията в клас %1 „%2“ не са цяло число от 0 до %3")
                         .arg(bar + 1).arg(cell).arg(MaxCount);
            return std::nullopt;
        }
        if (hits > 0 && row.barHidden[std::size_t(bar)]) {
            reason = QStringLiteral("вариант %1 няма клас %2, а в него има попадения").arg(cells[2]).arg(bar + 1);
            return std::nullopt;
        }
        sum += hits;
    }
    if (sum != draws) {
        reason = QStringLiteral("попаденията (общо %1) не дават тегленията (%2)").arg(sum).arg(draws);
        return std::nullopt;
    }
    if (draws == 0) {
        reason = QStringLiteral("опит без тегления");
        return std::nullopt;
    }
    return run;
}

Read failure(int line, const QString &reason)
{
    Read out;
    out.errorLine = line;
    out.error = reason;
    return out;
}

} // namespace

QByteArray write(const runlog::RunLog &log)
{
    QByteArray out = Bom + line(header());
    for (const runlog::Run &run : log.runs())
        out += line(runRow(run));
    for (const runlog::Pool &pool : log.pools())
        out += line(poolRow(pool));
    return out;
}

Read read(const QByteArray &bytes)
{
    if (bytes.size() > MaxBytes)
        return failure(0, QStringLiteral("файлът е по-голям от %1 MiB").arg(MaxBytes / (1024 * 1024)));
    if (!bytes.startsWith(Bom + line(header())))
        return failure(1, QStringLiteral("това не е файл с резултати от тази програма"));
    if (!bytes.endsWith(LineEnd))
        return failure(int(bytes.count('\n')) + 1, QStringLiteral("файлът е прекъснат: последният ред е непълен"));

    const QList<QByteArray> lines = bytes.mid(Bom.size()).chopped(LineEnd.size()).split('\n');
    const qsizetype columns = header().size();
    runlog::RunLog runs;
    QList<QByteArray> pools;
    qsizetype firstPool = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int number = int(i + 1);
        QByteArray raw = lines[i];
        if (i + 1 < lines.size()) {
            if (!raw.endsWith('\r'))
                return failure(number, QStringLiteral("редът не завършва с CR LF"));
            raw.chop(1);
        }
        if (raw.contains('\r'))
            return failure(number, QStringLiteral("знак CR в средата на реда"));
        const QString text = QString::fromUtf8(raw);
        if (text.toUtf8() != raw)
            return failure(number, QStringLiteral("редът не е в UTF-8"));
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
            return failure(number, QStringLiteral("редът не е нито „%1“, нито „%2“").arg(RunKind, PoolKind));
        if (firstPool >= 0)
            return failure(number, QStringLiteral("опит след сборовете"));
        QString reason;
        const auto run = parseRun(cells, reason);
        if (!run)
            return failure(number, reason);
        // χ² and p follow from the counts: written otherwise, the row was changed by hand.
        if (line(runRow(*run)) != raw + LineEnd)
            return failure(number, QStringLiteral("χ², степените на свобода или p не отговарят на попаденията"));
        runs.record(*run);
    }
    // The pools follow from the runs; a file cut short, or one whose runs were changed,
    // has other ones.
    const QList<runlog::Pool> expected = runs.pools();
    for (qsizetype k = 0; k < std::max(expected.size(), pools.size()); ++k) {
        const int number = int(firstPool < 0 ? lines.size() + 1 : firstPool + 1 + k);
        if (k >= pools.size())
            return failure(number, QStringLiteral("файлът е прекъснат: липсва сборът на вариант %1")
                                       .arg(crossName(expected[k].cross)));
        if (k >= expected.size() || line(poolRow(expected[k])) != pools[k])
            return failure(number, QStringLiteral("сборът не отговаря на опитите във файла"));
    }
    Read out;
    out.runs = runs.runs();
    return out;
}

QString save(const runlog::RunLog &log, const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Резултатите не са запазени във файла „%1“: %2.").arg(name, file.errorString());
    const QByteArray bytes = write(log);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Резултатите не са запазени във файла „%1“: %2. Предишното съдържание на файла е непокътнато.")
            .arg(name, file.errorString());
    return {};
}

Read load(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    Read out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("Файлът „%1“ не е прочетен: %2.").arg(name, file.errorString());
        return out;
    }
    if (file.size() > MaxBytes) {
        out = failure(0, QStringLiteral("файлът е по-голям от %1 MiB").arg(MaxBytes / (1024 * 1024)));
    } else {
        out = read(file.read(MaxBytes + 1));
    }
    if (!out.ok()) {
        out.error = out.errorLine > 0
            ? QStringLiteral("Файлът „%1“ не е добавен: ред %2: %3.").arg(name).arg(out.errorLine).arg(out.error)
            : QStringLiteral("Файлът „%1“ не е добавен: %2.").arg(name, out.error);
    }
    return out;
}

} // namespace resultfile
