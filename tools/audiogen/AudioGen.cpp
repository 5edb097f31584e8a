/*
 * Builds the game's sounds sample by sample and packs them as WAV files, along with the JSON that
 * names them. Each sound function fills a Clip with tones and, in some, filtered noise, and ends
 * with Normalized, so the amplitudes within one function matter only relative to each other.
 * Generate calls these functions, hands a freshly seeded Noise to those that need one, and passes
 * the samples through EncodeWav. Seeds are dealt out in call order, so adding, removing or moving
 * a noise() call there changes the sounds that come after it.
 */
#include "tools/audiogen/AudioGen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

namespace audiogen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

// The only randomness: a fixed-seed generator per clip, so one clip's sound does not depend on another's.
class Noise {
public:
    // Next would keep a state of zero at zero for good; the + 1 gives even seed 0 a state of 1.
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next() {  // in [-1, 1)
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The shift keeps the top 53 bits, dividing by 2^52 brings them to [0, 2), and the
        // subtraction centres the range on zero.
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 4503599627370496.0 - 1.0;
    }
    // Maps [-1, 1) to an index from 0 to count - 1: a draw of 0.5 with a count of 3 gives 0.75 * 3
    // = 2.25, so 2. The count must be above zero, and the remainder keeps the index in range if
    // the product rounds up to count.
    int Pick(int count) { return static_cast<int>((Next() + 1) / 2 * count) % count; }

private:
    uint64_t state_;
};

// Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880,
// and 84 gives about 1046.5.
double Frequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

enum class Wave { Sine, Triangle, Soft };  // Soft: a few odd harmonics, a mellow square

// The phase counts whole cycles, not radians, and may grow without limit.
double Oscillator(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * phase);
        case Wave::Triangle: {
            const double p = phase - std::floor(phase);
            // Rises from -1 at p = 0 to 1 at p = 0.5 and falls back. Unlike the sines it starts at
            // -1, so a tone needs an attack from zero to begin without a click.
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        }
        case Wave::Soft:
            return std::sin(2 * kPi * phase) + std::sin(6 * kPi * phase) / 3 + std::sin(10 * kPi * phase) / 5;
    }
    return 0;
}

// A linear attack, then an exponential decay; zero outside [0, length).
struct Envelope {
    // Callers fill these by position, so {0.002, 0.025} sets attack and decay and leaves the
    // release at 5 ms.
    double attack = 0.003;
    double decay = 0.1;  // time constant, seconds; 0 holds the level
    double release = 0.005;

    double At(double t, double length) const {
        if (t < 0 || t >= length) return 0;
        // With the defaults, t = 0.0015 is halfway up the attack and gives 0.5, and t = 0.103 is
        // one time constant into the decay and gives about 0.37.
        double level = t < attack ? t / attack : (decay > 0 ? std::exp(-(t - attack) / decay) : 1.0);
        // The release multiplies whatever level the decay has reached, so a held or slowly fading
        // tone still slides to zero at its end instead of being cut off.
        if (length - t < release) level *= (length - t) / release;
        return level;
    }
};

// A clip being built. Music wraps what runs past its end to its start, so the loop has no seam.
class Clip {
public:
    Clip(double seconds, bool wraps)
        : samples_(static_cast<size_t>(std::lround(seconds * kRate))), wraps_(wraps) {}

    // Mixes into what is already there, so overlapping tones sum. Without wrapping, samples past
    // the end are dropped; with wrapping, the clip must hold at least one sample for the remainder
    // to be defined.
    void Add(double value, size_t index) {
        if (wraps_) index %= samples_.size();
        if (index < samples_.size()) samples_[index] += value;
    }

    // A tone gliding from one frequency to another, with vibrato depth in semitones.
    void Tone(double start, double length, double from, double to, double amplitude, Wave wave,
              Envelope envelope, double vibratoHz = 0, double vibratoDepth = 0) {
        const auto first = static_cast<size_t>(std::lround(start * kRate));
        const auto count = static_cast<size_t>(std::lround(length * kRate));
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The glide moves by equal ratios, which the ear hears as steady: from 110 to 65 Hz
            // the midpoint is about 84.6, not 87.5. Neither frequency may be zero.
            double frequency = from * std::pow(to / from, t / length);
            if (vibratoDepth > 0)
                frequency *= std::pow(2.0, vibratoDepth / 12 * std::sin(2 * kPi * vibratoHz * t));
            // Summing the phase step by step keeps the wave continuous while the frequency
            // changes; computing it as frequency times t would bend the pitch wrongly during a
            // glide.
            phase += frequency / kRate;
            Add(amplitude * envelope.At(t, length) * Oscillator(wave, phase), first + i);
        }
    }

    // Noise through a one-pole low-pass whose cut-off glides from one value to another (0..1), optionally
    // with its low part removed (a high-pass).
    void Hiss(double start, double length, double amplitude, double from, double to, Envelope envelope,
              Noise& noise, bool highPass = false) {
        const auto first = static_cast<size_t>(std::lround(start * kRate));
        const auto count = static_cast<size_t>(std::lround(length * kRate));
        double low = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double coefficient = from + (to - from) * t / length;
            const double white = noise.Next();
            // A coefficient of 1 lets the white noise through unchanged, and one near 0 makes low
            // follow it slowly, leaving a dull rumble. With highPass, the larger coefficient
            // leaves the thinner, quieter hiss. One number is drawn per sample, so a longer hiss
            // also shifts every later draw from the same generator.
            low += coefficient * (white - low);
            const double value = highPass ? white - low : low;
            Add(amplitude * envelope.At(t, length) * value, first + i);
        }
    }

    // Scales the loudest sample to the given peak. A silent clip is returned as it is, since there
    // is nothing to divide by.
    std::vector<double> Normalized(double peak) const {
        double highest = 0;
        for (double s : samples_) highest = std::max(highest, std::fabs(s));
        std::vector<double> out(samples_);
        if (highest > 0)
            for (double& s : out) s *= peak / highest;
        return out;
    }

private:
    std::vector<double> samples_;
    bool wraps_;
};

std::vector<double> UISelect() {
    Clip c(0.09, false);
    c.Tone(0, 0.09, 1046.5, 1174.7, 1, Wave::Sine, {0.002, 0.025});
    c.Tone(0, 0.05, 2093, 2349, 0.2, Wave::Sine, {0.002, 0.012});
    return c.Normalized(0.7);
}

std::vector<double> UIConfirm() {
    Clip c(0.24, false);
    c.Tone(0, 0.09, 784, 784, 1, Wave::Triangle, {0.003, 0.04});
    // Starts 20 ms before the first note ends, so the two overlap, and runs exactly to the clip's
    // end at 0.24 s.
    c.Tone(0.07, 0.17, 1174.7, 1174.7, 1, Wave::Triangle, {0.003, 0.06});
    return c.Normalized(0.7);
}

// A bell: inharmonic partials that die away faster the higher they are.
void Bell(Clip& c, double start, double length, double frequency, double amplitude) {
    // Each pair is a frequency ratio and a relative amplitude. The decay shrinks with the square
    // root of the ratio: 0.18 s for the fundamental, about 0.06 s for the 8.93 partial.
    const double partials[][2] = {{1, 1}, {2.76, 0.45}, {5.4, 0.2}, {8.93, 0.08}};
    for (const auto& p : partials)
        c.Tone(start, length, frequency * p[0], frequency * p[0], amplitude * p[1], Wave::Sine,
               {0.002, 0.18 / std::sqrt(p[0])});
}

std::vector<double> Academy() {
    Clip c(0.45, false);
    const int notes[] = {84, 88, 91};  // C6, E6, G6
    // Each later bell is shortened by its own delay, so all three end with the clip: 0.45, 0.39
    // and 0.33 s long.
    for (int i = 0; i < 3; ++i) Bell(c, 0.06 * i, 0.45 - 0.06 * i, Frequency(notes[i]), 1);
    return c.Normalized(0.75);
}

std::vector<double> FactoryButton(Noise& noise) {
    Clip c(0.2, false);
    c.Tone(0, 0.2, 110, 65, 1, Wave::Sine, {0.002, 0.05});
    c.Hiss(0, 0.08, 0.8, 0.3, 0.1, {0.001, 0.02}, noise);
    c.Tone(0.005, 0.03, 2200, 2000, 0.25, Wave::Sine, {0.001, 0.006});
    return c.Normalized(0.8);
}

std::vector<double> Party(Noise& noise) {
    Clip c(0.5, false);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const double start = 0.075 * i;
        // The first three notes last 0.11 s but start every 0.075 s, so neighbours overlap; the
        // last starts at 0.225 s and rings for the remaining 0.275 s.
        const double length = i == 3 ? 0.5 - start : 0.11;
        c.Tone(start, length, Frequency(notes[i]), Frequency(notes[i]), 1, Wave::Soft,
               {0.004, i == 3 ? 0.2 : 0.06, 0.02});
    }
    c.Hiss(0.22, 0.28, 0.25, 0.9, 0.9, {0.01, 0.08, 0.02}, noise, true);
    return c.Normalized(0.75);
}

std::vector<double> TileSelect(int variant, Noise& noise) {
    Clip c(0.07, false);
    // Variants count from 1 here and in the functions below, so the three pitches are 1700, 1900
    // and 2100 Hz.
    const double pitch = 1500 + 200 * variant;
    c.Hiss(0, 0.03, 0.6, 0.5, 0.5, {0.0005, 0.008}, noise, true);
    c.Tone(0, 0.07, pitch, pitch * 0.97, 1, Wave::Sine, {0.001, 0.015});
    return c.Normalized(0.6);
}

std::vector<double> TileMove(int variant, Noise& noise) {
    Clip c(0.14, false);
    const double pitch = 380 + 40 * variant;
    c.Tone(0, 0.14, pitch, pitch * 0.8, 1, Wave::Sine, {0.001, 0.035});
    c.Tone(0, 0.06, pitch * 2.3, pitch * 2.1, 0.35, Wave::Sine, {0.001, 0.012});
    c.Hiss(0, 0.04, 0.5, 0.35, 0.2, {0.0005, 0.01}, noise);
    return c.Normalized(0.75);
}

std::vector<double> TileMoveUndo(int variant, Noise& noise) {
    Clip c(0.16, false);
    // A decay of 0 holds the level, so this is a swell of 60 ms up and 40 ms down while the
    // cut-off opens.
    c.Hiss(0, 0.16, 1, 0.05, 0.35 + 0.1 * variant, {0.06, 0, 0.04}, noise);
    c.Tone(0.02, 0.12, 300 + 40 * variant, 600 + 60 * variant, 0.3, Wave::Sine, {0.04, 0, 0.03});
    return c.Normalized(0.6);
}

std::vector<double> TileBlocked(int variant) {
    Clip c(0.22, false);
    const double pitch = 140 - 20 * variant;
    // Pulses at 0 and 0.11 s, each 0.09 s long, leave a 20 ms gap that makes them heard as two
    // knocks.
    for (int pulse = 0; pulse < 2; ++pulse)
        c.Tone(0.11 * pulse, 0.09, pitch, pitch * 0.96, 1, Wave::Soft, {0.004, 0, 0.015});
    return c.Normalized(0.4);
}

std::vector<double> LongestRail(int variant, Noise& noise) {
    Clip c(0.5, false);
    const int notes[2][2] = {{81, 85}, {79, 83}};  // A5 + C#6, G5 + B5
    // The table has two rows, so the variant must be 1 or 2.
    for (int note : notes[variant - 1])
        c.Tone(0, 0.5, Frequency(note), Frequency(note) * 0.985, 0.8, Wave::Triangle, {0.03, 0, 0.12}, 6,
               0.15);
    c.Hiss(0, 0.5, 0.3, 0.6, 0.4, {0.02, 0, 0.1}, noise, true);
    return c.Normalized(0.7);
}

std::vector<double> CarBy(int variant, Noise& noise) {
    Clip c(0.5, false);
    const double from = variant == 1 ? 165 : 145, to = variant == 1 ? 110 : 95;
    // A swell that peaks as the car passes, its pitch falling.
    c.Tone(0, 0.5, from, to, 1, Wave::Soft, {0.2, 0, 0.25}, 18, 0.3);
    c.Hiss(0, 0.5, 0.6, 0.08, 0.03, {0.22, 0, 0.25}, noise);
    return c.Normalized(0.5);
}

std::vector<double> Splash() {
    Clip c(1.0, false);
    const int notes[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    for (int i = 0; i < 4; ++i) Bell(c, 0.09 * i, 1.0 - 0.09 * i, Frequency(notes[i]), 0.8);
    // The held chord enters at 0.36 s, one 0.09 s step after the last bell, and its 0.64 s reach
    // the end of the clip.
    for (int note : {60, 64, 67})
        c.Tone(0.36, 0.64, Frequency(note), Frequency(note), 0.3, Wave::Triangle, {0.08, 0.25, 0.1});
    return c.Normalized(0.75);
}

// Four bars at 150 beats a minute: 6.4 s, so the loop is whole bars.
constexpr double kBeat = 0.4;
constexpr double kBar = 4 * kBeat;
constexpr double kLoop = 4 * kBar;

std::vector<double> MenuMusic() {
    // Wrapping matters for the last bar: its chord starts at 4.8 s and lasts 2.0 s, so the final
    // 0.4 s are mixed into the start of the loop.
    Clip c(kLoop, true);
    // C, A minor, F, G: root, third, fifth.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * kBar;
        // Each chord runs 0.4 s into the next bar, so its release overlaps the next chord's attack
        // and the harmony changes without a gap.
        for (int note : chords[bar])
            c.Tone(start, kBar + 0.4, Frequency(note), Frequency(note), 0.16, Wave::Triangle, {0.25, 0, 0.5});
        c.Tone(start, 2 * kBeat, Frequency(chords[bar][0] - 24), Frequency(chords[bar][0] - 24), 0.45,
               Wave::Triangle, {0.01, 0.35, 0.05});
        // 17 below the root is the fifth two octaves down (-24 + 7). This holds because every
        // chord in the table has its fifth 7 above its root.
        c.Tone(start + 2 * kBeat, 2 * kBeat, Frequency(chords[bar][0] - 17), Frequency(chords[bar][0] - 17),
               0.35, Wave::Triangle, {0.01, 0.35, 0.05});
        for (int step = 0; step < 8; ++step) {
            const int note = chords[bar][pattern[step]] + 12;
            c.Tone(start + step * kBeat / 2, 0.45, Frequency(note), Frequency(note), 0.22, Wave::Sine,
                   {0.004, 0.14, 0.05});
        }
    }
    return c.Normalized(0.6);
}

std::vector<double> GameplayMusic(Noise& noise) {
    Clip c(kLoop, true);
    // F, D minor, B flat, C.
    const int chords[4][3] = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            // Even beats play the root and odd beats the fifth, two octaves down.
            const int bass = chords[bar][beat % 2 == 0 ? 0 : 2] - 24;
            c.Tone(start + beat * kBeat, kBeat, Frequency(bass), Frequency(bass), 0.4, Wave::Triangle,
                   {0.008, 0.18, 0.04});
            // The hiss falls halfway between beats. It draws from the same generator as the melody
            // below, so changing its length or count also changes which notes are picked.
            c.Hiss(start + beat * kBeat + kBeat / 2, 0.06, 0.12, 0.7, 0.7, {0.002, 0.02}, noise, true);
        }
        // A plucked line over the chord's notes, two octaves of them, picked by the clip's seed.
        for (int step = 0; step < 8; ++step) {
            // The draw happens only on steps 3 and 7, because the test before it short-circuits;
            // about half of those steps are silent.
            if (step % 4 == 3 && noise.Next() < 0) continue;  // a few rests
            const int note = chords[bar][noise.Pick(3)] + 12 * noise.Pick(2);
            c.Tone(start + step * kBeat / 2, 0.35, Frequency(note), Frequency(note), 0.25, Wave::Soft,
                   {0.003, 0.09, 0.04});
        }
    }
    return c.Normalized(0.6);
}

// Lowest byte first: 22050 is 0x5622, so four bytes come out as 22 56 00 00.
void LittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

// The sizes go in before the samples, so the whole clip must be known up front. One second is
// 22050 samples, 44100 data bytes and a 44144-byte file.
std::string EncodeWav(const std::vector<double>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes of the 44-byte header.
    LittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    LittleEndian(out, 16, 4);
    LittleEndian(out, 1, 2);  // PCM
    LittleEndian(out, 1, 2);  // mono
    LittleEndian(out, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together if the sample format or channel count does.
    LittleEndian(out, kSampleRate * 2, 4);
    LittleEndian(out, 2, 2);
    LittleEndian(out, 16, 2);
    out += "data";
    LittleEndian(out, dataBytes, 4);
    for (double s : samples) {
        // Full scale 1.0 becomes 32767 and -1.0 becomes -32767; anything beyond is clamped rather
        // than wrapping round to the opposite sign.
        const long value = std::clamp(std::lround(s * 32767.0), -32768L, 32767L);
        LittleEndian(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xffff, 2);
    }
    return out;
}

std::vector<GeneratedFile> Generate() {
    std::vector<GeneratedFile> files;
    uint64_t seed = 17;
    auto add = [&files](const std::string& path, const std::vector<double>& samples) {
        files.push_back({path + ".wav", EncodeWav(samples)});
    };
    // The first call takes seed 17, so GameplayMusic gets 18, FactoryButton 19, Party 20, and the
    // variants 21 to 34 in table order.
    auto noise = [&seed] { return Noise(seed++); };

    const std::string music = "Audio/Music/", effects = "Audio/Sfx/";
    Noise n = noise();
    add(music + "MenuMusic", MenuMusic());
    n = noise();
    add(music + "GameplayMusic", GameplayMusic(n));
    add("Audio/Splash/Splash", Splash());

    nlohmann::json oneshot = nlohmann::json::object();
    // The configuration names a clip by its path without the .wav extension that add puts on the
    // file.
    auto single = [&](const std::string& name, const std::vector<double>& samples) {
        add(effects + name, samples);
        oneshot[name] = {{"audioClipAsString", effects + name}};
    };
    single("UISelect", UISelect());
    single("UIConfirm", UIConfirm());
    single("Academy", Academy());
    n = noise();
    single("FactoryButton", FactoryButton(n));
    n = noise();
    single("Party", Party(n));

    nlohmann::json random = nlohmann::json::object();
    // Table order fixes both the seeds and the file order. TileBlocked ignores its generator but
    // still uses up a seed per variant, and needs the lambda to fit the shared signature.
    const struct {
        const char* name;
        int count;
        std::function<std::vector<double>(int, Noise&)> make;
    } variants[] = {
        {"TileSelect", 3, TileSelect},     {"TileMove", 3, TileMove},
        {"TileMoveUndo", 2, TileMoveUndo}, {"TileBlocked", 2, [](int v, Noise&) { return TileBlocked(v); }},
        {"LongestRail", 2, LongestRail},   {"CarBy", 2, CarBy},
    };
    for (const auto& [name, count, make] : variants) {
        nlohmann::json paths = nlohmann::json::array();
        for (int variant = 1; variant <= count; ++variant) {
            // File names carry the variant number from 1, such as TileSelect_1 to TileSelect_3,
            // and the same paths are listed under the sound's name.
            const std::string path = effects + name + "_" + std::to_string(variant);
            n = noise();
            add(path, make(variant, n));
            paths.push_back(path);
        }
        random[name] = {{"audioClipAsString", paths}};
    }

    // nlohmann::json sorts object keys, so the order written here does not affect the output
    // bytes.
    const nlohmann::json configuration = {
        {"assetType", "AudioConfiguration"},
        {"menuMusicClipAsString", music + "MenuMusic"},
        {"gameplayMusicClipAsString", music + "GameplayMusic"},
        {"oneshotSetup", oneshot},
        {"loopingSetup", nlohmann::json::object()},
        {"randomSetup", random},
        {"customLogicSetup", nlohmann::json::object()},
        {"parentFolder", "assets/resources"},
    };
    files.push_back({"ScriptableObjects/Audio/AudioConfiguration.json", configuration.dump(2) + "\n"});
    return files;
}

}  // namespace audiogen
