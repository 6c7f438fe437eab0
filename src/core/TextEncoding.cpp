/*
 * Converts bytes from one iconv encoding into another in a single call, and gives nothing when
 * either encoding is unknown or the conversion stops.
 */
#include "core/TextEncoding.h"

#include <iconv.h>

std::optional<QByteArray> convertEncoding(const QByteArray& bytes, const char* from,
                                          const char* to) {
    iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return std::nullopt;
    // Between UTF-8 and GB18030 a text never grows to more than twice its bytes.
    QByteArray out(bytes.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const bool ok = iconv(converter, &in, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(converter);
    if (!ok)
        return std::nullopt;
    // iconv counts outLeft down as it writes, so this cuts off the unused tail: a 24-byte buffer
    // with 4 bytes left keeps 20.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}
