#!/usr/bin/env python3
"""Composes the game's songs as MIDI (Python's standard library), renders them with fluidsynth and
the General MIDI sound font of fluid-soundfont-gm, and encodes them with oggenc.

    tools/music/generate_music.py           # rewrites the songs, assets/music/music.json and the
                                            # store's catalogue (assets/music/store/catalogue.json)
    tools/music/generate_music.py --check   # every song: long enough, no clipping

Each song is a seeded arrangement of a few calm parts (pad, broken chords, bass, a pentatonic
melody) over a chord progression, in sections that repeat with small changes. It fades in briefly
and ends on its home chord, so one song leads into the next. Installs its Debian tools when missing.
"""
import hashlib
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
MUSIC = os.path.join(ROOT, "assets", "music")
STORE = os.path.join(MUSIC, "store")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TOOLS = {"fluidsynth": "fluidsynth", "sox": "sox", "oggenc": "vorbis-tools"}
TICKS = 480  # per quarter note
MAJOR = [0, 2, 4, 5, 7, 9, 11]
PENTATONIC = [0, 1, 2, 4, 5]  # major-scale degrees of the major pentatonic
MIN_SECONDS = 62.0

# General MIDI programs.
PIANO, RHODES, VIBES, KALIMBA, HARP, NYLON, STRINGS, FLUTE, WARM_PAD, CELLO, BASS, CLARINET = (
    0, 4, 11, 108, 46, 24, 48, 73, 89, 42, 32, 71)

# Progressions as scale degrees (0 = I). Each section names one.
PROGRESSIONS = {
    "home": [0, 4, 5, 3],      # I V vi IV
    "drift": [5, 3, 0, 4],     # vi IV I V
    "rise": [3, 4, 2, 5],      # IV V iii vi
    "settle": [1, 4, 0, 0],    # ii V I I
    "sway": [0, 3, 0, 4],      # I IV I V
    "lift": [3, 0, 1, 4],      # IV I ii V
}

SONGS = [
    # Shipped songs.
    dict(file="lantern_harbour", name="Lantern Harbour", store=False, tonic=60, bpm=76, seed=11,
         lead=RHODES, chords=RHODES, pad=WARM_PAD, bass=BASS,
         form=[("intro", "home"), ("a", "home"), ("a2", "home"), ("b", "drift"), ("a", "home"),
               ("b2", "rise"), ("a2", "settle"), ("outro", "home")]),
    dict(file="morning_slate", name="Morning Slate", store=False, tonic=55, bpm=84, seed=23,
         lead=FLUTE, chords=NYLON, pad=STRINGS, bass=BASS,
         form=[("intro", "sway"), ("a", "sway"), ("a2", "sway"), ("b", "lift"), ("a", "sway"),
               ("b2", "drift"), ("a2", "settle"), ("outro", "sway")]),
    dict(file="quiet_sums", name="Quiet Sums", store=False, tonic=53, bpm=70, seed=37,
         lead=PIANO, chords=PIANO, pad=STRINGS, bass=CELLO,
         form=[("intro", "drift"), ("a", "drift"), ("a2", "drift"), ("b", "rise"), ("a", "drift"),
               ("b2", "home"), ("outro", "settle")]),
    # Songs of the store, downloaded on first start.
    dict(file="copper_kites", name="Copper Kites", store=True, key="song_copper_kites", tonic=62, bpm=88,
         seed=41, lead=VIBES, chords=KALIMBA, pad=WARM_PAD, bass=BASS,
         form=[("intro", "lift"), ("a", "lift"), ("a2", "lift"), ("b", "home"), ("a", "lift"),
               ("b2", "drift"), ("a2", "settle"), ("outro", "home")]),
    dict(file="evening_tiles", name="Evening Tiles", store=True, key="song_evening_tiles", tonic=63, bpm=72,
         seed=53, lead=CLARINET, chords=HARP, pad=STRINGS, bass=CELLO,
         form=[("intro", "home"), ("a", "home"), ("a2", "home"), ("b", "rise"), ("a", "home"),
               ("b2", "drift"), ("outro", "settle")]),
]


def ensure_tools():
    missing = sorted({p for tool, p in TOOLS.items() if shutil.which(tool) is None})
    if not os.path.exists(SOUND_FONT):
        missing.append("fluid-soundfont-gm")
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "--no-install-recommends"] + missing, check=True)


# --- MIDI writing -------------------------------------------------------------------------------

def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, order, bytes); written in time order with delta times."""
    data = bytearray()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - now) + message
        now = tick
    data += vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write_midi(path, bpm, parts):
    """parts: list of (channel, program, volume, notes) with notes (start tick, length, pitch, velocity)."""
    tempo = int(60_000_000 / bpm)
    tracks = [track_chunk([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))])]
    for channel, program, volume, notes in parts:
        events = [(0, 0, bytes([0xC0 | channel, program])), (0, 1, bytes([0xB0 | channel, 7, volume])),
                  (0, 1, bytes([0xB0 | channel, 91, 70]))]
        for start, length, pitch, velocity in notes:
            events.append((start, 3, bytes([0x90 | channel, pitch, velocity])))
            events.append((start + length, 2, bytes([0x80 | channel, pitch, 0])))
        tracks.append(track_chunk(events))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS) + b"".join(tracks))


# --- Composition --------------------------------------------------------------------------------

def pitch(tonic, degree, octave=0):
    return tonic + 12 * (octave + degree // 7) + MAJOR[degree % 7]


def chord_degrees(root, seventh):
    return [root, root + 2, root + 4] + ([root + 6] if seventh else [])


RHYTHMS = [[4, 2, 2], [2, 2, 2, 2], [3, 1, 2, 2], [2, 1, 1, 4], [6, 2], [2, 2, 4], [4, 4]]  # eighths per bar


def melody_phrase(rng, progression, tonic, low):
    """Four bars of melody: pentatonic steps, chord tones on the strong beats, the last bar resting
    on a long chord tone. Returns (start eighth, eighths, pitch) within the phrase."""
    notes, degree = [], rng.choice([2, 4, 7])
    for bar, root in enumerate(progression):
        rhythm = [8] if bar == 3 else rng.choice(RHYTHMS)
        if bar == 3 and rng.random() < 0.5:
            rhythm = [4, 4]
        at = 0
        for i, length in enumerate(rhythm):
            strong = at in (0, 4)
            if strong:
                tones = [d for d in range(low, low + 10) if (d - root) % 7 in (0, 2, 4)]
                degree = min(tones, key=lambda d: (abs(d - degree), rng.random()))
            else:
                step = rng.choice([-2, -1, -1, 1, 1, 2])
                degree = max(low, min(low + 9, degree + step))
                if degree % 7 not in PENTATONIC:
                    degree += 1 if step > 0 else -1
            rest = not strong and rng.random() < 0.12
            if not rest:
                notes.append((bar * 8 + at, length, pitch(tonic, degree, 2)))
            at += length
    return notes


def arrange(song):
    rng = random.Random(song["seed"])
    tonic = song["tonic"] - 12
    bar = 4 * TICKS
    eighth = TICKS // 2
    pad, chords, bass, lead = [], [], [], []
    phrases = {}
    t = 0

    def human(v):
        return max(1, min(127, v + rng.randint(-5, 5)))

    for section, progression_name in song["form"]:
        progression = PROGRESSIONS[progression_name]
        bars = 2 if section in ("intro", "outro") else 4
        roots = [4, 0] if section == "outro" else progression[:bars]  # the outro: V, then home
        for b, root in enumerate(roots):
            start = t + b * bar
            last = section == "outro" and b == len(roots) - 1
            seventh = root in (0, 3, 5) and rng.random() < 0.6
            length = bar * 2 if last else bar
            for d in chord_degrees(root, seventh):
                pad.append((start, length, pitch(tonic, d, 1), human(44 if section != "intro" else 36)))
            # Broken chords in eighths: root, fifth, octave, third above, ...
            pattern = [0, 4, 7, 9, 7, 4, 2, 4] if song["bpm"] < 80 else [0, 4, 7, 4, 9, 4, 7, 4]
            steps = 4 if last else 8
            for i in range(steps):
                d = root + pattern[i]
                velocity = human(58 if i % 4 == 0 else 46)
                chords.append((start + i * eighth, eighth * (6 if last and i == steps - 1 else 2) - 20,
                               pitch(tonic, d, 0), velocity))
            if section != "intro":
                bass.append((start, bar * 3 // 4 if not last else bar * 2, pitch(tonic, root, -1), human(62)))
                if not last:
                    bass.append((start + bar * 3 // 4, bar // 4, pitch(tonic, root + 4, -1), human(52)))
        # The melody: a phrase per section name and progression, played again where both come back.
        if section not in ("intro", "outro"):
            base = (section.rstrip("2"), progression_name)
            if base not in phrases:
                phrases[base] = melody_phrase(rng, progression, tonic, 0 if base[0] == "a" else 2)
            phrase = phrases[base]
            if section.endswith("2"):
                # The repeat changes its last bar.
                phrase = [n for n in phrase if n[0] < 24] + [
                    n for n in melody_phrase(rng, progression, tonic, 0 if base[0] == "a" else 2) if n[0] >= 24]
            for start8, length8, p in phrase:
                lead.append((t + start8 * eighth, length8 * eighth - 30, p, human(70)))
        t += bars * bar
    end = t + bar  # the last chord rings
    seconds = end / TICKS * 60.0 / song["bpm"]
    parts = [(0, song["pad"], 70, pad), (1, song["chords"], 88, chords), (2, song["bass"], 80, bass),
             (3, song["lead"], 96, lead)]
    return parts, seconds


# --- Rendering ----------------------------------------------------------------------------------

def render(song, folder, tmp):
    parts, seconds = arrange(song)
    if seconds < MIN_SECONDS - 4:
        raise SystemExit(f"{song['file']}: only {seconds:.1f} s of music")
    midi = os.path.join(tmp, song["file"] + ".mid")
    write_midi(midi, song["bpm"], parts)
    wav = os.path.join(tmp, song["file"] + ".wav")
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-g", "0.5", "-r", "44100", "-o", "synth.cpu-cores=1",
                    "-F", wav, SOUND_FONT, midi], check=True, stdout=subprocess.DEVNULL)
    mono = os.path.join(tmp, song["file"] + "_mono.wav")
    # Mono at 32 kHz, the silence before the first note cut, a short fade in and a long fade out
    # of the last chord's ring, normalised below full scale.
    subprocess.run(["sox", "-D", "-R", wav, "-r", "32000", "-c", "1", "-b", "16", mono, "silence", "1", "0.02", "0.1%",
                    "trim", "0", f"{seconds + 3.0:.2f}", "gain", "-n", "-3", "fade", "q", "0.4", "-0", "4"],
                   check=True)
    ogg = os.path.join(folder, song["file"] + ".ogg")
    subprocess.run(["oggenc", "-Q", "-q", "0", "--serial", "1", "-o", ogg, mono], check=True)
    return ogg


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_content(outputs):
    shipped = [{"file": f"music/{s['file']}.ogg", "name": s["name"]} for s in SONGS if not s["store"]]
    downloadable = [{"key": s["key"], "name": s["name"]} for s in SONGS if s["store"]]
    with open(os.path.join(MUSIC, "music.json"), "w") as f:
        json.dump({"shipped": shipped, "downloadable": downloadable}, f, indent=2)
        f.write("\n")
    assets = [{"key": s["key"], "file": os.path.basename(outputs[s["file"]]),
               "size": os.path.getsize(outputs[s["file"]]), "sha256": sha256(outputs[s["file"]])}
              for s in SONGS if s["store"]]
    with open(os.path.join(STORE, "catalogue.json"), "w") as f:
        json.dump({"assets": assets}, f, indent=2)
        f.write("\n")


def check():
    problems = []
    for song in SONGS:
        path = os.path.join(STORE if song["store"] else MUSIC, song["file"] + ".ogg")
        result = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True)
        stat = {}
        for line in result.stderr.splitlines():
            key, _, value = line.partition(":")
            try:
                stat[key.strip()] = float(value.split()[0])
            except (ValueError, IndexError):
                pass
        length = stat.get("Length (seconds)", 0.0)
        peak = max(abs(stat.get("Maximum amplitude", 1.0)), abs(stat.get("Minimum amplitude", 1.0)))
        print(f"{song['file']:18} {length:6.1f} s  peak {peak:.3f}  rms {stat.get('RMS     amplitude', 0):.3f}  "
              f"{os.path.getsize(path) // 1024} KiB")
        if length < 60.0:
            problems.append(f"{song['file']}: {length:.1f} s, shorter than a minute")
        if peak >= 0.99:
            problems.append(f"{song['file']}: clips (peak {peak:.3f})")
    with open(os.path.join(STORE, "catalogue.json")) as f:
        for asset in json.load(f)["assets"]:
            path = os.path.join(STORE, asset["file"])
            if os.path.getsize(path) != asset["size"] or sha256(path) != asset["sha256"]:
                problems.append(f"catalogue.json: {asset['file']} does not match its size and SHA-256")
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return not problems


def main():
    ensure_tools()
    if "--check" not in sys.argv:
        os.makedirs(STORE, exist_ok=True)
        outputs = {}
        with tempfile.TemporaryDirectory() as tmp:
            for song in SONGS:
                outputs[song["file"]] = render(song, STORE if song["store"] else MUSIC, tmp)
        write_content(outputs)
    sys.exit(0 if check() else 1)


if __name__ == "__main__":
    main()
