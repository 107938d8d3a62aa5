#pragma once
// The tagged binary stream of the mailbox and account files: a value is a tag byte and its
// payload, integers little-endian, a short name a length byte and its ASCII bytes. Errors of
// reading (a file cut short, a tag of the wrong kind) are thrown as ErreurFluxComposants.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <stdexcept>

class ErreurFluxComposants : public std::runtime_error {
public:
    explicit ErreurFluxComposants(const QString& Message);
};

class QFile;

// Opens the file of the stream: false for a missing file read (nothing to read); a file that
// cannot be opened is thrown. A file written is created anew.
bool OuvrirFichierFlux(QFile& Fichier, QIODevice::OpenMode Mode);

namespace FluxComposants {
constexpr std::uint8_t Fin = 0x00;
constexpr std::uint8_t Liste = 0x01;
constexpr std::uint8_t Entier8 = 0x02;
constexpr std::uint8_t Entier16 = 0x03;
constexpr std::uint8_t Entier32 = 0x04;
constexpr std::uint8_t Texte = 0x06;
constexpr std::uint8_t Identifiant = 0x07;
constexpr std::uint8_t Faux = 0x08;
constexpr std::uint8_t Vrai = 0x09;
constexpr std::uint8_t TexteLong = 0x0C;
constexpr std::uint8_t Collection = 0x0E;
constexpr std::uint8_t TexteLarge = 0x12;
constexpr std::uint8_t TexteUtf8 = 0x14;
} // namespace FluxComposants

// Writes through a buffer of 2048 bytes; Vider() sends what is left. A failed write is thrown.
class TEcritureFlux {
public:
    explicit TEcritureFlux(QIODevice& Sortie);
    void Octet(std::uint8_t Valeur);
    void NomCourt(const QByteArray& Nom);
    void Entier(std::int32_t Valeur);
    // ASCII in 0x06 or 0x0C, other texts in UTF-8 (0x14) while shorter than their UTF-16 form,
    // else UTF-16 (0x12), the empty text included.
    void Texte(const QString& Valeur);
    void Booleen(bool Valeur);
    void Identifiant(const QByteArray& Nom);
    void Vider();

private:
    void Octets(const char* Donnees, qsizetype Taille);
    void Entier32(std::int32_t Valeur);
    QIODevice& sortie_;
    QByteArray tampon_;
};

// Reads through a buffer of 2048 bytes.
class TLectureFlux {
public:
    explicit TLectureFlux(QIODevice& Entree);
    std::uint8_t Octet();
    // The next tag, left unread.
    std::uint8_t Suivant();
    QByteArray NomCourt();
    std::int32_t Entier();
    QString Texte();
    bool Booleen();
    QByteArray Identifiant();
    QByteArray Octets(qsizetype Taille);

private:
    // False at the end of the file.
    bool Remplir();
    std::int32_t Entier32();
    QIODevice& entree_;
    QByteArray tampon_;
    qsizetype position_ = 0;
};
