// Composes the game's melody: seven bars written out as notes below,
// synthesised to 16-bit PCM and encoded to MP3 with the lame encoder.
//
//   make_melody OUTPUT.mp3            the seven bars
//   make_melody --short OUTPUT.mp3    the first bar, fast: a test fixture
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Note {
    int pitch;    // MIDI number; 0 is a rest
    double beats; // length in quarter notes
};

// Seven bars in 4/4, C major: a light tune that climbs, turns and comes home.
const std::vector<std::vector<Note>> kBars = {
    {{72, 1}, {76, 0.5}, {79, 0.5}, {81, 1}, {79, 1}},
    {{77, 0.5}, {76, 0.5}, {74, 1}, {72, 1}, {74, 1}},
    {{76, 1}, {79, 0.5}, {84, 0.5}, {83, 1}, {81, 1}},
    {{79, 1.5}, {77, 0.5}, {76, 1}, {0, 1}},
    {{74, 0.5}, {76, 0.5}, {77, 1}, {81, 1}, {79, 1}},
    {{77, 0.5}, {76, 0.5}, {74, 0.5}, {72, 0.5}, {71, 1}, {74, 1}},
    {{72, 1}, {79, 1}, {72, 2}},
};
// A bass note per bar, held under the tune.
const int kBass[] = {48, 43, 48, 41, 45, 43, 48};

double Frequency(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// A soft bell-like tone: a few harmonics under a quick attack and a long decay.
void AddTone(std::vector<double>& out, size_t start, double seconds, int pitch, double gain) {
    const double f = Frequency(pitch);
    const size_t n = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.01);
        const double release = std::min(1.0, (seconds - t) / 0.03);
        const double envelope = attack * release * std::exp(-2.5 * t);
        const double wave = std::sin(2 * kPi * f * t) + 0.35 * std::sin(4 * kPi * f * t) +
                            0.12 * std::sin(6 * kPi * f * t);
        out[start + i] += gain * envelope * wave;
    }
}

std::vector<double> Render(int bars, double tempo) {
    const double beat = 60.0 / tempo;
    std::vector<double> out(static_cast<size_t>((bars * 4 + 1) * beat * kRate), 0.0);
    for (int b = 0; b < bars; ++b) {
        double at = b * 4 * beat;
        AddTone(out, static_cast<size_t>(at * kRate), 4 * beat, kBass[b], 0.25);
        for (const Note& note : kBars[b]) {
            if (note.pitch)
                AddTone(out, static_cast<size_t>(at * kRate), note.beats * beat, note.pitch, 0.45);
            at += note.beats * beat;
        }
    }
    return out;
}

QByteArray Wav(const std::vector<double>& samples) {
    QByteArray pcm;
    QDataStream s(&pcm, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    for (double v : samples)
        s << static_cast<qint16>(std::lround(std::clamp(v, -1.0, 1.0) * 30000));
    QByteArray wav;
    QDataStream w(&wav, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    w << quint32(36 + pcm.size());
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2)
      << quint16(2) << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(pcm.size());
    return wav + pcm;
}
} // namespace

int main(int argc, char** argv) {
    const bool shortClip = argc == 3 && std::strcmp(argv[1], "--short") == 0;
    if (argc != 2 && !shortClip) {
        std::fprintf(stderr, "usage: make_melody [--short] OUTPUT.mp3\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[argc - 1]);
    const std::vector<double> samples = shortClip ? Render(1, 480) : Render(7, 126);

    QTemporaryDir dir;
    const QString wavPath = dir.filePath("melody.wav");
    QFile wav(wavPath);
    if (!wav.open(QIODevice::WriteOnly) || wav.write(Wav(samples)) < 0) return 1;
    wav.close();
    // Fixed settings and no tags that carry a date, so the file is reproducible.
    const int code = QProcess::execute("lame", {"--quiet", "-m", "m", "-b", "96", "--noreplaygain",
                                                "--nores", "-t", wavPath, output});
    if (code != 0) {
        std::fprintf(stderr, "lame failed (is the lame package installed?)\n");
        return 1;
    }
    std::printf("%s: %.1f s\n", argv[argc - 1], static_cast<double>(samples.size()) / kRate);
    return 0;
}
