#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Kestrune {

// A stored record that ends before all its fields were read.
class ShortRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Little-endian fields appended to a byte string.
class ByteWriter {
 public:
  void Write(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
  }
  void Write(bool value) { bytes.push_back(value ? 1 : 0); }

  std::string bytes;
};

// Reads what `ByteWriter` wrote, in the same order.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  int32_t ReadInt() {
    Need(4);
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
    return static_cast<int32_t>(bits);
  }
  bool ReadBool() {
    Need(1);
    return bytes_[at_++] != 0;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  void Need(size_t count) const {
    if (Left() < count) throw ShortRecordError("the record ends early");
  }

  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace Kestrune
