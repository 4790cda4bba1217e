#pragma once
// Stores tile-cache layers as they are. The tile cache keeps every tile's voxel layer (3 bytes a cell, about
// 14 MB for a 600 x 600 m city at 0.3 m cells) so that an obstacle's tiles rebuild without the source
// geometry; a real compressor can replace this without touching anything else.
#include <DetourTileCacheBuilder.h>

namespace tc {

class NavTileCompressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

}  // namespace tc
