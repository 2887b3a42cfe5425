/*
 * Turns the typed faults and grades of the rules into sentences for the player. Each function
 * switches over one enumeration and fills the numbers or excerpt carried by the fault into a
 * translated text. The functions build on each other: a refused file or kept game with a bad
 * layout ends in the layout's own sentence. They keep no state, and a value outside the
 * enumeration gives an empty string.
 */
#include "app/outcome_words.h"

#include <QCoreApplication>

namespace words {

namespace {
// The context of this file's texts in the translations.
struct Words {
    // Gives the free functions here a tr of their own. The translations must use the same context
    // name, or the Japanese source text is shown.
    Q_DECLARE_TR_FUNCTIONS(OutcomeWords)
};
} // namespace

QString GradeText(Grade grade) {
    switch (grade) {
    case Grade::Easy:
        return Words::tr("易");
    case Grade::Medium:
        return Words::tr("中");
    case Grade::Hard:
        return Words::tr("難");
    case Grade::VeryHard:
        return Words::tr("超難");
    case Grade::ExtremelyHard:
        return Words::tr("極難");
    }
    return {};
}

QString PuzzleNameText(int32 puzzle) {
    // Both tests must hold for the file wording: kLoadedBase + 1, if known, reads "ファイル 1", while
    // an unknown number above the base falls through to PuzzleName.
    if (puzzle > kLoadedBase && KnownPuzzle(puzzle))
        return Words::tr("ファイル %1").arg(puzzle - kLoadedBase);
    return QString::fromStdString(PuzzleName(puzzle));
}

QString LayoutFaultText(const LayoutFault& fault) {
    // The piece index counts from 0 and the player's from 1, so piece 0 is shown as 1 番目. Gap
    // leaves this prefix out, since it concerns the whole left half and not one piece.
    const QString which = Words::tr("%1 番目の駒 (%2)").arg(fault.piece + 1).arg(fault.code);
    switch (fault.kind) {
    case LayoutFaultKind::UnknownShape:
        return which + Words::tr(" は知らない形です。");
    case LayoutFaultKind::KindTwice:
        return which + Words::tr(" は同じ種類の駒の二つ目です。");
    case LayoutFaultKind::OffBoard:
        return which + Words::tr(" の位置は盤の外です。");
    case LayoutFaultKind::OutsideLeftHalf:
        return which + Words::tr(" は左半分からはみ出します。");
    case LayoutFaultKind::Overlap:
        return which + Words::tr(" は他の駒と重なります。");
    case LayoutFaultKind::Gap:
        return Words::tr("駒が左半分を埋めていません。");
    case LayoutFaultKind::BoardDisagrees:
        return which + Words::tr(" の升目が盤の表と違います。");
    }
    return {};
}

// What r.at means depends on the fault: the place of a number or step, a line number, or the
// largest count allowed. It is printed as it stands, so it must already count the way the player
// does.
QString FileRefusalText(const FileRefusal& r) {
    const QString excerpt = QString::fromStdString(r.excerpt);
    switch (r.fault) {
    case FileFault::None:
        return {};
    case FileFault::Empty:
        return Words::tr("ファイルが空です。");
    case FileFault::FirstLineEmpty:
        return Words::tr("1 行目が空です。");
    case FileFault::NotAnInteger:
        return Words::tr("'%1' は整数ではありません。").arg(excerpt);
    case FileFault::NotA32BitInteger:
        // The excerpt is filled in last, so a percent sign and digit inside the file's own text
        // can't be taken for a place marker.
        return Words::tr("%1 番目の数 '%2' は 32 ビットの整数ではありません。")
            .arg(r.at)
            .arg(excerpt);
    case FileFault::TooManyNumbers:
        return Words::tr("数が多すぎます（最大 %1 個）。").arg(r.at);
    case FileFault::StepNotShown:
        return Words::tr("%1 番目のステップ (%2 %3 %4 %5) は再生できません。")
            .arg(r.at)
            .arg(r.step.row)
            .arg(r.step.column)
            .arg(r.step.code)
            .arg(r.step.kind);
    case FileFault::NotALayoutGame:
        return Words::tr("配置付きのゲームのファイルではありません。");
    case FileFault::UnknownVersion:
        return Words::tr("この版の配置付きファイルは読めません: %1").arg(excerpt);
    case FileFault::WrongLineCount:
        return Words::tr("行の数が違います (見出し、駒 9 行、ステップ 1 行)。");
    case FileFault::BadPieceLine:
        return Words::tr("%1 行目は「形 行 列」ではありません。").arg(r.at);
    case FileFault::BadLayout:
        return Words::tr("配置が正しくありません: ") + LayoutFaultText(r.layout);
    case FileFault::TooManySteps:
        return Words::tr("ステップが多すぎます。");
    case FileFault::BadStepLine:
        return Words::tr("ステップの行は 4 つずつの数と終わりの印 127 です。");
    case FileFault::StepNotReplayable:
        return Words::tr("%1 番目のステップは再生できません。").arg(r.at);
    case FileFault::StepNotAllowed:
        return Words::tr("%1 番目のステップはルールで許されません。").arg(r.at);
    case FileFault::TooManyLayouts:
        return Words::tr("読み込んだ配置が多すぎます。");
    }
    return {};
}

// f.at is a puzzle number for UnknownPuzzle and OtherLayout but a move number for the two
// rule-breaking faults; f.layout is read for BadLayout alone.
QString KeptGameFaultText(const record::KeptGameFault& f) {
    using enum record::KeptGameFaultKind;
    switch (f.kind) {
    case None:
        return {};
    case BadLayout:
        return Words::tr("盤の並びが正しくありません。") + LayoutFaultText(f.layout);
    case RecordPuzzle:
        return Words::tr("記録のパズルの番号が合いません。");
    case TooManyLayouts:
        return Words::tr("これ以上の盤の並びは、この実行の間は開けません。");
    case UnknownPuzzle:
        return Words::tr("パズルの番号 %1 がありません。").arg(f.at);
    case OtherLayout:
        // Goes through PuzzleNameText, so a layout loaded from a file appears under its ファイル name
        // and not its internal number.
        return Words::tr("盤の並びがパズル %1 と違います。").arg(PuzzleNameText(f.at));
    case Numbers:
        return Words::tr("表示の大きさ・回数・記録の数が合いません。");
    case StepBreaksRules:
        return Words::tr("%1 手目は規則どおりに動かせません。").arg(f.at);
    case PieceCode:
        return Words::tr("駒の番号が合いません。");
    case PiecesAside:
        return Words::tr("駒の位置が、手順をたどった位置と合いません。");
    case RedoBreaksRules:
        return Words::tr("やり直しの %1 手目は規則どおりに動かせません。").arg(f.at);
    case RecordPosition:
        return Words::tr("記録の位置が合いません。");
    }
    return {};
}

} // namespace words
