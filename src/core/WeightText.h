#pragma once

#include <QString>
#include <optional>

namespace fee {

// A parcel weight as the seller typed it.
struct Weight {
    double kilograms; // 0 for an empty box; infinity for a number too large to hold
    QString text;     // the number as read, in ASCII digits: "５kg" reads "5"
};

// Reads a typed weight: full-width characters become their ASCII ones, blanks around
// the number go, and so does a unit after it (kg in any case, 公斤, 千克). Nothing when
// what is left is not a decimal number, such as "1,5" or "五".
std::optional<Weight> readWeight(const QString& typed);

// Reads a price or fee of a template the way the weight box reads a weight, with 元
// as the unit after it: "8", "８.５", "8元". Nothing for an empty text, a placeholder
// such as 空 or 未填, or any other text that is no number.
std::optional<double> readPrice(const QString& text);
// The text with its full-width forms, as a Chinese input method types them, and the
// ideographic space in their ASCII form.
QString asciiForms(const QString& typed);
// Reads a typed price or fee as readWeight reads a weight, with 元 as the one unit
// allowed after the number: the number as read, in ASCII digits ("８元" reads "8"),
// empty for an empty box. Nothing when what is left is not a finite decimal number.
std::optional<QString> readTypedPrice(const QString& typed);
// A typed price or fee as the store takes it (see readTypedPrice), for the box that
// fills the column of that name; a box holding anything else throws StorageError
// whose message names the column and the text typed.
QString checkedTypedPrice(const QString& columnName, const QString& typed);

} // namespace fee
