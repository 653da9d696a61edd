// The addresses the web pages build, without a browser.
#include "content/WebSayfalari.h"
#include "session/ProgramUser.h"

#include <gtest/gtest.h>

namespace {

TEST(WebMantigi, WhatsAppNumberIsOneRunOfDigitsAfterANine)
{
    struct Durum {
        const char* cep;
        const char* adres;
    };
    // Each case pairs a typed mobile number with its address: blanks and the leading zero go and a
    // 9 comes first, so "0532 000 00 01" gives 905320000001; parentheses stay, and an empty number
    // leaves only the 9.
    for (const Durum& d : {Durum{"0532 000 00 01", "https://api.whatsapp.com/send?phone=905320000001"},
                           Durum{" 0 (532) 111 22 33 ", "https://api.whatsapp.com/send?phone=90(532)1112233"},
                           Durum{"", "https://api.whatsapp.com/send?phone=9"}}) {
        SCOPED_TRACE(d.cep);
        EXPECT_EQ(content::whatsAppAdresi(QString::fromLatin1(d.cep)), QString::fromLatin1(d.adres));
    }
    // The whole address is cut, not the number.
    const QString uzun = content::whatsAppAdresi(QString(400, QLatin1Char('5')));
    // 400 fives would make 36 + 1 + 400 = 437 characters; the expected 299 shows that the finished
    // address is truncated, not the number.
    EXPECT_EQ(uzun.size(), 299);
    EXPECT_TRUE(uzun.startsWith(QLatin1String("https://api.whatsapp.com/send?phone=95555")));
}

TEST(WebMantigi, SecondPaymentSiteAndReturnsAddresses)
{
    session::TProgramUser u;
    u.CariKodu = QStringLiteral("C001");
    u.Plasiyermi = QStringLiteral("H");
    u.PlasiyerKodu = QStringLiteral("P01");
    // With Plasiyermi "H" the customer code is sent as KullId; with "E" the representative code
    // P01 replaces it, while CariKod stays C001.
    EXPECT_EQ(content::sanalPos2Adresi(QStringLiteral("https://pos2.example/"), u),
              QStringLiteral("https://pos2.example/sanalpos3?Tutar=0&SabitTutar=false&KullId=C001&CariKod=C001&SiparisNo=0"));
    u.Plasiyermi = QStringLiteral("E");
    EXPECT_EQ(content::sanalPos2Adresi(QStringLiteral("https://pos2.example/"), u),
              QStringLiteral("https://pos2.example/sanalpos3?Tutar=0&SabitTutar=false&KullId=P01&CariKod=C001&SiparisNo=0"));
    EXPECT_EQ(content::iadeAdresi(QStringLiteral("https://iade.example/giris"), 42),
              QStringLiteral("https://iade.example/giris?iadegirisid=42"));
}

TEST(WebMantigi, CargoAddressCarriesTheShipmentAndTheCustomerNumber)
{
    EXPECT_EQ(content::kargoNeredeAdresi({QStringLiteral("https://kargo.example/takip"), QStringLiteral("104578")},
                                         QStringLiteral("123456")),
              QStringLiteral("https://kargo.example/takip?txtSiparisNo=123456&musterino=104578"));
    // A page that has its own query keeps it; odd characters of the number are encoded.
    EXPECT_EQ(content::kargoNeredeAdresi({QStringLiteral("https://kargo.example/takip?dil=tr"), QStringLiteral("9")},
                                         QStringLiteral("A&1 2")),
              QStringLiteral("https://kargo.example/takip?dil=tr&txtSiparisNo=A%261%202&musterino=9"));
    // An empty page address yields an empty string rather than a bare query.
    EXPECT_EQ(content::kargoNeredeAdresi({QString(), QStringLiteral("9")}, QStringLiteral("1")), QString());
}

TEST(WebMantigi, HandOverFlagIsConsumedByTheNextShowing)
{
    // A fresh flag reports true on a showing; devret sets tag to 1, the next gosterildi returns
    // false and resets tag to 0, and the one after reports true again.
    content::OdemeSekmesiBayragi b;
    EXPECT_TRUE(b.gosterildi());
    b.devret();
    EXPECT_EQ(b.tag(), 1);
    EXPECT_FALSE(b.gosterildi());
    EXPECT_EQ(b.tag(), 0);
    EXPECT_TRUE(b.gosterildi());
}

} // namespace
