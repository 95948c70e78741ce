#include "content/gridtable.h"
#include "simulation/crosstable.h"
#include "simulation/genetics.h"

#include <QTest>

// The five variants of the window, as their grid pictures draw them, are the squares
// that the cross engine builds from the parents' genotypes: cell for cell, class for
// class, in the same order, with the cells of each class that the chart's weights give.
class TestGridsFromParents : public QObject {
    Q_OBJECT
private slots:
    void variantsAreTheEnginesSquares_data();
    void variantsAreTheEnginesSquares();
};

void TestGridsFromParents::variantsAreTheEnginesSquares_data()
{
    QTest::addColumn<int>("variant");
    for (int i = 0; i < int(sim::CrossTable.size()); ++i)
        QTest::newRow(sim::CrossTable[std::size_t(i)].caption.data()) << i;
}

void TestGridsFromParents::variantsAreTheEnginesSquares()
{
    QFETCH(int, variant);
    const sim::Cross &row = sim::CrossTable[std::size_t(variant)];
    const sim::genetics::Lesson &lesson = sim::genetics::Lessons[variant];
    QCOMPARE(lesson.name, row.caption);
    const sim::genetics::Square square = sim::genetics::squareOf(lesson);
    const content::grids::Picture &picture = content::grids::Pictures[row.picture];

    // The picture's headers are the gametes: its first row the columns', its first column the rows'.
    const int columns = int(picture.columns.size());
    QStringList top, left;
    for (int c = 1; c < columns; ++c)
        top << QString::fromLatin1(picture.texts[std::size_t(c)].data(), qsizetype(picture.texts[std::size_t(c)].size()));
    for (int r = 1; r < int(picture.rows.size()); ++r) {
        const std::string_view text = picture.texts[std::size_t(r * columns)];
        left << QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    QCOMPARE(square.columnGametes, top);
    QCOMPARE(square.rowGametes, left);

    QString classes;
    for (const sim::genetics::Cell &cell : square.cells)
        classes += QChar(u'0' + cell.phenotype);
    QCOMPARE(classes, QString::fromLatin1(picture.cells.data(), qsizetype(picture.cells.size())));
    QStringList names;
    for (const content::grids::Class &c : picture.classes)
        names << QString::fromUtf8(c.name.data(), qsizetype(c.name.size()));
    QCOMPARE(square.classes, names);
    for (int c = 0; c < square.classes.size(); ++c)
        QCOMPARE(square.cellsOf(c), int(row.weights[std::size_t(c)]));
}

QTEST_GUILESS_MAIN(TestGridsFromParents)
#include "tst_gridsfromparents.moc"
