#pragma once

#include <QString>

// The constants of this edition that are secrets or endpoints. They live here and nowhere
// else; each one can be replaced by a setting (see TProperties), the value here being the
// default. Secrets are kept only in enciphered or radix-64 form.
namespace session::yapi {

// The program key from which the settings-cipher key is derived, in radix-64 form (MetinKodla).
QString programKey();
// Fixed inputs of the key derivation (AnahtarTuret).
QByteArray derivationDate();      // "yyyyMMdd"
QByteArray derivationKey();       // 16 bytes

// Database user, password and catalog, enciphered with the settings cipher (two-key 3DES).
QString userNameEnc();
QString passwordEnc();
QString databaseEnc();

// The server this edition connects to, its predecessor (retired address of old
// installations) and the port; the client alias is written for these.
QString serverAddress();
QString retiredServerAddress();
int aliasPort();
QString defaultPort();  // plain; enciphered when used as the INI default

// Error-report mailbox: the password in radix-64 form and the endpoints.
QString emailPass();
QString mailServer();
int mailPort();
QString mailUser();
QString mailRecipient();
QString mailTls();  // "yok", "starttls" or "ssl"

// The update server (FTP), its account enciphered with the settings cipher, and the public key
// that release control files must verify with (base64 of the raw Ed25519 key).
QString updateServer();
QString updateUserEnc();
QString updatePasswordEnc();
QString updatePublicKey();

// The word new accounts get as their first password, kept only as its MD5 (Md5Hex).
QString initialPasswordMd5();

// The maker's remote-support tool, looked up on the search path.
QString remoteSupportTool();

} // namespace session::yapi
