/*
 * Returns this edition's fixed connection, mail, update and key-derivation values as literals, one
 * function per value, so callers take their defaults from a single place. The functions take no
 * inputs and keep no state.
 */
#include "YapiSabitleri.h"

namespace session::yapi {

QString programKey()
{
    return QStringLiteral("cacbfxRIB3Oqd69md8jPN3Q_0Ty2BK");
}

QByteArray derivationDate()
{
    return QByteArrayLiteral("20190314");
}

QByteArray derivationKey()
{
    // fromHex turns the 32 hex digits into the 16 bytes the derivation expects.
    return QByteArray::fromHex("5a1f93c40e7bd2186ba4f0c3977e2d51");
}

QString userNameEnc()
{
    return QStringLiteral("OKSm0sK9UZY7xtMyko97rw==");
}

QString passwordEnc()
{
    return QStringLiteral("AsRYamDYRcBZoOCg5+BUOg==");
}

QString databaseEnc()
{
    return QStringLiteral("9sdhCj+HwW3cYT7vZ3hSWQ==");
}

QString serverAddress()
{
    return QStringLiteral("b2b.tervana.com.tr");
}

QString retiredServerAddress()
{
    return QStringLiteral("sql.tervana.com.tr");
}

int aliasPort()
{
    // This is the same port that defaultPort returns as text; if one changes without the other,
    // the alias and the INI default stop matching.
    return 2500;
}

QString defaultPort()
{
    return QStringLiteral("2500");
}

QString emailPass()
{
    return QStringLiteral("3D9Md8jPN3Os0TQ2BK");
}

QString mailServer()
{
    return QStringLiteral("mail.tervana.com.tr");
}

int mailPort()
{
    // 587 is the mail submission port, which matches the starttls mode that mailTls returns.
    return 587;
}

QString mailUser()
{
    return QStringLiteral("hata@tervana.com.tr");
}

QString mailRecipient()
{
    return QStringLiteral("destek@tervana.com.tr");
}

QString mailTls()
{
    // The account's password must not cross the network in the clear.
    return QStringLiteral("starttls");
}

QString initialPasswordMd5()
{
    return QStringLiteral("7CDA3B3D1627ED9FD078D1FC2F1F23FA");
}

QString remoteSupportTool()
{
    return QStringLiteral("vortayazilimCMXD");
}

QString updateServer()
{
    return QStringLiteral("guncelleme.tervana.com.tr");
}

QString updateUserEnc()
{
    return QStringLiteral("W7S+X2uTUe3V2zcjKXDi/1VYJA9D4hOM");
}

QString updatePasswordEnc()
{
    return QStringLiteral("yODv+6iYlB/rFeIgDMna1g==");
}

QString updatePublicKey()
{
    return QStringLiteral("awHsbi5dXuzMyY3PrBKWXgsEJkE3LGwvOO3i6aPhe8U=");
}

} // namespace session::yapi
