#pragma once

#include "core/StorageError.h"
#include "ui/Prompts.h"
#include "ui/SaveFileName.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

// Records every message and answers confirmations and file choices from queues.
class FakePrompts : public Prompts {
public:
    struct Message {
        QString kind; // "information", "error", "failure", "confirm" or "replace" (a file)
        QString text;
        QString title;
        QString reason; // the reason of a failure, in the seller's words
        QString detail; // the database's own text of a failure
    };

    void information(const QString& text, const QString& title = {}) override {
        messages.append({QStringLiteral("information"), text, title, {}, {}});
    }
    void error(const QString& text, const QString& title = {}) override {
        messages.append({QStringLiteral("error"), text, title, {}, {}});
    }
    void failure(const StorageError& failure, const QString& title = {}) override {
        messages.append({QStringLiteral("failure"), failure.message(), title, failure.reason(),
                         failure.detail()});
    }
    bool confirm(const QString& text, const QString& title = {}) override {
        messages.append({QStringLiteral("confirm"), text, title, {}, {}});
        return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
    }
    QString chooseFile(const QString& filter) override {
        lastFilter = filter;
        return nextFiles.isEmpty() ? QString() : nextFiles.takeFirst();
    }
    // As the save dialog does: the ending of the filter chosen (the first unless
    // named in nextSaveFilters) for a name without one, and a confirmation recorded
    // and answered before an existing file is given.
    QString chooseSaveFile(const QString& filters) override {
        lastFilter = filters;
        if (nextSaveFiles.isEmpty())
            return {};
        QString file = nextSaveFiles.takeFirst();
        const QString filter = nextSaveFilters.isEmpty()
                                   ? filters.section(QStringLiteral(";;"), 0, 0)
                                   : nextSaveFilters.takeFirst();
        if (QFileInfo(file).suffix().isEmpty())
            file += QLatin1Char('.') + filterSuffix(filter);
        if (!QFileInfo::exists(file))
            return file;
        messages.append({QStringLiteral("replace"), file, {}, {}, {}});
        return confirmAnswers.isEmpty() || confirmAnswers.takeFirst() ? file : QString();
    }

    // The texts of the messages shown, in order.
    QStringList texts() const {
        QStringList result;
        for (const Message& message : messages)
            result << message.text;
        return result;
    }
    void clear() { messages.clear(); }

    QList<Message> messages;
    QList<bool> confirmAnswers; // answers of the next confirmations and replacements; OK when empty
    QStringList nextFiles;      // the next chosen files; cancelled when empty
    QStringList nextSaveFiles;  // the next files chosen to write; cancelled when empty
    QStringList nextSaveFilters; // the filters chosen with them; the first when empty
    QString lastFilter;
};
