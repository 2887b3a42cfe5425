/*
 * Turns menu clicks, poll ticks and player errors into player calls, and keeps the menu flags in
 * step with them. MusicOpened decides whether a click opens the file first and whether there is
 * one to close.
 */
#include "music/music_rules.h"

namespace music {

bool MusicRules::PlayClick(const std::string& path) {
    const bool opening = MusicOpened == "no";
    if (opening) {
        player_.Open(path); // throws: MusicOpened stays "no", so 演奏 opens again
        MusicOpened = "yes";
    }
    player_.Play();
    menu.play = false;
    menu.stop = true;
    menu.loop = true;
    return opening;
}

void MusicRules::StopClick() {
    if (player_.Mode() != PlayerMode::Playing || menu.play) return;
    player_.Stop();
    menu.stop = false;
    menu.play = true;
    menu.loop = true;
    menu.loopChecked = false;
}

void MusicRules::LoopClick() {
    if (!menu.loopChecked) menu.loop = false;
    menu.loopChecked = true;
}

void MusicRules::Idle() {
    const PlayerMode mode = player_.Mode();
    if (mode == PlayerMode::Stopped && MusicOpened == "yes" && menu.loopChecked) {
        player_.Play(); // from the beginning: the piece has run out
        menu.play = false;
        menu.stop = true;
    }
    // Tests the mode read before the restart above; loopChecked lets just one of the two branches
    // run.
    if (mode == PlayerMode::Stopped && !menu.loopChecked) {
        menu.play = true;
        menu.stop = false;
    }
}

bool MusicRules::PlayerFailed(int opens) {
    // An error from open 1 arriving after open 2 is ignored, and so is a repeat, since the first
    // report sets "no".
    if (opens != player_.Opens() || MusicOpened != "yes") return false;
    player_.Close();
    MusicOpened = "no";
    menu = Menu{};
    return true;
}

void MusicRules::Leave() {
    if (MusicOpened == "yes") player_.Close();
}

} // namespace music
