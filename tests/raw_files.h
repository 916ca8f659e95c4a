// Writing and reading test files byte for byte, around the program's own code.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline bool writeRaw(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

inline QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
