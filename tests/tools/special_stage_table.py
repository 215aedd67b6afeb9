#!/usr/bin/env python3
"""Prints the special stage's course facts for the ten worlds, worked out apart from the
game: its own Mersenne Twister, the multiply-and-reject integers and the single-precision
float draw. The output is the table in tests/gameplay/special_stage_build_test.cpp."""
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Twister:
    def __init__(self, seed):
        self.mt = [0] * 624
        self.mt[0] = seed & 0xFFFFFFFF
        for i in range(1, 624):
            prev = self.mt[i - 1]
            self.mt[i] = (1812433253 * (prev ^ (prev >> 30)) + i) & 0xFFFFFFFF
        self.index = 624

    def next(self):
        if self.index >= 624:
            for i in range(624):
                y = (self.mt[i] & 0x80000000) | (self.mt[(i + 1) % 624] & 0x7FFFFFFF)
                self.mt[i] = self.mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    def int_in(self, lo, hi):
        n = hi - lo + 1
        m = self.next() * n
        low = m & 0xFFFFFFFF
        if low < n:
            t = (2**32 - n) % n
            while low < t:
                m = self.next() * n
                low = m & 0xFFFFFFFF
        return lo + (m >> 32)

    def float_in(self, lo, hi):
        u = f32(float(self.next() >> 8) * 2.0**-24)
        return f32(f32(u * f32(hi - lo)) + lo)


assert Twister(5489).next() == 3499211612

LENGTH = 640.0
for world in range(10):
    rng = Twister(world * 977 + 5)
    c = f32(0.25 + f32(f32(0.04) * world))
    segments = []
    orb_distances = []
    mines = 0
    d = 30.0
    while LENGTH - 20 > d:
        pattern = rng.int_in(0, 4)
        lane = rng.int_in(0, 2)
        orbs = {0: 5, 1: 6, 2: 3, 3: 5, 4: 4}[pattern]
        seg_mines = {0: 0, 1: 0, 2: 2, 3: 1, 4: 0}[pattern]
        steps = {0: 2.2, 1: 2.0, 2: 0.0, 3: 1.5, 4: 2.5}[pattern]
        if pattern == 2:
            orb_distances += [d, d + 2, d + 4]
        else:
            orb_distances += [f32(d + f32(f32(steps) * i)) for i in range(orbs)]
        if pattern == 4 and c > rng.float_in(0.0, 1.0):
            seg_mines = 1
        mines += seg_mines
        segments.append('%d%d%d' % (pattern, lane, seg_mines))
        d += 16
    gates = [f32(LENGTH / 3), f32(f32(2 * LENGTH) / 3), LENGTH]
    quotas = []
    for k, b in enumerate((0.5, 0.55, 0.6)):
        n = sum(1 for x in orb_distances if x < gates[k])
        factor = f32(f32(f32(0.01) * world) + f32(b))
        quotas.append(int(f32(factor * n)))
    print('    {%d, %d, %d, {%d, %d, %d}, "%s"},' % (world, len(orb_distances), mines, *quotas, ' '.join(segments)))
