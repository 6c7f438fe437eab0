#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database file or of a workbook, carrying a text for the user.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message)
        : std::runtime_error(message.toStdString())
        , text(message) {}
    const QString& message() const { return text; }

private:
    QString text;
};
