#pragma once

#include <QString>
#include <optional>

// The built-in table of 424 destination regions: region name, its province and
// the identifier of its check box on the shop platform's region chooser.
struct Region {
    QString region;
    QString province;
    QString code;
};

int regionCount();
// The region at a table position (0 to regionCount() - 1).
Region regionAt(int index, bool* ok = nullptr);
// The last region of the table whose name occurs in the text, or nothing.
std::optional<Region> regionFor(const QString& text);
// The region whose check box on the region chooser has this code, or nothing.
std::optional<Region> regionWithCode(const QString& code);
