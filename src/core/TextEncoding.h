#pragma once

#include <QByteArray>
#include <optional>

// Text from one encoding into another (iconv names such as "UTF-8", "GB18030"),
// or nothing when the bytes are not valid in the source encoding.
std::optional<QByteArray> convertEncoding(const QByteArray& bytes, const char* from,
                                          const char* to);
