#pragma once
// The messaging module on the test company's database, its wait window shown, the run's
// certificate trusted, and an account aimed at the test servers of 127.0.0.1.

#include "ParametersFixture.h"
#include "FAttEnvoiMessage.h"
#include "MMessagerie.h"
#include "ServeursMail.h"

#include <memory>

struct MessagerieFixture : ParametersFixture {
    void SetUp() override;
    void TearDown() override;

    // The account: SMTP and POP3 on those ports, TLS from the first byte (neither is a standard
    // port), user "compte" with that password.
    void compte(int PortSmtp, int PortPop3 = 0, const QString& MotDePasse = QStringLiteral("secret"));
    // A queued mail from the account to those addresses.
    TclMailMessageItem* enAttente(const QString& A, const QString& Sujet, const QString& Cc = QString());
    // A customer with one contact of that address.
    void contact(const QString& CliCode, const QString& Nom, const QString& Mail);
    int lignesJournal(const char* Recept);

    // The temporary mail folder under the test's home.
    QByteArray ancienTmp;
    std::unique_ptr<TMdMessagerie> md;
    std::unique_ptr<TFrmAttEnvoiMessage> attente;
};
