/*
 * Tests the result file's writer and reader. It writes a fixed lesson log and checks the CSV
 * layout, then saves, loads and saves again. It also feeds in hostile bytes, each of which must be
 * refused with a line number and a reason and must yield no runs. The helpers in the anonymous
 * namespace build every hostile file by editing the writer's own output, so a change to the format
 * carries over to them. Later tests cover the older file form, wall-clock times in a zone with a
 * summer-time gap, and saves that fail on a read-only folder or a full tmpfs, where the old file
 * must keep every byte.
 */
#include "results/results.h"
#include "runlog/resultfile.h"

#include "chartrun.h"
#include "layout/layout.h"
#include "simulation/sampling.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifdef Q_OS_LINUX
#include "mountnamespace.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif
#ifdef Q_OS_UNIX
#include <ctime>
#endif

namespace {

// A fixed moment at which the runs end, so that written times and whole files come out byte for
// byte the same on every test run.
const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0));

// Line 1 the header; 2 a finished 9:3:3:1 run, 3 one cut short, 4 a finished 1:4:6:4:1
// run; 5 and 6 the pools of 1:4:6:4:1 and 9:3:3:1.
runlog::RunLog lesson()
{
    runlog::RunLog log;
    log.record(runlog::runOf(testing::fairRun(1, 1), sim::Pace::Fast, Noon));
    log.record(runlog::runOf(testing::fairRun(1, 2, 40), sim::Pace::Normal, Noon.addSecs(95)));
    log.record(runlog::runOf(testing::fairRun(0, 3), sim::Pace::AtOnce, Noon.addSecs(3600)));
    return log;
}

QList<QByteArray> linesOf(const QByteArray &file)
{
    // Drops the final CR LF, splits on LF, then strips the CR left on every line but the last. For
    // example, "a\r\nb\r\n" becomes "a\r\nb", then ["a\r","b"], then ["a","b"]. The byte-order
    // mark stays at the front of the first line.
    QList<QByteArray> lines = file.chopped(2).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        lines[i].chop(1);
    return lines;
}

QByteArray joined(const QList<QByteArray> &lines)
{
    // The inverse of linesOf: every line, the last included, ends in CR LF, as the writer ends
    // them.
    return lines.join("\r\n") + "\r\n";
}

// The file with cell `cell` of line `line` (both from 1) set to `value`.
QByteArray withCell(int line, int cell, const QByteArray &value)
{
    // Starts from a fresh lesson file on every call. Splitting on commas is sound because the
    // writer's cells hold none, which layoutOfTheFile checks as sixteen cells a line.
    QList<QByteArray> lines = linesOf(resultfile::write(lesson(), results::fileRules()));
    QList<QByteArray> cells = lines[line - 1].split(',');
    cells[cell - 1] = value;
    lines[line - 1] = cells.join(',');
    return joined(lines);
}

// A file as the writer would write it for one run that the program cannot make.
QByteArray withRun(int cross, runlog::Hits hits, bool finished)
{
    runlog::RunLog log;
    // Built directly rather than through runOf, so the hits can be ones no chart makes. The time
    // is in the UTC form that runOf gives, so only the hits and the finished flag are out of the
    // ordinary.
    log.record(runlog::Run{QDateTime(Noon.date(), Noon.time(), Qt::UTC), cross, sim::Pace::Normal, hits, finished});
    return resultfile::write(log, results::fileRules());
}

// The edit sees the lesson's lines without their CR LF, with the header still carrying the
// byte-order mark. Whatever it leaves is joined back with CR LF endings.
QByteArray withLines(const std::function<void(QList<QByteArray> &)> &edit)
{
    QList<QByteArray> lines = linesOf(resultfile::write(lesson(), results::fileRules()));
    edit(lines);
    return joined(lines);
}

} // namespace

// QtTest runs each private slot as a test, and each _data slot feeds rows to the slot of the same
// name.
class TestResultFile : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheFile();
    void roundTrip();
    void hostileFiles_data();
    void hostileFiles();
    void refusedFileIsNamed();
    void previousVersionStillReads();
    void wallClockTimeInAnyZone();
    void failedSaveKeepsTheOldFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

void TestResultFile::layoutOfTheFile()
{
    const QByteArray file = resultfile::write(lesson(), results::fileRules());
    QVERIFY(file.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = linesOf(file);
    // The header, the three runs and the two pools.
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBFВид на реда,Дата и час,"));
    QVERIFY(lines[1].startsWith("опит,2026-12-13T12:00:00,9:3:3:1,100,1,да,"));
    QVERIFY(lines[2].startsWith("опит,2026-12-13T12:01:35,9:3:3:1,10,1,не,40,"));
    // The pool of cross 0 comes before that of cross 1, even though cross 1's runs are recorded
    // first.
    QVERIFY(lines[4].startsWith("сбор,,1:4:6:4:1,,1,да,"));
    QVERIFY(lines[5].startsWith("сбор,,9:3:3:1,,1,да,"));
    // Sixteen cells a row, and decimals with a dot, never a comma: the same number in
    // every spreadsheet. The last names the classes of the hits' columns.
    for (const QByteArray &line : lines)
        QCOMPARE(line.split(',').size(), 16);
    // The 13th and 15th cells hold χ² and p, the cells that the hostile rows edit by hand.
    QVERIFY(lines[1].split(',').value(12).contains('.'));
    QVERIFY(lines[1].split(',').value(14).contains('.'));
    // The last cell joins the class names with " / ", in the order of the hit columns.
    QCOMPARE(lines[1].split(',').value(15), QByteArray("A_B_ / A_bb / aaB_ / aabb"));
    QCOMPARE(lines[3].split(',').value(15), QByteArray("с 4 доминантни алела / с 3 доминантни алела / с 2 доминантни "
                                                        "алела / с 1 доминантен алел / без доминантни алели"));
    // The run cut short at 40 draws is too short for a verdict: no numbers for one.
    QCOMPARE(lines[2].split(',').mid(12, 3), (QList<QByteArray>{"", "", ""}));
}

// Saved, read back and saved again: the same bytes, the same runs.
void TestResultFile::roundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const runlog::RunLog log = lesson();
    const QString first = dir.filePath("първи.csv");
    // save returns an empty string when it succeeds and a message when it fails.
    QCOMPARE(resultfile::save(log, first, results::fileRules()), QString());
    const resultfile::Read read = resultfile::load(first, results::fileRules());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.runs, log.runs());

    runlog::RunLog again;
    // Appending into an empty log keeps every run that was read, in its order.
    again.appendNew(read.runs);
    const QString second = dir.filePath("втори.csv");
    QCOMPARE(resultfile::save(again, second, results::fileRules()), QString());
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    QCOMPARE(b.readAll(), bytes);
    // save puts on disk exactly the bytes that write returns.
    QCOMPARE(bytes, resultfile::write(log, results::fileRules()));
}

void TestResultFile::hostileFiles_data()
{
    // A line of 0 means the whole file is refused, not one line of it. The reason is matched with
    // contains, so a fragment is enough.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    const QByteArray valid = resultfile::write(lesson(), results::fileRules());
    const QString notOurs = "това не е файл с резултати от тази програма";

    QTest::newRow("empty") << QByteArray() << 0 << notOurs;
    QTest::newRow("another program's CSV") << QByteArray("a,b,c\r\n1,2,3\r\n") << 0 << notOurs;
    // Drops the three bytes of the UTF-8 byte-order mark.
    QTest::newRow("no byte-order mark") << valid.mid(3) << 0 << notOurs;
    QTest::newRow("cut in the middle of a row") << valid.chopped(20) << 6 << "файлът свършва насред реда, прекъснат е";
    QTest::newRow("cut after the runs") << withLines([](auto &l) { l.resize(4); }) << 5
                                       << "липсва сборът на вариант 1:4:6:4:1, файлът е прекъснат";
    QTest::newRow("cut after a pool") << withLines([](auto &l) { l.resize(5); }) << 6
                                     << "липсва сборът на вариант 9:3:3:1, файлът е прекъснат";
    QTest::newRow("hits not summing to the draws") << withCell(3, 8, "99") << 3 << "не дават тегленията (40)";
    QTest::newRow("draws not summing the hits") << withCell(3, 7, "41") << 3 << "попаденията (общо 40) не дават тегленията (41)";
    // Adds one draw and puts that hit in cell 12, the fifth class. The sums still agree, so only
    // the class that 9:3:3:1 lacks is left to refuse it.
    QTest::newRow("a class the cross lacks") << withLines([](auto &l) {
        QList<QByteArray> c = l[2].split(',');
        c[6] = QByteArray::number(c[6].toInt() + 1);
        c[11] = "1";
        l[2] = c.join(',');
    }) << 3 << "вариант 9:3:3:1 няма клас 5, а в него има попадения";
    // A count must be a plain decimal integer within range: no sign, no point, no leading zero,
    // and 4000000 is refused although it is all digits.
    QTest::newRow("negative count") << withCell(3, 9, "-3") << 3 << "попаденията в клас 2 „-3“ не са цяло число";
    QTest::newRow("non-numeric count") << withCell(3, 9, "пет") << 3 << "попаденията в клас 2 „пет“ не са цяло число";
    QTest::newRow("decimal count") << withCell(3, 7, "40.0") << 3 << "тегленията „40.0“ не са цяло число";
    QTest::newRow("count with a leading zero") << withCell(3, 7, "040") << 3 << "тегленията „040“ не са цяло число";
    QTest::newRow("count too large") << withCell(3, 7, "4000000") << 3 << "тегленията „4000000“ не са цяло число";
    QTest::newRow("unknown cross") << withCell(2, 3, "9:3:3:2") << 2 << "няма вариант „9:3:3:2“";
    QTest::newRow("unknown pace") << withCell(2, 4, "50") << 2 << "няма темпо „50“";
    QTest::newRow("date not ISO 8601") << withCell(2, 2, "13.12.2026 12:00") << 2 << "датата и часът";
    // The writer writes the wall clock, to the second, with no zone, and nothing else.
    for (const char *time : {"2026-12-13T12:00:00Z", "2026-12-13T12:00:00+05:00", "2026-12-13T12:00",
                             "2026-12-13T12:00:00.000", "2026-02-30T12:00:00", "2026-12-13T24:00:00",
                             "2026-12-13 12:00:00", "+2026-12-13T12:00:00"})
        QTest::newRow(time) << withCell(2, 2, time) << 2 << "датата и часът";
    // Runs that the bars' stop could never leave.
    const int stop = layout::HitsToStop;
    // The expected messages name 644 as the stop. A finished run needs exactly one class at the
    // stop, and one draw is far from it.
    QTest::newRow("finished after one draw") << withRun(1, {1, 0, 0, 0, 0}, true) << 2
                                             << "завършен опит има точно един клас с 644 попадения";
    QTest::newRow("finished with two classes at the stop") << withRun(0, {stop, stop, 3, 0, 0}, true) << 2
                                                           << "завършен опит има точно един клас с 644 попадения";
    QTest::newRow("finished past the stop") << withRun(1, {stop + 1, 20, 3, 0, 0}, true) << 2
                                            << "завършен опит има точно един клас с 644 попадения";
    // Every class holds 20000 hits, which is past the stop, and a run that is not finished has no
    // class that reached it.
    QTest::newRow("100000 draws with no bar at the stop") << withRun(0, {20000, 20000, 20000, 20000, 20000}, false)
                                                         << 2 << "незавършен опит няма клас с 644 или повече попадения";
    QTest::newRow("a class at the stop, not finished") << withRun(1, {stop, 20, 3, 0, 0}, false) << 2
                                                      << "незавършен опит няма клас с 644 или повече попадения";
    // Quoted cells are escaped and cut short.
    QTest::newRow("right-to-left override in a cell") << withCell(2, 3, "1:3:3:9\xe2\x80\xae") << 2
                                                     << "няма вариант „1:3:3:9\\u{202e}“";
    // The length of 4 keeps the NUL byte that a C string would end at.
    QTest::newRow("control characters in a cell") << withCell(2, 4, QByteArray("1\x1b\x07\0", 4)) << 2
                                                 << "няма темпо „1\\e\\a\\x00“";
    // A quoted cell is cut to 60 characters and an ellipsis, however long it is.
    QTest::newRow("a cell of a megabyte") << withCell(2, 3, QByteArray(1024 * 1024, '9')) << 2
                                          << "няма вариант „" + QString(60, '9') + "…“";
    QTest::newRow("finished neither yes nor no") << withCell(2, 6, "1") << 2 << "в колоната „Завършен“ стои „1“, а там стои „да“ или „не“";
    QTest::newRow("chi-square changed by hand") << withCell(3, 13, "0.0001") << 3
                                                << "χ², степените на свобода или p не отговарят на попаденията";
    QTest::newRow("p changed by hand") << withCell(2, 15, "0.999999") << 2
                                       << "χ², степените на свобода или p не отговарят на попаденията";
    QTest::newRow("pool changed by hand") << withCell(6, 8, "1") << 6 << "сборът не отговаря на опитите във файла";
    QTest::newRow("a pool too many") << withLines([](auto &l) { l.append(l[5]); }) << 7
                                     << "сборът не отговаря на опитите във файла";
    QTest::newRow("a run after the pools") << withLines([](auto &l) { l.append(l[1]); }) << 7 << "има опит след сборовете";
    QTest::newRow("a cell too many") << withLines([](auto &l) { l[3] += ",1"; }) << 4 << "клетките са 17, а трябва да са 16";
    // An empty line splits into one cell, so it fails the cell count.
    QTest::newRow("an empty line") << withLines([](auto &l) { l.insert(2, QByteArray()); }) << 3
                                   << "клетките са 1, а трябва да са 16";
    QTest::newRow("another cross's class names") << withCell(2, 16, "A_B_ / A_bb / aa__") << 2
                                                 << "имената на класовете не са тези на вариант 9:3:3:1";
    QTest::newRow("a verdict for a run too short to test") << withCell(3, 13, "1.2444") << 3
                                                           << "χ², степените на свобода или p не отговарят на попаденията";
    QTest::newRow("line feeds alone") << QByteArray(valid).replace("\r\n", "\n") << 0 << notOurs;
    QByteArray lineFeed = valid;
    lineFeed.remove(lineFeed.indexOf("\r\n", lineFeed.indexOf("\r\n") + 2), 1);
    QTest::newRow("one line feed alone") << lineFeed << 2 << "в края на реда няма CR LF";
    // The byte 0xFF never occurs in UTF-8.
    QTest::newRow("not UTF-8") << withCell(2, 3, "9:3:3:1\xff") << 2 << "текстът не е в UTF-8";
    QByteArray huge = valid;
    // MaxBytes of padding on top of a whole valid file goes past the limit whatever the file's own
    // size.
    huge.append(QByteArray(resultfile::MaxBytes, 'x'));
    QTest::newRow("huge") << huge << 0 << "файлът е по-голям от 4 MiB";
}

// Each is refused, with the line and the reason, and yields no run: read from memory and
// from a file, as the window adds it.
void TestResultFile::hostileFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, reason);
    // The reader from memory, with no file name in its message.
    const resultfile::Read read = resultfile::read(file, results::fileRules());
    QVERIFY(!read.ok());
    QVERIFY2(read.error.contains(reason), qPrintable(read.error));
    QCOMPARE(read.errorLine, line);
    QVERIFY(read.runs.isEmpty());

    // The same from a file on disk, as "Добави резултати от файл…" reads it.
    QTemporaryDir dir;
    const QString path = dir.filePath("чужд.csv");
    QFile onDisk(path);
    QVERIFY(onDisk.open(QIODevice::WriteOnly));
    // write returns the number of bytes it wrote, so a short write fails here and not later in the
    // reader.
    QCOMPARE(onDisk.write(file), file.size());
    onDisk.close();
    const resultfile::Read loaded = resultfile::load(path, results::fileRules());
    QVERIFY(!loaded.ok());
    // load puts the path, with native separators, at the front of the reader's reason.
    QVERIFY2(loaded.error.startsWith(QStringLiteral("Файлът „%1“ не е добавен: ").arg(QDir::toNativeSeparators(path))),
             qPrintable(loaded.error));
    QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
    QVERIFY(loaded.runs.isEmpty());
}

void TestResultFile::refusedFileIsNamed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("чужд.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(withCell(3, 8, "99"));
    file.close();
    const resultfile::Read read = resultfile::load(path, results::fileRules());
    QVERIFY(!read.ok());
    QVERIFY2(read.error.startsWith(QStringLiteral("Файлът „%1“ не е добавен: на ред 3 ").arg(QDir::toNativeSeparators(path))),
             qPrintable(read.error));

    // A file that is not there also gives a message that names its path.
    const resultfile::Read missing = resultfile::load(dir.filePath("няма го.csv"), results::fileRules());
    QVERIFY(!missing.ok());
    QVERIFY2(missing.error.contains(QDir::toNativeSeparators(dir.filePath("няма го.csv"))), qPrintable(missing.error));
}

// A file that the previous version saved (its first column's head "Ред", no class names,
// numbers for a run too short to test) reads, and is saved again in the current form.
void TestResultFile::previousVersionStillReads()
{
    // QFINDTESTDATA looks for the file beside the test's sources.
    QFile file(QFINDTESTDATA("previous-version.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFРед,"));
    const resultfile::Read read = resultfile::read(bytes, results::fileRules());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.runs.size(), 3);
    QCOMPARE(read.runs[1].draws(), 40);
    QVERIFY(!read.runs[1].finished);
    // An old file's time is read as a wall clock in the UTC form, the same form that runOf gives.
    QCOMPARE(read.runs[0].ended, QDateTime(QDate(2026, 12, 13), QTime(10, 5, 7), Qt::UTC));

    runlog::RunLog log;
    log.appendNew(read.runs);
    const QByteArray again = resultfile::write(log, results::fileRules());
    QVERIFY(again.startsWith("\xEF\xBB\xBFВид на реда,"));
    // The rewritten file reads back to the same runs, so nothing is lost on the way from the old
    // form to the new.
    QCOMPARE(resultfile::read(again, results::fileRules()).runs, read.runs);
    // Changed by hand in the old form, it is still refused.
    QVERIFY(!resultfile::read(QByteArray(bytes).replace(",0.742366", ",0.742367"), results::fileRules()).ok());
}

// A run's time is the wall clock where it was made: an hour that summer time skips here
// (Sofia, 29 March 2026, 03:00 to 04:00) is read back as written.
void TestResultFile::wallClockTimeInAnyZone()
{
    // The caller's TZ is kept so that it can be restored before any check can return early.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Sofia");
#ifdef Q_OS_UNIX
    // On Unix the C library reads TZ again only on tzset.
    tzset();
#endif
    runlog::RunLog log;
    // A UTC wall clock has no gap, so 03:30 survives even where local time skips that hour.
    const QDateTime skipped(QDate(2026, 3, 29), QTime(3, 30), Qt::UTC);
    log.record(runlog::runOf(testing::fairRun(1, 1), sim::Pace::Fast, Noon));
    log.record(runlog::Run{skipped, 1, sim::Pace::Normal, {3, 1, 0, 0, 0}, false});
    const QByteArray bytes = resultfile::write(log, results::fileRules());
    const resultfile::Read read = resultfile::read(bytes, results::fileRules());
    // Restored before QVERIFY, which returns on failure and would otherwise leave the zone set for
    // the tests that follow.
    qputenv("TZ", zone);
#ifdef Q_OS_UNIX
    tzset();
#endif
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.runs, log.runs());
    QVERIFY(bytes.contains(",2026-03-29T03:30:00,"));
    QVERIFY(bytes.contains(",2026-12-13T12:00:00,"));
}

// A refused write says where and why, and the file that was there stays whole.
void TestResultFile::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    // The folder "няма" is never made, so the save must fail.
    const QString missingFolder = dir.filePath("няма/резултати.csv");
    const QString named = QDir::toNativeSeparators(missingFolder);
    const QString problem = resultfile::save(lesson(), missingFolder, results::fileRules());
    QVERIFY2(problem.startsWith(QStringLiteral("Резултатите не са запазени във файла „%1“: ").arg(named)),
             qPrintable(problem));
    // Longer than the prefix plus a full stop, so a reason follows the colon.
    QVERIFY(problem.size() > QStringLiteral("Резултатите не са запазени във файла „%1“: .").arg(named).size());

    const QString old = dir.filePath("стар.csv");
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old contents");
    file.close();
    // The folder keeps read and search rights only, so nothing new can be made in it and the old
    // file cannot be replaced.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Root, and Windows, whose read-only folders only say so, write there all the same.
    if (QFile probe(dir.filePath("проба")); probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        // Write rights come back before the skip, so QTemporaryDir can remove the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("this user writes into a read-only folder");
    }
    const QString refused = resultfile::save(lesson(), old, results::fileRules());
    // Restored before the checks, so that a failed check does not leave a folder that cannot be
    // removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(refused.contains(QDir::toNativeSeparators(old)), qPrintable(refused));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old contents"));
}

void TestResultFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("newRuns");
    // Within Qt's write buffer, the failure comes at the last flush; past it, at a write.
    QTest::newRow("a file within Qt's buffer") << 1;
    QTest::newRow("a file larger than Qt's buffer") << 1000;
}

// A full disk: the save fails and says so in Bulgarian, the old file keeps every byte,
// and a new name leaves no file at all. On a small tmpfs of the test's own, mounted in a
// mount namespace of its own (as root, or as a user where user namespaces are allowed).
void TestResultFile::fullDiskKeepsTheOldFile()
{
    QFETCH(int, newRuns);
#ifdef Q_OS_LINUX
    // Static, so the process enters the namespace once for both rows.
    static const bool own = testing::privateMountNamespace();
    if (!own)
        QSKIP("no mount namespace of the test's own here");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A 64 KiB tmpfs over the temporary folder, seen only inside this namespace, so filling it
    // touches no real disk.
    QVERIFY2(::mount("full", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") == 0,
             strerror(errno));
    const QString old = dir.filePath("old.csv");
    // Saved while there is still room, so a complete old file exists.
    QCOMPARE(resultfile::save(lesson(), old, results::fileRules()), QString());
    QFile oldFile(old);
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = oldFile.readAll();
    oldFile.close();
    {
        QFile filler(dir.filePath("filler"));
        // Unbuffered, so each block goes straight to the disk and the loop stops at the first
        // short write, when the disk is full.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    runlog::RunLog more = lesson();
    for (int i = 0; i < newRuns; ++i)
        more.record(runlog::runOf(testing::fairRun(2, 7 + std::uint64_t(i)), sim::Pace::Fast, Noon.addSecs(7200 + i)));

    const QString problem = resultfile::save(more, old, results::fileRules());
    // The path is given as passed in, with no native separators, and the message adds that the old
    // contents are intact.
    QCOMPARE(problem, QStringLiteral("Резултатите не са запазени във файла „%1“: дискът е пълен. "
                                     "Предишното съдържание на файла е непокътнато.").arg(old));
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), oldBytes);
    oldFile.close();

    const QString fresh = dir.filePath("new.csv");
    // For a new name the message lacks the sentence about the old contents, since there were none.
    QCOMPARE(resultfile::save(more, fresh, results::fileRules()),
             QStringLiteral("Резултатите не са запазени във файла „%1“: дискът е пълен.").arg(fresh));
    QVERIFY(!QFile::exists(fresh));
    // Hidden files are listed too, so a leftover temporary file from the failed saves would show
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "old.csv"}));
    ::umount(QFile::encodeName(dir.path()).constData());
#else
    QSKIP("a file system of the test's own needs Linux's mount namespaces");
#endif
}

QTEST_GUILESS_MAIN(TestResultFile)
#include "tst_resultfile.moc"
