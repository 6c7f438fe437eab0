#pragma once

#include <QString>
#include <stdexcept>

// A failure of the template store or of a workbook: the text the seller sees and,
// where there is one, the reason the database or the reader gave.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message, const QString& reason = {})
        : std::runtime_error(joined(message, reason).toStdString())
        , text(message)
        , why(reason) {}
    const QString& message() const { return text; }
    const QString& reason() const { return why; }
    // "text: reason", or the text alone when there is no reason.
    QString fullText() const { return joined(text, why); }

private:
    static QString joined(const QString& message, const QString& reason) {
        return reason.isEmpty() ? message : message + QStringLiteral(": ") + reason;
    }

    QString text;
    QString why;
};
