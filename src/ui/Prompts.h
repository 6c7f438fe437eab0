#pragma once

#include <QString>

class StorageError;

// Message boxes and the open-file dialog, behind one seam so that the pages can
// be driven without a person: the program shows real dialogs, tests record them.
class Prompts {
public:
    virtual ~Prompts() = default;
    // A message with an OK button; the title may be empty.
    virtual void information(const QString& text, const QString& title = {}) = 0;
    // A message with the error icon.
    virtual void error(const QString& text, const QString& title = {}) = 0;
    // A failure of the template store: its text and the reason below it, with the
    // error icon, and the database's own text as the detailed text.
    virtual void failure(const StorageError& failure, const QString& title = {}) = 0;
    // OK and Cancel; true for OK.
    virtual bool confirm(const QString& text, const QString& title = {}) = 0;
    // The chosen file, or an empty text when cancelled.
    virtual QString chooseFile(const QString& filter) = 0;
    // The file to write chosen in a save dialog, or an empty text when cancelled. A
    // name typed without an ending gets the ending of the filter chosen; an existing
    // file is given only once the seller has confirmed replacing it in the dialog.
    virtual QString chooseSaveFile(const QString& filters) = 0;
};
