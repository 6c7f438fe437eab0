#pragma once

#include <QString>

class ReportList;

// Stores the contact details into the row with the ID, in the table and the list. False,
// and nothing changed, when no list row has the ID or the table refuses.
bool updateContactForRow(const QString& databasePath, const QString& table, ReportList& list,
                         const QString& rowId, const QString& contact);

// Stores the contact details into every row of the table and the list. False, and
// nothing changed, when the table refuses.
bool updateContactForAllRows(const QString& databasePath, const QString& table, ReportList& list,
                             const QString& contact);

enum class NameCheck {
    Acceptable,
    Empty, // nothing but blanks
    Taken, // another template has the name (SQLite ignores the case of Latin letters)
};

// Whether a template may be renamed to the new name.
NameCheck checkNewName(const QString& databasePath, const QString& oldName, const QString& newName);

// Renames the template's table. True when the table now has the new name: also when it
// had it already.
bool renameTemplate(const QString& databasePath, const QString& oldName, const QString& newName);
