#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root, validates its
# desktop entry and metainfo, then starts the installed program under Xvfb:
# its window must appear and 演奏 must find the melody and the media module
# beside the program.
# As a control, the same run without the melody must show the error box.
#
#   test_package.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
xvfb_pid=""
# Ends only what this script started, by id: each program run writes its
# id to $work/pids.
cleanup() {
  local p
  if [[ -f $work/pids ]]; then
    while read -r p; do kill "$p" 2>/dev/null; done <"$work/pids"
  fi
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0 failed=0
check() { # description, command...
  local what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
    echo "PASS: $what"
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
    sed 's/^/    /' "$work/out"
  fi
}

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "0 passed, 1 failed"; exit 1; }
deb=$(ls "$work"/pkg/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
music="$root/lib/pitamo/veridi[パズル_TR].mp3"

check "the program and its melody lie together" test -x "$root/lib/pitamo/pitamo" -a -f "$music"
check "the media module lies beside the program" test -f "$root/lib/pitamo/pitamo-media.so"
check "the program itself links no Qt Multimedia" bash -c "! readelf -d '$root/lib/pitamo/pitamo' | grep -q Multimedia"
check "bin/pitamo leads to the program" test "$(readlink -f "$root/bin/pitamo")" = "$(readlink -f "$root/lib/pitamo/pitamo")"
check "the package declares its dependencies" bash -c "dpkg-deb -f '$deb' Depends | grep -q gstreamer1.0-plugins-good"
check "the package depends on Qt Multimedia, for the module" bash -c "dpkg-deb -f '$deb' Depends | grep -q libqt6multimedia"
check "desktop entry is valid" desktop-file-validate "$root/share/applications/jp.pitamo.PitamoPuzzle.desktop"
check "metainfo is valid" appstreamcli validate --no-net "$root/share/metainfo/jp.pitamo.PitamoPuzzle.metainfo.xml"
desktop=$root/share/applications/jp.pitamo.PitamoPuzzle.desktop
metainfo=$root/share/metainfo/jp.pitamo.PitamoPuzzle.metainfo.xml
for key in 'Name=PITAMO PUZZLE' 'Name[ja]=ピタモパズル' 'Comment=' 'Comment[ja]=' 'GenericName[ja]='; do
  check "desktop entry holds $key" grep -qF -- "$key" "$desktop"
done
for tag in '<name>PITAMO PUZZLE</name>' '<name xml:lang="ja">ピタモパズル</name>' '<summary xml:lang="ja">' '<p xml:lang="ja">'; do
  check "metainfo holds $tag" grep -qF -- "$tag" "$metainfo"
done
for size in 16 32 48 64 128 256; do
  check "icon ${size}x$size" test -s "$root/share/icons/hicolor/${size}x$size/apps/jp.pitamo.PitamoPuzzle.png"
done

# A display of our own.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
read -r _ xvfb_pid <&3
read -r display <&3
export DISPLAY=":$display"

# Starts the installed program, opens サウンド from the keyboard (ヘルプ with
# Alt+H, then the menu to its left: サウンド has no key of its own, and
# counting from ヘルプ holds whatever menus come before it), takes 演奏,
# its first item, and tells whether an error box came up: 0 for none, 1 for
# an error box, 2 when the program's window never appeared.  The keys find
# the menu wherever the fonts put it.
play_and_look() {
  XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb "$root/bin/pitamo" >/dev/null 2>&1 &
  local pid=$! win
  echo "$pid" >>"$work/pids"
  win=$(timeout 20 xdotool search --sync --onlyvisible --name "ピタモパズル" | head -1)
  if [[ -z $win ]]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "no window"
    return 2
  fi
  sleep 0.5
  xdotool windowfocus --sync "$win"
  local k
  for k in alt+h Left Return; do
    xdotool key "$k"
    sleep 0.4
  done
  # An error box may come late on a loaded machine: looked for until it
  # comes, for up to ten seconds; where none is expected, three are enough.
  local errors=0 tries=$((${1:-3} * 5))
  while ((tries-- > 0)); do
    errors=$(xdotool search --onlyvisible --name "PITAMO PUZZLE" 2>/dev/null | wc -l)
    ((errors == 0)) || break
    sleep 0.2
  done
  # Gone, window and all, before the next run looks for its window.
  kill "$pid"
  wait "$pid" 2>/dev/null
  echo "error boxes: $errors"
  [[ $errors -eq 0 ]] || return 1
}
# The window came up and 演奏 showed the error box: a run where no window
# appears at all is a failure here too.
error_box() {
  play_and_look 10
  [[ $? -eq 1 ]]
}
# Without a sound device 演奏 says so in a box, after finding the melody and
# loading the module: the installed program counts the devices through its
# module, which must load for it to print a count at all.
devices=$(QT_QPA_PLATFORM=offscreen "$root/lib/pitamo/pitamo" --count-sound-devices 2>/dev/null)
check "the installed media module counts the sound devices" test -n "$devices"
if [[ $devices == 0 ]]; then
  check "installed program starts and 演奏 says there is no sound device" bash -c "$(declare -f play_and_look error_box); root='$root' work='$work'; error_box"
else
  check "installed program starts and 演奏 finds its melody" play_and_look
fi
mv "$music" "$work/melody.mp3"
check "without the melody, 演奏 shows the error box" bash -c "$(declare -f play_and_look error_box); root='$root' work='$work'; error_box"
mv "$work/melody.mp3" "$music"
module="$root/lib/pitamo/pitamo-media.so"
mv "$module" "$work/module.so"
check "without the media module, 演奏 shows the error box" bash -c "$(declare -f play_and_look error_box); root='$root' work='$work'; error_box"
mv "$work/module.so" "$module"

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
