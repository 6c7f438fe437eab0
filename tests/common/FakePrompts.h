#pragma once

#include "core/StorageError.h"
#include "ui/Prompts.h"

#include <QList>
#include <QStringList>

// Records every message and answers confirmations and file choices from queues.
class FakePrompts : public Prompts {
public:
    struct Message {
        QString kind; // "information", "error", "failure" or "confirm"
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
    QString chooseSaveFile(const QString& filter) override {
        lastFilter = filter;
        return nextSaveFiles.isEmpty() ? QString() : nextSaveFiles.takeFirst();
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
    QList<bool> confirmAnswers; // answers of the next confirmations; OK when empty
    QStringList nextFiles;      // the next chosen files; cancelled when empty
    QStringList nextSaveFiles;  // the next files chosen to write; cancelled when empty
    QString lastFilter;
};
