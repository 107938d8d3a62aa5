#pragma once
// One mail as the mailbox keeps it: its raw lines (RFC 5322 with its MIME parts) parsed into a
// header and parts, and rebuilt from a text, an HTML text, named pictures and attached files.
// Raw lines are bytes, one byte to a character (Latin-1), so that what a server sent comes back
// byte for byte.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vmime {
class message;
}

class TMessageMail {
public:
    enum class Priorite { Basse = 0, Normale = 1, Haute = 2 };

    // A part without sub-parts, its content decoded (a text part's in UTF-8 bytes).
    struct Partie {
        QString TypeContenu; // "text/html", lower case
        QString NomFichier;
        QString IdContenu; // without the angle brackets
        bool EnLigne = false;
        QByteArray Contenu;
    };

    struct Image {
        QString Nom; // the name the HTML uses for it
        QByteArray Octets;
        QString TypeContenu; // "image/jpeg"
    };

    TMessageMail();
    ~TMessageMail();
    TMessageMail(const TMessageMail&) = delete;
    TMessageMail& operator=(const TMessageMail&) = delete;

    // No subject, no address, normal priority, dated now (the machine's clock, until
    // DefinirDate), no body, no Message-ID.
    void Vider();
    void LireLignes(const QStringList& Lignes);
    QStringList Lignes() const;

    // The display forms (FormeAffichee) of the header's addresses; From's bare address.
    QString Expediteur() const;
    QString AdresseExpediteur() const;
    QStringList A() const;
    QStringList Cc() const;
    QStringList Cci() const;
    // The bare addresses of To, Cc and Bcc.
    QStringList AdressesA() const;
    QStringList AdressesCc() const;
    QStringList AdressesCci() const;
    QString Sujet() const;
    QDateTime Date() const;
    Priorite PrioriteMail() const;
    QString MessageID() const;

    // Each address text is split as DecouperAdresses does.
    void DefinirExpediteur(const QString& Adresse);
    void DefinirA(const QString& Adresses);
    void DefinirCc(const QString& Adresses);
    void DefinirCci(const QString& Adresses);
    void DefinirSujet(const QString& Sujet);
    void DefinirPriorite(Priorite Valeur);
    void DefinirDate(const QDateTime& Date);
    void DefinirRepondreA(const QString& Adresse);
    // The mail read becomes a new one that follows it (a reply, a forward): dated Date, a
    // Message-ID of its own, In-Reply-To the Message-ID it follows and References that mail's
    // References followed by it. An original without Message-ID leaves no thread.
    void DevenirSuite(const QDateTime& Date);
    // A read receipt asked to that address, in both header fields that clients read.
    void DemanderAccuseLecture(const QString& Adresse);

    // Every part without sub-parts, depth first, in order.
    QList<Partie> Parties() const;

    // The body rebuilt, the header kept, in UTF-8: the text and the HTML as a
    // multipart/alternative when both are given; the pictures as a multipart/related after it,
    // each name of the HTML (letter case aside) becoming "cid:" and its content id; the files in a
    // multipart/mixed after that, named after the file.
    void Construire(const QString& Texte, const QString& Html, const QList<Image>& Images, const QStringList& PiecesJointes);
    // The body rebuilt as one multipart/mixed: the preamble before its parts, the files first,
    // then the HTML text (UTF-8, quoted-printable). A file that cannot be read throws ErreurMail
    // and leaves the message as it was.
    void ConstruireJointsPuisHtml(const QString& Preambule, const QStringList& PiecesJointes, const QString& Html);

private:
    std::shared_ptr<vmime::message> message_;
};

// The display form of an address: the name, a space and the address in angle brackets when a
// name is given that differs from the address; the bare address otherwise.
QString FormeAffichee(const QString& Nom, const QString& Adresse);

// The addresses of a text, split at ",", ";" and line breaks outside double quotes, trimmed,
// empty ones dropped.
QStringList DecouperAdresses(const QString& Texte);
