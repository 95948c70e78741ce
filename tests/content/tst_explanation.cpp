#include "content/explanation.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace {

const QString Crlf = QStringLiteral("\r\n");
constexpr int LineCount = 27;

// Lines 1..27 as the box shows them; empty if the text does not end with CR LF.
QStringList textLines()
{
    const QString text = content::explanationText();
    if (!text.endsWith(Crlf))
        return {};
    return text.chopped(2).split(Crlf);
}

// 1-based; an empty string past the end, so a short text fails the comparison, not the test run.
QString line(int number)
{
    const QStringList lines = textLines();
    return number >= 1 && number <= lines.size() ? lines.at(number - 1) : QString();
}

} // namespace

class TestExplanation : public QObject {
    Q_OBJECT
private slots:
    void lineStructure();
    void quotedWording_data();
    void quotedWording();
    void ratios_data();
    void ratios();
    void skinColourClassesDarkestToWhite();
    void definitionForm_data();
    void definitionForm();
    void clauseDashes();
    void teaches_data();
    void teaches();
    void windows1251();
    void length();
};

// 27 lines, each closed by CR LF, lines 7 and 8 (and no others) empty, no stray CR or LF.
void TestExplanation::lineStructure()
{
    const QString text = content::explanationText();
    QVERIFY2(text.endsWith(Crlf), "the last line must end with CR LF");
    QCOMPARE(text.count(Crlf), LineCount);

    QString withoutPairs = text;
    withoutPairs.remove(Crlf);
    QVERIFY2(!withoutPairs.contains(QLatin1Char('\r')), "lone CR");
    QVERIFY2(!withoutPairs.contains(QLatin1Char('\n')), "lone LF");

    const QStringList lines = textLines();
    QCOMPARE(lines.size(), LineCount);
    for (int number = 1; number <= LineCount; ++number) {
        const bool separator = number == 7 || number == 8;
        QVERIFY2(lines.at(number - 1).isEmpty() == separator, qPrintable(QStringLiteral("line %1").arg(number)));
        QVERIFY2(lines.at(number - 1).trimmed() == lines.at(number - 1),
                 qPrintable(QStringLiteral("blanks at the ends of line %1").arg(number)));
    }
}

void TestExplanation::quotedWording_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("wholeLine");

    const auto whole = [](const char *name, int number, const char *text) {
        QTest::newRow(name) << number << QString::fromUtf8(text) << true;
    };
    const auto opening = [](const char *name, int number, const char *text) {
        QTest::newRow(name) << number << QString::fromUtf8(text) << false;
    };
    whole("3 topic", 3, "Тема на проекта: Биология - генетика, решетка на Пънет.");
    whole("5 see for yourself", 5, "Убедете се сами, че решетка на Пънет отразява конкретна вероятност.");
    whole("9 genetics, no full stop", 9, "Генетика е наука за наследствеността и изменчивостта на организмите");
    whole("10 genotype", 10, "генотип - съвкупността от всички гени на даден организъм;");
    whole("12 gametes", 12, "гамети или полови клетки - клетките, които участват в оплождането;");
    whole("15 homozygote", 15, "хомозигота - двойката алели на белега са еднакви");
    whole("16 heterozygote", 16, "хетерозигота - двойката алели на белега са различни");
    whole("20 laws heading", 20, "Закони на Мендел:");
    opening("21 dominance", 21, "Закон за доминирането:");
    opening("22 segregation", 22, "Закон за разпадането:");
    opening("23 independent assortment", 23, "Закон за независимото комбиниране (унаследяване):");
    opening("25 cumulative polymery", 25, "Пример за кумулативна полимерия.");
    opening("26 dihybrid cross", 26, "Пример за дихибридно кръстосване.");
    opening("27 complementary", 27, "Пример за комплементарно кръстосване:");
}

void TestExplanation::quotedWording()
{
    QFETCH(int, number);
    QFETCH(QString, expected);
    QFETCH(bool, wholeLine);

    const QString actual = line(number);
    if (wholeLine) {
        QCOMPARE(actual, expected);
    } else {
        QCOMPARE(actual.left(expected.size()), expected);
        QVERIFY2(actual.size() > expected.size() + 1, "the opening is followed by its text");
    }
}

// Each ratio stands on its own lines and nowhere else; 3:1 inside 9:3:3:1 does not count.
void TestExplanation::ratios_data()
{
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QList<int>>("lines");

    QTest::newRow("segregation 3:1") << QStringLiteral("3:1") << QList<int>{22};
    QTest::newRow("segregation by genotype 1:2:1") << QStringLiteral("1:2:1") << QList<int>{22};
    QTest::newRow("polymery sixteenths") << QStringLiteral("1/16 : 4/16 : 6/16 : 4/16 : 1/16") << QList<int>{25};
    QTest::newRow("dihybrid 9:3:3:1") << QStringLiteral("9:3:3:1") << QList<int>{26};
    // Named as recessive epistasis among the definitions too.
    QTest::newRow("complementary 9:3:4") << QStringLiteral("9:3:4") << QList<int>{17, 27};
    QTest::newRow("complementary 9:6:1") << QStringLiteral("9:6:1") << QList<int>{27};
    QTest::newRow("dominant epistasis 12:3:1") << QStringLiteral("12:3:1") << QList<int>{17};
}

void TestExplanation::ratios()
{
    QFETCH(QString, ratio);
    QFETCH(QList<int>, lines);

    const QRegularExpression standalone(QStringLiteral("(?<![\\d:/])%1(?![\\d:/])")
                                            .arg(QRegularExpression::escape(ratio)));
    QList<int> found;
    const QStringList all = textLines();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).contains(standalone))
            found.append(i + 1);
    }
    QCOMPARE(found, lines);
}

// Line 25 names each sixteenth's class, from the darkest skin to the lightest.
void TestExplanation::skinColourClassesDarkestToWhite()
{
    const QString polymery = line(25);
    static const char *const classes[] = {"1/16 за много тъмна", "4/16 за тъмна", "6/16 за средно тъмна",
                                          "4/16 за светла", "1/16 за много светла"};
    const QString ratio = QStringLiteral("1/16 : 4/16 : 6/16 : 4/16 : 1/16");
    qsizetype from = polymery.indexOf(ratio);
    QVERIFY(from >= 0);
    from += ratio.size();
    for (const char *name : classes) {
        const qsizetype at = polymery.indexOf(QString::fromUtf8(name), from);
        QVERIFY2(at >= 0, name);
        from = at + 1;
    }
}

// Definitions read "term - definition" with the term in lower case; line 19 puts a colon after it.
void TestExplanation::definitionForm_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("pattern");

    const QString dashed = QStringLiteral("^[а-я][а-я ]*[а-я] - \\S");
    for (int number = 10; number <= 17; ++number)
        QTest::addRow("line %d", number) << number << dashed;
    QTest::newRow("line 19") << 19 << QStringLiteral("^[А-Я][а-я ]*[а-я]: \\S");
}

void TestExplanation::definitionForm()
{
    QFETCH(int, number);
    QFETCH(QString, pattern);

    const QString actual = line(number);
    QVERIFY2(QRegularExpression(pattern).match(actual).hasMatch(), qPrintable(actual));
}

// A spaced hyphen joins a term to its definition (lines 10 to 17) and stands in the
// quoted topic of line 3; anywhere else clauses are parted by the en dash.
void TestExplanation::clauseDashes()
{
    QList<int> hyphenated;
    const QStringList all = textLines();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).contains(QStringLiteral(" - ")))
            hyphenated.append(i + 1);
    }
    QCOMPARE(hyphenated, (QList<int>{3, 10, 11, 12, 13, 14, 15, 16, 17}));
}

// What a pupil needs to read the grids and the chart, each on the line whose subject it is:
// the notation, the generations, each option's interaction with its ratio, and why the
// bars settle. Every phrase must appear on its line.
void TestExplanation::teaches_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("phrases");

    QTest::newRow("A_ explained") << 18 << QStringList{"главна буква (A)", "с малка (a)", "A_ означава AA или Aa"};
    QTest::newRow("P, F1 and F2") << 19 << QStringList{"(P)", "(F1)", "AaBb", "(F2)"};
    QTest::newRow("uniform F1: one heterozygous genotype")
        << 21 << QStringList{"един и същ хетерозиготен генотип", "при пълно доминиране"};
    QTest::newRow("segregation: F1 x F1, alleles into different gametes, 1:2:1")
        << 22 << QStringList{"F1 помежду им", "различни гамети", "1:2:1", "при пълно доминиране"};
    QTest::newRow("conditions of the square and the law of large numbers")
        << 24 << QStringList{"еднакво чести", "еднакво жизнеспособни", "вероятност за всеки потомък",
                             "закон за големите числа"};
    QTest::newRow("1:4:6:4:1 is polymery") << 25 << QStringList{"полимерни", "(вариант 1:4:6:4:1)"};
    QTest::newRow("9:3:3:1 is independent assortment") << 26 << QStringList{"независимо", "(вариант 9:3:3:1)"};
    QTest::newRow("9:3:(3+1) is the onion") << 27 << QStringList{"лук", "9:3:4 (вариант 9:3:(3+1))"};
    QTest::newRow("9:(3+3):1 is 9:6:1") << 27 << QStringList{"9:6:1 (вариант 9:(3+3):1"};
    QTest::newRow("(9+3):3:1 is 12:3:1, epistasis")
        << 17 << QStringList{"епистаза - взаимодействие на неалелни гени", "12:3:1", "(вариант (9+3):3:1)"};
}

void TestExplanation::teaches()
{
    QFETCH(int, number);
    QFETCH(QStringList, phrases);

    const QString actual = line(number);
    for (const QString &phrase : phrases)
        QVERIFY2(actual.contains(phrase), qPrintable(QStringLiteral("line %1 lacks „%2“").arg(number).arg(phrase)));
}

// One byte per character in the Cyrillic code page, and back to the same text.
void TestExplanation::windows1251()
{
    const QString text = content::explanationText();
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
#ifdef Q_OS_WIN
    // Qt converts other code pages through ICU, which the Windows build leaves out.
    if (!encoder.isValid())
        QSKIP("no windows-1251 converter in a Qt without ICU");
#endif
    QVERIFY2(encoder.isValid(), "no windows-1251 converter");

    const QByteArray bytes = encoder.encode(text);
    QVERIFY2(!encoder.hasError(), "a character outside windows-1251");
    QCOMPARE(bytes.size(), text.size());

    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    const QString back = decoder.decode(bytes);
    QVERIFY(!decoder.hasError());
    QCOMPARE(back, text);
}

// About 5,000 to 6,000 characters: long enough that the box below the chart must scroll, short
// enough to read there.
void TestExplanation::length()
{
    const qsizetype size = content::explanationText().size();
    QVERIFY2(size >= 4000 && size <= 6000, qPrintable(QString::number(size)));
}

QTEST_GUILESS_MAIN(TestExplanation)
#include "tst_explanation.moc"
