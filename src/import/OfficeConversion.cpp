#include "import/WorkbookFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace workbook {

namespace {

// LibreOffice starts slowly the first time it builds a profile.
constexpr int kConversionTimeLimitMs = 90'000;

QString officeProgram() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

} // namespace

QString convertToXlsx(const QString& path, const QString& folder) {
    const QString program = officeProgram();
    if (program.isEmpty())
        throw ReadFailure{QStringLiteral("此文档无法直接读取，请用 excel 重新另存为 .xlsx 后再试")};

    // A copy under a plain name keeps LibreOffice's lock files out of the seller's
    // folder and gives a known name to the converted file, which goes into a
    // folder of its own so that it cannot replace the copy.
    const QDir dir(folder);
    const QString suffix = QFileInfo(path).suffix();
    const QString source =
        dir.filePath(QStringLiteral("workbook") + (suffix.isEmpty() ? QString() : u'.' + suffix));
    const QString output = dir.filePath(QStringLiteral("converted"));
    if (!QFile::copy(path, source) || !dir.mkdir(QStringLiteral("converted")))
        throw ReadFailure{QStringLiteral("文件打不开")};

    QProcess office;
    office.setProgram(program);
    office.setArguments({
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        QStringLiteral("xlsx"),
        QStringLiteral("--outdir"),
        output,
        source,
    });
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start();
    const bool finished = office.waitForFinished(kConversionTimeLimitMs);
    if (!finished) {
        office.kill();
        office.waitForFinished();
        throw ReadFailure{QStringLiteral("文件读取超时，可能已损坏")};
    }
    const QString converted = QDir(output).filePath(QStringLiteral("workbook.xlsx"));
    if (office.exitStatus() != QProcess::NormalExit || !QFile::exists(converted))
        throw ReadFailure{QStringLiteral("文件已损坏，或设有打开密码")};
    return converted;
}

} // namespace workbook
