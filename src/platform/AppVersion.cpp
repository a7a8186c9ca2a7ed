#include "AppVersion.h"

#include "AppVersionInfo.h"

QString formatFileVersion(quint16 major, quint16 minor, quint16 patch, quint16 build)
{
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(build);
}

QString shortVersionText(const QString &fullVersion)
{
    return fullVersion.left(3);
}

QString GetFileVersionString()
{
    // A project line with fewer than four parts leaves the trailing macros empty; "+ 0" turns
    // an empty one into 0 instead of a compile error.
    return formatFileVersion(quint16(QC_VERSION_MAJOR + 0), quint16(QC_VERSION_MINOR + 0),
                             quint16(QC_VERSION_PATCH + 0), quint16(QC_VERSION_BUILD + 0));
}

const QString &AppVersion()
{
    static const QString version = GetFileVersionString();
    return version;
}

const QString &AppVersionShort()
{
    static const QString version = shortVersionText(AppVersion());
    return version;
}
