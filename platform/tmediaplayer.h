// A media player that opens a named file, plays, stops and closes it, and
// reports whether it is playing or stopped.  What plays the sound (Qt
// Multimedia and its audio libraries) is a module loaded at the first Open,
// not with the window: loading it costs time and memory that a game never
// playing music should not pay.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class MediaEngine;

enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpOpen };
enum TMPDeviceTypes { dtAutoSelect };

class TMediaPlayer {
    Q_DECLARE_TR_FUNCTIONS(TMediaPlayer)

  public:
    TMediaPlayer();
    ~TMediaPlayer();

    QString FileName;
    TMPDeviceTypes DeviceType = dtAutoSelect;
    // Where the first Open looks for the media module, in order; when empty,
    // the program's folder and then ../lib/pitamo beside it (the build tree
    // keeps the module there, for every program in it).
    QStringList ModuleFolders;

    // Throws std::runtime_error with a message when the file cannot be
    // opened or the media module cannot be loaded.
    void Open();
    // Loads the media module in the background, so that a first Open soon
    // after finds it loaded: called when the player shows that music may
    // come (opens the sound menu).  Once is enough; errors wait for Open.
    void Prepare();
    void Play();
    void Stop();
    void Close();
    TMPModes Mode() const;
    bool Created() const { return engine_ != nullptr; }
    // Counts the opens, so that an error can be told to belong to the file
    // opened now or to an earlier one.
    int Opens() const { return opens_; }

    // Makes the engine in place of the media module when set (a test's
    // engine, with or without a sound device).
    std::function<MediaEngine*()> EngineFactory;
    // Whether Open refuses when the system has no sound device.  Tests of
    // the playing itself turn it off: the pipeline plays to its end on a
    // machine without one, whatever sink it has.
    bool RequireOutput = true;

    // Errors found while playing (an unplayable file), with their text.
    std::function<void(const QString&)> OnError;

    // The module's file name, as the build names it.
    static QString ModuleFileName();

    // The sound devices of the system, counted by a child process (the
    // program itself, started with kCountArgument), so that the libraries
    // and the sound server's client that counting loads go with it: a
    // system without a device never pays for them.  -1 when the child
    // cannot tell.
    static int CountSoundOutputsInChild();
    static constexpr char kCountArgument[] = "--count-sound-devices";
    // What the child runs: prints the count; the process's exit code.
    static int PrintSoundOutputs(int argc, char** argv);

  private:
    void LoadEngine();
    // Whether to ask for a device before loading the module.
    bool AskFirst() const { return RequireOutput && !EngineFactory; }

    QStringList Folders() const;

    std::unique_ptr<MediaEngine> engine_;
    std::thread preparing_;
    static constexpr int kNotCounted = -2;
    std::atomic<int> outputs_{kNotCounted}; // as counted by the child
    bool open_ = false;
    int opens_ = 0;
};
