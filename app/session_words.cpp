/*
 * Turns the session's enums, numbers and refusals into translated text for the window. Most
 * functions switch on one enum value or look up a puzzle number and return a finished QString; an
 * empty one means there is nothing to show. No text is stored between calls, so calling again
 * after a language change gives the same state in the new language.
 */
#include "app/session_words.h"

#include "app/outcome_words.h"
#include "puzzle/catalogue.h"
#include "session/puzzle_generator.h"

#include <QCoreApplication>

namespace words {

namespace {
// The context of this file's texts in the translations.
struct Words {
    // Free functions have no QObject class to lend them tr(), so this gives Words a static one.
    // Changing the context string would make lookups miss, leaving the Japanese source text on
    // screen.
    Q_DECLARE_TR_FUNCTIONS(SessionWords)
};
QString Std(const std::string& text) {
    return QString::fromStdString(text);
}

// After a replay the board keeps its picture and takes no presses; the line
// under it says what to do next.
QString BoardLocked(const QString& what) {
    return what + Words::tr("盤面はこのままでは動かせません。");
}

// A finish of `left` steps from a position no finish from which takes fewer
// than `bound` steps (0 or less: nothing proved).
QString StepsLeft(int32 left, int32 bound) {
    // Must come first: with 0 left and a bound of 0, the comparison below would hold and call a
    // finished board "shortest".
    if (left == 0) return Words::tr("完成しました。");
    QString text = Words::tr("完成まであと %1 手").arg(left);
    // With 12 steps left, a bound of 12 proves the solution shortest, a bound of 9 adds "at least
    // 9", and a bound of 0 adds nothing.
    if (bound >= left)
        text += Words::tr("（最短）");
    else if (bound > 0)
        text += Words::tr("（最短 %1 手以上）").arg(bound);
    return text;
}

// Builds one bracketed line from optional parts. 40 steps with a hint, a best of 38 and a proved
// shortest of 35 give 完成！ 40 手（ヒントあり・あなたの最少 38 手・証明済みの最短 35 手）.
QString Solved(const session::Status& s) {
    QString text = Words::tr("完成！ %1 手（").arg(s.steps);
    if (s.helped) text += Words::tr("ヒントあり・");
    text += s.best > 0 ? Words::tr("あなたの最少 %1 手").arg(s.best) : Words::tr("あなたの最少 －");
    // This part brings its own leading ・, so leaving it out when no shortest is known leaves no
    // stray separator.
    if (s.shortest > 0)
        text += (s.shortestProved ? Words::tr("・証明済みの最短 %1 手")
                                  : Words::tr("・既知の最短 %1 手"))
                    .arg(s.shortest);
    return text + Words::tr("）");
}
} // namespace

QString StatusLine(const session::Status& s) {
    using Says = session::Status::Says;
    switch (s.says) {
    case Says::Nothing:
        return {};
    case Says::StepsLeft:
        // Here `steps` counts the moves still to make; in the solved cases it is the total shown
        // as the finish.
        return StepsLeft(s.steps, s.bound);
    case Says::Searching:
        return Words::tr("解を探しています…");
    case Says::NoLegalStep:
        return Words::tr("どの図形片も動かせません。「元に戻す」で手を戻すほかありません。");
    case Says::ReplayEnded:
        return BoardLocked(Words::tr("再生が終わりました。"));
    case Says::ReplayStopped:
        return BoardLocked(Words::tr("再生を中止しました。"));
    case Says::Solved:
        return Solved(s);
    case Says::SolvedLayout:
        return Words::tr("完成！ %1 手").arg(s.steps);
    case Says::Resumed:
        return Words::tr("続きから：ぴたも %1、%2 手目から")
            .arg(PuzzleNameText(s.puzzle))
            .arg(s.steps);
    }
    return {};
}

QString PuzzleShown(int32 puzzle) {
    if (ValidPuzzle(puzzle)) return Words::tr("ぴたも %1").arg(puzzle);
    // Passing both texts to one arg() call fills the markers in a single pass, so a % inside the
    // id is not taken for a marker.
    if (const CollectionPuzzle* entry = CollectionEntry(puzzle))
        return Words::tr("%1 %2").arg(QString::fromUtf8(entry->id), GradeText(entry->grade));
    // The grade alone is shown, so two generated puzzles of one grade read alike here; SeedShown
    // tells them apart.
    if (const auto made = session::GeneratedNameOf(puzzle)) return GeneratedPuzzleName(made->grade);
    return PuzzleNameText(puzzle);
}

QString GeneratedPuzzleName(Grade grade) {
    return Words::tr("新作 %1").arg(GradeText(grade));
}

QString SeedShown(int32 puzzle) {
    if (const auto made = session::GeneratedNameOf(puzzle))
        return Words::tr("種 %1").arg(made->seed);
    return {};
}

QString NoticeText(session::Notice notice) {
    switch (notice) {
    case session::Notice::None:
        return {};
    case session::Notice::ReplayedBoard:
        return Words::tr("再生した盤面からはヒントを出せません。\n"
                         "「画面初期」からパズルを始めてください。");
    case session::Notice::Unsolvable:
        // Broken by hand, so that no line ends with a word or two alone.
        return Words::tr("この盤面からは完成できません。\n"
                         "「編集」の「元に戻す」で手を戻してから、\n"
                         "もう一度ヒントを使ってください。");
    case session::Notice::NotFound:
        // Not proved impossible: the search ran out of time or room.
        return Words::tr("完成までの手順が見つかりませんでした。\n"
                         "「元に戻す」で手を戻すと、見つかることがあります。");
    }
    return {};
}

QString NextStepText(session::NextStep next) {
    using session::NextStep;
    switch (next) {
    case NextStep::Play:
        return Words::tr("ピースを選んで動かし、全部を右半分に入れると完成です。");
    case NextStep::ChoosePuzzle:
        return Words::tr("「パズル選択」でパズルを選んでください。");
    case NextStep::ResetForChoice:
        return Words::tr("「画面初期」をもう一度押すと、「パズル選択」で選べます。");
    case NextStep::Replay:
        return Words::tr("「再生」で手順を再生します。ほかのパズルは「画面初期」から。");
    case NextStep::StopReplay:
        return Words::tr("再生中です。「中止」で止まります。");
    case NextStep::AfterReplay:
        return Words::tr("「画面初期」を押すと、はじめから遊べます。");
    case NextStep::WaitForSearch:
        return Words::tr("お待ちください。出てくる窓の「中止」で止められます。");
    case NextStep::StopAutoSolve:
        return Words::tr("自動で解いています。「中止」で止まります。");
    case NextStep::Solved:
        return Words::tr("「画面初期」で手順を保存でき、次のパズルに進めます。");
    }
    return {};
}

QString WriteFailed(const std::string& error) {
    // The leading newline belongs to the translated text, so a translation has to keep it to stay
    // below the store's error.
    return Std(error) + Words::tr("\n記録と続きのゲームは、書き込めるようになるまで残せません。");
}

QString KeptRefused(const session::Outcome& refused, const std::string& which) {
    using session::KeptFault;
    // Each reason begins with は because it continues the sentence opened by the quoted name at the
    // end.
    QString why;
    switch (refused.kept) {
    case KeptFault::None:
        return {};
    case KeptFault::NotRead:
        // Returned as it stands, without the name or the closing line that the other refusals get.
        return Std(refused.why);
    case KeptFault::NotAGame:
        why = Words::tr("は続きのゲームとして読めません。");
        break;
    case KeptFault::BadLayout:
        why = Words::tr("の続きは、盤の並びが使えないので始められません。\n") +
              KeptGameFaultText(refused.keptFault);
        break;
    case KeptFault::BadSteps:
        why = Words::tr("の続きは、手順が規則どおりにたどれないので始められません。\n") +
              KeptGameFaultText(refused.keptFault);
        break;
    }
    return "\"" + Std(which) + "\" " + why + Words::tr("\nファイルはそのまま残してあります。");
}

} // namespace words
