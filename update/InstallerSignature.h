#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures of the published installer ("zelta.sig" beside "zelta.exe"):
// the 64 signature bytes over the whole installer file, nothing else. Keys are PEM texts
// ("-----BEGIN PUBLIC KEY-----", "-----BEGIN PRIVATE KEY-----"), as `openssl genpkey
// -algorithm ed25519` writes them.

constexpr int kSignatureBytes = 64;

// The maker's public key, built into the program: the only key a download is checked against.
QByteArray MakerPublicKey();

// True when `signature` is a valid signature of `data` by `publicKeyPem`.
bool VerifySignature(const QByteArray& publicKeyPem, const char* data, qint64 size,
                     const QByteArray& signature);

// True when `signature` is a valid signature of the file at `path` by `publicKeyPem`.
bool VerifyFileSignature(const QByteArray& publicKeyPem, const QString& path,
                         const QByteArray& signature);

// Signs `data` with `privateKeyPem`; empty when the key is not an Ed25519 private key.
QByteArray SignData(const QByteArray& privateKeyPem, const QByteArray& data);
