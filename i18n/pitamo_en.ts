<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CodeDialog</name>
    <message>
        <source>コードで遊ぶ</source>
        <translation>Play a code</translation>
    </message>
    <message>
        <source>パズルのコードを入力してください：</source>
        <translation>Type the puzzle&apos;s code:</translation>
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
        <translation>The left half is filled.</translation>
    </message>
    <message>
        <source>駒があと %1 個足りません。</source>
        <translation>%1 more pieces are needed.</translation>
    </message>
    <message>
        <source>左半分に隙間があります。</source>
        <translation>There is a gap in the left half.</translation>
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
        <translation>A piece sticks out of the left half.</translation>
    </message>
    <message>
        <source>知らない形の駒があります。</source>
        <translation>A piece has an unknown shape.</translation>
    </message>
    <message>
        <source>左半分からはみ出すので、そこには置けません。</source>
        <translation>It would stick out of the left half, so it cannot go there.</translation>
    </message>
    <message>
        <source>駒は九つまでです。</source>
        <translation>Nine pieces at most.</translation>
    </message>
    <message>
        <source>この駒は回しても同じ形です。</source>
        <translation>This piece keeps its shape when turned.</translation>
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
        <translation>Checking whether it can be solved… %1%</translation>
    </message>
    <message>
        <source>解けます（%1 手の解）。最短かどうかは証明できませんでした。</source>
        <translation>Solvable (a solution of %1 steps). Whether it is the shortest could not be proved.</translation>
    </message>
    <message>
        <source>解けます。最短 %1 手、難しさ %2。</source>
        <translation>Solvable. Shortest %1 steps, grade %2.</translation>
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
    <name>TApplication</name>
    <message>
        <source>予期しないエラーが発生しました。</source>
        <translation>An unexpected error occurred.</translation>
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
</TS>
