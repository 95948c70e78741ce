/*
 * Checks the Punnett squares that squareOf builds for each lesson, the reasons cross gives when it
 * refuses malformed parents, and that the chart's draws, pooled over many runs, match each
 * square's class shares. Data rows name lessons by their display name, which lessonNamed resolves
 * against Lessons, and the square's gametes, cells, ratio string and class names are compared with
 * expectations written out by hand. The last test ties the parts together: a lesson's cross-table
 * row must agree with its square, then a seeded CellDraw feeds a Chart until each run finishes,
 * and the summed hits go through testRatio's chi-square test.
 */
#include "simulation/genetics.h"

#include "simulation/chart.h"
#include "simulation/crosstable.h"
#include "simulation/sampling.h"
#include "simulation/statistics.h"

#include <QTest>

#include <vector>

using namespace sim::genetics;

namespace {

// Finds a lesson by its display name, converting each stored UTF-8 name so that the Cyrillic names
// compare equal to the QString row data; an unknown name stops the whole test binary through
// qFatal instead of returning.
const Lesson &lessonNamed(const QString &name)
{
    for (const Lesson &lesson : Lessons) {
        if (QString::fromUtf8(lesson.name.data(), qsizetype(lesson.name.size())) == name)
            return lesson;
    }
    qFatal("no lesson %s", qPrintable(name));
}

} // namespace

class TestGenetics : public QObject {
    Q_OBJECT
private slots:
    void everyLessonsSquare_data();
    void everyLessonsSquare();
    void cellsOfTheSquare_data();
    void cellsOfTheSquare();
    void refusesParentsThatMakeNoSense_data();
    void refusesParentsThatMakeNoSense();
    void pooledDrawsFollowTheShares_data();
    void pooledDrawsFollowTheShares();
};

void TestGenetics::everyLessonsSquare_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("columns"); // the first parent's gametes
    QTest::addColumn<QStringList>("rows");    // the second's
    QTest::addColumn<QString>("ratio");       // cells of each class, in the classes' order
    QTest::addColumn<QStringList>("classes");

    // The two-gene crosses give these four gametes on both sides, so their squares are 4 × 4 = 16
    // cells.
    const QStringList dihybrid{"AB", "Ab", "aB", "ab"};
    QTest::newRow("1:4:6:4:1") << "1:4:6:4:1" << QStringList{"A1A2", "A1a2", "a1A2", "a1a2"}
                               << QStringList{"A1A2", "A1a2", "a1A2", "a1a2"} << "1:4:6:4:1"
                               << QStringList{"с 4 доминантни алела", "с 3 доминантни алела", "с 2 доминантни алела",
                                              "с 1 доминантен алел", "без доминантни алели"};
    QTest::newRow("9:3:3:1") << "9:3:3:1" << dihybrid << dihybrid << "9:3:3:1"
                             << QStringList{"A_B_", "A_bb", "aaB_", "aabb"};
    QTest::newRow("9:(3+3):1") << "9:(3+3):1" << dihybrid << dihybrid << "9:6:1"
                               << QStringList{"A_B_", "A_bb и aaB_", "aabb"};
    QTest::newRow("9:3:(3+1)") << "9:3:(3+1)" << dihybrid << dihybrid << "9:3:4"
                               << QStringList{"A_B_", "A_bb", "aaB_ и aabb"};
    QTest::newRow("(9+3):3:1") << "(9+3):3:1" << dihybrid << dihybrid << "12:3:1"
                               << QStringList{"A_B_ и A_bb", "aaB_", "aabb"};
    QTest::newRow("3:1") << "3:1" << QStringList{"A", "a"} << QStringList{"A", "a"} << "3:1" << QStringList{"A_", "aa"};
    QTest::newRow("1:2:1") << "1:2:1" << QStringList{"A", "a"} << QStringList{"A", "a"} << "1:2:1"
                           << QStringList{"AA", "Aa", "aa"};
    // The second parent gives only gamete a, so the square has two cells, one per class; the test
    // cross below is the same shape with four columns.
    QTest::newRow("1:1, a 2 × 1 square") << "1:1" << QStringList{"A", "a"} << QStringList{"a"} << "1:1"
                                         << QStringList{"A_", "aa"};
    QTest::newRow("1:1:1:1, a 4 × 1 square") << "1:1:1:1 анализиращо" << dihybrid << QStringList{"ab"} << "1:1:1:1"
                                             << QStringList{"A_B_", "A_bb", "aaB_", "aabb"};
    // The mother's gametes run along the columns and the father's along the rows, which puts
    // daughters in the first row and sons in the second.
    QTest::newRow("2:1:1 by sex") << "2:1:1 свързано с пола" << QStringList{"XA", "Xa"} << QStringList{"XA", "Y"}
                                  << "2:1:1" << QStringList{"здрави дъщери", "здрави синове", "болни синове"};
    QTest::newRow("1:1:1:1, the blood groups") << "1:1:1:1 кръвни групи" << QStringList{"IA", "i"}
                                               << QStringList{"IB", "i"} << "1:1:1:1"
                                               << QStringList{"група A", "група B", "група AB", "група 0"};
    QTest::newRow("9:7") << "9:7" << dihybrid << dihybrid << "9:7" << QStringList{"A_B_", "A_bb, aaB_ и aabb"};
    QTest::newRow("13:3") << "13:3" << dihybrid << dihybrid << "13:3" << QStringList{"A_B_, A_bb и aabb", "aaB_"};
    QTest::newRow("15:1") << "15:1" << dihybrid << dihybrid << "15:1" << QStringList{"A_B_, A_bb и aaB_", "aabb"};
}

void TestGenetics::everyLessonsSquare()
{
    QFETCH(QString, name);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    QFETCH(QString, ratio);
    QFETCH(QStringList, classes);
    const Square square = squareOf(lessonNamed(name));
    QCOMPARE(square.columnGametes, columns);
    QCOMPARE(square.rowGametes, rows);
    // The cells fill the square exactly: 4 × 4 = 16 for the dihybrid rows, 2 × 1 = 2 for the 1:1
    // row.
    QCOMPARE(square.cells.size(), columns.size() * rows.size());
    // ratio() counts cells per class in class order, so merged classes sum: lesson 9:(3+3):1
    // yields "9:6:1" and (9+3):3:1 yields "12:3:1".
    QCOMPARE(square.ratio(), ratio);
    QCOMPARE(square.classes, classes);
}

void TestGenetics::cellsOfTheSquare_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("genotypes"); // row by row
    QTest::addColumn<QString>("classes");       // each cell's class, row by row

    // AA and both Aa show the dominant class 0 and only aa is class 1, hence "0001".
    QTest::newRow("3:1") << "3:1" << QStringList{"AA", "Aa", "Aa", "aa"} << "0001";
    QTest::newRow("1:2:1") << "1:2:1" << QStringList{"AA", "Aa", "Aa", "aa"} << "0112";
    QTest::newRow("colour blindness: daughters in the first row, sons in the second")
        << "2:1:1 свързано с пола" << QStringList{"XAXA", "XAXa", "XAY", "XaY"} << "0012";
    // Columns IA, i and rows IB, i: IA with IB is group AB (class 2), IB with i group B (1), IA
    // with i group A (0), ii group 0 (3).
    QTest::newRow("blood groups") << "1:1:1:1 кръвни групи" << QStringList{"IAIB", "IBi", "IAi", "ii"} << "2103";
    QTest::newRow("test cross") << "1:1:1:1 анализиращо" << QStringList{"AaBb", "Aabb", "aaBb", "aabb"} << "0123";
    // Read by rows of four: the first row is all A_B_, the second alternates A_B_ with A_bb, the
    // third ends in two aaB_, and the last holds one cell of each class.
    QTest::newRow("9:3:3:1") << "9:3:3:1"
                             << QStringList{"AABB", "AABb", "AaBB", "AaBb", "AABb", "AAbb", "AaBb", "Aabb",
                                            "AaBB", "AaBb", "aaBB", "aaBb", "AaBb", "Aabb", "aaBb", "aabb"}
                             << "0000010100220123";
    // No genotypes listed, so only the classes are compared; class 1 (aaB_) falls on the three
    // cells that pair aB with aB or ab.
    QTest::newRow("13:3") << "13:3" << QStringList{} << "0000000000110010";
}

void TestGenetics::cellsOfTheSquare()
{
    QFETCH(QString, name);
    QFETCH(QStringList, genotypes);
    QFETCH(QString, classes);
    const Square square = squareOf(lessonNamed(name));
    QStringList cellGenotypes;
    QString cellClasses;
    for (const Cell &cell : square.cells) {
        cellGenotypes << cell.genotype;
        cellClasses += QString::number(cell.phenotype);
    }
    if (!genotypes.isEmpty())
        QCOMPARE(cellGenotypes, genotypes);
    QCOMPARE(cellClasses, classes);
}

void TestGenetics::refusesParentsThatMakeNoSense_data()
{
    // Rule and Dominance are table columns of their own, so each case chooses the inheritance rule
    // and the dominance apart from any lesson.
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<Dominance>("dominance");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("reason");

    const Dominance complete = Dominance::Complete;
    QTest::newRow("a gene named twice") << Rule::Independent << complete << "AaAa" << "AaBb"
                                        << "в генотипа „AaAa“ генът A е даден два пъти";
    QTest::newRow("a gene with one allele") << Rule::Monohybrid << complete << "Aa" << "A"
                                            << "в генотипа „A“ генът A има един алел, а трябва да има два";
    QTest::newRow("two genes for one") << Rule::Monohybrid << complete << "AaBb" << "AaBb"
                                       << "кръстосването е по един ген, а генотипът „AaBb“ има 2";
    QTest::newRow("one gene for two") << Rule::Complementary << complete << "Aa" << "AaBb"
                                      << "кръстосването е по два гена, а генотипът „Aa“ има 1";
    QTest::newRow("parents of other genes") << Rule::Monohybrid << complete << "Aa" << "Bb"
                                            << "родителите „Aa“ и „Bb“ нямат едни и същи гени в един и същи ред";
    QTest::newRow("an allele the blood groups lack") << Rule::Abo << complete << "IAi" << "ICi"
                                                     << "кръвните групи AB0 имат алелите IA, IB и i, а генотипът „ICi“ има друг";
    // Either parent of the wrong sex draws the same reason, which names the expected order: mother
    // first, father second.
    QTest::newRow("a father given as the mother")
        << Rule::XLinked << complete << "XAY" << "XAY"
        << "при свързано с пола унаследяване първият родител е майката (XX), а вторият – бащата (XY)";
    QTest::newRow("a mother given as the father")
        << Rule::XLinked << complete << "XAXa" << "XAXa"
        << "при свързано с пола унаследяване първият родител е майката (XX), а вторият – бащата (XY)";
    QTest::newRow("no allele at all") << Rule::Monohybrid << complete << "A-" << "Aa"
                                      << "в генотипа „A-“ има знак, който не е алел: „-“";
    // Two well-formed genotypes are still refused when incomplete dominance is asked for two
    // genes.
    QTest::newRow("incomplete dominance of two genes") << Rule::Independent << Dominance::Incomplete << "AaBb" << "AaBb"
                                                       << "непълно доминиране се задава само за един ген";
}

void TestGenetics::refusesParentsThatMakeNoSense()
{
    QFETCH(Rule, rule);
    QFETCH(Dominance, dominance);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, reason);
    QString said;
    // cross returns false on refusal and writes the reason into said; the wording is compared
    // exactly, so any change to a message must change these rows.
    QVERIFY(!cross(rule, dominance, first, second, said));
    QCOMPARE(said, reason);
}

void TestGenetics::pooledDrawsFollowTheShares_data()
{
    QTest::addColumn<int>("lesson");
    for (int i = 0; i < int(std::size(Lessons)); ++i)
        QTest::newRow(Lessons[i].name.data()) << i;
}

// The chart runs every cross as it runs the five variants: its sixteen cells fall on the
// square's cells alike (every square's size divides sixteen), and its bars are the
// square's classes. Pooled over many finished runs, as a class pools its runs, the hits
// pass the chi-square test against the square's shares.
void TestGenetics::pooledDrawsFollowTheShares()
{
    QFETCH(int, lesson);
    const Square square = squareOf(Lessons[lesson]);
    // The sixteen chart cells must spread evenly over the square: squares of 16, 4 or 2 cells
    // divide sixteen.
    QCOMPARE(sim::CellCount % square.cells.size(), 0);
    const sim::Cross &row = sim::crossAt(lesson);
    QCOMPARE(row.squareCells, int(square.cells.size()));
    for (int c = 0; c < sim::ClassCount; ++c) {
        // Exactly the bars past the square's classes are hidden; the 3:1 lesson has two classes,
        // so bars 2 to 4 are hidden.
        QCOMPARE(row.barHidden[std::size_t(c)], c >= square.classes.size());
        if (c < square.classes.size())
            QCOMPARE(sim::cellsOfClass(row, c), square.cellsOf(c));
    }

    // Each run stops when one class reaches its final hit, so the pooled number of draws differs
    // from lesson to lesson.
    constexpr int Runs = 200;
    std::vector<long long> hits(std::size_t(square.classes.size()));
    // A fixed seed, shifted by the lesson index, gives each row its own repeatable sequence, so
    // the printed statistics are the same on every run of the test.
    sim::CellDraw draw(20261213 + std::uint64_t(lesson));
    sim::Chart chart(3720); // twips, as the window lays the bars out
    for (int run = 0; run < Runs; ++run) {
        // Reset comes before chooseCross in each run, as in the chart tests, so hits and draws
        // start from zero under the new cross's classes.
        chart.reset();
        chart.chooseCross(lesson);
        // take returns true on the draw that ends the run, so the empty body simply keeps drawing
        // until then.
        while (!chart.take(draw())) {
        }
        for (int c = 0; c < square.classes.size(); ++c)
            hits[std::size_t(c)] += chart.hits(c);
    }
    std::vector<sim::ClassTally> classes;
    for (int c = 0; c < square.classes.size(); ++c)
        classes.push_back({hits[std::size_t(c)], square.cellsOf(c)});
    const sim::RatioTest test = sim::testRatio(classes);
    // The p-value only means something if the test was actually carried out.
    QCOMPARE(test.outcome, sim::RatioTest::Outcome::Tested);
    qInfo("%s: %lld draws in %d runs, χ² = %.2f, %d degrees of freedom, p = %.3f", Lessons[lesson].name.data(),
          test.draws, Runs, test.chiSquare, test.degreesOfFreedom, test.pValue);
    // With the seed fixed, a pass or a fail repeats exactly, so a failure points to a change in
    // the draws, the table or the square.
    QVERIFY2(test.pValue > 0.001, qPrintable(QString::number(test.pValue)));
}

QTEST_GUILESS_MAIN(TestGenetics)
#include "tst_genetics.moc"
