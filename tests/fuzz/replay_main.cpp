// Drives the fuzz target where libFuzzer is missing (g++): every file under the given directories as it
// is, then a fixed series of mutations of each, so a sanitizer build replays the same inputs every time.
#include "fuzz_target.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <random>

namespace {

constexpr int mutationsPerFile = 120;
constexpr qsizetype headerBytes = 700; // JPEG tables and BMP headers live here; mutate them most

void runOne(const QByteArray& bytes) {
    // A copy of exactly the input's length, so reading past its end is caught by the sanitizer.
    QByteArray exact(bytes.constData(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(exact.constData()),
                           static_cast<size_t>(exact.size()));
}

QByteArray mutate(QByteArray bytes, std::mt19937& random) {
    if (bytes.isEmpty())
        return bytes;
    const auto below = [&](qsizetype n) {
        return std::uniform_int_distribution<qsizetype>(0, n - 1)(random);
    };
    const auto position = [&] {
        return below(random() % 2 ? std::min(bytes.size(), headerBytes) : bytes.size());
    };
    switch (random() % 5) {
    case 0:
        for (int flips = 1 + int(random() % 4); flips > 0; --flips) {
            const qsizetype at = position();
            bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
        }
        break;
    case 1: {
        static const char extremes[] = {'\x00', '\xFF', '\x7F', '\x80'};
        bytes[position()] = extremes[random() % 4];
        break;
    }
    case 2:
        bytes.truncate(below(bytes.size()));
        break;
    case 3: { // a plausible but wrong 16-bit length or count
        const qsizetype at = position();
        if (at + 1 < bytes.size()) {
            bytes[at] = char(random() % 256);
            bytes[at + 1] = char(random() % 256);
        }
        break;
    }
    default: {
        const qsizetype from = below(bytes.size());
        bytes.insert(position(), bytes.mid(from, below(64) + 1));
        break;
    }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: picture_decoder_fuzz_replay <dir or file>...\n", stderr);
        return 2;
    }
    std::mt19937 random(20240229);
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        QStringList files;
        if (QFileInfo(QString::fromLocal8Bit(argv[i])).isDir()) {
            QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
            files.sort(); // a fixed order keeps the mutations the same from run to run
        } else {
            files.append(QString::fromLocal8Bit(argv[i]));
        }
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray original = file.readAll();
            runOne(original);
            for (int m = 0; m < mutationsPerFile; ++m)
                runOne(mutate(original, random));
            inputs += 1 + mutationsPerFile;
        }
    }
    if (inputs == 0) {
        std::fputs("no inputs found\n", stderr);
        return 1;
    }
    std::printf("%d inputs decoded without a fault\n", inputs);
    return 0;
}
