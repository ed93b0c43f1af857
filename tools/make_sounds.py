#!/usr/bin/env python3
"""Synthesises the scores in content/sounds into WAV clips.

usage: make_sounds.py SOURCE_DIR OUTPUT_DIR

A score (*.score) holds one or more clips. Lines, with "#" starting a comment:

    clip NAME                 starts a clip, written to NAME.wav
    series NAME STEP...       starts clips NAME1, NAME2, ...: the same notes, moved by each STEP semitones
    tempo BPM                 beats a minute (default 120)
    peak LEVEL                loudness of the loudest sample, 0 to 1 (default 0.3)
    loop                      the clip repeats: what rings past its end sounds at its start
    echo BEATS LEVEL          adds two fading repeats
    voice INSTRUMENT LEVEL    starts a voice at the first beat; the lines after it are its notes

A note is a pitch (C4, F#5, Bb3), a chord (C4+E4+G4) or a rest (-). ":BEATS" sets the length of this note and
the following ones. "|" marks a bar of four beats and is checked. A line that ends in "xN" is played N times.
"""

import array
import dataclasses
import fractions
import functools
import math
import operator
import pathlib
import random
import re
import sys
import wave

RATE = 44100
BEATS_PER_BAR = 4
SILENCE = 0.004  # A ringing note is cut once it has fallen to this level.
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


@dataclasses.dataclass(frozen=True)
class Instrument:
    partials: tuple  # (frequency ratio, level, seconds to fall to 1/e)
    attack: float = 0.004
    release: float = 0.0  # Seconds to fade after the note's end; 0 lets it ring out.
    bend: float = 0.0  # The pitch starts this fraction off and settles.
    hiss: tuple = (0.0, 0.01)  # (level, seconds to fall to 1/e)


INSTRUMENTS = {
    "marimba": Instrument(((1, 1, 0.20), (4, 0.16, 0.045), (9.2, 0.03, 0.015))),
    "bell": Instrument(((1, 1, 0.26), (2, 0.22, 0.14), (3.01, 0.07, 0.07))),
    "coin": Instrument(((1, 1, 0.07), (2, 0.18, 0.04), (3, 0.06, 0.02)), attack=0.002),
    "pluck": Instrument(((1, 1, 0.22), (2, 0.42, 0.13), (3, 0.2, 0.08), (4, 0.08, 0.05)), release=0.08),
    "pad": Instrument(((1, 1, 4), (1.004, 0.5, 4), (2, 0.14, 2)), attack=0.18, release=0.35),
    "bass": Instrument(((1, 1, 0.55), (2, 0.45, 0.28), (3, 0.16, 0.14)), attack=0.008, release=0.06),
    "horn": Instrument(((1, 1, 2), (2, 0.5, 2), (3, 0.28, 2), (4, 0.1, 2)), attack=0.015, release=0.04, bend=-0.04),
    "bubble": Instrument(((1, 1, 0.028), (2, 0.08, 0.015)), attack=0.003, bend=-0.45),
    "drum": Instrument(((1, 1, 0.055),), attack=0.002, bend=1.0),
    "shaker": Instrument((), attack=0.008, hiss=(1.0, 0.022)),
}


@dataclasses.dataclass
class Clip:
    transpositions: dict  # File name to semitones.
    tempo: float = 120
    peak: float = 0.3
    loop: bool = False
    echo: tuple = (0.0, 0.0)
    beats: fractions.Fraction = fractions.Fraction(0)
    notes: list = dataclasses.field(default_factory=list)  # (instrument, level, start, beats, pitch)


class Voice:
    """Reads one voice's notes into a clip."""

    def __init__(self, clip, instrument, level):
        if instrument not in INSTRUMENTS:
            raise ValueError(f"unknown instrument '{instrument}'")
        self.clip, self.instrument, self.level = clip, instrument, float(level)
        self.beat, self.length = fractions.Fraction(0), fractions.Fraction(1)

    def read(self, words):
        repeat = re.fullmatch(r"x(\d+)", words[-1])
        for word in words[:-1] * int(repeat[1]) if repeat else words:
            if word != "|":
                self.add(word)
            elif self.beat % BEATS_PER_BAR:
                raise ValueError(f"a bar ends at beat {self.beat}")

    def add(self, word):
        chord, _, length = word.partition(":")
        self.length = fractions.Fraction(length or self.length)
        for name in [] if chord == "-" else chord.split("+"):
            self.clip.notes.append((self.instrument, self.level, self.beat, self.length, parse_pitch(name)))
        self.beat += self.length
        self.clip.beats = max(self.clip.beats, self.beat)


def parse_pitch(name):
    """Semitones above A4."""
    match = re.fullmatch(r"([A-G])([#b]?)(\d)", name)
    if not match:
        raise ValueError(f"'{name}' is not a note")
    return SEMITONES[match[1]] + {"#": 1, "b": -1, "": 0}[match[2]] + 12 * int(match[3]) - 57


def parse_score(path):
    clips, voice = [], None
    for number, line in enumerate(path.read_text().splitlines(), 1):
        try:
            match re.sub(r"(^|\s)#.*", "", line).split():
                case []:
                    pass
                case ["clip", name]:
                    clips, voice = clips + [Clip({name: 0})], None
                case ["series", name, *steps]:
                    clips, voice = clips + [Clip({f"{name}{i}": int(s) for i, s in enumerate(steps, 1)})], None
                case _ if not clips:
                    raise ValueError("expected 'clip NAME'")
                case ["tempo" | "peak" as setting, value]:
                    setattr(clips[-1], setting, float(value))
                case ["loop"]:
                    clips[-1].loop = True
                case ["echo", beats, level]:
                    clips[-1].echo = (float(fractions.Fraction(beats)), float(level))
                case ["voice", instrument, level]:
                    voice = Voice(clips[-1], instrument, level)
                case words if voice:
                    voice.read(words)
                case _:
                    raise ValueError("notes need a 'voice' line before them")
        except ValueError as error:
            sys.exit(f"{path}:{number}: {error}")
    return clips


@functools.cache
def render_note(name, level, seconds, pitch):
    instrument = INSTRUMENTS[name]
    ring = -math.log(SILENCE)
    duration = ring * max([decay for _, _, decay in instrument.partials] + [instrument.hiss[1]])
    if instrument.release:
        duration = min(duration, seconds + instrument.release)
    times = [i / RATE for i in range(int(duration * RATE))]

    # Time as the oscillators see it: the integral of a pitch that settles within a few hundredths of a second.
    settle = 0.025
    bent = [t + instrument.bend * settle * (1 - math.exp(-t / settle)) for t in times] if instrument.bend else times
    samples = [0.0] * len(times)
    for ratio, gain, decay in instrument.partials:
        frequency = 440 * 2 ** (pitch / 12) * ratio
        if frequency < RATE / 2:
            speed, audible = math.tau * frequency, times[: int(ring * decay * RATE)]
            mix(samples, [level * gain * math.sin(speed * b) * math.exp(-t / decay) for t, b in zip(audible, bent)], 0)

    gain, decay = instrument.hiss
    if gain:
        noise = random.Random(pitch)
        mix(samples, [level * gain * noise.uniform(-1, 1) * math.exp(-t / decay) for t in times], 0)

    # Both ends ramp, or the note would click.
    rise = min(len(samples), int(instrument.attack * RATE))
    fall = min(len(samples), int(max(instrument.release, 0.01) * RATE))
    for i in range(rise):
        samples[i] *= i / rise
    for i in range(fall):
        samples[-1 - i] *= i / fall
    return samples


def mix(track, samples, start):
    end = start + len(samples)
    track.extend([0.0] * (end - len(track)))
    track[start:end] = map(operator.add, track[start:end], samples)


def render_clip(clip, transposition):
    beat = 60 / clip.tempo
    length = round(clip.beats * beat * RATE)
    track = [0.0] * length
    for instrument, level, start, beats, pitch in clip.notes:
        seconds = beats * beat if INSTRUMENTS[instrument].release else 0
        mix(track, render_note(instrument, level, seconds, pitch + transposition), round(start * beat * RATE))

    delay, level = clip.echo
    if level:
        repeat = track
        repeats = [repeat := [sample * level for sample in repeat] for _ in range(2)]
        for count, repeat in enumerate(repeats, 1):
            mix(track, repeat, round(count * delay * beat * RATE))

    if clip.loop:
        track, tail = track[:length], track[length:]
        mix(track, tail, 0)
    return track


def write_wav(path, track, peak):
    scale = peak * 32767 / (max(map(abs, track), default=0) or 1)
    with wave.open(str(path), "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(array.array("h", [int(sample * scale) for sample in track]).tobytes())


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, output = map(pathlib.Path, sys.argv[1:])
    output.mkdir(parents=True, exist_ok=True)
    for path in sorted(source.glob("*.score")):
        for clip in parse_score(path):
            for name, transposition in clip.transpositions.items():
                write_wav(output / f"{name}.wav", render_clip(clip, transposition), clip.peak)


if __name__ == "__main__":
    main()
