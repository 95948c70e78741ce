/*
 * Builds the program's one fixed-size window from twip placements and runs the draws that grow its
 * five bars. Two kinds of item share the layout: real child widgets, each placed and given a tab
 * stop by one helper, and windowless labels (the title and the bars) that paintEvent() draws
 * beneath them from float twips. Choosing a cross resets the bars, loads its class weights and
 * copies its grid picture from a hidden store into the display box. Compute hides that box and
 * starts a 100 ms timer; each tick draws a cell, grows the hit class's bar, rewrites count and
 * captions, and stops once any bar reaches the top. Clear resets the bars, and a tool tip
 * describes the bar under the pointer.
 */
#include "morvadel.h"

#include "accessibility.h"
#include "bulgarian.h"
#include "countbox.h"
#include "crossgroup.h"
#include "explanation.h"
#include "icon.h"
#include "percentages.h"
#include "picturebox.h"
#include "sampling.h"
#include "twips.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace {

// Client area in twips: 474 x 447 pixels.
constexpr int FormWidth = 7110;
// 7110 / 15 = 474 and 6705 / 15 = 447, so the window is laid out at 15 twips to a pixel.
constexpr int FormHeight = 6705;

constexpr QColor FormBackground(192, 192, 255);
constexpr QColor OptionBackground(128, 128, 255);

// A control's rectangle in twips and its place in the tab order, which the constructor sorts by.
struct Placement {
    int left, top, width, height;
    int tabIndex;
};

// Picture1(0) is the display box; 1..5 are hidden stores of the crosses' grids.
constexpr Placement Picture1Layout[6] = {
    {240, 480, 4080, 1335, 17},   {2280, 5400, 5160, 2085, 18}, {2400, 5520, 4830, 1905, 19},
    {2640, 5640, 4830, 1875, 21}, {2880, 5760, 4800, 1875, 22}, {3000, 5880, 4845, 1890, 23},
};
constexpr Placement Frame1Layout{5520, 1920, 1455, 1815, 12};
// Relative to Frame1.
constexpr Placement Option1Layout[5] = {
    {120, 300, 1215, 300, 13},  {120, 600, 1215, 300, 14},  {120, 900, 1215, 300, 15},
    {120, 1200, 1215, 300, 16}, {120, 1500, 1215, 300, 20},
};
constexpr Placement Command1Layout[2] = {{5520, 960, 1335, 375, 8}, {5520, 1440, 1335, 375, 9}};
// Compute is green and Clear red, by index into Command1Layout.
constexpr QColor Command1Colour[2] = {QColor(0, 255, 0), QColor(255, 0, 0)};
constexpr Placement Text2Layout{6240, 480, 735, 405, 11};
constexpr Placement Text1Layout{120, 3960, 6855, 2655, 0};
constexpr Placement Label3Layout{5520, 480, 735, 405, 10};
constexpr Placement Label1Layout{1440, 0, 4575, 375, 2};

// Bars stand 1080 twips apart, so a 975-wide bar leaves a 105-twip gap before the next.
constexpr int BarLeft[sim::ClassCount] = {120, 1200, 2280, 3360, 4440};
constexpr int BarWidth = 975;
constexpr int BarTop = 3720;
constexpr int BarHeight = 15;
constexpr QColor BarColour[sim::ClassCount] = {
    QColor(0, 0, 0), QColor(128, 64, 64), QColor(192, 64, 0), QColor(255, 192, 128), QColor(255, 255, 255),
};
// Bars never rise above this, the title ends at 375.
constexpr int ChartTop = 480;

QRect geometryOf(const Placement &p)
{
    return pixelRect(p.left, p.top, p.width, p.height);
}

// Keeps the twips as floats, so bars can grow by fractions of a pixel and round only when painted.
WindowlessLabel makeLabel(const Placement &p, QColor background, const QString &caption)
{
    WindowlessLabel label;
    label.left = float(p.left);
    label.width = float(p.width);
    label.extent = {float(p.top), float(p.height)};
    label.background = background;
    label.caption = caption;
    return label;
}

} // namespace

// The hints give a title bar with system menu and close button but no minimise or maximise, and
// the fixed size below forbids resizing.
Morvadel::Morvadel(CellSource drawCell, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_drawCell(std::move(drawCell))
{
    accessibility::install();
    setWindowTitle(QStringLiteral(MORVADEL_WEB_ADDRESS " Биология - генетика"));
    setWindowIcon(content::windowIcon());
    setFixedSize(qRound(pixels(FormWidth)), qRound(pixels(FormHeight)));

    // Times New Roman 12 pt is 240 twips; held in pixels so text keeps to the twip layout
    // whatever dpi the display reports. Any serif face stands in where it is missing.
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    // At 15 twips to a pixel, 240 twips is 16 pixels.
    font.setPixelSize(qRound(pixels(240)));
    setFont(font);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FormBackground);
    setPalette(palette);

    // Windowless labels, bottom of the stacking order first.
    m_label1 = makeLabel(Label1Layout, QColor(255, 192, 128),
                         QStringLiteral("Биология - генетика, решетка на Пънет"));
    for (int i = 0; i < sim::ClassCount; ++i) {
        m_label2[i] = makeLabel({BarLeft[i], BarTop, BarWidth, BarHeight, 3 + i}, BarColour[i], {});
    }
    // Bar 0 is filled black, so its caption must be white to be read.
    m_label2[0].foreground = Qt::white;

    // Windowed controls, each created above the ones before it, named as in the layout
    // ("Command1(0)") and remembered by tab index.
    std::vector<std::pair<int, QWidget *>> tabStops;
    // Places a widget, names it "Command1(0)" style, or plainly when index is negative, and
    // records its tab index; it returns the widget with its own type, so callers can keep
    // configuring it.
    const auto place = [&tabStops](auto *widget, const Placement &p, const char *control, int index) {
        widget->setGeometry(geometryOf(p));
        widget->setObjectName(index < 0 ? QString::fromLatin1(control)
                                        : QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(index));
        tabStops.emplace_back(p.tabIndex, widget);
        return widget;
    };

    m_text1 = place(new QPlainTextEdit(this), Text1Layout, "Text1", 0);
    m_text1->setReadOnly(true);
    m_text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The box always shows its scroll bar, so the text's width never changes as it scrolls.
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box rather than being typed into the read-only text.
    m_text1->setTabChangesFocus(true);
    m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Screen readers need a name where no visible caption gives one.
    m_text1->setAccessibleName(QStringLiteral("Обяснения по генетика"));
    // The box keeps Qt's line breaks; the text's CR LF pairs are its storage form.
    m_text1->setPlainText(content::explanationText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const QString commandCaption[2] = {QStringLiteral("Изчисли"), QStringLiteral("Изчисти")};
    for (int i = 0; i < 2; ++i) {
        auto *button = place(new QPushButton(commandCaption[i], this), Command1Layout[i], "Command1", i);
        QPalette colours = button->palette();
        colours.setColor(QPalette::Button, Command1Colour[i]);
        button->setPalette(colours);
        // Enter presses a focused button, as Space does, also outside a dialog.
        button->setAutoDefault(true);
        // Both buttons go through one handler that switches on the index.
        connect(button, &QPushButton::clicked, this, [this, i] { OnCommandClick(i); });
        m_command1[i] = button;
    }

    // The count's caption is a real label, under the count box that covers its right
    // edge, so that screen readers learn from it what the box counts.
    m_label3 = place(new QLabel(QStringLiteral("Броя:"), this), Label3Layout, "Label3", -1);
    m_label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label3->setAutoFillBackground(true);
    QPalette captionColours = m_label3->palette();
    captionColours.setColor(QPalette::Window, OptionBackground);
    m_label3->setPalette(captionColours);

    m_text2 = place(new CountBox(this), Text2Layout, "Text2", 0);
    // The buddy ties the caption to the count box, so the label names what the box holds.
    m_label3->setBuddy(m_text2);
    m_text2->setAccessibleName(QStringLiteral("Брой"));
    m_text2->setAccessibleDescription(QStringLiteral("Брой на тегленията в опита"));

    m_frame1 = place(new QGroupBox(QStringLiteral("Варианти"), this), Frame1Layout, "Frame1", -1);
    m_frame1->setAutoFillBackground(true);
    // toggled fires for the option losing the check as well; only the newly checked one resets the
    // chart.
    for (int i = 0; i < 5; ++i) {
        auto *option = place(new QRadioButton(QString::fromUtf8(sim::CrossTable[i].caption), m_frame1),
                             Option1Layout[i], "Option1", i);
        option->setAutoFillBackground(true);
        option->setBackgroundRole(QPalette::Window); // buttons otherwise fill with Button
        QPalette colours = option->palette();
        colours.setColor(QPalette::Window, OptionBackground);
        option->setPalette(colours);
        connect(option, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                OnCrossClick(i);
        });
        m_option1[i] = option;
    }
    new CrossGroup({m_option1.begin(), m_option1.end()}, m_frame1);

    // The layout gives each box its picture's size plus the border.
    for (int i = 0; i < 6; ++i) {
        // Only box 0 is shown; boxes 1..5 merely hold the grids that a cross copies into it.
        m_picture1[i] = place(new PictureBox(i, this), Picture1Layout[i], "Picture1", i);
        m_picture1[i]->setVisible(i == 0);
    }

    m_timer1.setObjectName(QStringLiteral("Timer1"));

    // Tab order by tab index; labels and the frame take no focus.
    m_frame1->setFocusPolicy(Qt::NoFocus);
    // Pairs sort by tab index first, so focus runs Text1 (0), Command1(0) (8), Command1(1) (9) and
    // on up.
    std::sort(tabStops.begin(), tabStops.end());
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1].second, tabStops[i].second);

    // A 100 ms interval gives ten draws a second; a precise timer keeps that pace even.
    m_timer1.setTimerType(Qt::PreciseTimer);
    m_timer1.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &Morvadel::OnTimerTick);

    // OnFormLoad() touches the buttons and bars, so it must follow their creation.
    OnFormLoad();
    m_text1->setFocus();
}

Morvadel::~Morvadel() = default;

void Morvadel::OnFormLoad()
{
    // An empty source falls back to a clock-seeded draw, so each start gives a different run.
    if (!m_drawCell)
        m_drawCell = sim::CellDraw(sim::clockSeed());
    // 3720 - 5 = 3715: a flat 5-twip bar sits with its foot on BarTop.
    BaseTop = m_label2[0].extent.top - 5;
    // Compute stays disabled until a cross is chosen; ResetBars() enables it.
    m_command1[0]->setEnabled(false);
    for (auto &bar : m_label2)
        bar.extent.height = 5;
}

// Puts every bar back to a visible 5-twip stub at BaseTop, stops any run and clears the count; a
// cross's hidden classes are hidden again afterwards by OnCrossClick().
void Morvadel::ResetBars()
{
    for (auto &bar : m_label2) {
        bar.visible = true;
        bar.extent.height = 5;
        bar.extent.top = BaseTop;
    }
    DrawCount = 0;
    m_timer1.stop();
    m_text2->clear();
    m_command1[0]->setEnabled(true);
    updateChart();
}

void Morvadel::OnCommandClick(int index)
{
    switch (index) {
    case 0:
        // Hiding the display box uncovers the chart area, where the bars will grow.
        m_picture1[0]->hide();
        m_command1[0]->setEnabled(false);
        DrawCount = 0;
        m_timer1.start();
        break;
    case 1:
        ResetBars();
        m_picture1[0]->show();
        accessibility::announceChartReset(*this);
        break;
    default:
        break;
    }
}

void Morvadel::OnCrossClick(int index)
{
    ResetBars();
    // An out-of-range index still resets and announces, but keeps the previous cross and weights.
    if (index >= 0 && index < int(sim::CrossTable.size())) {
        const sim::Cross &cross = sim::CrossTable[index];
        m_cross = index;
        ClassWeights = cross.weights;
        for (int i = 0; i < sim::ClassCount; ++i) {
            // Classes the cross does not produce keep no bar, and updateCaptions() and barAt()
            // skip them.
            if (cross.barHidden[i])
                m_label2[i].visible = false;
        }
        // The display box shows a copy of the picture held in the cross's hidden store.
        m_picture1[0]->takePicture(*m_picture1[cross.pictureStore]);
        m_picture1[0]->show();
    }
    accessibility::announceChartReset(*this);
}

void Morvadel::OnTimerTick()
{
    const int cell = m_drawCell();
    // The previous hit class goes into classify() along with the cell.
    HitClass = qint16(sim::classify(ClassWeights, cell, HitClass));
    m_label2[HitClass].extent.grow();
    ++DrawCount;
    RefreshPercentages();
    bool stopped = false;
    // Every bar is checked; the run stops as soon as any one has reached the top.
    for (const auto &bar : m_label2) {
        if (bar.extent.reachedTop()) {
            m_timer1.stop();
            stopped = true;
        }
    }
    updateCaptions();
    if (stopped)
        accessibility::announceRunEnd(*this);
}

void Morvadel::RefreshPercentages()
{
    const auto percent = shares();
    for (int i = 0; i < sim::ClassCount; ++i)
        m_label2[i].caption = sim::shareCaption(percent[i], locale());
    m_text2->setText(QString::number(DrawCount));
}

std::array<float, sim::ClassCount> Morvadel::shares() const
{
    std::array<float, sim::ClassCount> heights{};
    for (int i = 0; i < sim::ClassCount; ++i)
        heights[i] = m_label2[i].extent.height;
    return sim::shares(heights);
}

void Morvadel::updateChart()
{
    const int left = BarLeft[0];
    const int right = BarLeft[sim::ClassCount - 1] + BarWidth;
    // From x 120 to 4440 + 975 = 5415 and from y 480 to 3720 + 30 = 3750: all bars at any height
    // plus their captions.
    update(pixelRect(left, ChartTop, right - left, BarTop + 2 * BarHeight - ChartTop));
}

void Morvadel::updateCaptions()
{
    // A tick changes every caption and one bar's top by a pixel at most: repaint the
    // strip under each caption, from the bar's top down, and no more.
    const qreal ratio = devicePixelRatioF();
    // One text line plus a pixel: the most of each bar's caption a tick can change.
    const int line = fontMetrics().height() + 1;
    QRegion strips;
    for (const auto &bar : m_label2) {
        if (!bar.visible)
            continue;
        QRectF strip = bar.pixelRect(ratio);
        // A bar shorter than a line gives its whole rectangle; a taller one only its top line.
        strip.setHeight(std::min<qreal>(strip.height(), line));
        strips += strip.toAlignedRect();
    }
    update(strips);
}

int Morvadel::hits(int index) const
{
    // Subtracts the 5-twip stub and divides by one growth step, so a flat bar has 0 hits.
    return qRound((m_label2[index].extent.height - 5) / sim::GrowthStep);
}

QString Morvadel::barName(int index) const
{
    // With no cross chosen, or no name for this class, the bar is named only by its number.
    const std::string_view name = m_cross < 0 ? std::string_view() : sim::CrossTable[m_cross].classNames[index];
    if (name.empty())
        return QStringLiteral("Фенотипен клас %1").arg(index + 1);
    return QStringLiteral("Фенотипен клас %1").arg(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

QString Morvadel::barDetails(int index) const
{
    const QLocale numbers = locale();
    QStringList lines{barName(index)};
    const QString draws = bulgarianCount(DrawCount, numbers, QStringLiteral("теглене"), QStringLiteral("тегления"));
    lines << QStringLiteral("%1 от %2").arg(numbers.toString(hits(index)), draws);
    // The share line appears only after a draw, when captions hold this run's figures.
    if (DrawCount > 0)
        lines << QStringLiteral("Дял на стълба: %1 %").arg(numbers.toString(barShare(index), 'f', 2));
    // For a weight of 9 the grid line reads 9/16 = 56.25 %; classes the cross does not produce get
    // no such line.
    if (m_cross >= 0 && !sim::CrossTable[m_cross].barHidden[index]) {
        const int weight = ClassWeights[index];
        lines << QStringLiteral("По решетката: %1/16 = %2 %")
                     .arg(numbers.toString(weight), numbers.toString(weight * 100.0 / sim::CellCount, 'f', 2));
    }
    return lines.join(QLatin1Char('\n'));
}

double Morvadel::barShare(int index) const
{
    // Captions are written by a run's ticks; a reset leaves the old ones unseen.
    if (DrawCount == 0)
        return 0.0;
    return shares()[index];
}

QString Morvadel::runSummary() const
{
    // The first bar at the top names the run's end; section(' ', 2) drops the "Фенотипен клас"
    // prefix, leaving the class.
    for (int i = 0; i < sim::ClassCount; ++i) {
        if (m_label2[i].extent.reachedTop()) {
            return QStringLiteral("Опитът приключи след %1: стълбът на класа %2 стигна до върха с %3.")
                .arg(bulgarianCount(DrawCount, locale(), QStringLiteral("теглене"), QStringLiteral("тегления")),
                     barName(i).section(QLatin1Char(' '), 2),
                     bulgarianCount(hits(i), locale(), QStringLiteral("попадение"), QStringLiteral("попадения")));
        }
    }
    // Empty while no bar has reached the top.
    return {};
}

int Morvadel::barAt(QPoint position) const
{
    for (int i = 0; i < sim::ClassCount; ++i) {
        if (!m_label2[i].visible)
            continue;
        // A flat bar is a sliver: give the pointer a few pixels above it too.
        QRectF area = m_label2[i].pixelRect(1.0);
        // Stretches the hit area to at least 6 pixels tall, reaching upward from the bar's foot.
        area.setTop(std::min(area.top(), area.bottom() - 6));
        if (area.contains(position))
            return i;
    }
    return -1;
}

bool Morvadel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // A child widget under the pointer wins, so the display box or a button never shows a
        // bar's tip.
        const int bar = childAt(help->pos()) ? -1 : barAt(help->pos());
        if (bar < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Passing the bar's rectangle hides the tip once the pointer leaves that bar.
            QToolTip::showText(help->globalPos(), barDetails(bar), this,
                               m_label2[bar].pixelRect(1.0).toAlignedRect());
        }
        return true;
    }
    return QWidget::event(event);
}

void Morvadel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // A tick repaints a few caption strips: leave the other labels' text alone.
    const auto paint = [&](const WindowlessLabel &label) {
        if (label.pixelRect(ratio).intersects(event->rect()))
            label.paint(painter, ratio);
    };
    // The title first, then the bars; all lie under the child widgets, which paint after their
    // parent.
    paint(m_label1);
    for (const auto &bar : m_label2)
        paint(bar);
}
