<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ChooseKeptGame</name>
    <message>
        <source>ぴたも %1、%2 手目（%3）</source>
        <translation>Pitamo %1, step %2 (%3)</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>続きから</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>続けるゲームを選んでください（新しい順）。</source>
        <translation>Choose the game to continue (newest first).</translation>
    </message>
</context>
<context>
    <name>CodeDialog</name>
    <message>
        <source>コードで遊ぶ</source>
        <translation>Play a code</translation>
    </message>
    <message>
        <source>パズルのコードを入力してください：</source>
        <translation>Type the code of a puzzle:</translation>
    </message>
</context>
<context>
    <name>CodeProofWindow</name>
    <message>
        <source>コードのパズルの証明</source>
        <translation>Proving the code&apos;s puzzle</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>コード %1 のパズルの最短の解を調べます。</source>
        <translation>Looking for the shortest solution of code %1.</translation>
    </message>
    <message>
        <source>証明を始められません。</source>
        <translation>The proof cannot start.</translation>
    </message>
    <message>
        <source>最短の解を調べています… %1%</source>
        <translation>Looking for the shortest solution… %1%</translation>
    </message>
    <message>
        <source>このパズルは解けません。</source>
        <translation>This puzzle cannot be solved.</translation>
    </message>
    <message>
        <source>最短 %1 手と証明しました（難しさ %2）。</source>
        <translation>Proved shortest: %1 steps (%2).</translation>
    </message>
    <message>
        <source>%1 手の解があります。時間内に最短とは証明できませんでした。</source>
        <translation>A solution of %1 steps was found; it could not be proved shortest in time.</translation>
    </message>
    <message>
        <source>時間内に解けるかどうか分かりませんでした。</source>
        <translation>Whether it can be solved was not found in time.</translation>
    </message>
</context>
<context>
    <name>CollectionWindow</name>
    <message>
        <source>パズル集</source>
        <translation>Collection</translation>
    </message>
    <message>
        <source>今日のパズルを始める</source>
        <translation>Start the puzzle of the day</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>等級</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>最短</source>
        <translation>Shortest</translation>
    </message>
    <message>
        <source>あなたの最少</source>
        <translation>Your fewest</translation>
    </message>
    <message>
        <source>最速</source>
        <translation>Fastest</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>完成：○ 自分の手で&#x3000;△ ヒントや自動で解くを使って</source>
        <translation>Solved: ○ by your own hand  △ with a hint or Solve automatically</translation>
    </message>
    <message>
        <source>始める</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 手</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>－</source>
        <translation>-</translation>
    </message>
    <message>
        <source>今日のパズル：－</source>
        <translation>Puzzle of the day: -</translation>
    </message>
    <message>
        <source>今日のパズル：%1（%2）</source>
        <translation>Puzzle of the day: %1 (%2)</translation>
    </message>
    <message>
        <source>&#x3000;完成済み</source>
        <translation>  Solved</translation>
    </message>
    <message>
        <source>&#x3000;完成済み（ヒントあり）</source>
        <translation>  Solved (with help)</translation>
    </message>
</context>
<context>
    <name>EditorWindow</name>
    <message>
        <source>パズルを作る</source>
        <translation>Make a puzzle</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>遊ぶ</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>コードをコピー</source>
        <translation>Copy code</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>左半分が埋まりました。</source>
        <translation>The left half is full.</translation>
    </message>
    <message>
        <source>駒があと %1 個足りません。</source>
        <translation>%1 more pieces are needed.</translation>
    </message>
    <message>
        <source>左半分に隙間があります。</source>
        <translation>The left half has a gap.</translation>
    </message>
    <message>
        <source>駒が重なっています（赤い升目）。</source>
        <translation>Pieces overlap (the red cells).</translation>
    </message>
    <message>
        <source>同じ種類の駒が二つあります。</source>
        <translation>Two pieces are of the same kind.</translation>
    </message>
    <message>
        <source>駒が左半分からはみ出しています。</source>
        <translation>A piece reaches out of the left half.</translation>
    </message>
    <message>
        <source>知らない形の駒があります。</source>
        <translation>A piece has an unknown shape.</translation>
    </message>
    <message>
        <source>左半分からはみ出すので、そこには置けません。</source>
        <translation>It would reach out of the left half: it cannot go there.</translation>
    </message>
    <message>
        <source>駒は九つまでです。</source>
        <translation>Nine pieces at most.</translation>
    </message>
    <message>
        <source>この駒は回しても同じ形です。</source>
        <translation>This piece looks the same turned.</translation>
    </message>
    <message>
        <source>この駒は反転できません。</source>
        <translation>This piece cannot be flipped.</translation>
    </message>
    <message>
        <source>これ以上新しいパズルを作れません。</source>
        <translation>No more new puzzles can be made.</translation>
    </message>
    <message>
        <source>解けるかどうか調べています… %1%</source>
        <translation>Finding out whether it can be solved… %1%</translation>
    </message>
    <message>
        <source>解けます（%1 手の解）。最短かどうかは証明できませんでした。</source>
        <translation>It can be solved (in %1 steps). Whether that is the shortest could not be proved.</translation>
    </message>
    <message>
        <source>解けます。最短 %1 手、難しさ %2。</source>
        <translation>It can be solved. Shortest %1 steps, grade %2.</translation>
    </message>
    <message>
        <source>このパズルは解けません。</source>
        <translation>This puzzle cannot be solved.</translation>
    </message>
    <message>
        <source>時間内に解が見つかりませんでした。</source>
        <translation>No solution was found in the time allowed.</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>再生、ヒント、自動で解くが終わるまで始められません。</source>
        <translation>Cannot start until the replay, the hint or the automatic solve has ended.</translation>
    </message>
    <message>
        <source>パズルを保存</source>
        <translation>Save the puzzle</translation>
    </message>
    <message>
        <source>テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*</source>
        <translation>Text files (*.txt)|*.txt|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に保存できません。
%2</source>
        <translation>Cannot save to &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>フォルダー &quot;%1&quot; を作れません。</source>
        <translation>Cannot make the folder &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>NewPuzzleWindow</name>
    <message>
        <source>新しいパズル</source>
        <translation>New puzzle</translation>
    </message>
    <message>
        <source>等級</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>種</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>作る</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>種は %1 桁までの数字です。</source>
        <translation>The seed is a number of at most %1 digits.</translation>
    </message>
    <message>
        <source>この種からは見つかりませんでした。別の種で試してください。</source>
        <translation>None was found from this seed. Try another seed.</translation>
    </message>
    <message>
        <source>作っています… 候補 %1 個目（証明 %2 個）</source>
        <translation>Making… candidate %1 (%2 proved)</translation>
    </message>
</context>
<context>
    <name>OutcomeWords</name>
    <message>
        <source>易</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>難</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>超難</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>極難</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>ファイル %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>%1 番目の駒 (%2)</source>
        <translation>Piece %1 (%2)</translation>
    </message>
    <message>
        <source> は知らない形です。</source>
        <translation> has an unknown shape.</translation>
    </message>
    <message>
        <source> は同じ種類の駒の二つ目です。</source>
        <translation> is a second piece of the same kind.</translation>
    </message>
    <message>
        <source> の位置は盤の外です。</source>
        <translation> lies off the board.</translation>
    </message>
    <message>
        <source> は左半分からはみ出します。</source>
        <translation> sticks out of the left half.</translation>
    </message>
    <message>
        <source> は他の駒と重なります。</source>
        <translation> overlaps another piece.</translation>
    </message>
    <message>
        <source>駒が左半分を埋めていません。</source>
        <translation>The pieces do not fill the left half.</translation>
    </message>
    <message>
        <source> の升目が盤の表と違います。</source>
        <translation> covers other cells than the board table says.</translation>
    </message>
    <message>
        <source>ファイルが空です。</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>1 行目が空です。</source>
        <translation>Line 1 is empty.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません。</source>
        <translation>&apos;%1&apos; is not an integer.</translation>
    </message>
    <message>
        <source>%1 番目の数 &apos;%2&apos; は 32 ビットの整数ではありません。</source>
        <translation>Number %1 &apos;%2&apos; is not a 32-bit integer.</translation>
    </message>
    <message>
        <source>数が多すぎます（最大 %1 個）。</source>
        <translation>Too many numbers (at most %1).</translation>
    </message>
    <message>
        <source>%1 番目のステップ (%2 %3 %4 %5) は再生できません。</source>
        <translation>Step %1 (%2 %3 %4 %5) cannot be replayed.</translation>
    </message>
    <message>
        <source>配置付きのゲームのファイルではありません。</source>
        <translation>This is not a game file with a layout.</translation>
    </message>
    <message>
        <source>この版の配置付きファイルは読めません: %1</source>
        <translation>Layout files of this version cannot be read: %1</translation>
    </message>
    <message>
        <source>行の数が違います (見出し、駒 9 行、ステップ 1 行)。</source>
        <translation>Wrong number of lines (a header, 9 piece lines, 1 step line).</translation>
    </message>
    <message>
        <source>%1 行目は「形 行 列」ではありません。</source>
        <translation>Line %1 is not &quot;shape row column&quot;.</translation>
    </message>
    <message>
        <source>配置が正しくありません: </source>
        <translation>The layout is wrong: </translation>
    </message>
    <message>
        <source>ステップが多すぎます。</source>
        <translation>Too many steps.</translation>
    </message>
    <message>
        <source>ステップの行は 4 つずつの数と終わりの印 127 です。</source>
        <translation>The step line holds numbers in fours and the end mark 127.</translation>
    </message>
    <message>
        <source>%1 番目のステップは再生できません。</source>
        <translation>Step %1 cannot be replayed.</translation>
    </message>
    <message>
        <source>%1 番目のステップはルールで許されません。</source>
        <translation>Step %1 is not allowed by the rules.</translation>
    </message>
    <message>
        <source>読み込んだ配置が多すぎます。</source>
        <translation>Too many layouts have been read.</translation>
    </message>
    <message>
        <source>盤の並びが正しくありません。</source>
        <translation>The board layout is wrong. </translation>
    </message>
    <message>
        <source>記録のパズルの番号が合いません。</source>
        <translation>The puzzle number of the record does not match.</translation>
    </message>
    <message>
        <source>これ以上の盤の並びは、この実行の間は開けません。</source>
        <translation>No more layouts can be opened in this run.</translation>
    </message>
    <message>
        <source>パズルの番号 %1 がありません。</source>
        <translation>There is no puzzle number %1.</translation>
    </message>
    <message>
        <source>盤の並びがパズル %1 と違います。</source>
        <translation>The layout differs from puzzle %1.</translation>
    </message>
    <message>
        <source>表示の大きさ・回数・記録の数が合いません。</source>
        <translation>The view size, the step count or the record length does not match.</translation>
    </message>
    <message>
        <source>%1 手目は規則どおりに動かせません。</source>
        <translation>Step %1 does not follow the rules.</translation>
    </message>
    <message>
        <source>駒の番号が合いません。</source>
        <translation>The piece numbers do not match.</translation>
    </message>
    <message>
        <source>駒の位置が、手順をたどった位置と合いません。</source>
        <translation>The pieces are not where the steps lead.</translation>
    </message>
    <message>
        <source>やり直しの %1 手目は規則どおりに動かせません。</source>
        <translation>Redo step %1 does not follow the rules.</translation>
    </message>
    <message>
        <source>記録の位置が合いません。</source>
        <translation>The position of the record does not match.</translation>
    </message>
</context>
<context>
    <name>OwnFile</name>
    <message>
        <source>シンボリックリンクです。</source>
        <translation>It is a symbolic link.</translation>
    </message>
    <message>
        <source>フォルダーです。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>名前付きパイプ (FIFO) です。</source>
        <translation>It is a named pipe (FIFO).</translation>
    </message>
    <message>
        <source>ソケットです。</source>
        <translation>It is a socket.</translation>
    </message>
    <message>
        <source>デバイスです。</source>
        <translation>It is a device.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>%1 バイトあります。</source>
        <translation>It holds %1 bytes.</translation>
    </message>
    <message>
        <source>%1 バイトを超えています。</source>
        <translation>It holds more than %1 bytes.</translation>
    </message>
</context>
<context>
    <name>RecordKeeping</name>
    <message>
        <source>記録のファイルを読み書きしています…</source>
        <translation>Reading and writing the record files…</translation>
    </message>
</context>
<context>
    <name>RecordStore</name>
    <message>
        <source>&quot;%1&quot; を、ほかのピタモパズルが使っています。</source>
        <translation>Another PITAMO PUZZLE is using &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に書き込めません。
ロックファイルを作れません。</source>
        <translation>Cannot write to &quot;%1&quot;.
The lock file cannot be made.</translation>
    </message>
    <message>
        <source>記録のファイル &quot;%1&quot; を開けません。
%2
ファイルはそのままにして、記録はこのウィンドウで覚えておきます。</source>
        <translation>Cannot open the record file &quot;%1&quot;.
%2
The file is left as it is, and this window keeps the record in memory.</translation>
    </message>
    <message>
        <source>記録のファイルが読めなかったので &quot;%1&quot; として残し、新しい記録を始めました。</source>
        <translation>The record file could not be read: it was kept as &quot;%1&quot;, and a new record was started.</translation>
    </message>
    <message>
        <source>記録のファイル &quot;%1&quot; が読めません。新しい記録を始めます。</source>
        <translation>The record file &quot;%1&quot; cannot be read. A new record is started.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に書き込めません。
%2</source>
        <translation>Cannot write to &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>フォルダ &quot;%1&quot; を作れません。</source>
        <translation>Cannot make the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; がありません。</source>
        <translation>&quot;%1&quot; is not there.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; を開けません。
%2</source>
        <translation>Cannot open &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は続きのゲームではありません。
%2
ファイルはそのまま残してあります。</source>
        <translation>&quot;%1&quot; is no kept game.
%2
The file is left as it is.</translation>
    </message>
</context>
<context>
    <name>RecordWindow</name>
    <message>
        <source>－</source>
        <translation>-</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>パズル</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>状況</source>
        <translation>Standing</translation>
    </message>
    <message>
        <source>あなたの最少</source>
        <translation>Your fewest</translation>
    </message>
    <message>
        <source>最速</source>
        <translation>Fastest</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>最短</source>
        <translation>Shortest</translation>
    </message>
    <message>
        <source>自分のパズル（新しいパズル・作ったパズル・開いたパズル）</source>
        <translation>Your own puzzles (new puzzles, puzzles made, puzzles opened)</translation>
    </message>
    <message>
        <source>記録を消す</source>
        <translation>Clear record</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ぴたも %1</source>
        <translation>Pitamo %1</translation>
    </message>
    <message>
        <source>未挑戦</source>
        <translation>Not tried</translation>
    </message>
    <message>
        <source>挑戦中</source>
        <translation>Trying</translation>
    </message>
    <message>
        <source>%1 手（%2）</source>
        <translation>%1 steps (%2)</translation>
    </message>
    <message numerus="yes">
        <source>%n 回</source>
        <translation>
            <numerusform>%n time</numerusform>
            <numerusform>%n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>（うちヒントあり %n 回）</source>
        <translation>
            <numerusform> (%n with help)</numerusform>
            <numerusform> (%n with help)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 手（証明済み）</source>
        <translation>%1 steps (proved)</translation>
    </message>
    <message>
        <source>%1 手</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>自分の %1</source>
        <translation>Own %1</translation>
    </message>
    <message>
        <source>すべてのパズルの記録を消します。よろしいですか？</source>
        <translation>This clears the record of every puzzle. Are you sure?</translation>
    </message>
    <message>
        <source>記録を消しています…</source>
        <translation>Clearing the record…</translation>
    </message>
    <message>
        <source>続きのゲームを探しています…</source>
        <translation>Looking for the games to continue…</translation>
    </message>
</context>
<context>
    <name>SessionWords</name>
    <message>
        <source>盤面はこのままでは動かせません。</source>
        <translation> The pieces cannot be moved from here.</translation>
    </message>
    <message>
        <source>完成しました。</source>
        <translation>Solved.</translation>
    </message>
    <message>
        <source>完成まであと %1 手</source>
        <translation>%1 steps to the finish</translation>
    </message>
    <message>
        <source>（最短）</source>
        <translation> (shortest)</translation>
    </message>
    <message>
        <source>（最短 %1 手以上）</source>
        <translation> (shortest: %1 steps or more)</translation>
    </message>
    <message>
        <source>完成！ %1 手（</source>
        <translation>Solved! %1 steps (</translation>
    </message>
    <message>
        <source>ヒントあり・</source>
        <translation>with help, </translation>
    </message>
    <message>
        <source>あなたの最少 %1 手</source>
        <translation>your fewest %1</translation>
    </message>
    <message>
        <source>あなたの最少 －</source>
        <translation>your fewest –</translation>
    </message>
    <message>
        <source>・証明済みの最短 %1 手</source>
        <translation>, proved shortest %1</translation>
    </message>
    <message>
        <source>・既知の最短 %1 手</source>
        <translation>, shortest known %1</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>解を探しています…</source>
        <translation>Searching for a solution…</translation>
    </message>
    <message>
        <source>どの図形片も動かせません。「元に戻す」で手を戻すほかありません。</source>
        <translation>No piece can move. Only Undo leads on.</translation>
    </message>
    <message>
        <source>再生が終わりました。</source>
        <translation>The replay has ended.</translation>
    </message>
    <message>
        <source>再生を中止しました。</source>
        <translation>The replay was stopped.</translation>
    </message>
    <message>
        <source>完成！ %1 手</source>
        <translation>Solved! %1 steps</translation>
    </message>
    <message>
        <source>続きから：ぴたも %1、%2 手目から</source>
        <translation>Continued: Pitamo %1, from step %2</translation>
    </message>
    <message>
        <source>ぴたも %1</source>
        <translation>Pitamo %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>再生した盤面からはヒントを出せません。
「画面初期」からパズルを始めてください。</source>
        <translation>No hint can be given from a replayed board.
Start a puzzle with Reset.</translation>
    </message>
    <message>
        <source>この盤面からは完成できません。
「編集」の「元に戻す」で手を戻してから、
もう一度ヒントを使ってください。</source>
        <translation>The puzzle cannot be solved from this board.
Take steps back with Edit → Undo,
then ask for a hint again.</translation>
    </message>
    <message>
        <source>完成までの手順が見つかりませんでした。
「元に戻す」で手を戻すと、見つかることがあります。</source>
        <translation>No way to the finish was found.
After taking steps back with Undo, one may be found.</translation>
    </message>
    <message>
        <source>ピースを選んで動かし、全部を右半分に入れると完成です。</source>
        <translation>Pick a piece and move it; all of them in the right half solves it.</translation>
    </message>
    <message>
        <source>「パズル選択」でパズルを選んでください。</source>
        <translation>Choose a puzzle with Puzzles.</translation>
    </message>
    <message>
        <source>「画面初期」をもう一度押すと、「パズル選択」で選べます。</source>
        <translation>Press Reset once more to choose with Puzzles.</translation>
    </message>
    <message>
        <source>「再生」で手順を再生します。ほかのパズルは「画面初期」から。</source>
        <translation>Replay plays the steps. Other puzzles: Reset.</translation>
    </message>
    <message>
        <source>再生中です。「中止」で止まります。</source>
        <translation>Replaying. Stop ends it.</translation>
    </message>
    <message>
        <source>「画面初期」を押すと、はじめから遊べます。</source>
        <translation>Press Reset to play from the start.</translation>
    </message>
    <message>
        <source>お待ちください。出てくる窓の「中止」で止められます。</source>
        <translation>Please wait. Stop in the window that appears ends it.</translation>
    </message>
    <message>
        <source>自動で解いています。「中止」で止まります。</source>
        <translation>Solving automatically. Stop ends it.</translation>
    </message>
    <message>
        <source>「画面初期」で手順を保存でき、次のパズルに進めます。</source>
        <translation>Reset lets you save the steps and go on to the next puzzle.</translation>
    </message>
    <message>
        <source>
記録と続きのゲームは、書き込めるようになるまで残せません。</source>
        <translation>
The record and the kept game cannot be kept until they can be written.</translation>
    </message>
    <message>
        <source>は続きのゲームとして読めません。</source>
        <translation>cannot be read as a kept game.</translation>
    </message>
    <message>
        <source>の続きは、盤の並びが使えないので始められません。
</source>
        <translation>cannot be carried on: its layout cannot be used.
</translation>
    </message>
    <message>
        <source>の続きは、手順が規則どおりにたどれないので始められません。
</source>
        <translation>cannot be carried on: its steps do not follow the rules.
</translation>
    </message>
    <message>
        <source>
ファイルはそのまま残してあります。</source>
        <translation>
The file has been left as it was.</translation>
    </message>
    <message>
        <source>種 %1</source>
        <translation>Seed %1</translation>
    </message>
    <message>
        <source>新作 %1</source>
        <translation>New %1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>ピタモパズルについて</source>
        <translation>About PITAMO PUZZLE</translation>
    </message>
    <message>
        <source>ピタモパズル</source>
        <translation>PITAMO PUZZLE</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>Version information</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>予期しないエラーが発生しました。</source>
        <translation>An unexpected error occurred.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>コードが空です。</source>
        <translation>The code is empty.</translation>
    </message>
    <message>
        <source>コードの %1 文字目は使えない文字です。</source>
        <translation>Character %1 of the code cannot be used.</translation>
    </message>
    <message>
        <source>コードの長さが違います（%1 文字）。</source>
        <translation>The code has the wrong length (%1 characters).</translation>
    </message>
    <message>
        <source>コードが正しくありません。打ち間違いがないか確かめてください。</source>
        <translation>The code is not right. Check it for typing mistakes.</translation>
    </message>
    <message>
        <source>このコードはこの版のピタモパズルでは読めません。</source>
        <translation>This version of PITAMO PUZZLE cannot read this code.</translation>
    </message>
    <message>
        <source>このコードの駒はパズルになりません。</source>
        <translation>The pieces of this code make no puzzle. </translation>
    </message>
    <message>
        <source>コードをコピー(&amp;C)</source>
        <translation>&amp;Copy code</translation>
    </message>
    <message>
        <source>遊んでいるパズルのコードをコピーする</source>
        <translation>Copy the code of the puzzle played</translation>
    </message>
    <message>
        <source>コードで遊ぶ(&amp;P)...</source>
        <translation>&amp;Play a code...</translation>
    </message>
    <message>
        <source>コードのパズルを始める</source>
        <translation>Start the puzzle of a code</translation>
    </message>
    <message>
        <source>コード %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>再生、ヒント、自動で解くが終わるまで始められません。</source>
        <translation>Cannot start until the replay, the hint or the automatic solve has ended.</translation>
    </message>
    <message>
        <source>これ以上新しいパズルを作れません。</source>
        <translation>No more new puzzles can be made.</translation>
    </message>
    <message>
        <source>ピタモパズル</source>
        <translation>PITAMO PUZZLE</translation>
    </message>
    <message>
        <source>%1[ピタモパズル]</source>
        <translation>%1[PITAMO PUZZLE]</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に保存できません。
%2</source>
        <translation>Cannot save to &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>フォルダーです。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>名前付きパイプ (FIFO) です。</source>
        <translation>It is a named pipe (FIFO).</translation>
    </message>
    <message>
        <source>ソケットです。</source>
        <translation>It is a socket.</translation>
    </message>
    <message>
        <source>デバイスです。</source>
        <translation>It is a device.</translation>
    </message>
    <message>
        <source>通常のファイルではありません。</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はステップファイルではありません。
%2</source>
        <translation>&quot;%1&quot; is not a step file.
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; を開けません。
%2</source>
        <translation>Cannot open &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はステップファイルではありません。
ファイルが大きすぎます。</source>
        <translation>&quot;%1&quot; is not a step file.
The file is too large.</translation>
    </message>
    <message>
        <source>ヒント(&amp;T)</source>
        <translation>Hin&amp;t</translation>
    </message>
    <message>
        <source>ヒント(&amp;H)</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>完成までの次の１手を動かす</source>
        <translation>Make the next step towards the finish</translation>
    </message>
    <message>
        <source>自動で解く(&amp;A)</source>
        <translation>Solve &amp;automatically</translation>
    </message>
    <message>
        <source>完成まで自動で動かす（「中止」で止まる）</source>
        <translation>Play to the finish by itself (Stop ends it)</translation>
    </message>
    <message>
        <source>残り手数(&amp;R)</source>
        <translation>Steps &amp;left</translation>
    </message>
    <message>
        <source>完成まであと何手かを見る（図形片は動かさない）</source>
        <translation>See how many steps are left (no piece moves)</translation>
    </message>
    <message>
        <source>パズルの表を作っています…</source>
        <translation>Building the puzzle&apos;s table…</translation>
    </message>
    <message>
        <source>解を探しています…</source>
        <translation>Searching for a solution…</translation>
    </message>
    <message>
        <source>ヒント</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>選んだ言語を次の起動のために残せません。
%1</source>
        <translation>The language chosen cannot be kept for the next start.
%1</translation>
    </message>
    <message>
        <source>ヘルプファイル &quot;%1&quot; が見つかりません。</source>
        <translation>The help file &quot;%1&quot; is not found.</translation>
    </message>
    <message>
        <source>これ以上新しいパズルを始められません。</source>
        <translation>No more new puzzles can be started.</translation>
    </message>
    <message>
        <source>続きから</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>いまのゲームは「続きから」に残して、前のゲームの続きを始めますか？</source>
        <translation>Keep the game now played for Continue, and carry on the earlier game?</translation>
    </message>
    <message>
        <source>画面初期</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>パズル選択</source>
        <translation>Puzzles</translation>
    </message>
    <message>
        <source>反転</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>設</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>終</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>説明書</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*</source>
        <translation>Text files (*.txt)|*.txt|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>ファイルを開く</source>
        <translation>Open a file</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>既存のファイルを開く</source>
        <translation>Open an existing file</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>続きから(&amp;C)</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>前に途中でやめたゲームを続ける</source>
        <translation>Carry on a game left unfinished</translation>
    </message>
    <message>
        <source>記録(&amp;R)...</source>
        <translation>&amp;Record...</translation>
    </message>
    <message>
        <source>パズルごとの記録を見る</source>
        <translation>See the record of each puzzle</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>パズル(&amp;P)</source>
        <translation>&amp;Puzzle</translation>
    </message>
    <message>
        <source>パズル集(&amp;L)...</source>
        <translation>Co&amp;llection...</translation>
    </message>
    <message>
        <source>五つのほかのパズルと今日のパズルから選ぶ</source>
        <translation>Choose from the puzzles beyond the five and the puzzle of the day</translation>
    </message>
    <message>
        <source>作る(&amp;M)...</source>
        <translation>&amp;Make...</translation>
    </message>
    <message>
        <source>駒を並べて新しいパズルを作る</source>
        <translation>Lay out pieces to make a new puzzle</translation>
    </message>
    <message>
        <source>新しいパズル(&amp;N)...</source>
        <translation>&amp;New puzzle...</translation>
    </message>
    <message>
        <source>等級を選んで新しいパズルを作る</source>
        <translation>Make a new puzzle of the grade chosen</translation>
    </message>
    <message>
        <source>サウンド</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>演奏</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>連続演奏</source>
        <translation>Play continuously</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>%1度</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>回転</source>
        <translation>Rotate</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>OK&amp;&amp;閉じる</source>
        <translation>OK&amp;&amp;Close</translation>
    </message>
    <message>
        <source>ぴたも&#x3000;%1&#x3000;</source>
        <translation>Pitamo %1</translation>
    </message>
    <message>
        <source>ぴたも&#x3000;%1</source>
        <translation>Pitamo %1</translation>
    </message>
    <message>
        <source>ゲーム選択</source>
        <translation>Choose a puzzle</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>時間設定</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>再生表示間隔（秒）</source>
        <translation>Replay interval</translation>
    </message>
    <message>
        <source>ミリ秒</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Ok|閉じる</source>
        <translation>Ok|Close</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>１場面&#x3000;&#x3000;&#x3000;&#x3000;２場面&#x3000;&#x3000;&#x3000;&#x3000;３場面&#x3000;&#x3000;&#x3000;&#x3000;４場面</source>
        <translation>&#x2003;&#x2003;Scene 1&#x2003;&#x2003;&#x2003;&#x2003;Scene 2&#x2003;&#x2003;&#x2003;&#x2003;Scene 3&#x2003;&#x2003;&#x2003;&#x2003;Scene 4</translation>
    </message>
    <message>
        <source>ボタンの名所と機能の説明</source>
        <translation>The buttons: their names and what they do</translation>
    </message>
    <message>
        <source>画面拡大、縮小します</source>
        <translation>Zooms the board in and out</translation>
    </message>
    <message>
        <source>パズル初期化します</source>
        <translation>Resets the puzzle</translation>
    </message>
    <message>
        <source>パズル選択画面を表示します</source>
        <translation>Shows the puzzle choice window</translation>
    </message>
    <message>
        <source>図形片の反転をします</source>
        <translation>Flips a piece</translation>
    </message>
    <message>
        <source>図形片の回転と角度を表示します</source>
        <translation>Rotates a piece and shows its angle</translation>
    </message>
    <message>
        <source>手順の回数を表示します*</source>
        <translation>Shows the number of steps*</translation>
    </message>
    <message>
        <source>保存ファイルを再生します</source>
        <translation>Replays a saved file</translation>
    </message>
    <message>
        <source>再生を止める</source>
        <translation>Stops the replay</translation>
    </message>
    <message>
        <source>情報：メニューバーの「ヘルプ」のバージョン情報を使います</source>
        <translation>Info: use &quot;About&quot; in the menu bar&apos;s &quot;Help&quot; instead</translation>
    </message>
    <message>
        <source>再生時間の設定（秒）をします</source>
        <translation>Sets the replay interval (seconds)</translation>
    </message>
    <message>
        <source>ピタモパズルを終了します：メニューバーの「終了」も同じく終了します</source>
        <translation>Quits PITAMO PUZZLE: &quot;Exit&quot; in the menu bar quits it too</translation>
    </message>
    <message>
        <source>この取り扱い説明書</source>
        <translation>This user&apos;s manual</translation>
    </message>
    <message>
        <source>ピタモパズル取扱説明書</source>
        <translation>PITAMO PUZZLE User&apos;s Manual</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TMediaPlayer</name>
    <message>
        <source>%1 が %2 にありません</source>
        <translation>%1 is not in %2</translation>
    </message>
    <message>
        <source>演奏のためのモジュールを読み込めません: %1</source>
        <translation>Cannot load the module that plays the sound: %1</translation>
    </message>
    <message>
        <source>メディアファイルを開けません: %1</source>
        <translation>Cannot open the media file: %1</translation>
    </message>
    <message>
        <source>音を出す装置（サウンドデバイス）が見つかりません。演奏できません。</source>
        <translation>No sound device is found. The music cannot be played.</translation>
    </message>
</context>
</TS>
