#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The columns a template needs to price a parcel, found by the titles its table
// gets: the fee rule finds every field by its title.

// What a template with these column titles lacks to price anything — the region
// column 地区, or any price column — as the message of a refused save; nothing
// when it lacks neither.
std::optional<QString> missingColumns(const QStringList& titles);
