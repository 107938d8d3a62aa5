#pragma once
// The mail servers of the tests on 127.0.0.1, each on a port it chose itself: Debian's aiosmtpd
// for SMTP (STARTTLS on a clear port, or TLS from the first byte; AUTH PLAIN and LOGIN; each
// message accepted saved as NNN.eml with its envelope in NNN.env) and a POP3 server of our own
// (USER/PASS, UIDL, STLS or TLS from the first byte, deletions at QUIT) over a folder of .eml
// files. Both present one certificate of the run, which AutoriteMail() makes the mail layer's
// extra authority.

#include "ServeursHttp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The run's certificate and key, made once; the setting naming the certificate as the mail
// layer's extra authority is written into the current user settings at each call.
QString CertificatMail();
QString CleMail();
void AutoriteMail();

// How the SMTP server offers TLS: STARTTLS on a clear port, from the first byte, or not at all
// (a clear port whose AUTH needs no TLS).
enum class TTlsSmtp { StartTls, Implicite, Aucun };

class ServeurSmtp {
public:
    // Implicite: TLS from the first byte; otherwise a clear port offering STARTTLS.
    ServeurSmtp(bool Implicite, const QString& Utilisateur = QStringLiteral("compte"), const QString& MotDePasse = QStringLiteral("secret"));
    ServeurSmtp(TTlsSmtp Tls, const QString& Utilisateur = QStringLiteral("compte"), const QString& MotDePasse = QStringLiteral("secret"));
    int port() const { return python_->port(); }
    // The messages accepted, in order, as received.
    QList<QByteArray> Messages() const;
    // The envelope recipients of message Index (from 0).
    QStringList Destinataires(int Index) const;

private:
    QTemporaryDir dossier_;
    std::unique_ptr<ProcessusPython> python_;
};

class ServeurPop3 {
public:
    // Implicite: TLS from the first byte; otherwise a clear port offering STLS.
    ServeurPop3(bool Implicite, const QString& Utilisateur = QStringLiteral("compte"), const QString& MotDePasse = QStringLiteral("secret"));
    int port() const { return python_->port(); }
    // A message left on the server, its unique id the file's base name.
    void Deposer(const QString& Uid, const QByteArray& Message);
    int NombreMessages() const;

private:
    QTemporaryDir dossier_;
    std::unique_ptr<ProcessusPython> python_;
};

// How Python's email package reads a sent message: the content types of its parts, depth
// first ("multipart/mixed", "multipart/related", "multipart/alternative", "text/plain" ...), each
// leaf followed by " name=" and its file name when it has one and " cid" when it has a
// Content-ID; then one line per leaf text part holding its decoded text.
QString StructureMail(const QByteArray& Message);
// How Python's email package reads a sent message, as JSON: {"entetes": each header field of the
// message by name, "preambule": the text before the first part, "parties": each part depth first,
// {"type", "charset", "encodage" (Content-Transfer-Encoding), "nom", "disposition", "texte" (a text
// part's decoded content)}}.
QJsonObject DescriptionMail(const QByteArray& Message);
// The decoded bytes of the part named Nom.
QByteArray PieceJointeMail(const QByteArray& Message, const QString& Nom);
