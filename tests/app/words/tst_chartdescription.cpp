/*
 * Checks the words chartdescription writes for a chart's bars and for a finished run. The charts
 * come from chartAfter, given a cross index (-1 when none is chosen) and a list of drawn cells.
 * The bar rows compare barDetails and check three more things: barName is its first line,
 * shownCaption matches the caption column, and shownShare has a value exactly when a caption is
 * shown. A long drawing loop checks the per-cent notation in every bar's details under both
 * decimal marks. The summary rows cover a run still going, finished far from or close to the
 * grid's ratio, finished with no cross, and reset.
 */
#include "chartrun.h"
#include "simulation/percentages.h"
#include "words/chartdescription.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using testing::chartAfter;


const QLocale Bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);

} // namespace

class TestChartDescription : public QObject {
    Q_OBJECT
private slots:
    void bar_data();
    void bar();
    void percentsAreWrittenAsTheCaptions_data();
    void percentsAreWrittenAsTheCaptions();
    void runSummary_data();
    void runSummary();
};

void TestChartDescription::bar_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("cross");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("details"); // its first line is the bar's name
    QTest::addColumn<QString>("caption");

    // Bars count from 0 but are named from 1, so bar 0 of a chart with no cross is "Стълб 1". With
    // no draws there is no frequency line, and the caption, and so shownShare, is empty.
    QTest::newRow("start-up: a numbered bar, no frequency, no share, no grid")
        << Bulgarian << -1 << QList<int>{} << 0 << "Стълб 1\nПопадения: 0 от 0 тегления" << "";
    // Without a cross both drawn cells land on bar 4, so its share is 3/7 = 42,86%. The shares in
    // these rows all fit (hits + 1) / (draws + 5) over the five bars.
    QTest::newRow("no cross, a run: the share, no grid")
        << Bulgarian << -1 << QList<int>{0, 5} << 4
        << "Стълб 5\nПопадения: 2 от 2 тегления\nНаблюдавана честота: 100,00%\nНадпис на стълба: 42,86% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (100,00%)" << "42,86%";
    QTest::newRow("cross chosen: the grid's share, no share before a draw")
        << Bulgarian << 1 << QList<int>{} << 0 << "Фенотипен клас A_B_\nПопадения: 0 от 0 тегления\nПо решетката: 9/16 = 56,25%"
        << "";
    // The frequency is what a pupil works out from the hits; the share counts a step more
    // for every bar, so the two differ.
    QTest::newRow("3 hits in 3 draws, comma")
        << Bulgarian << 1 << QList<int>{0, 4, 8} << 0
        << "Фенотипен клас A_B_\nПопадения: 3 от 3 тегления\nНаблюдавана честота: 100,00%\nПо решетката: 9/16 = 56,25%\nНадпис на стълба: 50,00% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (100,00%)"
        << "50,00%";
    // The C locale changes only the decimal mark, the grid's 56.25% included.
    QTest::newRow("3 hits in 3 draws, point")
        << QLocale::c() << 1 << QList<int>{0, 4, 8} << 0
        << "Фенотипен клас A_B_\nПопадения: 3 от 3 тегления\nНаблюдавана честота: 100.00%\nПо решетката: 9/16 = 56.25%\nНадпис на стълба: 50.00% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (100.00%)"
        << "50.00%";
    // Bar 3 got none of the three hits: its frequency is 0,00%, yet its share is still 1/8 =
    // 12,50%.
    QTest::newRow("a bar without hits in that run, comma")
        << Bulgarian << 1 << QList<int>{0, 4, 8} << 3
        << "Фенотипен клас aabb\nПопадения: 0 от 3 тегления\nНаблюдавана честота: 0,00%\nПо решетката: 1/16 = 6,25%\nНадпис на стълба: 12,50% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (0,00%)"
        << "12,50%";
    // A single draw takes the singular "теглене"; bar 1 holds it, giving a share of 2/6 = 33,33%.
    QTest::newRow("one draw: the singular")
        << Bulgarian << 1 << QList<int>{9} << 1
        << "Фенотипен клас A_bb\nПопадения: 1 от 1 теглене\nНаблюдавана честота: 100,00%\nПо решетката: 3/16 = 18,75%\nНадпис на стълба: 33,33% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (100,00%)"
        << "33,33%";
    // Bar 0 has none of the single draw, yet the count still reads in the singular, because the
    // noun follows the draws, not the hits.
    QTest::newRow("one draw, another class: still the singular")
        << QLocale::c() << 1 << QList<int>{9} << 0
        << "Фенотипен клас A_B_\nПопадения: 0 от 1 теглене\nНаблюдавана честота: 0.00%\nПо решетката: 9/16 = 56.25%\nНадпис на стълба: 16.67% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (0.00%)"
        << "16.67%";
    QTest::newRow("a third, rounded as the captions are, point")
        << QLocale::c() << 1 << QList<int>{0, 9, 12} << 2
        << "Фенотипен клас aaB_\nПопадения: 1 от 3 тегления\nНаблюдавана честота: 33.33%\nПо решетката: 3/16 = 18.75%\nНадпис на стълба: 25.00% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (33.33%)"
        << "25.00%";
    QTest::newRow("two thirds, comma")
        << Bulgarian << 1 << QList<int>{0, 1, 12} << 0
        << "Фенотипен клас A_B_\nПопадения: 2 от 3 тегления\nНаблюдавана честота: 66,67%\nПо решетката: 9/16 = 56,25%\nНадпис на стълба: 37,50% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (66,67%)"
        << "37,50%";
    // Cell 3 drawn three times and cell 10 once: bar 0 holds 3 of 4, and its share is 4/9 =
    // 44,44%.
    QTest::newRow("cross and draws: hits, share and the grid's")
        << Bulgarian << 1 << QList<int>{3, 3, 3, 10} << 0
        << "Фенотипен клас A_B_\nПопадения: 3 от 4 тегления\nНаблюдавана честота: 75,00%\nПо решетката: 9/16 = 56,25%\nНадпис на стълба: 44,44% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (75,00%)"
        << "44,44%";
    // Bar 4 has no cells in this cross, so it keeps its numbered name and gets no grid line, while
    // its share is still 1/6.
    QTest::newRow("a class the cross lacks: a numbered bar, no grid")
        << Bulgarian << 1 << QList<int>{3} << 4 << "Стълб 5\nПопадения: 0 от 1 теглене\nНаблюдавана честота: 0,00%\nНадпис на стълба: 16,67% – делът на стълба от височината на всички стълбове, а не наблюдаваната честота (0,00%)"
        << "16,67%";
    // Cross 2 merges two classes into bar 1, which is named by both and counted as 3 + 3 = 6 of
    // the 16 cells.
    QTest::newRow("merged classes") << Bulgarian << 2 << QList<int>{} << 1
                                    << "Фенотипен клас A_bb и aaB_\nПопадения: 0 от 0 тегления\nПо решетката: 6/16 = 37,50%" << "";
    // Cross 0 names its classes by their count of dominant alleles; bar 3 covers 4 of the 16
    // cells.
    QTest::newRow("classes by dominant alleles")
        << QLocale::c() << 0 << QList<int>{} << 3
        << "Фенотипен клас с 1 доминантен алел\nПопадения: 0 от 0 тегления\nПо решетката: 4/16 = 25.00%" << "";
}

void TestChartDescription::bar()
{
    QFETCH(QLocale, locale);
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, bar);
    QFETCH(QString, details);
    QFETCH(QString, caption);
    const sim::Chart chart = chartAfter(cross, cells);
    QCOMPARE(chartdescription::barDetails(chart, bar, locale), details);
    QCOMPARE(chartdescription::barName(chart, bar), details.section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(chartdescription::shownCaption(chart, bar, locale), caption);
    QCOMPARE(chartdescription::shownShare(chart, bar).has_value(), !caption.isEmpty());
}

void TestChartDescription::percentsAreWrittenAsTheCaptions_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("point") << QLocale::c();
    QTest::newRow("comma") << Bulgarian;
}

// Through a long run, every per cent in every bar's details has two decimals in the
// locale's notation and "%" right after them, as the captions do, and the caption's line
// says what the caption says.
void TestChartDescription::percentsAreWrittenAsTheCaptions()
{
    QFETCH(QLocale, locale);
    // The capture takes the non-space run before each "%". asCaption then wants an optional
    // opening parenthesis, digits, the locale's decimal point and exactly two digits, so "(100,00"
    // passes while "100,0" or "100" fails.
    const QRegularExpression percent(QStringLiteral("(\\S*)%"));
    const QRegularExpression asCaption(QStringLiteral("^\\(?\\d+\\") + locale.decimalPoint()
                                       + QStringLiteral("\\d\\d$"));
    sim::Chart chart = chartAfter(1, {});
    for (int draw = 0; draw < 300; ++draw) {
        // Stepping seven cells per draw visits every cell once per 16 draws when CellCount is 16,
        // and draw / 16 shifts each round by one: draw 1 takes cell 7, draw 16 takes (112 + 1) %
        // 16 = cell 1.
        chart.take((draw * 7 + draw / 16) % sim::CellCount);
        for (int bar = 0; bar < sim::ClassCount; ++bar) {
            const QString details = chartdescription::barDetails(chart, bar, locale);
            QVERIFY2(!details.contains(QStringLiteral(" %")), qPrintable(details));
            for (const QRegularExpressionMatch &m : percent.globalMatch(details))
                QVERIFY2(asCaption.match(m.captured(1)).hasMatch(), qPrintable(details));
            // The caption line must repeat shownCaption and then the frequency formatted by
            // sim::shareCaption, the captions' own formatter, so both numbers share one notation.
            QVERIFY2(details.contains(QStringLiteral("Надпис на стълба: ")
                                      + chartdescription::shownCaption(chart, bar, locale)
                                      + QStringLiteral(" – делът на стълба от височината на всички стълбове, "
                                                       "а не наблюдаваната честота (")
                                      + sim::shareCaption(chart.observedFrequency(bar) * 100, locale) + ")"),
                     qPrintable(details));
        }
    }
}

void TestChartDescription::runSummary_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("summary");

    // 643 rounds of cells 0 and 9 leave A_B_ one hit short of the 644 that end a run, so there is
    // no summary yet. With 700 rounds asked, the next row stops at 1287 draws, when A_B_ reaches
    // 644.
    QTest::newRow("running") << 1 << QList<int>{0, 9} << 643 << false << "";
    // 644, 643, 0, 0 against 723.9375, 241.3125, 241.3125, 80.4375: chi-square 999.22.
    QTest::newRow("finished far from the grid")
        << 1 << QList<int>{0, 9} << 700 << false
        << "Опитът приключи след 1287 тегления: клас A_B_ пръв събра 644 попадения. "
           "Само от случайност разлика, поне толкова голяма, се получава средно в по-малко от 5 от всеки 100 опита "
           "(разликата е статистически значима при ниво на значимост 5%; χ² = 999,22; p < 0,001; 3 степени на "
           "свобода). Тук всяка клетка се тегли с еднаква вероятност, т.е. решетката е вярна, така че този опит е "
           "един от тези редки случаи. В истински опит такъв резултат би ни накарал да се усъмним в съотношението.";
    // 71 rounds of the grid and cells 0..4 of the 72nd: 644, 213, 213, 71 against
    // 641.8125, 213.9375, 213.9375, 71.3125: chi-square 0.017, p 0.9994.
    QTest::newRow("finished close to the grid")
        << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << 100 << false
        << "Опитът приключи след 1141 тегления: клас A_B_ пръв събра 644 попадения. "
           "Разликата от съотношението на решетката може да се обясни със случайността "
           "(не е статистически значима при ниво на значимост 5%; χ² = 0,02; p = 1,00; 3 степени на свобода).";
    // With no cross, every draw of cell 0 goes to bar 4, which is named by number. The run still
    // ends at 644 hits, but there is no ratio to test.
    QTest::newRow("finished before any variant: a numbered bar, no test")
        << -1 << QList<int>{0} << 700 << false
        << "Опитът приключи след 644 тегления: стълб 5 пръв събра 644 попадения. "
           "Без избран вариант решетката не дава съотношение, затова попаденията не се проверяват.";
    // A reset after the finish leaves no summary.
    QTest::newRow("finished, then reset") << 1 << QList<int>{0} << 700 << true << "";
}

void TestChartDescription::runSummary()
{
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, repeat);
    QFETCH(bool, reset);
    QFETCH(QString, summary);
    sim::Chart chart = chartAfter(cross, cells, repeat);
    if (reset)
        chart.reset();
    QCOMPARE(chartdescription::runSummary(chart, Bulgarian), summary);
}

QTEST_GUILESS_MAIN(TestChartDescription)
#include "tst_chartdescription.moc"
