// Helpers for step file tests: a temporary folder, file contents, and the
// expected bytes of a record.
#pragma once

#include "tests/best_games.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <vector>

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file a record of 1206 words gives: each number and a space, LF, CR LF.
inline QByteArray ExpectedFile(const QList<int>& words) {
    QByteArray b;
    for (int i = 0; i < 1206; ++i)
        b += QByteArray::number(i < words.size() ? words[i] : 0) + ' ';
    return b + "\n\r\n";
}
