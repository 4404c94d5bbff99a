#!/usr/bin/env python3
# Makes two pictures that stb_image 2.27 misreads (undefined behaviour under UBSan): a PNG whose
# first IDAT chunk is empty, and a JPEG whose DC values overflow when dequantised.
# Run in this folder; the results are committed, and copied to fuzz/corpus/picture/.
import struct, zlib
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
# A 1 x 1 grey PNG whose first IDAT chunk is empty.
raw = b'\x00\x80'
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 0, 0, 0, 0)) \
    + chunk(b'IDAT', b'') + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
open('png-empty-first-idat.png', 'wb').write(png)
# A 16 x 8 grey baseline JPEG: a 16-bit quantisation table of 65535s, and two blocks whose DC
# differences (category 15, +32767 each) sum past what the dequantised value can hold.
dqt = b'\xff\xdb' + struct.pack('>H', 2 + 1 + 128) + b'\x10' + b'\xff\xff' * 64
sof = b'\xff\xc0' + struct.pack('>HBHHB', 8 + 3, 8, 8, 16, 1) + b'\x01\x11\x00'
dht_dc = b'\xff\xc4' + struct.pack('>H', 2 + 17 + 1) + b'\x00' + bytes([1] + [0] * 15) + b'\x0f'
dht_ac = b'\xff\xc4' + struct.pack('>H', 2 + 17 + 1) + b'\x10' + bytes([1] + [0] * 15) + b'\x00'
sos = b'\xff\xda' + struct.pack('>HB', 6 + 2, 1) + b'\x01\x00' + b'\x00\x3f\x00'
bits = ('0' + '1' * 15 + '0') * 2
bits += '1' * (-len(bits) % 8)
data = bytearray()
for i in range(0, len(bits), 8):
    b = int(bits[i:i + 8], 2)
    data.append(b)
    if b == 0xff: data.append(0)
jpg = b'\xff\xd8' + dqt + sof + dht_dc + dht_ac + sos + bytes(data) + b'\xff\xd9'
open('jpeg-dc-overflow.jpg', 'wb').write(jpg)
