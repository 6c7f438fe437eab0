#pragma once

#include <QString>
#include <optional>

class ReportList;
class TemplateStore;

// Stores the contact details into the row the editor holds, in the table and the list.
// A failure throws a StorageError and changes nothing.
void updateContactForRow(const TemplateStore& store, const QString& table, ReportList& list,
                         std::optional<qint64> rowId, const QString& contact);

// Stores the contact details into every row of the table and the list. A failure throws
// a StorageError and changes nothing.
void updateContactForAllRows(const TemplateStore& store, const QString& table, ReportList& list,
                             const QString& contact);

enum class NameCheck {
    Acceptable,
    Empty, // nothing but blanks
    Taken, // another template has the name (SQLite ignores the case of Latin letters)
    Gone,  // the template to rename is no longer in the database
};

// Whether a template may be renamed to the new name, trimmed. Throws a StorageError
// when the catalogue cannot be read.
NameCheck checkNewName(const TemplateStore& store, const QString& oldName, const QString& newName);
