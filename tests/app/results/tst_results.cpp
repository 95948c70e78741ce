/*
 * Tests the exports of a chart's results: tab-separated text, HTML, and clipboard MIME data that
 * may also hold a PNG, across crosses, locales and pooled totals of finished runs. Each test
 * builds a sim::Chart with chartAfter from a cross index, cells drawn in order, a repeat count and
 * whether Clear follows. It then compares the output of results::asText, asHtml or asMimeData.
 * Expected texts fix the header, the per-class table and the chi-square verdict. Captions are (1 +
 * hits) / (draws + 5), and Bulgarian decimal commas turn into points for the English locale
 * through withPoints.
 */
#include "chartrun.h"
#include "results/results.h"
#include "words/chartdescription.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

namespace {

using testing::chartAfter;

}
// Lets runlog::Hits be a QTest data column. It sits at global scope, outside the anonymous
// namespaces, as the macro requires.
Q_DECLARE_METATYPE(runlog::Hits)
namespace {


// Bulgarian uses decimal commas; English is the point-decimal counterpart that withPoints models.
const QLocale Bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Ten of class A_B_, five A_bb, four aaB_, one aabb.
const QList<int> Twenty{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 9, 10, 12, 13, 14, 12, 15};
// Every cell in turn: the grid's ratio exactly, every sixteen draws.
const QList<int> EveryCell{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The Bulgarian decimal commas as points.
QString withPoints(QString text)
{
    // The regex matches only a comma between two digits, so "50,00%" becomes "50.00%" while commas
    // in the words stay. The expression is static, so it is compiled once.
    static const QRegularExpression comma("(\\d),(\\d)");
    return text.replace(comma, "\\1.\\2");
}

// The heading row that every table in the text starts with, tab-separated like the data rows below
// it.
const QString Columns = "Фенотипен клас\tПопадения\tНаблюдавана честота (попадения / тегления)\tДял по решетката\t"
                        "Надпис на стълба (дял от височината на всички стълбове)\n";

} // namespace

class TestResults : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void pictureResolution_data();
    void pictureResolution();
    void pool_data();
    void pool();
    void htmlCarriesValues();
    void latinDigits_data();
    void latinDigits();
};

void TestResults::text_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QList<int>>("cells");
    // The most times cells is replayed. A finished run stops sooner, once a class reaches 644
    // hits.
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    // Cross -1 chooses none, so only the three header lines appear, with zero draws.
    QTest::newRow("start-up: the header only") << -1 << false << QList<int>{} << 1 << Bulgarian
                                               << "Вариант\tне е избран\nТегления\t0\nОпит\tне е започнал\n";
    // With a cross but no draws there is still no table, only the cross's name in the header.
    QTest::newRow("a cross, no draws yet: the header only")
        << 1 << false << QList<int>{} << 1 << Bulgarian
        << "Вариант\t9:3:3:1\nТегления\t0\nОпит\tне е започнал\n";

    // Twenty draws: aabb expects 1.25 hits, too few for the test, which says how many it
    // needs instead of a verdict. Captions (1 + hits) / 25.
    const QString twenty = "Вариант\t9:3:3:1\nТегления\t20\nОпит\tнезавършен\n\n" + Columns
        + "A_B_\t10\t50,00%\t56,25%\t44,00%\n"
          "A_bb\t5\t25,00%\t18,75%\t24,00%\n"
          "aaB_\t4\t20,00%\t18,75%\t20,00%\n"
          "aabb\t1\t5,00%\t6,25%\t8,00%\n\n"
          "Тегленията са още твърде малко, за да се провери разликата от съотношението на решетката: "
          "проверката с χ² е вярна, когато всеки клас очаква поне 5 попадения, а за този вариант това са поне "
          "80 тегления.\n";
    // The least likely class, aabb, has 1/16 of the cells. Expecting 5 hits of it takes 5 × 16 =
    // 80 draws, the number in the message.
    QTest::newRow("9:3:3:1, a run under way") << 1 << false << Twenty << 1 << Bulgarian << twenty;
    // The same counts with an English locale differ only in the decimal mark.
    QTest::newRow("9:3:3:1, a point for decimals")
        << 1 << false << Twenty << 1 << English << withPoints(twenty);

    // Clear shows the fifth bar, which the cross gives no cells: it has a row, but the
    // grid expects nothing of it and the test keeps 3 degrees of freedom. Captions
    // (1 + hits) / 25.
    QTest::newRow("9:3:3:1, then Clear")
        << 1 << true << Twenty << 1 << Bulgarian
        << "Вариант\t9:3:3:1\nТегления\t20\nОпит\tнезавършен\n\n" + Columns
               + "A_B_\t10\t50,00%\t56,25%\t44,00%\n"
                 "A_bb\t5\t25,00%\t18,75%\t24,00%\n"
                 "aaB_\t4\t20,00%\t18,75%\t20,00%\n"
                 "aabb\t1\t5,00%\t6,25%\t8,00%\n"
                 "Стълб 5\t0\t0,00%\t—\t4,00%\n\n"
                 "Тегленията са още твърде малко, за да се провери разликата от съотношението на решетката: "
                 "проверката с χ² е вярна, когато всеки клас очаква поне 5 попадения, а за този вариант това са поне "
                 "80 тегления.\n";

    // All weights 0: the first draw (3) passes no class test and leaves the start-up
    // class 0; draw 0 passes those of classes 0 and 4, and 4 holds on. Captions
    // (1 + hits) / 8.
    QTest::newRow("Clear before any cross: counts, no expectation, no test")
        << -1 << true << QList<int>{3, 0, 7} << 1 << Bulgarian
        << "Вариант\tне е избран\nТегления\t3\nОпит\tнезавършен\n\n" + Columns
               + "Стълб 1\t1\t33,33%\t—\t25,00%\n"
                 "Стълб 2\t0\t0,00%\t—\t12,50%\n"
                 "Стълб 3\t0\t0,00%\t—\t12,50%\n"
                 "Стълб 4\t0\t0,00%\t—\t12,50%\n"
                 "Стълб 5\t2\t66,67%\t—\t37,50%\n\n"
                 "Без избран вариант решетката не дава съотношение, затова попаденията не се проверяват.\n";

    // Four draws: far too few for the test. Captions (1 + hits) / 9.
    QTest::newRow("1:4:6:4:1, classes without hits")
        << 0 << false << QList<int>{5, 6, 1, 15} << 1 << Bulgarian
        << "Вариант\t1:4:6:4:1\nТегления\t4\nОпит\tнезавършен\n\n" + Columns
               + "с 4 доминантни алела\t0\t0,00%\t6,25%\t11,11%\n"
                 "с 3 доминантни алела\t1\t25,00%\t25,00%\t22,22%\n"
                 "с 2 доминантни алела\t2\t50,00%\t37,50%\t33,33%\n"
                 "с 1 доминантен алел\t0\t0,00%\t25,00%\t11,11%\n"
                 "без доминантни алели\t1\t25,00%\t6,25%\t22,22%\n\n"
                 "Тегленията са още твърде малко, за да се провери разликата от съотношението на решетката: "
                 "проверката с χ² е вярна, когато всеки клас очаква поне 5 попадения, а за този вариант това са поне "
                 "80 тегления.\n";

    // 71 rounds of the grid and cells 0..4 of the 72nd: 644, 213, 213, 71 of 1141 draws,
    // against 641.8125, 213.9375, 213.9375, 71.3125: chi-square 0.0170, p 0.9994.
    // Captions (1 + hits) / 1146.
    const QString finished = "Вариант\t9:3:3:1\nТегления\t1141\nОпит\tзавършен\n\n" + Columns
        + "A_B_\t644\t56,44%\t56,25%\t56,28%\n"
          "A_bb\t213\t18,67%\t18,75%\t18,67%\n"
          "aaB_\t213\t18,67%\t18,75%\t18,67%\n"
          "aabb\t71\t6,22%\t6,25%\t6,28%\n\n"
          "χ²\t0,02\nСтепени на свобода\t3\np\t1,00\n\n"
          "Разликата от съотношението на решетката може да се обясни със случайността "
          "(не е статистически значима при ниво на значимост 5%; χ² = 0,02; p = 1,00; 3 степени на свобода).\n";
    // The repeat of 100 allows 1600 draws, but 71 rounds give A_B_ 639 hits and cells 0..4 of the
    // next round bring it to 644. The run stops at 71 × 16 + 5 = 1141 draws.
    QTest::newRow("9:3:3:1, finished") << 1 << false << EveryCell << 100 << Bulgarian << finished;
    // No group separator, which would turn 1141 into text in a spreadsheet.
    QTest::newRow("9:3:3:1, finished, a point for decimals")
        << 1 << false << EveryCell << 100 << English << withPoints(finished);

    // 644, 643, 0, 0 of 1287 draws against 723.9375, 241.3125, 241.3125, 80.4375: chi-square
    // 999.22, p far below 0.001. Captions (1 + hits) / 1292.
    QTest::newRow("9:3:3:1, finished far from the grid")
        << 1 << false << QList<int>{0, 9} << 700 << Bulgarian
        << "Вариант\t9:3:3:1\nТегления\t1287\nОпит\tзавършен\n\n" + Columns
               + "A_B_\t644\t50,04%\t56,25%\t49,92%\n"
                 "A_bb\t643\t49,96%\t18,75%\t49,85%\n"
                 "aaB_\t0\t0,00%\t18,75%\t0,08%\n"
                 "aabb\t0\t0,00%\t6,25%\t0,08%\n\n"
                 "χ²\t999,22\nСтепени на свобода\t3\np\t< 0,001\n\n"
                 "Само от случайност разлика, поне толкова голяма, се получава средно в по-малко от 5 от всеки 100 "
                 "опита (разликата е статистически значима при ниво на значимост 5%; χ² = 999,22; p < 0,001; "
                 "3 степени на свобода). Тук всяка клетка се тегли с еднаква вероятност, т.е. решетката е вярна, "
                 "така че този опит е един от тези редки случаи. В истински опит такъв резултат би ни накарал да се "
                 "усъмним в съотношението.\n";
}

void TestResults::text()
{
    QFETCH(int, cross);
    QFETCH(bool, clear);
    QFETCH(QList<int>, cells);
    QFETCH(int, repeat);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    const sim::Chart chart =
        chartAfter(cross, cells, repeat, clear ? testing::ClearAfterCross::Yes : testing::ClearAfterCross::No);
    // Compares the whole text, so any change of wording, order, tab or line break fails the row.
    QCOMPARE(results::asText(chart, locale), text);
}

void TestResults::pictureResolution_data()
{
    QTest::addColumn<qreal>("ratio");
    // 96 dpi at one device pixel per dot is 96 / 0.0254 = 3779.5, about 3780 per metre. At 1.5 it
    // is 5669.3, about 5669, and at 2 it is 7559.1, about 7559.
    QTest::addColumn<int>("dotsPerMetre"); // 96 dpi times the ratio
    QTest::newRow("1") << 1.0 << 3780;
    QTest::newRow("1.5") << 1.5 << 5669;
    QTest::newRow("2") << 2.0 << 7559;
}

// The picture keeps its device pixels, and says at what size it is meant to be seen.
void TestResults::pictureResolution()
{
    QFETCH(qreal, ratio);
    QFETCH(int, dotsPerMetre);
    QImage picture(60, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    // Opposite corners in different colours show that the PNG keeps every pixel in place and the
    // image is not flipped or cropped.
    picture.setPixelColor(59, 29, Qt::white);
    // The image stays 60 × 30 device pixels; only the ratio changes between rows.
    picture.setDevicePixelRatio(ratio);
    const sim::Chart chart = chartAfter(1, Twenty);
    // The MIME data must carry the same text and HTML as the separate functions, plus the image.
    const std::unique_ptr<QMimeData> data = results::asMimeData(chart, Bulgarian, picture);

    QCOMPARE(data->text(), results::asText(chart, Bulgarian));
    QCOMPARE(data->html(), results::asHtml(chart, Bulgarian));
    QVERIFY(data->hasImage());
    QByteArray png = data->data("image/png");
    // Every PNG file starts with these bytes.
    QVERIFY(png.startsWith("\x89PNG"));
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "png");
    const QImage decoded = reader.read();
    // The decoded size is still 60 × 30 at every ratio. The ratio appears only in the resolution.
    QCOMPARE(decoded.size(), QSize(60, 30));
    QCOMPARE(decoded.pixelColor(59, 29), QColor(Qt::white));
    QCOMPARE(decoded.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(decoded.dotsPerMeterX(), dotsPerMetre);
    QCOMPARE(decoded.dotsPerMeterY(), dotsPerMetre);

    // A null image adds no image format: only plain text and HTML are offered.
    const std::unique_ptr<QMimeData> withoutPicture = results::asMimeData(chart, Bulgarian, QImage());
    QCOMPARE(withoutPicture->formats(), QStringList({"text/plain", "text/html"}));
}

void TestResults::pool_data()
{
    QTest::addColumn<runlog::Hits>("hits");
    QTest::addColumn<QLocale>("locale");
    // The pool's part of the text, with class names as %1..%4.
    QTest::addColumn<QString>("expected"); // the pool's part of the text, class names as %1..%4
    // Against 900, 300, 300, 100: 400/900 + 400/300 = 1.7778; with 3 df p = 0.6198.
    QTest::newRow("near the ratio") << runlog::Hits{880, 300, 320, 100, 0} << Bulgarian
                                    << "Общо от завършените опити с този вариант\t2\nТегления в сбора\t1600\n\n"
                                       "Фенотипен клас\tПопадения в сбора\tНаблюдавана честота в сбора\tДял по решетката\n"
                                       "%1\t880\t55,00%\t56,25%\n%2\t300\t18,75%\t18,75%\n"
                                       "%3\t320\t20,00%\t18,75%\n%4\t100\t6,25%\t6,25%\n\n"
                                       "χ² на сбора\t1,78\nСтепени на свобода на сбора\t3\np на сбора\t0,62\n\n"
                                       "Проверка на сбора\tРазликата от съотношението на решетката може да се обясни "
                                       "със случайността (не е статистически значима при ниво на значимост 5%; "
                                       "χ² = 1,78; p = 0,62; 3 степени на свобода).\n";
    // 1600/900 + 1600/300 = 7.1111, p = 0.06844: in per cent, never "0,068", which an
    // English spreadsheet would read as 68.
    QTest::newRow("p with a fourth decimal") << runlog::Hits{940, 260, 300, 100, 0} << Bulgarian
                                             << "Общо от завършените опити с този вариант\t2\nТегления в сбора\t1600\n\n"
                                                "Фенотипен клас\tПопадения в сбора\tНаблюдавана честота в сбора\tДял по решетката\n"
                                                "%1\t940\t58,75%\t56,25%\n%2\t260\t16,25%\t18,75%\n"
                                                "%3\t300\t18,75%\t18,75%\n%4\t100\t6,25%\t6,25%\n\n"
                                                "χ² на сбора\t7,11\nСтепени на свобода на сбора\t3\np на сбора\t6,84%\n\n"
                                                "Проверка на сбора\tРазликата от съотношението на решетката може да се "
                                                "обясни със случайността (не е статистически значима при ниво на "
                                                "значимост 5%; χ² = 7,11; p = 0,068; 3 степени на свобода).\n";
}

// The pool of the chart's cross follows the run's results, with its own test.
void TestResults::pool()
{
    QFETCH(runlog::Hits, hits);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const sim::Chart chart = chartAfter(1, Twenty);
    // The first field is the cross, 1 as in the chart. The second is the count on the pool's first
    // line, here 2.
    runlog::Pool pool{1, 2, {}};
    // Hits has five entries, the last for a fifth bar; the rows put 0 in it.
    std::copy(hits.begin(), hits.end(), pool.hits.begin());
    const QString text = results::asText(chart, locale, pool);
    const QString run = results::asText(chart, locale);
    // The pooled text must begin with the run's own text unchanged and add its part after a blank
    // line.
    QVERIFY(text.startsWith(run));
    QString part = expected;
    // Each arg call fills the lowest remaining placeholder, so four calls put bars 0..3's names
    // into %1..%4 in order.
    for (int bar = 0; bar < 4; ++bar)
        part = part.arg(chartdescription::className(chart, bar));
    QCOMPARE(text.mid(run.size()), "\n" + part);
    // Another cross's pool is not this chart's.
    QCOMPARE(results::asText(chart, locale, runlog::Pool{2, 2, {900, 600, 100, 0, 0}}), run);
    // The HTML carries the pool too, checked here by its first heading.
    QVERIFY(results::asHtml(chart, locale, pool).contains(QStringLiteral("Общо от завършените опити с този вариант")));
}

// Every number in the HTML carries its value without a locale, as Calc and Excel read it.
void TestResults::htmlCarriesValues()
{
    const sim::Chart chart = chartAfter(1, Twenty);
    // The pool is the "p with a fourth decimal" row of pool_data, so the chi-square is 7,11 and p
    // is 6,84%.
    const QString html = results::asHtml(chart, Bulgarian, runlog::Pool{1, 2, {940, 260, 300, 100, 0}});
    // Each number cell carries its value with a point and no locale, in sdval and x:num, with a
    // number format. The locale's own text, such as 50,00% for A_B_'s 10 of 20 draws, is only what
    // shows.
    for (const char *cell : {"<td sdval=\"20\" sdnum=\"1033;0;0\" x:num=\"20\" style=\"mso-number-format:'0'\">20</td>",
                             "<td align=\"right\" sdval=\"0.5\" sdnum=\"1033;0;0.00%\" x:num=\"0.5\" "
                             "style=\"mso-number-format:'0.00%'\">50,00%</td>",
                             "<td sdval=\"7.11\" sdnum=\"1033;0;0.00\" x:num=\"7.11\" style=\"mso-number-format:'0.00'\">7,11</td>",
                             "<td sdval=\"0.0684\" sdnum=\"1033;0;0.00%\" x:num=\"0.0684\" "
                             "style=\"mso-number-format:'0.00%'\">6,84%</td>"})
        QVERIFY2(html.contains(QString::fromUtf8(cell)), cell);
    // Words stay words.
    QVERIFY(html.contains("<td>9:3:3:1</td>"));
}

void TestResults::latinDigits_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran);
    QTest::newRow("bn_BD") << QLocale(QLocale::Bengali, QLocale::Bangladesh);
    // These locales write numbers with digits other than 0-9, which is what the test checks
    // against.
    QTest::newRow("my_MM") << QLocale(QLocale::Burmese, QLocale::Myanmar);
}

// Whatever digits the locale has, what is copied has 0-9 alone.
void TestResults::latinDigits()
{
    QFETCH(QLocale, locale);
    // Up to 72 rounds, but the run ends at 1141 draws, as in text's finished rows.
    const sim::Chart chart = chartAfter(1, EveryCell, 72);
    const runlog::Pool pool{1, 3, {1900, 600, 650, 200, 0}};
    for (const QString &copied : {results::asText(chart, locale, pool), results::asHtml(chart, locale, pool)}) {
        for (QChar c : copied)
            QVERIFY2(!c.isDigit() || (c >= '0' && c <= '9'), qPrintable(copied));
        // 1141 must appear in 0-9 digits and with no group separator.
        QVERIFY(copied.contains("1141"));
    }
}

QTEST_GUILESS_MAIN(TestResults)
#include "tst_results.moc"
