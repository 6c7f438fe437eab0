#pragma once

#include <QString>
#include <stdexcept>

// A failure of the template store or of a workbook: the text the seller sees, the
// reason in words meant for the seller where there is one, and the database's (or
// the reader's) own text, kept for the details.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message, const QString& reason = {},
                          const QString& detail = {})
        : std::runtime_error(joined({message, reason, detail}).toStdString())
        , text(message)
        , why(reason)
        , own(detail) {}
    const QString& message() const { return text; }
    const QString& reason() const { return why; }
    // The database's own text, as it gave it; empty for a reason of our own.
    const QString& detail() const { return own; }
    // "text: reason: detail", without the parts that are empty.
    QString fullText() const { return joined({text, why, own}); }

private:
    static QString joined(std::initializer_list<QString> parts) {
        QString result;
        for (const QString& part : parts)
            if (!part.isEmpty())
                result += (result.isEmpty() ? QString() : QStringLiteral(": ")) + part;
        return result;
    }

    QString text;
    QString why;
    QString own;
};
