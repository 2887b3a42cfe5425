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
</TS>
