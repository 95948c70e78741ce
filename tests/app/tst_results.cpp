/*
 * Builds charts with chartAfter from a cross, a cell sequence repeated some number of times and an
 * optional Clear. It compares results::asText for each chart with the full expected tab-separated
 * report, meaning header, class table and chi-square verdict, under Bulgarian and English locales,
 * with the expected numbers worked out in the comments beside each row. A second test checks the
 * clipboard data from results::asMimeData: its text and HTML match asText and asHtml, and its PNG
 * keeps the picture's device pixels while recording the resolution at which the picture is meant
 * to be seen.
 */
#include "results.h"
#include "chartrun.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

namespace {

using testing::chartAfter;


// The Bulgarian locale writes decimal commas and US English writes points; the English rows expect
// the Bulgarian text with points.
const QLocale Bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Ten of class A_B_, five A_bb, four aaB_, one aabb.
const QList<int> Twenty{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 9, 10, 12, 13, 14, 12, 15};
// Every cell in turn: the grid's ratio exactly, every sixteen draws.
const QList<int> EveryCell{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The Bulgarian decimal commas as points.
QString withPoints(QString text)
{
    // Only a comma between two digits is replaced, so "0,62" becomes "0.62", while a comma
    // followed by a space in the verdict stays.
    static const QRegularExpression comma("(\\d),(\\d)");
    return text.replace(comma, "\\1.\\2");
}

// The column header that opens the class table in every expected report with draws.
const QString Columns = "Клас\tПопадения\tНаблюдавана честота\tДял по решетката\tДял в надписа на стълба\n";

} // namespace

class TestResults : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void pictureResolution_data();
    void pictureResolution();
};

void TestResults::text_data()
{
    // cross -1 means none is chosen; repeat is how many times cells is queued, and the chart stops
    // by itself once a class reaches the top.
    QTest::addColumn<int>("cross");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // Without draws the report is only three header lines: the cross, the draw count and the run
    // status.
    QTest::newRow("start-up: the header only") << -1 << false << QList<int>{} << 1 << Bulgarian
                                               << "Кръстосване\tне е избрано\nТегления\t0\nОпитът\tоще няма тегления\n";
    QTest::newRow("a cross, no draws yet: the header only")
        << 1 << false << QList<int>{} << 1 << Bulgarian
        << "Кръстосване\t9:3:3:1\nТегления\t0\nОпитът\tоще няма тегления\n";

    // Expected 11.25, 3.75, 3.75, 1.25: chi-square 1.5625/11.25 + 1.5625/3.75 + 0.0625/3.75
    // + 0.0625/1.25 = 0.6222; with 3 df p = erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2) = 0.8913.
    // Captions (1 + hits) / 25.
    const QString twenty = "Кръстосване\t9:3:3:1\nТегления\t20\nОпитът\tне е приключил\n\n" + Columns
        + "Фенотипен клас A_B_\t10\t50,00%\t56,25%\t44,00%\n"
          "Фенотипен клас A_bb\t5\t25,00%\t18,75%\t24,00%\n"
          "Фенотипен клас aaB_\t4\t20,00%\t18,75%\t20,00%\n"
          "Фенотипен клас aabb\t1\t5,00%\t6,25%\t8,00%\n\n"
          "χ²\t0,62\nСтепени на свобода\t3\np\t0,89\n\n"
          "Разликата от съотношението на решетката е в границите на случайността "
          "(ниво на значимост 5%; χ² = 0,62; p = 0,89; 3 степени на свобода).\n";
    QTest::newRow("9:3:3:1, a run under way") << 1 << false << Twenty << 1 << Bulgarian << twenty;
    // A_B_ shows 11/25 = 44,00% and aabb 2/25 = 8,00% in both locales; only the decimal mark
    // differs.
    QTest::newRow("9:3:3:1, a point for decimals")
        << 1 << false << Twenty << 1 << English << withPoints(twenty);

    // Clear shows the fifth bar, which the cross gives no cells: it has a row, but the
    // grid expects nothing of it and the test keeps 3 degrees of freedom. Captions
    // (1 + hits) / 25.
    QTest::newRow("9:3:3:1, then Clear")
        << 1 << true << Twenty << 1 << Bulgarian
        << "Кръстосване\t9:3:3:1\nТегления\t20\nОпитът\tне е приключил\n\n" + Columns
               + "Фенотипен клас A_B_\t10\t50,00%\t56,25%\t44,00%\n"
                 "Фенотипен клас A_bb\t5\t25,00%\t18,75%\t24,00%\n"
                 "Фенотипен клас aaB_\t4\t20,00%\t18,75%\t20,00%\n"
                 "Фенотипен клас aabb\t1\t5,00%\t6,25%\t8,00%\n"
                 "Фенотипен клас 5\t0\t0,00%\t—\t4,00%\n\n"
                 "χ²\t0,62\nСтепени на свобода\t3\np\t0,89\n\n"
                 "Разликата от съотношението на решетката е в границите на случайността "
                 "(ниво на значимост 5%; χ² = 0,62; p = 0,89; 3 степени на свобода).\n";

    // All weights 0: the first draw (3) passes no class test and leaves the start-up
    // class 0; draw 0 passes those of classes 0 and 4, and 4 holds on. Captions
    // (1 + hits) / 8.
    QTest::newRow("Clear before any cross: counts, no expectation, no test")
        << -1 << true << QList<int>{3, 0, 7} << 1 << Bulgarian
        << "Кръстосване\tне е избрано\nТегления\t3\nОпитът\tне е приключил\n\n" + Columns
               + "Фенотипен клас 1\t1\t33,33%\t—\t25,00%\n"
                 "Фенотипен клас 2\t0\t0,00%\t—\t12,50%\n"
                 "Фенотипен клас 3\t0\t0,00%\t—\t12,50%\n"
                 "Фенотипен клас 4\t0\t0,00%\t—\t12,50%\n"
                 "Фенотипен клас 5\t2\t66,67%\t—\t37,50%\n\n"
                 "Без избрано кръстосване решетката не дава съотношение, затова попаденията не се проверяват.\n";

    // Expected 0.25, 1, 1.5, 1, 0.25: 0.25 + 0 + 0.25/1.5 + 1 + 0.5625/0.25 = 3.6667;
    // with 4 df p = e^(-x/2) (1 + x/2) = 0.4530. Captions (1 + hits) / 9.
    QTest::newRow("1:4:6:4:1, classes without hits")
        << 0 << false << QList<int>{5, 6, 1, 15} << 1 << Bulgarian
        << "Кръстосване\t1:4:6:4:1\nТегления\t4\nОпитът\tне е приключил\n\n" + Columns
               + "Фенотипен клас с 4 доминантни алела\t0\t0,00%\t6,25%\t11,11%\n"
                 "Фенотипен клас с 3 доминантни алела\t1\t25,00%\t25,00%\t22,22%\n"
                 "Фенотипен клас с 2 доминантни алела\t2\t50,00%\t37,50%\t33,33%\n"
                 "Фенотипен клас с 1 доминантен алел\t0\t0,00%\t25,00%\t11,11%\n"
                 "Фенотипен клас без доминантни алели\t1\t25,00%\t6,25%\t22,22%\n\n"
                 "χ²\t3,67\nСтепени на свобода\t4\np\t0,45\n\n"
                 "Разликата от съотношението на решетката е в границите на случайността "
                 "(ниво на значимост 5%; χ² = 3,67; p = 0,45; 4 степени на свобода).\n";

    // 71 rounds of the grid and cells 0..4 of the 72nd: 644, 213, 213, 71 of 1141 draws,
    // against 641.8125, 213.9375, 213.9375, 71.3125: chi-square 0.0170, p 0.9994.
    // Captions (1 + hits) / 1146.
    const QString finished = "Кръстосване\t9:3:3:1\nТегления\t1141\nОпитът\tприключи\n\n" + Columns
        + "Фенотипен клас A_B_\t644\t56,44%\t56,25%\t56,28%\n"
          "Фенотипен клас A_bb\t213\t18,67%\t18,75%\t18,67%\n"
          "Фенотипен клас aaB_\t213\t18,67%\t18,75%\t18,67%\n"
          "Фенотипен клас aabb\t71\t6,22%\t6,25%\t6,28%\n\n"
          "χ²\t0,02\nСтепени на свобода\t3\np\t1,00\n\n"
          "Разликата от съотношението на решетката е в границите на случайността "
          "(ниво на значимост 5%; χ² = 0,02; p = 1,00; 3 степени на свобода).\n";
    // EveryCell repeated 100 times offers 1600 draws, but the run stops at 1141 = 71 × 16 + 5,
    // when A_B_, with nine cells per round, reaches 71 × 9 + 5 = 644 hits.
    QTest::newRow("9:3:3:1, finished") << 1 << false << EveryCell << 100 << Bulgarian << finished;
    // No group separator, which would turn 1141 into text in a spreadsheet.
    QTest::newRow("9:3:3:1, finished, a point for decimals")
        << 1 << false << EveryCell << 100 << English << withPoints(finished);

    // 644, 643, 0, 0 of 1287 draws against 723.9375, 241.3125, 241.3125, 80.4375: chi-square
    // 999.22, p far below 0.001. Captions (1 + hits) / 1292.
    QTest::newRow("9:3:3:1, finished far from the grid")
        << 1 << false << QList<int>{0, 9} << 700 << Bulgarian
        << "Кръстосване\t9:3:3:1\nТегления\t1287\nОпитът\tприключи\n\n" + Columns
               + "Фенотипен клас A_B_\t644\t50,04%\t56,25%\t49,92%\n"
                 "Фенотипен клас A_bb\t643\t49,96%\t18,75%\t49,85%\n"
                 "Фенотипен клас aaB_\t0\t0,00%\t18,75%\t0,08%\n"
                 "Фенотипен клас aabb\t0\t0,00%\t6,25%\t0,08%\n\n"
                 "χ²\t999,22\nСтепени на свобода\t3\np\t< 0,001\n\n"
                 "Разликата от съотношението на решетката е твърде голяма, за да се дължи само на случайността "
                 "(ниво на значимост 5%; χ² = 999,22; p < 0,001; 3 степени на свобода).\n";
}

void TestResults::text()
{
    QFETCH(int, cross);
    QFETCH(bool, clear);
    QFETCH(QList<int>, cells);
    QFETCH(int, repeat);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // asText sees only the chart and the locale.
    const sim::Chart chart =
        chartAfter(cross, cells, repeat, clear ? testing::ClearAfterCross::Yes : testing::ClearAfterCross::No);
    // The comparison is exact, down to the tabs and the closing newline.
    QCOMPARE(results::asText(chart, locale), text);
}

void TestResults::pictureResolution_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("dotsPerMetre"); // 96 dpi times the ratio
    // 96 / 0.0254 = 3779.5 dots per metre rounds to 3780; 1.5 and 2 times that give 5669.3 and
    // 7559.1, rounded to 5669 and 7559.
    QTest::newRow("1") << 1.0 << 3780;
    QTest::newRow("1.5") << 1.5 << 5669;
    QTest::newRow("2") << 2.0 << 7559;
}

// The picture keeps its device pixels, and says at what size it is meant to be seen.
void TestResults::pictureResolution()
{
    QFETCH(qreal, ratio);
    QFETCH(int, dotsPerMetre);
    // A black picture with one white corner pixel, so the decoded image shows whether pixels were
    // scaled or moved.
    QImage picture(60, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    picture.setPixelColor(59, 29, Qt::white);
    // A device pixel ratio above 1 must not shrink the 60 × 30 pixels; it only raises the recorded
    // resolution.
    picture.setDevicePixelRatio(ratio);
    const sim::Chart chart = chartAfter(1, Twenty);
    const std::unique_ptr<QMimeData> data = results::asMimeData(chart, Bulgarian, picture);

    // The mime data carries the same text and HTML as the standalone functions.
    QCOMPARE(data->text(), results::asText(chart, Bulgarian));
    QCOMPARE(data->html(), results::asHtml(chart, Bulgarian));
    QVERIFY(data->hasImage());
    QByteArray png = data->data("image/png");
    // A PNG stream begins with the byte 0x89 followed by the letters PNG.
    QVERIFY(png.startsWith("\x89PNG"));
    // Decoding the stored bytes shows that the image/png entry holds a readable picture and not
    // just a header.
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "png");
    const QImage decoded = reader.read();
    QCOMPARE(decoded.size(), QSize(60, 30));
    QCOMPARE(decoded.pixelColor(59, 29), QColor(Qt::white));
    QCOMPARE(decoded.pixelColor(0, 0), QColor(Qt::black));
    // The dots-per-metre fields carry the resolution that tells a viewer the intended size.
    QCOMPARE(decoded.dotsPerMeterX(), dotsPerMetre);
    QCOMPARE(decoded.dotsPerMeterY(), dotsPerMetre);

    // A null image leaves the picture out, so only the two text formats remain.
    const std::unique_ptr<QMimeData> withoutPicture = results::asMimeData(chart, Bulgarian, QImage());
    QCOMPARE(withoutPicture->formats(), QStringList({"text/plain", "text/html"}));
}

// No window is opened, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestResults)
#include "tst_results.moc"
