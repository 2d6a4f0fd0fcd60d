#!/usr/bin/env python3
"""Makes the sound effects (assets/sounds/*.wav) with sox and espeak-ng.

    tools/sounds/generate_sounds.py            # rewrites assets/sounds/*.wav
    tools/sounds/generate_sounds.py --check    # every clip: no clipping, quiet ends, short

Each clip is described below as a sox effect chain; every clip ends with short fades so that it
starts and stops at silence, and is normalised below full scale. The two noise loops are made
seamless by cross-fading their tail onto their head. The clips are 16-bit PCM at 44,100 Hz, the
rate the mixer plays at: the game loads them at start-up, and decoding or resampling them there
would cost tens of milliseconds. Installs its Debian tools when missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sounds")
RATE = 44100
TOOLS = {"sox": "sox", "espeak-ng": "espeak-ng"}


def ensure_tools():
    missing = sorted({package for tool, package in TOOLS.items() if shutil.which(tool) is None})
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "--no-install-recommends"] + missing, check=True)


def sox(*args):
    subprocess.run(["sox", "-D", "-R", *args], check=True)


def tone(path, seconds, *chain):
    """A synthesised clip: `sox -n` at RATE, mono, then the effect chain."""
    sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", path, "synth", str(seconds), *chain)


def mix(path, *parts):
    """Mixes (file, delay seconds, volume) parts into one clip."""
    with tempfile.TemporaryDirectory() as tmp:
        inputs = []
        for i, (file, delay, volume) in enumerate(parts):
            shifted = os.path.join(tmp, f"{i}.wav")
            sox(file, shifted, "pad", str(delay))
            inputs += ["-v", str(volume), shifted]
        sox("-m", *inputs, path)


def finish(src, name, peak_db, fade_in=0.003, fade_out=0.02):
    """Normalises to peak_db, fades both ends, writes assets/sounds/<name>.wav."""
    sox(src, "-r", str(RATE), "-c", "1", "-b", "16", os.path.join(OUT, name + ".wav"), "gain", "-n", str(peak_db),
        "fade", "q", str(fade_in), "-0", str(fade_out))


def seamless_loop(src, dst, seconds, overlap):
    """A loop of `seconds` from a clip of seconds + overlap: its tail cross-faded onto its head."""
    with tempfile.TemporaryDirectory() as tmp:
        head, body, tail = (os.path.join(tmp, n + ".wav") for n in ("head", "body", "tail"))
        sox(src, head, "trim", "0", str(overlap), "fade", "q", str(overlap))
        sox(src, body, "trim", str(overlap), str(seconds - overlap))
        sox(src, tail, "trim", str(seconds), str(overlap), "fade", "q", "0", str(overlap), str(overlap))
        joint = os.path.join(tmp, "joint.wav")
        sox("-m", "-v", "1", tail, "-v", "1", head, joint)
        sox(joint, body, dst)


def make_all(tmp):
    w = lambda name: os.path.join(tmp, name + ".wav")

    # Background loops: a soft cabin drone and a distant city hum, 6 s each.
    tone(w("drone_raw"), 8, "brownnoise", "lowpass", "380", "highpass", "50", "tremolo", "0.25", "12")
    seamless_loop(w("drone_raw"), w("drone"), 6, 2)
    finish(w("drone"), "airplane_fly_noise", -12, 0.0, 0.0)
    tone(w("city_raw"), 8, "pinknoise", "bandpass", "700", "1.2o", "lowpass", "2200", "tremolo", "0.1667", "30")
    seamless_loop(w("city_raw"), w("city"), 6, 2)
    finish(w("city"), "city_noise", -14, 0.0, 0.0)

    # The win melody: a plucked arpeggio up to the octave, the last note ringing.
    notes = [("C5", 0.0), ("E5", 0.13), ("G5", 0.26), ("C6", 0.39)]
    parts = []
    for i, (note, at) in enumerate(notes):
        length = 1.1 if i == len(notes) - 1 else 0.5
        tone(w(f"success_{i}"), length, "pluck", note, "fade", "q", "0.002", str(length), str(length * 0.8))
        parts.append((w(f"success_{i}"), at, 0.6))
    tone(w("success_pad"), 1.6, "sine", "C4", "sine", "G4", "fade", "q", "0.1", "1.6", "1.2")
    parts.append((w("success_pad"), 0.39, 0.25))
    mix(w("success_mix"), *parts)
    sox(w("success_mix"), w("success"), "reverb", "40", "50", "60")
    finish(w("success"), "success", -3, 0.002, 0.15)

    # The win voices.
    for name, voice, text in (("win_female", "en-us+f3", "Well done!"), ("win_male", "en-us+m3", "Great job!")):
        spoken = w(name + "_raw")
        subprocess.run(["espeak-ng", "-v", voice, "-s", "150", "-p", "55", "-w", spoken, text], check=True)
        sox(spoken, "-r", str(RATE), w(name), "highpass", "120", "lowpass", "7000", "silence", "1", "0.01", "0.5%",
            "reverse", "silence", "1", "0.01", "0.5%", "reverse", "reverb", "20", "50", "40", "pad", "0", "0.15")
        finish(w(name), name, -4, 0.004, 0.1)

    # Interface: a short soft click and a swish between windows.
    tone(w("click"), 0.045, "sine", "1750", "sine", "2600", "fade", "q", "0.002", "0.045", "0.04", "lowpass", "5000")
    finish(w("click"), "ui_button_click", -8, 0.002, 0.02)
    tone(w("swish"), 0.32, "pinknoise", "bandpass", "1400", "1.5o", "fade", "h", "0.12", "0.32", "0.2")
    finish(w("swish"), "ui_window_change", -10, 0.005, 0.05)

    # The advertisement's shop bell: two bright notes.
    tone(w("bell_1"), 0.25, "sine", "B5", "sine", "B6", "fade", "q", "0.002", "0.25", "0.22")
    tone(w("bell_2"), 0.7, "sine", "E6", "sine", "E7", "fade", "q", "0.002", "0.7", "0.65")
    mix(w("bell_mix"), (w("bell_1"), 0.0, 0.5), (w("bell_2"), 0.09, 0.5))
    sox(w("bell_mix"), w("bell"), "reverb", "30")
    finish(w("bell"), "shopping_effect", -5, 0.002, 0.1)

    # Tiles: three wooden taps on touch, three soft settles on release, a swish while spinning.
    for i, pitch in enumerate((620, 680, 740), 1):
        tone(w(f"tap_{i}"), 0.09, "pluck", str(pitch), "fade", "q", "0.001", "0.09", "0.07", "lowpass", "3000")
        finish(w(f"tap_{i}"), f"tile_touched_{i}", -6, 0.001, 0.02)
    for i, pitch in enumerate((196, 220, 247), 1):
        tone(w(f"settle_{i}"), 0.13, "sine", str(pitch), "sine", str(pitch * 2), "fade", "q", "0.003", "0.13", "0.11")
        finish(w(f"settle_{i}"), f"tile_released_{i}", -9, 0.003, 0.03)
    tone(w("spin"), 0.16, "pinknoise", "bandpass", "2400", "1o", "fade", "h", "0.05", "0.16", "0.1")
    finish(w("spin"), "tile_rotating", -14, 0.004, 0.04)


def stat(path):
    result = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True)
    values = {}
    for line in result.stderr.splitlines():
        if ":" in line:
            key, _, value = line.partition(":")
            try:
                values[key.strip()] = float(value.split()[0])
            except (ValueError, IndexError):
                pass
    return values


def edge_levels(path):
    """The largest sample magnitude in the first and in the last 0.3 ms: a clip that starts or stops
    away from silence clicks."""
    def peak(*trim):
        result = subprocess.run(["sox", path, "-n", "trim", *trim, "stat"], capture_output=True, text=True, check=True)
        for line in result.stderr.splitlines():
            if line.startswith("Maximum amplitude"):
                return float(line.split(":")[1])
        return 1.0
    return peak("0", "0.0003"), peak("-0.0003")


def check():
    problems = []
    loops = ("airplane_fly_noise", "city_noise")
    for name in sorted(os.listdir(OUT)):
        if not name.endswith(".wav"):
            continue
        path = os.path.join(OUT, name)
        s = stat(path)
        peak = max(abs(s.get("Maximum amplitude", 1)), abs(s.get("Minimum amplitude", 1)))
        length = s.get("Length (seconds)", 0)
        line = f"{name:28} {length:6.2f} s  peak {peak:.3f}  rms {s.get('RMS     amplitude', 0):.3f}"
        if peak >= 0.99:
            problems.append(f"{name}: clips (peak {peak:.3f})")
        if name[:-4] not in loops:
            start, end = edge_levels(path)
            line += f"  ends {start:.3f} / {end:.3f}"
            if start > 0.05 or end > 0.05:
                problems.append(f"{name}: does not start and end at silence ({start:.3f}, {end:.3f})")
            if length > 3.0:
                problems.append(f"{name}: {length:.2f} s is long for an effect")
        print(line)
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return not problems


def main():
    ensure_tools()
    if "--check" in sys.argv:
        sys.exit(0 if check() else 1)
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        make_all(tmp)
    sys.exit(0 if check() else 1)


if __name__ == "__main__":
    main()
