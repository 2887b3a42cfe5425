// Known answers: the new puzzle of each grade that seed 1 makes, with its
// proved shortest game and the positions its proof expanded, as
// tools/make_seed_proofs wrote them (tests/fixtures/seed_proofs).
#pragma once

#include "session/puzzle_generator.h"
#include "steps/layout_game.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

struct SeedProof {
    Grade grade = Grade::Easy;
    int candidate = 0; // its number in the seed's draw
    std::int64_t nodes = 0;
    PuzzleLayout layout{};
    std::vector<StepEntry> game;
};

inline constexpr std::uint64_t kProvedSeed = 1;

// Every grade's, in grade order; fewer when a file is missing or refused
// (the test that reads them then fails on the count).
inline std::vector<SeedProof> SeedProofs() {
    const QString dir = QStringLiteral(PITAMO_SEED_PROOFS);
    QFile index(dir + QStringLiteral("/seed%1.txt").arg(kProvedSeed));
    std::vector<SeedProof> proofs;
    if (!index.open(QIODevice::ReadOnly)) return proofs;
    for (const QString& line : QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() != 4 || words[0].startsWith('#')) continue;
        QFile file(dir + QStringLiteral("/seed%1-grade%2.txt").arg(kProvedSeed).arg(words[0]));
        if (!file.open(QIODevice::ReadOnly)) return proofs;
        const LayoutGame read = ReadLayoutGame(file.readAll().toStdString());
        if (!read.layout || read.steps.size() != words[3].toULongLong()) return proofs;
        proofs.push_back({static_cast<Grade>(words[0].toInt()), words[1].toInt(),
                          words[2].toLongLong(), *read.layout, read.steps});
    }
    std::sort(proofs.begin(), proofs.end(),
              [](const SeedProof& a, const SeedProof& b) { return a.grade < b.grade; });
    return proofs;
}
