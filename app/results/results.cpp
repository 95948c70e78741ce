#include "results.h"

#include "chartdescription.h"
#include "percentages.h"
#include "statistics.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QStringList>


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
};

QString percent(double fraction, const QLocale &locale)
{
    return sim::shareCaption(fraction * 100, locale);
}

// p as the sentence writes it, without the "p = " that the row's name already says.
QString pCell(double p, const QLocale &locale)
{
    const QString shown = sim::formatPValue(p, locale);
    const QLatin1String equals("p = ");
    return shown.startsWith(equals) ? shown.mid(equals.size()) : shown.mid(2); // "< 0,001"
}

Results collect(const sim::Chart &chart, const QLocale &userLocale)
{
    // A spreadsheet would read "1 287" as text.
    QLocale locale = userLocale;
    locale.setNumberOptions(userLocale.numberOptions() | QLocale::OmitGroupSeparator);

    Results out;
    const int draws = chart.draws();
    const QString cross = chart.cross() < 0
        ? QStringLiteral("не е избран")
        : QString::fromUtf8(sim::CrossTable[std::size_t(chart.cross())].caption.data(),
                            qsizetype(sim::CrossTable[std::size_t(chart.cross())].caption.size()));
    const QString state = chart.finished() ? QStringLiteral("завършен")
        : draws > 0                        ? QStringLiteral("незавършен")
                                           : QStringLiteral("не е започнал");
    out.parts.append(Part{Part::Pairs,
                          {{QStringLiteral("Вариант"), cross},
                           {QStringLiteral("Тегления"), sim::formatCount(draws)},
                           {QStringLiteral("Опит"), state}}});
    if (draws == 0)
        return out;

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
                          {{QStringLiteral("χ²"), sim::formatChiSquare(test.chiSquare, locale)},
                           {QStringLiteral("Степени на свобода"), sim::formatCount(test.degreesOfFreedom)},
                           {QStringLiteral("p"), pCell(test.pValue, locale)}}});
    }
    out.sentence = sim::ratioTestSentence(test, locale);
    return out;
}

} // namespace

QString asText(const sim::Chart &chart, const QLocale &locale)
{
    const Results results = collect(chart, locale);
    QStringList parts;
    for (const Part &part : results.parts) {
        QStringList rows;
        for (const QStringList &row : part.rows)
            rows << row.join(QLatin1Char('\t'));
        parts << rows.join(QLatin1Char('\n'));
    }
    if (!results.sentence.isEmpty())
        parts << results.sentence;
    return parts.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

QString asHtml(const sim::Chart &chart, const QLocale &locale)
{
    const Results results = collect(chart, locale);
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n");
    for (const Part &part : results.parts) {
        html += part.kind == Part::Columns ? QStringLiteral("<table border=\"1\">\n") : QStringLiteral("<table>\n");
        for (qsizetype r = 0; r < part.rows.size(); ++r) {
            html += QStringLiteral("<tr>");
            const QStringList &row = part.rows[r];
            for (qsizetype c = 0; c < row.size(); ++c) {
                const bool heading = part.kind == Part::Pairs ? c == 0 : r == 0;
                // The counts and shares line up on their right edge, as numbers do.
                const bool number = part.kind == Part::Columns && r > 0 && c > 0;
                html += heading  ? QStringLiteral("<th>")
                      : number ? QStringLiteral("<td align=\"right\">")
                               : QStringLiteral("<td>");
                html += row[c].toHtmlEscaped();
                html += heading ? QStringLiteral("</th>") : QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("</table>\n");
    }
    if (!results.sentence.isEmpty())
        html += QStringLiteral("<p>%1</p>\n").arg(results.sentence.toHtmlEscaped());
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

std::unique_ptr<QMimeData> asMimeData(const sim::Chart &chart, const QLocale &locale, const QImage &picture)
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
    data->setText(asText(chart, locale));
    data->setHtml(asHtml(chart, locale));
    if (!image.isNull())
        data->setImageData(image);
    return data;
}

} // namespace results
