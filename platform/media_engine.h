// What plays the sound, seen from TMediaPlayer.  The engine lives in a module
// of its own (pitamo-media.so, on Qt Multimedia) that is loaded at the first
// Open: the program itself then links none of Qt Multimedia's libraries, and
// a game that never plays music never loads or relocates them.
#pragma once

#include <QString>

#include <functional>

class MediaEngine {
  public:
    virtual ~MediaEngine() = default;

    // The file to play, an absolute path; an empty path lets go of the file.
    virtual void SetSource(const QString& path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
    // Whether the system has a sound device to play through.  Asked before
    // anything is made to play: without one, nothing would be heard.
    virtual bool HasOutput() const = 0;
    // Called with the engine's text when a file cannot be played.
    virtual void SetOnError(std::function<void(const QString&)> handler) = 0;
};

// The module's exported functions: a new engine, owned by the caller; and
// the number of sound devices the system has.
using MediaEngineFactory = MediaEngine* (*)();
inline constexpr char kMediaEngineFactory[] = "pitamo_create_media_engine";
using SoundOutputCounter = int (*)();
inline constexpr char kSoundOutputCounter[] = "pitamo_count_sound_outputs";
