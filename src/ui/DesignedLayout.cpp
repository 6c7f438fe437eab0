/*
 * A QLayout that records each child's geometry as its designed rectangle. On each resize it moves
 * every edge of a child by a fraction of the room the parent has gained over its designed size.
 * addItem reads the fractions from the child's grow property, and setGeometry applies them.
 * minimumSize holds the parent at its designed size, so the layout only ever stretches. install
 * puts one layout on a page and on each group box inside it that has none.
 */
#include "ui/DesignedLayout.h"

#include <QGroupBox>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace {

const char* const kGrowProperty = "grow";
// The text size the .ui files place their controls for.
constexpr int kDesignedPointSize = 9;

// An edge at the designed place moved by its share of the extra room.
int movedEdge(int designed, double share, int extra) {
    // Rounded to the nearest pixel: designed 100, share 0.5 and extra 41 give 100 + lround(20.5) =
    // 121.
    return designed + int(std::lround(share * extra));
}

} // namespace

DesignedLayout::DesignedLayout(QWidget* parent)
    : QLayout(parent)
    , designedSize(parent->size()) {
    setContentsMargins(0, 0, 0, 0);
    // Only direct children that are not windows are placed; deeper children move with their
    // container.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            addWidget(child);
}

DesignedLayout::~DesignedLayout() {
    for (const Placed& each : placed)
        delete each.item;
}

void DesignedLayout::useDesignedTextSize(QWidget* widget) {
    QFont font = widget->font();
    font.setPointSize(kDesignedPointSize);
    widget->setFont(font);
}

void DesignedLayout::install(QWidget* page) {
    useDesignedTextSize(page);
    if (!page->layout())
        new DesignedLayout(page);
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        if (!box->layout())
            new DesignedLayout(box);
}

void DesignedLayout::addItem(QLayoutItem* item) {
    Placed each{item, item->geometry(), 0, 0, 0, 0};
    if (QWidget* widget = item->widget()) {
        each.designed = widget->geometry();
        const QStringList shares =
            widget->property(kGrowProperty).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Anything other than exactly four numbers leaves all four shares at 0, so the control
        // keeps its designed place.
        if (shares.size() == 4) {
            each.left = shares[0].toDouble();
            each.right = shares[1].toDouble();
            each.top = shares[2].toDouble();
            each.bottom = shares[3].toDouble();
        }
    }
    placed << each;
}

int DesignedLayout::count() const {
    return int(placed.size());
}

QLayoutItem* DesignedLayout::itemAt(int index) const {
    return index >= 0 && index < placed.size() ? placed[index].item : nullptr;
}

QLayoutItem* DesignedLayout::takeAt(int index) {
    if (index < 0 || index >= placed.size())
        return nullptr;
    return placed.takeAt(index).item;
}

QSize DesignedLayout::sizeHint() const {
    return minimumSize();
}

QSize DesignedLayout::minimumSize() const {
    // The widget adds its own margins (a group box's title) to what its layout needs.
    const QMargins margins = parentWidget() ? parentWidget()->contentsMargins() : QMargins();
    return designedSize.shrunkBy(margins);
}

Qt::Orientations DesignedLayout::expandingDirections() const {
    return Qt::Horizontal | Qt::Vertical;
}

void DesignedLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QSize size = parentWidget()->size();
    // Clamped at 0, so a parent smaller than its designed size keeps every control at its designed
    // place rather than shrinking it.
    const int extraWidth = std::max(0, size.width() - designedSize.width());
    const int extraHeight = std::max(0, size.height() - designedSize.height());
    for (const Placed& each : placed) {
        QWidget* widget = each.item->widget();
        if (!widget)
            continue;
        // Each edge moves by its own share, so edges that meet keep meeting.
        const QRect& designed = each.designed;
        const int left = movedEdge(designed.x(), each.left, extraWidth);
        const int right = movedEdge(designed.x() + designed.width(), each.right, extraWidth);
        const int top = movedEdge(designed.y(), each.top, extraHeight);
        const int bottom = movedEdge(designed.y() + designed.height(), each.bottom, extraHeight);
        widget->setGeometry(left, top, right - left, bottom - top);
    }
}
