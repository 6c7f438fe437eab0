#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace workbook {

// Comma-separated text, read a piece at a time: fields are separated by commas and
// lines end with LF, CR LF or CR; a field in double quotes may hold commas, line
// ends and doubled quotes. Every piece but the last ends with a line feed, so that
// no pair of characters read together is cut.
class CsvParser {
public:
    // `fieldEnded` takes each field's text, `lineEnded` is told after a line's last.
    CsvParser(std::function<void(QString&& text)> fieldEnded, std::function<void()> lineEnded)
        : fieldEnded(std::move(fieldEnded))
        , lineEnded(std::move(lineEnded)) {}

    void read(QStringView piece);
    // The text ended: its last field ends too.
    void finish() { fieldEnded(std::exchange(field, QString())); }

private:
    std::function<void(QString&&)> fieldEnded;
    std::function<void()> lineEnded;
    QString field;
    bool quoted = false;
};

} // namespace workbook
