#include "repository/credential_cipher.h"

#include <benchmark/benchmark.h>

// The service deciphers every task's password at start and the viewer every registered database's
// when its node opens; this keeps an eye on the cost of the per-call key derivation.
static void BM_DecipherPassword(benchmark::State& state) {
    const orx::CredentialCipher cipher(orx::CredentialCipher::builtInPassphrase());
    const QString text = cipher.encipher(QStringLiteral("perfstat"));
    for (auto _ : state) benchmark::DoNotOptimize(cipher.decipher(text));
}
BENCHMARK(BM_DecipherPassword);
