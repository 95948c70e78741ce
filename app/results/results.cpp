#include "results/results.h"

#include "layout/layout.h"
#include "simulation/percentages.h"
#include "simulation/statistics.h"
#include "words/chartdescription.h"
#include "words/lessonwords.h"
#include "words/testwords.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <cmath>


namespace results {

namespace {

// One part of the results: rows of cells.
struct Part {
    enum Kind {
        Pairs,   // a name, then its value
        Columns, // a row of column names, then one row per class
    };
    Kind kind = Pairs;
    QList<QStringList> rows;
};

struct Results {
    QList<Part> parts;
    QString sentence; // the test's, or empty
    QList<Part> pool; // after the run's sentence, which is not the pool's
};

QString percent(double fraction, const QLocale &locale)
{
    return sim::shareCaption(fraction * 100, locale);
}

// p as the sentence writes it, without the "p = " that the row's name already says. But
// an English spreadsheet reads a decimal comma followed by three digits or more as a
// thousands separator ("0,086" becomes 86, "0,0684" 684), while two digits leave it text:
// so such a p is written in per cent with two decimals ("6,84%"), which a Bulgarian
// spreadsheet reads as the same number and an English one as text.
QString pCell(double p, const QLocale &locale)
{
    const QString shown = testwords::formatPValue(p, locale);
    const QLatin1String equals("p = ");
    if (!shown.startsWith(equals))
        return shown.mid(2); // "< 0,001"
    const QString number = shown.mid(equals.size());
    const qsizetype point = number.indexOf(locale.decimalPoint());
    if (locale.decimalPoint() != QLatin1String(",") || point < 0 || number.size() - point - 1 < 3)
        return number;
    int decimals = 2;
    // Never rounded across 5%, as the sentence never is.
    while (decimals < 6 && (std::round(p * 100 * std::pow(10.0, decimals)) / std::pow(10.0, decimals + 2) >= 0.05)
                               != (p >= 0.05))
        ++decimals;
    return sim::formatDecimal(p * 100, decimals, locale) + QLatin1Char('%');
}

// A cell that holds a number, as a spreadsheet's HTML import wants it besides the text:
// its value without any locale, and a number format that shows it as the text does.
struct CellValue {
    QString value;
    QString format;
};

std::optional<CellValue> cellValue(const QString &cell, const QLocale &locale)
{
    QString text = cell;
    const bool percentCell = text.endsWith(QLatin1Char('%'));
    if (percentCell)
        text.chop(1);
    const QString point = locale.decimalPoint();
    const qsizetype at = text.indexOf(point);
    const QString whole = at < 0 ? text : text.left(at);
    const QString fraction = at < 0 ? QString() : text.mid(at + point.size());
    const auto digits = [](const QString &part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (whole.isEmpty() || !digits(whole) || !digits(fraction) || (at >= 0 && fraction.isEmpty()))
        return std::nullopt;
    QString format = fraction.isEmpty() ? QStringLiteral("0") : QStringLiteral("0.") + QString(fraction.size(), QLatin1Char('0'));
    double value = (whole + QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("0") : fraction)).toDouble();
    if (percentCell) {
        value /= 100;
        format += QLatin1Char('%');
    }
    return CellValue{QString::number(value, 'g', QLocale::FloatingPointShortest), format};
}

// The pool's parts: what it holds, its classes, its test.
void addPool(Results &out, const sim::Chart &chart, const runlog::Pool &pool, const QLocale &locale)
{
    const long long draws = pool.draws();
    out.pool.append(Part{Part::Pairs,
                          {{QStringLiteral("Общо от завършените опити с този вариант"), sim::formatCount(pool.runs)},
                           {QStringLiteral("Тегления в сбора"), sim::formatCount(draws)}}});
    Part classes{Part::Columns,
                 {{QStringLiteral("Фенотипен клас"), QStringLiteral("Попадения в сбора"),
                   QStringLiteral("Наблюдавана честота в сбора"), QStringLiteral("Дял по решетката")}}};
    const sim::Cross &cross = sim::crossAt(pool.cross);
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        if (cross.barHidden[std::size_t(bar)])
            continue;
        const QString name = chartdescription::className(chart, bar);
        const long long hits = pool.hits[std::size_t(bar)];
        classes.rows.append({name.isEmpty() ? chartdescription::barName(chart, bar) : name, sim::formatCount(hits),
                             percent(draws > 0 ? double(hits) / draws : 0.0, locale),
                             percent(cross.weights[std::size_t(bar)] / double(sim::CellCount), locale)});
    }
    out.pool.append(classes);
    const sim::RatioTest test = pool.test();
    if (test.outcome == sim::RatioTest::Outcome::Tested) {
        out.pool.append(Part{Part::Pairs,
                              {{QStringLiteral("χ² на сбора"), testwords::formatChiSquare(test.chiSquare, locale)},
                               {QStringLiteral("Степени на свобода на сбора"), sim::formatCount(test.degreesOfFreedom)},
                               {QStringLiteral("p на сбора"), pCell(test.pValue, locale)}}});
    }
    out.pool.append(Part{Part::Pairs, {{QStringLiteral("Проверка на сбора"), testwords::ratioTestSentence(test, locale)}}});
}

// Every number is written by sim::formatDecimal or formatCount: never grouped, so that a
// spreadsheet reads "1287" as one number, not "1 287" as text.
Results collect(const sim::Chart &chart, const QLocale &locale, const std::optional<runlog::Pool> &pool)
{
    Results out;
    const int draws = chart.draws();
    const QString cross = chart.cross() < 0
        ? QStringLiteral("не е избран")
        : sim::crossName(chart.cross());
    const QString state = chart.finished() ? QStringLiteral("завършен")
        : draws > 0                        ? QStringLiteral("незавършен")
                                           : QStringLiteral("не е започнал");
    out.parts.append(Part{Part::Pairs,
                          {{QStringLiteral("Вариант"), cross},
                           {QStringLiteral("Тегления"), sim::formatCount(draws)},
                           {QStringLiteral("Опит"), state}}});
    // The pool belongs to the chart's cross.
    const auto addPoolIfAny = [&] {
        if (pool && pool->cross == chart.cross())
            addPool(out, chart, *pool, locale);
    };
    if (draws == 0) {
        addPoolIfAny();
        return out;
    }

    Part classes{Part::Columns,
                 {{QStringLiteral("Фенотипен клас"), QStringLiteral("Попадения"),
                   QStringLiteral("Наблюдавана честота (попадения / тегления)"), QStringLiteral("Дял по решетката"),
                   QStringLiteral("Надпис на стълба (дял от височината на всички стълбове)")}}};
    for (int bar = 0; bar < sim::ClassCount; ++bar) {
        if (!chart.visible(bar))
            continue;
        const QString name = chartdescription::className(chart, bar);
        classes.rows.append({name.isEmpty() ? chartdescription::barName(chart, bar) : name,
                             sim::formatCount(chart.hits(bar)),
                             percent(chart.observedFrequency(bar), locale),
                             chart.hasClass(bar) ? percent(chart.expectedShare(bar), locale) : QStringLiteral("—"),
                             chartdescription::shownCaption(chart, bar, locale)});
    }
    out.parts.append(classes);

    const sim::RatioTest test = sim::testRatio(chart);
    if (test.outcome == sim::RatioTest::Outcome::Tested) {
        out.parts.append(Part{Part::Pairs,
                          {{QStringLiteral("χ²"), testwords::formatChiSquare(test.chiSquare, locale)},
                           {QStringLiteral("Степени на свобода"), sim::formatCount(test.degreesOfFreedom)},
                           {QStringLiteral("p"), pCell(test.pValue, locale)}}});
    }
    out.sentence = testwords::ratioTestSentence(test, locale);
    addPoolIfAny();
    return out;
}

} // namespace

QString asText(const sim::Chart &chart, const QLocale &locale, const std::optional<runlog::Pool> &pool)
{
    const Results results = collect(chart, locale, pool);
    QStringList parts;
    const auto addParts = [&](const QList<Part> &list) {
        for (const Part &part : list) {
            QStringList rows;
            for (const QStringList &row : part.rows)
                rows << row.join(QLatin1Char('\t'));
            parts << rows.join(QLatin1Char('\n'));
        }
    };
    addParts(results.parts);
    if (!results.sentence.isEmpty())
        parts << results.sentence;
    addParts(results.pool);
    return parts.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

QString asHtml(const sim::Chart &chart, const QLocale &locale, const std::optional<runlog::Pool> &pool)
{
    const Results results = collect(chart, locale, pool);
    QString html = QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head>"
                                  "<meta charset=\"utf-8\"></head><body>\n");
    const auto addParts = [&](const QList<Part> &list) {
        for (const Part &part : list) {
            html += part.kind == Part::Columns ? QStringLiteral("<table border=\"1\">\n") : QStringLiteral("<table>\n");
            for (qsizetype r = 0; r < part.rows.size(); ++r) {
                html += QStringLiteral("<tr>");
                const QStringList &row = part.rows[r];
                for (qsizetype c = 0; c < row.size(); ++c) {
                    const bool heading = part.kind == Part::Pairs ? c == 0 : r == 0;
                    // The counts and shares line up on their right edge, as numbers do.
                    const bool number = part.kind == Part::Columns && r > 0 && c > 0;
                    // Calc takes a cell's value from sdval and Excel from x:num, whatever
                    // their locale: the number arrives as a number, never as another one.
                    const auto value = heading ? std::nullopt : cellValue(row[c], locale);
                    const QString attributes = value
                        ? QStringLiteral(" sdval=\"%1\" sdnum=\"1033;0;%2\" x:num=\"%1\" style=\"mso-number-format:'%2'\"")
                              .arg(value->value, value->format)
                        : QString();
                    html += heading  ? QStringLiteral("<th>")
                          : number ? QStringLiteral("<td align=\"right\"%1>").arg(attributes)
                                   : QStringLiteral("<td%1>").arg(attributes);
                    html += row[c].toHtmlEscaped();
                    html += heading ? QStringLiteral("</th>") : QStringLiteral("</td>");
                }
                html += QStringLiteral("</tr>\n");
            }
            html += QStringLiteral("</table>\n");
        }
    };
    addParts(results.parts);
    if (!results.sentence.isEmpty())
        html += QStringLiteral("<p>%1</p>\n").arg(results.sentence.toHtmlEscaped());
    addParts(results.pool);
    html += QStringLiteral("</body></html>\n");
    return html;
}

namespace {

// The results on the clipboard, with the chart's picture encoded as PNG only when a
// program asks for it: a copy costs a run no compression it may never need.
class ResultsMimeData : public QMimeData {
public:
    explicit ResultsMimeData(QImage picture) : m_picture(std::move(picture)) {}

    QStringList formats() const override
    {
        QStringList out = QMimeData::formats();
        if (!m_picture.isNull())
            out << Png;
        return out;
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType != Png || m_picture.isNull())
            return QMimeData::retrieveData(mimeType, type);
        if (m_png.isEmpty()) {
            QBuffer buffer(&m_png);
            buffer.open(QIODevice::WriteOnly);
            m_picture.save(&buffer, "PNG");
        }
        return m_png;
    }

private:
    static inline const QString Png = QStringLiteral("image/png");
    QImage m_picture;
    mutable QByteArray m_png;
};

} // namespace

std::unique_ptr<QMimeData> asMimeData(const sim::Chart &chart, const QLocale &locale, const QImage &picture,
                                      const std::optional<runlog::Pool> &pool)
{
    // A picture taken at twice the pixels is meant at half the size: its resolution says
    // so to a word processor, which places it at the window's size.
    QImage image = picture;
    if (!image.isNull()) {
        const int dotsPerMetre = qRound(image.devicePixelRatio() * 96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
    }
    auto data = std::make_unique<ResultsMimeData>(image);
    data->setText(asText(chart, locale, pool));
    data->setHtml(asHtml(chart, locale, pool));
    if (!image.isNull())
        data->setImageData(image);
    return data;
}

const resultfile::Rules &fileRules()
{
    static const resultfile::Rules rules{layout::HitsToStop,
                                         [](int cross, int bar) { return chartdescription::className(cross, bar); },
                                         lessonwords::paceInFile};
    return rules;
}

} // namespace results
