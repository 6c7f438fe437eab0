#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>
#include <zip.h>

// Zip packages in memory, for tests and fuzz targets that take .xlsx and .ods
// files apart and put them together again.
using PackagePart = std::pair<QString, QByteArray>;

// The parts of a package in archive order; empty when the bytes are no zip archive.
inline QList<PackagePart> packageParts(const QByteArray& package) {
    QList<PackagePart> parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (source && !archive)
        zip_source_free(source);
    zip_error_fini(&error);
    if (!archive)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file)
            continue;
        QByteArray content;
        char chunk[65536];
        for (zip_int64_t n; (n = zip_fread(file, chunk, sizeof chunk)) > 0;)
            content.append(chunk, qsizetype(n));
        zip_fclose(file);
        parts.append({QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)), content});
    }
    zip_discard(archive);
    return parts;
}

// A package holding the given parts, stored uncompressed in this order.
inline QByteArray zipPackage(const QList<PackagePart>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (qsizetype i = 0; archive && i < parts.size(); ++i) {
        const QByteArray& content = parts[i].second;
        zip_source_t* part =
            zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index =
            zip_file_add(archive, parts[i].first.toUtf8().constData(), part, ZIP_FL_OVERWRITE);
        if (index < 0)
            zip_source_free(part);
        else
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    QByteArray package;
    if (archive && zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
        char chunk[65536];
        for (zip_int64_t n; (n = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
            package.append(chunk, qsizetype(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return package;
}
