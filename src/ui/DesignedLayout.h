#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

// Keeps the controls of a widget where its .ui file places them, at the size the file
// gives the widget, and at a larger size moves and stretches them by shares of the
// extra room. A control's dynamic property "grow" gives its four shares: of the extra
// width, the one its left edge moves by and the one its right edge moves by; then of
// the extra height, those of its top and bottom edges ("0 1 0 0.5": as much wider as
// the widget, half as much taller). A control without it stays where it is. The widget
// is never made smaller than that first size.
class DesignedLayout : public QLayout {
    Q_OBJECT

public:
    // Lays out the child widgets of the widget, as they are placed now.
    explicit DesignedLayout(QWidget* parent);
    ~DesignedLayout() override;

    // Lays out the page and each group box in it that has no layout of its own, its
    // texts at the size the .ui file places them for.
    static void install(QWidget* page);
    // Gives the widget's texts the size the .ui files are laid out for (9 pt), in the
    // font family of the desktop: a desktop font of another size would not fit the
    // places the files give the controls.
    static void useDesignedTextSize(QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Placed {
        QLayoutItem* item;
        QRect designed;
        // Shares of the extra width for the left and right edges, of the extra
        // height for the top and bottom edges.
        double left, right, top, bottom;
    };

    QSize designedSize;
    QList<Placed> placed;
};
