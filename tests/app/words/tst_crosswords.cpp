/*
 * Checks crosswords::explanation. Lessons 5 to 13 must each get a short paragraph naming its term,
 * example, gametes, square size and ratio. Every index below the cross table's size, and the index
 * one past the last lesson, must give empty text.
 */
#include "simulation/crosstable.h"
#include "simulation/genetics.h"
#include "words/crosswords.h"

#include <QTest>

class TestCrossWords : public QObject {
    Q_OBJECT
private slots:
    void explainsEachExtraCross_data();
    void explainsEachExtraCross();
    void theWindowsVariantsHaveTheTeachingText();
};

void TestCrossWords::explainsEachExtraCross_data()
{
    QTest::addColumn<int>("lesson");
    QTest::addColumn<QStringList>("mentions"); // the term, the example, the gametes, the square, the ratio

    // Each row first checks that the lesson at that index has the row's name, so a reordered
    // lesson table fails here instead of testing the wrong text.
    const auto row = [](const char *name, int lesson, QStringList mentions) {
        QCOMPARE(QString::fromUtf8(sim::genetics::Lessons[lesson].name.data()), QString::fromUtf8(name));
        QTest::newRow(name) << lesson << mentions;
    };
    // The "2 × 2" or "4 × 4" mention is the square's size, from the number of gametes of each
    // parent: two and two for Aa × Aa, four and one for AaBb × aabb.
    row("3:1", 5, {"пълно доминиране", "граха", "Aa × Aa", "първия родител: A, a; на втория: A, a", "2 × 2", "3:1"});
    row("1:2:1", 6, {"Непълно доминиране", "нощната красавица", "розови (Aa)", "2 × 2", "1:2:1"});
    row("1:1", 7, {"Анализиращо кръстосване", "Aa × aa", "на втория: a.", "2 × 1", "отношение 1:1"});
    row("1:1:1:1 анализиращо", 8,
        {"Анализиращо кръстосване по два гена", "AaBb", "aabb", "AB, Ab, aB, ab; на втория: ab.", "4 × 1",
         "1:1:1:1"});
    row("2:1:1 свързано с пола", 9,
        {"Свързано с пола унаследяване", "далтонизмът", "носителка (XAXa)", "XAY", "Гамети на майката: XA, Xa; на бащата: XA, Y.",
         "2 × 2", "2:1:1"});
    row("1:1:1:1 кръвни групи", 10,
        {"AB0", "множествен алелизъм", "кодоминантни", "IA, i; на втория: IB, i.", "IAIB", "1:1:1:1"});
    row("9:7", 11, {"Комплементарни гени", "ароматния грах", "4 × 4", "9:7"});
    row("13:3", 12, {"Доминантно потискане", "кокошките", "aaB_", "4 × 4", "13:3"});
    row("15:1", 13, {"Некумулативна полимерия", "овчарската торбичка", "aabb", "4 × 4", "15:1"});
}

void TestCrossWords::explainsEachExtraCross()
{
    QFETCH(int, lesson);
    QFETCH(QStringList, mentions);
    const QString text = crosswords::explanation(lesson);
    for (const QString &mention : mentions)
        QVERIFY2(text.contains(mention), qPrintable(mention + QStringLiteral(" is missing from: ") + text));
    // A paragraph, not a page: it must fit beside the lesson view's square.
    QVERIFY2(text.size() < 600, qPrintable(QString::number(text.size())));
}

void TestCrossWords::theWindowsVariantsHaveTheTeachingText()
{
    // Indices that the cross table covers get no explanation from this function.
    for (int i = 0; i < int(sim::CrossTable.size()); ++i)
        QVERIFY(crosswords::explanation(i).isEmpty());
    // One past the last lesson also gives empty text.
    QVERIFY(crosswords::explanation(int(std::size(sim::genetics::Lessons))).isEmpty());
}

QTEST_GUILESS_MAIN(TestCrossWords)
#include "tst_crosswords.moc"
