/*
 * Plays one media file through an engine that is loaded from a separate module when first needed.
 * Prepare may load the module on a thread beforehand; Open joins that thread, checks for a sound
 * device where asked to, makes the engine and sets the file, throwing std::runtime_error when a
 * step fails. Play and Stop do nothing until Open has succeeded. The devices may be counted by
 * running this same program as a child and reading the number it prints.
 */
#include "platform/tmediaplayer.h"

#include "platform/media_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>

#include <cstdio>

#include <stdexcept>

TMediaPlayer::TMediaPlayer() = default;
TMediaPlayer::~TMediaPlayer() {
    // The thread writes to outputs_, and destroying a std::thread that is still joinable ends the
    // program.
    if (preparing_.joinable()) preparing_.join();
}

QString TMediaPlayer::ModuleFileName() {
    return QStringLiteral(PITAMO_MEDIA_MODULE);
}

QStringList TMediaPlayer::Folders() const {
    if (!ModuleFolders.isEmpty()) return ModuleFolders;
    const QString program = QCoreApplication::applicationDirPath();
    return {program, program + QStringLiteral("/../lib/pitamo")};
}

void TMediaPlayer::Prepare() {
    if (engine_ || preparing_.joinable()) return;
    // The paths and the answer of AskFirst are settled here and copied into the thread, which then
    // shares only outputs_ with this object; Open reads that after the join.
    QStringList paths;
    for (const QString& folder : Folders())
        paths << QDir::cleanPath(QDir(folder).absoluteFilePath(ModuleFileName()));
    // Only the loading (mapping and relocating Qt Multimedia's libraries)
    // happens here; the Qt objects are made by Open, on the window's thread.
    const bool ask = AskFirst();
    preparing_ = std::thread([this, paths, ask] {
        if (ask) {
            outputs_ = CountSoundOutputsInChild();
            if (outputs_ == 0) return; // nothing to load the module for
        }
        for (const QString& path : paths)
            if (QFileInfo::exists(path) && QLibrary(path).load()) return;
    });
}

// The module stays loaded for the rest of the process: engines made by it
// may live until the end, and unloading would gain nothing.
void TMediaPlayer::LoadEngine() {
    if (EngineFactory) {
        engine_.reset(EngineFactory());
        return;
    }
    if (preparing_.joinable()) preparing_.join();
    const QStringList folders = Folders();
    QStringList reasons;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(ModuleFileName());
        if (!QFileInfo::exists(path)) continue;
        QLibrary module(QDir::cleanPath(path));
        // resolve loads the module if need be and gives null when the load fails or the symbol is
        // absent.
        auto create = reinterpret_cast<MediaEngineFactory>(module.resolve(kMediaEngineFactory));
        if (create) {
            engine_.reset(create());
            return;
        }
        reasons << module.errorString();
    }
    // A file that exists but fails has left its reason, so none here means no folder holds the
    // module.
    if (reasons.isEmpty())
        reasons << tr("%1 が %2 にありません")
                       .arg(ModuleFileName(), folders.join(QStringLiteral(", ")));
    throw std::runtime_error(tr("演奏のためのモジュールを読み込めません: %1")
                                 .arg(reasons.join(QStringLiteral("; ")))
                                 .toStdString());
}

void TMediaPlayer::Open() {
    const QFileInfo file(FileName);
    if (!file.isFile() || !file.isReadable())
        throw std::runtime_error(
            tr("メディアファイルを開けません: %1").arg(FileName).toStdString());
    if (!engine_) {
        if (preparing_.joinable()) preparing_.join();
        if (AskFirst()) {
            if (outputs_ == kNotCounted) outputs_ = CountSoundOutputsInChild();
            // Only an exact 0 refuses. A failed count, -1, goes on to the module, where HasOutput
            // can still decide.
            const bool none = outputs_ == 0;
            outputs_ = kNotCounted; // the next 演奏 asks again: a device may come
            if (none)
                throw std::runtime_error(
                    tr("音を出す装置（サウンドデバイス）が見つかりません。演奏できません。")
                        .toStdString());
        }
        LoadEngine();
        // No sound device: nothing would be heard, so nothing is made to
        // play and the engine goes again; the next 演奏 asks anew.
        if (RequireOutput && !engine_->HasOutput()) {
            engine_.reset();
            throw std::runtime_error(
                tr("音を出す装置（サウンドデバイス）が見つかりません。演奏できません。")
                    .toStdString());
        }
        // Set once for each engine, which this object owns. Testing open_ drops errors that arrive
        // after Close.
        engine_->SetOnError([this](const QString& text) {
            if (open_ && OnError) OnError(text);
        });
    }
    ++opens_;
    engine_->SetSource(file.absoluteFilePath());
    open_ = true;
}

void TMediaPlayer::Play() {
    // A piece that has run out starts again from the beginning.
    if (open_) engine_->Play();
}

void TMediaPlayer::Stop() {
    if (open_) engine_->Stop();
}

void TMediaPlayer::Close() {
    if (!open_) return;
    engine_->Stop();
    engine_->SetSource(QString());
    open_ = false;
}

TMPModes TMediaPlayer::Mode() const {
    if (!open_) return mpNotReady;
    return engine_->Playing() ? mpPlaying : mpStopped;
}

int TMediaPlayer::CountSoundOutputsInChild() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kCountArgument)});
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(1000);
        return -1;
    }
    bool number = false;
    const int count = child.readAllStandardOutput().trimmed().toInt(&number);
    // "2" with exit code 0 gives 2; a crash, another exit code or text that is no number gives -1
    // and not 0, which Open would take for no device.
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && number ? count
                                                                                         : -1;
}

int TMediaPlayer::PrintSoundOutputs(int argc, char** argv) {
    // Makes its own application object, so it must run before the program makes one. Exit code 1,
    // when no module could be asked, becomes -1 in CountSoundOutputsInChild.
    QCoreApplication app(argc, argv);
    TMediaPlayer player;
    for (const QString& folder : player.Folders()) {
        QLibrary module(QDir::cleanPath(QDir(folder).absoluteFilePath(ModuleFileName())));
        if (!QFileInfo::exists(module.fileName())) continue;
        if (auto count =
                reinterpret_cast<SoundOutputCounter>(module.resolve(kSoundOutputCounter))) {
            std::printf("%d\n", count());
            return 0;
        }
    }
    return 1;
}
