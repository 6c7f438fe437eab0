#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <atomic>
#include <memory>

struct zip;

namespace workbook {

// The parts of a zip package held in memory (.xlsx, .ods), read through libzip.
// Part names are matched without regard to case, as the package formats ask.
// The parts read from one package never inflate past kMaxInflatedBytes together,
// whatever sizes the package claims: the XML is read as a stream, so the bound is
// one of time, not of memory.
class ZipPackage {
public:
    static constexpr qint64 kMaxInflatedBytes = 1024LL * 1024 * 1024;

    // Throws ReadFailure when the bytes are no zip archive.
    explicit ZipPackage(const QByteArray& bytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // A second handle on the same package, for reading parts on another thread.
    std::unique_ptr<ZipPackage> reopened() const;

    bool contains(const QString& part) const;
    // The whole part. Throws ReadFailure when it is missing, encrypted, damaged or
    // too large.
    QByteArray read(const QString& part) const;
    // The part as a stream for an XML reader; a failure while reading shows as an
    // error of the device, whose reason XmlPart::checkRead() gives.
    std::unique_ptr<QIODevice> open(const QString& part) const;
    // The same without the check of the inflated bytes against the part's CRC, which
    // costs about as much as inflating them: for a part whose bulk is passed over
    // unread. Damage that only the check would find goes unseen.
    std::unique_ptr<QIODevice> openUnchecked(const QString& part) const;

private:
    std::unique_ptr<QIODevice> openPart(const QString& part, bool checked) const;

    QByteArray content; // libzip reads these bytes in place
    zip* archive = nullptr;
    // The bytes inflated from all parts so far; the parts' devices count them.
    mutable std::atomic<qint64> inflated{0};
};

// Reads up to maxSize bytes of a part opened by ZipPackage::open() (or of any
// device); 0 at its end. Throws ReadFailure with the device's error when it fails.
qint64 readPart(QIODevice& part, char* data, qint64 maxSize);

// One XML part of a package, read as a stream.
class XmlPart {
public:
    XmlPart(const ZipPackage& package, const QString& part);
    // Throws ReadFailure when the part is no well-formed XML or its stream failed.
    void checkRead() const;

    QXmlStreamReader xml;

private:
    std::unique_ptr<QIODevice> device;
};

// Moves to the next start element, at any depth; false at the end of the part.
bool nextStartElement(QXmlStreamReader& xml);
// Whether the element the reader stands at has this local name in this namespace,
// whatever prefix the file gives it.
inline bool isElement(const QXmlStreamReader& xml, const QString& ns, QLatin1StringView name) {
    return xml.name() == name && xml.namespaceUri() == ns;
}

} // namespace workbook
