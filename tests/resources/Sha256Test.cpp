#include "Sha256.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <random>
#include <string>
#include <vector>

namespace {

std::string Hex(const CSha256::Digest& digest) {
    return QByteArray(reinterpret_cast<const char*>(digest.data()), 32).toHex().toStdString();
}

std::string Reference(const std::vector<std::uint8_t>& bytes) {
    return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Feeds `bytes` in pieces whose lengths `rng` picks (0 to 150 bytes, so that pieces end inside,
// at and across block and padding boundaries).
std::string Hash(const std::vector<std::uint8_t>& bytes, bool portable, std::mt19937& rng) {
    CSha256 hash(portable);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t take = std::min<std::size_t>(bytes.size() - at, rng() % 151);
        hash.AddData(bytes.data() + at, take);
        at += take;
    }
    return Hex(hash.Result());
}

} // namespace

TEST(Sha256Test, KnownDigests) {
    for (bool portable : {false, true}) {
        CSha256 empty(portable);
        EXPECT_EQ(Hex(empty.Result()),
                  "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        CSha256 abc(portable);
        abc.AddData("abc", 3);
        EXPECT_EQ(Hex(abc.Result()),
                  "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
        CSha256 twoBlocks(portable);
        twoBlocks.AddData(two.data(), two.size());
        EXPECT_EQ(Hex(twoBlocks.Result()),
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    }
}

// Every length from 0 to 300 bytes and a few large ones, random contents fed in random pieces:
// both block paths (the processor's SHA instructions where it has them, plain code) agree with
// the toolkit's independent SHA-256.
TEST(Sha256Test, AgreesWithAnIndependentImplementation) {
    std::mt19937 rng(20261211);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    for (std::size_t n : {1000u, 4095u, 65536u, 65600u, 444514u})
        lengths.push_back(n);
    for (std::size_t length : lengths) {
        std::vector<std::uint8_t> bytes(length);
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        const std::string expected = Reference(bytes);
        EXPECT_EQ(Hash(bytes, false, rng), expected) << length << " bytes";
        EXPECT_EQ(Hash(bytes, true, rng), expected) << length << " bytes, plain code";
    }
}
