/*
 * Draws a small spreadsheet-like picture: grey bands for the column letters and row numbers, the
 * layout's four column titles in bold, and two sample price rows, all on a grid of lines. Its size
 * comes from the constants: four columns and four rows give 26 + 4 × 96 + 1 = 411 by 4 × 15 + 1 =
 * 61 pixels.
 */
#include "import/FormatExample.h"

#include "core/TemplateLayout.h"

#include <QPainter>

namespace {

constexpr int kGutterWidth = 26;
constexpr int kColumnWidth = 96;
constexpr int kRowHeight = 15;

} // namespace

QPixmap formatExamplePicture() {
    const QList<QStringList> rows{
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
        {layout::kRegionColumn, layout::kFirstWeightColumn, layout::kExtraWeightColumn,
         layout::kArrivalColumn},
        {QStringLiteral("南京"), QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("1")},
        {QStringLiteral("北京"), QStringLiteral("12"), QStringLiteral("6.5"), QStringLiteral("2")},
    };
    const int columns = int(rows.first().size());
    // The extra pixel in each direction leaves room for the last grid line, which is drawn at
    // width - 1 and height - 1.
    QPixmap picture(kGutterWidth + columns * kColumnWidth + 1, int(rows.size()) * kRowHeight + 1);
    picture.fill(Qt::white);

    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QColor frame(0xdd, 0xe3, 0xea);
    // The column letters and row numbers stand on grey like in a spreadsheet program.
    painter.fillRect(0, 0, picture.width(), kRowHeight, frame);
    painter.fillRect(0, 0, kGutterWidth, picture.height(), frame);
    for (int row = 0; row < rows.size(); ++row) {
        const int top = row * kRowHeight;
        font.setBold(false);
        painter.setFont(font);
        // Row 0 holds the column letters, so the numbering starts at 1 on the title row, as a
        // spreadsheet numbers it.
        if (row > 0)
            painter.drawText(QRect(0, top, kGutterWidth, kRowHeight), Qt::AlignCenter,
                             QString::number(row));
        // The titles of the header row stand out.
        font.setBold(row == 1);
        painter.setFont(font);
        for (int column = 0; column < columns; ++column) {
            const QRect cell(kGutterWidth + column * kColumnWidth, top, kColumnWidth, kRowHeight);
            // Text is inset four pixels on each side. The column letters are centred, and every
            // other cell is left-aligned.
            painter.drawText(cell.adjusted(4, 0, -4, 0),
                             row == 0 ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft,
                             rows[row][column]);
        }
    }
    painter.setPen(QColor(0xb0, 0xb8, 0xc4));
    // The loop runs up to rows.size() inclusive, so the bottom edge gets a line too; the column
    // loop below does the same for the right edge.
    for (int row = 0; row <= rows.size(); ++row)
        painter.drawLine(0, row * kRowHeight, picture.width() - 1, row * kRowHeight);
    painter.drawLine(0, 0, 0, picture.height() - 1);
    for (int column = 0; column <= columns; ++column) {
        const int x = kGutterWidth + column * kColumnWidth;
        painter.drawLine(x, 0, x, picture.height() - 1);
    }
    return picture;
}
