#include "workbook/MemoryBudget.h"

namespace workbook {

void MemoryBudget::charge(qint64 bytes) {
    if (!tryCharge(bytes))
        throw refusal();
}

bool MemoryBudget::tryCharge(qint64 bytes) {
    if (used.fetch_add(bytes) + bytes <= kLimit)
        return true;
    used -= bytes;
    return false;
}

qint64 MemoryBudget::textBytes(const QString& text) {
    // A shared text block: its header, the characters and a terminating zero,
    // rounded up to malloc's 16 bytes with its 8 bytes of bookkeeping.
    constexpr qint64 kHeader = 16;
    constexpr qint64 kMalloc = 8;
    if (text.isNull())
        return 0;
    const qint64 bytes = kHeader + (qint64(text.capacity()) + 1) * qint64(sizeof(QChar)) + kMalloc;
    return (bytes + 15) / 16 * 16;
}

ReadFailure MemoryBudget::refusal() {
    return {
        QStringLiteral("文件的内容太多，读取它要占用超过 %1 MB 内存").arg(kLimit / (1024 * 1024))};
}

} // namespace workbook
