// The result file as Gnumeric and LibreOffice Calc really read it, under Bulgarian and
// English: every number the file holds arrives as that number, or as the very text written.

#include "results/results.h"
#include "runlog/resultfile.h"

#include "chartrun.h"
#include "htmlcells.h"
#include "layout/layout.h"
#include "simulation/sampling.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>

namespace {

// A cell as the spreadsheet holds it.
struct Cell {
    // True when the reading program stored the cell as a number; only then does value count,
    // otherwise text is what the program kept.
    bool number = false;
    double value = 0;
    QString text;
};
using Sheet = std::map<std::pair<int, int>, Cell>;

// Seven runs for the result file: six at the fast pace, a minute apart from noon, whose first
// fairRun argument cycles 0 to 4 and back to 0 with second arguments 1 to 6, then one at the
// normal pace an hour after noon.
runlog::RunLog lesson()
{
    runlog::RunLog log;
    const QDateTime noon(QDate(2026, 12, 13), QTime(12, 0));
    for (int i = 0; i < 6; ++i)
        log.record(runlog::runOf(testing::fairRun(i % 5, std::uint64_t(i + 1)), sim::Pace::Fast, noon.addSecs(60 * i)));
    log.record(runlog::runOf(testing::fairRun(1, 77, 25), sim::Pace::Normal, noon.addSecs(3600)));
    return log;
}

// Reads ssconvert's Gnumeric XML export into a sheet keyed by each Cell's Row and Col attributes;
// a file that can't be opened gives an empty sheet, which both tests reject.
Sheet gnumericCells(const QString &path)
{
    QFile file(path);
    Sheet sheet;
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    QXmlStreamReader xml(&file);
    // readNextStartElement descends into children and returns false on an end element; the
    // readNext branch then steps past that end tag so the scan goes on through later siblings and
    // parents.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("Cell")) {
            const int row = xml.attributes().value("Row").toInt();
            const int col = xml.attributes().value("Col").toInt();
            // Only cells whose ValueType is "40" count as numbers; every other cell is kept as
            // text.
            const bool number = xml.attributes().value("ValueType") == QLatin1String("40");
            const QString text = xml.readElementText();
            sheet[{row, col}] = Cell{number, text.toDouble(), text};
        } else if (!xml.isStartElement()) {
            xml.readNext();
        }
    }
    return sheet;
}

// Reads LibreOffice's flat XML spreadsheet; the row counts table-row elements from -1, so the
// first is 0, and the column sums the repeat counts, so both are zero-based like the CSV's line
// and field indexes.
Sheet calcCells(const QString &path)
{
    QFile file(path);
    Sheet sheet;
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    QXmlStreamReader xml(&file);
    int row = -1, col = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("table-row")) {
            ++row;
            col = 0;
        } else if (xml.name() == QLatin1String("table-cell")) {
            const auto attributes = xml.attributes();
            // A missing repeat attribute gives 0, raised to 1; a cell repeated 3 times at column 2
            // fills columns 2, 3 and 4, and the next cell starts at 5.
            const int repeat = std::max(1, attributes.value("table:number-columns-repeated").toInt());
            const QString type = attributes.value("office:value-type").toString();
            const double value = attributes.value("office:value").toDouble();
            // The flat file is indented: the text is the paragraph inside.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            // Cells with no value type, the empty ones, are not stored but still move the column
            // on; a percentage keeps office:value as the fraction, so 42,86 % reads as 0.4286.
            for (int i = 0; i < repeat && !type.isEmpty(); ++i)
                sheet[{row, col + i}] = Cell{type == QLatin1String("float") || type == QLatin1String("percentage"), value, text};
            col += repeat;
        }
    }
    return sheet;
}

} // namespace

class TestSpreadsheets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void resultFile_data();
    void resultFile();
    void copiedResults_data();
    void copiedResults();

private:
    // Opens `path` in `program` under `locale`: its cells.
    Sheet open(const QString &program, const QString &locale, const QString &path, const QString &filter = {});

    // Holds the compiled locales and every row's working directory; QTemporaryDir removes all of
    // it when the test object goes.
    QTemporaryDir m_dir;
    QString m_locales; // the two locales, compiled here, so that no system setting counts
};

// Compiles bg_BG and en_US with UTF-8 into m_locales, allowing 60 s each; the LC_NUMERIC check
// proves each compiled, as that category holds the decimal and grouping separators.
void TestSpreadsheets::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_locales = m_dir.filePath("locales");
    QDir().mkpath(m_locales);
    for (const char *name : {"bg_BG", "en_US"}) {
        QProcess localedef;
        localedef.start("localedef", {"-i", name, "-f", "UTF-8", m_locales + "/" + name + ".UTF-8"});
        QVERIFY2(localedef.waitForFinished(60000), name);
        QVERIFY2(QFile::exists(m_locales + "/" + name + ".UTF-8/LC_NUMERIC"), name);
    }
}

void TestSpreadsheets::resultFile_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("decimalsAsNumbers"); // else each may arrive as its exact text
    QTest::newRow("Gnumeric, Bulgarian") << "gnumeric" << "bg_BG.UTF-8" << true;
    QTest::newRow("Gnumeric, English") << "gnumeric" << "en_US.UTF-8" << true;
    // Only Calc under Bulgarian may leave a decimal written with a point as text; every other row
    // needs each number read as a number.
    QTest::newRow("Calc, Bulgarian") << "calc" << "bg_BG.UTF-8" << false;
    QTest::newRow("Calc, English") << "calc" << "en_US.UTF-8" << true;
}

void TestSpreadsheets::resultFile()
{
    QFETCH(QString, program);
    QFETCH(QString, locale);
    QFETCH(bool, decimalsAsNumbers);
    // One directory per program and locale, so the converted files of different rows never
    // overwrite each other.
    const QString work = m_dir.filePath(program + "-" + locale);
    QDir().mkpath(work);
    const QString csv = work + "/урок.csv";
    // save reports success as an empty error string.
    QCOMPARE(resultfile::save(lesson(), csv, results::fileRules()), QString());
    const Sheet sheet = open(program, locale, csv, {});
    QVERIFY2(!sheet.empty(), qPrintable(program + " read nothing of " + csv));

    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().mid(3).trimmed().split('\n');
    int numbers = 0;
    for (int row = 1; row < lines.size(); ++row) {
        const QList<QByteArray> cells = lines[row].trimmed().split(',');
        // The first four fields of each line are skipped; from the fifth on, every field that
        // parses as a double counts as a written number.
        for (int col = 4; col < cells.size(); ++col) {
            bool isNumber = false;
            const double written = cells[col].toDouble(&isNumber);
            if (!isNumber)
                continue;
            ++numbers;
            const auto found = sheet.find({row, col});
            // Row and column are reported one-based, as a spreadsheet shows them, while the
            // sheet's keys stay zero-based.
            const QString where = QStringLiteral("row %1, column %2, written %3").arg(row + 1).arg(col + 1).arg(cells[col]);
            QVERIFY2(found != sheet.end(), qPrintable(where));
            const Cell &cell = found->second;
            const bool decimal = cells[col].contains('.');
            if (cell.number) {
                // Relative tolerance with a floor of 1: written 0.5 allows 1e-12, written 3720
                // allows 3.72e-9.
                QVERIFY2(qAbs(cell.value - written) <= 1e-12 * std::max(1.0, qAbs(written)),
                         qPrintable(where + QStringLiteral(", read %1").arg(cell.value, 0, 'g', 17)));
            } else {
                // Text is allowed only for a decimal with a point and only in a row whose flag
                // permits it, and then it must equal the written field exactly.
                QVERIFY2(decimal && !decimalsAsNumbers, qPrintable(where + ", read as text " + cell.text));
                QCOMPARE(cell.text, QString::fromUtf8(cells[col]));
            }
        }
    }
    // Guards against a file that held too few numbers for the checks above to mean anything.
    QVERIFY(numbers > 50);
}

// Both programs get the compiled locales through LOCPATH, the locale through LC_ALL and LANG, and
// the file's own directory as HOME, so no user setting of this machine takes part.
Sheet TestSpreadsheets::open(const QString &program, const QString &locale, const QString &path,
                              const QString &filter)
{
    const QString work = QFileInfo(path).absolutePath();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LOCPATH", m_locales);
    environment.insert("LC_ALL", locale);
    environment.insert("LANG", locale);
    environment.insert("HOME", work);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QString converted;
    if (program == "gnumeric") {
        converted = work + "/read.xml";
        // filter is ignored here; ssconvert writes the Gnumeric XML next to the input as read.xml.
        process.start("ssconvert", {"--export-type=Gnumeric_XmlIO:sax:0", path, converted});
    } else {
        // A profile inside the working directory gives soffice a fresh user installation for each
        // row.
        QStringList arguments{"-env:UserInstallation=" + QUrl::fromLocalFile(work + "/profile").toString(), "--headless"};
        if (!filter.isEmpty())
            arguments << "--infilter=" + filter;
        process.start("soffice", arguments + QStringList{"--convert-to", "fods", "--outdir", work, path});
        // soffice names its output after the input's base name, so urok.csv becomes urok.fods in
        // the same directory.
        converted = work + "/" + QFileInfo(path).completeBaseName() + ".fods";
    }
    // A program that won't start or takes over 120 s gives an empty sheet; its exit code is not
    // looked at, and a missing output file also reads as empty.
    if (!process.waitForStarted() || !process.waitForFinished(120000))
        return {};
    return program == "gnumeric" ? gnumericCells(converted) : calcCells(converted);
}

// Every combination of program, format, copying locale and opening locale: 2 × 2 × 2 × 2 = 16
// rows.
void TestSpreadsheets::copiedResults_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("copiedIn");  // Morvadel's locale
    QTest::addColumn<QString>("openedIn");  // the spreadsheet's
    for (const char *program : {"gnumeric", "calc"}) {
        for (const char *format : {"text", "html"}) {
            for (const char *copied : {"bg_BG.UTF-8", "en_US.UTF-8"}) {
                for (const char *opened : {"bg_BG.UTF-8", "en_US.UTF-8"})
                    QTest::addRow("%s, %s, copied in %s, opened in %s", program, format, copied, opened)
                        << program << format << copied << opened;
            }
        }
    }
}

// What Ctrl+C copies, as each spreadsheet reads it: in the spreadsheet's own locale every
// number arrives as that number; in the other, as that number or as its very text.
void TestSpreadsheets::copiedResults()
{
    QFETCH(QString, program);
    QFETCH(QString, format);
    QFETCH(QString, copiedIn);
    QFETCH(QString, openedIn);
    // The first five characters turn "bg_BG.UTF-8" into "bg_BG", the locale the copied numbers are
    // written in.
    const QLocale locale(copiedIn.left(5));
    // χ² = 7.11, p = 0.0684: a p that needs three decimals, which an English spreadsheet
    // could take for thousands.
    const runlog::Pool pool{1, 2, {940, 260, 300, 100, 0}};
    const sim::Chart chart = testing::fairRun(1, 3);
    const QString work = m_dir.filePath(QStringLiteral("%1-%2-%3-%4").arg(program, format, copiedIn, openedIn));
    QDir().mkpath(work);

    QStringList written;
    QString path;
    QString filter;
    if (format == "text") {
        const QString text = results::asText(chart, locale, pool);
        // written gets every tab-separated field of every line in order, so numbers are listed row
        // by row, left to right.
        for (const QString &line : text.split('\n'))
            written += line.split('\t');
        path = work + (program == "gnumeric" ? "/copied.tsv" : "/copied.csv");
        // The filter only reaches soffice; open ignores it for Gnumeric.
        filter = "CSV:9,34,76,1";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    } else {
        const QString html = results::asHtml(chart, locale, pool);
        // The HTML's cells in document order, so written lines up with the text case.
        written = testing::htmlCells(html);
        path = work + "/copied.html";
        filter = "HTML (StarCalc)";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(html.toUtf8());
    }
    const Sheet sheet = open(program, openedIn, path, filter);
    QVERIFY(!sheet.empty());

    // The numbers in order, as written and as read: a misread number keeps its place.
    static const QRegularExpression numeric("^\\d+([.,]\\d+)?%?$");
    QStringList numbers;
    for (const QString &cell : written) {
        if (numeric.match(cell).hasMatch())
            numbers << cell;
    }
    QList<Cell> read;
    // The map walks cells by row, then column, the same order as written, so the i-th number read
    // pairs with the i-th written.
    for (const auto &[where, cell] : sheet) {
        if (cell.number || numeric.match(cell.text).hasMatch())
            read << cell;
    }
    QVERIFY(numbers.size() > 20);
    // A number misread as something the pattern rejects, such as a date, drops out here and the
    // counts differ.
    QCOMPARE(read.size(), numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString &text = numbers[i];
        const bool percent = text.endsWith('%');
        // "56,25%" becomes "56.25", divided by 100 to 0.5625, the fraction a spreadsheet stores
        // for a percentage.
        const double value = QString(text).remove('%').replace(',', '.').toDouble() / (percent ? 100 : 1);
        const Cell &cell = read[i];
        const QString what = QStringLiteral("%1 read as %2 %3").arg(text, cell.number ? "number" : "text",
                                                                    cell.number ? QString::number(cell.value, 'g', 17) : cell.text);
        if (cell.number) {
            // Relative tolerance with a floor of 1: for 0.0684 the read value may differ by at
            // most 1e-9.
            QVERIFY2(qAbs(cell.value - value) <= 1e-9 * std::max(1.0, value), qPrintable(what));
        } else {
            // Text is accepted only when the copying and opening locales differ, and then only as
            // the very characters written.
            QVERIFY2(copiedIn != openedIn, qPrintable(what));
            QVERIFY2(cell.text == text, qPrintable(what));
        }
    }
}

QTEST_GUILESS_MAIN(TestSpreadsheets)
#include "tst_spreadsheets.moc"
