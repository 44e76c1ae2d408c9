/*
 * Checks the salted password hash. Surrounding spaces are trimmed, case is kept, and the round
 * count is stored inside each hash. A stored hash is accepted only when its rounds lie between a
 * quarter and twice the count set now. Any count outside that range fails at once, without running
 * the rounds. The tests lower the count to 1000 to run fast and set 210000 again before leaving.
 */
#include "colektra/core/clave_acceso.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace colektra;

TEST(ClaveAcceso, HashesAreSaltedAndCheckTheTrimmedPasswordWithItsCase)
{
    establecerIteracionesClave(1000);
    EXPECT_EQ(recortarClave("  ab c  "), "ab c");
    // Only spaces are trimmed; a leading tab stays part of the password.
    EXPECT_EQ(recortarClave("\tx "), "\tx");

    const QByteArray a = crearHuella("Secreto");
    const QByteArray b = crearHuella("  Secreto ");
    // The salt makes two hashes of the same trimmed password differ, yet both check against it.
    EXPECT_NE(a, b); // salted
    // Every hash made here is 53 bytes long.
    EXPECT_EQ(a.size(), 53);
    for (const QByteArray& h : {a, b}) {
        EXPECT_TRUE(huellaCorresponde(h, "Secreto"));
        EXPECT_TRUE(huellaCorresponde(h, "   Secreto  "));
        EXPECT_FALSE(huellaCorresponde(h, "secreto"));
        EXPECT_FALSE(huellaCorresponde(h, "Secret"));
        EXPECT_FALSE(huellaCorresponde(h, ""));
    }
    QByteArray damaged = a;
    // Flipping one bit at byte 30, or cutting the hash to 40 bytes, makes the check fail.
    damaged[30] = char(damaged[30] ^ 1);
    EXPECT_FALSE(huellaCorresponde(damaged, "Secreto"));
    EXPECT_FALSE(huellaCorresponde(a.left(40), "Secreto"));
    EXPECT_FALSE(huellaCorresponde(QByteArray(), ""));

    // The rounds go with the hash: a hash made with other rounds still checks.
    establecerIteracionesClave(2000);
    // The check uses the rounds stored in the hash, 1000, not the 2000 set now; 1000 lies within
    // the accepted range for 2000.
    EXPECT_TRUE(huellaCorresponde(a, "Secreto"));
    establecerIteracionesClave(210000);
}

TEST(ClaveAcceso, AHashIsCheckedOnlyWhenItsRoundsAreNearThoseTheProgramWrites)
{
    // With 1000 as the current count, hashes made with 250 to 2000 rounds check; 249, 2001, 20000
    // and 1 are refused.
    const int written = 1000;
    const struct {
        int rounds;
        bool checked;
    } cases[] = {
        {written, true},          {written / 4, true},   {written * 2, true}, {written / 4 - 1, false},
        {written * 2 + 1, false}, {written * 20, false}, {1, false},
    };
    for (const auto& c : cases) {
        establecerIteracionesClave(c.rounds);
        const QByteArray hash = crearHuella("Secreto");
        establecerIteracionesClave(written);
        EXPECT_EQ(huellaCorresponde(hash, "Secreto"), c.checked) << c.rounds;
    }

    // A file asking for ten million rounds is refused at once, not after seconds of work.
    QByteArray asking = crearHuella("Secreto");
    // Bytes 1 to 4 hold the round count in little-endian order; here they are overwritten with ten
    // million.
    qToLittleEndian<quint32>(10'000'000, asking.data() + 1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(huellaCorresponde(asking, "Secreto"));
    // Finishing within 500 ms shows the count is refused before any hashing starts.
    EXPECT_LT(clock.elapsed(), 500);
    establecerIteracionesClave(210000);
}
