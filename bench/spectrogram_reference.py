#!/usr/bin/python3
"""The speed reference for varnholt_bench: numpy's and scipy's spectrogram of
the same minute of sound (60 s at 44100 per second, Blackman-windowed frames
of 256 samples every 128 samples, bins 0 .. 128), computed by FFT.

    /usr/bin/python3 bench/spectrogram_reference.py
"""
import timeit

import numpy as np
from scipy.signal import get_window, spectrogram

RATE, SECONDS = 44100, 60


def minute_of_sound():
    # The same sound as varnholt_bench: a sweep, a steady tone and noise.
    n = RATE * SECONDS
    state = 12345
    noise = np.empty(n)
    for i in range(n):
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        noise[i] = ((state >> 16) & 0x7FFF) / 32767.0 - 0.5
    t = np.arange(n) / RATE
    phase = np.cumsum(2 * np.pi * (200 + 300 * t) / RATE)
    x = 6000 * np.sin(phase) + 2000 * np.sin(2 * np.pi * 1000 * t) + 500 * noise
    return np.trunc(x).astype(np.int16)


def numpy_frames(x, w):
    frames = np.lib.stride_tricks.sliding_window_view(x.astype(np.float64), 256)[::128]
    return np.abs(np.fft.rfft(frames * w, axis=1))


def scipy_spectrogram(x, w):
    return spectrogram(x.astype(np.float64), RATE, window=w, nperseg=256, noverlap=128,
                       detrend=False, mode='magnitude')[2]


def main():
    x = minute_of_sound()
    w = get_window('blackman', 256)
    print(f"frames: {numpy_frames(x, w).shape[0]}")
    for name, f in (("numpy rfft of the frames", numpy_frames), ("scipy.signal.spectrogram", scipy_spectrogram)):
        best = min(timeit.repeat(lambda: f(x, w), number=1, repeat=7))
        print(f"{name}: {best * 1000:.1f} ms")


if __name__ == "__main__":
    main()
