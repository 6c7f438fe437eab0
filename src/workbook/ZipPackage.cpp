#include "workbook/ZipPackage.h"

#include "workbook/WorkbookFormats.h"

#include <QtEndian>
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <zip.h>
#include <zlib.h>

namespace workbook {

namespace {

constexpr zip_flags_t kNameFlags = ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS;

// The most bytes between two marks of XML markup ('<' or '>'): the XML reader holds
// a whole text or tag at once, and no cell text of a spreadsheet, whatever its
// escapes, comes near this.
constexpr qint64 kMaxRunBytes = 4 * 1024 * 1024;

// Inflates the raw deflate bytes of a part here, without the CRC check over all
// of them that libzip adds.
class RawInflater {
public:
    explicit RawInflater(zip_file_t* file)
        : file(file) {
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            throw ReadFailure{reasons::kTooLarge};
    }
    ~RawInflater() { inflateEnd(&stream); }
    RawInflater(const RawInflater&) = delete;
    RawInflater& operator=(const RawInflater&) = delete;

    // Up to maxSize inflated bytes, 0 at the end of the part, -1 when it is damaged.
    zip_int64_t read(char* data, qint64 maxSize) {
        stream.next_out = reinterpret_cast<Bytef*>(data);
        stream.avail_out = uInt(std::min<qint64>(maxSize, std::numeric_limits<uInt>::max()));
        const uInt wanted = stream.avail_out;
        while (stream.avail_out > 0 && !ended) {
            if (stream.avail_in == 0) {
                const zip_int64_t count = zip_fread(file, input, sizeof input);
                if (count <= 0)
                    return -1; // a deflate stream ends by its own mark, not by running out
                stream.next_in = reinterpret_cast<Bytef*>(input);
                stream.avail_in = uInt(count);
            }
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_STREAM_END)
                ended = true;
            else if (result != Z_OK)
                return -1;
        }
        return zip_int64_t(wanted - stream.avail_out);
    }

private:
    zip_file_t* file;
    z_stream stream{};
    char input[64 * 1024];
    bool ended = false;
};

// Inflates one part of the archive as the XML reader asks for more, counting the
// bytes against the package's bound so that parts claiming small sizes cannot grow
// without bound, and refusing a run of text no cell can hold.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, std::atomic<qint64>& inflated, bool rawDeflate)
        : file(file)
        , inflated(inflated)
        , inflater(rawDeflate ? std::make_unique<RawInflater>(file) : nullptr) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    ~PartDevice() override {
        inflater.reset();
        zip_fclose(file);
    }

    bool isSequential() const override { return true; }
    QString failure;

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (!failure.isEmpty())
            return -1;
        const zip_int64_t count =
            inflater ? inflater->read(data, maxSize) : zip_fread(file, data, zip_uint64_t(maxSize));
        if (count < 0)
            return fail(reasons::kCorrupt);
        if (inflated += count; inflated > ZipPackage::kMaxInflatedBytes)
            return fail(reasons::kTooLarge);
        const std::reverse_iterator<const char*> end(data);
        const auto mark =
            std::find_if(end - count, end, [](char c) { return c == '<' || c == '>'; });
        run = mark == end ? run + count : mark - (end - count);
        if (run > kMaxRunBytes)
            return fail(reasons::cellTooLong().reason);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 fail(const QString& reason) {
        failure = reason;
        setErrorString(reason);
        return -1;
    }

    zip_file_t* file;
    std::atomic<qint64>& inflated;
    std::unique_ptr<RawInflater> inflater;
    qint64 run = 0; // bytes since the last mark of markup
};

// The parts a package may hold: a workbook has a few dozen, one of many sheets a
// few thousand. libzip keeps a record of every part before it can be asked
// anything, and looks names up one part after another.
constexpr quint64 kMaxParts = 65'535;

// The number of parts the end of the central directory declares (its ZIP64 form
// where the classic one says 0xFFFF), or nothing when there is no such record.
std::optional<quint64> declaredParts(QByteArrayView bytes) {
    // The record: signature, 3 × 2 bytes, the total part count (2 bytes) and 10
    // bytes more, then a comment of up to 65,535 bytes.
    constexpr qsizetype kRecordSize = 22;
    const qsizetype searchFrom = std::max<qsizetype>(0, bytes.size() - kRecordSize - 65'535);
    const qsizetype end = bytes.sliced(searchFrom).lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (end < 0 || searchFrom + end + kRecordSize > bytes.size())
        return std::nullopt;
    const qsizetype at = searchFrom + end;
    const quint16 count = qFromLittleEndian<quint16>(bytes.data() + at + 10);
    // The ZIP64 locator stands just before the record and points at the ZIP64
    // record, whose part count is 8 bytes at offset 32.
    constexpr qsizetype kLocatorSize = 20;
    if (count != 0xFFFF || at < kLocatorSize ||
        bytes.sliced(at - kLocatorSize, 4) != QByteArrayView("PK\x06\x07", 4))
        return count;
    const quint64 record = qFromLittleEndian<quint64>(bytes.data() + at - kLocatorSize + 8);
    if (bytes.size() < 40 || record > quint64(bytes.size() - 40))
        return std::nullopt;
    return qFromLittleEndian<quint64>(bytes.data() + record + 32);
}

} // namespace

ZipPackage::ZipPackage(const QByteArray& bytes)
    : content(bytes) {
    if (const std::optional<quint64> parts = declaredParts(content); parts && *parts > kMaxParts)
        throw reasons::damaged(QStringLiteral("压缩包有 %1 个部件").arg(*parts));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(content.constData(), zip_uint64_t(content.size()), 0, &error);
    if (source)
        archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (source && !archive)
        zip_source_free(source);
    zip_error_fini(&error);
    if (!archive)
        throw ReadFailure{reasons::kCorrupt};
}

ZipPackage::~ZipPackage() {
    zip_discard(archive);
}

std::unique_ptr<ZipPackage> ZipPackage::reopened() const {
    return std::make_unique<ZipPackage>(content);
}

bool ZipPackage::contains(const QString& part) const {
    return zip_name_locate(archive, part.toUtf8().constData(), kNameFlags) >= 0;
}

std::unique_ptr<QIODevice> ZipPackage::open(const QString& part) const {
    return openPart(part, true);
}

std::unique_ptr<QIODevice> ZipPackage::openUnchecked(const QString& part) const {
    return openPart(part, false);
}

std::unique_ptr<QIODevice> ZipPackage::openPart(const QString& part, bool checked) const {
    const QByteArray name = part.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_int64_t index = zip_name_locate(archive, name.constData(), kNameFlags);
    if (index < 0)
        throw reasons::damaged(QStringLiteral("缺少 %1").arg(part));
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0)
        throw ReadFailure{reasons::kCorrupt};
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw ReadFailure{reasons::kEncrypted};
    const bool rawDeflate =
        !checked && (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_DEFLATE;
    zip_file_t* file =
        zip_fopen_index(archive, zip_uint64_t(index), rawDeflate ? ZIP_FL_COMPRESSED : 0);
    if (!file)
        throw ReadFailure{reasons::kCorrupt};
    try {
        return std::make_unique<PartDevice>(file, inflated, rawDeflate);
    } catch (const ReadFailure&) {
        zip_fclose(file);
        throw;
    }
}

QByteArray ZipPackage::read(const QString& part) const {
    const std::unique_ptr<QIODevice> device = open(part);
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 count = readPart(*device, buffer, sizeof buffer);
        if (count == 0)
            return bytes;
        bytes.append(buffer, count);
    }
}

qint64 readPart(QIODevice& part, char* data, qint64 maxSize) {
    const qint64 count = part.read(data, maxSize);
    if (count < 0)
        throw ReadFailure{part.errorString()};
    return count;
}

XmlPart::XmlPart(const ZipPackage& package, const QString& part)
    : device(package.open(part)) {
    xml.setDevice(device.get());
}

void XmlPart::checkRead() const {
    if (!xml.hasError())
        return;
    const QString failure = static_cast<PartDevice&>(*device).failure;
    throw ReadFailure{failure.isEmpty() ? reasons::kCorrupt : failure};
}

bool nextStartElement(QXmlStreamReader& xml) {
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return true;
    return false;
}

} // namespace workbook
