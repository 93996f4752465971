/*
 * Checks the hex text cipher with a fixed eight-byte key: DecipherText turns pairs of hex digits
 * back into UTF-8 text, EncipherText goes the other way, and the one-argument forms use the
 * build's own key. The data rows fix how letter case, a trailing odd digit and empty input are
 * read, and a pair that is not hex must throw ConvertError. ParseTitleKey accepts only sixteen hex
 * digits.
 */
#include "core/BuildSettings.h"
#include "core/Errors.h"
#include "core/StrEncDec.h"

#include <QtTest>

class TestCipher : public QObject
{
    Q_OBJECT

  private:
    // Eight bytes; the key_repeats row shows the ninth byte of text paired with the first key byte
    // again.
    const TitleKey key{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

  private slots:
    void decipher_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        // With the key 01..08: "Zz" is 5B 78; the key starts over from the ninth byte.
        QTest::newRow("upper_case") << "5B78"
                                    << "Zz";
        QTest::newRow("lower_case") << "5b78"
                                    << "Zz";
        QTest::newRow("key_repeats") << "40404040404040404848"
                                     << "ABCDEFGHIJ";
        // Only whole pairs are read: seven digits give three bytes, and a single digit gives empty
        // text.
        QTest::newRow("odd_digit_ignored") << "404040F"
                                           << "ABC";
        QTest::newRow("single_digit") << "4"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void decipher()
    {
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        QCOMPARE(DecipherText(stored, key), plain);
    }

    void non_hex_pair_is_a_conversion_error_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("letter_g") << "40G0";
        QTest::newRow("space") << "40 0";
        QTest::newRow("chinese") << "40中0";
    }
    void non_hex_pair_is_a_conversion_error()
    {
        QFETCH(QString, stored);
        QVERIFY_THROWS_EXCEPTION(ConvertError, DecipherText(stored, key));
    }

    void round_trip_of_chinese_text()
    {
        const QString title = QStringLiteral("机动车在高速公路上发生故障时，应在车后150米以外设置警告标志。");
        const QString stored = EncipherText(title, key);
        // Two hex digits per UTF-8 byte, so each Chinese character here, three bytes in UTF-8,
        // takes six digits.
        QCOMPARE(stored.size(), title.toUtf8().size() * 2);
        QCOMPARE(DecipherText(stored, key), title);
        QCOMPARE(DecipherText(EncipherText(title)), title);
    }

    void footer_is_stored_enciphered_with_the_build_key()
    {
        const QString stored = QString::fromLatin1(FooterText);
        // FooterText holds the enciphered form, so it differs from the plain footer, and
        // deciphering with the build key restores it.
        QVERIFY(stored != QStringLiteral(DRIVETEST_FOOTER_TEXT));
        QCOMPARE(DecipherText(stored), QStringLiteral(DRIVETEST_FOOTER_TEXT));
    }

    void title_key_parsing()
    {
        TitleKey parsed{};
        QVERIFY(ParseTitleKey(QStringLiteral("0102030405060708"), parsed));
        QCOMPARE(parsed, key);
        // Fourteen digits are too short and ZZ is not hex; both return false.
        QVERIFY(!ParseTitleKey(QStringLiteral("01020304050607"), parsed));
        QVERIFY(!ParseTitleKey(QStringLiteral("01020304050607ZZ"), parsed));
    }
};

QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
