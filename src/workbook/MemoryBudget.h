#pragma once

#include "workbook/WorkbookFormats.h"

#include <QString>
#include <atomic>

namespace workbook {

// The memory one read of a workbook may hold: the file's bytes, the streams taken
// out of it, the cells, shared strings and sheet entries, and the rows made of
// them. Whatever a reader keeps is charged here before or as it is stored; a file
// that would take more is refused, so that no file the byte limit admits takes
// more than about 1 GB however its contents are arranged. Charges may come from
// two threads at once (the shared strings of .xlsx are read beside the sheets).
class MemoryBudget {
public:
    // Room for an order sheet of 300,000 rows of 30 columns with its rows made,
    // leaving the rest of 1 GB to the program and what the estimates miss.
    static constexpr qint64 kLimit = 800LL * 1024 * 1024;
    // What one sheet takes in the readers' lists and in the sheets given, besides
    // its name and cells.
    static constexpr qint64 kSheetBytes = 512;
    // What one entry of a hash table takes besides its texts.
    static constexpr qint64 kHashEntryBytes = 48;

    // Takes the bytes from the budget; throws the refusal when there are too few.
    void charge(qint64 bytes);
    // Whether the bytes fit; takes them when they do.
    bool tryCharge(qint64 bytes);
    // Gives back bytes no longer held.
    void release(qint64 bytes) { used -= bytes; }
    // The bytes not taken yet.
    qint64 room() const { return kLimit - used; }

    // The heap bytes of a text's characters, allocation overhead included.
    static qint64 textBytes(const QString& text);
    // The bytes of a text held in a slot of its own (a list entry, a cell's text).
    static qint64 storedTextBytes(const QString& text) {
        return qint64(sizeof(QString)) + textBytes(text);
    }

    static ReadFailure refusal();

private:
    std::atomic<qint64> used{0};
};

} // namespace workbook
