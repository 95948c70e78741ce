#include "widgets/gridbox.h"

#include "content/gridimages.h"
#include "content/gridtext.h"
#include "reader/accessibility.h"
#include "words/crosswords.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int Border = 2;

// A grid picture: its name and description worded when asked, not each time the box
// changes its picture, which is mostly when nobody listens.
class GridBoxAccessible : public QAccessibleWidget {
public:
    explicit GridBoxAccessible(GridBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        const int picture = static_cast<GridBox *>(widget())->picture();
        switch (t) {
        case QAccessible::Name:
            return content::gridImageName(picture);
        case QAccessible::Description: {
            // A drawn square's cross is explained beside its grid; the five variants'
            // are in the teaching text.
            const QString explanation = crosswords::explanation(picture - 1);
            return content::gridImageDescription(picture)
                 + (explanation.isEmpty() ? QString() : QLatin1Char(' ') + explanation);
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

} // namespace

void GridBox::installAccessibility()
{
    accessibility::registerInterface<GridBox, GridBoxAccessible>();
}

GridBox::GridBox(int picture, QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // At fractional scale factors the border and the picture can leave a sliver of
    // device pixels between them: let it be the picture's white ground.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
    showPicture(picture);
}

void GridBox::showPicture(int picture)
{
    m_picture = picture;
    setToolTip(crosswords::explanation(picture - 1));
    resize(content::gridImageSize(picture) + QSize(2 * Border, 2 * Border));
    update();
    // The texts are worded only when a screen reader reads them (accessibility.cpp).
    for (const QAccessible::Event change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(this, change);
        QAccessible::updateAccessibility(&event);
    }
}

void GridBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.translate(Border, Border);
    content::paintGridImage(painter, m_picture);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(QPoint(0, 0), content::gridImageSize(m_picture));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
