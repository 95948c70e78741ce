// The lesson view's words: its headings, the pool in one sentence, and the square's cells
// as a screen reader hears them.

#include "words/lessonwords.h"
#include "words/testwords.h"

#include <QTest>

class TestLessonWords : public QObject {
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void headings();
    void poolSentence();
};

void TestLessonWords::cells_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // Rows and columns count from 1. The gamete on the left names the row and the one on top the
    // column, so in cross 1, row 1 column 1 joins AB with AB.
    QTest::newRow("9:3:3:1, top left") << 1 << 1 << 1 << false << "AABB, фенотипен клас A_B_"
                                       << "Гамети: AB отляво и AB отгоре.";
    // The emphasised cells' asterisk is the picture's, not a word.
    QTest::newRow("9:3:3:1, an emphasised cell") << 1 << 2 << 2 << false << "AAbb, фенотипен клас A_bb"
                                                 << "Гамети: Ab отляво и Ab отгоре.";
    // Only a lit cell adds the sentence about being the last drawn; here row 3 column 2 joins aB
    // with Ab into AaBb.
    QTest::newRow("9:(3+3):1, a merged class") << 2 << 3 << 2 << true << "AaBb, фенотипен клас A_B_"
                                               << "Гамети: aB отляво и Ab отгоре. Последната изтеглена клетка.";
    // In cross 2 the class A_bb is merged with aaB_, so the cell's name lists both.
    QTest::newRow("9:(3+3):1, the other merged class") << 2 << 2 << 4 << false
                                                       << "Aabb, фенотипен клас A_bb и aaB_"
                                                       << "Гамети: Ab отляво и ab отгоре.";
    // Cross 0 writes its genes as a1 and a2 and names a class by how many dominant alleles it has.
    QTest::newRow("1:4:6:4:1, gene numbers") << 0 << 4 << 4 << false
                                             << "a1a1a2a2, фенотипен клас без доминантни алели"
                                             << "Гамети: a1a2 отляво и a1a2 отгоре.";
}

void TestLessonWords::cells()
{
    QFETCH(int, cross);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, lit);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QCOMPARE(lessonwords::cellName(cross, row, column), name);
    QCOMPARE(lessonwords::cellDescription(cross, row, column, lit), description);
}

void TestLessonWords::headings()
{
    QCOMPARE(lessonwords::crossHeading(-1), QStringLiteral("Изберете вариант"));
    QCOMPARE(lessonwords::crossHeading(4), QStringLiteral("(9+3):3:1 – доминантна епистаза"));
    const QStringList titles{"1:4:6:4:1 – кумулативна полимерия", "9:3:3:1 – независимо унаследяване",
                             "9:(3+3):1 – комплементарност", "9:3:(3+1) – комплементарност (рецесивна епистаза)",
                             "(9+3):3:1 – доминантна епистаза"};
    // The titles follow the cross table's order: index 0 is the cumulative 1:4:6:4:1 and index 4
    // the dominant-epistasis (9+3):3:1.
    for (int cross = 0; cross < int(sim::CrossTable.size()); ++cross)
        QCOMPARE(lessonwords::crossTitle(cross), titles[cross]);
    // The chart takes cross 4, whose first bar merges 9 and 3 cells into 12 of 16. Bar 3 gets an
    // empty string instead of a fraction, since (9+3):3:1 gives it no cells.
    sim::Chart chart(100);
    chart.chooseCross(4);
    QCOMPARE(lessonwords::drawsHeading(1234), QStringLiteral("Тегления: 1234"));
    QCOMPARE(lessonwords::paceHeading(sim::Pace::Fast), QStringLiteral("Темпо: 100 тегления в секунда"));
    QCOMPARE(lessonwords::gridFraction(chart, 0), QStringLiteral("12/16"));
    QCOMPARE(lessonwords::gridFraction(chart, 3), QString());
}

void TestLessonWords::poolSentence()
{
    runlog::Pool pool;
    // Cross 1 is 9:3:3:1. The five hits are per bar with the fifth bar empty, so the 16 draws
    // split exactly as the grid's sixteenths.
    pool.cross = 1;
    pool.runs = 1;
    pool.hits = {9, 3, 3, 1, 0};
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    // Sixteen draws are too few to test: said as of a run.
    QCOMPARE(lessonwords::poolSummary(pool, bulgarian),
             QStringLiteral("Общо от завършените опити с този вариант: 1 опит, 16 тегления; A_B_ 56,25%, A_bb 18,75%, "
                            "aaB_ 18,75%, aabb 6,25%. ")
                 + testwords::ratioTestSentence(pool.test(), bulgarian));
    // Ten times the hits in the exact 9:3:3:1 proportion give a test with chi-square 0 and p 1,
    // which is written into the summary.
    pool.hits = {90, 30, 30, 10, 0};
    QCOMPARE(lessonwords::poolSummary(pool, bulgarian),
             QStringLiteral("Общо от завършените опити с този вариант: 1 опит, 160 тегления; A_B_ 56,25%, "
                            "A_bb 18,75%, aaB_ 18,75%, aabb 6,25%. Разликата от съотношението на решетката може да се "
                            "обясни със случайността (не е статистически значима при ниво на значимост 5%; "
                            "χ² = 0,00; p = 1,00; 3 степени на свобода)."));
    // Two runs take the plural "опита". 1000 of 1300 hits in A_B_ give 76.92% in the English
    // locale's point notation, and so far from 9:3:3:1 the p falls below 0.001.
    pool.runs = 2;
    pool.hits = {1000, 100, 100, 100, 0};
    const QString skewed = lessonwords::poolSummary(pool, QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(skewed.startsWith(QStringLiteral("Общо от завършените опити с този вариант: 2 опита, 1300 тегления; "
                                              "A_B_ 76.92%")),
             qPrintable(skewed));
    QVERIFY2(skewed.contains(QStringLiteral("p < 0.001")), qPrintable(skewed));
}

QTEST_GUILESS_MAIN(TestLessonWords)
#include "tst_lessonwords.moc"
